// Floating-point arithmetic on vectors of float and double.
//
// Each operation is one IEEE operation per lane, in the rounding of the control register (MXCSR)
// unless it names its own, with flush-to-zero and denormals-are-zero where the register sets
// them. Nothing fuses but the fused steps, which round once. A NaN operand passes on quieted:
// the first one where two are NaN, but in the commutative + and *, whose operands the compiler
// may swap (addOrdered and mulOrdered pin them).
//
// The model runs the processor's own scalar instructions lane by lane, which follow the same
// rules of rounding, flushing and NaN results, and picks the NaN that passes on itself, since
// the compiler may swap the operands of a scalar addition as well.
#pragma once

#include <cmath>
#include <limits>

#include "simd/fp_environment.h"
#include "simd/vector.h"

namespace vyx::simd {

// The roundings an instruction may carry in place of the control register's; their values
// are those of the MXCSR rounding field and of the instructions' immediates.
enum class Rounding : int { nearest = 0, down = 1, up = 2, towardZero = 3 };

// A scalar product kept apart from the sum it joins, for scalar code that is built unfused.
// When GCC 12 vectorises a loop of complex products, (ar br - ai bi, ar bi + ai br), it forms
// one fused multiply-subtract-add of their pairs of products (vfmaddsub), -ffp-contract=off
// notwithstanding; a product passed through here stays a product rounded on its own, and still
// vectorises. Clang contracts nothing that it is not told to.
template <std::floating_point T>
inline T unfused(T product) {
#if defined(__GNUC__) && !defined(__clang__)
  return __builtin_assoc_barrier(product);
#else
  return product;
#endif
}

namespace model {

template <std::floating_point T>
inline bool isNaN(T x) {
  return x != x;
}

// x with its quiet bit set.
template <std::floating_point T>
inline T quiet(T x) {
  using Bits = UnsignedOf<T>;
  constexpr Bits kQuietBit = Bits{1} << (std::numeric_limits<T>::digits - 2);
  return std::bit_cast<T>(static_cast<Bits>(std::bit_cast<Bits>(x) | kQuietBit));
}

// Keeps the compiler from moving x across the asm statements around it.
template <class T>
inline void pin(T& x) {
  __asm__ volatile("" : "+x"(x));
}

// r.lane[k] = f(v.lane[k]...) with every exception masked and the flags raised dropped, under
// the caller's control register with the bits of `cleared` cleared and those of `set` set.
template <Element R, class F, class... Vs>
inline Vec<R> lanesUnder(std::uint32_t cleared, std::uint32_t set, F f, Vs... v) {
  const std::uint32_t saved = readMxcsr();
  writeMxcsr((saved & ~(cleared | 0x3FU)) | set | 0x1F80U);
  Vec<R> r;
  for (int k = 0; k < kLanes<R>; ++k) {
    (pin(v.lane[k]), ...);
    R x = f(v.lane[k]...);
    pin(x);
    r.lane[k] = x;
  }
  writeMxcsr(saved);
  return r;
}

// The model of an instruction with embedded rounding and suppressed exceptions: rounded as
// told, raising no flag. Flush-to-zero and denormals-are-zero stay as the caller set them.
template <Rounding kRounding, Element R, class F, class... Vs>
inline Vec<R> lanesRounded(F f, Vs... v) {
  return lanesUnder<R>(0x6000U, static_cast<std::uint32_t>(kRounding) << 13, f, v...);
}

// The model of an operation that rounds by the control register, if at all: raising no flag.
template <Element R, class F, class... Vs>
inline Vec<R> lanesQuiet(F f, Vs... v) {
  return lanesUnder<R>(0, 0, f, v...);
}

// The scalar instructions, one lane each.
inline float scalar(__m128 x) { return _mm_cvtss_f32(x); }
inline double scalar(__m128d x) { return _mm_cvtsd_f64(x); }
inline __m128 wide(float x) { return _mm_set_ss(x); }
inline __m128d wide(double x) { return _mm_set_sd(x); }

// The instruction runs whatever the operands, for its flags (the invalid flag of a signalling
// NaN); then the NaN that passes on is picked here.
template <std::floating_point T, class Instruction>
inline T arithmetic(T a, T b, Instruction instruction) {
  T r = scalar(instruction(wide(a), wide(b)));
  pin(r);
  if (isNaN(a)) return quiet(a);
  if (isNaN(b)) return quiet(b);
  return r;
}
template <std::floating_point T>
inline T add(T a, T b) {
  if constexpr (std::same_as<T, float>)
    return arithmetic(a, b, [](__m128 x, __m128 y) { return _mm_add_ss(x, y); });
  else
    return arithmetic(a, b, [](__m128d x, __m128d y) { return _mm_add_sd(x, y); });
}
template <std::floating_point T>
inline T sub(T a, T b) {
  if constexpr (std::same_as<T, float>)
    return arithmetic(a, b, [](__m128 x, __m128 y) { return _mm_sub_ss(x, y); });
  else
    return arithmetic(a, b, [](__m128d x, __m128d y) { return _mm_sub_sd(x, y); });
}
template <std::floating_point T>
inline T mul(T a, T b) {
  if constexpr (std::same_as<T, float>)
    return arithmetic(a, b, [](__m128 x, __m128 y) { return _mm_mul_ss(x, y); });
  else
    return arithmetic(a, b, [](__m128d x, __m128d y) { return _mm_mul_sd(x, y); });
}
template <std::floating_point T>
inline T div(T a, T b) {
  if constexpr (std::same_as<T, float>)
    return arithmetic(a, b, [](__m128 x, __m128 y) { return _mm_div_ss(x, y); });
  else
    return arithmetic(a, b, [](__m128d x, __m128d y) { return _mm_div_sd(x, y); });
}
template <std::floating_point T>
inline T sqrt(T a) {
  if constexpr (std::same_as<T, float>)
    return scalar(_mm_sqrt_ss(wide(a)));
  else
    return scalar(_mm_sqrt_sd(wide(a), wide(a)));
}
// (+-a) * b +- c, rounded once; of several NaN operands the first passes on, its sign kept.
template <bool kNegateProduct, bool kNegateAddend, std::floating_point T>
inline T fusedSigned(T a, T b, T c) {
  if (isNaN(a)) return quiet(a);
  if (isNaN(b)) return quiet(b);
  if (isNaN(c)) return quiet(c);
  const auto x = wide(a), y = wide(b), z = wide(c);
  if constexpr (std::same_as<T, float>) {
    if constexpr (kNegateProduct)
      return scalar(kNegateAddend ? _mm_fnmsub_ss(x, y, z) : _mm_fnmadd_ss(x, y, z));
    else
      return scalar(kNegateAddend ? _mm_fmsub_ss(x, y, z) : _mm_fmadd_ss(x, y, z));
  } else {
    if constexpr (kNegateProduct)
      return scalar(kNegateAddend ? _mm_fnmsub_sd(x, y, z) : _mm_fnmadd_sd(x, y, z));
    else
      return scalar(kNegateAddend ? _mm_fmsub_sd(x, y, z) : _mm_fmadd_sd(x, y, z));
  }
}
template <std::floating_point T>
inline T fma(T a, T b, T c) {
  return fusedSigned<false, false>(a, b, c);
}
template <std::floating_point T>
inline T negate(T a) {
  using Bits = UnsignedOf<T>;
  return std::bit_cast<T>(
      static_cast<Bits>(std::bit_cast<Bits>(a) ^ (Bits{1} << (sizeof(T) * 8 - 1))));
}
// The instructions' own rule: b where either is NaN or both are zero.
template <std::floating_point T>
inline T min(T a, T b) {
  if constexpr (std::same_as<T, float>)
    return scalar(_mm_min_ss(wide(a), wide(b)));
  else
    return scalar(_mm_min_sd(wide(a), wide(b)));
}
template <std::floating_point T>
inline T max(T a, T b) {
  if constexpr (std::same_as<T, float>)
    return scalar(_mm_max_ss(wide(a), wide(b)));
  else
    return scalar(_mm_max_sd(wide(a), wide(b)));
}

}  // namespace model

#if VYX_SIMD_NATIVE
namespace native {
template <Rounding kRounding>
inline constexpr int kEmbedded = static_cast<int>(kRounding) | _MM_FROUND_NO_EXC;
}
#endif

// ---- One operation per lane, in the control register's rounding ----

template <std::floating_point T>
inline Vec<T> operator+(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_add_ps(a.raw, b.raw)};
  else
    return {_mm512_add_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::add<T>, a, b);
#endif
}

