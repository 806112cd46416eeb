// Hilbert transformer: the analytic signal against its defining sums in long double, in memory
// of exactly the reported sizes at any address, and the statuses with nothing written on failure.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "support/fenced.h"
#include "vyxs/dct.h"

namespace vyx::test {
namespace {

// Typed tests run one set of bodies over float and double, with a traits template choosing the
// entry points for each precision. The calls go in a fixed order: getSize reports the object and
// buffer sizes, init builds the object in caller memory, and compute reads it with a work buffer.
// A helper struct performs the first two steps for the numeric tests and for the compute statuses,
// while the size and init tests make the calls directly. Numeric results are held against a direct
// double sum or a known sine.
template <class T>
struct Hilbert;

template <>
struct Hilbert<float> {
  using Complex = Vyx32fc;
  using Spec = VyxsHilbertSpec_32f32fc;
  using OtherSpec = VyxsHilbertSpec_64f64fc;
  static constexpr auto getSize = vyxsHilbertGetSize_32f32fc;
  static constexpr auto init = vyxsHilbertInit_32f32fc;
  static constexpr auto compute = vyxsHilbert_32f32fc;
  // The opposite precision's functions let ComputeStatuses build a fully initialised object of the
  // wrong type for compute to refuse.
  static constexpr auto otherGetSize = vyxsHilbertGetSize_64f64fc;
  static constexpr auto otherInit = vyxsHilbertInit_64f64fc;
};

template <>
struct Hilbert<double> {
  using Complex = Vyx64fc;
  using Spec = VyxsHilbertSpec_64f64fc;
  using OtherSpec = VyxsHilbertSpec_32f32fc;
  static constexpr auto getSize = vyxsHilbertGetSize_64f64fc;
  static constexpr auto init = vyxsHilbertInit_64f64fc;
  static constexpr auto compute = vyxsHilbert_64f64fc;
  static constexpr auto otherGetSize = vyxsHilbertGetSize_32f32fc;
  static constexpr auto otherInit = vyxsHilbertInit_32f32fc;
};

// z[n] = (1/N) sum_k w[k] X[k] exp(2 pi i k n / N), X the DFT of x, w = 1 at k = 0 and at N/2 for
// even N, 2 for 0 < k < N/2, 0 above N/2.
std::vector<std::complex<long double>> analyticSignal(const std::vector<long double>& x) {
  const std::size_t n = x.size();
  const long double step = 2 * std::numbers::pi_v<long double> / static_cast<long double>(n);
  std::vector<std::complex<long double>> spectrum(n), z(n);
  for (std::size_t k = 0; k < n; ++k) {
    std::complex<long double> sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
      // Reducing j * k modulo n first keeps the angle below 2 pi, so a large product costs no
      // accuracy in cos and sin. For n = 1000 and j = k = 999, the product 998001 becomes 1.
      const long double a = step * static_cast<long double>((j * k) % n);
      sum += x[j] * std::complex<long double>(std::cos(a), -std::sin(a));
    }
    // The test 2 * k == n can hold only for even n, so odd lengths have no middle bin of weight 1.
    // For n = 8 the weights are 1, 2, 2, 2, 1, 0, 0, 0; for n = 5 they are 1, 2, 2, 0, 0.
    const long double weight = k == 0 || 2 * k == n ? 1 : 2 * k < n ? 2 : 0;
    spectrum[k] = weight * sum;
  }
  for (std::size_t m = 0; m < n; ++m) {
    std::complex<long double> sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const long double a = step * static_cast<long double>((m * k) % n);
      sum += spectrum[k] * std::complex<long double>(std::cos(a), std::sin(a));
    }
    z[m] = sum / static_cast<long double>(n);
  }
  return z;
}

