// Max, Min, MaxAbs, MinAbs and MinMax: exact extremes of integers, and for floats the
// schedules whose lane order decides what ties (+0 and -0) and NaN give.
#include "stats/extreme.h"

#include <cstdint>

#include "frame/checks.h"
#include "stats/lanes.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

template <class Rule, class T, int W>
void stepLanes(Lanes<T, W>& r, const Lanes<T, W>& x) {
  for (int j = 0; j < W; ++j) r.lane[j] = step<Rule>(r.lane[j], x.lane[j]);
}

// Lanes 0 .. count - 1 from p (magnitudes when kMagnitude), the others from other.
template <bool kMagnitude, class T, int W>
Lanes<T, W> runOf(const T* p, std::int64_t count, Lanes<T, W> other) {
  for (std::int64_t j = 0; j < count; ++j) other.lane[j] = kMagnitude ? magnitude(p[j]) : p[j];
  return other;
}

template <class T, int W>
Lanes<T, W> filled(T value) {
  Lanes<T, W> r;
  for (auto& x : r.lane) x = value;
  return r;
}

// The halving tree with the step rule: ((R0 o R4) o (R2 o R6)) o ((R1 o R5) o (R3 o R7)).
template <class Rule, class T, int W>
T foldByStep(Lanes<T, W> r) {
  for (int half = W / 2; half >= 1; half /= 2)
    for (int j = 0; j < half; ++j) r.lane[j] = step<Rule>(r.lane[j], r.lane[j + half]);
  return r.lane[0];
}

// Eight lanes in two accumulators A and B seeded with pSrc[0]; a head up to the 32-byte
// boundary into A, blocks of 16 (A the first 8, B the second), R = A o B, one step of 8, a
// tail padded with the fill.
template <class Rule>
float pairedEightLanes(const float* p, std::int64_t len) {
  constexpr float kFill = Rule::template worst<float>();
  Lanes<float, 8> a = filled<float, 8>(p[0]);
  std::int64_t h = 0;
  if (addressModulo(p, 4) == 0 && addressModulo(p, 32) != 0) {
    const auto head = static_cast<std::int64_t>((32 - addressModulo(p, 32)) / 4);
    if (len >= head) {
      h = head;
      stepLanes<Rule>(a, runOf<false>(p, h, filled<float, 8>(kFill)));
    }
  }
  p += h;
  const std::int64_t n = len - h;
  // {A | B} in one vector: the blocks of 16 run in its two halves.
  alignas(64) float start[16];
  for (int j = 0; j < 8; ++j) start[j] = a.lane[j], start[j + 8] = p[-h];
  Vec<float> ab = simd::load(start);
  std::int64_t i = 0;
  for (; i + 16 <= n; i += 16) ab = Rule::pick(ab, simd::load(p + i));
  const Lanes<float, 16> both = lanesOf(ab);
  Lanes<float, 8> r = halfOf(both, false);
  stepLanes<Rule>(r, halfOf(both, true));
  if (n - i >= 8) {
    stepLanes<Rule>(r, runOf<false>(p + i, 8, r));
    i += 8;
  }
  if (i < n) stepLanes<Rule>(r, runOf<false>(p + i, n - i, filled<float, 8>(kFill)));
  return foldByStep<Rule>(r);
}

