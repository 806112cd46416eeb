#include "transform/dft/dft_plan.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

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

// The methods of the plan, in the order in which they are tried: each says which lengths it
// serves, lays its pieces over the carvers (the counting ones for the size query), and runs
// the transform of the plan it laid. The plan records the method that served it, so that the
// computes run it without choosing again. The methods after the power of two draw their tables
// from the n roots that the layout lays first (`roots`), once the length passes its limit.

// The length that a layout serves, with what the methods' tests find out on the way: the
// mixed-radix test's factor list, which that method's layout takes, so that a layout factorises
// its length once.
struct Length {
  std::int64_t n;
  fft::FftType type;
  FactorList factors;  // empty before the mixed-radix test, and where it accepts none
};

// Up to 16 points: a codelet, with no tables and no work area.
template <std::floating_point T>
struct Codelet {
  static constexpr bool kRoots = false;
  static bool serves(Length& length) { return length.n <= 16; }
  static VyxStatus lay(DftPlan<T>&, const Length&, std::uint32_t, const T*, Carver&, Carver&,
                       std::int64_t&) {
    return vyxStsOk;
  }
  template <Direction kDirection, class Data>
  static VyxStatus run(const DftPlan<T>& plan, std::int64_t n, const Data& data, std::uint8_t*,
                       bool scaled) {
    const auto entry = static_cast<std::size_t>(n - 1);
    if (scaled)
      kDftCodeletTable<kDirection, true, T, Data>[entry](data, plan.scale);
    else
      kDftCodeletTable<kDirection, false, T, Data>[entry](data, plan.scale);
    return vyxStsOk;
  }
};

