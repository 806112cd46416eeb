// The single-rate FIR filter against its defining sum in long double, over both paths, every
// spec type and the 16-bit forms: streams cut into calls, in place, through one delay line,
// over fenced arrays; sizes, checks and their order.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fir/fir_support.h"
#include "support/compare.h"
#include "support/digest.h"

namespace {

using vyx::test::Exact;
using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::FencedBytes;

using Kinds = vyx::test::FilterKinds;

// The exported functions of a kind.
template <class K>
using Api = typename vyx::test::FilterExports<K>::Single;

template <class K>
VyxStatus getSize(K, int t, int* s, int* b) {
  return Api<K>::getSize(t, s, b);
}
template <class K>
VyxStatus init(K, const typename K::Tap* taps, int t, VyxsComputeMethod m, std::uint8_t* spec) {
  return Api<K>::init(taps, t, m, reinterpret_cast<typename Api<K>::Spec*>(spec));
}
template <class K, class D = typename K::Data>
VyxStatus filter(K, const std::type_identity_t<D>* src, std::type_identity_t<D>* dst, int n,
                 const std::uint8_t* spec, const std::type_identity_t<D>* dlySrc,
                 std::type_identity_t<D>* dlyDst, std::uint8_t* buf) {
  return Api<K>::filter(src, dst, n, reinterpret_cast<const typename Api<K>::Spec*>(spec), dlySrc,
                        dlyDst, buf);
}

template <class K>
class SingleRateTest : public ::testing::Test {
 protected:
  using TapType = typename K::Tap;
  using DataType = typename K::Data;
  using Tap = TapType;
  using Data = DataType;

  // A spec built at `offset` bytes into fenced memory of exactly the reported size.
  struct Built {
    FencedBytes spec;
    FencedBytes buffer;
    int specSize, bufferSize;
    std::uint8_t* at;
  };
  static std::unique_ptr<Built> build(const std::vector<Tap>& taps, VyxsComputeMethod method,
                                      int offset) {
    int specSize = 0, bufferSize = 0;
    EXPECT_EQ(getSize(K{}, static_cast<int>(taps.size()), &specSize, &bufferSize), vyxStsOk);
    auto b = std::unique_ptr<Built>(
        new Built{FencedBytes(static_cast<std::size_t>(specSize + offset), Fence::After),
                  FencedBytes(static_cast<std::size_t>(bufferSize), Fence::After), specSize,
                  bufferSize, nullptr});
    b->at = b->spec.data() + offset;
    EXPECT_EQ(init(K{}, taps.data(), static_cast<int>(taps.size()), method, b->at), vyxStsOk);
    return b;
  }

  static double sampleScale() { return K::kNarrow ? 3000 : 1; }

