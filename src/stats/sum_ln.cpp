// SumLn: the sum of the natural logarithms of the elements, one logarithm per block of 512:
// each element split into a mantissa and a power of two, the mantissas multiplied, the
// exponents added, and ln(product) + (exponent sum) ln 2 taken by a table logarithm.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/checks.h"
#include "frame/lanes.h"
#include "simd/fp_environment.h"
#include "stats/log_table.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

// What a block holds besides positive finite elements; the first block with one decides.
enum class Special { None, Zero, Negative, NotFinite };

// ln(product * 2^exponentSum), product a positive normal double.
//   f in [1, 2) and k from the product's exponent; c_i ~ 1 / f from the table by the leading
//   fraction bits; f = f_hi + f_lo with f_hi of 31 significant bits, u = f_hi c_i - 1 exact,
//   r = u + f_lo c_i; ln(1 + r) = r - r^2/2 + r^3/3 - r^4/4 + a5 r^5 + a6 r^6 + a7 r^7, |r| < 2^-7.
//   Result: (k L_hi + T_hi + u) + (k L_lo + T_lo + f_lo c_i) + (terms of r^2 and higher).
double lnProduct(double product, std::int64_t exponentSum) {
  constexpr double kLnTwoHigh = 0.69314718055989, kLnTwoLow = 5.49792301870837e-14;
  constexpr double kThird = 0.333333333333333, kQuarter = -0.25, kHalf = -0.5;
  constexpr double kA5 = 0.199999999499556, kA6 = -0.166680014614922, kA7 = 0.142870907231137;
  const auto bits = std::bit_cast<std::uint64_t>(product);
  const double f = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
  const auto k = static_cast<double>(static_cast<std::int64_t>(bits >> 52) - 1023 + exponentSum);
  // The index from f - 0.990234375 rounded to a multiple of 2^-10.
  const double offset = std::nearbyint((f - 0.990234375) * 1024.0) / 1024.0;
  const auto i = static_cast<int>(std::floor(64.0 * offset));
  const LogTableEntry& t = kLogTable[i];
  const double fHigh =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(f) & ~((std::uint64_t{1} << 21) - 1));
  const double fLow = f - fHigh;
  const double u = fHigh * t.reciprocal - 1.0;
  const double lowProduct = fLow * t.reciprocal;
  const double r = u + lowProduct;
  const double r2 = r * r;
  const double higher =
      r2 * (kHalf + r * (kThird + r * kQuarter)) + (r2 * r2 * r) * (kA5 + r * (kA6 + r * kA7));
  const bool alone = i == 0 && k == 0;
  const double first = (k * kLnTwoHigh + t.logHigh) + (alone ? u + lowProduct : u);
  const double second = (k * kLnTwoLow + t.logLow) + (alone ? 0.0 : lowProduct);
  return (higher + second) + first;
}

using simd::Vec;

// The class of the first element among count from p that is not positive and finite, by its
// bit pattern: a set sign bit makes it negative (-0 too), then 0, then an exponent of all ones.
template <class T>
Special firstSpecial(const T* p, std::int64_t count) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  for (std::int64_t i = 0; i < count; i += kStep) {
    const auto live = simd::firstLanes<T>(std::min(kStep, count - i));
    const Vec<T> x = simd::loadMasked(p + i, live);
    simd::Mask<T> negative, zero, notFinite;
    if constexpr (std::is_integral_v<T>) {
      negative = simd::less(x, simd::zero<T>());
      zero = simd::equal(x, simd::zero<T>());
      notFinite = simd::maskOf<T>(0);
    } else {
      using U = simd::UnsignedOf<T>;
      constexpr int kMantissa = std::numeric_limits<T>::digits - 1;
      const Vec<U> exponent =
          simd::broadcast(static_cast<U>(((~U{0} >> 1) >> kMantissa) << kMantissa));
      const Vec<U> bits = simd::bitCast<U>(x);
      negative = simd::maskOf<T>(
          simd::less(simd::bitCast<simd::SignedOf<T>>(x), simd::zero<simd::SignedOf<T>>()).bits);
      zero = simd::maskOf<T>(simd::equal(bits, simd::zero<U>()).bits);
      notFinite = simd::maskOf<T>(simd::equal(bits & exponent, exponent).bits);
    }
    const auto special = (negative | zero | notFinite) & live;
    if (simd::none(special)) continue;
    const int k = simd::firstLane(special);
    return negative.test(k) ? Special::Negative : zero.test(k) ? Special::Zero : Special::NotFinite;
  }
  return Special::None;
}

// Up to 8 elements from p as doubles, exactly, the lanes beyond count 1.
inline Vec<double> asDoubles(const double* p, std::int64_t count) {
  return simd::loadMasked(p, simd::firstLanes<double>(count), simd::broadcast(1.0));
}
inline Vec<double> asDoubles(const float* p, std::int64_t count) {
  return simd::widenLower(
      simd::loadMasked(p, simd::firstLanes<float>(count), simd::broadcast(1.0f)));
}
inline Vec<double> asDoubles(const std::int16_t* p, std::int64_t count) {
  const Vec<std::int16_t> x =
      simd::loadMasked(p, simd::firstLanes<std::int16_t>(count), simd::broadcast(std::int16_t{1}));
  return simd::convertTo<double>(simd::widenLower(simd::widenLower(x)));
}

