// 512-bit vectors of one element type, their lane masks, and the operations that kernels write
// their arithmetic with.
//
// Two backends sit behind this one interface, chosen when the build is configured:
//   native    AVX-512 F, CD, BW, DQ and VL; every operation one or two instructions.
//   portable  (VYXS_PORTABLE) a lane-by-lane model of the same instructions in plain C++, built
//             for x86-64-v3: the same results to the bit, only slower.
// Every operation keeps its two forms side by side: the native form first, then its model.
// Kernels, tables and statuses are the same source in both builds.
//
// This header holds the types, the masks, loads and stores; the operations are in
//   float_ops.h    floating-point arithmetic, fused and embedded-rounding forms, min and max
//   float_decompose.h  exponent and significand, round-scale and reduce, scale by powers of
//                  two, class tests, fix-ups, range, the 14-bit estimates
//   integer_ops.h  wrapping and saturating integer arithmetic, products, shifts
//   logic.h        bitwise operations, comparisons, selection
//   convert.h      widening, narrowing, and conversions between integers and floats
//   permute.h      lane permutes, shuffles, complex pairs
//   bit_count.h    population counts and conflict detection
//   short_moves.h  copies and fills of up to 512 bytes in the registers that need no vzeroupper
// and ops.h includes them all.
#pragma once

#include <immintrin.h>

#include <bit>
#include <concepts>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#if defined(VYXS_PORTABLE)
#define VYX_SIMD_NATIVE 0
#else
#define VYX_SIMD_NATIVE 1
#endif

// Marks a lambda that a loop calls once a vector (a step, a kernel): the native build inlines
// it into the loop whatever its size, where an outlined call would cost a vzeroupper and the
// reload of every constant it captures, each vector. The portable model, whose operations are
// loops over the lanes, leaves the choice to the compiler. On a lambda it stands after the
// parameters; on a function that a kernel calls (a step helper), before the declaration.
#if VYX_SIMD_NATIVE
#define VYX_INLINE_STEP __attribute__((always_inline))
#else
#define VYX_INLINE_STEP
#endif

namespace vyx::simd {

// Whether this build runs the AVX-512 instructions themselves.
inline constexpr bool kNative = VYX_SIMD_NATIVE;

inline constexpr int kVectorBytes = 64;

template <class T>
concept Element = std::same_as<T, float> || std::same_as<T, double> ||
    (std::integral<T> && !std::same_as<T, bool> && sizeof(T) <= 8);

template <Element T>
inline constexpr int kLanes = kVectorBytes / static_cast<int>(sizeof(T));

// The unsigned and signed integers of T's width, and the bit pattern of a float.
template <std::size_t kBytes>
struct IntegersOf;
template <>
struct IntegersOf<1> {
  using Unsigned = std::uint8_t;
  using Signed = std::int8_t;
};
template <>
struct IntegersOf<2> {
  using Unsigned = std::uint16_t;
  using Signed = std::int16_t;
};
template <>
struct IntegersOf<4> {
  using Unsigned = std::uint32_t;
  using Signed = std::int32_t;
};
template <>
struct IntegersOf<8> {
  using Unsigned = std::uint64_t;
  using Signed = std::int64_t;
};
template <Element T>
using UnsignedOf = typename IntegersOf<sizeof(T)>::Unsigned;
template <Element T>
using SignedOf = typename IntegersOf<sizeof(T)>::Signed;

// A lane mask: bit k enables lane k. The same plain integer in both backends (the native mask
// registers are integers of these widths).
template <Element T>
struct Mask {
  using Bits = std::conditional_t<
      kLanes<T> == 64, unsigned long long,
      std::conditional_t<kLanes<T> == 32, unsigned int,
                         std::conditional_t<kLanes<T> == 16, unsigned short, unsigned char>>>;
  Bits bits;

