// What every trigonometric kernel shares: its argument tests, the floating-point environment
// around it, blocks and tails, the elements it finishes one by one, and its status.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "trig_kernels.h"

namespace {

using vyx::test::Fenced;
using vyx::test::TrigKernel;

template <class T>
std::vector<TrigKernel<T>> kernels() {
  if constexpr (std::is_same_v<T, float>)
    return vyx::test::singleKernels();
  else
    return vyx::test::doubleKernels();
}

template <class T>
class KernelFrame : public vyx::test::FpEnvironmentTest {};
using Elements = ::testing::Types<float, double>;
TYPED_TEST_SUITE(KernelFrame, Elements);

template <class T>
bool sameBits(T a, T b) {
  return vyx::test::sameBits(a, b);
}

// Arguments: the length first, then the pointers; nothing written, the environment untouched.
TYPED_TEST(KernelFrame, LengthBeforePointersAndNothingWritten) {
  using T = TypeParam;
  for (const auto& kernel : kernels<T>()) {
    SCOPED_TRACE(kernel.name);
    T src[1] = {T(1)}, a[1] = {T(7)}, b[1] = {T(7)};
    _mm_setcsr(0x1F80 | 0x0001 | 0x6000);  // invalid flag, round toward zero
    EXPECT_EQ(kernel.run(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
    EXPECT_EQ(kernel.run(src, a, b, -5), vyxStsBadSize);
    EXPECT_EQ(kernel.run(nullptr, a, b, 1), vyxStsNullPointer);
    EXPECT_EQ(kernel.run(src, nullptr, b, 1), vyxStsNullPointer);
    if (kernel.results == 2) {
      EXPECT_EQ(kernel.run(src, a, nullptr, 1), vyxStsNullPointer);
    }
    EXPECT_EQ(_mm_getcsr(), 0x1F80U | 0x0001 | 0x6000);
    EXPECT_EQ(a[0], T(7));
    EXPECT_EQ(b[0], T(7));
    _mm_setcsr(0x1F80);
  }
}

// Every length writes exactly its elements, whatever the block and tail, and each element's
// results are those it gets alone.
TYPED_TEST(KernelFrame, EveryLengthWritesItsElementsAlike) {
  using T = TypeParam;
  const auto values = vyx::test::seededValues<T>(200, 17);
  for (const auto& kernel : kernels<T>()) {
    SCOPED_TRACE(kernel.name);
    std::vector<T> alone(2 * values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      kernel.run(&values[i], &alone[2 * i], &alone[2 * i + 1], 1);
    for (int len : {1, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 47, 48, 63, 64, 65, 200}) {
      SCOPED_TRACE(len);
      Fenced<T> src(len), first(len), second(len);
      Fenced<T> before(len, vyx::test::Fence::Before);
      for (int i = 0; i < len; ++i) src[i] = before[i] = values[i];
      EXPECT_GE(kernel.run(src.data(), first.data(), second.data(), len), 0);
      for (int i = 0; i < len; ++i) {
        EXPECT_TRUE(sameBits(first[i], alone[2 * i])) << i;
        if (kernel.results == 2) {
          EXPECT_TRUE(sameBits(second[i], alone[2 * i + 1])) << i;
        }
      }
      // A source flush against a guard page before it; results in place.
      Fenced<T> other(len);
      kernel.run(before.data(), before.data(), other.data(), len);
      for (int i = 0; i < len; ++i) EXPECT_TRUE(sameBits(before[i], alone[2 * i])) << i;
    }
  }
}

// Infinities give the default NaN and the domain warning wherever they stand; NaNs come back
// quieted with no status.
TYPED_TEST(KernelFrame, InfinitiesWarnAndNaNsPassQuieted) {
  using T = TypeParam;
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  constexpr Bits kSignalling = sizeof(T) == 4 ? 0x7F800001U : 0x7FF0000000000001ULL;
  constexpr Bits kQuietBit = sizeof(T) == 4 ? 0x00400000U : 0x0008000000000000ULL;
  const T inf = std::numeric_limits<T>::infinity();
  for (const auto& kernel : kernels<T>()) {
    SCOPED_TRACE(kernel.name);
    std::vector<T> src(70, T(0.5)), first(70), second(70);
    src[5] = std::bit_cast<T>(kSignalling);
    src[6] = -std::numeric_limits<T>::quiet_NaN();
    EXPECT_EQ(kernel.run(src.data(), first.data(), second.data(), 70), vyxStsOk);
    for (int i : {5, 6}) {
      const Bits got = std::bit_cast<Bits>(first[i]);
      EXPECT_EQ(got, std::bit_cast<Bits>(src[i]) | kQuietBit) << i;
      if (kernel.results == 2) {
        EXPECT_EQ(std::bit_cast<Bits>(second[i]), got) << i;
      }
    }
    for (int at : {3, 40, 69}) {
      src[at] = (at & 1) ? -inf : inf;
      EXPECT_EQ(kernel.run(src.data(), first.data(), second.data(), 70), vyxStsWarnDomain);
      const Bits nan = std::bit_cast<Bits>(first[at]);
      EXPECT_TRUE(std::isnan(first[at]));
      EXPECT_EQ(nan, sizeof(T) == 4 ? Bits(0xFFC00000U) : Bits(0xFFF8000000000000ULL));
      if (kernel.results == 2) {
        EXPECT_EQ(std::bit_cast<Bits>(second[at]), nan);
      }
      EXPECT_EQ(first[0], first[1]);  // the finite neighbours as before
    }
  }
}

// Controls other than those of 0x1F80 change no result and come back exactly, flags included;
// at 0x1F80 the flags 0 to 4 are cleared, the precision flag stays.
TYPED_TEST(KernelFrame, ControlRegisterComesBack) {
  using T = TypeParam;
  const auto values = vyx::test::seededValues<T>(100, 5);
  for (const auto& kernel : kernels<T>()) {
    SCOPED_TRACE(kernel.name);
    std::vector<T> want1(100), want2(100), got1(100), got2(100);
    kernel.run(values.data(), want1.data(), want2.data(), 100);
    for (std::uint32_t mxcsr :
         {0x9FC0U, 0x1F80U | 0x2000U, 0x1F80U | 0x6000U, 0x1F80U & ~0x0200U, 0x9FC0U | 0x3FU}) {
      SCOPED_TRACE(mxcsr);
      _mm_setcsr(mxcsr);
      kernel.run(values.data(), got1.data(), got2.data(), 100);
      const std::uint32_t after = _mm_getcsr();
      _mm_setcsr(0x1F80);
      EXPECT_EQ(after, mxcsr);
      for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(sameBits(got1[i], want1[i])) << i;
        EXPECT_TRUE(sameBits(got2[i], want2[i])) << i;
      }
    }
    _mm_setcsr(0x1F80 | 0x08 | 0x20);  // overflow and precision flags from before the call
    kernel.run(values.data(), got1.data(), got2.data(), 100);
    EXPECT_EQ(_mm_getcsr(), 0x1F80U | 0x20U);
    _mm_setcsr(0x1F80);
    const T ordinary[3] = {T(1), T(2), T(3)};
    kernel.run(ordinary, got1.data(), got2.data(), 3);
    EXPECT_EQ(_mm_getcsr(), 0x1F80U);  // the kernel itself raises no flag, not even precision
  }
}

std::uint16_t x87Status() {
  std::uint16_t word;
  __asm__ volatile("fnstsw %0" : "=m"(word));
  return word;
}

// 1 / 0 on the x87 stack, its exception masked: the divide-by-zero flag is left set.
void raiseX87DivideByZero() {
  __asm__ volatile("fldz\n\tfld1\n\tfdivp\n\tfstp %%st(0)" : : : "st", "st(1)");
}

// An unmasked x87 exception stays unmasked after every call; the x87 flags are clear, also
// those raised before the call.
TYPED_TEST(KernelFrame, X87ControlWordComesBack) {
  using T = TypeParam;
  for (const auto& kernel : kernels<T>()) {
    SCOPED_TRACE(kernel.name);
    T src[3] = {T(1), std::numeric_limits<T>::infinity(), T(2)}, a[3], b[3];
    for (int len : {1, 3}) {
      vyx::test::writeX87ControlWord(0x037F & ~0x0001);  // invalid unmasked
      raiseX87DivideByZero();
      ASSERT_EQ(x87Status() & 0x3F, 0x04);
      kernel.run(src, a, b, len);
      EXPECT_EQ(vyx::test::readX87ControlWord(), 0x037F & ~0x0001);
      EXPECT_EQ(x87Status() & 0x3F, 0);
      vyx::test::writeX87ControlWord(vyx::test::kDefaultX87ControlWord);
    }
  }
}

}  // namespace
