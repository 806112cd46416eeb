// The windowed-sinc lowpass of the resamplers, in double precision: at distance k (in samples
// of the design's rate, `perSample` of them to one sample of the lower rate)
//   h(k) = sin(k c) / (k d) (h(0) = rollf),  d = pi / perSample, c = d rollf,
// times the Kaiser window w(k) = I0(alpha sqrt(1 - (k / edge)^2)) / I0(alpha), with
//   I0(y) = sum_m ((y / 2)^m / m!)^2, summed while a term is at least 1e-21 of the sum.
// Callers normalise the values by the sum they make unity.
#pragma once

#include <cmath>
#include <cstdint>

#include "elem/scalar_math.h"
#include "frame/angles.h"

namespace vyx::fir {

// Kaiser parameters whose series stays finite: from about 714 a term overflows, and from
// about 758 (or for an infinite alpha) the series need not end.
inline constexpr float kLargestAlpha = 713.0f;

inline double besselI0Series(double y) {
  const double u = y / 2;
  double sum = 1, term = 1;
  for (double m = 1;; ++m) {
    const double ratio = u / m;
    term = term * (ratio * ratio);
    sum = sum + term;
    if (!(term >= 1e-21 * sum)) return sum;
  }
}

// Where the window's factor b = 1 / I0(alpha) joins the product, which the two designs state
// apart: (I0(y) b) h for the fixed ratio, b (I0(y) h) for any ratio.
enum class WindowProduct { windowFirst, sincFirst };

struct KaiserSinc {
  double d, c, rollf, alpha, inverseI0Alpha, inverseEdge;
  WindowProduct product;

  KaiserSinc(double perSample, double rollOff, double kaiserAlpha, double edge, WindowProduct order)
      : d(kPi / perSample),
        c(d * rollOff),
        rollf(rollOff),
        alpha(kaiserAlpha),
        inverseI0Alpha(1 / besselI0Series(kaiserAlpha)),
        inverseEdge(1 / edge),
        product(order) {}

  double operator()(std::int64_t k) const {
    return k == 0 ? rollf : fromSine(k, elem::math::sin(static_cast<double>(k) * c));
  }

  // store(i, h(distance(i)) w(distance(i))) for begin <= i < end, in order: the sines taken a
  // run at a time, each the one that h(k) takes alone.
  template <class Distance, class Store>
  void each(std::int64_t begin, std::int64_t end, Distance distance, Store store) const {
    elem::math::eachSin(
        begin, end, [&](std::int64_t i) { return static_cast<double>(distance(i)) * c; },
        [&](std::int64_t i, double sine) {
          const std::int64_t k = distance(i);
          store(i, k == 0 ? rollf : fromSine(k, sine));
        });
  }

  // h(k) w(k) for k != 0, from sine = sin(k c).
  double fromSine(std::int64_t k, double sine) const {
    const double x = static_cast<double>(k);
    const double sinc = sine / (x * d);
    const double r = x * inverseEdge;
    const double v = std::fma(-r, r, 1.0);
    const double y = v > 0 ? alpha * std::sqrt(v) : 0;
    const double window = besselI0Series(y);
    return product == WindowProduct::windowFirst ? (window * inverseI0Alpha) * sinc
                                                 : inverseI0Alpha * (window * sinc);
  }
};

// A 16-bit table entry from its scaled value v: v rounded half away from zero to a 32-bit
// integer, of which the low 16 bits are kept.
inline std::int16_t tableEntry16(double v) {
  const double r = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(r)));
}

// Roll-off and Kaiser arguments the design accepts: rollf in (0, 1], alpha in [1, 713], both
// numbers.
inline bool designable(float rollf, float alpha) {
  return rollf > 0 && rollf <= 1 && alpha >= 1 && alpha <= kLargestAlpha;
}

}  // namespace vyx::fir