  constexpr bool test(int lane) const { return (bits >> lane) & 1U; }
};

#if VYX_SIMD_NATIVE
// The register of a vector of T: one of three types, which carry attributes that a
// std::conditional_t would drop.
template <Element T>
struct RegisterOf {
  using type = __m512i;
};
template <>
struct RegisterOf<float> {
  using type = __m512;
};
template <>
struct RegisterOf<double> {
  using type = __m512d;
};
template <Element T>
using Register = typename RegisterOf<T>::type;

template <Element T>
struct Vec {
  using ElementType = T;
  static constexpr int kLanes = simd::kLanes<T>;
  Register<T> raw;
};
#else
// Under the undefined-behaviour sanitizer a vector copies through its lanes: a vector read or
// written as an object at an address off 64 bytes, which the native build moves with an aligned
// instruction that faults there, is then a report. The sanitizer checks member accesses only,
// not plain copies.
#if defined(__has_feature)
#if __has_feature(undefined_behavior_sanitizer)
#define VYX_SIMD_CHECKED_COPIES 1
#endif
#endif
template <Element T>
struct Vec {
  using ElementType = T;
  static constexpr int kLanes = simd::kLanes<T>;
  alignas(64) T lane[kVectorBytes / sizeof(T)];
#if defined(VYX_SIMD_CHECKED_COPIES)
  Vec() = default;
  Vec(const Vec& other) { std::memcpy(lane, other.lane, sizeof lane); }
  Vec& operator=(const Vec& other) {
    std::memcpy(lane, other.lane, sizeof lane);
    return *this;
  }
#endif
};
#endif

// ---- Masks: plain integer arithmetic in both backends ----

template <Element T>
inline constexpr Mask<T> maskOf(unsigned long long bits) {
  return {static_cast<typename Mask<T>::Bits>(bits)};
}

// The first count lanes, 0 <= count <= kLanes<T>.
template <Element T>
inline constexpr Mask<T> firstLanes(std::int64_t count) {
  if (count >= kLanes<T>) return maskOf<T>(~0ULL);
  return maskOf<T>((1ULL << static_cast<unsigned>(count)) - 1);
}

template <Element T>
inline constexpr Mask<T> allLanes() {
  return firstLanes<T>(kLanes<T>);
}

template <Element T>
inline constexpr bool none(Mask<T> m) {
  return m.bits == 0;
}
template <Element T>
inline constexpr bool any(Mask<T> m) {
  return m.bits != 0;
}
template <Element T>
inline constexpr bool all(Mask<T> m) {
  return m.bits == allLanes<T>().bits;
}
// The number of enabled lanes.
template <Element T>
inline constexpr int count(Mask<T> m) {
  return std::popcount(m.bits);
}
// The lowest enabled lane; m must have one.
template <Element T>
inline constexpr int firstLane(Mask<T> m) {
  return std::countr_zero(m.bits);
}
template <Element T>
inline constexpr Mask<T> operator&(Mask<T> a, Mask<T> b) {
  return maskOf<T>(a.bits & b.bits);
}
template <Element T>
inline constexpr Mask<T> operator|(Mask<T> a, Mask<T> b) {
  return maskOf<T>(a.bits | b.bits);
}
template <Element T>
inline constexpr Mask<T> operator^(Mask<T> a, Mask<T> b) {
  return maskOf<T>(a.bits ^ b.bits);
}
template <Element T>
inline constexpr Mask<T> operator~(Mask<T> a) {
  return maskOf<T>(~a.bits);
}
// a and not b.
template <Element T>
inline constexpr Mask<T> andNot(Mask<T> a, Mask<T> b) {
  return maskOf<T>(a.bits & ~b.bits);
}

#if !VYX_SIMD_NATIVE
namespace model {

// The bytes of an array: the instructions need no alignment of their element pointers, and so
// the model reads and writes through byte pointers only.
inline const unsigned char* bytes(const void* p) { return static_cast<const unsigned char*>(p); }
inline unsigned char* bytes(void* p) { return static_cast<unsigned char*>(p); }

// The forms that need an aligned address fault at any other, a general-protection fault that
// the system delivers as SIGSEGV; the model stops the same way before it touches memory.
inline void requireAligned(const void* p, std::size_t alignment) {
  if (reinterpret_cast<std::uintptr_t>(p) % alignment != 0) {
    std::raise(SIGSEGV);
    std::abort();
  }
}

// r.lane[k] = f(v.lane[k]...) for every lane: the shape of most models.
template <Element R, class F, class... Vs>
inline Vec<R> lanes(F f, const Vs&... v) {
  Vec<R> r;
  for (int k = 0; k < kLanes<R>; ++k) r.lane[k] = f(v.lane[k]...);
  return r;
}

}  // namespace model
#endif

// ---- Construction ----

template <Element T>
inline Vec<T> broadcast(T value) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_set1_ps(value)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_set1_pd(value)};
  else if constexpr (sizeof(T) == 1)
    return {_mm512_set1_epi8(static_cast<char>(value))};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_set1_epi16(static_cast<short>(value))};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_set1_epi32(static_cast<int>(value))};
  else
    return {_mm512_set1_epi64(static_cast<long long>(value))};