  // Every output within the rounding of its sum (16-bit: within the rounding to an integer).
  static void expectNear(const std::vector<Exact>& reference, const Data* result, long double scale,
                         std::size_t taps, const char* what) {
    const long double bound =
        K::kNarrow ? (vyx::kComplex<Data> ? 0.7072L : 0.5L) + 64 * K::kEpsilon * scale
                   : 8 * (std::log2(static_cast<long double>(taps)) + 8) * K::kEpsilon * scale;
    for (std::size_t n = 0; n < reference.size(); ++n) {
      Exact want = reference[n];
      if constexpr (K::kNarrow) {
        want = {std::clamp<long double>(want.real(), -32768, 32767),
                std::clamp<long double>(want.imag(), -32768, 32767)};
      }
      ASSERT_LE(std::abs(vyx::test::exact(result[n]) - want), bound)
          << what << ": output " << n << " of " << reference.size() << ", " << taps << " taps";
    }
  }
};
TYPED_TEST_SUITE(SingleRateTest, Kinds);

// Direct, FFT and automatic specs over tap counts on both sides of every kernel and method
// threshold and lengths on both sides of the FFT's block boundaries, with a history; the
// delay line written is the last tapsLen - 1 samples exactly.
TYPED_TEST(SingleRateTest, EqualsTheDefiningSum) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  const VyxsComputeMethod methods[] = {vyxMethodDirect, vyxMethodFFT, vyxMethodAuto};
  std::uint64_t seed = 1;
  const std::size_t tapCounts[] = {1, 2, 3, 4, 5, 8, 9, 17, 18, 31, 33, 52, 64, 80, 112, 130};
  for (const std::size_t t : tapCounts) {
    const auto taps = vyx::test::randomElements<H>(t, seed++);
    for (const VyxsComputeMethod method : methods) {
      const auto built = TestFixture::build(taps, method, static_cast<int>(seed % 64));
      const int taps32 = static_cast<int>(t);
      // The FFT block: N = 2^(bitlen(t) + 1) (twice that for real taps on complex data),
      // M = N - t + 1 new outputs each.
      const int N = 2 << (std::bit_width(t) + (std::is_same_v<H, float> && vyx::kComplex<D>));
      const int M = N - taps32 + 1;
      for (const int n32 : {1, 7, taps32 - 1, M, M + 1, N + M, 600}) {
        if (n32 < 1) continue;
        const auto n = static_cast<std::size_t>(n32);
        const auto history =
            vyx::test::randomElements<D>(t - 1, seed++, TestFixture::sampleScale());
        const auto input = vyx::test::randomElements<D>(n, seed++, TestFixture::sampleScale());
        Fenced<D> src(n), dst(n), dly(std::max<std::size_t>(t - 1, 1));
        std::copy(input.begin(), input.end(), src.data());
        const D* dlySrc = t > 1 ? history.data() : nullptr;
        ASSERT_EQ(filter(TypeParam{}, src.data(), dst.data(), n32, built->at, dlySrc, dly.data(),
                         built->buffer.data()),
                  vyxStsOk);
        const auto reference = vyx::test::convolution<H, D>(taps, history, input);
        std::vector<D> all(history);
        all.insert(all.end(), input.begin(), input.end());
        TestFixture::expectNear(reference, dst.data(), vyx::test::magnitudeScale<H, D>(taps, all),
                                taps.size(), method == vyxMethodFFT ? "fft" : "direct/auto");
        if (t > 1) {
          EXPECT_TRUE(vyx::test::sameElements(dly.data(), all.data() + n, t - 1));
        }
      }
    }
  }
}

// Outputs over the same window of samples have the same bits wherever they fall: in a whole
// block of vectors, a single vector or the masked last one, a stream of period 37.
TYPED_TEST(SingleRateTest, SameWindowSameBits) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  constexpr std::size_t kPeriod = 37, kTotal = 1000;
  for (const std::size_t t : {9, 40, 64, 100, 130}) {
    const auto taps = vyx::test::randomElements<H>(t, 500 + t);
    const auto built = TestFixture::build(taps, vyxMethodDirect, 0);
    const auto period = vyx::test::randomElements<D>(kPeriod, 9, TestFixture::sampleScale());
    std::vector<D> input(kTotal), out(kTotal);
    for (std::size_t i = 0; i < kTotal; ++i) input[i] = period[i % kPeriod];
    ASSERT_EQ(filter(TypeParam{}, input.data(), out.data(), static_cast<int>(kTotal), built->at,
                     nullptr, nullptr, built->buffer.data()),
              vyxStsOk);
    for (std::size_t i = t - 1; i + kPeriod < kTotal; ++i)
      ASSERT_TRUE(vyx::test::sameElements(&out[i], &out[i + kPeriod], 1)) << t << " taps, " << i;
  }
}

