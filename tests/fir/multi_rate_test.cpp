// The multi-rate FIR filter against its defining sum in long double for every taps and data
// type: factors and phases of every kind, streams cut into calls, in place both ways, factors
// beyond the staging blocks; the published sizes and the checks in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fir/fir_support.h"
#include "support/compare.h"
#include "support/digest.h"

namespace {

using vyx::test::Exact;
using vyx::test::Fenced;
using vyx::test::FencedBytes;

using Kinds = vyx::test::FilterKinds;

// The exported functions of a kind.
template <class K>
using Api = typename vyx::test::FilterExports<K>::Multi;

// Tests reach the size query through this wrapper, which passes the arguments on unchanged, null
// pointers included; RefusesBadArgumentsInOrder relies on that.
template <class K>
VyxStatus getSize(int t, int up, int down, int* s, int* b) {
  return Api<K>::getSize(t, up, down, s, b);
}

// One filter: its factors, phases and taps, built in fenced memory of the reported sizes.
struct Shape {
  // The tables below fill these by position: {9, 2, 1, 7, 3} means 9 taps, up 2 at phase 1, down 7
  // at phase 3. A phase lies in 0 to its factor minus 1; Init refuses others.
  int taps, up, upPhase, down, downPhase;
};

template <class K>
class MultiRateTest : public ::testing::Test {
 protected:
  using TapType = typename K::Tap;
  using DataType = typename K::Data;

  // Holds all that a filter call needs besides the samples. `at` points into `spec`, so it is
  // valid only as long as this object lives; build hands the object out by unique_ptr, which keeps
  // it in place.
  struct Built {
    FencedBytes spec, buffer;
    std::uint8_t* at;
    // Samples of history in a delay line: the taps divided by the up factor, rounded up. 9 taps up
    // 2 give (9 + 1) / 2 = 5; with up 1 it is the number of taps.
    int dlyLen;
  };
  // Queries the sizes, allocates exactly those and runs Init, so a filter call finds a finished
  // spec. `offset` shifts the spec from the start of its block, which lets tests place it at odd
  // addresses; the block grows by the same amount, so the spec still ends where the block ends.
  // The checks are EXPECT because gtest's ASSERT needs a function that returns void.
  static std::unique_ptr<Built> build(const std::vector<TapType>& taps, Shape s, int offset) {
    int specSize = 0, bufferSize = 0;
    EXPECT_EQ(getSize<K>(s.taps, s.up, s.down, &specSize, &bufferSize), vyxStsOk);
    auto b = std::unique_ptr<Built>(
        new Built{FencedBytes(static_cast<std::size_t>(specSize + offset), vyx::test::Fence::After),
                  FencedBytes(static_cast<std::size_t>(bufferSize), vyx::test::Fence::After),
                  nullptr, s.up == 1 && s.down == 1 ? s.taps : (s.taps + s.up - 1) / s.up});
    b->at = b->spec.data() + offset;
    EXPECT_EQ(Api<K>::init(taps.data(), s.taps, s.up, s.upPhase, s.down, s.downPhase,
                           reinterpret_cast<typename Api<K>::Spec*>(b->at)),
              vyxStsOk);
    return b;
  }
  // Runs n iterations, each taking `down` inputs and giving `up` outputs. Calls on one Built share
  // its work buffer, which is not cleared in between; a stream's state passes from call to call
  // through dlySrc and dlyDst.
  static VyxStatus filter(const DataType* src, DataType* dst, int n, const Built& b,
                          const DataType* dlySrc, DataType* dlyDst) {
    return Api<K>::filter(src, dst, n, reinterpret_cast<const typename Api<K>::Spec*>(b.at), dlySrc,
                          dlyDst, b.buffer.data());
  }
  // Amplitude for the random samples. The narrow kinds store integers, where values around 1 would
  // leave hardly anything after rounding.
  static double scale() { return K::kNarrow ? 3000 : 1; }

