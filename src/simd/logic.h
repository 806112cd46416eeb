// Bitwise operations on any element type, comparisons into lane masks, and selection.
#pragma once

#include <functional>

#include "simd/float_ops.h"

namespace vyx::simd {

namespace model {

// The bit patterns of two vectors combined word by word.
template <Element T, class F>
inline Vec<T> bitwise(F f, Vec<T> a, Vec<T> b) {
  const auto x = bitCast<std::uint64_t>(a), y = bitCast<std::uint64_t>(b);
  return bitCast<T>(lanes<std::uint64_t>(f, x, y));
}

}  // namespace model

// ---- Bitwise operations ----

template <Element T>
inline Vec<T> operator&(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_and_si512(bitCast<std::uint64_t>(a).raw, bitCast<std::uint64_t>(b).raw)});
#else
  return model::bitwise(std::bit_and<std::uint64_t>{}, a, b);
#endif
}

template <Element T>
inline Vec<T> operator|(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_or_si512(bitCast<std::uint64_t>(a).raw, bitCast<std::uint64_t>(b).raw)});
#else
  return model::bitwise(std::bit_or<std::uint64_t>{}, a, b);
#endif
}

template <Element T>
inline Vec<T> operator^(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_xor_si512(bitCast<std::uint64_t>(a).raw, bitCast<std::uint64_t>(b).raw)});
#else
  return model::bitwise(std::bit_xor<std::uint64_t>{}, a, b);
#endif
}

// a & ~b (the instruction's operands the other way round).
template <Element T>
inline Vec<T> andNot(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_andnot_si512(bitCast<std::uint64_t>(b).raw, bitCast<std::uint64_t>(a).raw)});
#else
  return model::bitwise([](std::uint64_t x, std::uint64_t y) { return x & ~y; }, a, b);
#endif
}

// Any function of three inputs bit by bit: bit k of kTable is the result for the input bits
// (a, b, c) that spell k in binary, a the most significant.
template <int kTable, Element T>
inline Vec<T> ternaryLogic(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_ternarylogic_epi64(bitCast<std::uint64_t>(a).raw, bitCast<std::uint64_t>(b).raw,
                                bitCast<std::uint64_t>(c).raw, kTable)});
#else
  const auto x = bitCast<std::uint64_t>(a), y = bitCast<std::uint64_t>(b),
             z = bitCast<std::uint64_t>(c);
  Vec<std::uint64_t> r;
  for (int k = 0; k < 8; ++k) {
    std::uint64_t word = 0;
    for (int bit = 0; bit < 64; ++bit) {
      const auto index =
          static_cast<unsigned>((((x.lane[k] >> bit) & 1U) << 2) |
                                (((y.lane[k] >> bit) & 1U) << 1) | ((z.lane[k] >> bit) & 1U));
      word |= static_cast<std::uint64_t>((kTable >> index) & 1) << bit;
    }
    r.lane[k] = word;
  }
  return bitCast<T>(r);
#endif
}

template <Element T>
inline Vec<T> operator~(Vec<T> a) {
  // The ones out of the compiler's sight: as a NOT, GCC makes a ternary operation whose other
  // two inputs it ties to the result's register, so that the register's last value becomes an
  // input, a chain from one step of a loop to the next. A XOR with a register of ones, hoisted
  // out of the loop, has none.
  return a ^ opaque(bitCast<T>(broadcast(~std::uint64_t{0})));
}

