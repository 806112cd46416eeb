// SumLn: the sum of the natural logarithms of the elements, one logarithm per block of 512:
// each element split into a mantissa and a power of two, the mantissas multiplied, the
// exponents added, and ln(product) + (exponent sum) ln 2 taken by a table logarithm.
#include <bit>
#include <cmath>
#include <cstdint>

#include "frame/checks.h"
#include "stats/lanes.h"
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

// The class of one element by its bit pattern.
template <class T>
Special classOf(T x) {
  if constexpr (std::is_integral_v<T>) {
    return x < 0 ? Special::Negative : (x == 0 ? Special::Zero : Special::None);
  } else {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    constexpr int kMantissa = std::numeric_limits<T>::digits - 1;
    constexpr U kExponent = ((~U{0} >> 1) >> kMantissa) << kMantissa;
    const U bits = std::bit_cast<U>(x);
    if (bits >> (sizeof(T) * 8 - 1)) return Special::Negative;
    if (bits == 0) return Special::Zero;
    if ((bits & kExponent) == kExponent) return Special::NotFinite;
    return Special::None;
  }
}

// The logarithm sum of one block of positive finite elements: the mantissas in [1, 2)
// multiplied in eight double lanes (a product of 512 stays inside the double range), the
// exponents added; subnormal elements are normalised first, so they contribute their true
// logarithm.
template <class T>
double blockLn(const T* p, std::int64_t count) {
  Lanes<double, 8> product;
  for (auto& x : product.lane) x = 1.0;
  std::int64_t exponents = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(p[i]));
    std::int64_t field = static_cast<std::int64_t>(bits >> 52);
    if (field == 0) {  // a subnormal double: scale it into the normal range
      bits = std::bit_cast<std::uint64_t>(std::bit_cast<double>(bits) * 0x1p64);
      field = static_cast<std::int64_t>(bits >> 52) - 64;
    }
    exponents += field - 1023;
    product.lane[i % 8] *=
        std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
  }
  const double p4[4] = {product.lane[0] * product.lane[4], product.lane[1] * product.lane[5],
                        product.lane[2] * product.lane[6], product.lane[3] * product.lane[7]};
  double whole = (p4[0] * p4[2]) * (p4[1] * p4[3]);
  // The product of up to 512 factors below 2 may reach 2^512: carry its exponent out.
  const auto wholeBits = std::bit_cast<std::uint64_t>(whole);
  exponents += static_cast<std::int64_t>(wholeBits >> 52) - 1023;
  whole = std::bit_cast<double>((wholeBits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
  return lnProduct(whole, exponents);
}

template <class T, class R>
VyxStatus sumLn(const T* src, int len, R* sum) {
  if (anyNull(src, sum)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  using U = std::conditional_t<sizeof(R) == 4, std::uint32_t, std::uint64_t>;
  constexpr int kSign = static_cast<int>(sizeof(R) * 8 - 1);
  constexpr auto kQuietNaN = static_cast<U>(sizeof(R) == 4 ? 0x7FC00000ULL : 0x7FF8000000000000ULL);
  double total = 0;
  constexpr std::int64_t kBlock = 512;
  for (std::int64_t at = 0; at < len; at += kBlock) {
    const std::int64_t count = len - at < kBlock ? len - at : kBlock;
    Special special = Special::None;
    for (std::int64_t i = 0; i < count && special == Special::None; ++i)
      special = classOf(src[at + i]);
    switch (special) {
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