  // y[m] = sum_j h[j] u[m D + downPhase - j] over the history and the input.
  static std::vector<Exact> reference(const std::vector<TapType>& taps, Shape s,
                                      const std::vector<DataType>& history,
                                      const std::vector<DataType>& input, std::size_t outputs) {
    // Worked for 9 taps, up 2 at phase 1, down 7 at phase 3: output 0 sits at p = 3, and j = 0, 2,
    // 4, 6, 8 meet inputs 1, 0, -1, -2, -3, the last three from the history. Output 1 sits at p =
    // 10, where j = 1, 3, 5, 7 meet inputs 4, 3, 2, 1.
    const auto L = static_cast<long long>(history.size());
    std::vector<Exact> y(outputs);
    for (std::size_t m = 0; m < outputs; ++m) {
      const long long p = static_cast<long long>(m) * s.down + s.downPhase;
      for (long long j = 0; j < s.taps; ++j) {
        const long long a = p - j - s.upPhase;
        // The upsampled stream is nonzero only at positions n * up + upPhase. The remainder of a
        // negative value is zero exactly when it divides evenly, so this test also holds before
        // the stream's start, and the division below is then exact and cannot round toward zero.
        if (a % s.up != 0) continue;
        const long long n = a / s.up;  // input index; negative: the history
        // Samples older than the history count as zero, so an empty history means a stream that
        // starts from silence.
        if (n < -L) continue;
        // The history ends just before the input, so n = -1 is its last element. With `up` outputs
        // for each `down` inputs and downPhase below down, n stays inside the input: one iteration
        // of up 2, down 7 reaches at most position 13, hence input 6 of 7.
        const Exact x = n >= 0 ? vyx::test::exact(input[static_cast<std::size_t>(n)])
                               : vyx::test::exact(history[static_cast<std::size_t>(L + n)]);
        y[m] += vyx::test::exact(taps[static_cast<std::size_t>(j)]) * x;
      }
    }
    return y;
  }
  static void expectNear(const std::vector<Exact>& want, const DataType* got,
                         long double scaleOfSums, const char* what) {
    // Rounding to integers may cost 0.5 in each component; for a complex sample both add up to
    // sqrt(0.5) = 0.70711, hence 0.7072. The other term allows for arithmetic error and grows with
    // the size of the sums, so it must come from the same taps and samples as the expected values.
    const long double bound =
        K::kNarrow ? (vyx::kComplex<DataType> ? 0.7072L : 0.5L) + 64 * K::kEpsilon * scaleOfSums
                   : 64 * K::kEpsilon * scaleOfSums;
    for (std::size_t m = 0; m < want.size(); ++m) {
      Exact w = want[m];
      // Narrow outputs saturate, so the exact sum is clamped to the 16-bit range, each component
      // on its own, before it is compared. Without this, a sum of 40000 would count as an error of
      // 7233 against a correct 32767.
      if constexpr (K::kNarrow) {
        w = {std::clamp<long double>(w.real(), -32768, 32767),
             std::clamp<long double>(w.imag(), -32768, 32767)};
      }
      // A failed ASSERT leaves only this function, at the first bad output; the calling test goes
      // on.
      ASSERT_LE(std::abs(vyx::test::exact(got[m]) - w), bound) << what << ": output " << m;
    }
  }
};
TYPED_TEST_SUITE(MultiRateTest, Kinds);

// Includes up factors larger than the tap count, where some outputs meet no tap: with {2, 5, 3, 1,
// 0} outputs 0 to 2 are zero and output 3 is the first tap times input 0. With {1, 1, 0, 4, 3} the
// filter just scales inputs 3, 7, 11 and so on. {17, 1, 0, 1, 0} is the one entry with both
// factors 1.
const Shape kShapes[] = {{1, 1, 0, 4, 3},  {6, 1, 0, 2, 1},   {7, 1, 0, 2, 0},  {9, 2, 1, 7, 3},
                         {2, 5, 3, 1, 0},  {31, 3, 2, 2, 1},  {64, 4, 0, 1, 0}, {40, 3, 1, 4, 2},
                         {17, 1, 0, 1, 0}, {100, 7, 6, 5, 4}, {3, 2, 0, 3, 2},  {12, 3, 1, 3, 2},
                         {1, 3, 0, 3, 1}};

// Out of place over every shape and lengths from one iteration up, from a history; the delay
// line written is the last dlyLen samples of history and input.
TYPED_TEST(MultiRateTest, EqualsTheDefiningSum) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  // Runs on through all shapes, so every draw gets its own seed. It also sets the spec's offset:
  // 13 seeds go to each shape, which puts the first spec at byte 2, the second at 15, the third at
  // 28.
  std::uint64_t seed = 1;
  for (const Shape s : kShapes) {
    const auto taps = vyx::test::randomElements<H>(static_cast<std::size_t>(s.taps), seed++);
    const auto b = TestFixture::build(taps, s, static_cast<int>(seed % 64));
    const auto dly = static_cast<std::size_t>(b->dlyLen);
    // The small counts give calls that take in fewer samples than the delay line holds, so that
    // old history must survive in the new line.
    for (const int iterations : {1, 2, 5, 43, 333, 4000}) {
      const auto in = static_cast<std::size_t>(iterations * s.down),
                 out = static_cast<std::size_t>(iterations * s.up);
      const auto history = vyx::test::randomElements<D>(dly, seed++, TestFixture::scale());
      const auto input = vyx::test::randomElements<D>(in, seed++, TestFixture::scale());
      Fenced<D> src(in), dst(out), line(dly);
      std::copy(input.begin(), input.end(), src.data());
      ASSERT_EQ(
          TestFixture::filter(src.data(), dst.data(), iterations, *b, history.data(), line.data()),
          vyxStsOk);
      // The single-rate road keeps tapsLen - 1 samples of history; its first line element is
      // unused.
      const bool single = s.up == 1 && s.down == 1;
      std::vector<D> used(history.begin() + (single ? 1 : 0), history.end());
      const auto want = TestFixture::reference(taps, s, used, input, out);
      // The error scale is taken over history and input together, since the first outputs sum over
      // both.
      std::vector<D> all(used);
      all.insert(all.end(), input.begin(), input.end());
      TestFixture::expectNear(want, dst.data(), vyx::test::magnitudeScale<H, D>(taps, all),
                              "out of place");
      // Starts with the full history, so there are at least dly samples to take from its end
      // however short the input is. For 40 taps up 3, down 4, one iteration leaves a line of 14
      // samples: the last 10 of the history, then the 4 inputs.
      std::vector<D> joined(history);
      joined.insert(joined.end(), input.begin(), input.end());
      if (single && dly > 1) {
        EXPECT_TRUE(vyx::test::sameElements(line.data() + 1,
                                            joined.data() + joined.size() - (dly - 1), dly - 1));
        // The unused first element is still written: it must repeat the element after it.
        EXPECT_TRUE(vyx::test::sameElements(line.data(), line.data() + 1, 1));
      } else if (!single) {
        EXPECT_TRUE(vyx::test::sameElements(line.data(), joined.data() + joined.size() - dly, dly))
            << s.taps << " " << s.up << " " << s.down << " " << iterations;
      }
    }
  }
}

