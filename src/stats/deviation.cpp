// StdDev and MeanStdDev: one pass accumulating the sum S and the sum of squares Q of the values
// shifted by the first one, d = x - x0, then the sample deviation
// sqrt(max(Q n - S^2, 0) / (n (n - 1))). The shift keeps the digits of offset data, which the
// unshifted sums lose to cancellation in Q n - S^2. A NaN numerator stays NaN. The mean of 64f
// is the unshifted sum over n, summed beside S in the same order: x0 + S / n would cancel when
// x0 lies far from the mean. The 32f mean, x0 + S / n in double, keeps single precision.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/lanes.h"
#include "stats/scale.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

struct Sums {
  double s, q;
  double plain = 0;  // the unshifted sum, where the mean is taken from it
};

// A numerator below zero (from rounding) becomes 0; a NaN one stays NaN.
inline double clampNegative(double numerator) { return numerator < 0 ? 0.0 : numerator; }

double deviationOf(Sums sums, double n) {
  return std::sqrt(clampNegative(sums.q * n - sums.s * sums.s) / (n * (n - 1)));
}

// The shift x0: the first element, or 0 where it is infinite or NaN (an infinite x0 would turn
// every shifted value into NaN, and the mean with it).
template <class T>
double shiftOf(const T* p) {
  return std::isfinite(p[0]) ? static_cast<double>(p[0]) : 0.0;
}

// acc with x added in the lanes of m, the others as they are.
inline Vec<double> addIn(Vec<double> acc, simd::Mask<double> m, Vec<double> x) {
  return simd::select(m, acc + x, acc);
}

inline simd::Mask<double> lanesTo(std::int64_t count) { return simd::firstLanes<double>(count); }

// Two pairs of 2-lane accumulators: an element before the 16-byte boundary into lane 0, groups
// of 8 as S1 += (x0, x1), S2 += (x2, x3), S1 += (x4, x5), S2 += (x6, x7) with the squares paired
// before they are added, then 4, 2 and 1 elements. {S1 | S2} and {Q1 | Q2} are the lanes 0..3
// of a vector each.
Sums sums64f(const double* p, std::int64_t len, double shift) {
  const Vec<double> x0 = simd::broadcast(shift);
  Vec<double> s = simd::zero<double>(), q = s, plain = s;
  auto take = [&](std::int64_t at, std::int64_t count) {
    const Vec<double> raw = simd::loadMasked(p + at, lanesTo(count)), x = raw - x0;
    s = addIn(s, lanesTo(count), x);
    q = addIn(q, lanesTo(count), x * x);
    plain = addIn(plain, lanesTo(count), raw);
  };
  std::int64_t i = 0;
  if (addressModulo(p, 16) >= 8) {
    take(0, 1);
    i = 1;
  }
  for (; len - i >= 8; i += 8) {
    const Vec<double> raw = simd::load(p + i), x = raw - x0, squares = x * x;
    s = (s + x) + simd::alignLanes<4>(x, x);
    plain = (plain + raw) + simd::alignLanes<4>(raw, raw);
    // {x0² + x2², x1² + x3²} for Q1, {x4² + x6², x5² + x7²} moved to lanes 2, 3 for Q2.
    const Vec<double> pairs = squares + simd::alignLanes<2>(squares, squares);
    q = q + simd::select(lanesTo(2), pairs, simd::alignLanes<2>(pairs, pairs));
  }
  for (const int run : {4, 2, 1})
    if (len - i >= run) {
      take(i, run);
      i += run;
    }
  return {foldLanes<4>(s, plus), foldLanes<4>(q, plus), foldLanes<4>(plain, plus)};
}