// A power of two: the power-of-two plan of its order, nested, built with the plan's flag.
template <std::floating_point T>
struct PowerOfTwo {
  static constexpr bool kRoots = false;
  static bool serves(Length& length) {
    return std::has_single_bit(static_cast<std::uint64_t>(length.n));
  }
  static VyxStatus lay(DftPlan<T>& plan, const Length& length, std::uint32_t flag, const T*,
                       Carver& spec, Carver& init, std::int64_t& work) {
    const fft::FftType type = length.type;
    plan.powerOfTwo = 1;
    const auto order =
        static_cast<std::uint32_t>(std::countr_zero(static_cast<std::uint64_t>(plan.length)));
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
  template <Direction kDirection, class Data>
  static VyxStatus run(const DftPlan<T>& plan, std::int64_t, const Data& data, std::uint8_t* buffer,
                       bool) {
    const fft::FftPlan<T>* nested = plan.fftPlan;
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
};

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

// The factor list of n for the type's kernels: empty where none is accepted.
template <std::floating_point T>
FactorList factorsOf(std::int64_t n, fft::FftType type) {
  const bool split = type == fft::FftType::split;
  return factorise(n, {!split, !split, sizeof(T) == 4});
}

// A factorisation: mixed-radix stages, scaled after the last.
template <std::floating_point T>
struct MixedRadix {
  static constexpr bool kRoots = true;
  static bool serves(Length& length) {
    length.factors = factorsOf<T>(length.n, length.type);
    return length.factors.count > 0;
  }
  static VyxStatus lay(DftPlan<T>& plan, const Length& length, std::uint32_t, const T* roots,
                       Carver& spec, Carver&, std::int64_t& work) {
    const std::int64_t n = plan.length;
    layMixedRadix(plan, length.type, length.factors, n, roots, n, spec,
                  complexStageTwiddles<T>(length.type));
    work = plan.workBytes;
    return vyxStsOk;
  }
  template <Direction kDirection, class Data>
  static VyxStatus run(const DftPlan<T>& plan, std::int64_t n, const Data& data,
                       std::uint8_t* buffer, bool scaled) {
    mixedRadix<kDirection>(plan, n, data, buffer);
    if (scaled) scaleDestination(data, n, plan.scale);
    return vyxStsOk;
  }
};

// No factorisation up to 50 points (single) or 75 (double): the direct transform over the
// plan's radix table of n.
template <std::floating_point T>
struct Direct {
  static constexpr bool kRoots = true;
  static bool serves(Length& length) { return length.n <= kDirectLimit<T>; }
  static VyxStatus lay(DftPlan<T>& plan, const Length&, std::uint32_t, const T* roots, Carver& spec,
                       Carver&, std::int64_t& work) {
    const std::int64_t n = plan.length;
    std::uint8_t* table = spec.take(radixTableBytes<T>(n));
    work = round64(kPairBytes<T> * n);
    plan.workBytes = static_cast<std::int32_t>(kPairBytes<T> * n + 64);
    if (!spec.counting()) {
      radixTable<T>(n, roots, n, table);
      plan.directTable = reinterpret_cast<const T*>(table);
    }
    return vyxStsOk;
  }
  template <Direction kDirection, class Data>
  static VyxStatus run(const DftPlan<T>& plan, std::int64_t n, const Data& data, std::uint8_t*,
                       bool scaled) {
    constexpr Summation kSummation = kComplexSummation<T>;
    if (scaled)
      directDft<kDirection, true, kSummation>(data, n, plan.directTable, plan.scale);
    else
      directDft<kDirection, false, kSummation>(data, n, plan.directTable, plan.scale);
    return vyxStsOk;
  }
};

// Every other length up to the longest chirp-z length: the chirp-z transform.
template <std::floating_point T>
struct ChirpZ {
  static constexpr bool kRoots = true;
  static bool serves(Length&) { return true; }
  static VyxStatus lay(DftPlan<T>& plan, const Length&, std::uint32_t, const T*, Carver& spec,
                       Carver& init, std::int64_t& work) {
    if (plan.length > kLongestChirpLength<T>) return vyxStsBadSize;
    return layChirpZ(plan, plan.length, spec, init, work);
  }
  template <Direction kDirection, class Data>
  static VyxStatus run(const DftPlan<T>& plan, std::int64_t n, const Data& data,
                       std::uint8_t* buffer, bool scaled) {
    if (scaled) return chirpZ<kDirection, true>(plan, n, data, buffer, plan.scale);
    return chirpZ<kDirection, false>(plan, n, data, buffer, plan.scale);
  }
};

template <std::floating_point T>
using Methods = std::tuple<Codelet<T>, PowerOfTwo<T>, MixedRadix<T>, Direct<T>, ChirpZ<T>>;

// visit(method, place) on the first method of the list, in order, for which pick(method, place)
// holds.
template <std::floating_point T, class Pick, class Visit>
void firstMethod(Pick pick, Visit visit) {
  [&]<std::size_t... kPlace>(std::index_sequence<kPlace...>) {
    (void)((pick(std::tuple_element_t<kPlace, Methods<T>>{}, std::uint32_t{kPlace})
                ? (visit(std::tuple_element_t<kPlace, Methods<T>>{}, std::uint32_t{kPlace}), true)
                : false) ||
           ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Methods<T>>>{});
}

// The layout of a plan whose record holds id, length, hint and scales: the first method that
// serves the length lays it, after the n roots where it draws on them. The counting carvers
// give the sizes; over memory, the plan carver starts behind the record.
template <std::floating_point T>
VyxStatus layDftPlan(DftPlan<T>& plan, fft::FftType type, std::uint32_t flag, Carver& spec,
                     Carver& init, std::int64_t& work) {
  const std::int64_t n = plan.length;
  Length length{n, type, {}};
  const T* roots = nullptr;
  const auto layWith = [&]<class Method>(Method) -> VyxStatus {
    if constexpr (Method::kRoots) {
      if (n > kLongestLength<T>) return vyxStsBadSize;
      if (!spec.counting() && init.base == nullptr) return vyxStsNullPointer;
      roots = reinterpret_cast<const T*>(init.counting() ? nullptr : alignUp(init.at(), 64));
      if (init.counting())
        init.take(kPairBytes<T> * n);
      else
        init.advanceTo(twiddleTable<T>(n, init.at()));
    }
    return Method::lay(plan, length, flag, roots, spec, init, work);
  };
  VyxStatus status = vyxStsOk;
  firstMethod<T>([&](auto method, std::uint32_t) { return decltype(method)::serves(length); },
                 [&](auto method, std::uint32_t place) {
                   plan.method = place;
                   status = layWith(method);
                 });
  return status;
}

// layDftPlan of one type and flag, as the size query and Init run a layout.
template <std::floating_point T>
auto layoutOf(fft::FftType type, std::uint32_t flag) {
  return [type, flag](DftPlan<T>& plan, Carver& spec, Carver& init, std::int64_t& work) {
    return layDftPlan(plan, type, flag, spec, init, work);
  };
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
  return layoutSizes<T>(type, n, flag, hint, sizes, layoutOf<T>(type, flag));
}

template <std::floating_point T>
VyxStatus dftInit(fft::FftType type, std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                  std::uint8_t* memory, std::uint8_t* initMemory) {
  return layoutInit<T>(type, n, flag, hint, memory, initMemory, layoutOf<T>(type, flag));
}

namespace {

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
  std::uint8_t* buffer = plan->workBytes > 0 ? alignUp(work, 64) : nullptr;
  // The method that the layout recorded.
  VyxStatus status = vyxStsOk;
  firstMethod<T>([&](auto, std::uint32_t place) { return plan->method == place; },
                 [&](auto method, std::uint32_t) {
                   status =
                       decltype(method)::template run<kDirection>(*plan, n, data, buffer, scaled);
                 });
  return status;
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