#else
  Vec<T> r;
  for (auto& x : r.lane) x = value;
  return r;
#endif
}

template <Element T>
inline Vec<T> zero() {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_setzero_ps()};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_setzero_pd()};
  else
    return {_mm512_setzero_si512()};
#else
  return broadcast(T(0));
#endif
}

// ---- Reinterpretation between element types of one register ----

template <Element To, Element From>
inline Vec<To> bitCast(Vec<From> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<To, From> || (std::integral<To> && std::integral<From>)) {
    return {v.raw};
  } else if constexpr (std::same_as<From, float>) {
    if constexpr (std::same_as<To, double>)
      return {_mm512_castps_pd(v.raw)};
    else
      return {_mm512_castps_si512(v.raw)};
  } else if constexpr (std::same_as<From, double>) {
    if constexpr (std::same_as<To, float>)
      return {_mm512_castpd_ps(v.raw)};
    else
      return {_mm512_castpd_si512(v.raw)};
  } else if constexpr (std::same_as<To, float>) {
    return {_mm512_castsi512_ps(v.raw)};
  } else {
    return {_mm512_castsi512_pd(v.raw)};
  }
#else
  Vec<To> r;
  std::memcpy(r.lane, v.lane, kVectorBytes);
  return r;
#endif
}

// ---- Loads and stores: no alignment required ----

template <Element T>
inline Vec<T> load(const T* p) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_loadu_ps(p)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_loadu_pd(p)};
  else
    return {_mm512_loadu_si512(p)};
#else
  Vec<T> r;
  std::memcpy(r.lane, model::bytes(p), kVectorBytes);
  return r;
#endif
}

template <Element T>
inline void store(T* p, Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    _mm512_storeu_ps(p, v.raw);
  else if constexpr (std::same_as<T, double>)
    _mm512_storeu_pd(p, v.raw);
  else
    _mm512_storeu_si512(p, v.raw);
#else
  std::memcpy(model::bytes(p), v.lane, kVectorBytes);
#endif
}

// Lanes outside m take the lanes of fill; memory outside m is not read (no fault, no flag).
template <Element T>
inline Vec<T> loadMasked(const T* p, Mask<T> m, Vec<T> fill) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_mask_loadu_ps(fill.raw, m.bits, p)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_mask_loadu_pd(fill.raw, m.bits, p)};
  else if constexpr (sizeof(T) == 1)
    return {_mm512_mask_loadu_epi8(fill.raw, m.bits, p)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_mask_loadu_epi16(fill.raw, m.bits, p)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_mask_loadu_epi32(fill.raw, m.bits, p)};
  else
    return {_mm512_mask_loadu_epi64(fill.raw, m.bits, p)};
#else
  for (int k = 0; k < kLanes<T>; ++k)
    if (m.test(k))
      std::memcpy(&fill.lane[k], model::bytes(p) + static_cast<std::size_t>(k) * sizeof(T),
                  sizeof(T));
  return fill;
#endif
}

template <Element T>
inline Vec<T> loadMasked(const T* p, Mask<T> m) {
  return loadMasked(p, m, zero<T>());
}

// Memory outside m is not written.
template <Element T>
inline void storeMasked(T* p, Mask<T> m, Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    _mm512_mask_storeu_ps(p, m.bits, v.raw);
  else if constexpr (std::same_as<T, double>)
    _mm512_mask_storeu_pd(p, m.bits, v.raw);
  else if constexpr (sizeof(T) == 1)
    _mm512_mask_storeu_epi8(p, m.bits, v.raw);
  else if constexpr (sizeof(T) == 2)
    _mm512_mask_storeu_epi16(p, m.bits, v.raw);
  else if constexpr (sizeof(T) == 4)
    _mm512_mask_storeu_epi32(p, m.bits, v.raw);
  else
    _mm512_mask_storeu_epi64(p, m.bits, v.raw);
#else
  for (int k = 0; k < kLanes<T>; ++k)
    if (m.test(k))
      std::memcpy(model::bytes(p) + static_cast<std::size_t>(k) * sizeof(T), &v.lane[k], sizeof(T));
#endif
}

