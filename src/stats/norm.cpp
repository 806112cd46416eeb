// Norm and NormDiff: Inf, L1, L2 and L2Sqr of a vector or of the difference of two. 16-bit
// data are summed exactly and scaled with the fraction discarded; float data in a fixed order
// that depends on the length and, for the real kernels, on the address of the first source.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/components.h"
#include "frame/lanes.h"
#include "stats/scale.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// ---- Exact 16-bit norms ----

// The largest |x| (or |a - b|), the sum of them and the sum of their squares, all exact.
enum class Kind { Inf, L1, L2Sqr };

// |x| of 16-bit lanes, or |a - b|, in 32-bit lanes (at most 2^16 - 1): lanes 0 .. 15 of the
// vector of 32 lanes, and 16 .. 31.
struct Magnitudes {
  Vec<std::uint32_t> lower, upper;
};

inline Magnitudes magnitudesOf(Vec<std::int16_t> a, Vec<std::int16_t> b) {
  auto half = [](Vec<std::int32_t> x, Vec<std::int32_t> y) {
    return simd::bitCast<std::uint32_t>(simd::abs(x - y));
  };
  return {half(simd::widenLower(a), simd::widenLower(b)),
          half(simd::widenUpper(a), simd::widenUpper(b))};
}

template <Kind kKind>
std::uint64_t exactNorm16(const std::int16_t* a, const std::int16_t* b, std::int64_t len) {
  if constexpr (kKind == Kind::Inf) {
    // The largest magnitude in 32-bit lanes, the idle lanes of the last step 0.
    Vec<std::uint32_t> largest = simd::zero<std::uint32_t>();
    auto take = [&](Vec<std::int16_t> x, Vec<std::int16_t> y) {
      const Magnitudes m = magnitudesOf(x, y);
      largest = simd::max(largest, simd::max(m.lower, m.upper));
    };
    const Vec<std::int16_t> none = simd::zero<std::int16_t>();
    constexpr std::int64_t step = simd::kLanes<std::int16_t>;
    std::int64_t i = 0;
    for (; i + step <= len; i += step) take(simd::load(a + i), b ? simd::load(b + i) : none);
    if (i < len) {
      const auto m = simd::firstLanes<std::int16_t>(len - i);
      take(simd::loadMasked(a + i, m), b ? simd::loadMasked(b + i, m) : none);
    }
    alignas(64) std::uint32_t lane[simd::kLanes<std::uint32_t>];
    simd::store(lane, largest);
    return *std::max_element(lane, lane + simd::kLanes<std::uint32_t>);
  } else if constexpr (kKind == Kind::L1) {
    auto sum = [](Vec<std::int16_t> x, Vec<std::int16_t> y) {
      const Magnitudes m = magnitudesOf(x, y);
      return widenedSum(m.lower + m.upper);
    };
    if (b) return exactSum<std::int16_t>(len, sum, a, b);
    return exactSum<std::int16_t>(
        len, [sum](Vec<std::int16_t> x) { return sum(x, simd::zero<std::int16_t>()); }, a);
  } else {
    // A square is below 2^32, exact in an unsigned 32-bit product.
    auto sum = [](Vec<std::int16_t> x, Vec<std::int16_t> y) {
      const Magnitudes m = magnitudesOf(x, y);
      return widenedSum(m.lower * m.lower) + widenedSum(m.upper * m.upper);
    };
    if (!b) return exactSumOfSquares(a, len);
    return exactSum<std::int16_t>(len, sum, a, b);
  }
}

// min(floor(v * 2^-scaleFactor), largest).
inline std::uint64_t scaleDown(std::uint64_t v, int scaleFactor, std::uint64_t largest) {
  if (v == 0) return 0;
  std::uint64_t r = 0;
  if (scaleFactor >= 0) {
    r = scaleFactor >= 64 ? 0 : v >> scaleFactor;
  } else {
    const std::int64_t k = -std::int64_t{scaleFactor};
    const auto width = static_cast<std::int64_t>(std::bit_width(largest));
    if (static_cast<std::int64_t>(std::bit_width(v)) + k > width) return largest;
    r = v << k;
  }
  return r < largest ? r : largest;
}

