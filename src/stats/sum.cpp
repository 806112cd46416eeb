// Sum and Mean: exact integer sums with their scalings, and float sums in the order that the
// address of the data, the length and the hint fix.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "frame/checks.h"
#include "stats/float_sums.h"
#include "stats/scale.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

// ---- Exact integer sums ----

using simd::Vec;

// The exact sums of the real and of the imaginary parts of count complex values.
struct ComplexExactSum {
  // Both callers pass an int count, so each part stays within 2^31 * 2^15 = 2^46. That fits here
  // with room to spare and also converts to double without rounding.
  std::int64_t re, im;
};

// Walks the data twice, once for each part: mulAddPairs turns every complex element into one
// 32-bit lane holding the picked part, and exactSum adds those lanes up. The element {5, -3} gives
// 5 * 1 + -3 * 0 = 5 on the real pass and 5 * 0 + -3 * 1 = -3 on the imaginary one.
ComplexExactSum exactComplexSum(const Vyx16sc* src, std::int64_t count) {
  const auto* p = reinterpret_cast<const std::int16_t*>(src);
  // {1, 0} pairs pick the real part out of each pair sum, {0, 1} the imaginary part.
  const Vec<std::int16_t> real = simd::bitCast<std::int16_t>(simd::broadcast(std::int32_t{1}));
  // 1 << 16 has a low half of 0 and a high half of 1, which in little-endian lanes reads as the
  // pair {0, 1}.
  const Vec<std::int16_t> imag =
      simd::bitCast<std::int16_t>(simd::broadcast(std::int32_t{1 << 16}));
  auto part = [p, count](Vec<std::int16_t> pick) {
    return exactSum<std::int32_t>(
        count, [pick](Vec<std::int16_t> x) { return widenedSum(simd::mulAddPairs(x, pick)); },
        components<2>(p));
  };
  return {part(real), part(imag)};
}

// The rounded quotient of a >= 0 by len: to nearest, ties to even.
std::uint64_t roundedQuotient(std::uint64_t a, std::uint64_t len) {
  // len must not be 0.
  std::uint64_t q = a / len;
  // The remainder is below len, and len comes from a positive signed 64-bit count, so doubling it
  // cannot wrap.
  const std::uint64_t twice = 2 * (a % len);
  // The low bit of q decides a tie: 7 / 2 has q = 3, odd, and goes up to 4, while 5 / 2 has q = 2,
  // even, and stays.
  if (twice > len || (twice == len && (q & 1))) ++q;
  return q;
}