// 8-lane double sums with fused squares: a head to the 16-byte boundary into lane 0 of A,
// groups of 32 as A, B, A, C, S = C + (B + A), then runs of 16, 8, 4, 2 and 1 into lanes 0...
Sums sums32fDouble(const float* p, std::int64_t len, double shift) {
  const Vec<double> x0 = simd::broadcast(shift);
  Vec<double> sa = simd::zero<double>(), qa = sa, sb = sa, qb = sa, sc = sa, qc = sa;
  std::int64_t i = 0;
  if (const std::uint64_t quarter = addressModulo(p, 16) / 4; quarter != 0) {
    const std::int64_t h = std::min<std::int64_t>(static_cast<std::int64_t>(4 - quarter), len);
    double s0 = 0, q0 = 0;
    for (; i < h; ++i) {
      const double x = static_cast<double>(p[i]) - shift;
      s0 = s0 + x;
      q0 = std::fma(x, x, q0);
    }
    sa = simd::select(lanesTo(1), simd::broadcast(s0), sa);
    qa = simd::select(lanesTo(1), simd::broadcast(q0), qa);
  }
  for (; len - i >= 32; i += 32) {
    Vec<double> y0, y1, y2, y3;
    loadWide(p + i, y0, y1);
    loadWide(p + i + 16, y2, y3);
    y0 = y0 - x0, y1 = y1 - x0, y2 = y2 - x0, y3 = y3 - x0;
    sa = sa + y0, qa = simd::mulAdd(y0, y0, qa);
    sb = sb + y1, qb = simd::mulAdd(y1, y1, qb);
    sa = sa + y2, qa = simd::mulAdd(y2, y2, qa);
    sc = sc + y3, qc = simd::mulAdd(y3, y3, qc);
  }
  Vec<double> s = sc + (sb + sa), q = qc + (qb + qa);
  // count shifted values in the lanes 0.., the others 0.
  auto shifted = [&](std::int64_t count) {
    return simd::select(lanesTo(count), loadWidePart(p + i, count) - x0, simd::zero<double>());
  };
  if (len - i >= 16)
    for (int half = 0; half < 2; ++half, i += 8) {
      const Vec<double> x = shifted(8);
      s = s + x, q = simd::mulAdd(x, x, q);
    }
  for (int run : {8, 4, 2, 1})
    if (len - i >= run) {
      const Vec<double> x = shifted(run);
      s = s + x, q = simd::mulAdd(x, x, q);
      i += run;
    }
  return {foldLanes<8>(s, plus), foldLanes<8>(q, plus)};
}

// Hint 1: a head to the 32-byte boundary in double into lane 0, then blocks of 8192 in two
// pairs of 16-lane single precision sums (the first and the second 16 of each group of 32),
// each block's s = sA + sB added to the double sums as its lower, then its upper 8 lanes.
Sums sums32fBlocks(const float* p, std::int64_t len, double shift) {
  // The single precision blocks subtract the shift in single precision, where it is exact.
  const Vec<float> x0 = simd::broadcast(static_cast<float>(shift));
  Vec<double> s = simd::zero<double>(), q = s;
  std::int64_t i = 0;
  if (const std::uint64_t eighth = addressModulo(p, 32) / 4; eighth != 0) {
    const std::int64_t h = std::min<std::int64_t>(static_cast<std::int64_t>(8 - eighth), len);
    double s0 = 0, q0 = 0;
    for (; i < h; ++i) {
      const double x = static_cast<double>(p[i]) - shift;
      s0 = s0 + x;
      q0 = std::fma(x, x, q0);
    }
    s = simd::select(lanesTo(1), simd::broadcast(s0), s);
    q = simd::select(lanesTo(1), simd::broadcast(q0), q);
  }
  auto gather = [&](Vec<float> blockSum, Vec<float> blockSquares) {
    s = (s + simd::widenLower(blockSum)) + simd::widenUpper(blockSum);
    q = (q + simd::widenLower(blockSquares)) + simd::widenUpper(blockSquares);
  };
  auto groups = [&](std::int64_t end, Vec<float>& blockSum, Vec<float>& blockSquares) {
    Vec<float> sa = simd::zero<float>(), qa = sa, sb = sa, qb = sa;
    for (; end - i >= 32; i += 32) {
      const Vec<float> x = simd::load(p + i) - x0, y = simd::load(p + i + 16) - x0;
      sa = sa + x, qa = simd::mulAdd(x, x, qa);
      sb = sb + y, qb = simd::mulAdd(y, y, qb);
    }
    blockSum = sa + sb;
    blockSquares = qa + qb;
  };
  while (len - i >= 8192) {
    Vec<float> bs, bq;
    groups(i + 8192, bs, bq);
    gather(bs, bq);
  }
  Vec<float> bs, bq;
  groups(len, bs, bq);
  for (int run : {16, 8, 4, 2, 1})
    if (len - i >= run) {
      const simd::Mask<float> m = simd::firstLanes<float>(run);
      const Vec<float> x = simd::select(m, simd::loadMasked(p + i, m) - x0, simd::zero<float>());
      bs = bs + x, bq = simd::mulAdd(x, x, bq);
      i += run;
    }
  gather(bs, bq);
  return {foldLanes<8>(s, plus), foldLanes<8>(q, plus)};
}