template <std::floating_point T>
inline Vec<T> operator-(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_sub_ps(a.raw, b.raw)};
  else
    return {_mm512_sub_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::sub<T>, a, b);
#endif
}

template <std::floating_point T>
inline Vec<T> operator*(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_mul_ps(a.raw, b.raw)};
  else
    return {_mm512_mul_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::mul<T>, a, b);
#endif
}

template <std::floating_point T>
inline Vec<T> operator/(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_div_ps(a.raw, b.raw)};
  else
    return {_mm512_div_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::div<T>, a, b);
#endif
}

// -a: the sign bit flipped, NaN too; raises nothing.
template <std::floating_point T>
inline Vec<T> operator-(Vec<T> a) {
#if VYX_SIMD_NATIVE
  using Bits = UnsignedOf<T>;
  const auto sign = broadcast(static_cast<Bits>(Bits{1} << (sizeof(T) * 8 - 1)));
  return bitCast<T>(Vec<Bits>{_mm512_xor_si512(bitCast<Bits>(a).raw, sign.raw)});
#else
  return model::lanes<T>(model::negate<T>, a);
#endif
}

template <std::floating_point T>
inline Vec<T> sqrt(Vec<T> a) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_sqrt_ps(a.raw)};
  else
    return {_mm512_sqrt_pd(a.raw)};
