#include "transform/real/real_fft.h"

#include "frame/memory_cursor.h"
#include "transform/fft/codelet.h"
#include "transform/fft/engine.h"
#include "transform/fft/stages.h"
#include "transform/fft/twiddles.h"
#include "transform/real/real_codelets.h"
#include "transform/real/recombination.h"

namespace vyx::transform {
namespace {

using fft::Direction;
using fft::FftPlan;

// The highest order that a straight-line real transform serves; the next order (single
// precision only) runs the 16-point complex codelet with the stored weights of 32 points,
// which a plan of that order does not point at.
template <class T>
constexpr int kRealCodeletMaxOrder = 4;
template <class T>
constexpr int kSmallRecombinedOrder = sizeof(T) == 4 ? 5 : -1;

// The element of a layout that holds Perm element i of a transform of kPoints points.
template <Packed kFormat, int kPoints>
struct PackedOrder {
  constexpr int operator()(int i) const {
    if (kFormat == Packed::perm || i == 0) return i;
    if (i == 1) return kFormat == Packed::ccs ? kPoints : kPoints - 1;
    return kFormat == Packed::ccs ? i : i - 1;
  }
};

// A whole transform of up to 16 points between src and dst in kFormat: the codelet reads or
// writes the layout itself, as moves after it or before it would wait on its stores.
template <class T, Packed kFormat, int kOrder>
VYX_RADIX_INLINE void smallTransform(bool forward, const T* src, T* dst, T scale) {
  constexpr int n = 1 << kOrder;
  constexpr PackedOrder<kFormat, n> packed{};
  constexpr InPerm natural{};
  if constexpr (kOrder == 0) {
    dst[0] = src[0] * scale;
  } else if (forward) {
    if constexpr (kOrder == 1) realTransform2(src, dst, scale, natural, packed);
    if constexpr (kOrder == 2) realForward4(src, dst, scale, natural, packed);
    if constexpr (kOrder == 3) realForward8(src, dst, scale, natural, packed);
    if constexpr (kOrder == 4) realForward16(src, dst, scale, natural, packed);
  } else {
    if constexpr (kOrder == 1) realTransform2(src, dst, scale, packed, natural);
    if constexpr (kOrder == 2) realInverse4(src, dst, scale, packed, natural);
    if constexpr (kOrder == 3) realInverse8(src, dst, scale, packed, natural);
    if constexpr (kOrder == 4) realInverse16(src, dst, scale, packed, natural);
  }
  if (forward && kFormat == Packed::ccs) {
    dst[1] = T(0);
    if constexpr (kOrder > 0) dst[n + 1] = T(0);
  }
}

template <class T, Packed kFormat>
VYX_RADIX_FLATTEN void smallTransform(bool forward, int order, const T* src, T* dst, T scale) {
  switch (order) {
    case 0:
      return smallTransform<T, kFormat, 0>(forward, src, dst, scale);
    case 1:
      return smallTransform<T, kFormat, 1>(forward, src, dst, scale);
    case 2:
      return smallTransform<T, kFormat, 2>(forward, src, dst, scale);
    case 3:
      return smallTransform<T, kFormat, 3>(forward, src, dst, scale);
    default:
      return smallTransform<T, kFormat, 4>(forward, src, dst, scale);
  }
}

template <class T>
VyxStatus checkReal(const FftPlan<T>* plan, const T* src, const T* dst, const std::uint8_t* work) {
  if (plan == nullptr) return vyxStsNullPointer;
  if (plan->kind != fft::planKind<T>(fft::FftType::real)) return vyxStsWrongObject;
  if (plan->workBytes <= 0 && static_cast<int>(plan->order) > fft::kCodeletMaxOrder<T> + 1)
    return vyxStsNoWorkMemory;
  if (src == nullptr || dst == nullptr) return vyxStsNullPointer;
  if (work == nullptr && plan->workBytes > 0) return vyxStsNullPointer;
  return vyxStsOk;
}

// The complex transform of N/2 points, scaled as the plan says for the direction.
template <class T>
void halfLength(const FftPlan<T>& plan, Direction direction, const T* src, T* dst,
                std::uint8_t* work, bool scaled) {
  if (static_cast<int>(plan.order) == kSmallRecombinedOrder<T>) {
    constexpr auto forward = Direction::forward, inverse = Direction::inverse;
    const fft::Data<T> in{const_cast<T*>(src), nullptr}, out{dst, nullptr};
    if (direction == forward)
      (scaled ? fft::codelet<T, forward, 4, true, false>
              : fft::codelet<T, forward, 4, false, false>)(plan, in, out, nullptr, plan.scale);
    else
      (scaled ? fft::codelet<T, inverse, 4, true, false>
              : fft::codelet<T, inverse, 4, false, false>)(plan, in, out, nullptr, plan.scale);
    return;
  }
  fft::fftComplex(plan, direction, src, dst, work, scaled, plan.scale);
}

template <class T>
const T* forwardWeights(const FftPlan<T>& plan) {
  if (static_cast<int>(plan.order) == kSmallRecombinedOrder<T>)
    return fft::kStoredWeights<T, 5>.forward.data();
  return plan.forwardRecombination;
}
template <class T>
const T* inverseWeights(const FftPlan<T>& plan) {
  if (static_cast<int>(plan.order) == kSmallRecombinedOrder<T>)
    return fft::kStoredWeights<T, 5>.inverse.data();
  return plan.inverseRecombination;
}

// The inverse recombination of a large order from src into dst, every block stored where the
// complex transform's in-place gather puts it, so that the transform starts with its first
// pass. It pays where src and dst together exceed the largest cache (2^21 and 2^22 points, up
// to 1.3 times faster): there the recombination in order and the gather each went to memory.
// Below, the gather finds the recombined data in the cache, and was as fast or faster. A
// 64-byte aligned dst takes whole cache lines, stored past the caches (5 to 8% faster again).
// src and dst are two arrays of 2^complexOrder complex points, which fill the largest cache
// from the order that the plan's init recorded (0 where the cache is not known).
template <class T>
bool recombinesGathered(const FftPlan<T>& plan) {
  const int complexOrder = static_cast<int>(plan.complexOrder);
  const int from = plan.cacheFilledFrom[1];
  return fft::columnBits<T>(complexOrder) > 0 && from > 0 && complexOrder >= from;
}

template <bool kStreamed, class T>
void recombineGathered(const FftPlan<T>& plan, const T* src, T* dst, const T* head) {
  constexpr int kPoints = simd::kLanes<T> / 2;
  const int order = static_cast<int>(plan.complexOrder);
  const std::int64_t m = std::int64_t{1} << order;
  const auto store = [](T* p, simd::Vec<T> v) VYX_INLINE_STEP {
    if constexpr (kStreamed)
      simd::storeStreaming(p, v);
    else
      simd::store(p, v);
  };
  fft::overGatheredHalf<kPoints>(order, [&](std::int64_t from, std::int64_t to) VYX_INLINE_STEP {
    const auto [low, high] = inverseRecombinedBlocks(src, m, plan.inverseRecombination, head, from);
    store(dst + 2 * to, low);
    store(dst + 2 * (m - to - kPoints), high);
  });
  if constexpr (kStreamed) simd::storeFence();
}

// Where the inverse recombination goes. The complex transform runs its passes in a 64-byte
// aligned dst, in place if its source is dst, and so first exchanges the blocks into the order
// of its first pass: one more pass over the data. Recombined into the work buffer, the blocks
// are read from there in that order. That pays while source, work buffer and destination stay
// in a core's own caches: up to 256 KiB an array, the inverse ran 8 to 19 per cent faster
// (32f orders 10 to 16, 64f orders 8 to 15, Ice Lake server); at 512 KiB to 2 MiB an array it
// ran 2 to 8 per cent slower in double, and in single from 4 per cent faster to 4 per cent
// slower, as the third array left the 1.25 MiB second-level cache. An unaligned dst already has
// the passes run in the work buffer, from dst.
template <class T>
T* recombinationArea(const FftPlan<T>& plan, T* dst, std::uint8_t* work) {
  constexpr std::int64_t kMaxArrayBytes = std::int64_t{256} << 10;
  const std::int64_t arrayBytes = std::int64_t{2 * sizeof(T)} << plan.complexOrder;
  if (work == nullptr || plan.workBytes <= 0 || !isAligned(dst, 64) || arrayBytes > kMaxArrayBytes)
    return dst;
  return reinterpret_cast<T*>(alignUp(work, 64));
}

}  // namespace

template <std::floating_point T, Packed kFormat>
VyxStatus realForward(const FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  if (const VyxStatus s = checkReal(plan, src, dst, work); s != vyxStsOk) return s;
  const int order = static_cast<int>(plan->order);
  const std::int64_t n = std::int64_t{1} << order;
  const bool scaled = plan->forwardScaled != 0;
  if (order <= kRealCodeletMaxOrder<T>) {
    smallTransform<T, kFormat>(true, order, src, dst, scaled ? plan->scale : T(1));
    return vyxStsOk;
  }
  halfLength(*plan, Direction::forward, src, dst, work, scaled);
  // Pair 0 after the pass, which keeps it: stored first, it would stall the pass's load.
  forwardRecombine(dst, n / 2, forwardWeights(*plan));
  const T re = dst[0], im = dst[1];
  finishPacked(kFormat, dst, n, re + im, re - im);
  return vyxStsOk;
}

template <std::floating_point T, Packed kFormat>
VyxStatus realInverse(const FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  if (const VyxStatus s = checkReal(plan, src, dst, work); s != vyxStsOk) return s;
  const int order = static_cast<int>(plan->order);
  const std::int64_t n = std::int64_t{1} << order;
  const bool scaled = plan->inverseScaled != 0;
  if (order <= kRealCodeletMaxOrder<T>) {
    smallTransform<T, kFormat>(false, order, src, dst, scaled ? plan->scale : T(1));
    return vyxStsOk;
  }
  // The Perm bins: in src where they stand (Perm, and the pairs of CCS), or moved into dst.
  const T* pairs = src;
  T nyquist = src[1];
  if (kFormat == Packed::pack) {
    nyquist = src[n - 1];
    dst[0] = src[0];
    moveElements(dst + 2, src + 1, n - 2);
    pairs = dst;
  } else if (kFormat == Packed::ccs) {
    nyquist = src[n];
  }
  const T head[2] = {src[0] + nyquist, src[0] - nyquist};
  if (pairs != dst && recombinesGathered(*plan)) {
    if (isAligned(dst, 64))
      recombineGathered<true>(*plan, pairs, dst, head);
    else
      recombineGathered<false>(*plan, pairs, dst, head);
    fft::fftComplexGathered(*plan, Direction::inverse, dst, scaled, plan->scale);
    return vyxStsOk;
  }
  T* const recombined = recombinationArea(*plan, dst, work);
  inverseRecombine(pairs, recombined, n / 2, inverseWeights(*plan), head);
  halfLength(*plan, Direction::inverse, recombined, dst, work, scaled);
  return vyxStsOk;
}

#define VYX_REAL_FFT_INSTANTIATE(T, F)                                                  \
  template VyxStatus realForward<T, F>(const FftPlan<T>*, const T*, T*, std::uint8_t*); \
  template VyxStatus realInverse<T, F>(const FftPlan<T>*, const T*, T*, std::uint8_t*);
VYX_REAL_FFT_INSTANTIATE(float, Packed::perm)
VYX_REAL_FFT_INSTANTIATE(float, Packed::pack)
VYX_REAL_FFT_INSTANTIATE(float, Packed::ccs)
VYX_REAL_FFT_INSTANTIATE(double, Packed::perm)
VYX_REAL_FFT_INSTANTIATE(double, Packed::pack)
VYX_REAL_FFT_INSTANTIATE(double, Packed::ccs)
#undef VYX_REAL_FFT_INSTANTIATE

}  // namespace vyx::transform
