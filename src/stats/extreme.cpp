// Max, Min, MaxAbs, MinAbs and MinMax: exact extremes of integers, and for floats the
// schedules whose lane order decides what ties (+0 and -0) and NaN give.
#include "stats/extreme.h"

#include <cstdint>

#include "frame/checks.h"
#include "frame/lanes.h"
#include "simd/fp_environment.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// A W-lane accumulator is a vector whose first W lanes are live; a step r o x is Rule::pick.

// Lanes 0 .. count - 1 from p, the others from other.
template <class T>
Vec<T> runOf(const T* p, std::int64_t count, Vec<T> other) {
  return simd::loadMasked(p, simd::firstLanes<T>(count), other);
}

// The halving tree over the first W lanes with the step rule, lane j + W/2 onto lane j until
// one is left: ((R0 o R4) o (R2 o R6)) o ((R1 o R5) o (R3 o R7)).
template <class Rule, int W, class T>
T foldByStep(Vec<T> r) {
  return foldLanes<W>(r, [](Vec<T> x, Vec<T> y) { return Rule::pick(x, y); });
}

// The fill stands in the head's and the tail's lanes that no element reaches, and a step onto
// it turns a lane that held a NaN into the fill. Where every lane ends so, the schedule's result
// is the fill, which need not be an element at all: {NaN} would give -Inf as its maximum. Such a
// result stands where an element equals it; otherwise the result is the first NaN, so that the
// result is always an element (pSrc[0] of one element). Only a result equal to the fill is
// looked at again.
float elementOrFirstNaN(const float* p, std::int64_t len, float result) {
  std::int64_t nan = -1;
  for (std::int64_t i = 0; i < len; ++i) {
    if (p[i] == result) return result;
    if (nan < 0 && p[i] != p[i]) nan = i;
  }
  return nan < 0 ? result : p[nan];
}

// Eight lanes in two accumulators A and B seeded with pSrc[0]; a head up to the 32-byte
// boundary into A, blocks of 16 (A the first 8, B the second), R = A o B, one step of 8, a
// tail padded with the fill.
template <class Rule>
float pairedEightLanes(const float* src, std::int64_t len) {
  const float* p = src;
  const Vec<float> fill = simd::broadcast(Rule::template worst<float>());
  const Vec<float> first = simd::broadcast(p[0]);
  Vec<float> a = first;
  std::int64_t h = 0;
  if (addressModulo(p, 4) == 0 && addressModulo(p, 32) != 0) {
    const auto head = static_cast<std::int64_t>((32 - addressModulo(p, 32)) / 4);
    if (len >= head) {
      h = head;
      a = Rule::pick(a, runOf(p, h, fill));
    }
  }
  p += h;
  const std::int64_t n = len - h;
  // {A | B} in one vector: the blocks of 16 run in its two halves.
  Vec<float> ab = simd::select(simd::firstLanes<float>(8), a, first);
  std::int64_t i = 0;
  for (; i + 16 <= n; i += 16) ab = Rule::pick(ab, simd::load(p + i));
  Vec<float> r = Rule::pick(ab, upperHalfDown(ab));
  if (n - i >= 8) {
    r = Rule::pick(r, runOf(p + i, 8, r));
    i += 8;
  }
  if (i < n) r = Rule::pick(r, runOf(p + i, n - i, fill));
  const float result = foldByStep<Rule, 8>(r);
  return result == Rule::template worst<float>() ? elementOrFirstNaN(src, len, result) : result;
}