#else
  return model::lanes<T>(model::sqrt<T>, a);
#endif
}

// a + b and a * b where, of two NaN operands, a's survives (quieted). The compilers swap the
// operands of commutative operations, which would change the NaN; one instruction in inline
// assembly keeps a as the first source. b may stay in memory ("vm"), so that a load folds into
// the operation: the instruction's memory operand is its second source, which keeps the order.
template <std::floating_point T>
inline Vec<T> addOrdered(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  Vec<T> r;
  if constexpr (std::same_as<T, float>)
    __asm__("vaddps %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "vm"(b.raw));
  else
    __asm__("vaddpd %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "vm"(b.raw));
  return r;
#else
  return a + b;
#endif
}

// The same for one float or double, in both backends: the scalar instruction keeps a as its
// first source.
template <std::floating_point T>
inline T addOrdered(T a, T b) {
  T r;
  if constexpr (std::same_as<T, float>)
    __asm__("vaddss %2, %1, %0" : "=x"(r) : "x"(a), "xm"(b));
  else
    __asm__("vaddsd %2, %1, %0" : "=x"(r) : "x"(a), "xm"(b));
  return r;
}

template <std::floating_point T>
inline Vec<T> mulOrdered(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  Vec<T> r;
  if constexpr (std::same_as<T, float>)
    __asm__("vmulps %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "vm"(b.raw));
  else
    __asm__("vmulpd %2, %1, %0" : "=v"(r.raw) : "v"(a.raw), "vm"(b.raw));
  return r;
#else
  return a * b;
#endif
}

// ---- The fused steps, each rounded once. Nothing else in the library fuses. ----

// a * b + c
template <std::floating_point T>
inline Vec<T> mulAdd(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fmadd_ps(a.raw, b.raw, c.raw)};
  else
    return {_mm512_fmadd_pd(a.raw, b.raw, c.raw)};
#else
  return model::lanes<T>(model::fma<T>, a, b, c);
#endif
}

// a * b - c
template <std::floating_point T>
inline Vec<T> mulSub(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fmsub_ps(a.raw, b.raw, c.raw)};
  else
    return {_mm512_fmsub_pd(a.raw, b.raw, c.raw)};
#else
  return model::lanes<T>(model::fusedSigned<false, true, T>, a, b, c);
#endif
}

// c - a * b
template <std::floating_point T>
inline Vec<T> negMulAdd(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fnmadd_ps(a.raw, b.raw, c.raw)};
  else
    return {_mm512_fnmadd_pd(a.raw, b.raw, c.raw)};
#else
  return model::lanes<T>(model::fusedSigned<true, false, T>, a, b, c);
#endif
}

// -(a * b) - c
template <std::floating_point T>
inline Vec<T> negMulSub(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fnmsub_ps(a.raw, b.raw, c.raw)};
  else
    return {_mm512_fnmsub_pd(a.raw, b.raw, c.raw)};
#else
  return model::lanes<T>(model::fusedSigned<true, true, T>, a, b, c);
#endif
}

// ---- Embedded rounding: the operation rounds as told, whatever the control register says,
// and raises no exception flag. ----

template <Rounding kRounding, std::floating_point T>
inline Vec<T> addRounded(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_add_round_ps(a.raw, b.raw, kMode)};
  else
    return {_mm512_add_round_pd(a.raw, b.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::add<T>, a, b);
#endif
}

template <Rounding kRounding, std::floating_point T>
inline Vec<T> subRounded(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_sub_round_ps(a.raw, b.raw, kMode)};
  else
    return {_mm512_sub_round_pd(a.raw, b.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::sub<T>, a, b);
#endif
}

