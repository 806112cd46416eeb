// CrossCorrNorm: the small and both main direct paths, one FFT and overlap-save blocks in both
// roles, windows before, across and after the overlap, every normalisation, against the
// defining sum in long double; the statuses, their order and the buffer sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "correlation_support.h"
#include "support/fenced.h"
#include "vyxs/convolve.h"

namespace vyx::test {
namespace {

// Argument order: both inputs with their lengths, the destination with its length, then the lowest
// lag, the algorithm type and the work buffer.
template <class E>
using CrossFn = VyxStatus (*)(const E*, int, const E*, int, E*, int, int, int, Vyx8u*);

template <class E>
constexpr CrossFn<E> crossOf() {
  if constexpr (std::is_same_v<E, Vyx32f>) return vyxsCrossCorrNorm_32f;
  if constexpr (std::is_same_v<E, Vyx64f>) return vyxsCrossCorrNorm_64f;
  if constexpr (std::is_same_v<E, Vyx32fc>) return vyxsCrossCorrNorm_32fc;
  if constexpr (std::is_same_v<E, Vyx64fc>) return vyxsCrossCorrNorm_64fc;
}

// Output i holds lag lowLag + i. In algType the low byte selects the method and the next byte the
// normalisation: 0x100 divides by the shorter length, 0x200 by the number of products at the lag.
struct Case {
  int len1, len2, dstLen, lowLag, algType;
};

template <class E>
VyxStatus run(const std::vector<E>& x, const std::vector<E>& y, const Case& c, std::vector<E>& out,
              int* used = nullptr) {
  int size = -1;
  // Only the method byte goes to the size query. The query rejects normalisation 0x300 itself, so
  // passing the full value would keep the bad normalisation test from reaching the compute
  // function.
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(c.len1, c.len2, c.dstLen, c.lowLag, dataTypeOf<E>(),
                                           c.algType & 0xFF, &size),
            vyxStsOk);
  if (used != nullptr) *used = size;
  Fenced<E> src1(c.len1), src2(c.len2), dst(c.dstLen);
  std::memcpy(src1.data(), x.data(), x.size() * sizeof(E));
  std::memcpy(src2.data(), y.data(), y.size() * sizeof(E));
  Fenced<std::uint8_t> buffer(size > 0 ? size : 1);
  // When the query reports 0 bytes the compute gets a null buffer, which checks that it really
  // needs none. The one-byte allocation above merely avoids a fenced array of size zero.
  const VyxStatus s = crossOf<E>()(src1.data(), c.len1, src2.data(), c.len2, dst.data(), c.dstLen,
                                   c.lowLag, c.algType, size > 0 ? buffer.data() : nullptr);
  out.assign(dst.data(), dst.data() + c.dstLen);
  return s;
}

template <class E>
class CrossCorrTest : public ::testing::Test {};
using Types = ::testing::Types<Vyx32f, Vyx64f, Vyx32fc, Vyx64fc>;
TYPED_TEST_SUITE(CrossCorrTest, Types);

TYPED_TEST(CrossCorrTest, EveryPathMatchesTheDefiningSum) {
  using E = TypeParam;
  constexpr int direct = vyxMethodDirect, fft = vyxMethodFFT;
  // The overlap runs from lag 1 - len1 to len2 - 1, so 9 by 9 has the 17 lags -8 to 8. Lengths 20
  // and 30 with lags -40 to 59 leave margins on both sides of -19 to 29, while the two windows of
  // 3 lags for 5 by 5 miss the overlap altogether, one before it and one after.
  const Case cases[] = {{1, 1, 1, 0, 0},
                        {3, 2, 4, -2, direct},
                        {8, 9, 16, -7, direct},
                        {9, 9, 17, -8, direct},
                        {40, 30, 69, -39, direct},
                        {30, 40, 69, -29, direct},
                        {50, 200, 49, -49, direct},
                        {200, 50, 60, 10, direct},
                        {20, 30, 100, -40, 0},
                        {5, 5, 3, -20, 0},
                        {5, 5, 3, 10, fft},
                        {100, 250, 349, -99, fft},
                        {100, 300, 399, -99, fft},
                        {300, 100, 399, -299, fft},
                        {2, 1000, 1001, -1, fft},
                        {1000, 2, 1001, -999, fft},
                        {100, 1000, 200, 300, fft},
                        {1000, 100, 150, -700, fft},
                        {37, 80, 116, -36, fft | 0x200},
                        {80, 37, 116, -79, 0x200},
                        {64, 64, 127, -63, 0x100},
                        {7, 300, 306, -6, direct | 0x200},
                        {300, 7, 306, -299, direct | 0x200},
                        {1, 50, 50, 0, fft | 0x10100}};
  std::mt19937 random(8);
  for (const Case& c : cases) {
    const std::vector<E> x = randomElements<E>(c.len1, random),
                         y = randomElements<E>(c.len2, random);
    std::vector<E> out;
    ASSERT_EQ(run(x, y, c, out), vyxStsOk) << c.len1 << " " << c.len2 << " " << c.lowLag;
    // The square root of the product of both energies, which by Cauchy-Schwarz bounds the
    // magnitude of a lag. It stands for the size of the whole problem, on which FFT rounding
    // depends even at lags with few products.
    const long double scale =
        std::sqrt(std::abs(crossLag(x, x, 0, nullptr)) * std::abs(crossLag(y, y, 0, nullptr)));
    const long long s = std::min(c.len1, c.len2);
    for (int i = 0; i < c.dstLen; ++i) {
      // Widened before the addition so that a lag cannot overflow int.
      const long long k = static_cast<long long>(c.lowLag) + i;
      long double magnitude = 0;
      Exact want = crossLag(x, y, k, &magnitude);
      long double divisor = 1;
      if ((c.algType & 0xFF00) == 0x100) divisor = s;
      if ((c.algType & 0xFF00) == 0x200) {
        // Counts the index pairs inside both inputs. For lengths 7 and 300, lag -6 has 1 product,
        // lag 0 has 7 and lag 299 has 1 again. Outside the overlap the count is zero or negative,
        // so the divisor falls back to 1.
        const long long products = std::min({k + c.len1, s, c.len2 - k});
        divisor = products > 0 ? products : 1;
      }
      want /= divisor;
      // The error shrinks with the same divisor as the result. The share of scale keeps the bound
      // above zero where magnitude is zero.
      const long double bound = kEpsilon<E> * 64 * (magnitude + scale / 16) / divisor;
      ASSERT_LE(std::abs(exactOf(out[i]) - want), bound)
          << c.len1 << " " << c.len2 << " low " << c.lowLag << " alg " << c.algType << " lag " << k;
    }
  }
}

// The direct sums' order for real data, one lag at a time: x's taps in blocks of one vector
// from the top (src1Len <= src2Len) or y's from the bottom, split by parity within a block, a
// last short block after the switch in one chain; inputs within one vector in one chain.
template <class T>
std::vector<T> directModel(const std::vector<T>& x, const std::vector<T>& y, long long lo,
                           long long n) {
  // Expects a window already clipped to the overlap, with lo at least 1 - len1 and last at most
  // len2 - 1. One vector is 16 floats or 8 doubles.
  const long long len1 = x.size(), len2 = y.size(), last = lo + n - 1, width = 64 / sizeof(T);
  std::vector<T> out(n, T(0));
  for (long long k = lo; k <= last; ++k) {
    T& value = out[k - lo];
    // Gives the y sample that meets x[i] at lag k, or zero outside y. The zero still goes through
    // the fused multiply-add, because it can affect the sign of a zero result. The lambda below
    // does the same from the side of y.
    const auto partnerOfX = [&](long long i) {
      return i + k >= 0 && i + k < len2 ? y[i + k] : T(0);
    };
    const auto partnerOfY = [&](long long j) {
      return j - k >= 0 && j - k < len1 ? x[j - k] : T(0);
    };
    // True when all len1 + len2 - 1 lags fit in one vector. For floats, 8 by 9 has 16 lags and
    // qualifies, while 9 by 9 has 17 and goes on to the blocks.
    if (len1 + len2 <= width + 1) {
      // The tap range is taken for the whole group of lags k0 to k1, not for lag k alone, so a lag
      // also passes through zero products that its neighbours need.
      const long long k0 = lo + (k - lo) / width * width, k1 = std::min(last, k0 + width - 1);
      if (len1 <= len2)
        for (long long i = std::min(len1 - 1, len2 - 1 - k0); i >= std::max(0LL, -k1); --i)
          value = std::fma(partnerOfX(i), x[i], value);
      else
        for (long long j = std::max(k0, 0LL); j <= std::min(len2 - 1, k1 + len1 - 1); ++j)
          value = std::fma(partnerOfY(j), y[j], value);
      continue;
    }
    if (len1 <= len2) {
      // Taps from len2 - lo upwards would meet y past its end at the lowest lag and at each later
      // one, so they are dropped. For floats, 37 taps split into 36 to 21, 20 to 5 and the short
      // block 4 to 0.
      for (long long remaining = std::min(len1, len2 - lo); remaining > 0;) {
        const long long count = std::min(width, remaining), lowest = remaining - count;
        // A short block uses one chain only if its first lag with a product, 1 - remaining, is not
        // before the window. Nine float taps with lo = -8 just meet this, as 9 - 8 = 1.
        const bool oneChain = count < width && remaining + lo <= 1;
        // Skips lags at which no tap of this block meets a sample of y, leaving their value
        // untouched.
        if (k >= std::max(lo, 1 - remaining) && k <= std::min(last, len2 - 1 - lowest)) {
          // The even chain continues from the running value here, unlike the branch for a longer
          // x, which sums a block from zero and adds it afterwards. The two round differently, so
          // they cannot share code.
          T even = value, odd = 0;
          for (long long d = 0; d < count; ++d) {
            const long long i = remaining - 1 - d;
            if (oneChain || d % 2 == 0)
              even = std::fma(partnerOfX(i), x[i], even);
            else
              odd = std::fma(partnerOfX(i), x[i], odd);
          }
          value = even + odd;
        }
        remaining = lowest;
      }
    } else {
      // The highest y index that the last lag can pair with a sample of x, limited to the end of
      // y.
      const long long stop = std::min(len2 - 1, last + len1 - 1);
      for (long long j0 = std::max(lo, 0LL); j0 <= stop; j0 += width) {
        const long long count = std::min(width, stop - j0 + 1);
        // With 40 by 30 floats from lag -39, the final block of 14 starts at j0 = 16 and its first
        // lag is 16 - 39 = -23, inside the window, so it is one chain. With 200 by 50 from lag 10,
        // the final 8 start at 42, whose first lag of -157 lies before the window, so they are
        // split by parity.
        const bool oneChain = count < width && j0 - (len1 - 1) >= lo;
        if (k < std::max(lo, j0 - (len1 - 1)) || k > std::min(last, j0 + count - 1)) continue;
        T even = 0, odd = 0;
        for (long long d = 0; d < count; ++d) {
          if (oneChain || d % 2 == 0)
            even = std::fma(partnerOfY(j0 + d), y[j0 + d], even);
          else
            odd = std::fma(partnerOfY(j0 + d), y[j0 + d], odd);
        }
        // The block total is formed first and then added in a single step; the parentheses are
        // part of the modelled order.
        value = value + (even + odd);
      }
    }
  }
  return out;
}

TYPED_TEST(CrossCorrTest, RealDirectSumsFollowTheirOrderBitForBit) {
  using E = TypeParam;
  // The complex types compile to an empty test, because the model covers real arithmetic only.
  if constexpr (!kComplex<E>) {
    std::mt19937 random(17);
    const Case cases[] = {{3, 5, 7, -2, vyxMethodDirect},      {8, 9, 16, -7, vyxMethodDirect},
                          {9, 9, 17, -8, vyxMethodDirect},     {40, 30, 69, -39, vyxMethodDirect},
                          {30, 40, 69, -29, vyxMethodDirect},  {50, 200, 49, -49, vyxMethodDirect},
                          {200, 50, 60, 10, vyxMethodDirect},  {37, 101, 90, -20, vyxMethodDirect},
                          {101, 37, 120, -90, vyxMethodDirect}};
    for (const Case& c : cases) {
      const std::vector<E> x = randomElements<E>(c.len1, random),
                           y = randomElements<E>(c.len2, random);
      std::vector<E> out;
      ASSERT_EQ(run(x, y, c, out), vyxStsOk);
      // Clips the window to the overlap, as the model requires. Lengths 200 and 50 with 60 lags
      // from 10 have no leading margin and keep n = 50 - 10 = 40 lags; the outputs outside the
      // overlap are not compared here.
      const long long lo = std::max<long long>(c.lowLag, 1 - c.len1);
      const long long leading = lo - c.lowLag,
                      n = std::min<long long>(c.dstLen - leading, c.len2 - lo);
      const std::vector<E> want = directModel(x, y, lo, n);
      EXPECT_EQ(std::memcmp(out.data() + leading, want.data(), n * sizeof(E)), 0)
          << c.len1 << " " << c.len2;
    }
  }
}

TYPED_TEST(CrossCorrTest, BadNormalisationIsReportedAfterTheLags) {
  using E = TypeParam;
  std::mt19937 random(4);
  const std::vector<E> x = randomElements<E>(10, random), y = randomElements<E>(20, random);
  std::vector<E> plain, out;
  // Lags -15 to 24 extend past the overlap of -9 to 19 on both sides. The failing call must still
  // deliver the same bytes as this run without normalisation, margins included.
  ASSERT_EQ(run(x, y, {10, 20, 40, -15, 0}, plain), vyxStsOk);
  EXPECT_EQ(run(x, y, {10, 20, 40, -15, 0x300}, out), vyxStsAlgTypeUnsupported);
  EXPECT_EQ(std::memcmp(plain.data(), out.data(), plain.size() * sizeof(E)), 0);
  // A window outside the overlap never looks at the normalisation.
  EXPECT_EQ(run(x, y, {10, 20, 5, 20, 0x300}, out), vyxStsOk);
  for (const E& e : out) EXPECT_EQ(exactOf(e), Exact(0));
}

TEST(CrossCorr, StatusesAndSizes) {
  int size = 7;
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(0, 1, 1, 0, vyxDataType32f, 0, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1, 1, 0, 0, vyxDataType32f, 0, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1, 1, 1, 0, vyxDataType32f, 0x300, &size),
            vyxStsAlgTypeUnsupported);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1, 1, 1, 0, vyxDataType32f, 3, &size),
            vyxStsAlgTypeUnsupported);
  // None of the failures so far may write the size; the unsupported data type that follows sets it
  // to 0.
  EXPECT_EQ(size, 7);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(5, 5, 5, 0, vyxDataType64u, 0, &size),
            vyxStsDataTypeUnsupported);
  EXPECT_EQ(size, 0);
  size = 7;
  // With method 0 the direct sums need no buffer, so a size of 0 shows which path was chosen. The
  // switch depends on the window length and the type: 384 lags for real floats, 256 for complex
  // floats, and still direct at 511 for complex doubles.
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1000, 1000, 383, 0, vyxDataType32f, 0, &size), vyxStsOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1000, 1000, 384, 0, vyxDataType32f, 0, &size), vyxStsOk);
  EXPECT_GT(size, 2 * 2048 * 4);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1000, 1000, 255, 0, vyxDataType32fc, 0, &size),
            vyxStsOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1000, 1000, 256, 0, vyxDataType32fc, 0, &size),
            vyxStsOk);
  EXPECT_GT(size, 0);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(1000, 1000, 511, 0, vyxDataType64fc, 0, &size),
            vyxStsOk);
  EXPECT_EQ(size, 0);
  // No lag inside the overlap: 0 under every method; INT_MIN and INT_MAX lags.
  EXPECT_EQ(
      vyxsCrossCorrNormGetBufferSize(100, 100, 10, INT_MIN, vyxDataType32f, vyxMethodFFT, &size),
      vyxStsOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(100, 100, INT_MAX, INT_MAX, vyxDataType64f, vyxMethodFFT,
                                           &size),
            vyxStsOk);
  EXPECT_EQ(size, 0);
  // The window covers lags INT_MIN to -2 and reaches the overlap, which starts at 1 - INT_MAX, so
  // a transform has to be planned and the planning fails.
  EXPECT_EQ(vyxsCrossCorrNormGetBufferSize(INT_MAX, INT_MAX, INT_MAX, INT_MIN, vyxDataType32f,
                                           vyxMethodFFT, &size),
            vyxStsBadTransformOrder);
  EXPECT_EQ(size, 0);

  // The compute: margins first, then the planner's and the buffer's failures.
  float x[4] = {1, 2, 3, 4}, y[8];
  // The 9 marks outputs that no call has written.
  for (float& v : y) v = 9;
  EXPECT_EQ(vyxsCrossCorrNorm_32f(x, 4, x, 4, nullptr, 1, 0, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsCrossCorrNorm_32f(x, 4, x, 4, y, 0, 0, 0, nullptr), vyxStsBadSize);
  // An unknown method is rejected before the margins are written, so y[0] keeps its marker.
  EXPECT_EQ(vyxsCrossCorrNorm_32f(x, 4, x, 4, y, 8, -6, 3, nullptr), vyxStsAlgTypeUnsupported);
  EXPECT_EQ(y[0], 9.0f);
  // The window is lags -6 to 1 and the overlap starts at -3. The three margin outputs are zeroed
  // before the missing buffer is reported, and y[3], the first lag to be computed, stays as it
  // was.
  EXPECT_EQ(vyxsCrossCorrNorm_32f(x, 4, x, 4, y, 8, -6, vyxMethodFFT, nullptr), vyxStsNullPointer);
  EXPECT_EQ(y[2], 0.0f);  // lags -6 to -4 lie before the overlap
  EXPECT_EQ(y[3], 9.0f);
  EXPECT_EQ(vyxsCrossCorrNorm_32f(x, 4, x, 4, y, 8, -6, vyxMethodDirect, nullptr), vyxStsOk);
  EXPECT_EQ(y[3], 4.0f);   // lag -3: x[3] x[0]
  EXPECT_EQ(y[6], 30.0f);  // lag 0
  // 1 * 2 + 2 * 3 + 3 * 4 = 20.
  EXPECT_EQ(y[7], 20.0f);  // lag 1
  // Shows which input is conjugated: conj(i) * 1 = -i, whereas conjugating the second input would
  // give +i.
  Vyx32fc i{0, 1}, one{1, 0}, lag0{};
  EXPECT_EQ(vyxsCrossCorrNorm_32fc(&i, 1, &one, 1, &lag0, 1, 0, 0, nullptr), vyxStsOk);
  EXPECT_EQ(lag0.re, 0.0f);
  EXPECT_EQ(lag0.im, -1.0f);
}

}  // namespace
}  // namespace vyx::test