// A stream through calls of random lengths, in place or not, one array as both delay lines:
// the outputs of one call over the whole stream.
TYPED_TEST(MultiRateTest, StreamsInPlaceAndThroughTheDelayLine) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  // The factors of 5000 stand for single iterations that write or read thousands of samples; with
  // 3 taps up 5000 the delay line is a single sample. The last shape has both factors 1.
  const Shape shapes[] = {{9, 2, 1, 7, 3},  {40, 5, 2, 2, 1},      {64, 4, 0, 1, 0},
                          {33, 1, 0, 3, 2}, {3, 5000, 4999, 1, 0}, {5, 1, 0, 5000, 17},
                          {12, 1, 0, 1, 0}};
  for (const Shape s : shapes) {
    const auto taps = vyx::test::randomElements<H>(static_cast<std::size_t>(s.taps), 40);
    const auto b = TestFixture::build(taps, s, 7);
    // Counted in iterations, so large factors get few: 7 at up 5000 already make 35000 outputs.
    const int total = s.up >= 1000 || s.down >= 1000 ? 7 : 3000;
    const auto input = vyx::test::randomElements<D>(static_cast<std::size_t>(total * s.down), 41,
                                                    TestFixture::scale());
    // The empty history matches the zeros that the delay line holds before the first call.
    const auto want =
        TestFixture::reference(taps, s, {}, input, static_cast<std::size_t>(total * s.up));
    const auto scaleOfSums = vyx::test::magnitudeScale<H, D>(taps, input);
    for (const bool inPlace : {false, true}) {
      // Seeded anew for each pass, so the in-place and the out-of-place run cut the stream at the
      // same points.
      std::mt19937 random(static_cast<unsigned>(s.taps + s.up));
      std::vector<D> line(static_cast<std::size_t>(b->dlyLen)), out;
      for (int at = 0; at < total;) {
        // Between 1 and 400 iterations, and no more than are left, so that the last call ends
        // exactly at the total and `out` gets as many samples as `want`.
        const int n = std::min<int>(total - at, 1 + static_cast<int>(random() % 400));
        const auto in = static_cast<std::size_t>(n * s.down),
                   count = static_cast<std::size_t>(n * s.up);
        std::vector<D> block(input.begin() + static_cast<std::ptrdiff_t>(at * s.down),
                             input.begin() + static_cast<std::ptrdiff_t>(at * s.down) +
                                 static_cast<std::ptrdiff_t>(in));
        if (inPlace) {
          // The one array holds first the inputs and then the outputs, so it needs the larger
          // count: 400 iterations of up 5, down 2 read 800 samples and write 2000.
          Fenced<D> both(std::max(in, count));
          std::copy(block.begin(), block.end(), both.data());
          // The line is both the history read and the line written, so the call has to finish with
          // the old samples before it replaces them.
          ASSERT_EQ(TestFixture::filter(both.data(), both.data(), n, *b, line.data(), line.data()),
                    vyxStsOk);
          out.insert(out.end(), both.data(), both.data() + count);
        } else {
          Fenced<D> dst(count);
          ASSERT_EQ(TestFixture::filter(block.data(), dst.data(), n, *b, line.data(), line.data()),
                    vyxStsOk);
          out.insert(out.end(), dst.data(), dst.data() + count);
        }
        at += n;
      }
      TestFixture::expectNear(want, out.data(), scaleOfSums, inPlace ? "in place" : "out of place");
    }
  }
}

