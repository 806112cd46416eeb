// The sparse FIR filter bit for bit against its chain of fused steps, over streams cut into
// calls shorter and longer than its span, in states of exactly the reported size at any
// offset; its delay line and its checks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "fir/fir_support.h"

namespace {

using vyx::test::Fenced;
using vyx::test::FencedBytes;

// The primary template is declared but never defined, so a typed test used with an element type
// that has no specialization fails to compile. Each specialization binds the library entries of
// one type to common names, which lets one test body drive both types.
template <class E>
struct Sparse;
template <>
struct Sparse<Vyx32f> {
  using State = VyxsFIRSparseState_32f;
  static constexpr auto getSize = vyxsFIRSparseGetStateSize_32f;
  static constexpr auto init = vyxsFIRSparseInit_32f;
  static constexpr auto filter = vyxsFIRSparse_32f;
  static constexpr auto getLine = vyxsFIRSparseGetDlyLine_32f;
  static constexpr auto setLine = vyxsFIRSparseSetDlyLine_32f;
  // One step of an output's chain.
  static Vyx32f step(Vyx32f acc, Vyx32f w, Vyx32f x) { return std::fma(w, x, acc); }
};
template <>
struct Sparse<Vyx32fc> {
  using State = VyxsFIRSparseState_32fc;
  static constexpr auto getSize = vyxsFIRSparseGetStateSize_32fc;
  static constexpr auto init = vyxsFIRSparseInit_32fc;
  static constexpr auto filter = vyxsFIRSparse_32fc;
  static constexpr auto getLine = vyxsFIRSparseGetDlyLine_32fc;
  static constexpr auto setLine = vyxsFIRSparseSetDlyLine_32fc;
  // The order of operations is part of the expected result: each component takes the product with
  // x.re in a fused step, then the separately rounded product with x.im. Grouping them differently
  // could change the last bit, and the comparison with the filter is bitwise.
  static Vyx32fc step(Vyx32fc acc, Vyx32fc w, Vyx32fc x) {
    const float crossIm = w.im * x.im, crossRe = w.re * x.im;
    return {std::fma(w.re, x.re, acc.re) - crossIm, std::fma(w.im, x.re, acc.im) + crossRe};
  }
};

// y[n] as the chain from the tap at the last position down to the first; x[m] for m < 0 from
// the history, newest first.
template <class E>
std::vector<E> chains(const std::vector<E>& taps, const std::vector<int>& positions,
                      const std::vector<E>& history, const std::vector<E>& input) {
  // With taps (1, 0.5) at (0, 3), no history and inputs 1, 2, 3, 4, output 3 starts with the last
  // tap, 0.5 * 1 = 0.5, and then adds 1 * 4 to give 4.5.
  std::vector<E> y(input.size());
  for (std::size_t n = 0; n < input.size(); ++n) {
    E acc{};
    for (std::size_t k = taps.size(); k-- > 0;) {
      // The index is widened to a signed type before subtracting, since a position larger than n
      // must give a negative m and not wrap around.
      const long long m = static_cast<long long>(n) - positions[k];
      // m = -1 reads history[0] and m = -p reads history[p - 1], so the history must hold at least
      // as many elements as the last position.
      const E x =
          m >= 0 ? input[static_cast<std::size_t>(m)] : history[static_cast<std::size_t>(-m - 1)];
      acc = Sparse<E>::step(acc, taps[k], x);
    }
    y[n] = acc;
  }
  return y;
}

template <class E>
class SparseTest : public ::testing::Test {};
using Elements = ::testing::Types<Vyx32f, Vyx32fc>;
TYPED_TEST_SUITE(SparseTest, Elements);

// Random taps over spans from 0 to 3000, streams cut into calls of random lengths on both
// sides of the span: the same bits as the chains, and the delay line the newest inputs.
TYPED_TEST(SparseTest, EqualsTheChainsBitForBit) {
  using E = TypeParam;
  // The seed is fixed, so a failure repeats. The generator runs on across shapes and offsets, so
  // each pass cuts the stream at different places.
  std::mt19937 random(11);
  struct Shape {
    int taps, span;
  };
  // A shape may have at most span + 1 taps, because the positions are distinct values from 0 to
  // span. 64 taps over a span of 64 leave a single gap.
  for (const Shape shape :
       {Shape{1, 0}, Shape{1, 5}, Shape{2, 3}, Shape{7, 40}, Shape{30, 3000}, Shape{64, 64}}) {
    // Distinct random positions, the last one the span.
    std::set<int> chosen{shape.span};
    // Draws stay below the span, which keeps it the largest position, and the set drops repeats
    // until enough are found. For a span of 0 the one tap is already present, so the loop never
    // divides by zero.
    while (static_cast<int>(chosen.size()) < shape.taps)
      chosen.insert(static_cast<int>(random() % static_cast<unsigned>(shape.span)));
    const std::vector<int> positions(chosen.begin(), chosen.end());
    const auto taps = vyx::test::randomElements<E>(positions.size(), 3);
    const int order = positions.back();
    // The history holds one element per position of the span, newest first as both chains and init
    // read it. It is empty for a span of 0, where init is given null.
    const auto history = vyx::test::randomElements<E>(static_cast<std::size_t>(order), 4);
    const auto input = vyx::test::randomElements<E>(9000, 5);
    const auto reference = chains(taps, positions, history, input);
    int size = 0;
    // The order passed here is at least 1; sizing with an order of 0 is covered by
    // QuarterTurnIsExact.
    ASSERT_EQ(Sparse<E>::getSize(static_cast<int>(taps.size()), std::max(order, 1), &size),
              vyxStsOk);
    for (const int offset : {0, 4, 13}) {
      // The block is size + offset bytes and the state starts at the offset, so the state's
      // reported size runs exactly to the end of the block.
      FencedBytes memory(static_cast<std::size_t>(size + offset), vyx::test::Fence::After);
      typename Sparse<E>::State* state = nullptr;
      ASSERT_EQ(
          Sparse<E>::init(&state, taps.data(), positions.data(), static_cast<int>(taps.size()),
                          order > 0 ? history.data() : nullptr, memory.data() + offset),
          vyxStsOk);
      std::vector<E> out;
      // The loop has no step of its own: at advances by the length just filtered, and the state
      // carries the past inputs from one call to the next.
      for (std::size_t at = 0; at < input.size();) {
        // Lengths run from 1 to 2 * order + 40, cut to what is left so that the last call ends
        // exactly at the end of the input. An order of 3000 gives calls of up to 6040 elements.
        const std::size_t n = std::min<std::size_t>(
            input.size() - at, 1 + random() % static_cast<unsigned>(2 * order + 40));
        // Fresh buffers of exactly n elements for each call: the filter has to take earlier inputs
        // from its state, not from memory in front of src.
        Fenced<E> src(n), dst(n);
        std::copy(input.begin() + static_cast<std::ptrdiff_t>(at),
                  input.begin() + static_cast<std::ptrdiff_t>(at + n), src.data());
        ASSERT_EQ(Sparse<E>::filter(src.data(), dst.data(), static_cast<int>(n), state), vyxStsOk);
        out.insert(out.end(), dst.data(), dst.data() + n);
        at += n;
      }
      ASSERT_TRUE(vyx::test::sameElements(out.data(), reference.data(), out.size()));
      if (order > 0) {
        Fenced<E> line(static_cast<std::size_t>(order));
        ASSERT_EQ(Sparse<E>::getLine(state, line.data()), vyxStsOk);
        // The line is read newest first, so element j is the input j places before the last. The
        // 9000 inputs exceed the longest span, so nothing of the initial history remains in it.
        for (int j = 0; j < order; ++j)
          ASSERT_TRUE(
              vyx::test::sameElements(&line[static_cast<std::size_t>(j)],
                                      &input[input.size() - 1 - static_cast<std::size_t>(j)], 1));
      }
    }
  }
}

// Taps (1, 0.5) at (0, 3): the published size, the outputs and the line read back.
TEST(Sparse32f, WorkedExample) {
  // The fourth output is 4 + 0.5 * 1 = 4.5 and the fifth 5 + 0.5 * 2 = 6. The first three reach
  // back before the stream, where the null history counts as zeros.
  const float taps[] = {1, 0.5f};
  const int positions[] = {0, 3};
  int size = 0;
  ASSERT_EQ(vyxsFIRSparseGetStateSize_32f(2, 3, &size), vyxStsOk);
  EXPECT_EQ(size, 160);
  std::vector<Vyx8u> memory(static_cast<std::size_t>(size));
  VyxsFIRSparseState_32f* state = nullptr;
  ASSERT_EQ(vyxsFIRSparseInit_32f(&state, taps, positions, 2, nullptr, memory.data()), vyxStsOk);
  const float x[] = {1, 2, 3, 4, 5};
  float y[5], line[3];
  ASSERT_EQ(vyxsFIRSparse_32f(x, y, 5, state), vyxStsOk);
  EXPECT_EQ(std::vector<float>(y, y + 5), (std::vector<float>{1, 2, 3, 4.5f, 6}));
  ASSERT_EQ(vyxsFIRSparseGetDlyLine_32f(state, line), vyxStsOk);
  EXPECT_EQ(std::vector<float>(line, line + 3), (std::vector<float>{5, 4, 3}));
  // A cleared line gives zeros back, and the next outputs see no history.
  ASSERT_EQ(vyxsFIRSparseSetDlyLine_32f(state, nullptr), vyxStsOk);
  ASSERT_EQ(vyxsFIRSparseGetDlyLine_32f(state, line), vyxStsOk);
  EXPECT_EQ(std::vector<float>(line, line + 3), (std::vector<float>{0, 0, 0}));
  // Had the line stayed at 5, 4, 3, the first output would be 1 + 0.5 * 3 = 2.5 instead of 1.
  ASSERT_EQ(vyxsFIRSparse_32f(x, y, 5, state), vyxStsOk);
  EXPECT_EQ(std::vector<float>(y, y + 5), (std::vector<float>{1, 2, 3, 4.5f, 6}));
}

// Multiplying by i maps (re, im) to (-im, re). Every other product is zero, so the outputs must
// equal the inputs' components exactly, even with parts as far apart as 7e20 and 1e-30.
TEST(Sparse32fc, QuarterTurnIsExact) {
  const Vyx32fc tap[] = {{0, 1}};
  const int position[] = {0};
  // A single tap at position 0 is sized as Init lays it out, in exactly those bytes.
  int size = 0;
  ASSERT_EQ(vyxsFIRSparseGetStateSize_32fc(1, 0, &size), vyxStsOk);
  vyx::test::FencedBytes memory(static_cast<std::size_t>(size), vyx::test::Fence::After);
  VyxsFIRSparseState_32fc* state = nullptr;
  ASSERT_EQ(vyxsFIRSparseInit_32fc(&state, tap, position, 1, nullptr, memory.data()), vyxStsOk);
  const Vyx32fc x[] = {{1.25f, -3.5e-3f}, {7e20f, 1e-30f}};
  Vyx32fc y[2];
  ASSERT_EQ(vyxsFIRSparse_32fc(x, y, 2, state), vyxStsOk);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(y[i].re, -x[i].im);
    EXPECT_EQ(y[i].im, x[i].re);
  }
  // Order 0: no line to get or set.
  Vyx32fc line[1] = {{9, 9}};
  EXPECT_EQ(vyxsFIRSparseGetDlyLine_32fc(state, line), vyxStsOk);
  EXPECT_EQ(vyxsFIRSparseSetDlyLine_32fc(state, nullptr), vyxStsOk);
  EXPECT_EQ(line[0].re, 9);
}