float stdDev32f(const float* p, std::int64_t len, std::uint32_t hint) {
  const double shift = shiftOf(p);
  const Sums sums =
      hint == vyxHintFast ? sums32fBlocks(p, len, shift) : sums32fDouble(p, len, shift);
  const auto n = static_cast<double>(len);
  const double numerator = clampNegative(std::fma(sums.q, n, -(sums.s * sums.s)));
  // Q n - S^2 is some n^2 times the variance, which leaves the single range long before the
  // deviation does (n sigma above 1.8e19, n^2 sigma^2 below 2^-126): there the quotient and its
  // root are taken in double and rounded once. From 0x1.ffffffp127 a float conversion overflows.
  if (numerator < 0x1.ffffffp127) {
    const float quotient = static_cast<float>(numerator) / static_cast<float>((n - 1) * n);
    if (std::isnormal(quotient) || numerator == 0) return std::sqrt(quotient);
  }
  return static_cast<float>(std::sqrt(numerator / ((n - 1) * n)));
}

// 2-lane double sums of exact squares: an element before the 8-byte boundary into lane 0,
// groups of 4 into two pairs, then 2 and 1 elements. {S1 | S2} and {Q1 | Q2} are the lanes 0..3
// of a vector each.
Sums sums32fPairs(const float* p, std::int64_t len, double shift) {
  const Vec<double> x0 = simd::broadcast(shift);
  auto values = [&](std::int64_t at, std::int64_t count) {
    const Vec<double> x =
        simd::widenLower(simd::loadMasked(p + at, simd::firstLanes<float>(count)));
    return simd::select(lanesTo(count), x - x0, simd::zero<double>());
  };
  Vec<double> s = simd::zero<double>(), q = s;
  std::int64_t i = 0;
  if (addressModulo(p, 8) >= 4) {
    const Vec<double> x = values(0, 1);
    s = simd::select(lanesTo(1), x, s), q = simd::select(lanesTo(1), x * x, q), i = 1;
  }
  const bool grouped = len - i >= 4;
  for (; len - i >= 4; i += 4) {
    const Vec<double> x = values(i, 4);
    s = s + x, q = q + x * x;
  }
  if (grouped) s = s + simd::alignLanes<2>(s, s), q = q + simd::alignLanes<2>(q, q);
  for (const int run : {2, 1})
    if (len - i >= run) {
      const Vec<double> x = values(i, run);
      s = addIn(s, lanesTo(run), x), q = addIn(q, lanesTo(run), x * x);
      i += run;
    }
  return {foldLanes<2>(s, plus), foldLanes<2>(q, plus)};
}

// The sample deviation of 16-bit data from its exact sums: the numerator Q n - S^2 is formed
// exactly in 128 bits (Q n < 2^93, S^2 < 2^92), so that only its conversion to double and the
// division and root that follow round.
double exactDeviation16(std::int64_t s, std::uint64_t q, std::int64_t len) {
  const Int128 numerator = Int128{q} * len - Int128{s} * s;
  const auto n = static_cast<double>(len);
  return std::sqrt(static_cast<double>(numerator) / (n * (n - 1)));
}