template <Rounding kRounding, std::floating_point T>
inline Vec<T> mulRounded(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_mul_round_ps(a.raw, b.raw, kMode)};
  else
    return {_mm512_mul_round_pd(a.raw, b.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::mul<T>, a, b);
#endif
}

template <Rounding kRounding, std::floating_point T>
inline Vec<T> divRounded(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_div_round_ps(a.raw, b.raw, kMode)};
  else
    return {_mm512_div_round_pd(a.raw, b.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::div<T>, a, b);
#endif
}

template <Rounding kRounding, std::floating_point T>
inline Vec<T> sqrtRounded(Vec<T> a) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_sqrt_round_ps(a.raw, kMode)};
  else
    return {_mm512_sqrt_round_pd(a.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::sqrt<T>, a);
#endif
}

// a * b + c, rounded once as told.
template <Rounding kRounding, std::floating_point T>
inline Vec<T> mulAddRounded(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_fmadd_round_ps(a.raw, b.raw, c.raw, kMode)};
  else
    return {_mm512_fmadd_round_pd(a.raw, b.raw, c.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::fma<T>, a, b, c);
#endif
}

// a * b - c, rounded once as told. A NaN operand passes on made quiet, its sign kept; of several,
// the first: the model's and the instruction's order alike. The native form is vfmsub213 itself,
// whose expression has a first (as its second operand, b the destination). Both compilers build
// the intrinsic as a fused add of -c, and Clang 19 keeps that negation as an instruction of its
// own in double precision, which flips the sign of a NaN c that vfmsub passes on as it is.
template <Rounding kRounding, std::floating_point T>
inline Vec<T> mulSubRounded(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  constexpr bool kFloat = std::same_as<T, float>;
  if constexpr (kRounding == Rounding::nearest && kFloat)
    __asm__("vfmsub213ps %{rn-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else if constexpr (kRounding == Rounding::nearest)
    __asm__("vfmsub213pd %{rn-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else if constexpr (kRounding == Rounding::down && kFloat)
    __asm__("vfmsub213ps %{rd-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else if constexpr (kRounding == Rounding::down)
    __asm__("vfmsub213pd %{rd-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else if constexpr (kRounding == Rounding::up && kFloat)
    __asm__("vfmsub213ps %{ru-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else if constexpr (kRounding == Rounding::up)
    __asm__("vfmsub213pd %{ru-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else if constexpr (kFloat)
    __asm__("vfmsub213ps %{rz-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  else
    __asm__("vfmsub213pd %{rz-sae%}, %2, %1, %0" : "+v"(b.raw) : "v"(a.raw), "v"(c.raw));
  return b;
#else
  return model::lanesRounded<kRounding, T>(model::fusedSigned<false, true, T>, a, b, c);
#endif
}

// c - a * b, rounded once as told. A NaN operand passes on made quiet, its sign kept; of several,
// the model passes the first, and the processor the one its instruction form puts first.
template <Rounding kRounding, std::floating_point T>
inline Vec<T> negMulAddRounded(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_fnmadd_round_ps(a.raw, b.raw, c.raw, kMode)};
  else
    return {_mm512_fnmadd_round_pd(a.raw, b.raw, c.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::fusedSigned<true, false, T>, a, b, c);
#endif
}

// ---- Minimum and maximum: the instructions' rule, b where either is NaN or both are zero ----

template <std::floating_point T>
inline Vec<T> min(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_min_ps(a.raw, b.raw)};
  else
    return {_mm512_min_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::min<T>, a, b);
#endif
}

template <std::floating_point T>
inline Vec<T> max(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_max_ps(a.raw, b.raw)};
  else
    return {_mm512_max_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::max<T>, a, b);
#endif
}

// min's rule, raising no flag: min raises the invalid flag for a NaN operand, quiet ones too.
template <std::floating_point T>
inline Vec<T> minQuiet(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_min_round_ps(a.raw, b.raw, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_min_round_pd(a.raw, b.raw, _MM_FROUND_NO_EXC)};
#else
  return model::lanesRounded<Rounding::nearest, T>(model::min<T>, a, b);
#endif
}

// |a|: the sign bit cleared, NaN too; raises nothing.
template <std::floating_point T>
inline Vec<T> abs(Vec<T> a) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_abs_ps(a.raw)};
  else
    return {_mm512_abs_pd(a.raw)};
#else
  return model::lanes<T>(
      [](T x) {
        using Bits = UnsignedOf<T>;
        return std::bit_cast<T>(
            static_cast<Bits>(std::bit_cast<Bits>(x) & ~(Bits{1} << (sizeof(T) * 8 - 1))));
      },
      a);
#endif
}

}  // namespace vyx::simd