inline Vyx32s scaled32(std::uint64_t v, int scaleFactor) {
  return static_cast<Vyx32s>(scaleDown(v, scaleFactor, INT32_MAX));
}
inline Vyx64s scaled64(std::uint64_t v, int scaleFactor) {
  return static_cast<Vyx64s>(scaleDown(v, scaleFactor, INT64_MAX));
}

// The double square root of a 64-bit sum of squares, times 2^-scaleFactor, truncated and
// saturated: 0 stays 0, a root of at least 1 saturates for scaleFactor <= -31 and vanishes for
// scaleFactor >= 32.
inline Vyx32s scaledRoot(std::uint64_t sumOfSquares, int scaleFactor) {
  const double root = std::sqrt(static_cast<double>(sumOfSquares));
  if (root == 0) return 0;
  if (scaleFactor <= -31) return INT32_MAX;
  if (scaleFactor >= 32) return 0;
  const double v = root * std::ldexp(1.0, -scaleFactor);
  return v > 2147483647.0 ? INT32_MAX : static_cast<Vyx32s>(v);
}

// The components at p (less those at q, when q is given) from at on, count of them in the
// lanes 0 .. count - 1, the others 0.
template <class T>
Vec<T> differencesAt(const T* p, const T* q, std::int64_t at, std::int64_t count) {
  const auto m = simd::firstLanes<T>(count);
  const Vec<T> x = simd::loadMasked(p + at, m);
  return q ? x - simd::loadMasked(q + at, m) : x;
}

// acc combined with x in the lanes 0 .. count - 1, the others as they are.
template <class T, class Combine>
Vec<T> combineFirst(Vec<T> acc, Vec<T> x, std::int64_t count, Combine combine) {
  return simd::select(simd::firstLanes<T>(count), combine(acc, x), acc);
}

// acc > x ? acc : x, lane by lane: x where they tie or either is NaN.
constexpr auto largerOf = [](auto acc, auto x) { return simd::max(acc, x); };

// ---- Real float kernels: two accumulators of one 16-byte register each ----

// value(d) combined into two accumulators A and B of K = 16 / sizeof(T) lanes, held as the
// lanes 0 .. K - 1 and K .. 2K - 1 of one vector, d the elements of first (less those of
// second, when given): the elements before the first 16-byte boundary of first (when there
// are fewer of them than len) into the low lanes of A, then steps of two registers (A then B),
// then runs of halving length into the low lanes of A; finally B onto A and the lanes in
// halves.
template <class T, class Value, class Combine>
T pairedRegisters(const T* first, const T* second, std::int64_t len, Value value, Combine combine) {
  constexpr int kLanes = 16 / static_cast<int>(sizeof(T));
  Vec<T> ab = simd::zero<T>();
  auto into = [&](std::int64_t at, std::int64_t count) {
    ab = combineFirst(ab, value(differencesAt(first, second, at, count)), count, combine);
  };
  std::int64_t i = 0;
  const std::uint64_t offset = addressModulo(first, 16);
  if (offset % sizeof(T) == 0 && offset != 0) {
    const auto head = static_cast<std::int64_t>((16 - offset) / sizeof(T));
    if (len > head) {
      into(0, head);
      i = head;
    }
  }
  for (; len - i >= 2 * kLanes; i += 2 * kLanes) into(i, 2 * kLanes);
  for (int run = kLanes; run >= 1; run /= 2)
    if (len - i >= run) {
      into(i, run);
      i += run;
    }
  return foldLanes<kLanes>(combine(ab, simd::alignLanes<kLanes>(ab, ab)), combine);
}

template <Kind kKind, class T>
T realNorm(const T* a, const T* b, std::int64_t len) {
  const auto magnitude = [](Vec<T> d) { return simd::abs(d); };
  if constexpr (kKind == Kind::Inf)
    return pairedRegisters(a, b, len, magnitude, largerOf);
  else if constexpr (kKind == Kind::L1)
    return pairedRegisters(a, b, len, magnitude, plus);
  else
    return pairedRegisters(
        a, b, len, [](Vec<T> d) { return d * d; }, plus);
}

