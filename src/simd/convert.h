// Widening, narrowing, and conversions between integers and floats.
//
// Float to integer: an out-of-range or NaN lane gives the integer indefinite value, the
// minimum of a signed type and the maximum of an unsigned one, as the instructions do; the
// forms rounded by the control register or toward zero raise the invalid flag for such a lane
// and the inexact flag for a rounded one, in the model as on the processor.
#pragma once

#include <limits>

#include "simd/float_ops.h"
#include "simd/integer_ops.h"

namespace vyx::simd {

template <Element T>
using Wider = std::conditional_t<
    std::same_as<T, float>, double,
    std::conditional_t<
        sizeof(T) == 1, std::conditional_t<std::is_signed_v<T>, std::int16_t, std::uint16_t>,
        std::conditional_t<sizeof(T) == 2,
                           std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>,
                           std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>>>;

#if VYX_SIMD_NATIVE
namespace native {

// Halves of a register and their concatenation. Written as shuffles, since the cast
// intrinsics of GCC 12 raise false warnings of uninitialized use.
template <Element T>
inline __m256i halfOf(Vec<T> v, bool upper) {
  const __m512i bits = bitCast<std::uint64_t>(v).raw;
  return upper ? __m256i(__builtin_shufflevector(bits, bits, 4, 5, 6, 7))
               : __m256i(__builtin_shufflevector(bits, bits, 0, 1, 2, 3));
}

inline __m512i concatenate(__m256i lower, __m256i upper) {
  return __m512i(__builtin_shufflevector(lower, upper, 0, 1, 2, 3, 4, 5, 6, 7));
}

template <Element T>
inline Vec<Wider<T>> widenHalf(__m256i half) {
  if constexpr (std::same_as<T, float>)
    return {_mm512_cvtps_pd(_mm256_castsi256_ps(half))};
  else if constexpr (sizeof(T) == 1 && std::is_signed_v<T>)
    return {_mm512_cvtepi8_epi16(half)};
  else if constexpr (sizeof(T) == 1)
    return {_mm512_cvtepu8_epi16(half)};
  else if constexpr (sizeof(T) == 2 && std::is_signed_v<T>)
    return {_mm512_cvtepi16_epi32(half)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_cvtepu16_epi32(half)};
  else if constexpr (std::is_signed_v<T>)
    return {_mm512_cvtepi32_epi64(half)};
  else
    return {_mm512_cvtepu32_epi64(half)};
}

// One wide vector narrowed to half a register, saturated to the range of Narrow.
template <std::integral Narrow, std::integral Wide>
requires(sizeof(Wide) == 2 * sizeof(Narrow)) inline __m256i narrowHalfSaturated(Vec<Wide> v) {
  __m512i x = v.raw;
  if constexpr (std::is_signed_v<Wide> && std::is_unsigned_v<Narrow>) {
    // Negative values become 0 first; the unsigned conversion saturates the rest.
    x = max(v, zero<Wide>()).raw;
  }
  constexpr bool kSigned = std::is_signed_v<Narrow>;
  if constexpr (sizeof(Wide) == 2)
    return kSigned ? _mm512_cvtsepi16_epi8(x) : _mm512_cvtusepi16_epi8(x);
  else if constexpr (sizeof(Wide) == 4)
    return kSigned ? _mm512_cvtsepi32_epi16(x) : _mm512_cvtusepi32_epi16(x);
  else
    return kSigned ? _mm512_cvtsepi64_epi32(x) : _mm512_cvtusepi64_epi32(x);
}

// Signed 16- or 32-bit lanes of two vectors narrowed with saturation by the pack instructions,
// which interleave the vectors' 128-bit blocks; a permute of 64-bit words puts the lanes back
// in order. Two instructions where narrowing each half takes three.
template <std::integral Narrow, std::integral Wide>
requires(std::is_signed_v<Wide> && sizeof(Wide) <= 4) inline __m512i
    packSaturated(Vec<Wide> lower, Vec<Wide> upper) {
  constexpr bool kSigned = std::is_signed_v<Narrow>;
  __m512i packed;
  if constexpr (sizeof(Wide) == 2)
    packed = kSigned ? _mm512_packs_epi16(lower.raw, upper.raw)
                     : _mm512_packus_epi16(lower.raw, upper.raw);
  else
    packed = kSigned ? _mm512_packs_epi32(lower.raw, upper.raw)
                     : _mm512_packus_epi32(lower.raw, upper.raw);
  return _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), packed);
}