// Part kPart of the kParts equal parts of v (halves or quarters) to p: the part's lane k under
// lane k of m, which selects none past the part. Memory outside m is not written. An upper part
// is stored as the whole vector from its own offset below p, under m moved up to the part, which
// takes no shuffle port. A masked whole-vector store neither writes nor faults on the lanes that
// its mask leaves out; the part extracted to memory under a mask (vextractf32x8 m256{k}) writes
// no such lane either, but Intel's cores fault on them: a part ending just before an unmapped
// page faulted there. One part is v whole.
template <int kParts, int kPart, class T>
requires((std::same_as<T, float> || std::same_as<T, double>)&&(kParts > 0 && 4 % kParts == 0) &&
         kPart >= 0 && kPart < kParts) inline void storePartMasked(T* p, Mask<T> m, Vec<T> v) {
  constexpr int kPartLanes = kLanes<T> / kParts;
#if VYX_SIMD_NATIVE
  if constexpr (kPart == 0) {
    storeMasked(p, m, v);
  } else {
    // The address of the vector's lane 0, formed as an integer: it may lie before the array.
    T* const whole = reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(p) -
                                          std::uintptr_t{kPart * kPartLanes * sizeof(T)});
    storeMasked(whole, maskOf<T>(static_cast<unsigned long long>(m.bits) << (kPart * kPartLanes)),
                v);
  }
#else
  for (int k = 0; k < kPartLanes; ++k)
    if (m.test(k))
      std::memcpy(model::bytes(p) + static_cast<std::size_t>(k) * sizeof(T),
                  &v.lane[kPart * kPartLanes + k], sizeof(T));
#endif
}

// Part kPart of the kParts equal parts of v to p, every lane of it: one store of the part's
// width, which on Zen 5 took half the time of a masked whole-vector store.
template <int kParts, int kPart, class T>
requires((std::same_as<T, float> || std::same_as<T, double>)&&(kParts > 0 && 4 % kParts == 0) &&
         kPart >= 0 && kPart < kParts) inline void storePart(T* p, Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (kParts == 1)
    store(p, v);
  else if constexpr (std::same_as<T, float> && kParts == 2)
    _mm256_storeu_ps(p, _mm512_extractf32x8_ps(v.raw, kPart));
  else if constexpr (std::same_as<T, float>)
    _mm_storeu_ps(p, _mm512_extractf32x4_ps(v.raw, kPart));
  else if constexpr (kParts == 2)
    _mm256_storeu_pd(p, _mm512_extractf64x4_pd(v.raw, kPart));
  else
    _mm_storeu_pd(p, _mm512_extractf64x2_pd(v.raw, kPart));
#else
  constexpr int kPartLanes = kLanes<T> / kParts;
  std::memcpy(model::bytes(p), &v.lane[kPart * kPartLanes], kPartLanes * sizeof(T));
#endif
}

// A store that bypasses the caches; p is 64-byte aligned, or the store faults. Streamed
// stores are ordered with later stores only by storeFence.
template <Element T>
inline void storeStreaming(T* p, Vec<T> v) {
#if VYX_SIMD_NATIVE
  _mm512_stream_si512(reinterpret_cast<__m512i*>(p), bitCast<std::uint64_t>(v).raw);
#else
  model::requireAligned(p, kVectorBytes);
  store(p, v);
#endif
}

// Asks for the line holding p to be brought into the caches; it changes no value, so the
// model may do the same.
inline void prefetch(const void* p) { __builtin_prefetch(p, 0, 3); }

// Orders every store before it, streamed ones included, before every store after it.
inline void storeFence() { _mm_sfence(); }

