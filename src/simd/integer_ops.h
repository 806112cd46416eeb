// Integer arithmetic on vectors: wrapping and saturating sums, products, averages and shifts.
// Signedness comes from the element type: a shift right of int16_t lanes is arithmetic, of
// uint16_t lanes logical; saturation is to the range of the element type.
#pragma once

#include <algorithm>
#include <limits>

#include "simd/vector.h"

namespace vyx::simd {

namespace model {

// The wrapped sum, difference and product, computed on unsigned lanes.
template <std::integral T>
inline T wrappingAdd(T a, T b) {
  return static_cast<T>(static_cast<UnsignedOf<T>>(a) + static_cast<UnsignedOf<T>>(b));
}
template <std::integral T>
inline T wrappingSub(T a, T b) {
  return static_cast<T>(static_cast<UnsignedOf<T>>(a) - static_cast<UnsignedOf<T>>(b));
}
template <std::integral T>
inline T wrappingMul(T a, T b) {
  using U = UnsignedOf<T>;
  using Wide = std::conditional_t<(sizeof(T) < 4), std::uint32_t, U>;  // no promotion to int
  return static_cast<T>(
      static_cast<U>(static_cast<Wide>(static_cast<U>(a)) * static_cast<Wide>(static_cast<U>(b))));
}
template <std::integral T>
inline T saturate(std::int64_t x) {
  using L = std::numeric_limits<T>;
  return static_cast<T>(std::clamp<std::int64_t>(x, L::min(), L::max()));
}

}  // namespace model

// ---- Wrapping sums and differences ----

template <std::integral T>
inline Vec<T> operator+(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 1)
    return {_mm512_add_epi8(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_add_epi16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_add_epi32(a.raw, b.raw)};
  else
    return {_mm512_add_epi64(a.raw, b.raw)};
#else
  return model::lanes<T>(model::wrappingAdd<T>, a, b);
#endif
}

template <std::integral T>
inline Vec<T> operator-(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 1)
    return {_mm512_sub_epi8(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_sub_epi16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_sub_epi32(a.raw, b.raw)};
  else
    return {_mm512_sub_epi64(a.raw, b.raw)};
#else
  return model::lanes<T>(model::wrappingSub<T>, a, b);
#endif
}

// ---- Saturating sums and differences of 8- and 16-bit lanes ----

template <std::integral T>
requires(sizeof(T) <= 2) inline Vec<T> addSaturated(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 1)
    return {kSigned ? _mm512_adds_epi8(a.raw, b.raw) : _mm512_adds_epu8(a.raw, b.raw)};
  else
    return {kSigned ? _mm512_adds_epi16(a.raw, b.raw) : _mm512_adds_epu16(a.raw, b.raw)};
#else
  return model::lanes<T>([](T x, T y) { return model::saturate<T>(std::int64_t{x} + y); }, a, b);
#endif
}

template <std::integral T>
requires(sizeof(T) <= 2) inline Vec<T> subSaturated(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 1)
    return {kSigned ? _mm512_subs_epi8(a.raw, b.raw) : _mm512_subs_epu8(a.raw, b.raw)};
  else
    return {kSigned ? _mm512_subs_epi16(a.raw, b.raw) : _mm512_subs_epu16(a.raw, b.raw)};
#else
  return model::lanes<T>([](T x, T y) { return model::saturate<T>(std::int64_t{x} - y); }, a, b);
#endif
}

// (a + b + 1) >> 1 without overflow, on unsigned 8- and 16-bit lanes.
template <std::unsigned_integral T>
requires(sizeof(T) <= 2) inline Vec<T> averageRounded(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 1)
    return {_mm512_avg_epu8(a.raw, b.raw)};
  else
    return {_mm512_avg_epu16(a.raw, b.raw)};
#else
  return model::lanes<T>([](T x, T y) { return static_cast<T>((unsigned{x} + y + 1) >> 1); }, a, b);
#endif
}

// ---- Products ----

// The low half of each product, for 16-, 32- and 64-bit lanes.
template <std::integral T>
requires(sizeof(T) >= 2) inline Vec<T> operator*(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 2)
    return {_mm512_mullo_epi16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_mullo_epi32(a.raw, b.raw)};
  else
    return {_mm512_mullo_epi64(a.raw, b.raw)};
#else
  return model::lanes<T>(model::wrappingMul<T>, a, b);
#endif
}

