// Half-precision arithmetic on Vec<std::uint16_t>: 32 halves, or 16 complex halves with the
// real part in the lower half of each 32-bit lane.
//
// rn is one rounding to half: nearest even, subnormals kept, 65520 and above to infinity,
// whatever the control register says about flushing.
//   halfAdd(a, b) = rn(a + b)          halfMulAdd(a, b, c)    = rn(a*b + c)
//   halfSub(a, b) = rn(a - b)          halfNegMulAdd(a, b, c) = rn(c - a*b)
//   halfMul(a, b) = rn(a * b)          halfMulSub(a, b, c)    = rn(a*b - c)
// The complex forms round twice per part, so that operand order changes the last bit:
//   c + a*b        re = rn(rn(c.re + a.re*b.re) - a.im*b.im)
//                  im = rn(rn(c.im + a.im*b.re) + a.re*b.im)
//   c + a*conj(b)  re = rn(rn(c.re + a.re*b.re) + a.im*b.im)
//                  im = rn(rn(c.im + a.im*b.re) - a.re*b.im)
// and a*b, a*conj(b) the same with rn(a.re*b.re) and rn(a.im*b.re) as the inner steps.
//
// The native forms are inline assembly, not intrinsics: compilers treat the complex intrinsics
// as commutative, the conjugating ones too, and fuse a product with a following sum. Operand
// order (AT&T): "vfcmulcph %b, %a, %r" is r = a*conj(b), the instruction conjugating its
// last Intel operand (the first one written here); likewise vfmulcph, vfmaddcph and
// vfcmaddcph, the two multiply-adds adding to their destination. A complex destination
// equal to a source is an invalid opcode, hence the early-clobber outputs. Every operand is a
// register: a test's trap handler decodes these ten forms where the processor lacks them.
//
// The model has one primitive, the fused multiply-add of halves, which the portable backend
// runs lane by lane and the native build's trap handler calls.
#pragma once

#include <initializer_list>

#include "simd/fp_environment.h"
#include "simd/half.h"

