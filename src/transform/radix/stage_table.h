// The stage kernels of the mixed-radix DFT, and their tables by radix.
//
// A transform of N = s * r * m points runs as a decimation in time: a first stage reads the
// input in digit-reversed order and transforms the last factor f without twiddles; then one
// twiddled pass per factor record joins r sub-transforms of m points each. Every count and
// offset below is in complex elements.
//
// Data. Interleaved types hold (re, im) pairs: a T* points at the real part of an element.
// Split types hold two planes: the caller's arrays, and in the work area two planes of N
// scalars, the imaginary one N scalars behind the real one (8N or 16N bytes in all, the area
// the drivers set aside). Planes<T> carries both pointers; adding an offset moves both.
//
// Kernels, all reentrant, none checking its arguments, a count, radix, length or m below 1
// writing nothing:
//
//   First(src, stride, dst, radix, count, permutation)
//       For block i < count, sub-transform q < radix and output k < f:
//         dst[i*radix*f + q*f + k] = sum_j src[perm[i] + (q + j*radix)*stride] w_f^(jk)
//       with w_n = exp(-2 pi i / n) forward and its conjugate inverse. radix and stride are
//       the last record's r and s, count its block count, permutation the plan's table.
//       The source is never written and never overlaps dst.
//   GenericFirst(src, stride, dst, length, radix, radixTable)
//       The same for one block of any odd length f >= 15 (interleaved: from the radix table's
//       matrix; split: by the odd-radix butterfly over its roots); src and dst already advanced
//       by the block's permutation entry and output offset.
//   Mid(src, dst, m, count, twiddles)
//       For block b < count and column k < m, with x_p = src[b*r*m + p*m + k]:
//         dst[b*r*m + q*m + k] = sum_p y_p w_r^(pq),  y_0 = x_0, y_p = x_p t(k, p)
//       t the record's stage twiddles (stage_twiddles.h), conjugated in the inverse.
//       src and dst are the same area or do not overlap. For the split types the last pass is
//       this kernel with the caller's arrays as dst.
//   OddMid(src, dst, radix, m, radixTable, twiddles)
//       Mid for one block of an odd radix of 15 or more, r given at run time.
//   FirstWithPass(src, stride, dst, count, permutation, twiddles)
//       First of a length f and radix r (count = stride, at most kMaxInvertedBlocks)
//       followed by Mid of radix r and m = f over the same blocks in dst, twiddles the last
//       record's; for f and r up to kMaxFusedRadix with f r at most 16, in the
//       interleaved types for f = 3 under every radix up to kMaxFusedPassRadix, and in split
//       single precision for f = 7 under r = 3. The driver takes it over
//       fewestFusedBlocks(layout, f, r) blocks or more.
//   TwoStages(src, dst, twiddles)
//       The whole transform of a plan of one record over a first stage of length f: First of
//       one block from stride 1, then Mid of record 0 into dst; src may be dst. For f up to
//       kMaxFusedRadix, r up to kMaxTwoStageRadix, f r at most 64; and for f = 16 and r up to
//       kMaxSixteenPointRadix where four quarters of each sub-transform fill a vector.
//   ThreeStages(src, dst, outerTwiddles, innerTwiddles)
//       The whole transform of a plan of two records over a first stage of 8 points: First of
//       r_0 blocks from stride r_0 (the identity permutation), Mid of record 1 over them, then
//       Mid of record 0 into dst, the twiddles record 0's and record 1's; src may be dst. In
//       split single precision for r_0 = 3 and r_1 r_0 at most 16.
//
// radixTable is the plan's table of an odd radix r: the roots (cos, -sin) of 2 pi j / r, then
// 2r 32-bit indices, then the r x r matrix of the roots of 2 pi j k / r. The kernels use no
// caller scratch: what they need beyond their data is on their stack.
#pragma once

#include <cstdint>
#include <type_traits>

#include "transform/radix/direction.h"