// ---- Complex float kernels ----

// The components of count complex values from element at on (less q's, when q is given),
// count at most half the lanes.
template <class T>
Vec<T> complexAt(const T* p, const T* q, std::int64_t at, std::int64_t count) {
  return differencesAt(p, q, 2 * at, 2 * count);
}

// |z|^2 of the complex values whose components are in d, squares and their sum rounded in T:
// that of pair k in lane k.
template <class T>
Vec<T> squaredMagnitudes(Vec<T> d) {
  using I = simd::SignedOf<T>;
  const Vec<T> squares = d * d;
  const Vec<T> sums = squares + simd::swapRealImag(squares);  // re^2 + im^2 in the even lanes
  return simd::permute(sums, simd::shiftLeft(simd::laneIndices<I>(), 1));
}

// The largest |z|^2 in element order, r > x ? r : x from 0 on, then its square root. The
// order shows only in NaN, after which the scan starts again from the next element: the result
// is the NaN of the last element, else the largest of the elements after the last NaN (none
// below zero, so 0 stands for no element).
template <class T>
T complexInf(const T* a, const T* b, std::int64_t len) {
  constexpr std::int64_t kStep = simd::kLanes<T> / 2;
  Vec<T> largest = simd::zero<T>();
  for (std::int64_t i = 0; i < len; i += kStep) {
    const std::int64_t count = std::min(kStep, len - i);
    const auto live = simd::firstLanes<T>(count);
    const Vec<T> x = squaredMagnitudes(complexAt(a, b, i, count));
    const auto nan = simd::isNaN(x) & live;
    if (simd::none(nan)) {
      largest = simd::select(live, largerOf(largest, x), largest);
      continue;
    }
    const int k = static_cast<int>(std::bit_width(static_cast<unsigned>(nan.bits))) - 1;
    if (i + k == len - 1) return std::sqrt(simd::extract(x, k));
    largest = simd::select(simd::andNot(live, simd::firstLanes<T>(k + 1)), x, simd::zero<T>());
  }
  return std::sqrt(foldLanes<kStep>(largest, largerOf));
}

// Magnitudes added in element order into 8 (single) or 4 (double) partial sums; the single ones
// widened and added as ((P0 + P2) + (P4 + P6)) + ((P1 + P3) + (P5 + P7)), the double ones as
// (P0 + P1) + (P2 + P3).
template <class T>
double complexL1(const T* a, const T* b, std::int64_t len) {
  constexpr std::int64_t kSums = simd::kLanes<T> / 2;
  Vec<T> sums = simd::zero<T>();
  for (std::int64_t i = 0; i < len; i += kSums) {
    const std::int64_t count = std::min(kSums, len - i);
    const Vec<T> magnitudes = simd::sqrt(squaredMagnitudes(complexAt(a, b, i, count)));
    sums = combineFirst(sums, magnitudes, count, plus);
  }
  if constexpr (kSums == 8) {
    Vec<double> w = simd::widenLower(sums);
    w = w + simd::alignLanes<2>(w, w);
    w = w + simd::alignLanes<4>(w, w);
    return simd::extract(w, 0) + simd::extract(w, 1);
  } else {
    return foldNeighbours<4>(sums);
  }
}

// The squared components (of the difference) fused into 16 (single) or 8 (double) partial sums
// by their position in the interleaved stream; C(l) = Q(l) + Q(l + half), widened and added in
// halves; the double square root.
template <class T>
double complexL2(const T* a, const T* b, std::int64_t len) {
  constexpr std::int64_t kSums = simd::kLanes<T>;
  Vec<T> q = simd::zero<T>();
  for (std::int64_t k = 0; k < 2 * len; k += kSums) {
    const std::int64_t count = std::min(kSums, 2 * len - k);
    const Vec<T> d = differencesAt(a, b, k, count);
    q = simd::select(simd::firstLanes<T>(count), simd::mulAdd(d, d, q), q);
  }
  const Vec<T> c = q + upperHalfDown(q);
  if constexpr (sizeof(T) == 4)
    return std::sqrt(foldLanes<8>(simd::widenLower(c), plus));
  else
    return std::sqrt(foldLanes<4>(c, plus));
}

