// Goertzel: one coefficient X(f) = sum_n x[n] exp(-2 pi i f n) of any vector, by one of three
// serial methods fixed per function.
//
// Four-stream rotation (single precision): four sums of every fourth sample, each rotated by
// e4 = exp(-4 i w) per group, then each turned by the rotation of its first sample. Backward
// rotation (the _L forms of 32f, 32fc, 64f): Horner's rule in double from the last sample.
// Second-order recurrence (the double precision forms): s = 2 cos(w) s1 - s2 + x, then one
// rotation of the final pair. Each is a chain of dependent steps, bound by latency.
#include <cmath>
#include <cstdint>
#include <limits>

#include "elem/dispatch.h"
#include "frame/angles.h"
#include "vyxs/dct.h"

namespace vyx::dct {
namespace {

template <class T>
struct Cplx {
  T re, im;
};

// The parts of a sample of every input type: integers and floats exactly in T.
template <class T>
Cplx<T> sampleOf(const float& x) {
  return {static_cast<T>(x), T(0)};
}
template <class T>
Cplx<T> sampleOf(const double& x) {
  return {static_cast<T>(x), T(0)};
}
template <class T>
Cplx<T> sampleOf(const Vyx16s& x) {
  return {static_cast<T>(x), T(0)};
}
template <class T>
Cplx<T> sampleOf(const Vyx32fc& x) {
  return {static_cast<T>(x.re), static_cast<T>(x.im)};
}
template <class T>
Cplx<T> sampleOf(const Vyx64fc& x) {
  return {static_cast<T>(x.re), static_cast<T>(x.im)};
}
template <class T>
Cplx<T> sampleOf(const Vyx16sc& x) {
  return {static_cast<T>(x.re), static_cast<T>(x.im)};
}

template <class S>
constexpr bool kRealSample =
    std::is_same_v<S, float> || std::is_same_v<S, double> || std::is_same_v<S, Vyx16s>;

using SinCos = VyxStatus (*)(const Vyx64f*, Vyx64f*, Vyx64f*, int);

struct Turn {
  double sine, cosine;
};

inline Turn turnOf(double angle, SinCos sinCos) {
  Turn t{0, 0};
  sinCos(&angle, &t.sine, &t.cosine, 1);
  return t;
}

// z e + x with e = (c, -s), each part fused.
template <class T>
Cplx<T> rotateAdd(Cplx<T> z, T c, T s, Cplx<T> x) {
  return {std::fma(z.re, c, std::fma(z.im, s, x.re)), std::fma(z.im, c, std::fma(-z.re, s, x.im))};
}

// a (c - i s) + acc.
template <class T>
Cplx<T> rotateAccumulate(Cplx<T> acc, Cplx<T> a, T c, T s) {
  return {std::fma(a.re, c, std::fma(a.im, s, acc.re)),
          std::fma(a.im, c, std::fma(-a.re, s, acc.im))};
}

// The imaginary part that real samples carry into the streams: 1e-7 in single precision.
constexpr float kEpsilon = 1.0e-7f;

enum class LeadingEpsilon { none, exceptFirstOfOddRemainder };

// The four-stream rotation in single precision.
template <class S>
Cplx<float> fourStreams(const S* x, std::int64_t n, Turn turn, LeadingEpsilon leading) {
  const double c = turn.cosine, s = turn.sine;
  const double c2 = 2 * c * c - 1, s2 = 2 * c * s;
  const float cs[5] = {1.0f, static_cast<float>(c), static_cast<float>(c2),
                       static_cast<float>((4 * c * c - 3) * c),
                       static_cast<float>(2 * c2 * c2 - 1)};
  const float sn[5] = {0.0f, static_cast<float>(s), static_cast<float>(s2),
                       static_cast<float>((3 - 4 * s * s) * s), static_cast<float>(2 * c2 * s2)};
  constexpr bool real = kRealSample<S>;
  const auto streamSample = [&](std::int64_t i) {
    Cplx<float> v = sampleOf<float>(x[i]);
    if constexpr (real) v.im = kEpsilon;
    return v;
  };
  const std::int64_t r = n % 4;
  Cplx<float> z[4] = {};
  for (std::int64_t g = n - 4; g >= r; g -= 4)
    for (int k = 0; k < 4; ++k) z[k] = rotateAdd(z[k], cs[4], sn[4], streamSample(g + k));
  Cplx<float> sum{0, 0};
  for (std::int64_t k = 0; k < 4; ++k) {
    // A turn by r + k samples: e_4 first where it passes 4.
    const std::int64_t by = r + k;
    Cplx<float> v = z[k];
    if (by > 4) v = rotateAdd(v, cs[4], sn[4], Cplx<float>{0, 0});
    const std::int64_t rest = by > 4 ? by - 4 : by;
    sum = rotateAccumulate(sum, v, cs[rest], sn[rest]);
  }
  for (std::int64_t i = 0; i < r; ++i) {
    Cplx<float> v = sampleOf<float>(x[i]);
    if constexpr (real)
      if (leading == LeadingEpsilon::exceptFirstOfOddRemainder && !(i == 0 && r % 2 != 0))
        v.im = kEpsilon;
    sum = rotateAccumulate(sum, v, cs[i], sn[i]);
  }
  return sum;
}

// z = z (c - i s) + x[n] from the last sample to the first, in double.
template <class S>
Cplx<double> backwardRotation(const S* x, std::int64_t n, Turn turn) {
  const double c = turn.cosine, s = turn.sine;
  Cplx<double> z{0, 0};
  for (std::int64_t i = n - 1; i >= 0; --i) {
    const Cplx<double> v = sampleOf<double>(x[i]);
    z = {std::fma(s, z.im, std::fma(c, z.re, v.re)), std::fma(c, z.im, -(s * z.re)) + v.im};
  }
  return z;
}

// s[n] = 2 cos(w) s[n-1] - s[n-2] + x[n]; X = (s[N-1] - exp(-i w) s[N-2]) exp(-i w (N-1)).
template <class S>
Cplx<double> recurrence(const S* x, std::int64_t n, double w, Turn turn) {
  const double c = turn.cosine, s = turn.sine, a = 2 * c;
  Cplx<double> s1{0, 0}, s2{0, 0};
  for (std::int64_t i = 0; i < n; ++i) {
    const Cplx<double> v = sampleOf<double>(x[i]);
    const Cplx<double> next{std::fma(a, s1.re, v.re - s2.re), std::fma(a, s1.im, v.im - s2.im)};
    s2 = s1;
    s1 = next;
  }
  const Cplx<double> y{std::fma(-s, s2.im, std::fma(-c, s2.re, s1.re)),
                       std::fma(s, s2.re, std::fma(-c, s2.im, s1.im))};
  const Turn last = turnOf(w * static_cast<double>(n - 1), ownsElemSinCos_64f_High);
  return {std::fma(y.re, last.cosine, y.im * last.sine),
          std::fma(y.im, last.cosine, -(y.re * last.sine))};
}

template <class F, class Count>
VyxStatus checks(const void* src, const void* val, Count len, F rFreq) {
  if (src == nullptr || val == nullptr) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  if (rFreq < F(0) || rFreq >= F(1)) return vyxStsRelFreqOutOfRange;
  return vyxStsOk;
}

// The floating-point forms: out is Vyx32fc or Vyx64fc.
enum class Method { fourStreams, backward, recurrence };

template <Method kMethod, class S, class Out, class F, class Count>
VyxStatus goertz(const S* src, Count len, Out* val, F rFreq, SinCos sinCos) {
  if (const VyxStatus s = checks(src, val, len, rFreq); s != vyxStsOk) return s;
  const double w = kTwoPi * static_cast<double>(rFreq);
  const Turn turn = turnOf(w, sinCos);
  using Part = decltype(val->re);
  const std::int64_t n = len;
  Cplx<double> x{0, 0};
  if constexpr (kMethod == Method::fourStreams) {
    const Cplx<float> y = fourStreams(src, n, turn, LeadingEpsilon::exceptFirstOfOddRemainder);
    x = {static_cast<double>(y.re), static_cast<double>(y.im)};
  } else if constexpr (kMethod == Method::backward) {
    x = backwardRotation(src, n, turn);
  } else {
    x = recurrence(src, n, w, turn);
  }
  *val = {static_cast<Part>(x.re), static_cast<Part>(x.im)};
  return vyxStsOk;
}

// v rounded to nearest, ties to even, saturated to 16 bits (NaN gives the largest value),
// in any rounding mode: the floor and the exact remainder decide.
Vyx16s roundSaturated(double v) {
  if (!(v <= 32767.0)) return 32767;
  if (v <= -32768.0) return -32768;
  double down = std::floor(v);
  const double remainder = v - down;  // exact: both lie in one binade's grid
  if (remainder > 0.5 || (remainder == 0.5 && std::fmod(down, 2.0) != 0.0)) down += 1.0;
  return static_cast<Vyx16s>(down);
}

template <class S>
VyxStatus goertzScaled(const S* src, int len, Vyx16sc* val, float rFreq, int scaleFactor) {
  if (const VyxStatus s = checks(src, val, len, rFreq); s != vyxStsOk) return s;
  const Turn turn = turnOf(kTwoPi * static_cast<double>(rFreq), ownsElemSinCos_64f_Fast);
  const Cplx<float> x = fourStreams(src, len, turn, LeadingEpsilon::none);
  const int clamped = scaleFactor < -127 ? -127 : scaleFactor > 126 ? 126 : scaleFactor;
  // Scaled in double, where a single precision part times 2^127 cannot overflow (a flag that
  // no caller's data may raise in a scaling step): the product is exact, and rounds to the
  // integer that the single precision product gives wherever that stays finite.
  const double scale = std::ldexp(1.0, -clamped);
  *val = {roundSaturated(static_cast<double>(x.re) * scale),
          roundSaturated(static_cast<double>(x.im) * scale)};
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::dct

using vyx::dct::Method;

VyxStatus vyxsGoertz_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16sc* pVal, Vyx32f rFreq,
                             int scaleFactor) {
  return vyx::dct::goertzScaled(pSrc, len, pVal, rFreq, scaleFactor);
}
VyxStatus vyxsGoertz_16sc_Sfs(const Vyx16sc* pSrc, int len, Vyx16sc* pVal, Vyx32f rFreq,
                              int scaleFactor) {
  return vyx::dct::goertzScaled(pSrc, len, pVal, rFreq, scaleFactor);
}
VyxStatus vyxsGoertz_32f(const Vyx32f* pSrc, int len, Vyx32fc* pVal, Vyx32f rFreq) {
  return vyx::dct::goertz<Method::fourStreams>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_Mid);
}
VyxStatus vyxsGoertz_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32fc* pVal, Vyx32f rFreq) {
  return vyx::dct::goertz<Method::backward>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_High);
}
VyxStatus vyxsGoertz_32fc(const Vyx32fc* pSrc, int len, Vyx32fc* pVal, Vyx32f rFreq) {
  return vyx::dct::goertz<Method::fourStreams>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_Mid);
}
VyxStatus vyxsGoertz_32fc_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx32fc* pVal, Vyx32f rFreq) {
  return vyx::dct::goertz<Method::backward>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_High);
}
VyxStatus vyxsGoertz_64f(const Vyx64f* pSrc, int len, Vyx64fc* pVal, Vyx64f rFreq) {
  return vyx::dct::goertz<Method::recurrence>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_High);
}
VyxStatus vyxsGoertz_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64fc* pVal, Vyx64f rFreq) {
  return vyx::dct::goertz<Method::backward>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_High);
}
VyxStatus vyxsGoertz_64fc(const Vyx64fc* pSrc, int len, Vyx64fc* pVal, Vyx64f rFreq) {
  return vyx::dct::goertz<Method::recurrence>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_High);
}
VyxStatus vyxsGoertz_64fc_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64fc* pVal, Vyx64f rFreq) {
  return vyx::dct::goertz<Method::recurrence>(pSrc, len, pVal, rFreq, vyx::ownsElemSinCos_64f_High);
}
