// The floating-point environment of the calling thread: the rounding field of the SSE control
// and status register (MXCSR) and the x87 control word.
//
// GCC moves arithmetic across a write of the control register, even with -frounding-math.
// Kernels therefore prefer embedded rounding (simd/vector.h); where a kernel cannot, it runs
// as a separate, non-inlined call inside withRounding.
#pragma once

#include <immintrin.h>

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace vyx {

// The whole MXCSR. Both are barriers: no load or store moves across them.
inline std::uint32_t readMxcsr() {
  std::uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value) : : "memory");
  return value;
}
inline void writeMxcsr(std::uint32_t value) {
  __asm__ volatile("ldmxcsr %0" : : "m"(value) : "memory");
}

// MXCSR rounding field, bits 13 and 14.
inline constexpr std::uint32_t kMxcsrRoundingField = 0x6000;
inline constexpr std::uint32_t kMxcsrRoundNearest = 0x0000;
inline constexpr std::uint32_t kMxcsrRoundDown = 0x2000;
inline constexpr std::uint32_t kMxcsrRoundUp = 0x4000;
inline constexpr std::uint32_t kMxcsrRoundTowardZero = 0x6000;

// Sets the rounding field to the bits 13 and 14 of mode, unless mode equals the current field
// (all other bits cleared), and returns the MXCSR as it was. Given a whole saved MXCSR as mode,
// it puts back that rounding while the flags raised since stay set: the saved value is ORed
// into the current register with its rounding field cleared.
inline std::uint32_t ownsSetMxcsrRounding(std::uint32_t mode) {
  const std::uint32_t current = readMxcsr();
  if (mode != (current & kMxcsrRoundingField)) writeMxcsr((current & ~kMxcsrRoundingField) | mode);
  return current;
}

inline void ownsRestoreMxcsr(std::uint32_t saved) { writeMxcsr(saved); }

// MXCSR flush-to-zero (bit 15) and denormals-are-zero (bit 6), and the sticky flags (bits 0
// to 5), of which bit 1 says that an instruction read a denormal as it is.
inline constexpr std::uint32_t kMxcsrFlushToZero = 0x8000;
inline constexpr std::uint32_t kMxcsrDenormalsAreZero = 0x0040;
inline constexpr std::uint32_t kMxcsrFlags = 0x003F;
inline constexpr std::uint32_t kMxcsrDenormalFlag = 0x0002;

// x87 control word: bits 0-5 mask the exceptions, 8-9 the precision, 10-11 the rounding.
inline std::uint32_t ownsGetX87ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

// The control word becomes (current & ~mask) | (value & mask); returns the previous word.
inline std::uint32_t ownsSetX87ControlWord(std::uint32_t value, std::uint32_t mask) {
  const std::uint32_t previous = ownsGetX87ControlWord();
  const auto word = static_cast<std::uint16_t>((previous & ~mask) | (value & mask));
  __asm__ volatile("fldcw %0" : : "m"(word));
  return previous;
}

namespace detail {
template <class Work>
[[gnu::noinline]] auto runApart(Work& work) {
  return work();
}

// Runs work apart, then after, and returns what work returns.
template <class Work, class After>
inline auto runApartThen(Work& work, After after) {
  if constexpr (std::is_void_v<decltype(work())>) {
    runApart(work);
    after();
  } else {
    const auto result = runApart(work);
    after();
    return result;
  }
}
}  // namespace detail

// Runs work with the given MXCSR rounding field and puts the caller's rounding back, keeping
// the exception flags that work raised. Work is a separate call, so the compiler cannot move
// its arithmetic across the two writes of the register.
template <class Work>
inline void withRounding(std::uint32_t field, Work work) {
  const std::uint32_t saved = ownsSetMxcsrRounding(field);
  __asm__ volatile("" ::: "memory");
  detail::runApart(work);
  __asm__ volatile("" ::: "memory");
  if ((saved & kMxcsrRoundingField) != field) ownsSetMxcsrRounding(saved);
}

// Runs work, for elements of type T, with gradual underflow: flush-to-zero and
// denormals-are-zero off where the caller set them, and returns what work returns. Under
// denormals-are-zero the processor's minimum of 1.0 and 2^-149 is +0.0, and -2^-149 and
// +2^-149 compare equal, so a kernel whose results are elements of its input (a sort, an
// extreme, a threshold, a median) would return zeros that are not there or order its elements
// wrongly; inside this it gives the bits of the default environment. The caller's register
// comes back with the flags that work raised, but for the denormal flag where the caller had
// denormals-are-zero, under which no instruction raises it. Integer elements meet no floating
// point: work runs as it is.
template <class T, class Work>
inline auto withGradualUnderflow(Work work) {
  if constexpr (!std::floating_point<T>) {
    return work();
  } else {
    const std::uint32_t saved = readMxcsr();
    const std::uint32_t flushing = saved & (kMxcsrFlushToZero | kMxcsrDenormalsAreZero);
    if (flushing != 0) writeMxcsr(saved & ~flushing);
    const auto putBack = [&] {
      if (flushing == 0) return;
      std::uint32_t raised = readMxcsr() & kMxcsrFlags;
      if ((saved & kMxcsrDenormalsAreZero) != 0) raised &= ~kMxcsrDenormalFlag;
      writeMxcsr(saved | raised);
    };
    return detail::runApartThen(work, putBack);
  }
}

// Loads the x87 control word as it stands.
inline void loadX87ControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}

// Clears the pending x87 exceptions without raising them.
inline void clearX87Exceptions() { __asm__ volatile("fnclex" : : : "memory"); }

// The x87 status word: bits 0 to 5 the exception flags, 6 the stack fault, 7 their summary.
// Reading it costs some 17 cycles a call on Zen 5, clearing the flags some 60.
inline std::uint16_t readX87StatusWord() {
  std::uint16_t word;
  __asm__ volatile("fnstsw %0" : "=a"(word) : : "memory");
  return word;
}

// Runs work with every floating-point exception masked and then loads the caller's register
// back whole: its control bits and its flags, as if work had raised none.
template <class Work>
inline void withEnvironmentKept(Work work) {
  const std::uint32_t saved = readMxcsr();
  writeMxcsr(saved | 0x1F80U);
  detail::runApart(work);
  writeMxcsr(saved);
}

// Runs work, which calls kernels that clear flags 0 to 4 at their exit (the elementary
// functions do, as their exports state; they leave the precision flag), and gives the caller's
// flags back: those set at entry are set again, beside the ones work raised. A family that
// uses such a kernel inside raises only what its own arithmetic raises. Where none of those
// flags was set, which is the common case, this costs one read of the register; it is written
// only where an entry flag went missing.
template <class Work>
inline auto withCallerFlagsKept(Work work) {
  constexpr std::uint32_t kClearedByKernels = 0x1F;
  const std::uint32_t entry = readMxcsr() & kClearedByKernels;
  const auto putBack = [entry] {
    if (entry == 0) return;
    const std::uint32_t now = readMxcsr();
    if ((now & entry) != entry) writeMxcsr(now | entry);
  };
  return detail::runApartThen(work, putBack);
}

}  // namespace vyx