// ---- The long L2 kernels ----

// The sum of squares of p[0 .. whole), whole a multiple of eight vectors: each block of eight
// vectors fused into eight partial sums g0 .. g7, combined as
// ((g1 + g0) + (g3 + g2)) + ((g5 + g4) + (g7 + g6)).
template <class T>
Vec<T> blockSquares(const T* p, std::int64_t whole) {
  constexpr int kLanes = simd::kLanes<T>;
  Vec<T> g[8];
  for (auto& v : g) v = simd::zero<T>();
  for (std::int64_t i = 0; i < whole; i += 8 * kLanes)
    for (int k = 0; k < 8; ++k) {
      const Vec<T> x = simd::load(p + i + kLanes * k);
      g[k] = simd::mulAdd(x, x, g[k]);
    }
  return ((g[1] + g[0]) + (g[3] + g[2])) + ((g[5] + g[4]) + (g[7] + g[6]));
}

// The sum of squares of n single precision values: blocks of 128 fused into 128 single
// precision partial sums (eight vectors g0 .. g7 of 16), combined as ((g1 + g0) + (g3 + g2)) +
// ((g5 + g4) + (g7 + g6)), widened and added in halves; the rest squared in single precision
// and added in double: groups of 32 into 32 sums combined as (Rk + Rk+8) + (Rk+16 + Rk+24) and
// halved, then a padded group of 8 from 8 values on, else one by one.
double longSquares32f(const float* p, std::int64_t n) {
  const std::int64_t whole = n - n % 128;
  double total = 0;
  if (whole > 0) {
    const Vec<float> c = blockSquares(p, whole);
    total = foldLanes<8>(simd::widenLower(c) + simd::widenUpper(c), plus);
  }
  const float* rest = p + whole;
  std::int64_t left = n - whole, i = 0;
  auto square = [rest](std::int64_t k) { return static_cast<double>(rest[k] * rest[k]); };
  if (left >= 32) {
    // R0 .. R31 as four vectors of 8.
    Vec<double> r[4] = {simd::zero<double>(), simd::zero<double>(), simd::zero<double>(),
                        simd::zero<double>()};
    for (; left - i >= 32; i += 32)
      for (int h = 0; h < 2; ++h) {
        const Vec<float> x = simd::load(rest + i + 16 * h), squares = x * x;
        r[2 * h] = r[2 * h] + simd::widenLower(squares);
        r[2 * h + 1] = r[2 * h + 1] + simd::widenUpper(squares);
      }
    total = total + foldLanes<8>((r[0] + r[1]) + (r[2] + r[3]), plus);
  }
  if (left - i >= 8) {
    Vec<double> e = simd::zero<double>();
    for (std::int64_t k = i; k < left; k += 8) {
      const std::int64_t count = std::min<std::int64_t>(8, left - k);
      const Vec<float> x = simd::loadMasked(rest + k, simd::firstLanes<float>(count));
      e = combineFirst(e, simd::widenLower(x * x), count, plus);
    }
    return total + foldLanes<8>(e, plus);
  }
  for (; i < left; ++i) total = total + square(i);
  return total;
}

// The same plan in double precision with fused steps throughout: blocks of 64 into 64 partial
// sums, groups of 32, then 8 masked sums from 9 values on, else one by one onto the total.
double longSquares64f(const double* p, std::int64_t n) {
  const std::int64_t whole = n - n % 64;
  double total = 0;
  if (whole > 0) total = foldLanes<8>(blockSquares(p, whole), plus);
  const double* rest = p + whole;
  std::int64_t left = n - whole, i = 0;
  if (left >= 32) {
    Vec<double> r[4] = {simd::zero<double>(), simd::zero<double>(), simd::zero<double>(),
                        simd::zero<double>()};
    for (; left - i >= 32; i += 32)
      for (int k = 0; k < 4; ++k) {
        const Vec<double> x = simd::load(rest + i + 8 * k);
        r[k] = simd::mulAdd(x, x, r[k]);
      }
    total = total + foldLanes<8>((r[0] + r[1]) + (r[2] + r[3]), plus);
  }
  if (left - i >= 9) {
    Vec<double> e = simd::zero<double>();
    for (std::int64_t k = i; k < left; k += 8) {
      const std::int64_t count = std::min<std::int64_t>(8, left - k);
      const Vec<double> x = simd::loadMasked(rest + k, simd::firstLanes<double>(count));
      e = simd::select(simd::firstLanes<double>(count), simd::mulAdd(x, x, e), e);
    }
    return total + foldLanes<8>(e, plus);
  }
  for (; i < left; ++i) total = std::fma(rest[i], rest[i], total);
  return total;
}