namespace vyx::simd {

namespace model {

inline constexpr std::uint16_t kHalfSign = 0x8000;

// rn(a*b + c). Widened to single, a*b is exact and a*b + c is computed rounded down and up;
// of the two, the one with an odd last bit (either, if they are equal) is the sum rounded to
// odd, which narrows to half by nearest as the exact sum would, since single has 13 more
// bits. Every nonzero value on the way is a normal single (at least 2^-48), so flushing
// cannot touch it. A NaN operand passes on quieted, the first of a, b, c (where a caller
// negated an operand, with its sign changed); an invalid operation gives the default NaN.
// Which NaN a processor passes on where several meet is not recorded: their payloads are
// left open.
[[gnu::noinline]] inline std::uint16_t halfFusedMultiplyAdd(std::uint16_t a, std::uint16_t b,
                                                            std::uint16_t c) {
  for (const std::uint16_t x : {a, b, c})
    if ((x & 0x7FFF) > 0x7C00) return static_cast<std::uint16_t>(x | 0x0200);
#if VYX_SIMD_NATIVE
  const __m128 x = _mm_set_ss(halfToFloat(a)), y = _mm_set_ss(halfToFloat(b)),
               z = _mm_set_ss(halfToFloat(c));
  const float down =
      _mm_cvtss_f32(_mm_fmadd_round_ss(x, y, z, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
  const float up =
      _mm_cvtss_f32(_mm_fmadd_round_ss(x, y, z, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC));
#else
  // The same sum twice under two roundings: the operands are pinned, so that the compiler
  // neither merges the two nor moves them across the control register's writes.
  __m128 x = _mm_set_ss(halfToFloat(a)), y = _mm_set_ss(halfToFloat(b)),
         z = _mm_set_ss(halfToFloat(c));
  const std::uint32_t saved = readMxcsr();
  writeMxcsr(0x1F80U | (static_cast<std::uint32_t>(Rounding::down) << 13));
  pin(x), pin(y), pin(z);
  float down = _mm_cvtss_f32(_mm_fmadd_ss(x, y, z));
  pin(down);
  writeMxcsr(0x1F80U | (static_cast<std::uint32_t>(Rounding::up) << 13));
  pin(x), pin(y), pin(z);
  float up = _mm_cvtss_f32(_mm_fmadd_ss(x, y, z));
  pin(up);
  writeMxcsr(saved);
#endif
  const float odd = (std::bit_cast<std::uint32_t>(down) & 1U) != 0 ? down : up;
  return static_cast<std::uint16_t>(
      _mm_extract_epi16(_mm_cvtps_ph(_mm_set_ss(odd), _MM_FROUND_TO_NEAREST_INT), 0));
}

inline std::uint16_t halfNegate(std::uint16_t a) {
  return static_cast<std::uint16_t>(a ^ kHalfSign);
}

// One complex half, as the lanes of the complex forms hold it.
struct ComplexHalf {
  std::uint16_t re, im;
};

// The ten operations on one half or one complex half, in both builds: the portable backend
// runs them lane by lane, a test's trap handler in place of the instructions.
inline std::uint16_t halfAdd(std::uint16_t a, std::uint16_t b) {
  return halfFusedMultiplyAdd(a, 0x3C00, b);
}
inline std::uint16_t halfSub(std::uint16_t a, std::uint16_t b) {
  return halfFusedMultiplyAdd(a, 0x3C00, halfNegate(b));
}
// The addend -0 keeps the sign of a zero product.
inline std::uint16_t halfMul(std::uint16_t a, std::uint16_t b) {
  return halfFusedMultiplyAdd(a, b, kHalfSign);
}
inline std::uint16_t halfMulAdd(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  return halfFusedMultiplyAdd(a, b, c);
}
inline std::uint16_t halfNegMulAdd(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  return halfFusedMultiplyAdd(halfNegate(a), b, c);
}
inline std::uint16_t halfMulSub(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  return halfFusedMultiplyAdd(a, b, halfNegate(c));
}

inline ComplexHalf complexHalfMulAdd(ComplexHalf a, ComplexHalf b, ComplexHalf c) {
  const std::uint16_t re = halfFusedMultiplyAdd(a.re, b.re, c.re);
  const std::uint16_t im = halfFusedMultiplyAdd(a.im, b.re, c.im);
  return {halfFusedMultiplyAdd(halfNegate(a.im), b.im, re), halfFusedMultiplyAdd(a.re, b.im, im)};
}
inline ComplexHalf complexHalfMulAddConj(ComplexHalf a, ComplexHalf b, ComplexHalf c) {
  const std::uint16_t re = halfFusedMultiplyAdd(a.re, b.re, c.re);
  const std::uint16_t im = halfFusedMultiplyAdd(a.im, b.re, c.im);
  return {halfFusedMultiplyAdd(a.im, b.im, re), halfFusedMultiplyAdd(halfNegate(a.re), b.im, im)};
}
// The addend (-0, -0) leaves rn(a.re*b.re) and rn(a.im*b.re) as the inner steps.
inline ComplexHalf complexHalfMul(ComplexHalf a, ComplexHalf b) {
  return complexHalfMulAdd(a, b, {kHalfSign, kHalfSign});
}
inline ComplexHalf complexHalfMulConj(ComplexHalf a, ComplexHalf b) {
  return complexHalfMulAddConj(a, b, {kHalfSign, kHalfSign});
}

}  // namespace model

#if !VYX_SIMD_NATIVE
namespace model {
// r = f(a, b, c) on each of the 16 complex halves.
template <class F>
inline Vec<std::uint16_t> complexHalfLanes(F f, const Vec<std::uint16_t>& a,
                                           const Vec<std::uint16_t>& b,
                                           const Vec<std::uint16_t>& c) {
  Vec<std::uint16_t> r;
  for (int k = 0; k < 32; k += 2) {
    const ComplexHalf x =
        f(ComplexHalf{a.lane[k], a.lane[k + 1]}, ComplexHalf{b.lane[k], b.lane[k + 1]},
          ComplexHalf{c.lane[k], c.lane[k + 1]});
    r.lane[k] = x.re;
    r.lane[k + 1] = x.im;
  }
  return r;
}
}  // namespace model
#endif

// ---- Per half ----

inline Vec<std::uint16_t> halfAdd(Vec<std::uint16_t> a, Vec<std::uint16_t> b) {
#if VYX_SIMD_NATIVE
  Vec<std::uint16_t> r;
  __asm__("vaddph %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "v"(b.raw));
  return r;
#else
  return model::lanes<std::uint16_t>(
      [](std::uint16_t x, std::uint16_t y) { return model::halfAdd(x, y); }, a, b);
#endif
}

inline Vec<std::uint16_t> halfSub(Vec<std::uint16_t> a, Vec<std::uint16_t> b) {
#if VYX_SIMD_NATIVE
  Vec<std::uint16_t> r;
  __asm__("vsubph %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "v"(b.raw));
  return r;
#else
  return model::lanes<std::uint16_t>(
      [](std::uint16_t x, std::uint16_t y) { return model::halfSub(x, y); }, a, b);
#endif
}

inline Vec<std::uint16_t> halfMul(Vec<std::uint16_t> a, Vec<std::uint16_t> b) {
#if VYX_SIMD_NATIVE
  Vec<std::uint16_t> r;
  __asm__("vmulph %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "v"(b.raw));
  return r;
#else
  return model::lanes<std::uint16_t>(
      [](std::uint16_t x, std::uint16_t y) { return model::halfMul(x, y); }, a, b);
#endif
}

inline Vec<std::uint16_t> halfMulAdd(Vec<std::uint16_t> a, Vec<std::uint16_t> b,
                                     Vec<std::uint16_t> c) {
#if VYX_SIMD_NATIVE
  __asm__("vfmadd231ph %2, %1, %0" : "+v"(c.raw) : "v"(a.raw), "v"(b.raw));
  return c;
#else
  return model::lanes<std::uint16_t>(
      [](std::uint16_t x, std::uint16_t y, std::uint16_t z) { return model::halfMulAdd(x, y, z); },
      a, b, c);
#endif
}

inline Vec<std::uint16_t> halfNegMulAdd(Vec<std::uint16_t> a, Vec<std::uint16_t> b,
                                        Vec<std::uint16_t> c) {
#if VYX_SIMD_NATIVE
  __asm__("vfnmadd231ph %2, %1, %0" : "+v"(c.raw) : "v"(a.raw), "v"(b.raw));
  return c;
#else
  return model::lanes<std::uint16_t>([](std::uint16_t x, std::uint16_t y,
                                        std::uint16_t z) { return model::halfNegMulAdd(x, y, z); },
                                     a, b, c);
#endif
}

inline Vec<std::uint16_t> halfMulSub(Vec<std::uint16_t> a, Vec<std::uint16_t> b,
                                     Vec<std::uint16_t> c) {
#if VYX_SIMD_NATIVE
  __asm__("vfmsub231ph %2, %1, %0" : "+v"(c.raw) : "v"(a.raw), "v"(b.raw));
  return c;
#else
  return model::lanes<std::uint16_t>(
      [](std::uint16_t x, std::uint16_t y, std::uint16_t z) { return model::halfMulSub(x, y, z); },
      a, b, c);
#endif
}

// ---- Complex ----

inline Vec<std::uint16_t> complexHalfMul(Vec<std::uint16_t> a, Vec<std::uint16_t> b) {
#if VYX_SIMD_NATIVE
  Vec<std::uint16_t> r;
  __asm__("vfmulcph %2, %1, %0" : "=&v"(r.raw) : "v"(a.raw), "v"(b.raw));
  return r;
#else
  return model::complexHalfLanes([](model::ComplexHalf x, model::ComplexHalf y,
                                    model::ComplexHalf) { return model::complexHalfMul(x, y); },
                                 a, b, a);
#endif
}

inline Vec<std::uint16_t> complexHalfMulConj(Vec<std::uint16_t> a, Vec<std::uint16_t> b) {
#if VYX_SIMD_NATIVE
  Vec<std::uint16_t> r;
  __asm__("vfcmulcph %2, %1, %0" : "=&v"(r.raw) : "v"(a.raw), "v"(b.raw));
  return r;
#else
  return model::complexHalfLanes([](model::ComplexHalf x, model::ComplexHalf y,
                                    model::ComplexHalf) { return model::complexHalfMulConj(x, y); },
                                 a, b, a);
#endif
}

inline Vec<std::uint16_t> complexHalfMulAdd(Vec<std::uint16_t> a, Vec<std::uint16_t> b,
                                            Vec<std::uint16_t> c) {
#if VYX_SIMD_NATIVE
  __asm__("vfmaddcph %2, %1, %0" : "+&v"(c.raw) : "v"(a.raw), "v"(b.raw));
  return c;
#else
  return model::complexHalfLanes(
      [](model::ComplexHalf x, model::ComplexHalf y, model::ComplexHalf z) {
        return model::complexHalfMulAdd(x, y, z);
      },
      a, b, c);
#endif
}

inline Vec<std::uint16_t> complexHalfMulAddConj(Vec<std::uint16_t> a, Vec<std::uint16_t> b,
                                                Vec<std::uint16_t> c) {
#if VYX_SIMD_NATIVE
  __asm__("vfcmaddcph %2, %1, %0" : "+&v"(c.raw) : "v"(a.raw), "v"(b.raw));
  return c;
#else
  return model::complexHalfLanes(
      [](model::ComplexHalf x, model::ComplexHalf y, model::ComplexHalf z) {
        return model::complexHalfMulAddConj(x, y, z);
      },
      a, b, c);
#endif
}

}  // namespace vyx::simd