// The string instructions: n bytes copied from src to dst (disjoint ranges), or set to value.
// The same in both backends, since every x86-64 processor has them.
inline void copyByString(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  __asm__ volatile("rep movsb" : "+D"(dst), "+S"(src), "+c"(n) : : "memory");
}
inline void fillByString(std::uint8_t* dst, std::int64_t n, std::uint8_t value) {
  __asm__ volatile("rep stosb" : "+D"(dst), "+c"(n) : "a"(value) : "memory");
}

// Lane k of v. For tests and cold paths: kernels stay in vectors.
template <Element T>
inline T extract(Vec<T> v, int k) {
  alignas(64) T out[kLanes<T>];
  store(out, v);
  return out[k];
}

// {0, 1, ...}: the lane indices, a constant.
template <Element T>
inline Vec<T> laneIndices() {
  alignas(64) T in[kLanes<T>];
  for (int k = 0; k < kLanes<T>; ++k) in[k] = static_cast<T>(k);
  return load(in);
}

// {first, first + 1, ...}: the lane indices, offset (wrapping as the lanes' addition does). The
// constant plus a broadcast: lanes written one by one to memory and loaded as one vector wait
// for every store, which none forwards.
template <Element T>
inline Vec<T> laneIndices(T first) {
  return laneIndices<T>() + broadcast(first);
}

// v unchanged, but out of the compiler's sight: a test on the bits of a float stays a test on
// its bits, where the compiler would otherwise put a floating-point comparison, which
// denormals-are-zero changes. No instruction is emitted.
template <Element T>
inline Vec<T> opaque(Vec<T> v) {
#if VYX_SIMD_NATIVE
  __asm__("" : "+v"(v.raw));
#else
  __asm__("" : "+m"(v.lane));
#endif
  return v;
}

// m unchanged, but out of the compiler's sight: a comparison it comes from stays a comparison
// of its own, where the compiler would otherwise fold it into the mask of the next one, which
// puts both on one path. No instruction is emitted.
template <Element T>
inline Mask<T> opaque(Mask<T> m) {
#if VYX_SIMD_NATIVE
  __asm__("" : "+k"(m.bits));
#else
  __asm__("" : "+r"(m.bits));
#endif
  return m;
}

// x itself, but the compiler may assume nothing of it: a loop invariant passed through it is
// recomputed where used rather than held in a register across the loop. The same in both
// backends; it emits no instruction.
template <class T>
requires(std::is_integral_v<T> || std::is_pointer_v<T>) inline T opaque(T x) {
  __asm__ volatile("" : "+r"(x));
  return x;
}

// x itself, but the compiler may assume nothing of it: a quotient by a divisor chosen to be
// nonzero is not computed before the choice, on the divisor that the choice turns away, which
// would raise the flags of a quotient by zero. No instruction is emitted.
template <std::floating_point T>
inline T opaque(T x) {
  __asm__("" : "+x"(x));
  return x;
}

