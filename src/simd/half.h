// Conversions between IEEE half precision (held as 16-bit patterns) and single precision.
//
// Half to single is exact; a signalling NaN comes out quiet. Single to half rounds as told
// by the instruction and raises no exception flag. The model runs the processor's scalar
// half-precision conversions lane by lane.
#pragma once

#include "simd/float_ops.h"

namespace vyx::simd {

// One half as a single, exactly; in both builds, since the half arithmetic's model uses it
// there too. The conversion ignores denormals-are-zero.
namespace model {
inline float halfToFloat(std::uint16_t h) {
  return _mm_cvtss_f32(_mm_cvtph_ps(_mm_cvtsi32_si128(h)));
}
}  // namespace model

// The lower or upper 16 halves of v as singles.
inline Vec<float> halvesToFloatsLower(Vec<std::uint16_t> v) {
#if VYX_SIMD_NATIVE
  return {_mm512_cvtph_ps(_mm512_castsi512_si256(v.raw))};
#else
  Vec<float> r;
  for (int k = 0; k < 16; ++k) r.lane[k] = model::halfToFloat(v.lane[k]);
  return r;
#endif
}

inline Vec<float> halvesToFloatsUpper(Vec<std::uint16_t> v) {
#if VYX_SIMD_NATIVE
  return {_mm512_cvtph_ps(_mm512_extracti64x4_epi64(v.raw, 1))};
#else
  Vec<float> r;
  for (int k = 0; k < 16; ++k) r.lane[k] = model::halfToFloat(v.lane[16 + k]);
  return r;
#endif
}

// lower and upper rounded to halves as told, in order, with every exception suppressed (the
// compilers do not emit the suppressing form of the intrinsic, hence the assembly).
template <Rounding kRounding>
inline Vec<std::uint16_t> floatsToHalves(Vec<float> lower, Vec<float> upper) {
  constexpr int kImmediate = static_cast<int>(kRounding);
#if VYX_SIMD_NATIVE
  __m256i low, high;
  __asm__("vcvtps2ph %2, %{sae%}, %1, %0" : "=v"(low) : "v"(lower.raw), "i"(kImmediate));
  __asm__("vcvtps2ph %2, %{sae%}, %1, %0" : "=v"(high) : "v"(upper.raw), "i"(kImmediate));
  return {_mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1)};
#else
  Vec<std::uint16_t> r;
  const std::uint32_t saved = readMxcsr();
  writeMxcsr((saved & ~0x003FU) | 0x1F80U);
  for (int k = 0; k < 32; ++k) {
    float x = k < 16 ? lower.lane[k] : upper.lane[k - 16];
    model::pin(x);
    const __m128i h = _mm_cvtps_ph(_mm_set_ss(x), kImmediate);
    r.lane[k] = static_cast<std::uint16_t>(_mm_extract_epi16(h, 0));
  }
  writeMxcsr(saved);
  return r;
#endif
}

}  // namespace vyx::simd