template <std::integral Narrow, std::integral Wide>
requires(sizeof(Wide) == 2 * sizeof(Narrow)) inline __m256i narrowHalfWrapping(Vec<Wide> v) {
  if constexpr (sizeof(Wide) == 2)
    return _mm512_cvtepi16_epi8(v.raw);
  else if constexpr (sizeof(Wide) == 4)
    return _mm512_cvtepi32_epi16(v.raw);
  else
    return _mm512_cvtepi64_epi32(v.raw);
}

}  // namespace native
#endif

#if !VYX_SIMD_NATIVE
namespace model {
// One lane widened; a float by the scalar instruction (GCC 12 fails to compile the loops of
// the plain cast at -O3).
template <Element T>
inline Wider<T> widen(T x) {
  if constexpr (std::same_as<T, float>)
    return scalar(_mm_cvtss_sd(_mm_setzero_pd(), wide(x)));
  else
    return static_cast<Wider<T>>(x);
}
}  // namespace model
#endif

// The lower or upper half of the lanes of v, widened to elements twice as wide (sign- or
// zero-extended by the signedness of T; float to double exactly).
template <Element T>
requires(sizeof(T) <= 4) inline Vec<Wider<T>> widenLower(Vec<T> v) {
#if VYX_SIMD_NATIVE
  return native::widenHalf<T>(native::halfOf(v, false));
#else
  Vec<Wider<T>> r;
  for (int k = 0; k < kLanes<Wider<T>>; ++k) r.lane[k] = model::widen(v.lane[k]);
  return r;
#endif
}

template <Element T>
requires(sizeof(T) <= 4) inline Vec<Wider<T>> widenUpper(Vec<T> v) {
#if VYX_SIMD_NATIVE
  return native::widenHalf<T>(native::halfOf(v, true));
#else
  Vec<Wider<T>> r;
  constexpr int kHalf = kLanes<Wider<T>>;
  for (int k = 0; k < kHalf; ++k) r.lane[k] = model::widen(v.lane[kHalf + k]);
  return r;
#endif
}

// The kLanes<Wider<T>> elements from p widened as widenLower does, by one conversion that
// reads memory: no register load and no lane permute before it. No alignment required.
template <Element T>
requires(sizeof(T) <= 4) inline Vec<Wider<T>> loadWidened(const T* p) {
#if VYX_SIMD_NATIVE
  return native::widenHalf<T>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
#else
  Vec<T> v = zero<T>();
  std::memcpy(v.lane, model::bytes(p), kVectorBytes / 2);
  return widenLower(v);
#endif
}

// The two 4-byte elements of the 8 bytes at base + index[k] * kScale, for eight 64-bit indices,
// apart and widened as widenLower does: lane k of `first` from the lower one, lane k of
// `second` from the upper. By one plain load a lane and blends, as gatherByLoads, then two
// shuffles within 128-bit blocks, where a gather of the pairs and a lane-crossing permute to
// split them queue on the one port of such permutes.
template <Element T>
struct ElementPairs {
  Vec<T> first, second;
};
template <Element T, int kScale, std::integral I>
requires(sizeof(T) == 4 && sizeof(I) == 8 &&
         (kScale == 1 || kScale == 2 || kScale == 4 ||
          kScale == 8)) inline ElementPairs<Wider<T>> gatherPairsWidened(const void* base,
                                                                         Vec<I> index) {
  return detail::combineLaneWords<kScale>(base, index, [](auto lane) {
#if VYX_SIMD_NATIVE
    // The pairs of lanes a, a + 1, a + 4 and a + 5, so that each 128-bit block of the shuffles
    // gathers four consecutive lanes: lanes 0 to 3 from the lower blocks, 4 to 7 from the upper.
    auto four = [&](int a) {
      __m256d r = _mm256_blend_pd(lane(a), lane(a + 1), 0x2);
      r = _mm256_blend_pd(r, lane(a + 4), 0x4);
      return _mm256_castpd_ps(_mm256_blend_pd(r, lane(a + 5), 0x8));
    };
    const __m256 low = four(0), high = four(2);
    return ElementPairs<Wider<T>>{
        native::widenHalf<T>(_mm256_castps_si256(_mm256_shuffle_ps(low, high, 0x88))),
        native::widenHalf<T>(_mm256_castps_si256(_mm256_shuffle_ps(low, high, 0xDD)))};
#else
    ElementPairs<Wider<T>> r;
    for (int k = 0; k < kLanes<I>; ++k) {
      T pair[2];
      const std::uint64_t word = lane(k);
      std::memcpy(pair, &word, sizeof pair);
      r.first.lane[k] = model::widen(pair[0]);
      r.second.lane[k] = model::widen(pair[1]);
    }
    return r;
#endif
  });
}

