// A fixture that gives every test the default floating-point environment and restores the
// caller's afterwards, whatever the test changed.
#pragma once

#include <gtest/gtest.h>
#include <immintrin.h>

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

}  // namespace vyx::test