// W lanes of magnitudes in one accumulator R seeded with |pSrc[0]|: with 8W elements or more
// and an element-aligned pSrc, a head to the 32-byte boundary and blocks of 4W whose halves meet
// first (the later W as first operand); otherwise blocks of 2W; then steps of W and a tail
// blended with R.
template <class Rule, class T, int W>
T magnitudeLanes(const T* p, std::int64_t len) {
  Lanes<T, W> r = filled<T, W>(magnitude(p[0]));
  auto run = [&](std::int64_t at, std::int64_t count, const Lanes<T, W>& other) {
    return runOf<true>(p + at, count, other);
  };
  std::int64_t i = 0;
  if (len >= 8 * W && addressModulo(p, sizeof(T)) == 0) {
    if (addressModulo(p, 32) != 0) {
      i = static_cast<std::int64_t>((32 - addressModulo(p, 32)) / sizeof(T));
      stepLanes<Rule>(r, run(0, i, r));
    }
    for (; len - i >= 4 * W; i += 4 * W) {
      for (int half = 0; half < 2; ++half) {
        Lanes<T, W> pair = run(i + (2 * half + 1) * W, W, r);
        stepLanes<Rule>(pair, run(i + 2 * half * W, W, r));
        stepLanes<Rule>(r, pair);
      }
    }
  } else if (len >= 2 * W) {
    for (; len - i >= 2 * W; i += 2 * W) {
      stepLanes<Rule>(r, run(i, W, r));
      stepLanes<Rule>(r, run(i + W, W, r));
    }
  }
  for (; len - i >= W; i += W) stepLanes<Rule>(r, run(i, W, r));
  if (i < len) stepLanes<Rule>(r, run(i, len - i, r));
  return foldByStep<Rule>(r);
}

// Two lanes in four accumulators; pSrc[0] visited again unless pSrc lies 8 bytes past a
// multiple of 16, blocks of 8, pairs, a last element into lane 0; the result R1 o R0.
template <class Rule>
double twoLanes(const double* p, std::int64_t len) {
  double r[2] = {p[0], p[0]};
  std::int64_t i = 0;
  if (addressModulo(p, 16) >= 8) i = 1;
  auto pair = [&](double* acc, std::int64_t at) {
    acc[0] = step<Rule>(acc[0], p[at]);
    acc[1] = step<Rule>(acc[1], p[at + 1]);
  };
  if (len - i >= 8) {
    double acc[4][2];
    for (auto& a : acc) a[0] = r[0], a[1] = r[1];
    for (; len - i >= 8; i += 8)
      for (int k = 0; k < 4; ++k) pair(acc[k], i + 2 * k);
    for (int j = 0; j < 2; ++j)
      r[j] = step<Rule>(step<Rule>(acc[0][j], acc[1][j]), step<Rule>(acc[2][j], acc[3][j]));
  }
  if (len - i >= 4) {
    pair(r, i);
    pair(r, i + 2);
    i += 4;
  }
  if (len - i >= 2) {
    pair(r, i);
    i += 2;
  }
  if (len - i == 1) r[0] = step<Rule>(r[0], p[i]);
  return step<Rule>(r[1], r[0]);
}

// One pair for each result, pSrc[0] visited again; pairs while 4 or more remain, then the last
// elements into lane 0.
void minMaxPairs(const double* p, std::int64_t len, double* minimum, double* maximum) {
  double lo[2] = {p[0], p[0]}, hi[2] = {p[0], p[0]};
  std::int64_t i = 0;
  for (; len - i >= 4; i += 4)
    for (int k = 0; k < 4; k += 2)
      for (int j = 0; j < 2; ++j) {
        lo[j] = step<Smallest>(lo[j], p[i + k + j]);
        hi[j] = step<Largest>(hi[j], p[i + k + j]);
      }
  for (; i < len; ++i) {
    lo[0] = step<Smallest>(lo[0], p[i]);
    hi[0] = step<Largest>(hi[0], p[i]);
  }
  *minimum = step<Smallest>(lo[1], lo[0]);
  *maximum = step<Largest>(hi[1], hi[0]);
}

template <class Rule, class T>
T valueExtreme(const T* p, std::int64_t len) {
  if constexpr (std::same_as<T, float>)
    return pairedEightLanes<Rule>(p, len);
  else if constexpr (std::same_as<T, double>)
    return twoLanes<Rule>(p, len);
  else
    return extremeKey<Rule>(p, len, simd::broadcast(p[0]), [](Vec<T> x) { return x; });
}