// An object and buffer of the reported sizes, the object at a chosen misalignment from 16
// bytes, with less than 16 bytes between its reported end and the fence.
template <class T>
struct Transformer {
  using H = Hilbert<T>;
  // These two must stay declared before spec and buffer. Members initialise in declaration order:
  // the initialiser of spec calls sizes(), which fills both, and buffer then reads bufferSize.
  // Declared later, their own = 0 would wipe the reported values.
  int specSize = 0, bufferSize = 0;
  FencedBytes spec, buffer;
  typename H::Spec* object;

  // The 15 extra bytes leave room for the largest shift. The unsigned subtraction may wrap, but
  // the remainder modulo 16 stays right: with data at an address ending in 9 and a misalignment of
  // 4, the shift is 11, the object starts at 4 modulo 16, and 4 spare bytes remain after it.
  Transformer(int len, std::size_t misalignment)
      : spec(sizes(len).first + 15, Fence::After),
        buffer(static_cast<std::size_t>(bufferSize), Fence::After),
        object(reinterpret_cast<typename H::Spec*>(
            spec.data() + (misalignment - reinterpret_cast<std::uintptr_t>(spec.data())) % 16)) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a constructor. A
    // failed init is therefore recorded and the test carries on with the object.
    EXPECT_EQ(H::init(len, vyxHintDefault, object, buffer.data()), vyxStsOk);
  }
  std::pair<std::size_t, int> sizes(int len) {
    EXPECT_EQ(H::getSize(len, vyxHintDefault, &specSize, &bufferSize), vyxStsOk);
    return {static_cast<std::size_t>(specSize), bufferSize};
  }
};

template <class T>
class HilbertTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(HilbertTest, Types);

TYPED_TEST(HilbertTest, MatchesTheAnalyticSignal) {
  using T = TypeParam;
  using H = Hilbert<T>;
  std::mt19937 random(7);
  std::uniform_real_distribution<T> uniform(-1, 1);
  for (const int len : {1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 31, 64, 100, 127, 240, 1000, 1024}) {
    Fenced<T> src(static_cast<std::size_t>(len));
    std::vector<long double> exact(static_cast<std::size_t>(len));
    // Widening float or double to long double is exact, so the reference sums start from the very
    // samples that compute receives.
    for (int i = 0; i < len; ++i) exact[i] = src[i] = uniform(random);
    const std::vector<T> before(src.data(), src.data() + len);
    const auto z = analyticSignal(exact);
    // The tolerance is absolute and grows with the logarithm of the length: 8 epsilon at len 1, 88
    // epsilon at len 1024.
    const long double bound = 8 * std::numeric_limits<T>::epsilon() * (1 + std::log2(len));
    // An offset of 13 leaves the object misaligned even for 2-byte access, and 4 misaligns it for
    // 8-byte access.
    for (const std::size_t misalignment : {std::size_t{0}, std::size_t{4}, std::size_t{13}}) {
      SCOPED_TRACE(::testing::Message() << "len " << len << " misalignment " << misalignment);
      Transformer<T> transformer(len, misalignment);
      Fenced<typename H::Complex> dst(static_cast<std::size_t>(len));
      // Fatal on failure, so the loop below never compares output that compute did not write.
      ASSERT_EQ(H::compute(src.data(), dst.data(), transformer.object, transformer.buffer.data()),
                vyxStsOk);
      EXPECT_EQ(std::memcmp(before.data(), src.data(), before.size() * sizeof(T)), 0);
      for (int i = 0; i < len; ++i) {
        EXPECT_NEAR(dst[i].re, z[i].real(), bound) << "element " << i;
        EXPECT_NEAR(dst[i].im, z[i].imag(), bound) << "element " << i;
      }
    }
  }
}

