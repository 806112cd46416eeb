#include "transform/dft/dft_plan.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "simd/loop.h"
#include "transform/dft/carver.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/codelets.h"
#include "transform/dft/direct.h"
#include "transform/dft/factors.h"
#include "transform/dft/mixed_radix.h"
#include "transform/dft/tables.h"

namespace vyx::dft {

std::int64_t chirpLength(std::int64_t n) {
  static constexpr std::int32_t kLengths[] = {
      128,  144,  160,  192,  200,  256,  288,  320,  384,  400,  512,  576,  640,  768,  800, 1024,
      1152, 1280, 1536, 1600, 2048, 2304, 2560, 3072, 3200, 4096, 4608, 5120, 6144, 6400, 8192};
  const std::int64_t least = 2 * n - 1;
  if (n <= 4096)
    for (const std::int32_t m : kLengths)
      if (m >= least) return m;
  std::int64_t power = 1;
  while (power < least) power *= 2;
  return power;
}

namespace {

// The layout of a plan whose record holds id, length, hint and scales. The counting carvers
// give the sizes; over memory, the plan carver starts behind the record.
template <std::floating_point T>
VyxStatus layDftPlan(DftPlan<T>& plan, fft::FftType type, std::uint32_t flag, Carver& spec,
                     Carver& init, std::int64_t& work) {
  const std::int64_t n = plan.length;
  if (n <= 16) return vyxStsOk;
  if (const auto length = static_cast<std::uint64_t>(n); std::has_single_bit(length)) {
    plan.powerOfTwo = 1;
    const auto order = static_cast<std::uint32_t>(std::countr_zero(length));
    if (spec.counting()) {
      fft::FftSizes sizes{};
      const VyxStatus status = fft::fftGetSize<T>(type, order, flag, &sizes);
      if (status != vyxStsOk) return status;
      spec.take(sizes.spec);
      init.take(sizes.init);
      work = sizes.work;
      return vyxStsOk;
    }
    fft::FftPlan<T>* nested = nullptr;
    const VyxStatus status =
        fft::fftInit<T>(&nested, type, order, flag, plan.hint, spec.at(), init.base);
    if (status != vyxStsOk) return status;
    plan.fftPlan = nested;
    plan.workBytes = nested->workBytes <= 0 ? 0 : nested->workBytes + 64;
    return vyxStsOk;
  }
  if (n > kLongestLength<T>) return vyxStsBadSize;
  if (!spec.counting() && init.base == nullptr) return vyxStsNullPointer;
  // The n roots from which every table of the plan is drawn.
  const T* twiddles =
      reinterpret_cast<const T*>(init.counting() ? nullptr : alignUp(init.at(), 64));
  if (init.counting())
    init.take(kPairBytes<T> * n);
  else
    init.advanceTo(twiddleTable<T>(n, init.at()));
  const bool split = type == fft::FftType::split;
  if (const FactorList list = factorise(n, {!split, !split, sizeof(T) == 4}); list.count > 0) {
    layMixedRadix(plan, type, list, n, twiddles, n, spec, complexStageTwiddles<T>(type));
    work = plan.workBytes;
    return vyxStsOk;
  }
  if (n <= kDirectLimit<T>) {
    std::uint8_t* table = spec.take(radixTableBytes<T>(n));
    work = round64(kPairBytes<T> * n);
    plan.workBytes = static_cast<std::int32_t>(kPairBytes<T> * n + 64);
    if (!spec.counting()) {
      radixTable<T>(n, twiddles, n, table);
      plan.directTable = reinterpret_cast<const T*>(table);
    }
    return vyxStsOk;
  }
  if (n > kLongestChirpLength<T>) return vyxStsBadSize;
  return layChirpZ(plan, n, spec, init, work);
}

}  // namespace

template <std::floating_point T>
bool startPlan(DftPlan<T>& plan, fft::FftType type, std::int64_t n, std::uint32_t flag,
               std::uint32_t hint) {
  std::memset(&plan, 0, sizeof plan);
  plan.id = planId<T>(type);
  plan.length = static_cast<std::int32_t>(n);
  plan.hint = hint;
  switch (flag) {
    case fft::kScaleForwardByN:
    case fft::kScaleInverseByN:
      (flag == fft::kScaleForwardByN ? plan.forwardScaled : plan.inverseScaled) = 1;
      plan.scale = T(1) / static_cast<T>(n);
      return true;
    case fft::kScaleBothBySqrtN:
      plan.forwardScaled = plan.inverseScaled = 1;
      plan.scale = static_cast<T>(1.0 / std::sqrt(static_cast<double>(n)));
      return true;
    case fft::kScaleNone:
      return true;
    default:
      return false;
  }
}
template bool startPlan<float>(DftPlan<float>&, fft::FftType, std::int64_t, std::uint32_t,
                               std::uint32_t);
template bool startPlan<double>(DftPlan<double>&, fft::FftType, std::int64_t, std::uint32_t,
                                std::uint32_t);

template <std::floating_point T>
VyxStatus dftGetSize(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                     DftSizes* sizes) {
  if (sizes == nullptr) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  DftPlan<T> plan;
  if (!startPlan(plan, type, n, flag, hint)) return vyxStsBadTransformFlag;
  Carver spec, init;
  std::int64_t work = 0;
  const VyxStatus status = layDftPlan(plan, type, flag, spec, init, work);
  if (status != vyxStsOk) return status;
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

template <std::floating_point T>
VyxStatus dftInit(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                  std::uint8_t* memory, std::uint8_t* initMemory) {
  if (memory == nullptr) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  auto& plan = *reinterpret_cast<DftPlan<T>*>(memory);
  if (!startPlan(plan, type, n, flag, hint)) return vyxStsBadTransformFlag;
  Carver spec{memory, kPlanRecordBytes}, init{initMemory, 0};
  std::int64_t work = 0;
  return layDftPlan(plan, type, flag, spec, init, work);
}

namespace {

// dst *= scale, every part of every element.
template <std::floating_point T>
void scaleDestination(const PairData<T>& data, std::int64_t n, T scale) {
  simd::transform(
      data.dst, 2 * n, [&](auto v) { return v * simd::broadcast(scale); },
      static_cast<const T*>(data.dst));
}
template <std::floating_point T>
void scaleDestination(const SplitData<T>& data, std::int64_t n, T scale) {
  for (T* part : {data.dstRe, data.dstIm})
    simd::transform(
        part, n, [&](auto v) { return v * simd::broadcast(scale); }, static_cast<const T*>(part));
}

template <Direction kDirection, std::floating_point T, class Data>
VyxStatus compute(const DftPlan<T>* plan, fft::FftType type, const Data& data, bool anyNull,
                  std::uint8_t* work) {
  if (plan == nullptr) return vyxStsNullPointer;
  if (plan->id != planId<T>(type)) return vyxStsWrongObject;
  const std::int64_t n = plan->length;
  if (n >= 17 && plan->powerOfTwo == 0 && plan->workBytes <= 0) return vyxStsNoWorkMemory;
  if (anyNull || (work == nullptr && plan->workBytes > 0)) return vyxStsNullPointer;
  const bool scaled =
      (kDirection == Direction::forward ? plan->forwardScaled : plan->inverseScaled) != 0;
  if (n <= 16) {
    const auto entry = static_cast<std::size_t>(n - 1);
    if (scaled)
      kDftCodeletTable<kDirection, true, T, Data>[entry](data, plan->scale);
    else
      kDftCodeletTable<kDirection, false, T, Data>[entry](data, plan->scale);
    return vyxStsOk;
  }
  std::uint8_t* buffer = plan->workBytes > 0 ? alignUp(work, 64) : nullptr;
  if (plan->powerOfTwo != 0) {
    const fft::FftPlan<T>* nested = plan->fftPlan;
    if constexpr (std::same_as<Data, PairData<T>>) {
      if constexpr (kDirection == Direction::forward)
        return fft::fftForward<T>(nested, data.src, data.dst, buffer);
      else
        return fft::fftInverse<T>(nested, data.src, data.dst, buffer);
    } else {
      if constexpr (kDirection == Direction::forward)
        return fft::fftForward<T>(nested, data.srcRe, data.srcIm, data.dstRe, data.dstIm, buffer);
      else
        return fft::fftInverse<T>(nested, data.srcRe, data.srcIm, data.dstRe, data.dstIm, buffer);
    }
  }
  if (plan->mixedRadix != 0) {
    mixedRadix<kDirection>(*plan, n, data, buffer);
    if (scaled) scaleDestination(data, n, plan->scale);
    return vyxStsOk;
  }
  if (plan->directTable != nullptr) {
    constexpr Summation kSummation = kComplexSummation<T>;
    if (scaled)
      directDft<kDirection, true, kSummation>(data, n, plan->directTable, plan->scale);
    else
      directDft<kDirection, false, kSummation>(data, n, plan->directTable, plan->scale);
    return vyxStsOk;
  }
  if (scaled) return chirpZ<kDirection, true>(*plan, n, data, buffer, plan->scale);
  return chirpZ<kDirection, false>(*plan, n, data, buffer, plan->scale);
}

}  // namespace

template <std::floating_point T>
VyxStatus dftForward(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  return compute<Direction::forward>(plan, fft::FftType::interleaved, PairData<T>{src, dst},
                                     src == nullptr || dst == nullptr, work);
}
template <std::floating_point T>
VyxStatus dftInverse(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  return compute<Direction::inverse>(plan, fft::FftType::interleaved, PairData<T>{src, dst},
                                     src == nullptr || dst == nullptr, work);
}
template <std::floating_point T>
VyxStatus dftForward(const DftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work) {
  const bool anyNull = srcRe == nullptr || srcIm == nullptr || dstRe == nullptr || dstIm == nullptr;
  return compute<Direction::forward>(plan, fft::FftType::split,
                                     SplitData<T>{srcRe, srcIm, dstRe, dstIm}, anyNull, work);
}
template <std::floating_point T>
VyxStatus dftInverse(const DftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work) {
  const bool anyNull = srcRe == nullptr || srcIm == nullptr || dstRe == nullptr || dstIm == nullptr;
  return compute<Direction::inverse>(plan, fft::FftType::split,
                                     SplitData<T>{srcRe, srcIm, dstRe, dstIm}, anyNull, work);
}

#define VYX_DFT_PLAN(T)                                                                           \
  template VyxStatus dftGetSize<T>(fft::FftType, std::int64_t, std::uint32_t, std::uint32_t,      \
                                   DftSizes*);                                                    \
  template VyxStatus dftInit<T>(fft::FftType, std::int64_t, std::uint32_t, std::uint32_t,         \
                                std::uint8_t*, std::uint8_t*);                                    \
  template VyxStatus dftForward<T>(const DftPlan<T>*, const T*, T*, std::uint8_t*);               \
  template VyxStatus dftInverse<T>(const DftPlan<T>*, const T*, T*, std::uint8_t*);               \
  template VyxStatus dftForward<T>(const DftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*); \
  template VyxStatus dftInverse<T>(const DftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*);
VYX_DFT_PLAN(float)
VYX_DFT_PLAN(double)
#undef VYX_DFT_PLAN

}  // namespace vyx::dft
