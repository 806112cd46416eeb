// Convolve: every path (the one-chain and grouped direct sums, the chunked double precision
// path, one FFT, overlap-save blocks) against the defining sum in long double on both sides of
// each threshold, the direct sums' order bit for bit, the buffer sizes and the statuses.
#include "vyxs/convolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "support/fenced.h"

namespace vyx::test {
namespace {

template <class T>
using ConvolveFn = VyxStatus (*)(const T*, int, const T*, int, T*, int, Vyx8u*);

// Picks the export by element size: 4 bytes gives the float one, anything else the double one. The
// discarded branch must stay under if constexpr, because its function pointer does not convert to
// the return type of the other instantiation.
template <class T>
constexpr ConvolveFn<T> convolveOf() {
  if constexpr (sizeof(T) == 4)
    return vyxsConvolve_32f;
  else
    return vyxsConvolve_64f;
}

template <class T>
constexpr VyxsDataType dataTypeOf() {
  return sizeof(T) == 4 ? vyxDataType32f : vyxDataType64f;
}

// Draws in double and then narrows, so from the same generator state the float and double runs see
// the same numbers up to rounding.
template <class T>
std::vector<T> randomVector(std::size_t n, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<T> v(n);
  for (T& e : v) e = static_cast<T>(value(random));
  return v;
}

// Runs the export on fenced copies with a buffer of exactly the reported size.
template <class T>
VyxStatus run(const std::vector<T>& a, const std::vector<T>& b, int algType, std::vector<T>& out) {
  int size = -1;
  EXPECT_EQ(vyxsConvolveGetBufferSize(a.size(), b.size(), dataTypeOf<T>(), algType, &size),
            vyxStsOk);
  // The destination holds exactly len1 + len2 - 1 outputs: lengths 5 and 3 give 7. The fenced
  // copies are local, so the result has to be copied to out before returning.
  Fenced<T> src1(a.size()), src2(b.size()), dst(a.size() + b.size() - 1);
  std::memcpy(src1.data(), a.data(), a.size() * sizeof(T));
  std::memcpy(src2.data(), b.data(), b.size() * sizeof(T));
  Fenced<std::uint8_t> buffer(size);
  const VyxStatus s = convolveOf<T>()(src1.data(), a.size(), src2.data(), b.size(), dst.data(),
                                      algType, buffer.data());
  out.assign(dst.data(), dst.data() + dst.size());
  return s;
}

template <class T>
class ConvolveTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ConvolveTest, Types);

struct Case {
  int len1, len2, algType;
};

TYPED_TEST(ConvolveTest, EveryPathMatchesTheDefiningSum) {
  using T = TypeParam;
  // Neighbouring cases sit one sample apart on purpose: 256 by 256 has 511 outputs and 256 by 257
  // has 512, and 200 by 599 stands next to 200 by 600. Bits above the low byte of algType, as in
  // 0x100 and 0x201, have to be accepted here.
  const Case cases[] = {{1, 1, vyxMethodAuto},
                        {5, 3, vyxMethodDirect},
                        {3, 14, vyxMethodAuto},
                        {16, 16, vyxMethodAuto},
                        {17, 40, vyxMethodAuto},
                        {100, 37, vyxMethodDirect},
                        {37, 100, vyxMethodAuto},
                        {1000, 64, vyxMethodDirect},
                        {256, 256, vyxMethodAuto},
                        {256, 257, vyxMethodAuto},
                        {63, 10000, vyxMethodAuto},
                        {200, 600, vyxMethodAuto},
                        {600, 200, vyxMethodFFT},
                        {200, 599, vyxMethodAuto},
                        {1, 1, vyxMethodFFT},
                        {10000, 5, vyxMethodAuto},
                        {4097, 70, vyxMethodAuto},
                        {3, 9000, 0x100},
                        {1, 2, 0x201}};
  std::mt19937 random(3);
  for (const Case& c : cases) {
    const std::vector<T> a = randomVector<T>(c.len1, random), b = randomVector<T>(c.len2, random);
    std::vector<T> out;
    ASSERT_EQ(run(a, b, c.algType, out), vyxStsOk) << c.len1 << " " << c.len2;
    // Roughly eight to nine times the machine epsilon of the type; the assertion below scales it
    // further.
    const long double eps = sizeof(T) == 4 ? 1e-6L : 2e-15L;
    for (int n = 0; n < c.len1 + c.len2 - 1; ++n) {
      long double sum = 0, magnitude = 0;
      // Keeps both k and n - k inside their inputs. With lengths 5 and 3, output 5 sums k = 3 and
      // 4, which pair with b[2] and b[1].
      for (int k = std::max(0, n - c.len2 + 1); k <= std::min(n, c.len1 - 1); ++k) {
        sum += static_cast<long double>(a[k]) * b[n - k];
        magnitude += std::fabs(static_cast<long double>(a[k]) * b[n - k]);
      }
      // The + 1 keeps the bound above zero where an output has few or tiny products. An FFT
      // spreads its rounding error over the whole block, so that error does not shrink with the
      // products of one output.
      ASSERT_LE(std::fabs(out[n] - sum), eps * 16 * (magnitude + 1))
          << c.len1 << " " << c.len2 << " alg " << c.algType << " output " << n;
    }
  }
}

// The direct sums' order, as the kernel promises it, modelled one output at a time, onto the
// values out holds (zeros for a single call).
template <class T>
void directModel(const T* x, long long longLen, const std::vector<T>& h, T* out) {
  const long long shortLen = h.size(), full = longLen + shortLen - 1;
  constexpr long long lanes = 64 / sizeof(T);
  // A sample outside x still enters as a zero product instead of being skipped. It leaves the
  // value of acc alone but can turn -0 into +0, which a byte comparison would notice.
  const auto product = [&](long long n, long long k, T acc) {
    const long long j = n - k;
    return j >= 0 && j < longLen ? std::fma(x[j], h[k], acc) : std::fma(T(0), h[k], acc);
  };
  // Small inputs use one chain per output, taps in ascending order. The second condition matters
  // for short chunks: 4 samples against 20 taps give 23 outputs, more than the 8 double lanes, yet
  // still belong here.
  if (full <= lanes || longLen <= lanes) {
    for (long long n = 0; n < full; ++n)
      for (long long k = 0; k < shortLen; ++k) out[n] = product(n, k, out[n]);
    return;
  }
  // Only whole groups of lanes taps are counted; the remainder is handled by the last loop. For
  // 100 floats and 17 taps there is 1 group and 7 vectors, so rel 0 to 111 use the two-chain sum
  // and rel 112 to 114 the single chain below it.
  const long long groups = shortLen / lanes, spanVectors = (longLen + lanes - 1) / lanes;
  for (long long g = 0; g < groups; ++g)
    for (long long rel = 0; rel < longLen + lanes - 1; ++rel) {
      const long long n = g * lanes + rel;
      if (rel < spanVectors * lanes) {
        // The even taps continue from the value already in the output while the odd taps start at
        // zero, and the two meet only at the end. Merging them into one chain would round
        // differently and break the bitwise match.
        T even = out[n], odd = 0;
        for (long long d = 0; d < lanes; d += 2) {
          even = product(n, g * lanes + d, even);
          odd = product(n, g * lanes + d + 1, odd);
        }
        out[n] = odd + even;
      } else {
        for (long long d = 0; d < lanes; ++d) out[n] = product(n, g * lanes + d, out[n]);
      }
    }
  // Leftover taps run after all groups, in one chain over the full output. With 17 float taps that
  // is tap 16 alone; with fewer taps than lanes there are no groups and this loop does all the
  // work.
  for (long long n = 0; n < full; ++n)
    for (long long k = groups * lanes; k < shortLen; ++k) out[n] = product(n, k, out[n]);
}

// Starts from zeros, as a single call does. x must be the longer input, since the grouping runs
// over the taps of h.
template <class T>
std::vector<T> directModel(const std::vector<T>& x, const std::vector<T>& h) {
  std::vector<T> out(x.size() + h.size() - 1, T(0));
  directModel(x.data(), x.size(), h, out.data());
  return out;
}

TYPED_TEST(ConvolveTest, DirectSumsFollowTheirOrderBitForBit) {
  using T = TypeParam;
  std::mt19937 random(5);
  for (const auto& [len1, len2] : std::vector<std::pair<int, int>>{{7, 5},
                                                                   {16, 30},
                                                                   {40, 33},
                                                                   {64, 64},
                                                                   {100, 17},
                                                                   {129, 48},
                                                                   {1000, 77},
                                                                   {9, 2},
                                                                   {1000, 5},
                                                                   {3, 300},
                                                                   {500, 12},
                                                                   {137, 9}}) {
    const std::vector<T> a = randomVector<T>(len1, random), b = randomVector<T>(len2, random);
    std::vector<T> out;
    ASSERT_EQ(run(a, b, vyxMethodDirect, out), vyxStsOk);
    // The longer input plays the signal and the shorter one supplies the taps, whatever the
    // argument order; on equal lengths the first argument stays the signal. Swapping the roles
    // changes the grouping and so the rounding.
    const std::vector<T> want = len1 >= len2 ? directModel(a, b) : directModel(b, a);
    // Compares bytes, since a floating-point comparison would accept -0 for +0.
    EXPECT_EQ(std::memcmp(out.data(), want.data(), want.size() * sizeof(T)), 0)
        << len1 << " " << len2;
  }
}

// Under the automatic choice, double precision data of 4096 samples and more take the direct
// sums chunk by chunk onto the destination, each chunk's sums in their stated order from what
// the chunks before left there.
TEST(Convolve, ChunkedDoublePathFollowsItsOrderBitForBit) {
  std::mt19937 random(12);
  for (const auto& [longLen, shortLen] :
       std::vector<std::pair<int, int>>{{4096, 5}, {10000, 5}, {9000, 63}, {4100, 20}}) {
    const std::vector<double> x = randomVector<double>(longLen, random),
                              h = randomVector<double>(shortLen, random);
    std::vector<double> out;
    ASSERT_EQ(run(x, h, vyxMethodAuto, out), vyxStsOk);
    std::vector<double> want(out.size(), 0.0);
    for (int start = 0; start < longLen; start += 4096) {
      const int count = std::min(4096, longLen - start);
      // Clears only the outputs this chunk is the first to reach. The shortLen - 1 outputs before
      // them hold the tail of the previous chunk and must survive: with 5 taps and start 4096,
      // outputs 4096 to 4099 are kept and 4100 to 8195 begin at zero.
      std::fill(want.begin() + start + shortLen - 1, want.begin() + start + shortLen - 1 + count,
                0.0);
      // Adds onto what want holds. For 4100 samples the second chunk has just 4, fewer than its 20
      // taps, which covers a signal shorter than the tap array.
      directModel(x.data() + start, count, h, want.data() + start);
    }
    EXPECT_EQ(std::memcmp(out.data(), want.data(), want.size() * sizeof(double)), 0)
        << longLen << " " << shortLen;
  }
}

TYPED_TEST(ConvolveTest, ChunkedDoublePathMatchesTheSingleCallAtTheSeams) {
  using T = TypeParam;
  std::mt19937 random(9);
  const std::vector<T> a = randomVector<T>(10000, random), b = randomVector<T>(5, random);
  std::vector<T> automatic, direct;
  ASSERT_EQ(run(a, b, vyxMethodAuto, automatic), vyxStsOk);
  ASSERT_EQ(run(a, b, vyxMethodDirect, direct), vyxStsOk);
  // With 5 taps, outputs 4096 to 4099 draw on samples from both sides of the seam at 4096, and
  // 8192 and 8195 do the same at the next one. 4095 is the last output fed by the first chunk
  // alone, and 10003 is the final output.
  for (const int n : {0, 3, 4095, 4096, 4097, 4098, 4099, 8192, 8195, 10003})
    EXPECT_NEAR(automatic[n], direct[n], sizeof(T) == 4 ? 1e-6 : 1e-15) << n;
}

TEST(Convolve, BufferSizesAndStatuses) {
  int size = 7;
  EXPECT_EQ(vyxsConvolveGetBufferSize(0, 5, vyxDataType32f, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvolveGetBufferSize(0, 5, vyxDataType32f, 0, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsConvolveGetBufferSize(5, INT_MIN, vyxDataType32f, 0, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsConvolveGetBufferSize(5, 5, vyxDataType32f, 3, &size), vyxStsAlgTypeUnsupported);
  // A bad length or method leaves the caller's size untouched, whereas the unsupported data type
  // below sets it to 0.
  EXPECT_EQ(size, 7);
  EXPECT_EQ(vyxsConvolveGetBufferSize(5, 5, vyxDataType32fc, 0, &size), vyxStsDataTypeUnsupported);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(vyxsConvolveGetBufferSize(256, 256, vyxDataType32f, 0x300, &size), vyxStsOk);
  EXPECT_EQ(size, 64);
  EXPECT_EQ(vyxsConvolveGetBufferSize(256, 257, vyxDataType64f, vyxMethodAuto, &size), vyxStsOk);
  EXPECT_GT(size, 2 * 512 * 8 + 64);
  // Lengths whose FFT the library cannot build or whose buffer exceeds 32 bits.
  for (const auto& [len1, len2, type] :
       std::vector<std::tuple<int, int, VyxsDataType>>{{INT_MAX, INT_MAX, vyxDataType32f},
                                                       {1 << 27, 1 << 27, vyxDataType32f},
                                                       {1 << 26, 1 << 26, vyxDataType64f}}) {
    // Set to a nonzero value again before each query, so that the 0 checked below must come from
    // the call.
    size = 7;
    const VyxStatus s = vyxsConvolveGetBufferSize(len1, len2, type, vyxMethodFFT, &size);
    EXPECT_TRUE(s == vyxStsBadTransformOrder || s == vyxStsBadSize) << len1 << " " << s;
    EXPECT_EQ(size, 0);
  }
  // The compute fails as its size query does, before it reads an element.
  float x[1] = {1}, y[1] = {0};
  Vyx8u buffer[64];
  // x has a single element although the lengths claim INT_MAX, so this call would run off the
  // array if it read input before planning the transform.
  EXPECT_EQ(vyxsConvolve_32f(x, INT_MAX, x, INT_MAX, y, vyxMethodFFT, buffer),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyxsConvolve_32f(x, 1, x, 1, y, vyxMethodAuto, nullptr), vyxStsNullPointer);
  // Length 0 and method 7 are both invalid; the length is reported first.
  EXPECT_EQ(vyxsConvolve_32f(x, 1, x, 0, y, 7, buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsConvolve_32f(x, 1, x, 1, y, 3, buffer), vyxStsAlgTypeUnsupported);
  // A call that went on to compute would have left 1 * 1 = 1 here.
  EXPECT_EQ(y[0], 0.0f);
}

}  // namespace
}  // namespace vyx::test