// lower and upper narrowed to Narrow with saturation, in order: the lanes of lower first.
// A signed source saturates to an unsigned destination with negative values at 0. An unsigned
// source is read as signed where the destination is signed, as the instructions read it: its
// values from 2^(w-1) on are negative, and saturate to the minimum or keep their low bits.
template <std::integral Narrow, std::integral Wide>
requires(sizeof(Wide) == 2 * sizeof(Narrow)) inline Vec<Narrow> narrowSaturated(Vec<Wide> lower,
                                                                                Vec<Wide> upper) {
#if VYX_SIMD_NATIVE
  if constexpr (std::is_signed_v<Wide> && sizeof(Wide) <= 4)
    return {native::packSaturated<Narrow>(lower, upper)};
  else
    return {native::concatenate(native::narrowHalfSaturated<Narrow>(lower),
                                native::narrowHalfSaturated<Narrow>(upper))};
#else
  Vec<Narrow> r;
  constexpr int kHalf = kLanes<Wide>;
  using Read = std::conditional_t<std::is_signed_v<Narrow>, SignedOf<Wide>, Wide>;
  auto saturate = [](Wide wide) -> Narrow {
    using L = std::numeric_limits<Narrow>;
    const auto x = static_cast<Read>(wide);
    if constexpr (std::is_signed_v<Read>) {
      if (x < static_cast<std::int64_t>(L::min())) return L::min();
    }
    if (static_cast<std::uint64_t>(x) > static_cast<std::uint64_t>(L::max()) &&
        !(std::is_signed_v<Read> && x < 0))
      return L::max();
    return static_cast<Narrow>(x);
  };
  for (int k = 0; k < kHalf; ++k) {
    r.lane[k] = saturate(lower.lane[k]);
    r.lane[kHalf + k] = saturate(upper.lane[k]);
  }
  return r;
#endif
}

// lower and upper narrowed to Narrow by keeping the low bits, in order.
template <std::integral Narrow, std::integral Wide>
requires(sizeof(Wide) == 2 * sizeof(Narrow)) inline Vec<Narrow> narrowWrapping(Vec<Wide> lower,
                                                                               Vec<Wide> upper) {
#if VYX_SIMD_NATIVE
  return {native::concatenate(native::narrowHalfWrapping<Narrow>(lower),
                              native::narrowHalfWrapping<Narrow>(upper))};
#else
  Vec<Narrow> r;
  constexpr int kHalf = kLanes<Wide>;
  for (int k = 0; k < kHalf; ++k) {
    r.lane[k] = static_cast<Narrow>(lower.lane[k]);
    r.lane[kHalf + k] = static_cast<Narrow>(upper.lane[k]);
  }
  return r;
#endif
}

// The lanes of v narrowed to Narrow by keeping the low bits, stored at p in order: a narrowing
// store, where narrowing in a register first and storing that leaves the compilers a move of
// the half-width result to make. No alignment required.
template <std::integral Narrow, std::integral Wide>
requires(sizeof(Wide) == 2 * sizeof(Narrow)) inline void storeNarrowed(Narrow* p, Vec<Wide> v) {
#if VYX_SIMD_NATIVE
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), native::narrowHalfWrapping<Narrow>(v));
#else
  for (int k = 0; k < kLanes<Wide>; ++k) {
    const auto x = static_cast<Narrow>(v.lane[k]);
    std::memcpy(model::bytes(p) + static_cast<std::size_t>(k) * sizeof(Narrow), &x, sizeof x);
  }
#endif
}