namespace vyx::radix {

// The radices with kernels of their own; every other one is odd, 15 or more, and runs the
// generic first stage and the odd-radix pass.
inline constexpr int kMaxOwnRadix = 16;

// The largest length and radix of a first stage fused with its pass.
inline constexpr int kMaxFusedRadix = 8;

// The largest radix of a pass fused with a first stage of 3 points.
inline constexpr int kMaxFusedPassRadix = 9;

// The largest radix of record 0 whose transform of two stages stays in registers.
inline constexpr int kMaxTwoStageRadix = 10;

// Whether a table has a TwoStages entry for a first stage of length f and a radix r; the entry
// is null where f r exceeds 64.
constexpr bool hasTwoStageEntry(int f, int r) {
  return f >= 0 && f <= kMaxFusedRadix && r >= 0 && r <= kMaxTwoStageRadix;
}

// The largest radix of record 0 over a first stage of 16 points whose transform of two stages
// stays in registers, four of each sub-transform's quarters to a vector: split single
// precision alone has the lanes for more than 2 (twoStagesOfSixteen).
inline constexpr int kMaxSixteenPointRadix = 4;

// The largest radix of either record of a transform of three stages over a first stage of 8
// points (threeStagesOfEight): record 1 of 3 or 4 under record 0 of 3.
inline constexpr int kMaxEightPointRadix = 4;

// The largest count of blocks whose inverted permutation a first stage keeps on its stack
// (count = stride): every first stage of the transforms that sweep whole (up to 8000 points,
// at most 2000 blocks), and of those up to some 50000 points.
inline constexpr int kMaxInvertedBlocks = 2048;

enum class Layout : int { interleaved, split };

// The fewest blocks over which the driver runs a first stage of length f fused with the pass
// of radix r: the fused kernel's lanes run over blocks, where the stages apart run theirs over
// input offsets and columns. Split 7 under 3, 21 points a block, spills in part and gains only
// over a vector's blocks: over 9 blocks (189 points) the stages apart read 456 and 364 cycles
// on icelake-server and znver4, fused 536 and 376.
constexpr std::int32_t fewestFusedBlocks(Layout layout, int f, int r) {
  return layout == Layout::split && f == 7 && r == 3 ? 16 : 1;
}

template <class T>
struct Planes {
  T* re;
  T* im;
  Planes operator+(std::int64_t offset) const { return {re + offset, im + offset}; }
  // Writable planes serve as read-only ones.
  template <class U = T>
  requires(!std::is_const_v<U>) operator Planes<const U>() const { return {re, im}; }
};

// Data advanced by a number of complex elements.
template <class T>
T* advance(T* pairs, std::int64_t elements) {
  return pairs + 2 * elements;
}
template <class T>
Planes<T> advance(Planes<T> planes, std::int64_t elements) {
  return planes + elements;
}

// The work area of N elements at the start of a buffer, as two planes.
template <class T>
Planes<T> workPlanes(T* buffer, std::int64_t length) {
  return {buffer, buffer + length};
}

template <class T, Layout kLayout>
struct DataOf {
  using Source = const T*;
  using Target = T*;
};
template <class T>
struct DataOf<T, Layout::split> {
  using Source = Planes<const T>;
  using Target = Planes<T>;
};
template <class T, Layout kLayout>
using Source = typename DataOf<T, kLayout>::Source;
template <class T, Layout kLayout>
using Target = typename DataOf<T, kLayout>::Target;

template <class T, Layout kLayout>
using FirstKernel = void (*)(Source<T, kLayout> src, std::int32_t stride, Target<T, kLayout> dst,
                             std::int32_t radix, std::int32_t count,
                             const std::int32_t* permutation);
template <class T, Layout kLayout>
using GenericFirstKernel = void (*)(Source<T, kLayout> src, std::int32_t stride,
                                    Target<T, kLayout> dst, std::int32_t length, std::int32_t radix,
                                    const T* radixTable);
template <class T, Layout kLayout>
using MidKernel = void (*)(Source<T, kLayout> src, Target<T, kLayout> dst, std::int32_t m,
                           std::int32_t count, const T* twiddles);
template <class T, Layout kLayout>
using FirstWithPassKernel = void (*)(Source<T, kLayout> src, std::int32_t stride,
                                     Target<T, kLayout> dst, std::int32_t count,
                                     const std::int32_t* permutation, const T* twiddles);
template <class T, Layout kLayout>
using TwoStageKernel = void (*)(Source<T, kLayout> src, Target<T, kLayout> dst, const T* twiddles);
template <class T, Layout kLayout>
using ThreeStageKernel = void (*)(Source<T, kLayout> src, Target<T, kLayout> dst,
                                  const T* outerTwiddles, const T* innerTwiddles);
template <class T, Layout kLayout>
using OddMidKernel = void (*)(Source<T, kLayout> src, Target<T, kLayout> dst, std::int32_t radix,
                              std::int32_t m, const T* radixTable, const T* twiddles);

// The kernels of one type and direction. first[f] and mid[r] are null where the radix has no
// kernel of its own; then genericFirst and oddMid serve it.
template <class T, Layout kLayout>
struct StageKernels {
  FirstKernel<T, kLayout> first[kMaxOwnRadix + 1];
  MidKernel<T, kLayout> mid[kMaxOwnRadix + 1];
  GenericFirstKernel<T, kLayout> genericFirst;
  OddMidKernel<T, kLayout> oddMid;
  FirstWithPassKernel<T, kLayout> firstWithPass[kMaxFusedRadix + 1][kMaxFusedPassRadix + 1];
  TwoStageKernel<T, kLayout> twoStages[kMaxFusedRadix + 1][kMaxTwoStageRadix + 1];
  // The same over a first stage of 16 points, by the radix; null where none serves.
  TwoStageKernel<T, kLayout> twoStagesOfSixteen[kMaxSixteenPointRadix + 1];
  // [r_1][r_0]: the transform of three stages over a first stage of 8 points, or null.
  ThreeStageKernel<T, kLayout> threeStagesOfEight[kMaxEightPointRadix + 1][kMaxEightPointRadix + 1];
};

// The table of a type and direction, a constant built in the kernels' own translation unit.
template <class T, Layout kLayout, Direction kDirection>
const StageKernels<T, kLayout>& stageKernels();

// Lookups by radix: the own kernel, or null for the generic or odd-radix one.
template <class T, Layout kLayout, Direction kDirection>
FirstKernel<T, kLayout> firstKernel(int length) {
  return length >= 0 && length <= kMaxOwnRadix
             ? stageKernels<T, kLayout, kDirection>().first[length]
             : nullptr;
}
template <class T, Layout kLayout, Direction kDirection>
MidKernel<T, kLayout> midKernel(int radix) {
  return radix >= 0 && radix <= kMaxOwnRadix ? stageKernels<T, kLayout, kDirection>().mid[radix]
                                             : nullptr;
}

}  // namespace vyx::radix