// Independent of the reference's sign conventions: H(cos) = sin, and a constant has H = 0.
TYPED_TEST(HilbertTest, TurnsACosineIntoItsSine) {
  using T = TypeParam;
  using H = Hilbert<T>;
  constexpr int kLen = 48;
  Transformer<T> transformer(kLen, 0);
  std::vector<T> src(kLen);
  std::vector<typename H::Complex> dst(kLen);
  // Bin 0 is the constant 1, whose expected imaginary part is 0. Bin 5 fits five whole periods
  // into 48 samples, so its energy stays in bins 5 and 43. Both passes share one object, which
  // must survive a compute unchanged in effect.
  for (const int bin : {0, 5}) {
    for (int n = 0; n < kLen; ++n)
      src[n] = static_cast<T>(std::cos(2 * std::numbers::pi * bin * n / kLen));
    ASSERT_EQ(H::compute(src.data(), dst.data(), transformer.object, transformer.buffer.data()),
              vyxStsOk);
    for (int n = 0; n < kLen; ++n) {
      EXPECT_NEAR(dst[n].re, src[n], 1e-5);
      EXPECT_NEAR(dst[n].im, std::sin(2 * std::numbers::pi * bin * n / kLen), 1e-5);
    }
  }
}

TYPED_TEST(HilbertTest, SizeQueryStatuses) {
  using H = Hilbert<TypeParam>;
  int spec = -1, buffer = -1;
  EXPECT_EQ(H::getSize(8, vyxHintDefault, nullptr, &buffer), vyxStsNullPointer);
  EXPECT_EQ(H::getSize(8, vyxHintDefault, &spec, nullptr), vyxStsNullPointer);
  // With both a null pointer and a bad length, the null pointer is the error reported.
  EXPECT_EQ(H::getSize(0, vyxHintDefault, nullptr, &buffer), vyxStsNullPointer);
  // A length below 1, and lengths that the DFT refuses.
  for (const int len : {0, -1, INT_MIN, INT_MAX, 0x7FFFFFF + 2})
    EXPECT_EQ(H::getSize(len, vyxHintDefault, &spec, &buffer), vyxStsBadSize) << len;
  // Still -1 after every failing call above, so no failure stored a size.
  EXPECT_EQ(spec, -1);
  EXPECT_EQ(buffer, -1);
  // A C caller may pass any hint, and one outside the enumerators changes nothing either.
  ASSERT_EQ(H::getSize(100, vyxHintDefault, &spec, &buffer), vyxStsOk);
  for (const int hint : {3, INT_MAX, INT_MIN}) {
    int otherSpec = -1, otherBuffer = -1;
    ASSERT_EQ(H::getSize(100, static_cast<VyxsAlgHint>(hint), &otherSpec, &otherBuffer), vyxStsOk);
    EXPECT_TRUE(otherSpec == spec && otherBuffer == buffer) << hint;
  }
}