// A stream cut into calls of random lengths equals one call: separate delay lines, one array
// as both, in place, and the destination as the source delay line; each call's next delay
// line is exactly the stream's last samples.
TYPED_TEST(SingleRateTest, StreamsThroughTheDelayLine) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  const std::size_t tapCounts[] = {1, 6, 40, 70};
  for (const std::size_t t : tapCounts) {
    const auto taps = vyx::test::randomElements<H>(t, 100 + t);
    const auto built = TestFixture::build(taps, vyxMethodAuto, 3);
    const std::size_t total = 12000;
    const auto input = vyx::test::randomElements<D>(total, 7 + t, TestFixture::sampleScale());
    Fenced<D> whole(total);
    ASSERT_EQ(filter(TypeParam{}, input.data(), whole.data(), static_cast<int>(total), built->at,
                     nullptr, nullptr, built->buffer.data()),
              vyxStsOk);
    const auto reference = vyx::test::convolution<H, D>(taps, std::span<const D>{}, input);
    TestFixture::expectNear(reference, whole.data(), vyx::test::magnitudeScale<H, D>(taps, input),
                            taps.size(), "one call");
    // The stream after a zero history: the delay line after `at` samples is padded[at ...].
    std::vector<D> padded(t - 1);
    padded.insert(padded.end(), input.begin(), input.end());
    for (int way = 0; way < 4; ++way) {
      std::mt19937 random(static_cast<unsigned>(way * 31) + static_cast<unsigned>(t));
      std::vector<D> a(std::max<std::size_t>(t - 1, 1)), b(a);  // zero history
      std::vector<D> out(input);
      for (std::size_t at = 0; at < total;) {
        const std::size_t n =
            std::min<std::size_t>(total - at, 1 + random() % (way == 2 ? 9000 : 700));
        const int n32 = static_cast<int>(n);
        D* src = out.data() + at;  // in place for way 2
        std::vector<D> in(out.data() + at, out.data() + at + n), result(n);
        VyxStatus s;
        if (way == 0) {
          s = filter(TypeParam{}, in.data(), result.data(), n32, built->at, a.data(), b.data(),
                     built->buffer.data());
          std::swap(a, b);
        } else if (way == 1) {
          s = filter(TypeParam{}, in.data(), result.data(), n32, built->at, a.data(), a.data(),
                     built->buffer.data());
        } else if (way == 2) {
          s = filter(TypeParam{}, src, src, n32, built->at, a.data(), a.data(),
                     built->buffer.data());
          result.assign(src, src + n);
        } else {
          // The destination is the source delay line: the in-place road.
          std::vector<D> both(std::max(n, t - 1));
          std::copy(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(t - 1), both.begin());
          s = filter(TypeParam{}, in.data(), both.data(), n32, built->at, both.data(), a.data(),
                     built->buffer.data());
          result.assign(both.data(), both.data() + n);
        }
        ASSERT_EQ(s, vyxStsOk);
        std::copy(result.begin(), result.end(), out.data() + at);
        at += n;
        if (t > 1) {
          ASSERT_TRUE(vyx::test::sameElements(a.data(), padded.data() + at, t - 1))
              << "way " << way << " at " << at;
        }
      }
      TestFixture::expectNear(reference, out.data(), vyx::test::magnitudeScale<H, D>(taps, input),
                              taps.size(), "stream");
    }
  }
}

// In place gives the bits of out of place on every road, over calls that pass several of the
// in-place runs of 32768 bytes, wherever a block of the FFT fits one run.
TYPED_TEST(SingleRateTest, InPlaceHasTheBitsOfOutOfPlace) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  const int n32 = static_cast<int>(3 * 32768 / sizeof(D) + 123);
  const auto n = static_cast<std::size_t>(n32);
  for (const std::size_t t : {1, 31, 64, 200, 700}) {
    const auto taps = vyx::test::randomElements<H>(t, 900 + t);
    const auto history = vyx::test::randomElements<D>(t, 901 + t, TestFixture::sampleScale());
    const auto input = vyx::test::randomElements<D>(n, 902 + t, TestFixture::sampleScale());
    for (const VyxsComputeMethod method : {vyxMethodDirect, vyxMethodFFT, vyxMethodAuto}) {
      const auto built = TestFixture::build(taps, method, 5);
      Fenced<D> dst(n), both(n), lineOut(t), lineIn(t);
      std::copy(input.begin(), input.end(), both.data());
      ASSERT_EQ(filter(TypeParam{}, input.data(), dst.data(), n32, built->at, history.data(),
                       lineOut.data(), built->buffer.data()),
                vyxStsOk);
      ASSERT_EQ(filter(TypeParam{}, both.data(), both.data(), n32, built->at, history.data(),
                       lineIn.data(), built->buffer.data()),
                vyxStsOk);
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_TRUE(vyx::test::sameElements(dst.data() + i, both.data() + i, 1))
            << t << " taps, method " << method << ", output " << i;
      EXPECT_TRUE(vyx::test::sameElements(lineOut.data(), lineIn.data(), t - 1));
    }
  }
}

