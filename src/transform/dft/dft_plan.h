// The plan of a complex DFT of any length N, interleaved or split, single or double precision:
// its record, its size query, its initialisation and its computes.
//
// The method follows from the length:
//   N <= 16                 a codelet (codelets.h), at 1, 2, 4, 8 and 16 points that of the
//                           power-of-two plan; no tables, no work area
//   a power of two          the power-of-two plan, nested, built with the same flag
//   a factorisation         mixed-radix stages (factors.h, mixed_radix.h)
//   N <= 50 (single), 75 (double), no factorisation
//                           the direct transform over the plan's radix table of N
//   otherwise               the chirp-z transform: a circular convolution of length M >= 2N - 1
//                           through a nested interleaved plan of length M
// The methods are one list (dft_plan.cpp), each with the lengths it serves, its layout and its
// run; the layout takes the first that serves the length and records it in the plan, and the
// computes run the recorded one. The size query and the initialisation run one layout
// (layDftPlan): the query over counting carvers, Init over the caller's memory, so that the
// reported sizes are those Init consumes:
//   spec = 832 (the record) + every plan piece + 64,
//   init = every initialisation piece, + 64 when there is one,
//   work = the work need, + 64 when there is one,
// each piece rounded up to 64 bytes, all in 64 bits; a total of 2^31 or more is refused.
//
// Statuses, in the order of the checks. Size query: an output null (vyxStsNullPointer), N below 1
// (vyxStsBadSize), a flag not 1, 2, 4 or 8 (vyxStsBadTransformFlag), N above 2^27 - 1 (single)
// or 2^26 - 1 (double) and not a power of two, or a chirp-z length above 2^26 - 1 or 2^25 - 1
// (vyxStsBadSize), the nested power-of-two plan's own refusal. Init: the same, with the plan
// memory null first and the initialisation memory null, for a length that needs it, after the
// length checks (vyxStsNullPointer). Computes: the plan null (vyxStsNullPointer), of another type
// (vyxStsWrongObject), longer than 16, not a power of two and without work bytes
// (vyxStsNoWorkMemory), a data pointer null or the work buffer null while the plan records work
// bytes (vyxStsNullPointer). Nothing is written on a failed check.
//
// The computes scale as the flag says: forward X[k] = scale sum x[n] exp(-2 pi i n k / N),
// inverse the conjugate roots. The source may be the destination; the work buffer needs no
// alignment.
#pragma once

#include <concepts>
#include <cstdint>

#include "transform/dft/carver.h"
#include "transform/fft/fft_plan.h"
#include "vyxs/types.h"