TYPED_TEST(HilbertTest, InitStatuses) {
  using H = Hilbert<TypeParam>;
  // The fill makes a stray write visible when the bytes are checked after the failing calls.
  std::vector<std::uint8_t> memory(1 << 16, kJunk), scratch(1 << 16);
  auto* object = reinterpret_cast<typename H::Spec*>(memory.data());
  EXPECT_EQ(H::init(8, vyxHintDefault, nullptr, scratch.data()), vyxStsNullPointer);
  EXPECT_EQ(H::init(8, vyxHintDefault, object, nullptr), vyxStsNullPointer);
  EXPECT_EQ(H::init(0, vyxHintDefault, nullptr, scratch.data()), vyxStsNullPointer);
  for (const int len : {0, INT_MIN})
    EXPECT_EQ(H::init(len, vyxHintDefault, object, scratch.data()), vyxStsBadSize);
  // This has to come before the first successful init below, which writes to the same memory.
  for (const std::uint8_t byte : memory) ASSERT_EQ(byte, kJunk);

  // A length that the DFT refuses fails Init, and leaves no object that a compute accepts, even
  // over memory that held a good one.
  std::vector<TypeParam> src(8, 1);
  std::vector<typename H::Complex> dst(8);
  for (const int hint : {INT_MAX, INT_MIN}) {
    ASSERT_EQ(H::init(8, static_cast<VyxsAlgHint>(hint), object, scratch.data()), vyxStsOk);
    EXPECT_EQ(H::compute(src.data(), dst.data(), object, scratch.data()), vyxStsOk) << hint;
  }
  ASSERT_EQ(H::init(8, vyxHintDefault, object, scratch.data()), vyxStsOk);
  // Unlike the failures for 0 and INT_MIN, which leave memory untouched, this one must spoil the
  // good object built just above.
  EXPECT_EQ(H::init(INT_MAX, vyxHintDefault, object, scratch.data()), vyxStsBadSize);
  EXPECT_EQ(H::compute(src.data(), dst.data(), object, scratch.data()), vyxStsWrongObject);

  // A length whose object would pass 2^31 - 1 bytes fails Init as it fails the size query,
  // before anything is laid out behind the header.
  const int tooLarge = sizeof(TypeParam) == 4 ? 50000001 : 25000001;
  int specSize = -1, bufferSize = -1;
  EXPECT_EQ(H::getSize(tooLarge, vyxHintDefault, &specSize, &bufferSize), vyxStsBadSize);
  // Only 32 bytes are available for the object and 16 for the work buffer, so an init that began
  // building tables for this length would run out of its memory.
  Fenced<std::uint8_t> header(32), none(16);
  auto* unbuilt = reinterpret_cast<typename H::Spec*>(header.data());
  EXPECT_EQ(H::init(tooLarge, vyxHintDefault, unbuilt, none.data()), vyxStsBadSize);
  EXPECT_EQ(H::compute(src.data(), dst.data(), unbuilt, scratch.data()), vyxStsWrongObject);
}

TYPED_TEST(HilbertTest, ComputeStatuses) {
  using T = TypeParam;
  using H = Hilbert<T>;
  for (const int len : {1, 2, 9}) {
    SCOPED_TRACE(len);
    Transformer<T> transformer(len, 0);
    auto* object = transformer.object;
    Vyx8u* buffer = transformer.buffer.data();
    std::vector<T> src(len, 1);
    // The 7s are a marker: the loop at the end finds them intact only if none of the refused calls
    // wrote output.
    std::vector<typename H::Complex> dst(len, {7, 7});
    EXPECT_EQ(H::compute(nullptr, dst.data(), object, buffer), vyxStsNullPointer);
    EXPECT_EQ(H::compute(src.data(), nullptr, object, buffer), vyxStsNullPointer);
    EXPECT_EQ(H::compute(src.data(), dst.data(), nullptr, buffer), vyxStsNullPointer);
    EXPECT_EQ(H::compute(src.data(), dst.data(), object, nullptr), vyxStsNullPointer);

    // The other precision's object, and memory that no Init prepared.
    int otherSpec = 0, otherBuffer = 0;
    // This object is properly initialised, so its refusal must come from its precision and not
    // from missing setup.
    ASSERT_EQ(H::otherGetSize(len, vyxHintDefault, &otherSpec, &otherBuffer), vyxStsOk);
    std::vector<std::uint8_t> other(otherSpec), otherScratch(otherBuffer);
    ASSERT_EQ(
        H::otherInit(len, vyxHintDefault, reinterpret_cast<typename H::OtherSpec*>(other.data()),
                     otherScratch.data()),
        vyxStsOk);
    EXPECT_EQ(H::compute(src.data(), dst.data(), reinterpret_cast<typename H::Spec*>(other.data()),
                         buffer),
              vyxStsWrongObject);
    std::vector<std::uint8_t> junk(64, kJunk);
    EXPECT_EQ(H::compute(src.data(), dst.data(), reinterpret_cast<typename H::Spec*>(junk.data()),
                         buffer),
              vyxStsWrongObject);
    for (const auto& z : dst) {
      EXPECT_EQ(z.re, 7);
      EXPECT_EQ(z.im, 7);
    }
  }
}

}  // namespace
}  // namespace vyx::test