// Samples for the digests: components from digestInput, which no C library changes, scaled
// for the 16-bit forms (and rounded there by the conversion's nearest).
template <class E>
std::vector<E> digestElements(std::size_t count, std::uint64_t seed, double scale) {
  using P = vyx::Component<E>;
  // A complex element takes two consecutive values, real part first, which is why the result is
  // filled through a pointer to its components.
  const auto parts =
      vyx::test::digestInput<double>(static_cast<std::size_t>(vyx::kComponents<E>) * count, seed);
  std::vector<E> v(count);
  auto* out = reinterpret_cast<P*>(v.data());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Only integer components are scaled; floating-point ones keep the values of digestInput
    // whatever `scale` says. std::lround takes halves away from zero and ignores the current
    // rounding mode.
    if constexpr (std::is_integral_v<P>)
      out[i] = static_cast<P>(std::lround(parts[i] * scale));
    else
      out[i] = static_cast<P>(parts[i]);
  }
  return v;
}

// The outputs' bits over a table of factors, phases, tap counts and lengths: one call out of
// place (its outputs and written delay line folded into the digest), the same call in place,
// and the stream cut into two calls through the delay line, which must give the same bits.
struct DigestCase {
  Shape shape;
  int iterations;
};
// A case's place here selects its entry in each kValues table and, through the running seed, its
// data. A new case belongs at the end: put elsewhere, it would shift the data and the expected
// digests of all cases after it.
const DigestCase kDigestCases[] = {
    {{72, 3, 0, 2, 0}, 2731},      {{72, 3, 2, 2, 1}, 5},    {{9, 2, 1, 7, 3}, 300},
    {{1, 1, 0, 4, 3}, 100},        {{33, 1, 0, 3, 2}, 1000}, {{64, 4, 0, 1, 0}, 777},
    {{100, 7, 6, 5, 4}, 200},      {{2, 5, 3, 1, 0}, 50},    {{40, 3, 1, 4, 2}, 1},
    {{250, 160, 7, 147, 100}, 40}, {{17, 2, 0, 1, 0}, 4000}, {{6, 1, 0, 2, 1}, 999},
};

// Left without a definition, so a kind that has no table of digests fails to compile instead of
// going unchecked.
template <class K>
struct MultiRateDigests;
template <>
struct MultiRateDigests<vyx::test::FilterKind<float, float, float>> {  // 32f
  // One digest for each entry of kDigestCases, in that order. The values depend on the seeds, the
  // sample generator and the order of folding as much as on the filter, so a change to any of
  // these asks for new tables in all kinds.
  static constexpr std::uint64_t kValues[] = {
      0x6043f41588bb2d89u, 0x65acc23eeedbea60u, 0x6a6a4adce02bca7fu, 0xbf418541485945e9u,
      0x97ef2484d29e7edau, 0xf5cf8be9c343edcu,  0xdb7de76c48736648u, 0x7c48b151e2dfe770u,
      0xdb324851597ff10fu, 0xc88713c4cc198ddcu, 0x97538d4ad6723dddu, 0x444a5d6cd58b80c1u};
};
template <>
struct MultiRateDigests<vyx::test::FilterKind<Vyx32fc, Vyx32fc, Vyx32fc>> {  // 32fc
  static constexpr std::uint64_t kValues[] = {
      0xa16451e0ccf17ee9u, 0x234bc5935c8d8000u, 0x7cc05bd19d802385u, 0x30ef3a395f7e5c09u,
      0xf8e3aca337a2d1fau, 0xd201ce62e01e4986u, 0x7afd7181f9d7caafu, 0x8ffe2d866abd0199u,
      0xaaa9efa102b3bdb9u, 0x714ded46f6924024u, 0x3457bfcfa9872a89u, 0xcbee3d9ca5c7c430u};
};
template <>
struct MultiRateDigests<vyx::test::FilterKind<double, double, double>> {  // 64f
  static constexpr std::uint64_t kValues[] = {
      0x2bf347eb446464eu,  0xb780e5bcb11e9cfbu, 0x70ff1c7a4dc0c53cu, 0xb94842becdaaaf80u,
      0x34a674faf76cad1au, 0xdf3e752524d8f98cu, 0x21c9c041af0fbf8bu, 0xb6e6421ef08d89e9u,
      0x77ad9b617376b971u, 0xfa26804006e93f29u, 0xa8a765f8d6a8b939u, 0x943eb5fa0369fdb9u};
};
template <>
struct MultiRateDigests<vyx::test::FilterKind<Vyx64fc, Vyx64fc, Vyx64fc>> {  // 64fc
  static constexpr std::uint64_t kValues[] = {
      0x436bda1fbae6414eu, 0xc20cb5aecaf5764fu, 0xef5d2247fbc8c1bcu, 0xb171e43169611f7u,
      0x4e479ff79b445b65u, 0xa9531e293e9e696au, 0x78a81cc81c3370e4u, 0xb809d4a8985c45b1u,
      0x8096f77eac56f50fu, 0xb0a8ebc04fbe041cu, 0x1f0a059312f4bb56u, 0x88323f4e90c1361du};
};
// The first type is that of the taps, the second that of the data: real taps are applied to
// complex samples here.
template <>
struct MultiRateDigests<vyx::test::FilterKind<float, Vyx32fc, Vyx32fc>> {  // 32f taps on 32fc data
  static constexpr std::uint64_t kValues[] = {
      0x201396d6cd32c43u,  0xe8f3986aaf441dc1u, 0x551c3b06301d6b48u, 0x476977805db52d21u,
      0xd8466a53a3a0a17u,  0x9b8c61965962a489u, 0xd69c66c95db5c087u, 0xa8d75dde66234509u,
      0xe08cc07a76461611u, 0x23ff87db8b7073ddu, 0x74cc9d47a87fb0acu, 0x4d51b8336210ef51u};
};
// For this kind and the next, history and input are scaled by 3000 and rounded to integers, while
// the taps stay floating-point and unscaled.
template <>
struct MultiRateDigests<vyx::test::FilterKind<float, Vyx16s, float>> {  // 16s
  static constexpr std::uint64_t kValues[] = {
      0xd30148f2571ea773u, 0xf1de80de0237a70u,  0x1ca9a04da6faf534u, 0x527e6a3583768771u,
      0x196ad3310f2464f8u, 0xb099791d6f2094d6u, 0x776ebe6123eb6ad4u, 0x20bc1769a1098d1bu,
      0x980885495631e1e1u, 0xbdebf9ee216e44cbu, 0x733bc6817db7c2a3u, 0x5fbc77da97cf8f3bu};
};
template <>
struct MultiRateDigests<vyx::test::FilterKind<Vyx32fc, Vyx16sc, Vyx32fc>> {  // 16sc
  static constexpr std::uint64_t kValues[] = {
      0x29966a1a64e861acu, 0x8218c8599d2528d6u, 0xfbac08c3d8339a0du, 0xbf84c527d23ea79fu,
      0x4ef6815da9f5cdcu,  0x4d163c3044dda172u, 0x6c3b41712e84f21u,  0x76947661866ff3c5u,
      0xe9d52732d8d74f67u, 0xdb901972c6ae5967u, 0x76e6c115b231a47fu, 0xa19d5ea8e8fd13d2u};
};