float normL2_32f(const float* p, std::int64_t len) {
  if (len < 64)
    return static_cast<float>(std::sqrt(
        static_cast<double>(realNorm<Kind::L2Sqr>(p, static_cast<const float*>(nullptr), len))));
  return static_cast<float>(std::sqrt(longSquares32f(p, len)));
}

double normL2_32fc(const Vyx32fc* src, std::int64_t len) {
  const auto* p = reinterpret_cast<const float*>(src);
  if (len < 192) return complexL2(p, static_cast<const float*>(nullptr), len);
  return std::sqrt(longSquares32f(p, 2 * len));
}

// ---- The family ----

enum class Norm { Inf, L1, L2, L2Sqr };

// The norm of a, or of a - b where b is an array, in the result type R: 16-bit data exactly
// and scaled (R integer) or converted once (R float); float data by the kernels of their
// type. The L2 norm of one real or complex vector takes its own long sums.
template <Norm kNorm, class R, class T, class Second>
R normValue(const T* a, Second b, std::int64_t n, int scaleFactor) {
  constexpr bool kAlone = std::is_null_pointer_v<Second>;
  using C = Component<T>;
  const C* p = vyx::components(a);
  const C* q = nullptr;
  if constexpr (!kAlone) q = vyx::components(b);
  if constexpr (std::same_as<T, Vyx16s>) {
    constexpr Kind kKind = kNorm == Norm::Inf  ? Kind::Inf
                           : kNorm == Norm::L1 ? Kind::L1
                                               : Kind::L2Sqr;
    const std::uint64_t v = exactNorm16<kKind>(p, q, n);
    // Converted as a signed value, which it fits (a sum of squares of 16-bit values below 2^31
    // elements is below 2^62): the unsigned conversion's sequence of differences gives -0 for 0
    // under the caller's rounding down.
    const auto exact = static_cast<std::int64_t>(v);
    if constexpr (std::same_as<R, Vyx32f>)
      return kNorm == Norm::L2 ? static_cast<float>(std::sqrt(static_cast<double>(exact)))
                               : static_cast<float>(exact);
    else if constexpr (kNorm == Norm::L2)
      return scaledRoot(v, scaleFactor);
    else if constexpr (std::same_as<R, Vyx32s>)
      return scaled32(v, scaleFactor);
    else
      return scaled64(v, scaleFactor);
  } else if constexpr (kNorm == Norm::Inf) {
    if constexpr (kComplex<T>)
      return complexInf(p, q, n);
    else
      return realNorm<Kind::Inf>(p, q, n);
  } else if constexpr (kNorm == Norm::L1) {
    if constexpr (kComplex<T>)
      return complexL1(p, q, n);
    else
      return realNorm<Kind::L1>(p, q, n);
  } else if constexpr (!kAlone) {
    if constexpr (kComplex<T>)
      return complexL2(p, q, n);
    else
      return std::sqrt(realNorm<Kind::L2Sqr>(p, q, n));
  } else if constexpr (std::same_as<T, Vyx32f>) {
    return normL2_32f(p, n);
  } else if constexpr (std::same_as<T, Vyx32fc>) {
    return normL2_32fc(a, n);
  } else {
    return std::sqrt(longSquares64f(p, kComponents<T> * n));
  }
}

template <Norm kNorm, class T, class Count, class R>
VyxStatus norm(const T* src, Count len, R* result, int scaleFactor = 0) {
  if (const VyxStatus status = checkArrays(len, src, result); status != vyxStsOk) return status;
  *result = normValue<kNorm, R>(src, nullptr, static_cast<std::int64_t>(len), scaleFactor);
  return vyxStsOk;
}

