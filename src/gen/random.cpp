// Uniform and Gaussian pseudo-random sequences from caller-held states.
//
// The generator adds a subtract-with-borrow sequence (lags 2 and 3, correction 18) to a linear
// congruential one, on 32-bit words (x' = 69069 x + 1013904243) or, for the double uniform
// sequence, on 64-bit words (the MMIX multiplier and increment). Gaussian values come in pairs
// from Marsaglia's polar method. A state lies at the caller's pointer with no alignment and no
// slack, holds no pointers and may be copied: it is read and written through memcpy only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "elem/scalar_math.h"
#include "frame/checks.h"
#include "simd/loop.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

template <class Word>
struct Words {
  Word x, a, b, c;
  std::make_signed_t<Word> borrow;
};

// Multiplier and increment of the congruential step.
template <class Word>
struct Congruential;
template <>
struct Congruential<std::uint32_t> {
  static constexpr std::uint32_t kMultiplier = 69069, kIncrement = 1013904243;
};
template <>
struct Congruential<std::uint64_t> {
  static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
};

// One step: the borrow's sign test comes before the correction; the output word a + x, read as
// a signed integer.
template <class Word>
inline std::make_signed_t<Word> step(Words<Word>& g) {
  using Signed = std::make_signed_t<Word>;
  Word t = g.b - g.c + static_cast<Word>(g.borrow);
  if (static_cast<Signed>(t) < 0) {
    t -= 18;
    g.borrow = -1;
  } else {
    g.borrow = 0;
  }
  g.c = g.b;
  g.b = g.a;
  g.a = t;
  g.x = Congruential<Word>::kMultiplier * g.x + Congruential<Word>::kIncrement;
  return static_cast<Signed>(g.a + g.x);
}

constexpr std::uint32_t kFirstCongruential = 1131199209;

inline Words<std::uint32_t> seeded32(std::uint32_t seed) {
  return {kFirstCongruential, seed, 69069U * seed + 1013904243U, 475559465U * seed + 924302730U,
          -1};
}

// The 64-bit seeding: its first borrow is 2^32 - 1, not -1.
inline Words<std::uint64_t> seeded64(std::uint32_t seed) {
  using C = Congruential<std::uint64_t>;
  const std::uint64_t a = seed, b = C::kMultiplier * a + C::kIncrement;
  return {kFirstCongruential, a, b, C::kMultiplier * b + C::kIncrement, 4294967295LL};
}

// ---- States ----

template <class T>
struct UniformState {
  std::int32_t id;
  std::uint32_t seed;
  T low, high;
  double mid, scale;
  Words<std::uint32_t> words;
};
struct UniformState64 {
  std::int32_t id;
  std::uint32_t seed;
  double low, high, mid, scale;
  Words<std::uint64_t> words;
};
template <class T>
struct GaussState {
  std::int32_t id;
  std::uint32_t seed;
  T mean, stdDev;
  std::uint32_t x;
  struct alignas(8) {
    std::uint32_t a, b, c;
    std::int32_t borrow;
    std::int32_t nothingPending;  // 1, or 0 while the second value of a pair waits
    double f, u, v;
  } pair;
};
static_assert(sizeof(UniformState<Vyx8u>) == 56 && sizeof(UniformState<Vyx16s>) == 56 &&
              sizeof(UniformState<Vyx32f>) == 56 && sizeof(UniformState64) == 80);
static_assert(sizeof(GaussState<Vyx8u>) == 64 && sizeof(GaussState<Vyx16s>) == 64 &&
              sizeof(GaussState<Vyx32f>) == 72 && sizeof(GaussState<Vyx64f>) == 80);

template <class T>
using UniformOf = std::conditional_t<std::is_same_v<T, Vyx64f>, UniformState64, UniformState<T>>;

template <class T>
constexpr std::int32_t kUniformId = std::is_same_v<T, Vyx8u>    ? 37
                                    : std::is_same_v<T, Vyx16s> ? 38
                                    : std::is_same_v<T, Vyx32f> ? 39
                                                                : 40;
template <class T>
constexpr std::int32_t kGaussId = kUniformId<T> + 4;

template <class S>
inline S read(const void* p) {
  S s;
  std::memcpy(&s, p, sizeof s);
  return s;
}

template <class S>
inline void write(void* p, const S& s) {
  std::memcpy(p, &s, sizeof s);
}