// A work buffer at any byte address, of exactly the reported size: every road, out of place
// (with one delay line for both sides too) and in place, the multi-rate filter at 1:1 as well,
// gives the bits of an aligned buffer and writes only within the buffer.
TYPED_TEST(SingleRateTest, WorkBufferAtAnyAddress) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  using Multi = typename vyx::test::FilterExports<TypeParam>::Multi;
  const int n32 = static_cast<int>(2 * 32768 / sizeof(D) + 77);
  const auto n = static_cast<std::size_t>(n32);
  const auto input = vyx::test::randomElements<D>(n, 31, TestFixture::sampleScale());
  for (const std::size_t t : {3, 64, 300}) {
    const auto taps = vyx::test::randomElements<H>(t, 32 + t);
    const auto history = vyx::test::randomElements<D>(t, 33 + t, TestFixture::sampleScale());
    int multiSize = 0, multiBuffer = 0;
    ASSERT_EQ(Multi::getSize(static_cast<int>(t), 1, 1, &multiSize, &multiBuffer), vyxStsOk);
    std::vector<std::uint8_t> multi(static_cast<std::size_t>(multiSize));
    auto* multiSpec = reinterpret_cast<typename Multi::Spec*>(multi.data());
    ASSERT_EQ(Multi::init(taps.data(), static_cast<int>(t), 1, 0, 1, 0, multiSpec), vyxStsOk);
    for (const VyxsComputeMethod method : {vyxMethodDirect, vyxMethodFFT}) {
      const auto built = TestFixture::build(taps, method, 0);
      // Four calls: out of place, out of place through one delay line, in place, and the
      // multi-rate filter; each call's outputs and delay line.
      auto run = [&](std::uint8_t* buffer, std::uint8_t* multiBufferAt) {
        std::vector<D> y(4 * (n + t));
        D* out = y.data();
        std::vector<D> line(history);
        EXPECT_EQ(
            filter(TypeParam{}, input.data(), out, n32, built->at, history.data(), out + n, buffer),
            vyxStsOk);
        out += n + t;
        EXPECT_EQ(filter(TypeParam{}, input.data(), out, n32, built->at, line.data(), line.data(),
                         buffer),
                  vyxStsOk);
        std::copy(line.begin(), line.end(), out + n);
        out += n + t;
        std::copy(input.begin(), input.end(), out);
        EXPECT_EQ(filter(TypeParam{}, out, out, n32, built->at, history.data(), out + n, buffer),
                  vyxStsOk);
        out += n + t;
        EXPECT_EQ(Multi::filter(input.data(), out, n32, multiSpec, history.data(), out + n,
                                multiBufferAt),
                  vyxStsOk);
        return y;
      };
      const auto bytes = static_cast<std::size_t>(std::max(built->bufferSize, multiBuffer));
      std::vector<std::uint8_t> memory(bytes + 64);
      const std::vector<D> want = run(memory.data(), memory.data());
      for (const std::size_t offset : {1, 2, 4, 7, 8, 13, 36, 63}) {
        std::fill(memory.begin(), memory.end(), vyx::test::kJunk);
        const std::vector<D> got = run(memory.data() + offset, memory.data() + offset);
        EXPECT_TRUE(vyx::test::sameElements(got.data(), want.data(), got.size()))
            << t << " taps, method " << method << ", buffer at +" << offset;
        for (std::size_t i = offset + bytes; i < memory.size(); ++i) {
          ASSERT_EQ(memory[i], vyx::test::kJunk) << "byte " << i << ", at +" << offset;
        }
        for (std::size_t i = 0; i < offset; ++i) {
          ASSERT_EQ(memory[i], vyx::test::kJunk) << "byte " << i << ", at +" << offset;
        }
      }
    }
  }
}