// The float forms: the deviation, and the mean where kWithMean asks for it, from the sums of
// 64f, or of 32f in pairs of exact squares; single precision StdDev alone has its own sums,
// chosen by the hint.
template <bool kWithMean, std::floating_point T>
VyxStatus floatDeviation(const T* src, int len, std::type_identity_t<T>* mean, T* deviation,
                         std::uint32_t hint = 0) {
  if (anyNull(src, deviation) || (kWithMean && mean == nullptr)) return vyxStsNullPointer;
  if (len < 2) return vyxStsBadSize;
  if constexpr (std::same_as<T, float> && !kWithMean) {
    *deviation = stdDev32f(src, len, hint);
  } else {
    const double shift = shiftOf(src);
    Sums sums;
    if constexpr (std::same_as<T, double>)
      sums = sums64f(src, len, shift);
    else
      sums = sums32fPairs(src, len, shift);
    *deviation = static_cast<T>(deviationOf(sums, len));
    if constexpr (kWithMean && std::same_as<T, double>) *mean = sums.plain / len;
    if constexpr (kWithMean && std::same_as<T, float>) *mean = static_cast<T>(shift + sums.s / len);
  }
  return vyxStsOk;
}

template <bool kWithMean, class R>
VyxStatus integerDeviation(const std::int16_t* src, int len, std::type_identity_t<R>* mean,
                           R* deviation, int scaleFactor) {
  if (anyNull(src, deviation) || (kWithMean && mean == nullptr)) return vyxStsNullPointer;
  if (len < 2) return vyxStsBadSize;
  const std::int64_t s = exactSumOf(src, len);
  const double factor = scaleFactorOf(scaleFactor);
  constexpr double kHigh = std::numeric_limits<R>::max(), kLow = std::numeric_limits<R>::min();
  // Both results round to nearest, ties to even, in every rounding mode.
  const auto d = scaleClampNearest<std::int32_t>(
      exactDeviation16(s, exactSumOfSquares(src, len), len), factor, 0.0, 2147483647.0);
  const auto m = scaleClampNearest<std::int32_t>(static_cast<double>(s) / len, factor,
                                                 -2147483648.0, 2147483647.0);
  *deviation = static_cast<R>(std::min<double>(d, kHigh));
  if constexpr (kWithMean) *mean = static_cast<R>(std::clamp<double>(m, kLow, kHigh));
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

VyxStatus vyxsStdDev_64f(const Vyx64f* pSrc, int len, Vyx64f* pStdDev) {
  return floatDeviation<false>(pSrc, len, nullptr, pStdDev);
}
VyxStatus vyxsMeanStdDev_64f(const Vyx64f* pSrc, int len, Vyx64f* pMean, Vyx64f* pStdDev) {
  return floatDeviation<true>(pSrc, len, pMean, pStdDev);
}
VyxStatus vyxsStdDev_32f(const Vyx32f* pSrc, int len, Vyx32f* pStdDev, VyxsAlgHint hint) {
  return floatDeviation<false>(pSrc, len, nullptr, pStdDev, vyx::enumValue(hint));
}
VyxStatus vyxsMeanStdDev_32f(const Vyx32f* pSrc, int len, Vyx32f* pMean, Vyx32f* pStdDev) {
  return floatDeviation<true>(pSrc, len, pMean, pStdDev);
}
VyxStatus vyxsStdDev_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pStdDev, int scaleFactor) {
  return integerDeviation<false>(pSrc, len, nullptr, pStdDev, scaleFactor);
}
VyxStatus vyxsStdDev_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pStdDev, int scaleFactor) {
  return integerDeviation<false>(pSrc, len, nullptr, pStdDev, scaleFactor);
}
VyxStatus vyxsMeanStdDev_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pMean, Vyx32s* pStdDev,
                                    int scaleFactor) {
  return integerDeviation<true>(pSrc, len, pMean, pStdDev, scaleFactor);
}
VyxStatus vyxsMeanStdDev_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pMean, Vyx16s* pStdDev,
                                 int scaleFactor) {
  return integerDeviation<true>(pSrc, len, pMean, pStdDev, scaleFactor);
}
