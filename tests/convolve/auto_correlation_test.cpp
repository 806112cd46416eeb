// AutoCorrNorm: the direct and FFT paths on both sides of the thresholds against the defining
// sum in long double, each normalisation, the zero tail, the statuses and the buffer sizes.
#include <gtest/gtest.h>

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

template <class E>
using AutoCorrFn = VyxStatus (*)(const E*, int, E*, int, int, Vyx8u*);

// Maps an element type to its export at compile time. A type added to the Types list needs a
// branch here as well.
template <class E>
constexpr AutoCorrFn<E> autoCorrOf() {
  if constexpr (std::is_same_v<E, Vyx32f>) return vyxsAutoCorrNorm_32f;
  if constexpr (std::is_same_v<E, Vyx64f>) return vyxsAutoCorrNorm_64f;
  if constexpr (std::is_same_v<E, Vyx32fc>) return vyxsAutoCorrNorm_32fc;
  if constexpr (std::is_same_v<E, Vyx64fc>) return vyxsAutoCorrNorm_64fc;
}

// Queries the work buffer size, copies x into its own block and makes the call. The status is
// returned unchecked and out is filled whatever it is, so a caller can inspect the lags left
// behind by a call that reported an error.
template <class E>
VyxStatus run(const std::vector<E>& x, int dstLen, int algType, std::vector<E>& out) {
  int size = -1;
  // The size query refuses bad normalisation bits; ask with valid ones.
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(x.size(), dstLen, dataTypeOf<E>(), algType & 0xFF, &size),
            vyxStsOk);
  Fenced<E> src(x.size()), dst(dstLen);
  std::memcpy(src.data(), x.data(), x.size() * sizeof(E));
  Fenced<std::uint8_t> buffer(size);
  const VyxStatus s =
      autoCorrOf<E>()(src.data(), x.size(), dst.data(), dstLen, algType, buffer.data());
  out.assign(dst.data(), dst.data() + dstLen);
  return s;
}

template <class E>
class AutoCorrTest : public ::testing::Test {};
using Types = ::testing::Types<Vyx32f, Vyx64f, Vyx32fc, Vyx64fc>;
TYPED_TEST_SUITE(AutoCorrTest, Types);

// The low byte of algType picks the method and the next byte the normalisation: 0x100 divides by
// srcLen, 0x200 by srcLen - lag, and 0 leaves the sums as they are.
struct Case {
  int srcLen, dstLen, algType;
};

TYPED_TEST(AutoCorrTest, EveryPathAndNormalisationMatchesTheDefiningSum) {
  using E = TypeParam;
  // Where dstLen exceeds srcLen there is a zero tail: {5, 8} has lags 5 to 7. The last entry sets
  // a bit above the normalisation byte, which must be ignored: 0x10200 & 0xFF00 is 0x200.
  const Case cases[] = {
      {1, 1, 0},           {5, 8, vyxMethodAuto},     {8, 3, vyxMethodDirect},
      {33, 33, 0},         {47, 40, vyxMethodDirect}, {100, 5000, 0x100},
      {127, 127, 0x200},   {128, 128, 0x200},         {1199, 1199, 0},
      {1200, 1200, 0x100}, {300, 70, vyxMethodFFT},   {1, 4, vyxMethodFFT | 0x200},
      {77, 77, 0x10200}};
  // One generator feeds all the cases in turn, so inserting or resizing a case changes the inputs
  // of those after it.
  std::mt19937 random(21);
  for (const Case& c : cases) {
    const std::vector<E> x = randomElements<E>(c.srcLen, random);
    std::vector<E> out;
    ASSERT_EQ(run(x, c.dstLen, c.algType, out), vyxStsOk) << c.srcLen << " " << c.dstLen;
    // An FFT spreads its rounding over every lag: its error scales with lag 0, the energy.
    const long double energy = std::abs(crossLag(x, x, 0, nullptr));
    for (int k = 0; k < c.dstLen; ++k) {
      // From lag srcLen on no samples overlap, so the result must be exactly zero, with no
      // tolerance. Leaving early also keeps srcLen - k from reaching zero as a divisor below.
      if (k >= c.srcLen) {
        EXPECT_EQ(exactOf(out[k]), Exact(0)) << "tail " << k;
        continue;
      }
      long double magnitude = 0;
      Exact want = crossLag(x, x, k, &magnitude);
      long double divisor = 1;
      if ((c.algType & 0xFF00) == 0x100) divisor = c.srcLen;
      // For srcLen 127 the divisor falls from 127 at lag 0 to 1 at lag 126.
      if ((c.algType & 0xFF00) == 0x200) divisor = c.srcLen - k;
      want /= divisor;
      // Works out as epsilon * (64 * magnitude + 4 * energy), scaled by the same divisor as the
      // expected value. The energy term keeps some tolerance at lags whose own magnitude is tiny.
      const long double bound = kEpsilon<E> * 64 * (magnitude + energy / 16) / divisor;
      ASSERT_LE(std::abs(exactOf(out[k]) - want), bound)
          << c.srcLen << " " << c.dstLen << " alg " << c.algType << " lag " << k;
    }
  }
}