// The same for the lanes in m alone; memory outside them is not written.
template <std::integral Narrow, std::integral Wide>
requires(sizeof(Wide) == 2 * sizeof(Narrow)) inline void storeNarrowed(Narrow* p, Mask<Wide> m,
                                                                       Vec<Wide> v) {
#if VYX_SIMD_NATIVE
  if constexpr (sizeof(Wide) == 2)
    _mm512_mask_cvtepi16_storeu_epi8(p, m.bits, v.raw);
  else if constexpr (sizeof(Wide) == 4)
    _mm512_mask_cvtepi32_storeu_epi16(p, m.bits, v.raw);
  else
    _mm512_mask_cvtepi64_storeu_epi32(p, m.bits, v.raw);
#else
  for (int k = 0; k < kLanes<Wide>; ++k)
    if (m.test(k)) {
      const auto x = static_cast<Narrow>(v.lane[k]);
      std::memcpy(model::bytes(p) + static_cast<std::size_t>(k) * sizeof(Narrow), &x, sizeof x);
    }
#endif
}

// ---- Between floats and integers of the same width ----

namespace model {

// x rounded to an integral value: by the control register, or as told, raising nothing.
template <int kImmediate, std::floating_point F>
inline F roundIntegral(F x) {
  if constexpr (std::same_as<F, float>)
    return scalar(_mm_round_ss(wide(x), wide(x), kImmediate));
  else
    return scalar(_mm_round_sd(wide(x), wide(x), kImmediate));
}

// Whether an integral value (not NaN) lies in the range of I.
template <std::integral I, std::floating_point F>
inline bool fitsInteger(F r) {
  // 2^31 or 2^32 (2^63 or 2^64), exactly: the maximum rounds up to it.
  constexpr F kTop = static_cast<F>(static_cast<double>(std::numeric_limits<I>::max()) + 1.0);
  constexpr F kBottom = std::is_signed_v<I> ? -kTop : F(0);
  // Quiet comparisons: an instruction with suppressed exceptions raises nothing for a NaN.
  return __builtin_isgreaterequal(r, kBottom) && __builtin_isless(r, kTop);
}

// An integral value in the range of I, converted by its bits: a compiler's own conversion may
// raise flags that the instruction does not (an unsigned one without AVX-512 subtracts 2^31
// or converts a value out of the signed range, and keeps the other result).
template <std::integral I, std::floating_point F>
inline I integralBits(F r) {
  using Bits = UnsignedOf<F>;
  constexpr int kFraction = std::numeric_limits<F>::digits - 1;
  constexpr int kBias = std::numeric_limits<F>::max_exponent - 1;
  constexpr Bits kExponentMask = (Bits(1) << (sizeof(F) * 8 - 1 - kFraction)) - 1;
  const Bits bits = std::bit_cast<Bits>(r);
  const int exponent = static_cast<int>((bits >> kFraction) & kExponentMask) - kBias;
  if (exponent < 0) return 0;  // an integral value below 1 in magnitude is a zero
  const std::uint64_t significand = (bits & ((Bits(1) << kFraction) - 1)) | (Bits(1) << kFraction);
  const std::uint64_t magnitude = exponent >= kFraction ? significand << (exponent - kFraction)
                                                        : significand >> (kFraction - exponent);
  return static_cast<I>((bits >> (sizeof(F) * 8 - 1)) != 0 ? 0 - magnitude : magnitude);
}

// An integral value (or NaN) converted to I, or I's indefinite value where out of range.
template <std::integral I, std::floating_point F>
inline I integralToInteger(F r) {
  constexpr I kIndefinite =
      std::is_signed_v<I> ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
  return fitsInteger<I>(r) ? integralBits<I>(r) : kIndefinite;
}

// The exception flags of the control register, sticky as the instructions leave them.
constexpr std::uint32_t kInvalidFlag = 0x01, kInexactFlag = 0x20;
inline void raiseFlags(std::uint32_t flags) { writeMxcsr(readMxcsr() | flags); }

// kSuppressed: the conversion raises no flag. A NaN, signalling ones too, is then told by its
// bits, since the rounding instruction would raise the invalid flag. Otherwise the flags are
// the instruction's: invalid for a NaN or a value whose rounding leaves the range of I (the
// indefinite value is written, nothing is inexact), else inexact where the rounding changed
// the value.
template <std::integral I, int kImmediate, bool kSuppressed = false, std::floating_point F>
inline I toInteger(F x) {
  using Bits = UnsignedOf<F>;
  constexpr Bits kMagnitude = std::numeric_limits<Bits>::max() >> 1;
  if (kSuppressed && (std::bit_cast<Bits>(x) & kMagnitude) >
                         std::bit_cast<Bits>(std::numeric_limits<F>::infinity()))
    return integralToInteger<I>(std::numeric_limits<F>::quiet_NaN());
  const F r = roundIntegral<kImmediate | _MM_FROUND_NO_EXC>(x);
  if constexpr (!kSuppressed) {
    if (!fitsInteger<I>(r))
      raiseFlags(kInvalidFlag);
    else if (std::bit_cast<Bits>(r) != std::bit_cast<Bits>(x))  // no compare: it flags denormals
      raiseFlags(kInexactFlag);
  }
  return integralToInteger<I>(r);
}

// An integer converted by the scalar instruction, rounded by the control register. The
// instruction takes signed 64-bit values; an unsigned one from 2^63 on is halved first, its
// lost bit kept as a sticky bit, so that the halved value rounds as the whole one would, and
// doubled exactly after.
//
// The instruction is written out: Clang reads the intrinsic as a plain conversion, and turns a
// loop of unsigned 32-bit lanes into a vector sum of their two halves biased by powers of two,
// whose zero is -0 when rounding down. Volatile, since it reads the control register: it stays
// between the writes of that register around it.
template <std::floating_point F, std::integral I>
inline F integerToFloat(I x) {
  auto fromSigned = [](std::int64_t v) -> F {
    if constexpr (std::same_as<F, float>) {
      __m128 r = _mm_setzero_ps();
      __asm__ volatile("vcvtsi2ssq %1, %0, %0" : "+x"(r) : "rm"(v));
      return scalar(r);
    } else {
      __m128d r = _mm_setzero_pd();
      __asm__ volatile("vcvtsi2sdq %1, %0, %0" : "+x"(r) : "rm"(v));
      return scalar(r);
    }
  };
  if constexpr (std::is_signed_v<I> || sizeof(I) < 8) {
    return fromSigned(static_cast<std::int64_t>(x));
  } else {
    if (x >> 63 == 0) return fromSigned(static_cast<std::int64_t>(x));
    const F half = fromSigned(static_cast<std::int64_t>((x >> 1) | (x & 1)));
    return add(half, half);
  }
}

}  // namespace model