inline std::int32_t kindOf(const void* p) { return read<std::int32_t>(p); }

template <class S>
VyxStatus stateSize(int* pSize) {
  if (pSize == nullptr) return vyxStsNullPointer;
  *pSize = sizeof(S);
  return vyxStsOk;
}

// ---- Uniform ----

// mid and scale: exact integer sums and differences for the integer types, single precision
// ones for 32f, double ones for 64f. Bounds whose sum or difference overflows give mid and scale
// from the halved bounds instead.
template <class T>
VyxStatus uniformInit(void* pState, T low, T high, std::uint32_t seed) {
  if (pState == nullptr) return vyxStsNullPointer;
  UniformOf<T> s{};
  s.id = kUniformId<T>;
  s.seed = seed;
  s.low = low;
  s.high = high;
  if constexpr (std::is_integral_v<T>) {
    s.mid = static_cast<double>(int{low} + int{high}) * 0.5;
    s.scale = static_cast<double>(int{high} - int{low}) * 0x1p-32;
  } else if constexpr (std::is_same_v<T, Vyx32f>) {
    const float sum = high + low, difference = high - low;
    if (std::isinf(sum) || std::isinf(difference)) {
      s.mid = static_cast<double>(high * 0.5f + low * 0.5f);
      s.scale = static_cast<double>(high * 0.5f - low * 0.5f) * 0x1p-31;
    } else {
      s.mid = static_cast<double>(sum) * 0.5;
      s.scale = static_cast<double>(difference) * 0x1p-32;
    }
  } else {
    const double sum = high + low, difference = high - low;
    if (std::isinf(sum) || std::isinf(difference)) {
      s.mid = high * 0.5 + low * 0.5;
      s.scale = (high * 0.5 - low * 0.5) * 0x1p-63;
    } else {
      s.mid = sum * 0.5;
      s.scale = difference * 0x1p-64;
    }
  }
  if constexpr (std::is_same_v<T, Vyx64f>)
    s.words = seeded64(seed);
  else
    s.words = seeded32(seed);
  write(pState, s);
  return vyxStsOk;
}