// W lanes of magnitudes in one accumulator R seeded with |pSrc[0]|: with 8W elements or more
// and an element-aligned pSrc, a head to the 32-byte boundary and blocks of 4W whose halves meet
// first (the later W as first operand); otherwise blocks of 2W; then steps of W and a tail
// blended with R.
template <class Rule, class T, int W>
T magnitudeLanes(const T* p, std::int64_t len) {
  Vec<T> r = simd::broadcast(magnitude(p[0]));
  // The magnitudes of count elements at p + at, the other lanes from other (magnitudes).
  auto run = [p](std::int64_t at, std::int64_t count, Vec<T> other) {
    return simd::abs(runOf(p + at, count, other));
  };
  // A whole run of W leaves only the lanes past W, which no step reads, to other: zeros there,
  // rather than R's lanes, keep its load off the chain of steps.
  auto whole = [&](std::int64_t at) { return run(at, W, simd::zero<T>()); };
  std::int64_t i = 0;
  if (len >= 8 * W && addressModulo(p, sizeof(T)) == 0) {
    if (addressModulo(p, 32) != 0) {
      i = static_cast<std::int64_t>((32 - addressModulo(p, 32)) / sizeof(T));
      r = Rule::pick(r, run(0, i, r));
    }
    for (; len - i >= 4 * W; i += 4 * W) {
      for (int half = 0; half < 2; ++half) {
        const Vec<T> pair = Rule::pick(whole(i + (2 * half + 1) * W), whole(i + 2 * half * W));
        r = Rule::pick(r, pair);
      }
    }
  } else if (len >= 2 * W) {
    for (; len - i >= 2 * W; i += 2 * W) {
      r = Rule::pick(r, whole(i));
      r = Rule::pick(r, whole(i + W));
    }
  }
  for (; len - i >= W; i += W) r = Rule::pick(r, whole(i));
  if (i < len) r = Rule::pick(r, run(i, len - i, r));
  return foldByStep<Rule, W>(r);
}

// Two lanes in four accumulators; pSrc[0] visited again unless pSrc lies 8 bytes past a
// multiple of 16, blocks of 8, pairs, a last element into lane 0; the result R1 o R0. The four
// accumulators of two lanes fill one vector of 8, each block of 8 one load.
template <class Rule>
double twoLanes(const double* p, std::int64_t len) {
  Vec<double> r = simd::broadcast(p[0]);
  std::int64_t i = 0;
  if (addressModulo(p, 16) >= 8) i = 1;
  if (len - i >= 8) {
    Vec<double> acc = r;
    for (; len - i >= 8; i += 8) acc = Rule::pick(acc, simd::load(p + i));
    // (acc0 o acc1) o (acc2 o acc3), pair by pair.
    const Vec<double> halves = Rule::pick(acc, simd::alignLanes<2>(acc, acc));
    r = Rule::pick(halves, simd::alignLanes<4>(halves, halves));
  }
  if (len - i >= 4) {
    r = Rule::pick(r, runOf(p + i, 2, r));
    r = Rule::pick(r, runOf(p + i + 2, 2, r));
    i += 4;
  }
  if (len - i >= 2) {
    r = Rule::pick(r, runOf(p + i, 2, r));
    i += 2;
  }
  if (len - i == 1) r = Rule::pick(r, runOf(p + i, 1, r));
  return step<Rule>(simd::extract(r, 1), simd::extract(r, 0));
}

// One pair for each result, pSrc[0] visited again; pairs while 4 or more remain, then the last
// elements into lane 0.
void minMaxPairs(const double* p, std::int64_t len, double* minimum, double* maximum) {
  Vec<double> lo = simd::broadcast(p[0]), hi = lo;
  // A whole pair leaves only lanes that no step reads to the fill: zeros there keep its load off
  // the chains of steps. A single element leaves lane 1 to each accumulator's own.
  auto pair = [&](std::int64_t at) {
    const Vec<double> x = runOf(p + at, 2, simd::zero<double>());
    lo = Smallest::pick(lo, x);
    hi = Largest::pick(hi, x);
  };
  std::int64_t i = 0;
  for (; len - i >= 4; i += 4) {
    pair(i);
    pair(i + 2);
  }
  for (; i < len; ++i) {
    lo = Smallest::pick(lo, runOf(p + i, 1, lo));
    hi = Largest::pick(hi, runOf(p + i, 1, hi));
  }
  *minimum = step<Smallest>(simd::extract(lo, 1), simd::extract(lo, 0));
  *maximum = step<Largest>(simd::extract(hi, 1), simd::extract(hi, 0));
}

