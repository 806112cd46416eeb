// The plan of a complex power-of-two FFT, and of the half-length complex transform under a real
// one: its record, its size query, its initialisation and its computes.
//
// A plan of order n transforms N = 2^n points. Its tables (twiddles, recombination weights) are
// laid in the caller's specification memory and are read-only afterwards, so one plan serves any
// number of threads at once, each with its own data and work buffer.
//
//   fftGetSize   the three byte counts of a plan (specification, initialisation, work), each with
//                its 64 bytes of alignment slack where not zero. These are fixed formulas: the
//                layout that fftInit lays (layFftPlan over a counting cursor) always fits them.
//   fftInit      builds the plan at the specification memory rounded up to 64 bytes; the
//                initialisation memory is scratch for the sine table from order 11 and is not
//                read afterwards.
//   fftForward / fftInverse
//                the complex transforms, interleaved (pairs re, im) or split (two arrays), in
//                place or not, at any alignment, scaled as the plan's flag says:
//                  forward  X[k] = scale * sum_n x[n] exp(-2 pi i n k / N)
//                  inverse  x[n] = scale * sum_k X[k] exp(+2 pi i n k / N)
//                The work buffer is rounded up to 64 bytes before use; it may be null when the
//                plan records no work bytes.
//   fftComplex   the unscaled or explicitly scaled complex transform of 2^complexOrder points
//                that a real plan (and a complex one) holds: the real layer runs it on the
//                samples taken in pairs and recombines with the plan's two weight tables.
//
// Statuses follow the order of the checks: size query: order above 30 (vyxStsBadTransformOrder),
// an output pointer null (vyxStsNullPointer), a flag not 1, 2, 4 or 8 (vyxStsBadTransformFlag),
// order above the type's limit (27 single, 26 double: vyxStsBadTransformOrder). Init: the plan
// pointer null, the order above the limit, the specification memory null, a bad flag (the kind
// is then cleared to 0 in the written header), the initialisation memory null from order 11.
// Computes: plan null (vyxStsNullPointer), kind not the compute's (vyxStsWrongObject), work bytes
// not positive where the order needs work (vyxStsNoWorkMemory), a data pointer null, the work
// buffer null while the plan records work bytes (vyxStsNullPointer). Nothing is written on a
// failed check.
//
// Rounding: every result depends only on the order, the direction and the flag; not on the
// alignment, on in place or out of place, on split or interleaved data, nor on the processor's
// vector backend.
#pragma once

#include <concepts>
#include <cstdint>

#include "frame/memory_cursor.h"
#include "transform/radix/direction.h"
#include "transform/radix/transform_type.h"
#include "vyxs/types.h"

namespace vyx::fft {

// The power-of-two engine is built from the shared radix machinery: the transform types,
// complex vectors, butterflies, transposes and roots of unity. A real plan holds a complex one
// of half the length.
using namespace radix;

// The highest order of a plan: 27 points in single precision, 26 in double.
template <std::floating_point T>
inline constexpr int kMaxOrder = sizeof(T) == 4 ? 27 : 26;

// The scaling flags: which direction is scaled, and by what.
enum ScaleFlag : std::uint32_t {
  kScaleForwardByN = 1,
  kScaleInverseByN = 2,
  kScaleBothBySqrtN = 4,
  kScaleNone = 8,
};

template <std::floating_point T>
struct FftPlan;

// One transform of the engine, chosen at init for the plan's order: data in, data out, the
// caller's work area rounded up to 64 bytes (or null), and the scale, which the scaled kernels
// multiply every output by.
template <std::floating_point T>
struct Data {
  T* re;  // interleaved: the pairs; split: the real parts
  T* im;  // split: the imaginary parts; interleaved: unused
};
template <std::floating_point T>
using Kernel = void (*)(const FftPlan<T>& plan, Data<T> src, Data<T> dst, T* work, T scale);

template <std::floating_point T>
struct alignas(64) FftPlan {
  std::uint32_t kind;           // planKind of the plan's type, or kFailedPlan
  std::uint32_t order;          // of the transform: the real length for a real plan
  std::uint32_t forwardScaled;  // 0 or 1
  std::uint32_t inverseScaled;  // 0 or 1
  T scale;                      // 1/N or 1/sqrt(N) in the plan's precision; 0 when unscaled
  std::uint32_t hint;           // kept, never read
  std::int32_t workBytes;       // of the complex transform, before alignment; 0 when none
  std::uint32_t complexOrder;   // of the complex transform: order, or order - 1 for a real plan
  // The lowest order whose data fill the largest cache: [0] one array of 2^order complex points
  // (2 sizeof(T) << order bytes), [1] two such arrays; 0 where the cache is not known or no
  // order fills it. Chosen at init: the largest cache does not change while the plan lives.
  std::uint8_t cacheFilledFrom[2];
  std::uint16_t reserved;

  // The engine's twiddles (opaque to the layers above), and the kernels chosen at init:
  // [layout][direction][scaled], layout 0 interleaved and 1 split, direction as Direction.
  const T* twiddles;
  Kernel<T> kernels[2][2][2];

  // A real plan's recombination weights, N/4 pairs each (null in a complex plan):
  //   forward  (0.5 cos(2 pi (i + 1) / N), 0.5 - 0.5 sin(2 pi (i + 1) / N))
  //   inverse  (cos(2 pi (i + 1) / N), -sin(2 pi (i + 1) / N))
  const T* forwardRecombination;
  const T* inverseRecombination;
};

// Byte counts of a plan.
struct FftSizes {
  std::int64_t spec;
  std::int64_t init;
  std::int64_t work;
};

template <std::floating_point T>
VyxStatus fftGetSize(FftType type, std::uint32_t order, std::uint32_t flag, FftSizes* sizes);

// Lays the plan of the given type and order over the two cursors and returns its record: with
// counting cursors it only counts (and returns null); over memory it builds every table. The
// record's scale fields are left to fftInit.
template <std::floating_point T>
FftPlan<T>* layFftPlan(FftType type, int order, MemoryCursor& spec, MemoryCursor& init);

template <std::floating_point T>
VyxStatus fftInit(FftPlan<T>** plan, FftType type, std::uint32_t order, std::uint32_t flag,
                  std::uint32_t hint, std::uint8_t* spec, std::uint8_t* init);

// Interleaved: src and dst hold N pairs (re, im).
template <std::floating_point T>
VyxStatus fftForward(const FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);
template <std::floating_point T>
VyxStatus fftInverse(const FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);

// Split: a source array may be its destination array.
template <std::floating_point T>
VyxStatus fftForward(const FftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work);
template <std::floating_point T>
VyxStatus fftInverse(const FftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work);

// The complex transform of 2^complexOrder interleaved points held by any plan, unchecked: the
// caller has checked the plan and the pointers. work is the caller's buffer as given (rounded up
// here); scale multiplies every output when scaled is true.
template <std::floating_point T>
void fftComplex(const FftPlan<T>& plan, Direction direction, const T* src, T* dst,
                std::uint8_t* work, bool scaled, T scale);

// The same transform in place in data, at a large order (columnBits(complexOrder) > 0), from
// data whose blocks of a vector's points the caller has written where the in-place gather puts
// them (overGatheredHalf in engine.h), unchecked.
template <std::floating_point T>
void fftComplexGathered(const FftPlan<T>& plan, Direction direction, T* data, bool scaled, T scale);

}  // namespace vyx::fft