// Values are drawn in blocks: the serial words first, then mid + scale * word for the block in
// vectors, one fused step each, rounded into the destination. The floating-point values are
// kept between the bounds: the roundings of mid and scale can carry mid + scale * word a unit
// past the nearer bound (bounds a unit apart, or far apart in magnitude), and such a value
// becomes that bound. Rounding to single precision keeps a value between two single precision
// bounds, so the double is clamped.
template <class T>
VyxStatus uniform(T* pDst, int len, void* pState) {
  if (anyNull(pDst, pState)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  if (kindOf(pState) != kUniformId<T>) return vyxStsWrongObject;
  UniformOf<T> s = read<UniformOf<T>>(pState);
  constexpr int kBlock = 256;
  alignas(64) double words[kBlock];
  const auto mid = simd::broadcast(s.mid), scale = simd::broadcast(s.scale);
  const auto least = static_cast<double>(s.high < s.low ? s.high : s.low);
  const auto most = static_cast<double>(s.high < s.low ? s.low : s.high);
  const auto lower = simd::broadcast(least), upper = simd::broadcast(most);
  // The instructions' minimum and maximum give their second operand where either is NaN: a NaN
  // value, or a NaN bound, leaves the value as it is.
  [[maybe_unused]] const auto between = [lower, upper](simd::Vec<double> y) {
    return simd::max(lower, simd::min(upper, y));
  };
  for (std::int64_t i = 0; i < len; i += kBlock) {
    const int count = static_cast<int>(std::min<std::int64_t>(kBlock, len - i));
    for (int k = 0; k < count; ++k) words[k] = static_cast<double>(step(s.words));
    T* dst = pDst + i;
    if constexpr (std::is_same_v<T, Vyx64f>) {
      simd::transform(
          dst, count, [&](simd::Vec<double> w) { return between(simd::mulAdd(scale, w, mid)); },
          words);
    } else if constexpr (std::is_same_v<T, Vyx32f>) {
      simd::transformNarrowing(
          dst, count,
          [&](simd::Vec<double> w) {
            const auto y = between(simd::mulAdd(scale, w, mid));
            return simd::narrowToFloat(y, y);
          },
          static_cast<const double*>(words));
    } else {
      // Between the bounds: no saturation, only the rounding of the current mode.
      for (int k = 0; k < count; ++k)
        dst[k] = static_cast<T>(std::nearbyint(std::fma(s.scale, words[k], s.mid)));
    }
  }
  write(pState, s);
  return vyxStsOk;
}

// ---- Gaussian ----

template <class T>
VyxStatus gaussInit(void* pState, T mean, T stdDev, std::uint32_t seed) {
  if (pState == nullptr) return vyxStsNullPointer;
  GaussState<T> s{};
  s.id = kGaussId<T>;
  s.seed = seed;
  s.mean = mean;
  s.stdDev = stdDev;
  const Words<std::uint32_t> g = seeded32(seed);
  s.x = g.x;
  s.pair = {g.a, g.b, g.c, g.borrow, 1, 0.0, 0.0, 0.0};
  write(pState, s);
  return vyxStsOk;
}

template <class T>
inline T gaussValue(double y) {
  if constexpr (std::is_same_v<T, Vyx8u>) {
    const double r = std::nearbyint(y);
    return static_cast<T>(r < 0 ? 0 : r > 255 ? 255 : r);
  } else if constexpr (std::is_same_v<T, Vyx16s>) {
    if (y > 32767.0) return 32767;
    if (y < -32768.0) return -32768;
    return static_cast<T>(std::nearbyint(y));
  } else {
    return static_cast<T>(y);
  }
}

// Accepted pairs of the polar method, drawn a block at a time and their logarithms taken together
// (one kernel call a block on Windows): u, v uniform in [-1, 1), 0 < s = u^2 + v^2 < 1, and
// f = sqrt(-2 ln(s) / s).
constexpr int kPairBlock = 64;

struct Pairs {
  double f[kPairBlock], u[kPairBlock], v[kPairBlock];
};

// The next count <= kPairBlock accepted pairs. The generator advances by the candidates these
// take and no further, so that a call ending within a block leaves the state where pair-by-pair
// drawing would.
inline void nextPairs(Words<std::uint32_t>& g, int count, Pairs& p) {
  double s[kPairBlock];
  for (int k = 0; k < count; ++k) {
    do {
      p.u[k] = step(g) * 0x1p-31;
      p.v[k] = step(g) * 0x1p-31;
      s[k] = std::fma(p.v[k], p.v[k], p.u[k] * p.u[k]);
    } while (s[k] == 0 || s[k] >= 1);
  }
  elem::math::eachLn(
      0, count, [&](std::int64_t k) { return s[k]; },
      [&](std::int64_t k, double lnS) { p.f[k] = std::sqrt(lnS * -2.0 / s[k]); });
}

template <class T>
VyxStatus gauss(T* pDst, int len, void* pState) {
  if (anyNull(pDst, pState)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  if (kindOf(pState) != kGaussId<T>) return vyxStsWrongObject;
  GaussState<T> s = read<GaussState<T>>(pState);
  Words<std::uint32_t> g = {s.x, s.pair.a, s.pair.b, s.pair.c, s.pair.borrow};
  const double mean = static_cast<double>(s.mean), stdDev = static_cast<double>(s.stdDev);
  std::int64_t i = 0;
  if (s.pair.nothingPending == 0) {
    pDst[i++] = gaussValue<T>(std::fma(stdDev, s.pair.u * s.pair.f, mean));
    s.pair.nothingPending = 1;
  }
  Pairs p;
  while (i < len) {
    // The call's remaining pairs, a lone last value's included, up to a block.
    const int count = static_cast<int>(std::min<std::int64_t>(kPairBlock, (len - i + 1) / 2));
    nextPairs(g, count, p);
    for (int k = 0; k < count; ++k, i += 2) {
      if (i + 1 < len) {
        const double deviation = stdDev * p.f[k];
        pDst[i] = gaussValue<T>(std::fma(deviation, p.v[k], mean));
        pDst[i + 1] = gaussValue<T>(std::fma(deviation, p.u[k], mean));
      } else {
        // The lone value; the pair's second waits in the state.
        pDst[i] = gaussValue<T>(std::fma(p.f[k], p.v[k] * stdDev, mean));
        s.pair.f = p.f[k];
        s.pair.u = p.u[k];
        s.pair.v = p.v[k];
        s.pair.nothingPending = 0;
      }
    }
  }
  s.x = g.x;
  s.pair.a = g.a;
  s.pair.b = g.b;
  s.pair.c = g.c;
  s.pair.borrow = g.borrow;
  write(pState, s);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsRandUniformGetSize_8u(int* pSize) { return stateSize<UniformState<Vyx8u>>(pSize); }
VyxStatus vyxsRandUniformGetSize_16s(int* pSize) { return stateSize<UniformState<Vyx16s>>(pSize); }
VyxStatus vyxsRandUniformGetSize_32f(int* pSize) { return stateSize<UniformState<Vyx32f>>(pSize); }
VyxStatus vyxsRandUniformGetSize_64f(int* pSize) { return stateSize<UniformState64>(pSize); }
VyxStatus vyxsRandGaussGetSize_8u(int* pSize) { return stateSize<GaussState<Vyx8u>>(pSize); }
VyxStatus vyxsRandGaussGetSize_16s(int* pSize) { return stateSize<GaussState<Vyx16s>>(pSize); }
VyxStatus vyxsRandGaussGetSize_32f(int* pSize) { return stateSize<GaussState<Vyx32f>>(pSize); }
VyxStatus vyxsRandGaussGetSize_64f(int* pSize) { return stateSize<GaussState<Vyx64f>>(pSize); }

VyxStatus vyxsRandUniformInit_8u(VyxsRandUniformState_8u* pState, Vyx8u low, Vyx8u high, unsigned int seed) { return uniformInit(pState, low, high, seed); }
VyxStatus vyxsRandUniformInit_16s(VyxsRandUniformState_16s* pState, Vyx16s low, Vyx16s high, unsigned int seed) { return uniformInit(pState, low, high, seed); }
VyxStatus vyxsRandUniformInit_32f(VyxsRandUniformState_32f* pState, Vyx32f low, Vyx32f high, unsigned int seed) { return uniformInit(pState, low, high, seed); }
VyxStatus vyxsRandUniformInit_64f(VyxsRandUniformState_64f* pState, Vyx64f low, Vyx64f high, unsigned int seed) { return uniformInit(pState, low, high, seed); }
VyxStatus vyxsRandGaussInit_8u(VyxsRandGaussState_8u* pState, Vyx8u mean, Vyx8u stdDev, unsigned int seed) { return gaussInit(pState, mean, stdDev, seed); }
VyxStatus vyxsRandGaussInit_16s(VyxsRandGaussState_16s* pState, Vyx16s mean, Vyx16s stdDev, unsigned int seed) { return gaussInit(pState, mean, stdDev, seed); }
VyxStatus vyxsRandGaussInit_32f(VyxsRandGaussState_32f* pState, Vyx32f mean, Vyx32f stdDev, unsigned int seed) { return gaussInit(pState, mean, stdDev, seed); }
VyxStatus vyxsRandGaussInit_64f(VyxsRandGaussState_64f* pState, Vyx64f mean, Vyx64f stdDev, unsigned int seed) { return gaussInit(pState, mean, stdDev, seed); }

VyxStatus vyxsRandUniform_8u(Vyx8u* pDst, int len, VyxsRandUniformState_8u* pState) { return uniform(pDst, len, pState); }
VyxStatus vyxsRandUniform_16s(Vyx16s* pDst, int len, VyxsRandUniformState_16s* pState) { return uniform(pDst, len, pState); }
VyxStatus vyxsRandUniform_32f(Vyx32f* pDst, int len, VyxsRandUniformState_32f* pState) { return uniform(pDst, len, pState); }
VyxStatus vyxsRandUniform_64f(Vyx64f* pDst, int len, VyxsRandUniformState_64f* pState) { return uniform(pDst, len, pState); }
VyxStatus vyxsRandGauss_8u(Vyx8u* pDst, int len, VyxsRandGaussState_8u* pState) { return gauss(pDst, len, pState); }
VyxStatus vyxsRandGauss_16s(Vyx16s* pDst, int len, VyxsRandGaussState_16s* pState) { return gauss(pDst, len, pState); }
VyxStatus vyxsRandGauss_32f(Vyx32f* pDst, int len, VyxsRandGaussState_32f* pState) { return gauss(pDst, len, pState); }
VyxStatus vyxsRandGauss_64f(Vyx64f* pDst, int len, VyxsRandGaussState_64f* pState) { return gauss(pDst, len, pState); }
// clang-format on