// The Rule extreme of key(x) over src[0, len) in any order: four vectors a step in independent
// lanes, then single vectors and a tail whose lanes past the end hold pSrc[0]. Each vector of
// keys is also shown to the witness, which gathers what the order of steps could decide: four at
// once (`block`) or one (`one`).
template <class Rule, class T, class Key, class Witness>
auto keyInAnyOrder(const T* p, std::int64_t len, Key key, Witness& witness) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  const Vec<T> first = simd::broadcast(p[0]);
  using Keys = decltype(key(first));
  const Keys seed = key(first);
  Keys best[4] = {seed, seed, seed, seed};
  const auto one = [&](Vec<T> x) {
    const Keys k = key(x);
    best[0] = Rule::pick(k, best[0]);
    witness.one(k);
  };
  std::int64_t i = 0;
  for (; len - i >= 4 * kStep; i += 4 * kStep) {
    Keys k[4];
    for (int j = 0; j < 4; ++j) {
      k[j] = key(simd::load(p + i + j * kStep));
      best[j] = Rule::pick(k[j], best[j]);
    }
    witness.block(k);
  }
  for (; len - i >= kStep; i += kStep) one(simd::load(p + i));
  if (i < len) one(runOf(p + i, len - i, first));
  const auto pick = [](Keys a, Keys b) { return Rule::pick(a, b); };
  return foldLanes<kStep>(pick(pick(best[0], best[1]), pick(best[2], best[3])), pick);
}

// The NaNs met, in a mask; one comparison tells those of two vectors.
template <class T>
struct NaNsMet {
  simd::Mask<T> met = simd::maskOf<T>(0);
  void block(const Vec<T> (&x)[4]) {
    met = met | simd::compare<simd::Compare::unorderedQ>(x[0], x[1]) |
          simd::compare<simd::Compare::unorderedQ>(x[2], x[3]);
  }
  void one(Vec<T> x) { met = met | simd::isNaN(x); }
};

// The extreme of src[0, len) in any order, or false where the order of steps may decide it:
// where an element is a NaN, or the extreme is a zero and both zeros are there. Elsewhere every
// tie is between equal bits.
template <class Rule, class T>
bool valueInAnyOrder(const T* p, std::int64_t len, T* result) {
  NaNsMet<T> nan;
  const T extreme = keyInAnyOrder<Rule>(
      p, len, [](Vec<T> x) { return x; }, nan);
  if (simd::any(nan.met)) return false;
  if (extreme == T(0)) {
    // Which zeros are there: their bits, as unsigned integers, 0 and the sign bit alone.
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    const Vec<U> negativeZero = simd::bitCast<U>(simd::broadcast(-T(0)));
    simd::Mask<U> plus = simd::maskOf<U>(0), minus = plus;
    const auto look = [&](Vec<T> x) {
      plus = plus | simd::equal(simd::bitCast<U>(x), simd::zero<U>());
      minus = minus | simd::equal(simd::bitCast<U>(x), negativeZero);
    };
    constexpr std::int64_t kStep = simd::kLanes<T>;
    std::int64_t k = 0;
    for (; len - k >= kStep; k += kStep) look(simd::load(p + k));
    if (k < len) look(runOf(p + k, len - k, simd::broadcast(p[0])));
    if (simd::any(plus) && simd::any(minus)) return false;
  }
  *result = extreme;
  return true;
}

template <class Rule, class T>
T valueExtreme(const T* p, std::int64_t len) {
  if constexpr (std::floating_point<T>) {
    // A first pass in any order from four vectors on, which needs the steps' order only where it
    // meets a NaN or both zeros as the extreme.
    if (T extreme; len >= 4 * simd::kLanes<T> && valueInAnyOrder<Rule>(p, len, &extreme))
      return extreme;
  }
  if constexpr (std::same_as<T, float>)
    return pairedEightLanes<Rule>(p, len);
  else if constexpr (std::same_as<T, double>)
    return twoLanes<Rule>(p, len);
  else
    return extremeKey<Rule>(p, len, simd::broadcast(p[0]), [](Vec<T> x) { return x; });
}