// Checks in their order, each before anything is written.
TYPED_TEST(SingleRateTest, RefusesBadArguments) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  int size = -1, buffer = -1;
  EXPECT_EQ(getSize(TypeParam{}, 0, nullptr, nullptr), vyxStsBadSize);
  EXPECT_EQ(getSize(TypeParam{}, INT_MIN, &size, &buffer), vyxStsBadSize);
  EXPECT_EQ(getSize(TypeParam{}, INT_MAX, &size, &buffer), vyxStsBadSize);
  EXPECT_EQ(getSize(TypeParam{}, 5, nullptr, &buffer), vyxStsNullPointer);
  EXPECT_EQ(getSize(TypeParam{}, 5, &size, nullptr), vyxStsNullPointer);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(buffer, -1);
  const std::vector<H> taps(5);
  std::vector<std::uint8_t> memory(4096, 0xA5);
  EXPECT_EQ(init(TypeParam{}, nullptr, 0, vyxMethodAuto, nullptr), vyxStsBadSize);
  EXPECT_EQ(init(TypeParam{}, taps.data(), INT_MAX, vyxMethodAuto, memory.data()), vyxStsBadSize);
  EXPECT_EQ(init(TypeParam{}, nullptr, 5, vyxMethodAuto, memory.data()), vyxStsNullPointer);
  EXPECT_EQ(init(TypeParam{}, taps.data(), 5, vyxMethodAuto, nullptr), vyxStsNullPointer);
  // 3 is the only value past the enumerators that a C++ caller can form without undefined
  // behaviour; the check compares the whole 32 bits.
  EXPECT_EQ(init(TypeParam{}, taps.data(), 5, static_cast<VyxsComputeMethod>(3), memory.data()),
            vyxStsAlgTypeUnsupported);
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto b) { return b == 0xA5; }));

  const auto built = TestFixture::build(taps, vyxMethodAuto, 0);
  D x[4] = {}, y[4] = {};
  std::uint8_t* buf = built->buffer.data();
  EXPECT_EQ(filter(TypeParam{}, x, y, 0, nullptr, x, y, buf), vyxStsNullPointer);
  EXPECT_EQ(filter(TypeParam{}, static_cast<const D*>(nullptr), y, 4, built->at, x, y, buf),
            vyxStsNullPointer);
  EXPECT_EQ(filter(TypeParam{}, x, static_cast<D*>(nullptr), 4, built->at, x, y, buf),
            vyxStsNullPointer);
  EXPECT_EQ(filter(TypeParam{}, x, y, 4, built->at, x, y, static_cast<std::uint8_t*>(nullptr)),
            vyxStsNullPointer);
  EXPECT_EQ(filter(TypeParam{}, x, y, 0, built->at, x, y, buf), vyxStsBadSize);
  EXPECT_EQ(filter(TypeParam{}, x, y, INT_MIN, built->at, x, y, buf), vyxStsBadSize);
}