template <class Rule, class T>
T magnitudeExtreme(const T* p, std::int64_t len) {
  if constexpr (std::same_as<T, float>) {
    return magnitudeLanes<Rule, float, 8>(p, len);
  } else if constexpr (std::same_as<T, double>) {
    return magnitudeLanes<Rule, double, 4>(p, len);
  } else {
    using U = std::make_unsigned_t<T>;
    const auto key = [](Vec<T> x) {
      return simd::min(simd::bitCast<U>(simd::abs(x)),
                       simd::broadcast(static_cast<U>(std::numeric_limits<T>::max())));
    };
    return static_cast<T>(extremeKey<Rule>(p, len, simd::broadcast(saturatedMagnitude(p[0])), key));
  }
}

template <class Rule, bool kMagnitude, class T>
VyxStatus extremeBody(const T* src, int len, T* result) {
  if (const VyxStatus status = checkArrays(len, src, result); status != vyxStsOk) return status;
  *result = kMagnitude ? magnitudeExtreme<Rule>(src, len) : valueExtreme<Rule>(src, len);
  return vyxStsOk;
}

template <class T>
VyxStatus minMaxBody(const T* src, int len, T* minimum, T* maximum) {
  if (const VyxStatus status = checkArrays(len, src, minimum, maximum); status != vyxStsOk)
    return status;
  if constexpr (std::same_as<T, double>) {
    minMaxPairs(src, len, minimum, maximum);
  } else {
    const T lo = valueExtreme<Smallest>(src, len), hi = valueExtreme<Largest>(src, len);
    *minimum = lo;
    *maximum = hi;
  }
  return vyxStsOk;
}

// The 64-bit count forms: the result starts as pSrc[0] (its magnitude) and each chunk's
// extreme v, from the 32-bit body, is stepped onto it as second operand.
template <class Rule, bool kMagnitude, class T, class Body>
VyxStatus chunked(const T* src, VyxLen64 len, T* result, Body body) {
  if (const VyxStatus status = checkArrays(len, src, result); status != vyxStsOk) return status;
  T current = kMagnitude ? magnitude(src[0]) : src[0];
  VyxStatus status = vyxStsOk;
  for (std::int64_t at = 0; at < len; at += kChunk<T>) {
    const std::int64_t count = len - at < kChunk<T> ? len - at : kChunk<T>;
    T v{};
    status = body(src + at, static_cast<int>(count), &v);
    if (status < 0) return status;
    current = step<Rule>(current, v);
  }
  *result = current;
  return status;
}