// The mean s / len times 2^-scaleFactor, saturated to 32 bits, in integer arithmetic throughout.
// It works on the magnitude and puts the sign back at the end, so negative means round as the
// mirror image of positive ones. len must be positive, and s must be a sum of len 32-bit values:
// the cut-off at 32 below relies on a mean of magnitude at most 2^31.
std::int32_t mean32s(std::int64_t s, std::int64_t len, int scaleFactor) {
  const bool negative = s < 0;
  // Negating in unsigned arithmetic is defined for every s, the smallest 64-bit value included.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(s) : static_cast<std::uint64_t>(s);
  const auto n = static_cast<std::uint64_t>(len);
  auto withSign = [negative](Int128 m) { return negative ? -m : m; };
  auto saturated = [](Int128 m) {
    // The comparison happens in 128 bits, before the narrowing, so a value beyond the range ends
    // at the limit instead of wrapping.
    return static_cast<std::int32_t>(m > INT32_MAX ? INT32_MAX : m < INT32_MIN ? INT32_MIN : m);
  };
  if (scaleFactor >= 0) {
    // A positive factor rounds twice, first the quotient and then the shift: s = 11, len = 4,
    // factor 1 goes 2.75 -> 3, then 1.5 -> 2. Merging the two steps would change results.
    std::uint64_t m = roundedQuotient(magnitude, n);
    // A mean of at most 2^31 divided by 2^32 or more is at most one half, and the tie at one half
    // goes to the even 0. The branch also keeps k below the width of the shifted type.
    if (scaleFactor >= 32) {
      m = 0;
    } else if (scaleFactor > 0) {
      const int k = scaleFactor;
      // Adds half less one, plus the low bit of the truncated result, so that a tie carries only
      // when that bit is odd. With k = 2, m = 6 gives (6 + 1 + 1) >> 2 = 2 for 1.5, and m = 10
      // gives (10 + 1 + 0) >> 2 = 2 for 2.5.
      m = (m + ((std::uint64_t{1} << (k - 1)) - 1) + ((m >> k) & 1)) >> k;
    }
    return saturated(withSign(m));
  }
  if (scaleFactor >= -31) {
    const int k = -scaleFactor;
    // When s fits 32 bits, magnitude << k is at most 2^62 and can be shifted before the division,
    // which keeps the fraction: s = 1, len = 2, k = 1 gives 2 / 2 = 1. A larger s is divided and
    // rounded first, so the low k bits of its result are 0.
    const bool fits = s >= INT32_MIN && s <= INT32_MAX;
    const Int128 m = fits ? Int128{roundedQuotient(magnitude << k, n)}
                          : Int128{roundedQuotient(magnitude, n)} << k;
    return saturated(withSign(m));
  }
  // From a factor of -32 down, a nonzero quotient is multiplied by at least 2^32 and must
  // saturate, so only its sign matters. A mean that rounds to 0 stays 0, such as 1 / 2.
  const std::uint64_t m = roundedQuotient(magnitude, n);
  return m == 0 ? 0 : negative ? INT32_MIN : INT32_MAX;
}

// ---- Float sums ----

bool fastHint(std::uint32_t hint) { return hint == vyxHintFast; }

// The elements before the next 32-byte boundary that the aligned paths take apart: none when p
// is on one, else (32 - p mod 32) / size of them, at most count.
template <class T>
std::int64_t headCount(const T* p, std::int64_t count) {
  // p must be a multiple of sizeof(T), which the callers test first; otherwise no whole number of
  // elements reaches the boundary. For floats with p mod 32 = 20 the head is (32 - 20) / 4 = 3
  // elements.
  const std::uint64_t offset = addressModulo(p, 32);
  if (offset == 0) return 0;
  const auto h = static_cast<std::int64_t>((32 - offset) / sizeof(T));
  // A short array may end before the boundary; it is then all head, and the callers pass a length
  // of 0 for the rest.
  return h < count ? h : count;
}

// Any hint but the fast one, or data off a 4-byte boundary, goes to sumOfGroups32. The fast road
// adds the head in order, starts lane 0 of the double sums with it, lets addFloatBlocks add the
// rest from the boundary on, and folds the lanes. Rounding follows the order of additions, so the
// same values at another address may give other last bits.
double sum32f(const float* p, std::int64_t len, std::uint32_t hint) {
  if (!fastHint(hint) || addressModulo(p, 4) != 0) return sumOfGroups32(p, len, 9);
  const std::int64_t h = headCount(p, len);
  float head = 0.0f;
  // The head accumulates in single precision, unlike the lanes after it; a double here would
  // change the result's bits.
  for (std::int64_t i = 0; i < h; ++i) head = head + p[i];
  Vec<double> d = simd::select(simd::firstLanes<double>(1),
                               simd::broadcast(static_cast<double>(head)), simd::zero<double>());
  addFloatBlocks(p + h, len - h, d);
  return foldNeighbours<4>(d);
}

