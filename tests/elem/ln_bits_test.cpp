// The logarithm kernels keep their bits: a digest (64-bit FNV-1a over the result patterns) per
// kernel, recorded from the kernels as they were written first, over every binade from the
// denormals up, values near 1, both signs, zeros, infinities and NaNs of both signs with
// payloads, at a length that leaves a tail. The middle and fast double kernels round 1/m from the
// 14-bit reciprocal estimate, which the portable backend takes as the exact reciprocal, to
// sixteenths; near a tie the two round apart (here at one argument), so each backend has its own
// digest for those two.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "elem/dispatch.h"
#include "simd/vector.h"
#include "support/digest.h"

namespace {

template <class T>
std::vector<T> logarithmArguments() {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  constexpr int kDigits = std::numeric_limits<T>::digits;
  std::vector<T> x;
  std::mt19937_64 random(3);
  const auto fraction = [&] {
    return static_cast<T>(static_cast<double>(random() >> 11) * 0x1p-53);
  };
  for (int e = std::numeric_limits<T>::min_exponent - kDigits;
       e < std::numeric_limits<T>::max_exponent; ++e)
    for (int k = 0; k < 3; ++k) x.push_back(std::ldexp(1 + fraction(), e - 1));
  for (int k = 0; k < 3000; ++k)
    x.push_back(1 + (fraction() - T(0.5)) * std::ldexp(T(1), -(k % 30)));
  for (int k = 0; k < 64; ++k) x.push_back(-std::ldexp(1 + fraction(), k - 32));
  const std::uint64_t specials[] = {0,
                                    1ULL << (sizeof(T) * 8 - 1),
                                    std::bit_cast<Bits>(std::numeric_limits<T>::infinity()),
                                    std::bit_cast<Bits>(-std::numeric_limits<T>::infinity()),
                                    std::bit_cast<Bits>(std::numeric_limits<T>::quiet_NaN()) | 5,
                                    std::bit_cast<Bits>(-std::numeric_limits<T>::quiet_NaN()) | 9,
                                    (std::bit_cast<Bits>(std::numeric_limits<T>::infinity()) | 3),
                                    1};
  for (const std::uint64_t s : specials) x.push_back(std::bit_cast<T>(static_cast<Bits>(s)));
  x.resize(x.size() / 16 * 16 + 7);
  return x;
}

template <class T>
std::uint64_t digestOf(VyxStatus (*kernel)(const T*, T*, int)) {
  const std::vector<T> x = logarithmArguments<T>();
  std::vector<T> y(x.size());
  kernel(x.data(), y.data(), static_cast<int>(x.size()));
  std::uint64_t digest = vyx::test::kDigestStart;
  vyx::test::foldDigest(digest, y.data(), y.size() * sizeof(T));
  return digest;
}

TEST(LnBits, EveryKernelKeepsItsBits) {
  EXPECT_EQ(digestOf(vyx::ownsElemLnKernel_32f_Mid), 0xC57D08984DC2D38AULL);
  EXPECT_EQ(digestOf(vyx::ownsElemLnKernel_32f_High), 0x6772B67D92C9AFD8ULL);
  EXPECT_EQ(digestOf(vyx::ownsElemLnKernel_32f_Fast), 0x34CF063FC59C728EULL);
  constexpr bool kNative = VYX_SIMD_NATIVE;
  EXPECT_EQ(digestOf(vyx::ownsElemLnKernel_64f_Mid),
            kNative ? 0xDABED1C36C00F352ULL : 0xF550F6E1F523DEDDULL);
  EXPECT_EQ(digestOf(vyx::ownsElemLnKernel_64f_High), 0x0218BA8D914FB5DCULL);
  EXPECT_EQ(digestOf(vyx::ownsElemLnKernel_64f_Fast),
            kNative ? 0x848D2AD0103DC575ULL : 0x10481D2828D64F79ULL);
}

}  // namespace
