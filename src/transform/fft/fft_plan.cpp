/*
 * Turns an order, type and flag into a ready plan, then runs transforms by indexing a table of
 * kernels stored in it. The size query and the layout are computed separately: closed formulas
 * give the byte counts, while layFftPlan carves the tables out of the caller's memory, so a change
 * to one must be matched in the other. fftInit zeroes the record and settles the scale before
 * layFftPlan fills the tables and kernels. The checked computes all pass through one function that
 * validates the plan before calling a kernel; the two complex entry points for other layers skip
 * those checks.
 */
#include "transform/fft/fft_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "transform/fft/kernels.h"
#include "transform/fft/stages.h"
#include "transform/fft/twiddles.h"
#include "vyxcore.h"

namespace vyx::fft {
namespace {

constexpr bool validFlag(std::uint32_t flag) {
  return flag == kScaleForwardByN || flag == kScaleInverseByN || flag == kScaleBothBySqrtN ||
         flag == kScaleNone;
}

// The block order of a large level: its columns are gathered in blocks of 2^b points.
template <class T>
constexpr int blockBits(int order) {
  // Either precision gets blocks of the same byte size: 2^10 single points of 8 bytes or 2^9
  // double points of 16 make 8 KiB, and 2^14 or 2^13 make 128 KiB from the upper threshold on.
  if constexpr (sizeof(T) == 4)
    return order >= 23 ? 14 : 10;
  else
    return order >= 22 ? 13 : 9;
}

// The tables of a large plan of order n: (specification, work) before the header's share.
template <class T>
constexpr std::pair<std::int64_t, std::int64_t> largeSizes(int order) {
  constexpr std::int64_t kPoint = 2 * sizeof(T);
  constexpr int kRowLimit = sizeof(T) == 4 ? 18 : 17;
  // Call this only where isLarge holds: the recursion below shrinks the order by columnBits, and
  // would not end above the row limit if that were 0.
  std::int64_t spec = 0, work = 0;
  // Levels from the outermost in: each adds its column table; the innermost its row table.
  const auto level = [&](auto& self, int n) -> void {
    const int m = n - columnBits<T>(n);
    if (m <= kRowLimit) {
      // Assigned rather than added, which works because the innermost level runs first; the outer
      // levels add their share as the recursion unwinds.
      spec = round64(kPoint * (std::int64_t{1} << m) + kPoint);
      work = round64(kPoint * (std::int64_t{1} << m));
    } else {
      self(self, m);
    }
    // Half a point of table per point of the level: at order 20 in single precision, 4 bytes times
    // 2^20, or 4 MiB.
    spec += kPoint / 2 * (std::int64_t{1} << n);
    // The levels share one work area, so it is the largest need and not the sum.
    work = std::max(work, kPoint * (std::int64_t{1} << blockBits<T>(n)));
  };
  level(level, order);
  if constexpr (sizeof(T) == 4)
    spec += (std::int64_t{1} << (order - 10)) + 4160;
  else
    spec += (std::int64_t{1} << (order - 8)) + 1088;
  // A floor of 64 KiB in single and 32 KiB in double precision. An 8 KiB block never decides the
  // size, while a 128 KiB one exceeds the floor.
  work = std::max<std::int64_t>(work, sizeof(T) == 4 ? 0x10000 : 0x8000);
  return {spec, work};
}

template <class T>
constexpr bool isLarge(int order) {
  return columnBits<T>(order) > 0;
}

template <class T>
FftSizes complexSizes(int order) {
  constexpr std::int64_t kPoint = 2 * sizeof(T);
  const std::int64_t n = std::int64_t{1} << order;
  // Codelet orders need no tables: layFftPlan takes just the header for them, hence no
  // initialisation or work bytes.
  if (order <= kCodeletMaxOrder<T>) return {208, 0, 0};
  constexpr auto kValue = static_cast<std::int64_t>(sizeof(T));
  // A quarter wave with both ends included, n/4 + 1 values, as layFftPlan takes it. Up to order 10
  // it takes none, so the small branch below reports 0 there.
  const std::int64_t sine = round64(n / 4 * kValue + kValue);
  if (!isLarge<T>(order))
    return {256 + round64(kPoint * n + kPoint) + round64(n + 4), order <= 10 ? 0 : sine + 64,
            round64(kPoint * n) + 64};
  const auto [spec, work] = largeSizes<T>(order);
  return {spec + 256, sine + 64, work + 64};
}

template <class T>
FftSizes realSizes(int order) {
  const std::int64_t n = std::int64_t{1} << order, m = n / 2;
  // The codelet range of real transforms ends two orders below the complex one. Just above it the
  // half-length transform still needs no tables or work, but the recombination weights already
  // take space.
  if (order <= kCodeletMaxOrder<T> - 2) return {208, 0, 0};
  std::int64_t cSpec = 0, cWork = 0;
  if (order - 1 > kCodeletMaxOrder<T>) {
    if (!isLarge<T>(order - 1)) {
      constexpr std::int64_t kPoint = 2 * sizeof(T);
      // The half-length transform's tables, each term rounded up to 64 bytes. For order 11 in
      // single precision m is 1024, giving 8256 + 1088 = 9344 bytes.
      cSpec = ((kPoint * m + kPoint + 63) & ~std::int64_t{63}) + (((m & ~3) + 67) & ~63);
      cWork = (kPoint * m + 63) & ~std::int64_t{63};
    } else {
      std::tie(cSpec, cWork) = largeSizes<T>(order - 1);
    }
  }
  FftSizes sizes{};
  if constexpr (sizeof(T) == 4) {
    // The two weight tables hold n/2 values each, so 4n bytes in single precision and 8n in
    // double.
    sizes.spec = ((((4 * n) & ~15) + 126) & ~127) + cSpec + 256;
    // At order 11 this is 2112 + 64 = 2176 bytes: 513 floats take 2052 bytes, rounded up to 2112,
    // plus the alignment slack.
    sizes.init = order >= 11 ? (((n & ~3) + 67) & ~63) + 64 : 0;
  } else {
    sizes.spec = (((n / 4) * 32 + 126) & ~127) + cSpec + 256;
    sizes.init = order >= 11 ? (((n / 4) * 8 + 71) & ~63) + 64 : 0;
  }
  // The slack is added only to a nonzero count, so that 0 still means no buffer is needed; fftInit
  // takes the same 64 off again.
  sizes.work = cWork > 0 ? cWork + 64 : 0;
  return sizes;
}

// The lowest order whose arrays of 2^order complex points, as many as given, hold as many
// bytes as the largest cache; 0 where that cache is not known or no order fills it.
template <class T>
std::uint8_t cacheFilledFrom(int arrays) {
  int cacheBytes = 0;
  if (vyxGetMaxCacheSizeB(&cacheBytes) != 0 || cacheBytes <= 0) return 0;
  // The width matters: two arrays at the highest order come to 2^31 bytes in either precision, one
  // more than a 32-bit int holds.
  const std::int64_t pointBytes = std::int64_t{2 * sizeof(T)} * arrays;
  // With a cache of 1 MiB and single precision, one array gives 17, since 8 << 17 is 2^20, and two
  // arrays give 16.
  int order = 1;
  while (order < kMaxOrder<T> && pointBytes << order < cacheBytes) ++order;
  return pointBytes << order >= cacheBytes ? static_cast<std::uint8_t>(order) : 0;
}

// The work area of a compute: the buffer rounded up to 64 bytes, for the orders that use it.
template <class T>
T* workArea(const FftPlan<T>& plan, std::uint8_t* work) {
  // Large orders get null even when the caller passes a buffer, so their kernels must not expect a
  // work area through this argument.
  if (work == nullptr || plan.workBytes <= 0 || isLarge<T>(static_cast<int>(plan.complexOrder)))
    return nullptr;
  // Taking zero elements only aligns the address.
  return MemoryCursor{work}.take<T>(0, 64);
}

template <class T>
VyxStatus checkCompute(const FftPlan<T>* plan, FftType type, bool dataNull,
                       const std::uint8_t* work) {
  if (plan == nullptr) return vyxStsNullPointer;
  // Checked before any other field is read, so a header that fftInit marked kFailedPlan is turned
  // away here.
  if (plan->kind != planKind<T>(type)) return vyxStsWrongObject;
  if (plan->workBytes <= 0 && static_cast<int>(plan->order) > kCodeletMaxOrder<T>)
    return vyxStsNoWorkMemory;
  if (dataNull) return vyxStsNullPointer;
  if (work == nullptr && plan->workBytes > 0) return vyxStsNullPointer;
  return vyxStsOk;
}

template <class T>
VyxStatus compute(const FftPlan<T>* plan, FftType type, Direction direction, Data<T> src,
                  Data<T> dst, std::uint8_t* work) {
  const bool split = type == FftType::split;
  // Worked out early but reported only inside checkCompute, which keeps the documented order of
  // statuses. The imaginary pointers count for split data only, as interleaved calls pass null
  // there.
  const bool dataNull =
      src.re == nullptr || dst.re == nullptr || (split && (src.im == nullptr || dst.im == nullptr));
  if (const VyxStatus status = checkCompute(plan, type, dataNull, work); status != vyxStsOk)
    return status;
  const bool scaled =
      (direction == Direction::forward ? plan->forwardScaled : plan->inverseScaled) != 0;
  // The indices are layout, direction and scaling, in the order chooseKernels must fill them.
  plan->kernels[split ? 1 : 0][static_cast<int>(direction)][scaled ? 1 : 0](
      *plan, src, dst, workArea(*plan, work), plan->scale);
  return vyxStsOk;
}

}  // namespace

template <std::floating_point T>
VyxStatus fftGetSize(FftType type, std::uint32_t order, std::uint32_t flag, FftSizes* sizes) {
  // The order is unsigned, so a negative value converted by a caller also fails here. Order 28 in
  // single precision passes this test and fails only at the last one, after the pointer and flag
  // checks.
  if (order > 30) return vyxStsBadTransformOrder;
  if (sizes == nullptr) return vyxStsNullPointer;
  if (!validFlag(flag)) return vyxStsBadTransformFlag;
  if (order > static_cast<std::uint32_t>(kMaxOrder<T>)) return vyxStsBadTransformOrder;
  const int n = static_cast<int>(order);
  *sizes = type == FftType::real ? realSizes<T>(n) : complexSizes<T>(n);
  return vyxStsOk;
}

// The layout: the 64-byte aligned header, then pieces whose sizes are multiples of 64 bytes, so
// that each starts aligned with no slack of its own.
template <std::floating_point T>
FftPlan<T>* layFftPlan(FftType type, int order, MemoryCursor& spec, MemoryCursor& init) {
  // The tables are taken with alignment 1 and rely on the header ending on a 64-byte boundary.
  static_assert(sizeof(FftPlan<T>) % 64 == 0);
  FftPlan<T>* plan = spec.take<FftPlan<T>>(1, 64);
  const bool real = type == FftType::real;
  const int complexOrder = real ? order - 1 : order;
  const bool realCodelet = real && order <= kCodeletMaxOrder<T> - 2;
  const bool twiddled = !realCodelet && complexOrder > kCodeletMaxOrder<T>;
  const bool recombined = real && !realCodelet;
  const bool storedWeighted = recombined && order <= kMaxStoredWeightsOrder;
  const std::int64_t n = std::int64_t{1} << order;
  // These takes come before the null return below because a counting cursor must see every piece,
  // in the same order as a real one.
  T* sines = (twiddled || recombined) && order > 10 ? init.take<T>(n / 4 + 1, 64) : nullptr;
  T* twiddles = twiddled ? spec.take<T>(twiddleCount<T>(complexOrder), 1) : nullptr;
  T* forward = recombined ? spec.take<T>(n / 2, 1) : nullptr;
  T* inverse = recombined ? spec.take<T>(n / 2, 1) : nullptr;
  if (plan == nullptr) return nullptr;

  // A real codelet plan records 0, as it holds no complex transform; its kernel table is not
  // filled here either.
  plan->complexOrder = static_cast<std::uint32_t>(realCodelet ? 0 : complexOrder);
  plan->cacheFilledFrom[0] = cacheFilledFrom<T>(1);
  plan->cacheFilledFrom[1] = cacheFilledFrom<T>(2);
  plan->twiddles = twiddles;
  plan->forwardRecombination = forward;
  plan->inverseRecombination = inverse;
  // Orders with stored weights point at those tables instead of the caller's memory, and
  // buildRecombination is skipped for them.
  if (storedWeighted) {
    const auto [storedForward, storedInverse] = storedWeights<T>(order);
    plan->forwardRecombination = storedForward;
    plan->inverseRecombination = storedInverse;
  }
  if (!realCodelet) {
    chooseKernels<T, Direction::forward>(*plan, complexOrder);
    chooseKernels<T, Direction::inverse>(*plan, complexOrder);
  }
  if (twiddled || (recombined && !storedWeighted)) {
    // Built for the order of the whole transform, so for a real plan it is one order finer than
    // the complex transform whose twiddles also come from it.
    const SineTable<T> table = quarterSineTable(order, sines);
    // The weights first: the twiddles may cut the table down.
    if (recombined && !storedWeighted) buildRecombination(table, order, forward, inverse);
    if (twiddled) buildTwiddles(table, sines, complexOrder, twiddles);
  }
  return plan;
}

template <std::floating_point T>
VyxStatus fftInit(FftPlan<T>** result, FftType type, std::uint32_t order, std::uint32_t flag,
                  std::uint32_t hint, std::uint8_t* spec, std::uint8_t* init) {
  if (result == nullptr) return vyxStsNullPointer;
  if (order > static_cast<std::uint32_t>(kMaxOrder<T>)) return vyxStsBadTransformOrder;
  if (spec == nullptr) return vyxStsNullPointer;
  // layFftPlan later takes the header again from a fresh cursor over the same memory and so lands
  // on this record. It must not clear it, or the fields set here would be lost.
  auto* plan = MemoryCursor{spec}.take<FftPlan<T>>(1, 64);
  // Zero is the meaningful default: unscaled in both directions, scale 0, null tables and kernels.
  std::memset(static_cast<void*>(plan), 0, sizeof(FftPlan<T>));
  plan->kind = planKind<T>(type);
  plan->order = order;
  plan->hint = hint;
  const T n = static_cast<T>(std::int64_t{1} << order);
  switch (flag) {
    case kScaleForwardByN:
    case kScaleInverseByN:
      plan->forwardScaled = flag == kScaleForwardByN;
      plan->inverseScaled = flag == kScaleInverseByN;
      plan->scale = T(1) / n;
      break;
    case kScaleBothBySqrtN:
      plan->forwardScaled = plan->inverseScaled = 1;
      // The root is taken in double precision and rounded once at the end. Even orders come out
      // exact, such as 1/32 for order 10.
      plan->scale = static_cast<T>(1.0 / std::sqrt(static_cast<double>(n)));
      break;
    case kScaleNone:
      break;
    default:
      plan->kind = kFailedPlan;
      return vyxStsBadTransformFlag;
  }
  FftSizes sizes{};
  // The status can be ignored: the order, the flag and the pointer have all been settled by now.
  fftGetSize<T>(type, order, flag, &sizes);
  if (sizes.init > 0 && init == nullptr) return vyxStsNullPointer;
  MemoryCursor specCursor{spec}, initCursor{init};
  layFftPlan<T>(type, static_cast<int>(order), specCursor, initCursor);
  // Stores the size without its alignment slack. The computes read it to decide whether a work
  // buffer is required.
  plan->workBytes = static_cast<std::int32_t>(sizes.work > 0 ? sizes.work - 64 : 0);
  *result = plan;
  return vyxStsOk;
}

template <std::floating_point T>
VyxStatus fftForward(const FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  // Data has only mutable pointers, for sources and destinations alike, so the const is cast away
  // to fit it.
  return compute(plan, FftType::interleaved, Direction::forward, {const_cast<T*>(src), nullptr},
                 {dst, nullptr}, work);
}
template <std::floating_point T>
VyxStatus fftInverse(const FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  return compute(plan, FftType::interleaved, Direction::inverse, {const_cast<T*>(src), nullptr},
                 {dst, nullptr}, work);
}
template <std::floating_point T>
VyxStatus fftForward(const FftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work) {
  return compute(plan, FftType::split, Direction::forward,
                 {const_cast<T*>(srcRe), const_cast<T*>(srcIm)}, {dstRe, dstIm}, work);
}
template <std::floating_point T>
VyxStatus fftInverse(const FftPlan<T>* plan, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                     std::uint8_t* work) {
  return compute(plan, FftType::split, Direction::inverse,
                 {const_cast<T*>(srcRe), const_cast<T*>(srcIm)}, {dstRe, dstIm}, work);
}

template <std::floating_point T>
void fftComplex(const FftPlan<T>& plan, Direction direction, const T* src, T* dst,
                std::uint8_t* work, bool scaled, T scale) {
  // The scaling comes from the arguments; the plan's own flags and scale are not consulted, which
  // lets a caller fold in a factor of its own.
  plan.kernels[0][static_cast<int>(direction)][scaled ? 1 : 0](
      plan, {const_cast<T*>(src), nullptr}, {dst, nullptr}, workArea(plan, work), scale);
}

// The kernel is looked up on each call instead of in the plan's table, and runs with source and
// destination the same and no work area.
template <std::floating_point T>
void fftComplexGathered(const FftPlan<T>& plan, Direction direction, T* data, bool scaled,
                        T scale) {
  (direction == Direction::forward ? gatheredKernel<T, Direction::forward>(scaled)
                                   : gatheredKernel<T, Direction::inverse>(scaled))(
      plan, {data, nullptr}, {data, nullptr}, nullptr, scale);
}

// The templates are defined in this source file, so other units can link only to the instances
// listed here. A new public template needs its own line.
#define VYX_FFT_PLAN_INSTANTIATE(T)                                                                \
  template VyxStatus fftGetSize<T>(FftType, std::uint32_t, std::uint32_t, FftSizes*);              \
  template FftPlan<T>* layFftPlan<T>(FftType, int, MemoryCursor&, MemoryCursor&);                  \
  template VyxStatus fftInit<T>(FftPlan<T>**, FftType, std::uint32_t, std::uint32_t,               \
                                std::uint32_t, std::uint8_t*, std::uint8_t*);                      \
  template VyxStatus fftForward<T>(const FftPlan<T>*, const T*, T*, std::uint8_t*);                \
  template VyxStatus fftInverse<T>(const FftPlan<T>*, const T*, T*, std::uint8_t*);                \
  template VyxStatus fftForward<T>(const FftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*);  \
  template VyxStatus fftInverse<T>(const FftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*);  \
  template void fftComplex<T>(const FftPlan<T>&, Direction, const T*, T*, std::uint8_t*, bool, T); \
  template void fftComplexGathered<T>(const FftPlan<T>&, Direction, T*, bool, T);
VYX_FFT_PLAN_INSTANTIATE(float)
VYX_FFT_PLAN_INSTANTIATE(double)
#undef VYX_FFT_PLAN_INSTANTIATE

}  // namespace vyx::fft