// Takes no hint: the address alone picks the road. The head starts lane 0 of the vector that
// sumOfQuads continues from.
double sum64f(const double* p, std::int64_t len) {
  if (addressModulo(p, 8) != 0) return sumOfGroups32(p, len, 11);
  const std::int64_t h = headCount(p, len);
  double head = 0;
  for (std::int64_t i = 0; i < h; ++i) head = head + p[i];
  const Vec<double> a =
      simd::select(simd::firstLanes<double>(1), simd::broadcast(head), simd::zero<double>());
  return foldNeighbours<4>(sumOfQuads(p + h, len - h, a));
}

// Double for single precision input as well; the callers narrow it, each at its own point.
struct ComplexSum {
  double re, im;
};

// Unaligned complex data: groups of 8 elements into 8-lane sums of the real and of the
// imaginary parts, folded, then the rest one by one. The sums of elements 0..3 of each group
// interleave in one vector {re0, im0, re1, ...}, those of 4..7 in another; the fold halves
// both at once.
template <class T>
ComplexSum sumComplexByGroups(const T* p, std::int64_t len) {
  Vec<double> low = simd::zero<double>(), high = low;
  // With len = 19 the groups cover 16 elements and the last 3 are added one by one after the fold.
  const std::int64_t whole = len - len % 8;
  for (std::int64_t i = 0; i < whole; i += 8) {
    Vec<double> x0, x1;
    loadWide(p + 2 * i, x0, x1);
    low = low + x0;
    high = high + x1;
  }
  Vec<double> t = low + high;
  // Folding by 4 and then by 2 lanes adds even lanes to even and odd to odd, so the real sum ends
  // in lane 0 and the imaginary one in lane 1.
  t = halveLanes<4, 2>(t, plus);
  ComplexSum s{simd::extract(t, 0), simd::extract(t, 1)};
  for (std::int64_t i = whole; i < len; ++i) {
    // p is not aligned for T on this road, so the scalars are read through elementAt and not by
    // p[k].
    s.re = s.re + static_cast<double>(elementAt(p, 2 * i));
    s.im = s.im + static_cast<double>(elementAt(p, 2 * i + 1));
  }
  return s;
}

// The head of an interleaved stream, one by one into a real and an imaginary sum of Acc, placed
// in lanes 0 and 1 so that even lanes hold the parts of the stream's even positions after it.
template <class Acc, class T>
Vec<double> complexHead(const T* p, std::int64_t h) {
  Acc re = 0, im = 0;
  for (std::int64_t k = 0; k < h; ++k) {
    if (k % 2 == 0)
      re = re + static_cast<Acc>(p[k]);
    else
      im = im + static_cast<Acc>(p[k]);
  }
  // After an odd head the stream goes on with an imaginary part, so the two sums trade lanes. With
  // h = 3 the head is re0, im0, re1 and the next scalar, im1, falls in an even lane: lane 0 gets
  // im0 and lane 1 gets re0 + re1.
  const Vec<double> pair = simd::select(simd::firstLanes<double>(1),
                                        simd::broadcast(static_cast<double>(h % 2 ? im : re)),
                                        simd::broadcast(static_cast<double>(h % 2 ? re : im)));
  return simd::select(simd::firstLanes<double>(2), pair, simd::zero<double>());
}

// Reads lanes 0 to 3 only, so the whole sum must be there. h has to be the head count given to
// complexHead, since its parity tells which lane holds which part.
ComplexSum pairsOf(Vec<double> v, std::int64_t h) {
  // {s0 + s2, s1 + s3}.
  const Vec<double> t = v + simd::alignLanes<2>(v, v);
  const double even = simd::extract(t, 0), odd = simd::extract(t, 1);
  return h % 2 == 0 ? ComplexSum{even, odd} : ComplexSum{odd, even};
}