TYPED_TEST(MultiRateTest, KeepsItsBits) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  // Each case takes three seeds, for taps, history and input: 90 to 92 for the first, 93 to 95 for
  // the second. The spec's offset follows the seed too, 27 and then 30, so the digests must not
  // depend on where the spec lies.
  std::uint64_t seed = 90;
  std::size_t index = 0;
  for (const DigestCase c : kDigestCases) {
    const Shape s = c.shape;
    const auto taps = digestElements<H>(static_cast<std::size_t>(s.taps), seed++, 1);
    const auto b = TestFixture::build(taps, s, static_cast<int>(seed % 64));
    const auto dly = static_cast<std::size_t>(b->dlyLen);
    const auto in = static_cast<std::size_t>(c.iterations * s.down),
               out = static_cast<std::size_t>(c.iterations * s.up);
    const auto history = digestElements<D>(dly, seed++, 3000);
    const auto input = digestElements<D>(in, seed++, 3000);
    Fenced<D> src(in), dst(out), line(dly), both(std::max(in, out));
    std::copy(input.begin(), input.end(), src.data());
    ASSERT_EQ(
        TestFixture::filter(src.data(), dst.data(), c.iterations, *b, history.data(), line.data()),
        vyxStsOk);
    // Outputs first, then the delay line; the order is part of the expected value. For the first
    // case that is 2731 * 3 = 8193 outputs and 72 / 3 = 24 line samples.
    std::uint64_t digest = vyx::test::kDigestStart;
    vyx::test::foldDigest(digest, dst.data(), out * sizeof(D));
    vyx::test::foldDigest(digest, line.data(), dly * sizeof(D));
    EXPECT_EQ(digest, MultiRateDigests<TypeParam>::kValues[index])
        << std::hex << "0x" << digest << std::dec << " for case " << index;

    std::copy(input.begin(), input.end(), both.data());
    // The call reads `history` again, which the first call left alone as it wrote to `line`. A
    // null dlyDst is accepted and means that no line is written.
    ASSERT_EQ(
        TestFixture::filter(both.data(), both.data(), c.iterations, *b, history.data(), nullptr),
        vyxStsOk);
    EXPECT_TRUE(vyx::test::sameElements(both.data(), dst.data(), out)) << "in place, " << index;

    // 2731 iterations split into 1365 and 1366. The case with a single iteration gives 0 here and
    // is skipped, since the filter refuses a call of no iterations.
    const int first = c.iterations / 2;
    if (first > 0) {
      Fenced<D> chained(out);
      // A copy, because the chained calls overwrite the line they read from.
      std::vector<D> carried(history);
      ASSERT_EQ(TestFixture::filter(src.data(), chained.data(), first, *b, carried.data(),
                                    carried.data()),
                vyxStsOk);
      // Each iteration moves the input by `down` and the output by `up`: after 1365 iterations of
      // up 3, down 2 the second call starts at input 2730 and output 4095.
      ASSERT_EQ(TestFixture::filter(src.data() + first * s.down, chained.data() + first * s.up,
                                    c.iterations - first, *b, carried.data(), carried.data()),
                vyxStsOk);
      EXPECT_TRUE(vyx::test::sameElements(chained.data(), dst.data(), out)) << "chained, " << index;
    }
    ++index;
  }
}