namespace vyx::dft {

// The kind identifiers of the any-length plans (radix/transform_type.h).
enum class PlanId : std::uint32_t {
  none = 0,
  complex32 = radix::recordKinds(radix::DftType::complex32).dftPlan,
  split32 = radix::recordKinds(radix::DftType::complexSplit32).dftPlan,
  real32 = radix::recordKinds(radix::DftType::real32).dftPlan,
  complex64 = radix::recordKinds(radix::DftType::complex64).dftPlan,
  split64 = radix::recordKinds(radix::DftType::complexSplit64).dftPlan,
  real64 = radix::recordKinds(radix::DftType::real64).dftPlan,
};

template <std::floating_point T>
constexpr PlanId planId(fft::FftType type) {
  constexpr bool single = sizeof(T) == 4;
  if (type == fft::FftType::split) return single ? PlanId::split32 : PlanId::split64;
  if (type == fft::FftType::real) return single ? PlanId::real32 : PlanId::real64;
  return single ? PlanId::complex32 : PlanId::complex64;
}

// The longest direct transform, the longest length that is not a power of two, and the longest
// chirp-z length.
template <std::floating_point T>
inline constexpr std::int64_t kDirectLimit = sizeof(T) == 4 ? 50 : 75;
template <std::floating_point T>
inline constexpr std::int64_t kLongestLength = sizeof(T) == 4 ? 0x7ffffff : 0x3ffffff;
template <std::floating_point T>
inline constexpr std::int64_t kLongestChirpLength = sizeof(T) == 4 ? 0x3ffffff : 0x1ffffff;

inline constexpr std::int64_t kPlanRecordBytes = 832;
inline constexpr int kMaxFactors = 20;

// One stage of a mixed-radix plan.
struct Factor {
  std::int32_t radix;
  std::int32_t m;        // length of the sub-transforms that the stage combines
  std::int32_t product;  // the radices of the stages before: input stride and twiddle step
  std::int32_t blocks;   // blocks of radix * m points in one sweep
  const void* generic;   // the radix table of an odd radix of 15 and more
  const void* twiddles;
};

template <std::floating_point T>
struct alignas(64) DftPlan {
  PlanId id;
  std::int32_t length;
  std::uint32_t forwardScaled;
  std::uint32_t inverseScaled;
  T scale;  // 1/N (in T) or 1/sqrt(N) (in double, rounded); 0 when neither direction scales
  std::uint32_t hint;
  std::int32_t workBytes;  // the computes ask for a work area only when this is above 0
  std::uint32_t method;    // the method that the layout chose, by its place in the plan's list
  std::uint32_t powerOfTwo;
  std::uint32_t realOdd;     // the stages of a real odd mixed-radix plan run the real kernels
  std::int32_t chirpLength;  // M
  const T* directTable;
  const T* realForwardTable;
  const T* realInverseTable;
  const T* chirp;             // N values exp(-pi i k^2 / N)
  const T* transformedChirp;  // M values: the forward transform of the conjugate chirp, / M
  const fft::FftPlan<T>* fftPlan;
  const DftPlan* nested;  // interleaved, length M, unscaled
  std::uint32_t mixedRadix;
  std::int32_t lastRecord;
  const std::int32_t* permutation;
  Factor factors[kMaxFactors];
};
static_assert(sizeof(DftPlan<double>) <= kPlanRecordBytes);

struct DftSizes {
  std::int64_t spec;
  std::int64_t init;
  std::int64_t work;
};

// The convolution length of the chirp-z transform of n points: for n up to 4096 the first of
// the lengths 2^a times 1, 9/8, 5/4, 3/2 or 25/16 from 128 on that is at least 2n - 1, above it
// the power of two.
std::int64_t chirpLength(std::int64_t n);

// Zero-fills a plan record and writes its id, length, hint and the scale fields of the flag;
// false for a flag other than 1, 2, 4 and 8.
template <std::floating_point T>
bool startPlan(DftPlan<T>& plan, fft::FftType type, std::int64_t n, std::uint32_t flag,
               std::uint32_t hint);

// The size query and the initialisation of a plan of n points over one layout,
// lay(plan, spec, init, work): the query runs it over counting carvers, Init over the caller's
// memory, behind the record.
template <std::floating_point T, class Lay>
VyxStatus layoutSizes(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                      DftSizes* sizes, Lay lay) {
  if (sizes == nullptr) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  DftPlan<T> plan;
  if (!startPlan(plan, type, n, flag, hint)) return vyxStsBadTransformFlag;
  Carver spec, init;
  std::int64_t work = 0;
  if (const VyxStatus status = lay(plan, spec, init, work); status != vyxStsOk) return status;
  sizes->spec = kPlanRecordBytes + spec.used + 64;
  sizes->init = init.used > 0 ? init.used + 64 : 0;
  sizes->work = work > 0 ? work + 64 : 0;
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  if (sizes->spec >= kLimit || sizes->init >= kLimit || sizes->work >= kLimit) {
    *sizes = {};
    return vyxStsBadSize;
  }
  return vyxStsOk;
}

template <std::floating_point T, class Lay>
VyxStatus layoutInit(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                     std::uint8_t* memory, std::uint8_t* initMemory, Lay lay) {
  if (memory == nullptr) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  auto& plan = *reinterpret_cast<DftPlan<T>*>(memory);
  if (!startPlan(plan, type, n, flag, hint)) return vyxStsBadTransformFlag;
  Carver spec{memory, kPlanRecordBytes}, init{initMemory, 0};
  std::int64_t work = 0;
  return lay(plan, spec, init, work);
}

template <std::floating_point T>
VyxStatus dftGetSize(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                     DftSizes* sizes);

template <std::floating_point T>
VyxStatus dftInit(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                  std::uint8_t* plan, std::uint8_t* init);

template <std::floating_point T>
VyxStatus dftForward(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);
template <std::floating_point T>
VyxStatus dftInverse(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);
template <std::floating_point T>
VyxStatus dftForward(const DftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work);
template <std::floating_point T>
VyxStatus dftInverse(const DftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work);

}  // namespace vyx::dft