// The reported sizes follow the published formula over the FFT's own size query.
TEST(SingleRateSizes, FollowThePublishedFormula) {
  auto roundUp = [](long long x) { return (x + 63) & ~63LL; };
  struct Row {
    VyxsDataType type;
    int e, d;  // bytes of a spectrum element and of a data element
  };
  for (const Row row : {Row{vyxDataType32f, 4, 4}, Row{vyxDataType32fc, 8, 8},
                        Row{vyxDataType64f, 8, 8}, Row{vyxDataType64fc, 16, 16}}) {
    for (const long long t : {1LL, 2LL, 4LL, 31LL, 32LL, 100LL, 1000LL}) {
      const int order = static_cast<int>(std::bit_width(static_cast<unsigned long long>(t))) + 1;
      const long long N = 1LL << order;
      int s = 0, i = 0, w = 0;
      switch (row.type) {
        case vyxDataType32f:
          vyxsFFTGetSize_R_32f(order, 2, vyxHintDefault, &s, &i, &w);
          break;
        case vyxDataType32fc:
          vyxsFFTGetSize_C_32fc(order, 2, vyxHintDefault, &s, &i, &w);
          break;
        case vyxDataType64f:
          vyxsFFTGetSize_R_64f(order, 2, vyxHintDefault, &s, &i, &w);
          break;
        default:
          vyxsFFTGetSize_C_64fc(order, 2, vyxHintDefault, &s, &i, &w);
          break;
      }
      long long taps = 0;
      switch (row.type) {
        case vyxDataType32f:
          taps = std::max({roundUp(4 * t), roundUp(32 * t), 4 * ((8 * t & ~63LL) + 128)});
          break;
        case vyxDataType32fc:
          taps = std::max(roundUp(8 * t), roundUp(32 * t));
          break;
        case vyxDataType64f:
          taps = std::max({roundUp(8 * t), roundUp(32 * t), roundUp(16 * ((t + 2) & ~1LL))});
          break;
        default:
          taps = std::max(roundUp(16 * t), 64 * t);
          break;
      }
      int spec = 0, buffer = 0;
      ASSERT_EQ(vyxsFIRSRGetSize(static_cast<int>(t), row.type, &spec, &buffer), vyxStsOk);
      EXPECT_EQ(spec, 191 + taps + s + std::max(i, w) + N * row.e) << t;
      EXPECT_EQ(buffer,
                roundUp(2 * (t - 1) * row.d) + roundUp(2 * t * row.d) + 32768 + N * row.e + w)
          << t;
    }
  }
  int spec = 0, buffer = 0;
  EXPECT_EQ(vyxsFIRSRGetSize(5, vyxDataType16s, &spec, &buffer), vyxStsDataTypeUnsupported);
  EXPECT_EQ(vyxsFIRSRGetSize(0, vyxDataType16s, &spec, &buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsFIRSRGetSize(5, vyxDataType16s, nullptr, nullptr), vyxStsDataTypeUnsupported);
  EXPECT_EQ(vyxsFIRSRGetSize(5, static_cast<VyxsDataType>(21), &spec, &buffer),
            vyxStsDataTypeUnsupported);
  // The largest filters whose sizes still fit 31 bits, and the first that do not.
  EXPECT_EQ(vyxsFIRSRGetSize(1 << 24, vyxDataType32f, &spec, &buffer), vyxStsOk);
  EXPECT_EQ(vyxsFIRSRGetSize(1 << 26, vyxDataType32f, &spec, &buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsFIRSRGetSize(1 << 25, vyxDataType64f, &spec, &buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsFIRSRGetSize32f_32fc(1 << 25, &spec, &buffer), vyxStsBadSize);
}

// 16-bit outputs round to nearest with ties to even and saturate.
TEST(SingleRate16s, RoundsTiesToEvenAndSaturates) {
  const float taps[1] = {0.5f};
  int specSize = 0, bufferSize = 0;
  ASSERT_EQ(vyxsFIRSRGetSize(1, vyxDataType32f, &specSize, &bufferSize), vyxStsOk);
  std::vector<std::uint8_t> spec(static_cast<std::size_t>(specSize)),
      buffer(static_cast<std::size_t>(bufferSize));
  auto* s = reinterpret_cast<VyxsFIRSRSpec_32f*>(spec.data());
  ASSERT_EQ(vyxsFIRSRInit_32f(taps, 1, vyxMethodDirect, s), vyxStsOk);
  const Vyx16s x[] = {5, 7, -5, -7, 32767, -32768};
  Vyx16s y[6];
  ASSERT_EQ(vyxsFIRSR_16s(x, y, 6, s, nullptr, nullptr, buffer.data()), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx16s>(y, y + 6), (std::vector<Vyx16s>{2, 4, -2, -4, 16384, -16384}));
  const float gain[1] = {3};
  ASSERT_EQ(vyxsFIRSRInit_32f(gain, 1, vyxMethodFFT, s), vyxStsOk);
  ASSERT_EQ(vyxsFIRSR_16s(x, y, 6, s, nullptr, nullptr, buffer.data()), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx16s>(y, y + 6), (std::vector<Vyx16s>{15, 21, -15, -21, 32767, -32768}));
}

// The direct road keeps its bits: a digest (64-bit FNV-1a over the outputs) per kind and taps
// count, recorded before the windows of the sliding sums were formed otherwise. The counts
// reach every shape of the sums (single taps, part groups, one group, chunks of two to four
// groups and the taps past them), the lengths every block, whole vector and masked tail.
template <class K>
std::uint64_t directDigest(int tapsLen) {
  using H = typename K::Tap;
  using D = typename K::Data;
  constexpr std::size_t kTapParts = sizeof(H) / sizeof(vyx::Component<H>);
  constexpr std::size_t kDataParts = sizeof(D) / sizeof(vyx::Component<D>);
  const auto t = static_cast<std::size_t>(tapsLen);
  const auto tapParts = vyx::test::digestInput<vyx::Component<H>>(kTapParts * t, 7 + t);
  std::vector<H> taps(t);
  std::memcpy(taps.data(), tapParts.data(), t * sizeof(H));
  int specSize = 0, bufferSize = 0;
  EXPECT_EQ(getSize(K{}, tapsLen, &specSize, &bufferSize), vyxStsOk);
  std::vector<std::uint8_t> spec(static_cast<std::size_t>(specSize)),
      buffer(static_cast<std::size_t>(bufferSize));
  EXPECT_EQ(init(K{}, taps.data(), tapsLen, vyxMethodDirect, spec.data()), vyxStsOk);
  std::uint64_t digest = vyx::test::kDigestStart;
  for (const int n : {1, 15, 16, 17, 127, 128, 129, 250, 1000}) {
    const auto count = static_cast<std::size_t>(n);
    const auto parts = vyx::test::digestInput<vyx::Component<D>>(kDataParts * (count + t), n);
    std::vector<D> history(t), src(count), dst(count);
    std::memcpy(history.data(), parts.data(), (t - 1) * sizeof(D));
    std::memcpy(src.data(), parts.data() + kDataParts * (t - 1), count * sizeof(D));
    EXPECT_EQ(
        filter(K{}, src.data(), dst.data(), n, spec.data(), history.data(), nullptr, buffer.data()),
        vyxStsOk);
    vyx::test::foldDigest(digest, dst.data(), count * sizeof(D));
  }
  return digest;
}

TEST(SingleRateDirect, OutputsKeepTheirBits) {
  using vyx::test::FilterKind;
  struct Case {
    int taps;
    std::uint64_t real32, complex32, real64, complex64, realOnComplex32;
  };
  const Case cases[] = {
      {1, 0x1A6D0CFE92F026EFULL, 0xB6F8E94DE7EDCB4FULL, 0x6ECA66364E8BBFE0ULL,
       0xE22F748F4F9D76B6ULL, 0x58DD8C4DB94537B7ULL},
      {3, 0x5C7B3E28AD71A29AULL, 0x841212DE13EAF920ULL, 0x2D287F67CBC76776ULL,
       0xB9CA2E1667497813ULL, 0x76D40A7A78C67399ULL},
      {8, 0xF56F00BCC5518423ULL, 0x2E2E46058122BADFULL, 0xC3F26021CAB5A173ULL,
       0x60E929AF8AF0C070ULL, 0xD34331990D961865ULL},
      {16, 0xF19D7C2A05635F11ULL, 0xC6D144C9C8BEDBE3ULL, 0x76817803828194FBULL,
       0x5835E07E7116519EULL, 0x69D2B1B1E57B5918ULL},
      {17, 0x29F995D0A4041D16ULL, 0xE028D2F19A14637DULL, 0xBFD954943E784111ULL,
       0xDA2605F6C1C3847AULL, 0xD45453DC59977B3FULL},
      {31, 0x54DDD1C1EAFB7CD1ULL, 0xDC822C56A49FC5B5ULL, 0xF9BEBAD7A64D2BE1ULL,
       0x7F66338AE2AC1BE8ULL, 0x62FDA36BF546F3F3ULL},
      {32, 0xAC728ABE4277CBAFULL, 0x2EC7ABE34867C03EULL, 0xA4E4A2BBF16235FFULL,
       0xCFF562186DBF0C24ULL, 0x6C79B3120BFF7E2AULL},
      {40, 0xCD55B2DB57346639ULL, 0xACF3DFD5032AD83DULL, 0xAB26D6FC551634E9ULL,
       0xC55A9F3756D86C9FULL, 0xF2068BF8DAC43E96ULL},
      {48, 0x94E027221CAEE8F1ULL, 0xF2050B643224F090ULL, 0x21AF1825ADE905E4ULL,
       0xFDBA5533DF6FC0CBULL, 0xD6C2B4F95F32E0E6ULL},
      {64, 0x7138534DFDA8E8FDULL, 0x5190CAD7014BB64EULL, 0x2DC9F8BA721FA4CAULL,
       0xC30335648C612BC3ULL, 0x51A4D7B0D067433EULL},
      {100, 0x4BD02AF52B2A5D0EULL, 0x8D87471DD2CC989DULL, 0x2991C9BCC7F245F7ULL,
       0x9F4A81FD40E2CFC5ULL, 0x25DD3D0379A6F0F3ULL},
      {130, 0x602122F070048441ULL, 0x31994ADB81447DC0ULL, 0xA19AFA141164FB87ULL,
       0x1D4330F4972E0C73ULL, 0x981861B68D4037E3ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taps << " taps");
    const std::uint64_t got[] = {directDigest<FilterKind<float, float, float>>(c.taps),
                                 directDigest<FilterKind<Vyx32fc, Vyx32fc, Vyx32fc>>(c.taps),
                                 directDigest<FilterKind<double, double, double>>(c.taps),
                                 directDigest<FilterKind<Vyx64fc, Vyx64fc, Vyx64fc>>(c.taps),
                                 directDigest<FilterKind<float, Vyx32fc, Vyx32fc>>(c.taps)};
    const std::uint64_t want[] = {c.real32, c.complex32, c.real64, c.complex64, c.realOnComplex32};
    for (std::size_t k = 0; k < std::size(got); ++k)
      EXPECT_EQ(got[k], want[k]) << "kind " << k << ": 0x" << std::hex << got[k];
  }
}

}  // namespace