// The logarithm sum of one block of positive finite elements: the mantissas in [1, 2)
// multiplied in eight double lanes, element i into lane i mod 8 (a product of 512 stays inside
// the double range), the exponents added; subnormal elements are normalised first, so they
// contribute their true logarithm. The lanes are multiplied as ((P0 P4)(P2 P6))((P1 P5)(P3 P7)).
template <class T>
double blockLn(const T* p, std::int64_t count) {
  using simd::Vec;
  const Vec<std::uint64_t> fraction = simd::broadcast(std::uint64_t{0x000FFFFFFFFFFFFF});
  const Vec<std::uint64_t> one = simd::broadcast(std::uint64_t{0x3FF0000000000000});
  Vec<double> product = simd::broadcast(1.0);
  Vec<std::int64_t> exponents = simd::zero<std::int64_t>();
  for (std::int64_t i = 0; i < count; i += 8) {
    const Vec<double> x = asDoubles(p + i, std::min<std::int64_t>(8, count - i));
    Vec<std::uint64_t> bits = simd::bitCast<std::uint64_t>(x);
    // A subnormal double (exponent field 0): scaled into the normal range, its field less 64.
    const auto tiny = simd::equal(simd::shiftRight(bits, 52), simd::zero<std::uint64_t>());
    const Vec<double> scaled =
        simd::select(simd::maskOf<double>(tiny.bits), x, simd::zero<double>()) *
        simd::broadcast(0x1p64);
    bits = simd::select(tiny, simd::bitCast<std::uint64_t>(scaled), bits);
    const Vec<std::int64_t> field = simd::bitCast<std::int64_t>(simd::shiftRight(bits, 52));
    const Vec<std::int64_t> offset =
        simd::select(simd::maskOf<std::int64_t>(tiny.bits),
                     simd::broadcast(std::int64_t{1023 + 64}), simd::broadcast(std::int64_t{1023}));
    exponents = exponents + (field - offset);
    product = product * simd::bitCast<double>((bits & fraction) | one);
  }
  alignas(64) std::int64_t lane[8];
  simd::store(lane, exponents);
  std::int64_t exponentSum = 0;
  for (const std::int64_t e : lane) exponentSum += e;
  double whole = foldLanes<8>(product, [](auto a, auto b) { return a * b; });
  // The product of up to 512 factors below 2 may reach 2^512: carry its exponent out.
  const auto wholeBits = std::bit_cast<std::uint64_t>(whole);
  exponentSum += static_cast<std::int64_t>(wholeBits >> 52) - 1023;
  whole = std::bit_cast<double>((wholeBits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
  return lnProduct(whole, exponentSum);
}

template <class T, class R>
VyxStatus sumOfBlocks(const T* src, int len, R* sum) {
  using U = std::conditional_t<sizeof(R) == 4, std::uint32_t, std::uint64_t>;
  constexpr int kSign = static_cast<int>(sizeof(R) * 8 - 1);
  constexpr auto kQuietNaN = static_cast<U>(sizeof(R) == 4 ? 0x7FC00000ULL : 0x7FF8000000000000ULL);
  double total = 0;
  constexpr std::int64_t kBlock = 512;
  for (std::int64_t at = 0; at < len; at += kBlock) {
    const std::int64_t count = len - at < kBlock ? len - at : kBlock;
    switch (firstSpecial(src + at, count)) {
      case Special::None:
        total = total + blockLn(src + at, count);
        break;
      case Special::Zero:
        *sum = -std::numeric_limits<R>::infinity();
        return vyxStsWarnLnZero;
      case Special::Negative:
        *sum = std::bit_cast<R>(static_cast<U>(kQuietNaN | (U{1} << kSign)));
        return vyxStsWarnLnNegative;
      case Special::NotFinite:
        *sum = std::bit_cast<R>(kQuietNaN);
        return vyxStsOk;
    }
  }
  *sum = static_cast<R>(total);
  return vyxStsOk;
}

// Under denormals-are-zero a subnormal element would be read as 0 by the product that
// normalises it, and by the widening of single to double, and contribute the logarithm of
// 2^-1087 in place of its own: the blocks run with gradual underflow, so that every flush
// control gives the default environment's bits.
template <class T, class R>
VyxStatus sumLn(const T* src, int len, R* sum) {
  if (const VyxStatus status = checkArrays(len, src, sum); status != vyxStsOk) return status;
  return withGradualUnderflow<T>([&] { return sumOfBlocks(src, len, sum); });
}

}  // namespace
}  // namespace vyx::stats

using vyx::stats::sumLn;

VyxStatus vyxsSumLn_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pSum) {
  return sumLn(pSrc, len, pSum);
}
VyxStatus vyxsSumLn_32f(const Vyx32f* pSrc, int len, Vyx32f* pSum) {
  return sumLn(pSrc, len, pSum);
}
VyxStatus vyxsSumLn_32f64f(const Vyx32f* pSrc, int len, Vyx64f* pSum) {
  return sumLn(pSrc, len, pSum);
}
VyxStatus vyxsSumLn_64f(const Vyx64f* pSrc, int len, Vyx64f* pSum) {
  return sumLn(pSrc, len, pSum);
}