// Aligned data is summed as a plain stream of 2 * len floats, and the head may end between the two
// parts of an element. The hint counts only on that road; misaligned data goes by groups whatever
// it says.
ComplexSum sum32fc(const Vyx32fc* src, std::int64_t len, std::uint32_t hint) {
  const auto* p = reinterpret_cast<const float*>(src);
  if (addressModulo(p, 4) != 0) return sumComplexByGroups(p, len);
  const std::int64_t n = 2 * len, h = headCount(p, n);
  // This road keeps the head in double, the fast one below in single precision, so the two may
  // differ even where the head is all there is.
  if (!fastHint(hint)) return pairsOf(sumOfQuads(p + h, n - h, complexHead<double>(p, h)), h);
  Vec<double> d = complexHead<float>(p, h);
  addFloatBlocks(p + h, n - h, d);
  return pairsOf(d, h);
}

ComplexSum sum64fc(const Vyx64fc* src, std::int64_t len) {
  const auto* p = reinterpret_cast<const double*>(src);
  if (addressModulo(p, 8) != 0) return sumComplexByGroups(p, len);
  const std::int64_t n = 2 * len, h = headCount(p, n);
  // An odd head arises here too: p mod 32 = 8 leaves 24 bytes, which is 3 doubles.
  return pairsOf(sumOfQuads(p + h, n - h, complexHead<double>(p, h)), h);
}

// ---- The export bodies ----

template <class T, class R, class Count>
VyxStatus sumInteger(const T* src, Count len, R* sum, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  // A sum of 32-bit values can reach 2^62, more than the 53 bits a double holds exactly, so it
  // stays in integers up to the final rounding. The 16-bit sums, at most 2^46, pass through double
  // without loss.
  if constexpr (std::same_as<T, std::int32_t>) {
    *sum = shiftRoundSaturate(exactSumOf(src, len), scaleFactor);
  } else {
    const auto s = static_cast<double>(exactSumOf(src, len));
    // Scales into the 32-bit range first and clamps to R after: 40000 with factor 0 becomes 32767
    // for a 16-bit result. For a 32-bit R the clamp changes nothing.
    const std::int32_t wide = scaleToRange<std::int32_t>(s, scaleFactor);
    *sum = static_cast<R>(std::clamp<std::int32_t>(wide, std::numeric_limits<R>::min(),
                                                   std::numeric_limits<R>::max()));
  }
  return vyxStsOk;
}

template <class R>
VyxStatus sumComplexInteger(const Vyx16sc* src, int len, R* sum, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  using C = decltype(sum->re);
  auto scale = [scaleFactor](std::int64_t s) {
    const std::int32_t wide = scaleToRange<std::int32_t>(static_cast<double>(s), scaleFactor);
    return static_cast<C>(std::clamp<std::int32_t>(wide, std::numeric_limits<C>::min(),
                                                   std::numeric_limits<C>::max()));
  };
  // Both parts are computed before either is stored, so src has been read in full when sum is
  // written.
  const ComplexExactSum sums = exactComplexSum(src, len);
  const C re = scale(sums.re), im = scale(sums.im);
  sum->re = re;
  sum->im = im;
  return vyxStsOk;
}

// The single precision sums of both counts: the double result rounded to single.
VyxStatus sumSingle(const float* src, std::int64_t len, float* sum, std::uint32_t hint) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  *sum = static_cast<float>(sum32f(src, len, hint));
  return vyxStsOk;
}
VyxStatus sumSingle(const Vyx32fc* src, std::int64_t len, Vyx32fc* sum, std::uint32_t hint) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  const ComplexSum s = sum32fc(src, len, hint);
  *sum = {static_cast<float>(s.re), static_cast<float>(s.im)};
  return vyxStsOk;
}

VyxStatus sumDouble(const double* src, std::int64_t len, double* sum) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  *sum = sum64f(src, len);
  return vyxStsOk;
}
VyxStatus sumDouble(const Vyx64fc* src, std::int64_t len, Vyx64fc* sum) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  const ComplexSum s = sum64fc(src, len);
  *sum = {s.re, s.im};
  return vyxStsOk;
}