// The lanes where a & b has a bit set.
template <std::integral T>
inline Mask<T> testAny(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(T) == 1)
    return {_mm512_test_epi8_mask(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_test_epi16_mask(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_test_epi32_mask(a.raw, b.raw)};
  else
    return {_mm512_test_epi64_mask(a.raw, b.raw)};
#else
  Mask<T> m{0};
  for (int k = 0; k < kLanes<T>; ++k)
    if ((a.lane[k] & b.lane[k]) != 0) m = m | maskOf<T>(1ULL << k);
  return m;
#endif
}

// ---- Comparisons ----

// The 32 predicates of the floating-point comparison. The _O forms are false, the _U forms
// true where an operand is NaN; the _S forms signal on a quiet NaN, the _Q forms only on a
// signalling one.
enum class Compare : int {
  equalOQ = 0,
  lessOS = 1,
  lessEqualOS = 2,
  unorderedQ = 3,
  notEqualUQ = 4,
  notLessUS = 5,
  notLessEqualUS = 6,
  orderedQ = 7,
  equalUQ = 8,
  notGreaterEqualUS = 9,
  notGreaterUS = 10,
  falseOQ = 11,
  notEqualOQ = 12,
  greaterEqualOS = 13,
  greaterOS = 14,
  trueUQ = 15,
  equalOS = 16,
  lessOQ = 17,
  lessEqualOQ = 18,
  unorderedS = 19,
  notEqualUS = 20,
  notLessUQ = 21,
  notLessEqualUQ = 22,
  orderedS = 23,
  equalUS = 24,
  notGreaterEqualUQ = 25,
  notGreaterUQ = 26,
  falseOS = 27,
  notEqualOS = 28,
  greaterEqualOQ = 29,
  greaterOQ = 30,
  trueUS = 31
};

namespace model {

// The truth of predicate p for one pair, by the relation of its low four bits.
template <std::floating_point T>
inline bool compare(int p, T a, T b) {
  // The flags of the instruction, whatever the predicate, the constant ones too: a signalling
  // predicate raises the invalid flag for any NaN (comis), a quiet one for a signalling NaN
  // only (ucomis). In assembly, since Clang reads the intrinsics as plain comparisons and picks
  // either instruction.
  const bool signalling = ((p & 3) == 1 || (p & 3) == 2) != (p >= 16);
  if constexpr (std::same_as<T, float>) {
    if (signalling)
      __asm__ volatile("vcomiss %1, %0" : : "x"(a), "x"(b) : "cc");
    else
      __asm__ volatile("vucomiss %1, %0" : : "x"(a), "x"(b) : "cc");
  } else {
    if (signalling)
      __asm__ volatile("vcomisd %1, %0" : : "x"(a), "x"(b) : "cc");
    else
      __asm__ volatile("vucomisd %1, %0" : : "x"(a), "x"(b) : "cc");
  }
  const bool unordered = isNaN(a) || isNaN(b);
  bool less = false, equal = false, greater = false;
  if (!unordered) {
    // Comparisons of the processor itself, so that denormals-are-zero holds as it does there.
    if constexpr (std::same_as<T, float>) {
      less = _mm_comilt_ss(wide(a), wide(b));
      equal = _mm_comieq_ss(wide(a), wide(b));
    } else {
      less = _mm_comilt_sd(wide(a), wide(b));
      equal = _mm_comieq_sd(wide(a), wide(b));
    }
    greater = !less && !equal;
  }
  switch (p & 0xF) {
    case 0:
      return equal;
    case 1:
      return less;
    case 2:
      return less || equal;
    case 3:
      return unordered;
    case 4:
      return unordered || !equal;
    case 5:
      return unordered || !less;
    case 6:
      return unordered || greater;
    case 7:
      return !unordered;
    case 8:
      return unordered || equal;
    case 9:
      return unordered || less;
    case 10:
      return unordered || less || equal;
    case 11:
      return false;
    case 12:
      return !unordered && !equal;
    case 13:
      return greater || equal;
    case 14:
      return greater;
    default:
      return true;
  }
}

}  // namespace model

template <Compare kPredicate, std::floating_point T>
inline Mask<T> compare(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_cmp_ps_mask(a.raw, b.raw, static_cast<int>(kPredicate))};
  else
    return {_mm512_cmp_pd_mask(a.raw, b.raw, static_cast<int>(kPredicate))};
#else
  Mask<T> m{0};
  for (int k = 0; k < kLanes<T>; ++k)
    if (model::compare(static_cast<int>(kPredicate), a.lane[k], b.lane[k]))
      m = m | maskOf<T>(1ULL << k);
  return m;
#endif
}

// Integer comparisons by the signedness of T: _MM_CMPINT_EQ, LT, LE, (false), NE, NLT, NLE.
enum class CompareInt : int {
  equal = 0,
  less = 1,
  lessEqual = 2,
  notEqual = 4,
  greaterEqual = 5,
  greater = 6
};