template <Norm kNorm, class T, class R>
VyxStatus normDiff(const T* src1, const T* src2, int len, R* result, int scaleFactor = 0) {
  if (const VyxStatus status = checkArrays(len, src1, src2, result); status != vyxStsOk)
    return status;
  *result = normValue<kNorm, R>(src1, src2, static_cast<std::int64_t>(len), scaleFactor);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

// clang-format off
// ---- Norm ----
VyxStatus vyxsNorm_Inf_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::Inf>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_Inf_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pNorm, int scaleFactor) { return norm<Norm::Inf>(pSrc, len, pNorm, scaleFactor); }
VyxStatus vyxsNorm_Inf_32f(const Vyx32f* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::Inf>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_Inf_64f(const Vyx64f* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::Inf>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_Inf_32fc32f(const Vyx32fc* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::Inf>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_Inf_64fc64f(const Vyx64fc* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::Inf>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L1_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::L1>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L1_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pNorm, int scaleFactor) { return norm<Norm::L1>(pSrc, len, pNorm, scaleFactor); }
VyxStatus vyxsNorm_L1_16s64s_Sfs(const Vyx16s* pSrc, int len, Vyx64s* pNorm, int scaleFactor) { return norm<Norm::L1>(pSrc, len, pNorm, scaleFactor); }
VyxStatus vyxsNorm_L1_32f(const Vyx32f* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::L1>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L1_64f(const Vyx64f* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::L1>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L1_32fc64f(const Vyx32fc* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::L1>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L1_64fc64f(const Vyx64fc* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::L1>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2Sqr_16s64s_Sfs(const Vyx16s* pSrc, int len, Vyx64s* pNorm, int scaleFactor) { return norm<Norm::L2Sqr>(pSrc, len, pNorm, scaleFactor); }
VyxStatus vyxsNorm_L2_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pNorm, int scaleFactor) { return norm<Norm::L2>(pSrc, len, pNorm, scaleFactor); }
VyxStatus vyxsNorm_L2_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_32f(const Vyx32f* pSrc, int len, Vyx32f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_32fc64f_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx64f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_32fc64f(const Vyx32fc* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_64f(const Vyx64f* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_64fc64f_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
VyxStatus vyxsNorm_L2_64fc64f(const Vyx64fc* pSrc, int len, Vyx64f* pNorm) { return norm<Norm::L2>(pSrc, len, pNorm); }
// ---- NormDiff ----
VyxStatus vyxsNormDiff_Inf_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::Inf>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_Inf_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32s* pNorm, int scaleFactor) { return normDiff<Norm::Inf>(pSrc1, pSrc2, len, pNorm, scaleFactor); }
VyxStatus vyxsNormDiff_Inf_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::Inf>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_Inf_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::Inf>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_Inf_32fc32f(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::Inf>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_Inf_64fc64f(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::Inf>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L1_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L1_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32s* pNorm, int scaleFactor) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm, scaleFactor); }
VyxStatus vyxsNormDiff_L1_16s64s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx64s* pNorm, int scaleFactor) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm, scaleFactor); }
VyxStatus vyxsNormDiff_L1_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L1_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L1_32fc64f(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L1_64fc64f(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::L1>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L2Sqr_16s64s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx64s* pNorm, int scaleFactor) { return normDiff<Norm::L2Sqr>(pSrc1, pSrc2, len, pNorm, scaleFactor); }
VyxStatus vyxsNormDiff_L2_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::L2>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L2_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32s* pNorm, int scaleFactor) { return normDiff<Norm::L2>(pSrc1, pSrc2, len, pNorm, scaleFactor); }
VyxStatus vyxsNormDiff_L2_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len, Vyx32f* pNorm) { return normDiff<Norm::L2>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L2_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::L2>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L2_32fc64f(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::L2>(pSrc1, pSrc2, len, pNorm); }
VyxStatus vyxsNormDiff_L2_64fc64f(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len, Vyx64f* pNorm) { return normDiff<Norm::L2>(pSrc1, pSrc2, len, pNorm); }
// clang-format on