// The high 16 bits of each 32-bit product of 16-bit lanes.
template <std::integral T>
requires(sizeof(T) == 2) inline Vec<T> mulHigh(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::is_signed_v<T>)
    return {_mm512_mulhi_epi16(a.raw, b.raw)};
  else
    return {_mm512_mulhi_epu16(a.raw, b.raw)};
#else
  using Wide = std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>;
  return model::lanes<T>(
      [](T x, T y) { return static_cast<T>((static_cast<Wide>(x) * static_cast<Wide>(y)) >> 16); },
      a, b);
#endif
}

// (a * b + 0x4000) >> 15 on signed 16-bit lanes, kept to 16 bits (0x8000 * 0x8000 wraps).
inline Vec<std::int16_t> mulHighRounded(Vec<std::int16_t> a, Vec<std::int16_t> b) {
#if VYX_SIMD_NATIVE
  return {_mm512_mulhrs_epi16(a.raw, b.raw)};
#else
  return model::lanes<std::int16_t>(
      [](std::int16_t x, std::int16_t y) {
        return static_cast<std::int16_t>(((std::int32_t{x} * y >> 14) + 1) >> 1);
      },
      a, b);
#endif
}

// The full 64-bit products of the even 32-bit lanes (the low half of each 64-bit lane), signed
// or unsigned by T.
template <std::integral T>
requires(sizeof(T) == 4) inline Vec<
    std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>> mulEven(Vec<T> a,
                                                                                  Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::is_signed_v<T>)
    return {_mm512_mul_epi32(a.raw, b.raw)};
  else
    return {_mm512_mul_epu32(a.raw, b.raw)};
#else
  using Wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
  Vec<Wide> r;
  for (int k = 0; k < kLanes<Wide>; ++k)
    r.lane[k] =
        static_cast<Wide>(static_cast<Wide>(a.lane[2 * k]) * static_cast<Wide>(b.lane[2 * k]));
  return r;
#endif
}