// Out of place the filter reads long inputs where they lie, but near their end: at every
// length, for steps 2 to 5, it reads nothing past the input (fenced) and gives the first
// outputs of a longer call; also where no output meets a tap (one tap, up 2 at phase 1), so
// that the first block already reads the caller's input.
TYPED_TEST(MultiRateTest, ReadsNoInputPastItsEndAtAnyLength) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  // In {1, 2, 1, 4, 0} output m sits at position 4m, while inputs occupy only odd positions, so
  // the one tap never meets a sample and all outputs are zero.
  const Shape shapes[] = {{24, 3, 0, 2, 1}, {30, 2, 1, 3, 0}, {19, 1, 0, 4, 3},
                          {12, 2, 0, 5, 4}, {1, 2, 1, 4, 0},  {8, 2, 0, 4, 2}};
  for (const Shape s : shapes) {
    const auto taps = vyx::test::randomElements<H>(static_cast<std::size_t>(s.taps), 70);
    const auto b = TestFixture::build(taps, s, 0);
    constexpr int kLongest = 1200;
    const auto input = vyx::test::randomElements<D>(static_cast<std::size_t>(kLongest * s.down), 71,
                                                    TestFixture::scale());
    std::vector<D> all(static_cast<std::size_t>(kLongest * s.up));
    // The reference run, from a plain vector and far longer than the calls compared with it.
    // Output k depends on no input beyond the iteration it belongs to, so a shorter call must
    // reproduce the start of this one bit for bit.
    ASSERT_EQ(TestFixture::filter(input.data(), all.data(), kLongest, *b, nullptr, nullptr),
              vyxStsOk);
    // Steps by one iteration so that the end of the input falls at every distance from the
    // filter's internal block borders within this range; at down 2 the inputs run from 1000 to
    // 1280 samples.
    for (int n = 500; n <= 640; ++n) {
      const auto in = static_cast<std::size_t>(n * s.down),
                 out = static_cast<std::size_t>(n * s.up);
      Fenced<D> src(in), dst(out);
      std::copy(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(in), src.data());
      ASSERT_EQ(TestFixture::filter(src.data(), dst.data(), n, *b, nullptr, nullptr), vyxStsOk);
      ASSERT_TRUE(vyx::test::sameElements(dst.data(), all.data(), out)) << s.down << " " << n;
    }
  }
}

