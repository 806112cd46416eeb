// The rule of every scaled integer result, in 128-bit arithmetic: sat(rhe(exact * 2^-sf)).
#pragma once

#include <cstdint>
#include <limits>

namespace vyx::test {

__extension__ typedef __int128 Int128;

template <class T>
T saturated(Int128 value) {
  using L = std::numeric_limits<T>;
  if (value > static_cast<Int128>(L::max())) return L::max();
  if (value < static_cast<Int128>(L::min())) return L::min();
  return static_cast<T>(value);
}

// exact * 2^-scaleFactor rounded half to even (|exact| < 2^100).
inline Int128 scaledExactly(Int128 exact, int scaleFactor) {
  if (scaleFactor >= 0) {
    if (scaleFactor >= 110) return 0;
    const Int128 unit = static_cast<Int128>(1) << scaleFactor;
    Int128 quotient = exact >= 0 ? exact / unit : -((-exact + unit - 1) / unit);
    const Int128 twiceRemainder = 2 * (exact - quotient * unit);
    if (twiceRemainder > unit || (twiceRemainder == unit && (quotient & 1) != 0)) ++quotient;
    return quotient;
  }
  if (exact == 0) return 0;
  // Beyond 2^100 every destination saturates; the product would overflow 128 bits.
  const Int128 magnitude = exact > 0 ? exact : -exact;
  if (scaleFactor <= -100 || magnitude >= (Int128{1} << (100 + scaleFactor)))
    return exact > 0 ? Int128{1} << 100 : -(Int128{1} << 100);
  return exact * (Int128{1} << -scaleFactor);
}

// exact * 2^-scaleFactor rounded toward zero (mode 0), to nearest with ties to even (1) or
// with ties away from zero (2).
inline Int128 scaledInMode(Int128 exact, int scaleFactor, int mode) {
  if (scaleFactor <= 0 || mode == 1) return scaledExactly(exact, scaleFactor);
  if (scaleFactor >= 110) return 0;
  const Int128 unit = static_cast<Int128>(1) << scaleFactor;
  const Int128 magnitude = exact < 0 ? -exact : exact;
  Int128 quotient = magnitude / unit;
  if (mode == 2 && 2 * (magnitude - quotient * unit) >= unit) ++quotient;
  return exact < 0 ? -quotient : quotient;
}

template <class T>
T scaledResult(Int128 exact, int scaleFactor) {
  return saturated<T>(scaledExactly(exact, scaleFactor));
}

// Scale factors of every class for results up to 66 bits wide, the borders of 8, 16, 32, 64
// and 128-bit results and the ends of the int range included.
inline const int kScaleFactors[] = {-2147483647 - 1,
                                    -2147483647,
                                    -1000,
                                    -127,
                                    -126,
                                    -70,
                                    -64,
                                    -63,
                                    -62,
                                    -33,
                                    -32,
                                    -31,
                                    -30,
                                    -17,
                                    -16,
                                    -15,
                                    -9,
                                    -8,
                                    -7,
                                    -2,
                                    -1,
                                    0,
                                    1,
                                    2,
                                    3,
                                    7,
                                    8,
                                    9,
                                    10,
                                    15,
                                    16,
                                    17,
                                    18,
                                    31,
                                    32,
                                    33,
                                    34,
                                    62,
                                    63,
                                    64,
                                    65,
                                    66,
                                    126,
                                    127,
                                    1000,
                                    2147483646,
                                    2147483647};

}  // namespace vyx::test