// r[k] = the element of T at byte kScale * index[k] from base (kScale 1, 2, 4 or 8; no
// alignment needed), for each lane k of the index vector: 32-bit elements by 32-bit indices,
// 64-bit ones by 64-bit indices, or 32-bit elements by 64-bit indices, which fill the lower
// half of the result (the upper half 0). Every element read lies in the caller's memory.
template <Element T, int kScale, std::integral I>
requires((sizeof(T) == sizeof(I) || (sizeof(T) == 4 && sizeof(I) == 8)) && sizeof(T) >= 4 &&
         (kScale == 1 || kScale == 2 || kScale == 4 ||
          kScale == 8)) inline Vec<T> gatherAt(const void* base, Vec<I> index) {
#if VYX_SIMD_NATIVE
  // The masked forms from zero, the mask out of the compiler's sight: a gather merges into its
  // destination, and with a mask known to be full GCC drops the zero, which ties the gather to
  // whatever last wrote the register it picks. A gather clears its mask, so each takes a fresh
  // one, moved from a general register that holds the constant: one instruction, which waits
  // on nothing in a loop. (An xnor of k0 with itself, the other one-instruction form, waits on
  // whatever comparison GCC last put in k0.) Eight bits for the eight lanes of 64-bit indices,
  // else GCC moves the mask to a register of the narrower type.
  const auto fullMask = [] {
    if constexpr (sizeof(I) == 8) {
      __mmask8 m;
      __asm__ volatile("kmovb %k1, %0" : "=Yk"(m) : "r"(0xFFU));
      return m;
    } else {
      __mmask16 m;
      __asm__ volatile("kmovw %k1, %0" : "=Yk"(m) : "r"(0xFFFFU));
      return m;
    }
  };
  if constexpr (sizeof(T) == 4 && sizeof(I) == 8) {
    __m512i r;
    if constexpr (std::same_as<T, float>)
      r = _mm512_castps_si512(_mm512_insertf32x8(
          _mm512_setzero_ps(),
          _mm512_mask_i64gather_ps(_mm256_setzero_ps(), fullMask(), index.raw, base, kScale), 0));
    else
      r = _mm512_inserti64x4(
          _mm512_setzero_si512(),
          _mm512_mask_i64gather_epi32(_mm256_setzero_si256(), fullMask(), index.raw, base, kScale),
          0);
    return bitCast<T>(Vec<std::uint32_t>{r});
  } else if constexpr (std::same_as<T, float>) {
    return {_mm512_mask_i32gather_ps(_mm512_setzero_ps(), fullMask(), index.raw, base, kScale)};
  } else if constexpr (std::same_as<T, double>) {
    return {_mm512_mask_i64gather_pd(_mm512_setzero_pd(), fullMask(), index.raw, base, kScale)};
  } else if constexpr (sizeof(T) == 4) {
    return {
        _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), fullMask(), index.raw, base, kScale)};
  } else {
    return {
        _mm512_mask_i64gather_epi64(_mm512_setzero_si512(), fullMask(), index.raw, base, kScale)};
  }
#else
  Vec<T> r = zero<T>();
  for (int k = 0; k < kLanes<I>; ++k)
    std::memcpy(&r.lane[k],
                model::bytes(base) + static_cast<std::ptrdiff_t>(index.lane[k]) * kScale,
                sizeof(T));
  return r;
#endif
}

// r[k] = base[index[k]], for 32- and 64-bit lanes; every index points into the array.
template <Element T, std::integral I>
requires(sizeof(T) == sizeof(I) && sizeof(T) >= 4) inline Vec<T> gather(const T* base,
                                                                        Vec<I> index) {
  return gatherAt<T, static_cast<int>(sizeof(T))>(base, index);
}

namespace detail {

// combine(lane) for the gathers that assemble eight 8-byte lanes by blends, where lane(k) reads
// lane k's 8 bytes at base + index[k] * kScale by one plain load. Native: the 8 bytes broadcast
// through a 256-bit register, a load alone, which a blend puts into any of its four places.
// Portable: the 8 bytes themselves.
template <int kScale, std::integral I, class Combine>
requires(sizeof(I) == 8 && (kScale == 1 || kScale == 2 || kScale == 4 ||
                            kScale == 8)) inline auto combineLaneWords(const void* base,
                                                                       Vec<I> index,
                                                                       Combine combine) {
#if VYX_SIMD_NATIVE
  alignas(64) std::int64_t at[8];
  _mm512_store_si512(at, index.raw);
  // The indices read back from memory: else GCC takes each out of the register by extracts and
  // shuffles, on the port that the shuffles combining the lanes need.
  __asm__("" : "+m"(at));
  const auto* bytes = static_cast<const char*>(base);
  return combine([&](int k) {
    return _mm256_broadcast_sd(reinterpret_cast<const double*>(bytes + at[k] * kScale));
  });
#else
  return combine([&](int k) {
    std::uint64_t word;
    std::memcpy(&word, model::bytes(base) + static_cast<std::ptrdiff_t>(index.lane[k]) * kScale,
                sizeof word);
    return word;
  });
#endif
}

}  // namespace detail

