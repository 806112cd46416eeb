// The scalar functions of the Init, design and generator code give the same bits on every
// system: worked values, correctly rounded, where a C library's would differ (an x87 sine of pi
// keeps 66 bits of pi, and its reduction of a large argument loses every digit).
#include "elem/scalar_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

namespace math = vyx::elem::math;

struct Case {
  const char* name;
  double (*function)(double);
  double x;
  double expected;  // the correctly rounded value
};

TEST(ScalarMath, WorkedValuesToTheBit) {
  const Case cases[] = {
      {"sin", math::sin, 0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},
      {"sin", math::sin, 1e22, -0x1.b453ab76bf397p-1},
      {"sin", math::sin, 1e300, -0x1.a2c16b010e385p-1},
      {"cos", math::cos, 1e22, 0x1.0be2cef01c8f4p-1},
      {"cos", math::cos, 0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
      {"tan", math::tan, 1e22, -0x1.a0f79c1b6b257p+0},
      {"exp", math::exp, -700.0, 0x1.14f2b0fb9307fp-1010},
      {"exp", math::exp, 100.0, 0x1.3494a9b171bf5p+144},
      {"ln", math::ln, 1e-300, -0x1.5963447f87fb5p+9},
      {"ln", math::ln, 3.0, 0x1.193ea7aad030bp+0},
      {"pow 10^x", [](double x) { return math::pow(10.0, x); }, -0.05, 0x1.c8520affa0a4bp-1},
      {"pow x^0.3", [](double x) { return math::pow(x, 0.3); }, 2.5, 0x1.50fe6c94a6e58p+0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c.function(c.x)),
              std::bit_cast<std::uint64_t>(c.expected))
        << c.name << " of " << std::hexfloat << c.x << " is " << c.function(c.x) << ", not "
        << c.expected;
  }
}

constexpr std::int64_t kBegin = 3, kEnd = 200;

// run(kBegin, kEnd, argument, store) visits kBegin ... kEnd - 1 once each, in order, and stores
// single(argument(i)) to the bit.
template <class Run>
void expectSingleBits(const char* name, Run run, double (*single)(double), double offset) {
  const auto argument = [&](std::int64_t i) { return 0.37 * static_cast<double>(i) + offset; };
  std::int64_t next = kBegin;
  run(kBegin, kEnd, argument, [&](std::int64_t i, double y) {
    ASSERT_EQ(i, next++) << name;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(y), std::bit_cast<std::uint64_t>(single(argument(i))))
        << name << " of " << std::hexfloat << argument(i);
  });
  EXPECT_EQ(next, kEnd) << name;
}

// The run forms, over three blocks and a part block, give each argument the bits of the single
// call, which callers mix with them.
TEST(ScalarMath, RunsGiveTheBitsOfSingleCalls) {
  expectSingleBits(
      "eachSin", [](auto... a) { math::eachSin(a...); }, math::sin, -20.5);
  expectSingleBits(
      "eachCos", [](auto... a) { math::eachCos(a...); }, math::cos, -20.5);
  expectSingleBits(
      "eachExp", [](auto... a) { math::eachExp(a...); }, math::exp, -20.5);
  expectSingleBits(
      "eachLn", [](auto... a) { math::eachLn(a...); }, math::ln, 0.25);
  expectSingleBits(
      "eachSinCos sine",
      [](auto begin, auto end, auto angle, auto store) {
        math::eachSinCos(begin, end, angle, [&](std::int64_t i, double s, double) { store(i, s); });
      },
      math::sin, -20.5);
  expectSingleBits(
      "eachSinCos cosine",
      [](auto begin, auto end, auto angle, auto store) {
        math::eachSinCos(begin, end, angle, [&](std::int64_t i, double, double c) { store(i, c); });
      },
      math::cos, -20.5);
}

// So do the runs through a kernel of another accuracy, which the window and tone generators
// take for their single precision and 16-bit forms.
TEST(ScalarMath, RunsOfOtherAccuraciesGiveTheBitsOfSingleCalls) {
  expectSingleBits(
      "eachThrough Cos Mid", [](auto... a) { math::eachThrough(vyx::ownsElemCos_64f_Mid, a...); },
      [](double x) { return math::oneElement(vyx::ownsElemCos_64f_Mid, x); }, -20.5);
  expectSingleBits(
      "eachSinCos Fast sine",
      [](auto begin, auto end, auto angle, auto store) {
        math::eachSinCos(
            begin, end, angle, [&](std::int64_t i, double s, double) { store(i, s); },
            vyx::ownsElemSinCos_64f_Fast);
      },
      [](double x) { return math::sinCos(vyx::ownsElemSinCos_64f_Fast, x).sine; }, -20.5);
  expectSingleBits(
      "eachSinCos Mid cosine",
      [](auto begin, auto end, auto angle, auto store) {
        math::eachSinCos(
            begin, end, angle, [&](std::int64_t i, double, double c) { store(i, c); },
            vyx::ownsElemSinCos_64f_Mid);
      },
      [](double x) { return math::sinCos(vyx::ownsElemSinCos_64f_Mid, x).cosine; }, -20.5);
}

}  // namespace