// The largest of the keys, four vectors a step as they come; none where the extreme sought is
// the largest itself.
template <class U, bool kNeeded>
struct LargestMet {
  Vec<U> top[4];
  explicit LargestMet(U seed) {
    for (Vec<U>& t : top) t = simd::broadcast(seed);
  }
  void block(const Vec<U> (&k)[4]) {
    if constexpr (kNeeded)
      for (int j = 0; j < 4; ++j) top[j] = simd::max(k[j], top[j]);
  }
  void one(Vec<U> k) {
    if constexpr (kNeeded) top[0] = simd::max(k, top[0]);
  }
  U largest() const {
    const auto larger = [](Vec<U> a, Vec<U> b) { return simd::max(a, b); };
    return foldLanes<simd::kLanes<U>>(larger(larger(top[0], top[1]), larger(top[2], top[3])),
                                      larger);
  }
};

// The extreme magnitude of src[0, len) in any order, or false where an element is a NaN. Without
// a NaN no order of steps can change the result, since every tie is between equal bits (the
// magnitudes of +0 and -0 are both +0); and magnitudes order as their bits do as unsigned
// integers, the NaNs above infinity, so the search runs on the bits, a step of one latency
// cycle, and the largest bits tell a NaN.
template <class Rule, class T>
bool magnitudeInAnyOrder(const T* p, std::int64_t len, T* result) {
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  constexpr bool kLargest = std::same_as<Rule, Largest>;
  const Vec<U> signless = simd::broadcast(~U{0} >> 1);
  const auto bits = [&](Vec<T> x) { return simd::bitCast<U>(x) & signless; };
  LargestMet<U, !kLargest> witness(std::bit_cast<U>(magnitude(p[0])));
  const U extreme = keyInAnyOrder<Rule>(p, len, bits, witness);
  const U highest = kLargest ? extreme : witness.largest();
  if (highest > std::bit_cast<U>(std::numeric_limits<T>::infinity())) return false;
  *result = std::bit_cast<T>(extreme);
  return true;
}

template <class Rule, class T>
T magnitudeExtreme(const T* p, std::int64_t len) {
  constexpr int W = sizeof(T) == 4 ? 8 : 4;
  if constexpr (std::floating_point<T>) {
    // From the length at which the lanes take blocks of 4W, a first pass in any order, which
    // needs the steps' order only where it meets a NaN.
    if (T extreme; len >= 8 * W && magnitudeInAnyOrder<Rule>(p, len, &extreme)) return extreme;
  }
  if constexpr (std::floating_point<T>) {
    return magnitudeLanes<Rule, T, W>(p, len);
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
  // Under the caller's flushing too, denormals compared as they are.
  *result = withGradualUnderflow<T>(
      [&] { return kMagnitude ? magnitudeExtreme<Rule>(src, len) : valueExtreme<Rule>(src, len); });
  return vyxStsOk;
}

template <class T>
VyxStatus minMaxBody(const T* src, int len, T* minimum, T* maximum) {
  if (const VyxStatus status = checkArrays(len, src, minimum, maximum); status != vyxStsOk)
    return status;
  withGradualUnderflow<T>([&] {
    if constexpr (std::same_as<T, double>) {
      // In any order from four vectors on, where that decides both, as in valueExtreme.
      T lo, hi;
      if (len >= 4 * simd::kLanes<T> && valueInAnyOrder<Smallest>(src, len, &lo) &&
          valueInAnyOrder<Largest>(src, len, &hi)) {
        *minimum = lo;
        *maximum = hi;
      } else {
        minMaxPairs(src, len, minimum, maximum);
      }
    } else {
      const T lo = valueExtreme<Smallest>(src, len), hi = valueExtreme<Largest>(src, len);
      *minimum = lo;
      *maximum = hi;
    }
  });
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
    current = withGradualUnderflow<T>([&] { return step<Rule>(current, v); });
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
    withGradualUnderflow<T>([&] {
      lo = step<Smallest>(lo, chunkLo);
      hi = step<Largest>(hi, chunkHi);
    });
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