TYPED_TEST(MultiRateTest, RefusesBadArgumentsInOrder) {
  using H = typename TestFixture::TapType;
  using D = typename TestFixture::DataType;
  using A = Api<TypeParam>;
  // These stay -1 until the first query that succeeds, which shows that a refused one writes
  // neither size.
  int size = -1, buffer = -1;
  // Each call breaks several rules at once, and the status tells which check comes first: the tap
  // count, then negative factors, then null pointers, then factors of zero, then overflow. A zero
  // factor is therefore reported only when both pointers are given.
  EXPECT_EQ(getSize<TypeParam>(0, -1, 1, nullptr, nullptr), vyxStsBadFIRLength);
  EXPECT_EQ(getSize<TypeParam>(INT_MIN, 2, 1, &size, &buffer), vyxStsBadFIRLength);
  EXPECT_EQ(getSize<TypeParam>(5, -1, 1, nullptr, nullptr), vyxStsBadMultirateFactor);
  EXPECT_EQ(getSize<TypeParam>(5, 2, INT_MIN, nullptr, nullptr), vyxStsBadMultirateFactor);
  EXPECT_EQ(getSize<TypeParam>(5, 0, 3, nullptr, &buffer), vyxStsNullPointer);
  EXPECT_EQ(getSize<TypeParam>(5, 0, 3, &size, nullptr), vyxStsNullPointer);
  EXPECT_EQ(getSize<TypeParam>(5, 0, 3, &size, &buffer), vyxStsBadMultirateFactor);
  EXPECT_EQ(getSize<TypeParam>(5, 3, 0, &size, &buffer), vyxStsBadMultirateFactor);
  EXPECT_EQ(getSize<TypeParam>(INT_MAX, 2, 3, &size, &buffer), vyxStsMultirateSizeOverflow);
  EXPECT_EQ(getSize<TypeParam>(5, INT_MAX, INT_MAX, &size, &buffer), vyxStsMultirateSizeOverflow);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(buffer, -1);
  // Both factors 1: the single-rate status, which refuses what no 31-bit size holds.
  EXPECT_EQ(getSize<TypeParam>(INT_MAX, 1, 1, &size, &buffer), vyxStsBadSize);

  const std::vector<H> taps(5);
  // The pattern reveals any write by an Init that refuses its arguments; it is checked twice
  // below, before the one Init that succeeds.
  std::vector<std::uint8_t> memory(1 << 16, 0xA5);
  auto* spec = reinterpret_cast<typename A::Spec*>(memory.data());
  // Init checks the tap count, negative factors, phases and only then pointers. A factor of zero
  // leaves no valid phase, since none is both at least 0 and below 0, so here it gives the phase
  // status where the size query gives the factor status.
  EXPECT_EQ(A::init(nullptr, 0, -1, 5, 1, 5, nullptr), vyxStsBadFIRLength);
  EXPECT_EQ(A::init(nullptr, 5, 2, 0, -1, 0, nullptr), vyxStsBadMultirateFactor);
  EXPECT_EQ(A::init(nullptr, 5, 2, 2, 1, 0, nullptr), vyxStsBadMultiratePhase);
  EXPECT_EQ(A::init(nullptr, 5, 2, -1, 1, 0, nullptr), vyxStsBadMultiratePhase);
  EXPECT_EQ(A::init(nullptr, 5, 2, 1, 3, 3, nullptr), vyxStsBadMultiratePhase);
  EXPECT_EQ(A::init(nullptr, 5, 0, 0, 3, 0, nullptr), vyxStsBadMultiratePhase);
  EXPECT_EQ(A::init(nullptr, 5, 3, 0, 0, 0, nullptr), vyxStsBadMultiratePhase);
  EXPECT_EQ(A::init(nullptr, 5, 2, 1, 3, 2, spec), vyxStsNullPointer);
  EXPECT_EQ(A::init(taps.data(), 5, 2, 1, 3, 2, nullptr), vyxStsNullPointer);
  EXPECT_TRUE(vyx::test::everyByteIs(memory, 0xA5));
  // The positions of a period beyond 31 bits: the size query answers, Init refuses.
  EXPECT_EQ(getSize<TypeParam>(1, 32768, 16384, &size, &buffer), vyxStsOk);
  EXPECT_EQ(A::init(taps.data(), 1, 32768, 0, 16384, 0, spec), vyxStsNoWorkMemory);
  // Sizes that the size query refuses: Init refuses them too, before it reads a tap or writes.
  EXPECT_EQ(A::init(taps.data(), INT_MAX, 2, 1, 3, 2, spec), vyxStsMultirateSizeOverflow);
  EXPECT_EQ(A::init(taps.data(), 400000000, 2, 1, 3, 2, spec), vyxStsMultirateSizeOverflow);
  EXPECT_TRUE(vyx::test::everyByteIs(memory, 0xA5));

  ASSERT_EQ(A::init(taps.data(), 5, 2, 1, 3, 2, spec), vyxStsOk);
  // Large enough for a real call: one iteration reads 3 samples and writes 2, with a delay line of
  // (5 + 1) / 2 = 3.
  D x[8] = {}, y[8] = {};
  std::vector<std::uint8_t> work(1 << 17);
  // Zero iterations together with a null spec: pointers are checked before the count.
  EXPECT_EQ(A::filter(x, y, 0, nullptr, x, y, work.data()), vyxStsNullPointer);
  EXPECT_EQ(A::filter(nullptr, y, 1, spec, x, y, work.data()), vyxStsNullPointer);
  EXPECT_EQ(A::filter(x, nullptr, 1, spec, x, y, work.data()), vyxStsNullPointer);
  EXPECT_EQ(A::filter(x, y, 1, spec, x, y, nullptr), vyxStsNullPointer);
  EXPECT_EQ(A::filter(x, y, 0, spec, x, y, work.data()), vyxStsBadSize);
  EXPECT_EQ(A::filter(x, y, INT_MIN, spec, x, y, work.data()), vyxStsBadSize);
}

