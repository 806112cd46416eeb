// The frame that every vector math kernel runs in: the argument tests, the floating-point
// environment of the call, whole blocks and a masked tail, the lane-by-lane pass over the
// elements that the vector code cannot finish, the error hook and the returned status.
//
// A kernel is a policy: its element type, its block, the shape of its arrays, one vector step
// that also names the lanes it leaves to the lane-by-lane pass, and the routine that finishes
// one such lane. runKernel does the rest, the same for every kernel:
//
//   1. len < 1 gives vyxStsBadSize, then a null array vyxStsNullPointer; nothing is touched.
//   2. MXCSR: when its controls (bits 6-15) are not those of 0x1F80, they become so for the
//      call (all exceptions masked, round to nearest, no flushing), the flags kept.
//   3. Blocks of kBlock elements, all their inputs loaded before any result is stored, so a
//      result array may be a source; then the rest in groups of kStepGroup vectors and single
//      vectors with lane masks, each loaded whole before it is stored, the lanes past the end
//      holding 0.75 and neither read nor written.
//   4. A block or step with lanes to finish: the x87 exceptions are masked (once a call); each
//      lane, in element order, goes to the policy's routine; a nonzero status is a warning:
//      the lane's results are stored, the hook is told, the stored results are taken back, and
//      the status becomes the call's.
//   5. Exit: the x87 exception flags cleared where set, its control word put back if changed;
//      MXCSR put back whole if changed, else its flags 0 to 4 cleared (the precision flag
//      stays).
//
// The policy (KernelShape gives the first five):
//   using Element = float or double;
//   static constexpr int kBlock;    elements per main block: 1, 2 or 4 vectors
//   static constexpr int kSources;  arrays read, each kStride values an element (2: complex)
//   static constexpr int kStride;
//   static constexpr int kResults;  arrays written, one value an element
//   Mask<Element> step(const Vec<Element>* in, Vec<Element>* out) const;
//       in: kSources * kStride vectors (a source's vectors together), out: kResults vectors;
//       returns the lanes to finish one by one.
//   int finish(const Element* in, Element* out) const;
//       one lane: its kSources * kStride input values, its kResults results (holding those of
//       step); writes the results and returns the lane's status.
// and, for a step too long for GCC to unroll of itself:
//   static constexpr int kStepGroup;   0 (the loop, as without it), 1, 2 or 4
//       the block's steps written out one after another, where GCC would keep them in a loop
//       over the block's vectors that passes the vectors through memory and counts beside the
//       arithmetic; with 2 or 4, the policy steps that many vectors at once, in the blocks and
//       in the rest after them, in
//   void steps(const Vec<Element> (*in)[kIn], Vec<Element> (*out)[kResults],
//              Mask<Element>* left) const;
//       in, out and left: kStepGroup vectors' worth of step's arguments and results, side by
//       side, so that a long chain of one vector has another's beside it in the code. Shorter
//       steps the compiler unrolls anyway; and where many constants stay live, steps written
//       out can spill more than the loop costs: measure both.
// and, where step's usual path leaves rare lanes to a second vector path (large arguments):
//   Mask<Element> rare(const Vec<Element>* in, Vec<Element>* out, Mask<Element> lanes) const;
//       lanes: those step returned; gives them their results from the second path and
//       returns the lanes to finish one by one. The block's steps are then free of branches:
//       one test a block covers both paths.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "simd/fp_environment.h"
#include "simd/ops.h"
#include "vyxs/types.h"

