// A fixture that gives every test the default floating-point environment and restores the
// caller's afterwards, whatever the test changed.
#pragma once

#include <gtest/gtest.h>
#include <immintrin.h>

#include <concepts>
#include <cstdint>

namespace vyx::test {

inline constexpr std::uint32_t kDefaultMxcsr = 0x1F80;
inline constexpr std::uint16_t kDefaultX87ControlWord = 0x037F;

inline std::uint16_t readX87ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void writeX87ControlWord(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

class FpEnvironmentTest : public testing::Test {
 protected:
  void SetUp() override {
    savedMxcsr_ = _mm_getcsr();
    savedX87_ = readX87ControlWord();
    _mm_setcsr(kDefaultMxcsr);
    writeX87ControlWord(kDefaultX87ControlWord);
  }
  void TearDown() override {
    _mm_setcsr(savedMxcsr_);
    writeX87ControlWord(savedX87_);
  }

 private:
  std::uint32_t savedMxcsr_ = 0;
  std::uint16_t savedX87_ = 0;
};

// MXCSR flush-to-zero and denormals-are-zero, as audio and radio code sets them in its threads.
inline constexpr std::uint32_t kFlushingMxcsrBits = 0x8040;

// Runs call with both bits set where flushing, and puts the register back before its result is
// looked at.
template <class Call>
auto underCallersFlushing(bool flushing, Call call) {
  const std::uint32_t saved = _mm_getcsr();
  if (flushing) _mm_setcsr(saved | kFlushingMxcsrBits);
  const auto result = call();
  _mm_setcsr(saved);
  return result;
}

// x moved exactly into the denormal range, its order among others kept: x 2^-140 in single
// precision, x 2^-1060 in double, for multiples of 2^-9 below 2^13 in magnitude.
template <std::floating_point T>
T denormalOf(T x) {
  if constexpr (sizeof(T) == 4)
    return x * 0x1p-140f;
  else
    return x * 0x1p-1060;
}

}  // namespace vyx::test