// The means: a scale factor for the integer types, a hint for the single precision ones,
// nothing for the double ones. The single precision forms with a 64-bit count divide in
// single precision, those with a 32-bit count in double.
template <class T, class Count, class... Extra>
VyxStatus mean(const T* src, Count len, T* result, Extra... extra) {
  // The divisions below need a positive len, and nothing after this line tests it again.
  if (const VyxStatus status = checkArrays(len, src, result); status != vyxStsOk) return status;
  constexpr bool kWide = std::same_as<Count, VyxLen64>;
  if constexpr (std::same_as<T, Vyx16s>) {
    // The comma fold yields the last argument of the pack, here its only one. The double branches
    // get an empty pack and must not use the fold as a value.
    const int scaleFactor = (extra, ...);
    const double m = static_cast<double>(exactSumOf(src, len)) / len;
    *result = scaleClampRound<Vyx16s>(m, scaleFactorOf(scaleFactor), -32768.0, 32767.0);
  } else if constexpr (std::same_as<T, Vyx16sc>) {
    // Multiplies by the factor before dividing by len, where the real 16-bit branch divides first;
    // the order decides how the intermediate values round.
    const double factor = scaleFactorOf((extra, ...));
    auto part = [&](std::int64_t s) -> Vyx16s {
      // Keeps a zero sum at 0 for any factor; were the factor infinite, the product would be NaN.
      if (s == 0) return 0;
      // The factor is already in the value, hence the 1.0.
      return scaleClampRound<Vyx16s>((factor * static_cast<double>(s)) / len, 1.0, -32768.0,
                                     32767.0);
    };
    const ComplexExactSum sums = exactComplexSum(src, len);
    const Vyx16s re = part(sums.re), im = part(sums.im);
    *result = {re, im};
  } else if constexpr (std::same_as<T, Vyx32s>) {
    *result = mean32s(exactSumOf(src, len), len, (extra, ...));
  } else if constexpr (std::same_as<T, Vyx32f>) {
    // The sum is rounded to single before either division.
    const auto s = static_cast<float>(sum32f(src, len, (extra, ...)));
    // A float holds counts exactly up to 2^24 only: 16777217 becomes 16777216 in the single
    // precision division, while the double one keeps it.
    if constexpr (kWide)
      *result = s / static_cast<float>(len);
    else
      *result = static_cast<float>(static_cast<double>(s) / static_cast<double>(len));
  } else if constexpr (std::same_as<T, Vyx32fc>) {
    const ComplexSum s = sum32fc(src, len, (extra, ...));
    // The 64-bit form rounds the sums and the reciprocal to single before multiplying; the other
    // stays in double until the final cast.
    if constexpr (kWide) {
      const float inverse = 1.0f / static_cast<float>(len);
      *result = {static_cast<float>(s.re) * inverse, static_cast<float>(s.im) * inverse};
    } else {
      const double inverse = 1.0 / len;
      *result = {static_cast<float>(s.re * inverse), static_cast<float>(s.im * inverse)};
    }
  } else if constexpr (std::same_as<T, Vyx64f>) {
    *result = sum64f(src, len) / static_cast<double>(len);
  } else {
    const ComplexSum s = sum64fc(src, len);
    // Multiplies by the reciprocal, where the real form divides, so the last bit may differ: 49 *
    // (1.0 / 49) is just below 1 in double.
    const double inverse = 1.0 / static_cast<double>(len);
    *result = {s.re * inverse, s.im * inverse};
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;
using vyx::enumValue;

// clang-format off
VyxStatus vyxsSum_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pSum, int scaleFactor) { return sumInteger(pSrc, len, pSum, scaleFactor); }
VyxStatus vyxsSum_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pSum, int scaleFactor) { return sumInteger(pSrc, len, pSum, scaleFactor); }
VyxStatus vyxsSum_32s_Sfs(const Vyx32s* pSrc, int len, Vyx32s* pSum, int scaleFactor) { return sumInteger(pSrc, len, pSum, scaleFactor); }
VyxStatus vyxsSum_16sc_Sfs(const Vyx16sc* pSrc, int len, Vyx16sc* pSum, int scaleFactor) { return sumComplexInteger(pSrc, len, pSum, scaleFactor); }
VyxStatus vyxsSum_16sc32sc_Sfs(const Vyx16sc* pSrc, int len, Vyx32sc* pSum, int scaleFactor) { return sumComplexInteger(pSrc, len, pSum, scaleFactor); }
// Both count types of the float sums widen to the same 64-bit body, so equal arguments give equal
// bits with and without _L.
VyxStatus vyxsSum_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pSum, VyxsAlgHint hint) { return sumSingle(pSrc, len, pSum, enumValue(hint)); }
VyxStatus vyxsSum_32f(const Vyx32f* pSrc, int len, Vyx32f* pSum, VyxsAlgHint hint) { return sumSingle(pSrc, len, pSum, enumValue(hint)); }
VyxStatus vyxsSum_32fc_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx32fc* pSum, VyxsAlgHint hint) { return sumSingle(pSrc, len, pSum, enumValue(hint)); }
VyxStatus vyxsSum_32fc(const Vyx32fc* pSrc, int len, Vyx32fc* pSum, VyxsAlgHint hint) { return sumSingle(pSrc, len, pSum, enumValue(hint)); }
VyxStatus vyxsSum_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pSum) { return sumDouble(pSrc, len, pSum); }
VyxStatus vyxsSum_64f(const Vyx64f* pSrc, int len, Vyx64f* pSum) { return sumDouble(pSrc, len, pSum); }
VyxStatus vyxsSum_64fc_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64fc* pSum) { return sumDouble(pSrc, len, pSum); }
VyxStatus vyxsSum_64fc(const Vyx64fc* pSrc, int len, Vyx64fc* pSum) { return sumDouble(pSrc, len, pSum); }