namespace vyx::elem {

// The hook for every element that gave a warning: the one place where a build that wants to
// see the warned elements (to log them, count them or repair them in place) would act. It is
// called after the element's results are stored and before they are taken back, with the
// lane's status, the element's index, the arrays the kernel received (one source or result
// passed twice) and the kernel's report word. It does nothing in this library.
//
// The store before the call and the read back after it are kept although the hook changes
// nothing: with destination arrays that overlap (a sine array and a cosine array a few elements
// apart), the element's results reach memory in that order, ahead of the block's store, and an
// element holds what was written to it last.
inline void ownsElemReportError(int status, int index, const void* pSrc1, const void* pSrc2,
                                void* pDst1, void* pDst2, int* pReportWord) {
  static_cast<void>(status);
  static_cast<void>(index);
  static_cast<void>(pSrc1);
  static_cast<void>(pSrc2);
  static_cast<void>(pDst1);
  static_cast<void>(pDst2);
  static_cast<void>(pReportWord);
}

// The report word of a kernel, one for each policy the frame runs: zero from load on, and
// neither read nor written by any code here; only its address travels to the hook.
template <class Policy>
inline int reportWordOf = 0;

// Saves the x87 control word in *pSavedCW; when an x87 exception is unmasked, masks all six,
// writing the new word to *pNewCW after clearing the pending exceptions, and returns 1; else 0.
inline int ownsElemMaskX87Exceptions(std::uint16_t* pSavedCW, std::uint16_t* pNewCW) {
  *pSavedCW = static_cast<std::uint16_t>(ownsGetX87ControlWord());
  if ((*pSavedCW & 0x3F) == 0x3F) return 0;
  *pNewCW = static_cast<std::uint16_t>(*pSavedCW | 0x3F);
  clearX87Exceptions();
  loadX87ControlWord(*pNewCW);
  return 1;
}

inline constexpr std::uint32_t kKernelMxcsr = 0x1F80;

// The floating-point environment of one kernel call.
struct KernelEnvironment {
  std::uint32_t entryMxcsr;
  std::uint32_t changes;  // bit 0: the x87 control word, bit 1: MXCSR
  std::uint16_t savedX87;
  std::uint16_t maskedX87;
  bool x87Masked;  // at the first lane-by-lane pass, before its first lane
};

inline KernelEnvironment enterKernel() {
  KernelEnvironment env{readMxcsr(), 0, 0, 0, false};
  if ((env.entryMxcsr & 0xFFC0) != kKernelMxcsr) {
    writeMxcsr((env.entryMxcsr & 0xFFFF003F) | kKernelMxcsr);
    env.changes |= 2;
  }
  return env;
}

inline void maskX87Once(KernelEnvironment& env) {
  if (env.x87Masked) return;
  env.changes |=
      static_cast<std::uint32_t>(ownsElemMaskX87Exceptions(&env.savedX87, &env.maskedX87));
  env.x87Masked = true;
}

// Clearing the x87 flags takes some 60 cycles a call on Zen 5 and holds back the work of the
// next call; reading them some 17. So they are cleared only where one is set: exceptions 0-5,
// the stack fault, the summary.
//
// MXCSR, at the caller's controls: its flags 0 to 4 cleared, the precision flag as the call
// left it. Every vector step rounds with its exceptions suppressed or is exact, and no compare
// raises the precision flag, so a call whose lanes all stayed on the vector path has the
// precision flag of its entry: the register becomes the entry value without flags 0 to 4, a
// write of a cycle or two where a read costs 13 to 20. The write stays when the entry flags are
// clear: the flag test's comparison raises the denormal flag for a denormal argument and the
// invalid flag for a signalling NaN. The lane-by-lane routines round in ordinary arithmetic;
// after them the register is read.
inline void leaveKernel(const KernelEnvironment& env) {
  if (readX87StatusWord() & 0xFF) clearX87Exceptions();
  if (env.changes & 1) loadX87ControlWord(env.savedX87);
  if (env.changes & 2) {
    writeMxcsr(env.entryMxcsr);
  } else if (!env.x87Masked) {
    writeMxcsr(env.entryMxcsr & 0xFFFFFFE0);
  } else {
    const std::uint32_t now = readMxcsr();
    if (now & 0x1F) writeMxcsr(now & 0xFFFFFFE0);
  }
}

// The value of the lanes past the end of the arrays: inside every kernel's ordinary range.
inline constexpr double kTailFill = 0.75;

// The shape of a kernel's arrays, for a policy to derive from.
template <class T, int kBlockElements, int kResultArrays = 1, int kSourceArrays = 1,
          int kValuesPerElement = 1>
struct KernelShape {
  using Element = T;
  static constexpr int kBlock = kBlockElements;
  static constexpr int kSources = kSourceArrays;
  static constexpr int kStride = kValuesPerElement;
  static constexpr int kResults = kResultArrays;
};

template <class Policy>
using ElementOf = typename Policy::Element;

template <class Policy>
struct KernelArrays {
  const ElementOf<Policy>* src[Policy::kSources];
  ElementOf<Policy>* dst[Policy::kResults];
};

namespace detail {

// An array bound.
inline constexpr std::size_t bound(int n) { return static_cast<std::size_t>(n); }

template <class Policy>
inline constexpr int kInputVectors = Policy::kSources* Policy::kStride;

// The policy's kStepGroup, 0 where it has none: the block's steps in a loop.
template <class Policy>
inline constexpr int stepGroup() {
  if constexpr (requires { Policy::kStepGroup; })
    return Policy::kStepGroup;
  else
    return 0;
}

template <class Policy>
inline constexpr bool kHasRarePath = requires(const Policy& p,
                                              const simd::Vec<ElementOf<Policy>>* in,
                                              simd::Vec<ElementOf<Policy>>* out,
                                              simd::Mask<ElementOf<Policy>> lanes) {
  { p.rare(in, out, lanes) } -> std::same_as<simd::Mask<ElementOf<Policy>>>;
};

// The lanes of a vector step that are left after the policy's rare path, if it has one.
template <class Policy>
inline simd::Mask<ElementOf<Policy>> afterRarePath(const Policy& policy,
                                                   const simd::Vec<ElementOf<Policy>>* in,
                                                   simd::Vec<ElementOf<Policy>>* out,
                                                   simd::Mask<ElementOf<Policy>> lanes) {
  if constexpr (kHasRarePath<Policy>)
    return policy.rare(in, out, lanes);
  else
    return lanes;
}

// The lanes of one vector step that step() left to finish, one by one in ascending order.
template <class Policy>
[[gnu::noinline, gnu::cold]] void finishLanes(const Policy& policy,
                                              const simd::Vec<ElementOf<Policy>>* in,
                                              simd::Vec<ElementOf<Policy>>* out,
                                              simd::Mask<ElementOf<Policy>> lanes, int first,
                                              const KernelArrays<Policy>& arrays,
                                              KernelEnvironment& env, VyxStatus& status) {
  using T = ElementOf<Policy>;
  constexpr int kW = simd::kLanes<T>;
  constexpr int kS = Policy::kStride;
  alignas(64) T inputs[bound(kInputVectors<Policy>)][bound(kW)];
  alignas(64) T results[bound(Policy::kResults)][bound(kW)];
  for (int v = 0; v < kInputVectors<Policy>; ++v) simd::store(inputs[v], in[v]);
  for (int r = 0; r < Policy::kResults; ++r) simd::store(results[r], out[r]);
  maskX87Once(env);
  for (int k = 0; k < kW; ++k) {
    if (!lanes.test(k)) continue;
    T laneIn[bound(kInputVectors<Policy>)];
    for (int s = 0; s < Policy::kSources; ++s)
      for (int c = 0; c < kS; ++c) {
        const int j = kS * k + c;  // the value's place among the source's kS vectors
        laneIn[s * kS + c] = inputs[s * kS + j / kW][j % kW];
      }
    T laneOut[bound(Policy::kResults)];
    for (int r = 0; r < Policy::kResults; ++r) laneOut[r] = results[r][k];
    const int laneStatus = policy.finish(laneIn, laneOut);
    for (int r = 0; r < Policy::kResults; ++r) results[r][k] = laneOut[r];
    if (laneStatus == 0) continue;
    const int index = first + k;
    for (int r = 0; r < Policy::kResults; ++r) arrays.dst[r][index] = laneOut[r];
    ownsElemReportError(laneStatus, index, arrays.src[0], arrays.src[Policy::kSources - 1],
                        arrays.dst[0], arrays.dst[Policy::kResults - 1], &reportWordOf<Policy>);
    for (int r = 0; r < Policy::kResults; ++r) results[r][k] = arrays.dst[r][index];
    status = laneStatus;
  }
  for (int r = 0; r < Policy::kResults; ++r) out[r] = simd::load(results[r]);
}

// finishLanes over copies of one vector step's inputs and results, the results taken back: the
// step's own vectors never have their address taken, so that on the common path, with no lane
// to finish, they go from registers straight to the arrays.
template <class Policy>
inline void finishCopies(const Policy& policy, const simd::Vec<ElementOf<Policy>>* in,
                         simd::Vec<ElementOf<Policy>>* out, simd::Mask<ElementOf<Policy>> lanes,
                         int first, const KernelArrays<Policy>& arrays, KernelEnvironment& env,
                         VyxStatus& status) {
  simd::Vec<ElementOf<Policy>> inCopy[bound(kInputVectors<Policy>)];
  simd::Vec<ElementOf<Policy>> outCopy[bound(Policy::kResults)];
  for (int v = 0; v < kInputVectors<Policy>; ++v) inCopy[v] = in[v];
  for (int r = 0; r < Policy::kResults; ++r) outCopy[r] = out[r];
  finishLanes(policy, inCopy, outCopy, lanes, first, arrays, env, status);
  for (int r = 0; r < Policy::kResults; ++r) out[r] = outCopy[r];
}

// kN vectors of the rest from element first on, each with at least one element before len: a
// group is loaded whole before any of it is stored, the lanes past the end holding the fill and
// neither read nor written.
template <int kN, class Policy>
VYX_INLINE_STEP inline void restVectors(const Policy& policy, const KernelArrays<Policy>& arrays,
                                        int first, int len, KernelEnvironment& env,
                                        VyxStatus& status) {
  using T = ElementOf<Policy>;
  constexpr int kW = simd::kLanes<T>;
  constexpr int kS = Policy::kStride;
  const simd::Vec<T> fill = simd::broadcast(static_cast<T>(kTailFill));
  simd::Vec<T> in[bound(kN)][bound(kInputVectors<Policy>)];
  simd::Vec<T> out[bound(kN)][bound(Policy::kResults)];
  simd::Mask<T> left[bound(kN)], active[bound(kN)];
  for (int v = 0; v < kN; ++v) {
    const int at = first + v * kW;
    const int n = len - at < kW ? len - at : kW;
    active[v] = simd::firstLanes<T>(n);
    for (int s = 0; s < Policy::kSources; ++s)
      for (int c = 0; c < kS; ++c) {
        const int values = kS * n - c * kW;  // of this vector, past the ones before it
        // A vector wholly past the end is the fill, with no address formed beyond the array.
        in[v][s * kS + c] =
            values <= 0
                ? fill
                : simd::loadMasked(arrays.src[s] + static_cast<std::int64_t>(at) * kS + c * kW,
                                   simd::firstLanes<T>(values), fill);
      }
  }
  if constexpr (kN == 1)
    left[0] = policy.step(in[0], out[0]);
  else
    policy.steps(in, out, left);
  for (int v = 0; v < kN; ++v) {
    left[v] = left[v] & active[v];
    if (simd::any(left[v])) [[unlikely]] {
      left[v] = afterRarePath(policy, in[v], out[v], left[v]) & active[v];
      if (simd::any(left[v]))
        finishCopies(policy, in[v], out[v], left[v], first + v * kW, arrays, env, status);
    }
  }
  for (int v = 0; v < kN; ++v)
    for (int r = 0; r < Policy::kResults; ++r)
      simd::storeMasked(arrays.dst[r] + first + v * kW, active[v], out[v][r]);
}

}  // namespace detail

// The kernel of policy over len elements of the arrays.
template <class Policy>
VyxStatus runKernel(const Policy& policy, const KernelArrays<Policy>& callerArrays, int len) {
  // A copy, so that the array pointers stay in registers: a result store might alias the record.
  const KernelArrays<Policy> arrays = callerArrays;
  using T = ElementOf<Policy>;
  using simd::Mask;
  using simd::Vec;
  constexpr int kW = simd::kLanes<T>;
  constexpr int kS = Policy::kStride;
  constexpr int kVectors = Policy::kBlock / kW;
  constexpr int kIn = detail::kInputVectors<Policy>;
  static_assert(Policy::kBlock % kW == 0 && (Policy::kBlock & (Policy::kBlock - 1)) == 0);

  if (len < 1) return vyxStsBadSize;
  for (const T* p : arrays.src)
    if (p == nullptr) return vyxStsNullPointer;
  for (T* p : arrays.dst)
    if (p == nullptr) return vyxStsNullPointer;

  KernelEnvironment env = enterKernel();
  VyxStatus status = vyxStsOk;
  const int nMain = len & ~(Policy::kBlock - 1);
  for (int base = 0; base < nMain; base += Policy::kBlock) {
    Vec<T> in[detail::bound(kVectors)][detail::bound(kIn)];
    Vec<T> out[detail::bound(kVectors)][detail::bound(Policy::kResults)];
    Mask<T> left[detail::bound(kVectors)];
    for (int v = 0; v < kVectors; ++v)
      for (int s = 0; s < Policy::kSources; ++s)
        for (int c = 0; c < kS; ++c)
          in[v][s * kS + c] =
              simd::load(arrays.src[s] + static_cast<std::int64_t>(base + v * kW) * kS + c * kW);
    Mask<T> anyLeft = simd::maskOf<T>(0);
    constexpr int kGroup = detail::stepGroup<Policy>();
    if constexpr (kGroup == 0) {
      for (int v = 0; v < kVectors; ++v) {
        left[v] = policy.step(in[v], out[v]);
        anyLeft = anyLeft | left[v];
      }
    } else {
      static_assert((kGroup == 1 || kGroup == 2 || kGroup == 4) && kVectors % kGroup == 0);
      [&]<int... kFirst>(std::integer_sequence<int, kFirst...>) {
        if constexpr (kGroup == 1)
          ((left[kFirst] = policy.step(in[kFirst], out[kFirst])), ...);
        else
          (policy.steps(in + kFirst * kGroup, out + kFirst * kGroup, left + kFirst * kGroup), ...);
      }
      (std::make_integer_sequence<int, kVectors / kGroup>{});
      for (int v = 0; v < kVectors; ++v) anyLeft = anyLeft | left[v];
    }
    if (simd::any(anyLeft)) [[unlikely]] {
      for (int v = 0; v < kVectors; ++v) {
        if (simd::none(left[v])) continue;
        left[v] = detail::afterRarePath(policy, in[v], out[v], left[v]);
        if (simd::any(left[v]))
          detail::finishCopies(policy, in[v], out[v], left[v], base + v * kW, arrays, env, status);
      }
    }
    for (int v = 0; v < kVectors; ++v)
      for (int r = 0; r < Policy::kResults; ++r)
        simd::store(arrays.dst[r] + base + v * kW, out[v][r]);
  }
  // The rest, up to kBlock - 1 elements: groups of the policy's kStepGroup vectors while more
  // than kStepGroup - 1 vectors' worth is left, so that the rest of a block runs its chains side
  // by side as the block does, then single vectors. Counted in 64 bits: a step past the end of a
  // length near INT_MAX stays positive.
  constexpr int kRestGroup = detail::stepGroup<Policy>() > 1 ? detail::stepGroup<Policy>() : 1;
  std::int64_t tail = nMain;
  if constexpr (kRestGroup > 1)
    for (; tail + (kRestGroup - 1) * kW < len; tail += kRestGroup * kW)
      detail::restVectors<kRestGroup>(policy, arrays, static_cast<int>(tail), len, env, status);
  for (; tail < len; tail += kW)
    detail::restVectors<1>(policy, arrays, static_cast<int>(tail), len, env, status);
  leaveKernel(env);
  return status;
}

// The routine of the lanes whose exponent field is all ones: an infinity gives x * 0, the
// default NaN, with vyxStsWarnDomain; a NaN gives x * x, itself made quiet, and no status.
// Every result gets the same value. A finite lane is left as it is.
template <class T, int kResults>
inline int finishInfinityOrNaN(const T* in, T* out) {
  const T x = in[0];
  if (std::isfinite(x)) return vyxStsOk;
  const bool infinite = std::isinf(x);
  const T y = x * (infinite ? T(0) : x);
  for (int r = 0; r < kResults; ++r) out[r] = y;
  return infinite ? vyxStsWarnDomain : vyxStsOk;
}

}  // namespace vyx::elem
