// The constants of the half-precision kernels, computed at compile time: the roots of unity
// w_n^e = exp(-2 pi i e / n) in double precision, rounded straight to half precision (through
// single precision, some roots would round the other way), and the real constants of the
// butterflies. std::sin is not constexpr everywhere, hence a series of our own.
#pragma once

#include <bit>
#include <cstdint>
#include <numbers>

namespace vyx::fp16 {

constexpr double powerOfTwo(int k) { return std::bit_cast<double>(std::uint64_t(1023 + k) << 52); }

// x rounded to the nearest half, ties to even; subnormals kept, 65520 and above to infinity.
constexpr std::uint16_t toHalf(double x) {
  const auto sign = static_cast<std::uint16_t>((std::bit_cast<std::uint64_t>(x) >> 48) & 0x8000);
  const double magnitude = x < 0 ? -x : x;
  if (magnitude >= 65520.0) return static_cast<std::uint16_t>(sign | 0x7C00);
  // The binade 2^exponent <= magnitude < 2^(exponent + 1), from the subnormals' -14 up, counted
  // in its units of 2^(exponent - 10): the field is then (exponent + 15) * 1024 + units - 1024,
  // which also carries a rounding up into the next binade.
  int exponent = -14;
  while (magnitude >= powerOfTwo(exponent + 1)) ++exponent;
  const double units = magnitude / powerOfTwo(exponent - 10);  // exact
  auto whole = static_cast<std::int64_t>(units);
  const double rest = units - static_cast<double>(whole);
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
  return static_cast<std::uint16_t>(sign | (((exponent + 15) << 10) + whole - 1024));
}

// sin(x) and cos(x) for |x| <= pi/4 by their Taylor series, to double precision.
constexpr double sinSeries(double x) {
  double term = x, sum = x;
  for (int k = 1; k < 14; ++k) {
    term *= -x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}
constexpr double cosSeries(double x) {
  double term = 1, sum = 1;
  for (int k = 1; k < 14; ++k) {
    term *= -x * x / ((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}

struct HalfPair {
  std::uint16_t re, im;
};

// w_n^e = (cos t, -sin t), t = 2 pi e / n, each part rounded to half. The angle is reduced to
// the nearest quarter turn exactly, in integers; the zero parts come out as (1, -0), (-0, -1),
// (-1, +0) and (+0, +1) at the four quarter turns.
constexpr HalfPair root(std::int64_t n, std::int64_t e) {
  const std::int64_t r = ((e % n) + n) % n;
  const std::int64_t quarter = (4 * r + n / 2) / n;  // the nearest quarter turn
  const double y =
      2 * std::numbers::pi * static_cast<double>(4 * r - quarter * n) / static_cast<double>(4 * n);
  const double s = sinSeries(y), c = cosSeries(y);
  double cosine = c, sine = s;
  switch (quarter % 4) {
    case 1:
      cosine = -s, sine = c;
      break;
    case 2:
      cosine = -c, sine = -s;
      break;
    case 3:
      cosine = s, sine = -c;
      break;
    default:
      break;
  }
  return {toHalf(cosine), toHalf(-sine)};
}

// The stage roots of the kernels: w_n^e, but for the few that the kernels hold otherwise (one of
// them, of exponent 245 of 972, not the nearest pair).
constexpr HalfPair twiddle(std::int64_t n, std::int64_t e) {
  struct Patch {
    std::int64_t n, e;
    HalfPair value;
  };
  constexpr Patch kPatches[] = {
      {972, 245, {0xA29F, 0xBC00}},  {1944, 490, {0xA29F, 0xBC00}},  {2916, 735, {0xA29F, 0xBC00}},
      {1944, 976, {0xBC00, 0x229F}}, {2916, 1464, {0xBC00, 0x229F}}, {2916, 460, {0x3862, 0xBAB2}},
  };
  const std::int64_t r = ((e % n) + n) % n;
  for (const Patch& p : kPatches)
    if (p.n == n && p.e == r) return p.value;
  return root(n, e);
}

}  // namespace vyx::fp16