// mean deduces Count from the type of len, and for 32f and 32fc that type selects the arithmetic.
// Converting len in one of these wrappers would change its results.
VyxStatus vyxsMean_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pMean, int scaleFactor) { return mean(pSrc, len, pMean, scaleFactor); }
VyxStatus vyxsMean_16sc_Sfs(const Vyx16sc* pSrc, int len, Vyx16sc* pMean, int scaleFactor) { return mean(pSrc, len, pMean, scaleFactor); }
VyxStatus vyxsMean_32s_Sfs(const Vyx32s* pSrc, int len, Vyx32s* pMean, int scaleFactor) { return mean(pSrc, len, pMean, scaleFactor); }
VyxStatus vyxsMean_32f(const Vyx32f* pSrc, int len, Vyx32f* pMean, VyxsAlgHint hint) { return mean(pSrc, len, pMean, enumValue(hint)); }
VyxStatus vyxsMean_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMean, VyxsAlgHint hint) { return mean(pSrc, len, pMean, enumValue(hint)); }
VyxStatus vyxsMean_32fc(const Vyx32fc* pSrc, int len, Vyx32fc* pMean, VyxsAlgHint hint) { return mean(pSrc, len, pMean, enumValue(hint)); }
VyxStatus vyxsMean_32fc_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx32fc* pMean, VyxsAlgHint hint) { return mean(pSrc, len, pMean, enumValue(hint)); }
// The double means use the same arithmetic for both count types.
VyxStatus vyxsMean_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMean) { return mean(pSrc, len, pMean); }
VyxStatus vyxsMean_64f(const Vyx64f* pSrc, int len, Vyx64f* pMean) { return mean(pSrc, len, pMean); }
VyxStatus vyxsMean_64fc_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64fc* pMean) { return mean(pSrc, len, pMean); }
VyxStatus vyxsMean_64fc(const Vyx64fc* pSrc, int len, Vyx64fc* pMean) { return mean(pSrc, len, pMean); }
// clang-format on