// Pairs of 16-bit products summed into 32-bit lanes: a[2k] * b[2k] + a[2k+1] * b[2k+1] (the sum
// wraps only for four -32768 operands).
inline Vec<std::int32_t> mulAddPairs(Vec<std::int16_t> a, Vec<std::int16_t> b) {
#if VYX_SIMD_NATIVE
  return {_mm512_madd_epi16(a.raw, b.raw)};
#else
  Vec<std::int32_t> r;
  for (int k = 0; k < 16; ++k) {
    const std::int64_t sum = std::int64_t{a.lane[2 * k]} * b.lane[2 * k] +
                             std::int64_t{a.lane[2 * k + 1]} * b.lane[2 * k + 1];
    r.lane[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
  }
  return r;
#endif
}

// ---- Absolute value, minimum and maximum ----

// |a| on signed lanes; the minimum of the type stays as it is.
template <std::signed_integral T>
inline Vec<T> abs(Vec<T> a) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 1)
    return {_mm512_abs_epi8(a.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_abs_epi16(a.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_abs_epi32(a.raw)};
  else
    return {_mm512_abs_epi64(a.raw)};
#else
  return model::lanes<T>([](T x) { return x < 0 ? model::wrappingSub(T(0), x) : x; }, a);
#endif
}

template <std::integral T>
inline Vec<T> min(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 1)
    return {kSigned ? _mm512_min_epi8(a.raw, b.raw) : _mm512_min_epu8(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {kSigned ? _mm512_min_epi16(a.raw, b.raw) : _mm512_min_epu16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {kSigned ? _mm512_min_epi32(a.raw, b.raw) : _mm512_min_epu32(a.raw, b.raw)};
  else
    return {kSigned ? _mm512_min_epi64(a.raw, b.raw) : _mm512_min_epu64(a.raw, b.raw)};
#else
  return model::lanes<T>([](T x, T y) { return y < x ? y : x; }, a, b);
#endif
}

template <std::integral T>
inline Vec<T> max(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 1)
    return {kSigned ? _mm512_max_epi8(a.raw, b.raw) : _mm512_max_epu8(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {kSigned ? _mm512_max_epi16(a.raw, b.raw) : _mm512_max_epu16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {kSigned ? _mm512_max_epi32(a.raw, b.raw) : _mm512_max_epu32(a.raw, b.raw)};
  else
    return {kSigned ? _mm512_max_epi64(a.raw, b.raw) : _mm512_max_epu64(a.raw, b.raw)};
#else
  return model::lanes<T>([](T x, T y) { return y > x ? y : x; }, a, b);
#endif
}

// ---- Shifts of 16-, 32- and 64-bit lanes, right arithmetic for signed T ----

namespace model {

// A shift by count bits; a count at or beyond the width gives 0, or the sign for an
// arithmetic shift right.
template <std::integral T>
inline T shiftLeft(T x, std::uint64_t count) {
  if (count >= sizeof(T) * 8) return T(0);
  return static_cast<T>(static_cast<UnsignedOf<T>>(static_cast<UnsignedOf<T>>(x) << count));
}
template <std::integral T>
inline T shiftRight(T x, std::uint64_t count) {
  if constexpr (std::is_signed_v<T>) {
    if (count >= sizeof(T) * 8) return x < 0 ? T(-1) : T(0);
    return static_cast<T>(x >> count);
  } else {
    if (count >= sizeof(T) * 8) return T(0);
    return static_cast<T>(x >> count);
  }
}

}  // namespace model

// Every lane shifted by the same count, any count (one at or beyond the width as above).
template <std::integral T>
requires(sizeof(T) >= 2) inline Vec<T> shiftLeft(Vec<T> a, std::uint64_t count) {
#if VYX_SIMD_NATIVE
  const __m128i n = _mm_cvtsi64_si128(static_cast<long long>(count));
  if constexpr (sizeof(T) == 2)
    return {_mm512_sll_epi16(a.raw, n)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_sll_epi32(a.raw, n)};
  else
    return {_mm512_sll_epi64(a.raw, n)};
#else
  return model::lanes<T>([count](T x) { return model::shiftLeft(x, count); }, a);
#endif
}

template <std::integral T>
requires(sizeof(T) >= 2) inline Vec<T> shiftRight(Vec<T> a, std::uint64_t count) {
#if VYX_SIMD_NATIVE
  const __m128i n = _mm_cvtsi64_si128(static_cast<long long>(count));
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 2)
    return {kSigned ? _mm512_sra_epi16(a.raw, n) : _mm512_srl_epi16(a.raw, n)};
  else if constexpr (sizeof(T) == 4)
    return {kSigned ? _mm512_sra_epi32(a.raw, n) : _mm512_srl_epi32(a.raw, n)};
  else
    return {kSigned ? _mm512_sra_epi64(a.raw, n) : _mm512_srl_epi64(a.raw, n)};
#else
  return model::lanes<T>([count](T x) { return model::shiftRight(x, count); }, a);
#endif
}

// Each lane shifted by the count in the same lane of counts (read as unsigned).
template <std::integral T>
requires(sizeof(T) >= 2) inline Vec<T> shiftLeftEach(Vec<T> a, Vec<T> counts) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 2)
    return {_mm512_sllv_epi16(a.raw, counts.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_sllv_epi32(a.raw, counts.raw)};
  else
    return {_mm512_sllv_epi64(a.raw, counts.raw)};
#else
  return model::lanes<T>(
      [](T x, T n) { return model::shiftLeft(x, static_cast<UnsignedOf<T>>(n)); }, a, counts);
#endif
}

template <std::integral T>
requires(sizeof(T) >= 2) inline Vec<T> shiftRightEach(Vec<T> a, Vec<T> counts) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 2)
    return {kSigned ? _mm512_srav_epi16(a.raw, counts.raw) : _mm512_srlv_epi16(a.raw, counts.raw)};
  else if constexpr (sizeof(T) == 4)
    return {kSigned ? _mm512_srav_epi32(a.raw, counts.raw) : _mm512_srlv_epi32(a.raw, counts.raw)};
  else
    return {kSigned ? _mm512_srav_epi64(a.raw, counts.raw) : _mm512_srlv_epi64(a.raw, counts.raw)};
#else
  return model::lanes<T>(
      [](T x, T n) { return model::shiftRight(x, static_cast<UnsignedOf<T>>(n)); }, a, counts);
#endif
}

// Rotation left of each 64-bit lane by the count (mod 64) in the same lane of counts.
template <std::integral T>
requires(sizeof(T) == 8) inline Vec<T> rotateLeftEach(Vec<T> a, Vec<T> counts) {
#if VYX_SIMD_NATIVE
  return {_mm512_rolv_epi64(a.raw, counts.raw)};
#else
  return model::lanes<T>(
      [](T x, T n) {
        return static_cast<T>(std::rotl(static_cast<std::uint64_t>(x), static_cast<int>(n & 63)));
      },
      a, counts);
#endif
}

}  // namespace vyx::simd