// Float lanes to integers of the same width (I one of the 32-bit integers for float, 64-bit
// for double), rounded by the control register.
template <std::integral I, std::floating_point F>
requires(sizeof(I) == sizeof(F)) inline Vec<I> convertTo(Vec<F> v) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<I>;
  if constexpr (std::same_as<F, float>)
    return {kSigned ? _mm512_cvtps_epi32(v.raw) : _mm512_cvtps_epu32(v.raw)};
  else
    return {kSigned ? _mm512_cvtpd_epi64(v.raw) : _mm512_cvtpd_epu64(v.raw)};
#else
  return model::lanes<I>([](F x) { return model::toInteger<I, _MM_FROUND_CUR_DIRECTION>(x); }, v);
#endif
}

// The same, rounded as told, raising no flag.
template <std::integral I, Rounding kRounding, std::floating_point F>
requires(sizeof(I) == sizeof(F)) inline Vec<I> convertTo(Vec<F> v) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  constexpr bool kSigned = std::is_signed_v<I>;
  if constexpr (std::same_as<F, float>)
    return {kSigned ? _mm512_cvt_roundps_epi32(v.raw, kMode)
                    : _mm512_cvt_roundps_epu32(v.raw, kMode)};
  else
    return {kSigned ? _mm512_cvt_roundpd_epi64(v.raw, kMode)
                    : _mm512_cvt_roundpd_epu64(v.raw, kMode)};
#else
  return model::lanes<I>(
      [](F x) { return model::toInteger<I, static_cast<int>(kRounding), true>(x); }, v);
#endif
}

// Float lanes to integers of the same width, rounded toward zero.
template <std::integral I, std::floating_point F>
requires(sizeof(I) == sizeof(F)) inline Vec<I> truncateTo(Vec<F> v) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<I>;
  if constexpr (std::same_as<F, float>)
    return {kSigned ? _mm512_cvttps_epi32(v.raw) : _mm512_cvttps_epu32(v.raw)};
  else
    return {kSigned ? _mm512_cvttpd_epi64(v.raw) : _mm512_cvttpd_epu64(v.raw)};
#else
  return model::lanes<I>(
      [](F x) { return model::toInteger<I, static_cast<int>(Rounding::towardZero)>(x); }, v);
#endif
}