TYPED_TEST(AutoCorrTest, BadNormalisationIsReportedAfterTheLags) {
  using E = TypeParam;
  std::mt19937 random(2);
  const std::vector<E> x = randomElements<E>(10, random);
  std::vector<E> plain, out;
  // Twelve lags from ten samples, so the comparison takes in two tail zeros.
  ASSERT_EQ(run(x, 12, vyxMethodDirect, plain), vyxStsOk);
  EXPECT_EQ(run(x, 12, vyxMethodDirect | 0x300, out), vyxStsAlgTypeUnsupported);
  // Normalisation 0x300 reports an error, yet the output must match the unnormalised lags byte for
  // byte.
  EXPECT_EQ(std::memcmp(plain.data(), out.data(), plain.size() * sizeof(E)), 0);
  int size = 7;
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(10, 12, dataTypeOf<E>(), 0x300, &size),
            vyxStsAlgTypeUnsupported);
  // The size query, unlike the call itself, refuses 0x300 outright and leaves size untouched.
  EXPECT_EQ(size, 7);
}

TEST(AutoCorr, StatusesAndSizes) {
  int size = 7;
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(0, 1, vyxDataType32f, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(1, INT_MIN, vyxDataType32f, 0, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(1, 1, vyxDataType32f, 3, &size),
            vyxStsAlgTypeUnsupported);
  // Null, length and algType errors leave size as it was, whereas the unsupported data type below
  // stores 0. The starting 7 tells the two apart.
  EXPECT_EQ(size, 7);
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(5, 5, vyxDataType64s, 0, &size),
            vyxStsDataTypeUnsupported);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(vyxsAutoCorrNormGetBufferSize(5, 5, vyxDataType64fc, vyxMethodDirect, &size), vyxStsOk);
  EXPECT_EQ(size, 64);
  // Orders the FFT cannot build, or buffers beyond 32 bits: 0 stored.
  for (const VyxsDataType type :
       {vyxDataType32f, vyxDataType32fc, vyxDataType64f, vyxDataType64fc}) {
    for (const int len : {INT_MAX, 1 << 28, 1 << 27}) {
      // Reset on each pass, so that the 0 checked below must come from this call.
      size = 7;
      const VyxStatus s = vyxsAutoCorrNormGetBufferSize(len, 2000, type, vyxMethodFFT, &size);
      EXPECT_TRUE(s == vyxStsBadTransformOrder || s == vyxStsBadSize)
          << type << " " << len << " " << s;
      EXPECT_EQ(size, 0);
    }
  }
  float x[2] = {1, 2}, y[2] = {5, 5};
  Vyx8u buffer[64];
  // x holds only two floats, so the INT_MAX length has to be refused before any sample is read.
  EXPECT_EQ(vyxsAutoCorrNorm_32f(x, INT_MAX, y, 2, vyxMethodFFT, buffer), vyxStsBadTransformOrder);
  EXPECT_EQ(vyxsAutoCorrNorm_32f(x, 2, y, 2, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsAutoCorrNorm_32f(x, 2, y, 0, 0, buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsAutoCorrNorm_32f(x, 2, y, 2, 3, buffer), vyxStsAlgTypeUnsupported);
  // None of the four refused calls may have written to the destination.
  EXPECT_EQ(y[0], 5.0f);
}

}  // namespace
}  // namespace vyx::test