// gatherAt of 64-bit elements by 64-bit indices, by one plain load a lane and the blends
// that combine them: the same bits where a gather instruction is slow. On Ice Lake a loop of
// gathers of eight 64-bit lanes from L1 took some 25 cycles a gather, of these 12.
template <Element T, int kScale, std::integral I>
requires(sizeof(T) == 8 && sizeof(I) == 8 &&
         (kScale == 1 || kScale == 2 || kScale == 4 ||
          kScale == 8)) inline Vec<T> gatherByLoads(const void* base, Vec<I> index) {
  return detail::combineLaneWords<kScale>(base, index, [](auto lane) {
#if VYX_SIMD_NATIVE
    // Each lane blended into its place among four: the blends go to any vector port, where
    // inserts and unpacks go to the one that shuffles.
    auto quarter = [&](int k) {
      __m256d r = _mm256_blend_pd(lane(k), lane(k + 1), 0x2);
      r = _mm256_blend_pd(r, lane(k + 2), 0x4);
      return _mm256_blend_pd(r, lane(k + 3), 0x8);
    };
    const __m256i low = _mm256_castpd_si256(quarter(0)), high = _mm256_castpd_si256(quarter(4));
    return bitCast<T>(Vec<std::uint64_t>{_mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1)});
#else
    Vec<T> r;
    for (int k = 0; k < kLanes<T>; ++k) r.lane[k] = std::bit_cast<T>(lane(k));
    return r;
#endif
  });
}

// The 32 bytes from each of p0 and p1 in the register's halves, in that order. Only those
// bytes are read; no alignment needed.
template <Element T>
inline Vec<T> loadHalves(const T* p0, const T* p1) {
#if VYX_SIMD_NATIVE
  // A broadcast from memory merged into the upper half: a load and a blend, as in loadBlocks.
  auto half = [](const T* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); };
  const __m512i r = _mm512_mask_broadcast_i64x4(_mm512_castsi256_si512(half(p0)), 0xF0, half(p1));
  return bitCast<T>(Vec<std::uint64_t>{r});
#else
  Vec<T> r;
  std::memcpy(model::bytes(r.lane), model::bytes(p0), 32);
  std::memcpy(model::bytes(r.lane) + 32, model::bytes(p1), 32);
  return r;
#endif
}

// The 16 bytes from each of p0, p1, p2 and p3 in the register's 128-bit blocks, in that order:
// a gather of four 16-byte elements. Only those bytes are read; no alignment needed.
template <Element T>
inline Vec<T> loadBlocks(const T* p0, const T* p1, const T* p2, const T* p3) {
#if VYX_SIMD_NATIVE
  // Broadcasts from memory, each merged into its block: a load and a blend each, where
  // inserts or shuffles of loaded blocks queue on the one port of lane-crossing shuffles.
  auto block = [](const T* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  __m512i r = _mm512_broadcast_i64x2(block(p0));
  r = _mm512_mask_broadcast_i64x2(r, 0x0C, block(p1));
  r = _mm512_mask_broadcast_i64x2(r, 0x30, block(p2));
  r = _mm512_mask_broadcast_i64x2(r, 0xC0, block(p3));
  return bitCast<T>(Vec<std::uint64_t>{r});
#else
  Vec<T> r;
  const T* from[4] = {p0, p1, p2, p3};
  for (int b = 0; b < 4; ++b) std::memcpy(model::bytes(r.lane) + 16 * b, model::bytes(from[b]), 16);
  return r;
#endif
}

// base[index[k]] = v[k] for the lanes of m, 32- and 64-bit lanes; lanes are written in
// ascending order, so where two indices are equal the higher lane's value stays. Only the
// indexed elements of the lanes of m are touched.
template <Element T, std::integral I>
requires(sizeof(T) == sizeof(I) &&
         sizeof(T) >= 4) inline void scatterMasked(T* base, Mask<T> m, Vec<I> index, Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    _mm512_mask_i32scatter_ps(base, m.bits, index.raw, v.raw, 4);
  else if constexpr (std::same_as<T, double>)
    _mm512_mask_i64scatter_pd(base, m.bits, index.raw, v.raw, 8);
  else if constexpr (sizeof(T) == 4)
    _mm512_mask_i32scatter_epi32(base, m.bits, index.raw, v.raw, 4);
  else
    _mm512_mask_i64scatter_epi64(base, m.bits, index.raw, v.raw, 8);
#else
  for (int k = 0; k < kLanes<T>; ++k)
    if (m.test(k))
      std::memcpy(model::bytes(base) + static_cast<std::ptrdiff_t>(index.lane[k]) *
                                           static_cast<std::ptrdiff_t>(sizeof(T)),
                  &v.lane[k], sizeof(T));
#endif
}

}  // namespace vyx::simd
