// The floating-point environment of the calling thread: the rounding field of the SSE control
// and status register (MXCSR) and the x87 control word.
//
// GCC moves arithmetic across a write of the control register, even with -frounding-math.
// Kernels therefore prefer embedded rounding (simd/vector.h); where a kernel cannot, it runs
// as a separate, non-inlined call inside withRounding.
#pragma once

#include <immintrin.h>

#include <cstdint>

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
[[gnu::noinline]] void runApart(Work& work) {
  work();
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

// Loads the x87 control word as it stands.
inline void loadX87ControlWord(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}

// Clears the pending x87 exceptions without raising them.
inline void clearX87Exceptions() { __asm__ volatile("fnclex" : : : "memory"); }

// The x87 status word: bits 0 to 5 the exception flags, 6 the stack fault, 7 their summary.
// Reading it takes a cycle, where clearing the flags takes tens.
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

}  // namespace vyx