// Where a call breaks several rules, the status expected here fixes which check comes first.
// Refused calls must also leave the caller's size, state pointer and memory as they were.
TYPED_TEST(SparseTest, RefusesBadArgumentsInOrder) {
  using E = TypeParam;
  using S = Sparse<E>;
  int size = -1;
  EXPECT_EQ(S::getSize(1, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(S::getSize(0, 1, &size), vyxStsBadFIRLength);
  EXPECT_EQ(S::getSize(1, -1, &size), vyxStsBadFIRLength);
  // Two taps cannot both sit at position 0, the only position in a span of 0.
  EXPECT_EQ(S::getSize(2, 0, &size), vyxStsBadFIRLength);
  EXPECT_EQ(S::getSize(INT_MIN, 5, &size), vyxStsBadFIRLength);
  EXPECT_EQ(S::getSize(5, INT_MIN, &size), vyxStsBadFIRLength);
  EXPECT_EQ(S::getSize(INT_MAX, 5, &size), vyxStsBadSize);
  EXPECT_EQ(S::getSize(5, INT_MAX, &size), vyxStsBadSize);
  // The -1 set at the start is still there, so none of the refusals wrote a size.
  EXPECT_EQ(size, -1);
  // A single tap at position 0 has a span of 0, as Init accepts it.
  EXPECT_EQ(S::getSize(1, 0, &size), vyxStsOk);

  const E taps[3] = {};
  std::vector<Vyx8u> memory(1024, 0xA5);
  typename S::State* state = nullptr;
  // Positions must start at 0 or above and rise strictly. The falling case drops between its first
  // two entries and ends on its largest, so comparing just the ends would miss it.
  const int good[] = {0, 2, 5}, repeated[] = {2, 2, 5}, falling[] = {5, 3, 7},
            negative[] = {-1, 2, 5};
  // These positions are in valid order, so the refusal comes from the size of the state they would
  // need.
  const int huge[] = {0, 1, INT_MAX};
  EXPECT_EQ(S::init(nullptr, taps, good, 3, nullptr, memory.data()), vyxStsNullPointer);
  EXPECT_EQ(S::init(&state, nullptr, good, 3, nullptr, memory.data()), vyxStsNullPointer);
  EXPECT_EQ(S::init(&state, taps, nullptr, 3, nullptr, memory.data()), vyxStsNullPointer);
  EXPECT_EQ(S::init(&state, taps, good, 3, nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(S::init(&state, taps, good, 0, nullptr, memory.data()), vyxStsBadFIRLength);
  EXPECT_EQ(S::init(&state, taps, good, INT_MIN, nullptr, memory.data()), vyxStsBadFIRLength);
  EXPECT_EQ(S::init(&state, taps, negative, 3, nullptr, memory.data()), vyxStsBadSparseTaps);
  EXPECT_EQ(S::init(&state, taps, repeated, 3, nullptr, memory.data()), vyxStsBadSparseTaps);
  EXPECT_EQ(S::init(&state, taps, falling, 3, nullptr, memory.data()), vyxStsBadSparseTaps);
  EXPECT_EQ(S::init(&state, taps, huge, 3, nullptr, memory.data()), vyxStsBadSize);
  EXPECT_EQ(state, nullptr);
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto b) { return b == 0xA5; }));

  ASSERT_EQ(S::init(&state, taps, good, 3, nullptr, memory.data()), vyxStsOk);
  E x[2] = {}, y[2] = {};
  EXPECT_EQ(S::filter(x, y, 2, nullptr), vyxStsNullPointer);
  // The length is 0 as well, so this fixes that a null pointer is reported before a bad size.
  EXPECT_EQ(S::filter(nullptr, y, 0, state), vyxStsNullPointer);
  EXPECT_EQ(S::filter(x, nullptr, 2, state), vyxStsNullPointer);
  EXPECT_EQ(S::filter(x, y, 0, state), vyxStsBadSize);
  EXPECT_EQ(S::filter(x, y, INT_MIN, state), vyxStsBadSize);
  EXPECT_EQ(S::getLine(nullptr, y), vyxStsNullPointer);
  EXPECT_EQ(S::getLine(state, nullptr), vyxStsNullPointer);
  // Only the null state is refused for setLine; a null line is valid and clears the delay line, as
  // WorkedExample shows.
  EXPECT_EQ(S::setLine(nullptr, y), vyxStsNullPointer);
}

}  // namespace
