// The finishers that turn an exact integer result, or a double formed from one, into a scaled
// integer: by a power-of-two factor in double, by an integer shift with rounding, or (norms)
// by a shift that discards the fraction.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vyx::stats {

// A signed 128-bit integer, for intermediate values of exact 64-bit arithmetic.
__extension__ typedef __int128 Int128;

// 2^-scaleFactor formed from its exponent field 1023 - scaleFactor, limited to 0 .. 2047: 0 for
// scaleFactor >= 1023, +Inf for scaleFactor <= -1024.
inline double scaleFactorOf(int scaleFactor) {
  const std::int64_t field = std::clamp<std::int64_t>(1023 - std::int64_t{scaleFactor}, 0, 2047);
  return std::bit_cast<double>(static_cast<std::uint64_t>(field) << 52);
}

// v * factor clamped to [lowest, highest] and rounded to nearest in the thread's rounding;
// a zero v gives 0 even with the infinite factor.
template <class R>
inline R scaleClampRound(double v, double factor, double lowest, double highest) {
  if (v == 0) return R(0);
  const double x = std::clamp(v * factor, lowest, highest);
  return static_cast<R>(std::nearbyint(x));
}

template <class R>
inline R scaleToRange(double v, int scaleFactor) {
  using L = std::numeric_limits<R>;
  return scaleClampRound<R>(v, scaleFactorOf(scaleFactor), L::min(), L::max());
}

inline std::int32_t saturate32(std::int64_t x) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX));
}

// An exact sum s shifted by scaleFactor: right with rounding to nearest, ties to even (by at
// most 63), left with saturation (by at most 31); the result saturated to 32 bits.
inline std::int32_t shiftRoundSaturate(std::int64_t s, int scaleFactor) {
  if (scaleFactor == 0) return saturate32(s);
  if (scaleFactor > 0) {
    const int k = std::min(scaleFactor, 63);
    const Int128 wide = s;
    const Int128 bias = (Int128{1} << (k - 1)) - 1 + ((wide >> k) & 1);
    return saturate32(static_cast<std::int64_t>((wide + bias) >> k));
  }
  const int k = static_cast<int>(std::min<std::int64_t>(-std::int64_t{scaleFactor}, 31));
  if (s > (std::int64_t{INT32_MAX} >> k)) return INT32_MAX;
  if (s < (std::int64_t{INT32_MIN} >> k)) return INT32_MIN;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(s) << k));
}

}  // namespace vyx::stats