// A spec that no Init laid out, cleared or filled with a pattern, in place and out: refused
// before anything is written, and before a factor of the record divides.
TYPED_TEST(MultiRateTest, RefusesASpecNoInitLaidOut) {
  using D = typename TestFixture::DataType;
  using A = Api<TypeParam>;
  int specSize = 0, bufferSize = 0;
  ASSERT_EQ(getSize<TypeParam>(40, 3, 2, &specSize, &bufferSize), vyxStsOk);
  constexpr int kIterations = 10;
  // 30 samples are what 10 iterations write at up 3; they read only 20, but the in-place pass
  // needs room for the outputs. The line of 14 is 40 taps over 3, rounded up.
  const auto count = static_cast<std::size_t>(3 * kIterations), line = std::size_t{14};
  const auto input = vyx::test::randomElements<D>(count, 5, TestFixture::scale());
  // Zeros make every factor in the record 0, which would trap in an integer division; 0xA5 gives
  // factors that are nonzero but meaningless.
  for (const std::uint8_t fill : {0x00, 0xA5}) {
    FencedBytes spec(static_cast<std::size_t>(specSize), vyx::test::Fence::After);
    FencedBytes buffer(static_cast<std::size_t>(bufferSize), vyx::test::Fence::After);
    std::memset(spec.data(), fill, spec.size());
    std::memset(buffer.data(), 0x5A, buffer.size());
    for (const bool inPlace : {false, true}) {
      Fenced<D> src(count), dst(count), dlySrc(line), dlyDst(line);
      std::copy(input.begin(), input.end(), src.data());
      std::memset(dst.data(), 0x3C, count * sizeof(D));
      std::memset(dlyDst.data(), 0x3C, line * sizeof(D));
      // In place, `dst` takes no part and must keep its pattern; the comparison of `src` with the
      // input then shows that no output was written.
      D* out = inPlace ? src.data() : dst.data();
      EXPECT_EQ(A::filter(src.data(), out, kIterations,
                          reinterpret_cast<const typename A::Spec*>(spec.data()), dlySrc.data(),
                          dlyDst.data(), buffer.data()),
                vyxStsWrongObject)
          << int{fill} << (inPlace ? " in place" : " out of place");
      EXPECT_TRUE(vyx::test::sameElements(src.data(), input.data(), count));
      auto untouched = [](const void* p, std::size_t bytes, std::uint8_t b) {
        const auto* q = static_cast<const std::uint8_t*>(p);
        return std::all_of(q, q + bytes, [b](std::uint8_t x) { return x == b; });
      };
      EXPECT_TRUE(untouched(dst.data(), count * sizeof(D), 0x3C));
      EXPECT_TRUE(untouched(dlyDst.data(), line * sizeof(D), 0x3C));
      EXPECT_TRUE(untouched(buffer.data(), buffer.size(), 0x5A));
      EXPECT_TRUE(untouched(spec.data(), spec.size(), fill));
    }
  }
}

// The published figures: the block layout of 2 taps up 2 and of 8 taps up 3 down 2, and the
// buffers that depend only on the layout's window.
TEST(MultiRateSizes, FollowThePublishedFormulas) {
  int spec = 0, buffer = 0;
  ASSERT_EQ(vyxsFIRMRGetSize(2, 2, 1, vyxDataType32f, &spec, &buffer), vyxStsOk);
  // Setting the low six bits gives one less than a multiple of 64: 64 + 16736 + 191 = 16991
  // becomes 17023, and the second layout's 17183 becomes 17215.
  EXPECT_EQ(spec, ((64 + 16736 + 191) | 63));
  EXPECT_EQ(buffer, 192 + 128 + 65599);
  ASSERT_EQ(vyxsFIRMRGetSize(8, 3, 2, vyxDataType32f, &spec, &buffer), vyxStsOk);
  EXPECT_EQ(spec, ((64 + 16928 + 191) | 63));
  EXPECT_EQ(buffer, 320 + 128 + 65599);
  // The same taps and factors with three data types: the buffer size must not depend on the type.
  // The spec sizes are not compared.
  int a = 0, b = 0, c = 0, unused = 0;
  ASSERT_EQ(vyxsFIRMRGetSize(9, 2, 7, vyxDataType32fc, &unused, &a), vyxStsOk);
  ASSERT_EQ(vyxsFIRMRGetSize(9, 2, 7, vyxDataType64fc, &unused, &b), vyxStsOk);
  ASSERT_EQ(vyxsFIRMRGetSize(9, 2, 7, vyxDataType64f, &unused, &c), vyxStsOk);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  // Both factors 1: the single-rate sizes; an unknown type even then.
  int singleSpec = 0, singleBuffer = 0;
  ASSERT_EQ(vyxsFIRSRGetSize(17, vyxDataType64f, &singleSpec, &singleBuffer), vyxStsOk);
  ASSERT_EQ(vyxsFIRMRGetSize(17, 1, 1, vyxDataType64f, &spec, &buffer), vyxStsOk);
  EXPECT_EQ(spec, singleSpec);
  EXPECT_EQ(buffer, singleBuffer);
  EXPECT_EQ(vyxsFIRMRGetSize(17, 1, 1, vyxDataType64u, &spec, &buffer), vyxStsDataTypeUnsupported);
}

}  // namespace