// truncateTo for the lanes of m, 0 in the others, which raise no flag whatever they hold.
template <std::integral I, std::floating_point F>
requires(sizeof(I) == sizeof(F)) inline Vec<I> truncateToMasked(Mask<F> m, Vec<F> v) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<I>;
  if constexpr (std::same_as<F, float>)
    return {kSigned ? _mm512_maskz_cvttps_epi32(m.bits, v.raw)
                    : _mm512_maskz_cvttps_epu32(m.bits, v.raw)};
  else
    return {kSigned ? _mm512_maskz_cvttpd_epi64(m.bits, v.raw)
                    : _mm512_maskz_cvttpd_epu64(m.bits, v.raw)};
#else
  Vec<I> r = zero<I>();
  for (int k = 0; k < kLanes<F>; ++k)
    if (m.test(k))
      r.lane[k] = model::toInteger<I, static_cast<int>(Rounding::towardZero)>(v.lane[k]);
  return r;
#endif
}

// Integer lanes to floats of the same width, rounded by the control register.
template <std::floating_point F, std::integral I>
requires(sizeof(I) == sizeof(F)) inline Vec<F> convertTo(Vec<I> v) {
#if VYX_SIMD_NATIVE
  constexpr bool kSigned = std::is_signed_v<I>;
  if constexpr (std::same_as<F, float>)
    return {kSigned ? _mm512_cvtepi32_ps(v.raw) : _mm512_cvtepu32_ps(v.raw)};
  else
    return {kSigned ? _mm512_cvtepi64_pd(v.raw) : _mm512_cvtepu64_pd(v.raw)};
#else
  return model::lanes<F>(model::integerToFloat<F, I>, v);
#endif
}

// The same, rounded as told, raising no flag.
template <std::floating_point F, Rounding kRounding, std::integral I>
requires(sizeof(I) == sizeof(F)) inline Vec<F> convertTo(Vec<I> v) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  constexpr bool kSigned = std::is_signed_v<I>;
  if constexpr (std::same_as<F, float>)
    return {kSigned ? _mm512_cvt_roundepi32_ps(v.raw, kMode)
                    : _mm512_cvt_roundepu32_ps(v.raw, kMode)};
  else
    return {kSigned ? _mm512_cvt_roundepi64_pd(v.raw, kMode)
                    : _mm512_cvt_roundepu64_pd(v.raw, kMode)};
#else
  return model::lanesRounded<kRounding, F>(model::integerToFloat<F, I>, v);
#endif
}

// ---- Between double and float ----

// lower and upper rounded to float by the control register, in order.
inline Vec<float> narrowToFloat(Vec<double> lower, Vec<double> upper) {
#if VYX_SIMD_NATIVE
  const __m256 low = _mm512_cvtpd_ps(lower.raw), high = _mm512_cvtpd_ps(upper.raw);
  return {_mm512_castsi512_ps(
      native::concatenate(_mm256_castps_si256(low), _mm256_castps_si256(high)))};
#else
  Vec<float> r;
  auto narrow = [](double x) {
    return model::scalar(_mm_cvtsd_ss(_mm_setzero_ps(), model::wide(x)));
  };
  for (int k = 0; k < 8; ++k) {
    r.lane[k] = narrow(lower.lane[k]);
    r.lane[8 + k] = narrow(upper.lane[k]);
  }
  return r;
#endif
}

// lower and upper rounded to float as told, raising no flag, in order.
template <Rounding kRounding>
inline Vec<float> narrowToFloat(Vec<double> lower, Vec<double> upper) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  const __m256 low = _mm512_cvt_roundpd_ps(lower.raw, kMode);
  const __m256 high = _mm512_cvt_roundpd_ps(upper.raw, kMode);
  return {_mm512_castsi512_ps(
      native::concatenate(_mm256_castps_si256(low), _mm256_castps_si256(high)))};
#else
  Vec<float> r;
  const std::uint32_t saved = readMxcsr();
  writeMxcsr((saved & ~0x603FU) | 0x1F80U | (static_cast<std::uint32_t>(kRounding) << 13));
  for (int k = 0; k < 8; ++k) {
    double a = lower.lane[k], b = upper.lane[k];
    model::pin(a);
    model::pin(b);
    float x = model::scalar(_mm_cvtsd_ss(_mm_setzero_ps(), model::wide(a)));
    float y = model::scalar(_mm_cvtsd_ss(_mm_setzero_ps(), model::wide(b)));
    model::pin(x);
    model::pin(y);
    r.lane[k] = x;
    r.lane[8 + k] = y;
  }
  writeMxcsr(saved);
  return r;
#endif
}

}  // namespace vyx::simd