template <CompareInt kPredicate, std::integral T>
inline Mask<T> compare(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr int p = static_cast<int>(kPredicate);
  constexpr bool kSigned = std::is_signed_v<T>;
  if constexpr (sizeof(T) == 1)
    return {kSigned ? _mm512_cmp_epi8_mask(a.raw, b.raw, p)
                    : _mm512_cmp_epu8_mask(a.raw, b.raw, p)};
  else if constexpr (sizeof(T) == 2)
    return {kSigned ? _mm512_cmp_epi16_mask(a.raw, b.raw, p)
                    : _mm512_cmp_epu16_mask(a.raw, b.raw, p)};
  else if constexpr (sizeof(T) == 4)
    return {kSigned ? _mm512_cmp_epi32_mask(a.raw, b.raw, p)
                    : _mm512_cmp_epu32_mask(a.raw, b.raw, p)};
  else
    return {kSigned ? _mm512_cmp_epi64_mask(a.raw, b.raw, p)
                    : _mm512_cmp_epu64_mask(a.raw, b.raw, p)};
#else
  Mask<T> m{0};
  for (int k = 0; k < kLanes<T>; ++k) {
    const T x = a.lane[k], y = b.lane[k];
    bool truth = false;
    switch (kPredicate) {
      case CompareInt::equal:
        truth = x == y;
        break;
      case CompareInt::less:
        truth = x < y;
        break;
      case CompareInt::lessEqual:
        truth = x <= y;
        break;
      case CompareInt::notEqual:
        truth = x != y;
        break;
      case CompareInt::greaterEqual:
        truth = x >= y;
        break;
      case CompareInt::greater:
        truth = x > y;
        break;
    }
    if (truth) m = m | maskOf<T>(1ULL << k);
  }
  return m;
#endif
}

// The everyday comparisons. On floats they are ordered and quiet: false where either operand
// is NaN (notEqual true), and no flag but for a signalling NaN.
template <Element T>
inline Mask<T> equal(Vec<T> a, Vec<T> b) {
  if constexpr (std::floating_point<T>)
    return compare<Compare::equalOQ>(a, b);
  else
    return compare<CompareInt::equal>(a, b);
}
template <Element T>
inline Mask<T> notEqual(Vec<T> a, Vec<T> b) {
  if constexpr (std::floating_point<T>)
    return compare<Compare::notEqualUQ>(a, b);
  else
    return compare<CompareInt::notEqual>(a, b);
}
template <Element T>
inline Mask<T> less(Vec<T> a, Vec<T> b) {
  if constexpr (std::floating_point<T>)
    return compare<Compare::lessOQ>(a, b);
  else
    return compare<CompareInt::less>(a, b);
}
template <Element T>
inline Mask<T> lessEqual(Vec<T> a, Vec<T> b) {
  if constexpr (std::floating_point<T>)
    return compare<Compare::lessEqualOQ>(a, b);
  else
    return compare<CompareInt::lessEqual>(a, b);
}
template <Element T>
inline Mask<T> greater(Vec<T> a, Vec<T> b) {
  if constexpr (std::floating_point<T>)
    return compare<Compare::greaterOQ>(a, b);
  else
    return compare<CompareInt::greater>(a, b);
}
template <Element T>
inline Mask<T> greaterEqual(Vec<T> a, Vec<T> b) {
  if constexpr (std::floating_point<T>)
    return compare<Compare::greaterEqualOQ>(a, b);
  else
    return compare<CompareInt::greaterEqual>(a, b);
}
// The lanes that hold a NaN.
template <std::floating_point T>
inline Mask<T> isNaN(Vec<T> a) {
  return compare<Compare::unorderedQ>(a, a);
}

// ---- Selection ----

// Lane k from a where mask bit k is set, else from b.
template <Element T>
inline Vec<T> select(Mask<T> m, Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_mask_blend_ps(m.bits, b.raw, a.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_mask_blend_pd(m.bits, b.raw, a.raw)};
  else if constexpr (sizeof(T) == 1)
    return {_mm512_mask_blend_epi8(m.bits, b.raw, a.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_mask_blend_epi16(m.bits, b.raw, a.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_mask_blend_epi32(m.bits, b.raw, a.raw)};
  else
    return {_mm512_mask_blend_epi64(m.bits, b.raw, a.raw)};
#else
  for (int k = 0; k < kLanes<T>; ++k)
    if (!m.test(k)) a.lane[k] = b.lane[k];
  return a;
#endif
}

// The mask of a vector's sign bits (lane k set where lane k is negative or -0.0).
template <Element T>
inline Mask<T> signs(Vec<T> a) {
  using S = SignedOf<T>;
  return maskOf<T>(compare<CompareInt::less>(bitCast<S>(a), zero<S>()).bits);
}

}  // namespace vyx::simd
