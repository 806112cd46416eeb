// No output depends on a later input: a NaN or an infinity at any place of a stream leaves
// every output before it as it was, in every kind, form and order that runs groups or blocks.
// And the bits of every kind, by a digest of its outputs and delay lines over orders 1 to 20
// (sections 1 to 8) and calls that take each of its paths.
#include <cstring>
#include <limits>
#include <vector>

#include "iir/iir_support.h"
#include "support/digest.h"

namespace vyx::test {
namespace {

constexpr int kMostOrder = 20;
constexpr int kMostSections = 8;

int mostOf(Shape shape) { return shape == Shape::order ? kMostOrder : kMostSections; }

int lineLength(Shape shape, int n) {
  return shape == Shape::order ? n : shape == Shape::biquad ? 2 * n : 4 * n;
}

// Taps of a stable filter with poles of magnitude 0.2 to largest, a0 not 1, drawn without a
// library function, so that every build draws the same.
template <class Tap>
std::vector<Tap> ringTaps(Shape shape, int n, std::mt19937& rng, long double largest) {
  constexpr bool kComplexTaps = kComplex<Tap>;
  std::uniform_real_distribution<long double> value(-1, 1);
  const auto numerator = [&] {
    const long double re = value(rng);
    return Wide{re, kComplexTaps ? value(rng) : 0};
  };
  const Wide a0 = kComplexTaps ? Wide{1.5L, -0.5L} : Wide{2.0L};
  std::vector<Tap> taps;
  const int order = shape == Shape::order ? n : 2;
  for (int s = 0; s < (shape == Shape::order ? 1 : n); ++s) {
    std::vector<Wide> b(static_cast<std::size_t>(order + 1));
    for (Wide& v : b) v = numerator();
    if (std::abs(b[0]) < 0.1L) b[0] = 0.5L;
    for (const Wide& v : b) taps.push_back(narrowTo<Tap>(v * a0));
    for (const Wide& a : polynomialOf(ringRoots(order, kComplexTaps, rng, largest)))
      taps.push_back(narrowTo<Tap>(a * a0));
  }
  return taps;
}

template <class Data>
std::vector<Data> randomData(std::size_t count, std::mt19937& rng) {
  using P = Component<Data>;
  std::vector<Data> x(count);
  // Integers large enough that rounding and saturation show.
  const long double range = std::is_floating_point_v<P> ? 1 : sizeof(P) == 2 ? 6000 : 4e8L;
  std::uniform_real_distribution<long double> value(-range, range);
  const auto draw = [&] {
    const long double v = value(rng);
    return std::is_floating_point_v<P> ? static_cast<P>(v) : static_cast<P>(std::llround(v));
  };
  for (Data& v : x) {
    if constexpr (kComplex<Data>) {
      v.re = draw();
      v.im = draw();
    } else {
      v = draw();
    }
  }
  return x;
}

// A stream cut into calls, and the places where a bad input goes. 200 samples in calls of 97
// and 103, each longer than 4 times the highest order, with the bad input from the cut on: the
// second call computes the group that the first left unfinished again. 2200 samples in one
// call, with the bad input in the second block of 1024, which a cascade's first sections
// filter while the later ones filter the first block (cascades alone).
struct Cut {
  std::vector<int> calls;
  int first, places;
  bool cascades;
};
const Cut kCuts[] = {{{97, 103}, 97, 35, false}, {{2200}, 1030, 20, true}};

template <class Tap, class Data, class Line>
void runCut(const KindCase<Tap, Data, Line>& kind, const Cut& cut, const std::vector<Data>& x,
            std::vector<Data>& y, VyxsIIRState* state) {
  ASSERT_EQ(kind.setLine(state, nullptr), vyxStsOk);
  int done = 0;
  for (int len : cut.calls) {
    ASSERT_EQ(kind.run(x.data() + done, y.data() + done, len, state, 0), vyxStsOk);
    done += len;
  }
}

template <class T>
bool finite(T v) {
  if constexpr (kComplex<T>)
    return std::isfinite(v.re) && std::isfinite(v.im);
  else
    return std::isfinite(v);
}

// A NaN, then an infinity, at each place of a cut, which meet every phase of a group and of a
// step of the blocks: the outputs before it keep their bits, and its own output is not finite.
template <class Tap, class Data, class Line>
void expectCausal(const KindCase<Tap, Data, Line>& kind) {
  using P = Component<Data>;
  if constexpr (!std::is_floating_point_v<P>) return;  // integers carry neither
  for (int n = 1; n <= mostOf(kind.shape); ++n) {
    SCOPED_TRACE(testing::Message() << kind.name << " order " << n);
    std::mt19937 rng(300 + n);
    StateBuffer memory;
    VyxsIIRState* state = makeState(kind, ringTaps<Tap>(kind.shape, n, rng, 0.6L), n, memory);
    for (const Cut& cut : kCuts) {
      if (cut.cascades && kind.shape == Shape::order) continue;
      int length = 0;
      for (int len : cut.calls) length += len;
      const std::vector<Data> x = randomData<Data>(static_cast<std::size_t>(length), rng);
      std::vector<Data> clean(x.size()), y(x.size());
      runCut(kind, cut, x, clean, state);
      for (const P bad : {std::numeric_limits<P>::quiet_NaN(), std::numeric_limits<P>::infinity()})
        for (int at = cut.first; at < cut.first + cut.places; ++at) {
          std::vector<Data> spoiled = x;
          if constexpr (kComplex<Data>)
            spoiled[at].re = bad;
          else
            spoiled[at] = bad;
          runCut(kind, cut, spoiled, y, state);
          ASSERT_EQ(
              std::memcmp(y.data(), clean.data(), static_cast<std::size_t>(at) * sizeof(Data)), 0)
              << "bad input at " << at;
          ASSERT_FALSE(finite(y[at])) << at;
        }
    }
  }
}

TEST(IIRCausal, NoOutputBeforeABadInputChanges) {
  forEachKindTable([](const auto& kinds) {
    for (const auto& kind : kinds) expectCausal(kind);
  });
}

// The outputs and the delay line after each call, over calls of 3, 4n + 1, 1, 1500 (a block
// boundary) and 45 samples, for every order up to the highest, into one digest.
template <class Tap, class Data, class Line>
std::uint64_t streamDigest(const KindCase<Tap, Data, Line>& kind) {
  std::uint64_t digest = kDigestStart;
  for (int n = 1; n <= mostOf(kind.shape); ++n) {
    std::mt19937 rng(700 + n);
    StateBuffer memory;
    VyxsIIRState* state = makeState(kind, ringTaps<Tap>(kind.shape, n, rng, 0.6L), n, memory);
    const int length = lineLength(kind.shape, n);
    std::vector<Line> line(static_cast<std::size_t>(length));
    const int calls[] = {3, 4 * n + 1, 1, 1500, 45};
    for (int len : calls) {
      const std::vector<Data> x = randomData<Data>(static_cast<std::size_t>(len), rng);
      std::vector<Data> y(x.size());
      EXPECT_EQ(kind.run(x.data(), y.data(), len, state, 2), vyxStsOk);
      EXPECT_EQ(kind.getLine(state, line.data()), vyxStsOk);
      foldDigest(digest, y.data(), y.size() * sizeof(Data));
      foldDigest(digest, line.data(), line.size() * sizeof(Line));
    }
  }
  return digest;
}

struct KindDigest {
  const char* name;
  std::uint64_t digest;
};

constexpr KindDigest kDigests[] = {
    {"32f", 0xdadac979c13774ecULL},
    {"BiQuad_32f", 0xe625cf65bb2813f4ULL},
    {"BiQuad_DF1_32f", 0x8b7ef5c718436c33ULL},
    {"64f", 0x0b3e7a6463b47f19ULL},
    {"BiQuad_64f", 0x9d0bcbd83d35eef0ULL},
    {"32fc", 0x182d0bd4c239460bULL},
    {"BiQuad_32fc", 0x97806e705690683dULL},
    {"64fc", 0x587eb8340e28e7eaULL},
    {"BiQuad_64fc", 0x187255ce835a098cULL},
    {"64f_32f", 0x7a09ddbceab2b2acULL},
    {"64f_BiQuad_32f", 0x6390062d591b6850ULL},
    {"64fc_32fc", 0xf3f0643685714526ULL},
    {"64fc_BiQuad_32fc", 0xc5dfbf155f2dcb0aULL},
    {"32f_16s", 0x91bb29049957efd3ULL},
    {"32f_BiQuad_16s", 0xaac69f568e089442ULL},
    {"32fc_16sc", 0x8698714f58b4c7b9ULL},
    {"32fc_BiQuad_16sc", 0xa31345135bfc29f8ULL},
    {"64f_16s", 0xe395cb967fb616adULL},
    {"64f_BiQuad_16s", 0x759866372310ec50ULL},
    {"64fc_16sc", 0x81a9e2f2fda47398ULL},
    {"64fc_BiQuad_16sc", 0xf37e5cb874ea6d63ULL},
    {"64f_32s", 0x9a9344def00c635eULL},
    {"64f_BiQuad_32s", 0x02ce2d4934f060ffULL},
    {"64f_BiQuad_DF1_32s", 0xf7fe3a67c006d03bULL},
    {"64fc_32sc", 0x9a31cbda982709b2ULL},
    {"64fc_BiQuad_32sc", 0x6dec8741fea25528ULL},
};

TEST(IIRCausal, EveryKindKeepsItsBits) {
  forEachKindTable([](const auto& kinds) {
    for (const auto& kind : kinds) {
      const std::uint64_t digest = streamDigest(kind);
      std::uint64_t expected = 0;
      for (const KindDigest& known : kDigests)
        if (std::strcmp(known.name, kind.name) == 0) expected = known.digest;
      EXPECT_EQ(digest, expected) << "{\"" << kind.name << "\", 0x" << std::hex << digest << "},";
    }
  });
}

}  // namespace
}  // namespace vyx::test