template <class T>
VyxStatus minMaxChunked(const T* src, VyxLen64 len, T* minimum, T* maximum,
                        VyxStatus (*body)(const T*, int, T*, T*)) {
  if (const VyxStatus status = checkArrays(len, src, minimum, maximum); status != vyxStsOk)
    return status;
  T lo = src[0], hi = src[0];
  VyxStatus status = vyxStsOk;
  for (std::int64_t at = 0; at < len; at += kChunk<T>) {
    const std::int64_t count = len - at < kChunk<T> ? len - at : kChunk<T>;
    T chunkLo{}, chunkHi{};
    status = body(src + at, static_cast<int>(count), &chunkLo, &chunkHi);
    if (status < 0) return status;
    lo = step<Smallest>(lo, chunkLo);
    hi = step<Largest>(hi, chunkHi);
  }
  *minimum = lo;
  *maximum = hi;
  return status;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

VyxStatus vyxsMax_16s(const Vyx16s* pSrc, int len, Vyx16s* pMax) {
  return extremeBody<Largest, false>(pSrc, len, pMax);
}
VyxStatus vyxsMax_32s(const Vyx32s* pSrc, int len, Vyx32s* pMax) {
  return extremeBody<Largest, false>(pSrc, len, pMax);
}
VyxStatus vyxsMax_32f(const Vyx32f* pSrc, int len, Vyx32f* pMax) {
  return extremeBody<Largest, false>(pSrc, len, pMax);
}
VyxStatus vyxsMax_64f(const Vyx64f* pSrc, int len, Vyx64f* pMax) {
  return extremeBody<Largest, false>(pSrc, len, pMax);
}
VyxStatus vyxsMin_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin) {
  return extremeBody<Smallest, false>(pSrc, len, pMin);
}
VyxStatus vyxsMin_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin) {
  return extremeBody<Smallest, false>(pSrc, len, pMin);
}
VyxStatus vyxsMin_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin) {
  return extremeBody<Smallest, false>(pSrc, len, pMin);
}
VyxStatus vyxsMin_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin) {
  return extremeBody<Smallest, false>(pSrc, len, pMin);
}
VyxStatus vyxsMaxAbs_16s(const Vyx16s* pSrc, int len, Vyx16s* pMaxAbs) {
  return extremeBody<Largest, true>(pSrc, len, pMaxAbs);
}
VyxStatus vyxsMaxAbs_32s(const Vyx32s* pSrc, int len, Vyx32s* pMaxAbs) {
  return extremeBody<Largest, true>(pSrc, len, pMaxAbs);
}
VyxStatus vyxsMaxAbs_32f(const Vyx32f* pSrc, int len, Vyx32f* pMaxAbs) {
  return extremeBody<Largest, true>(pSrc, len, pMaxAbs);
}
VyxStatus vyxsMaxAbs_64f(const Vyx64f* pSrc, int len, Vyx64f* pMaxAbs) {
  return extremeBody<Largest, true>(pSrc, len, pMaxAbs);
}
VyxStatus vyxsMinAbs_16s(const Vyx16s* pSrc, int len, Vyx16s* pMinAbs) {
  return extremeBody<Smallest, true>(pSrc, len, pMinAbs);
}
VyxStatus vyxsMinAbs_32s(const Vyx32s* pSrc, int len, Vyx32s* pMinAbs) {
  return extremeBody<Smallest, true>(pSrc, len, pMinAbs);
}
VyxStatus vyxsMinAbs_32f(const Vyx32f* pSrc, int len, Vyx32f* pMinAbs) {
  return extremeBody<Smallest, true>(pSrc, len, pMinAbs);
}
VyxStatus vyxsMinAbs_64f(const Vyx64f* pSrc, int len, Vyx64f* pMinAbs) {
  return extremeBody<Smallest, true>(pSrc, len, pMinAbs);
}

VyxStatus vyxsMax_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMax) {
  return chunked<Largest, false>(pSrc, len, pMax, vyxsMax_32f);
}
VyxStatus vyxsMax_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMax) {
  return chunked<Largest, false>(pSrc, len, pMax, vyxsMax_64f);
}
VyxStatus vyxsMin_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin) {
  return chunked<Smallest, false>(pSrc, len, pMin, vyxsMin_32f);
}
VyxStatus vyxsMin_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin) {
  return chunked<Smallest, false>(pSrc, len, pMin, vyxsMin_64f);
}
VyxStatus vyxsMaxAbs_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMaxAbs) {
  return chunked<Largest, true>(pSrc, len, pMaxAbs, vyxsMaxAbs_32f);
}
VyxStatus vyxsMaxAbs_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMaxAbs) {
  return chunked<Largest, true>(pSrc, len, pMaxAbs, vyxsMaxAbs_64f);
}
VyxStatus vyxsMinAbs_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMinAbs) {
  return chunked<Smallest, true>(pSrc, len, pMinAbs, vyxsMinAbs_32f);
}
VyxStatus vyxsMinAbs_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMinAbs) {
  return chunked<Smallest, true>(pSrc, len, pMinAbs, vyxsMinAbs_64f);
}

VyxStatus vyxsMinMax_8u(const Vyx8u* pSrc, int len, Vyx8u* pMin, Vyx8u* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_16u(const Vyx16u* pSrc, int len, Vyx16u* pMin, Vyx16u* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin, Vyx16s* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_32u(const Vyx32u* pSrc, int len, Vyx32u* pMin, Vyx32u* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin, Vyx32s* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin, Vyx32f* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin, Vyx64f* pMax) {
  return minMaxBody(pSrc, len, pMin, pMax);
}
VyxStatus vyxsMinMax_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin, Vyx32f* pMax) {
  return minMaxChunked(pSrc, len, pMin, pMax, vyxsMinMax_32f);
}
VyxStatus vyxsMinMax_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin, Vyx64f* pMax) {
  return minMaxChunked(pSrc, len, pMin, pMax, vyxsMinMax_64f);
}
