// sinh and cosh of doubles at high accuracy, as the filter design calls them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "elem/dispatch.h"
#include "elem/reference.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

using Kernel = VyxStatus (*)(const Vyx64f*, Vyx64f*, int);
constexpr double kInf = std::numeric_limits<double>::infinity();
// Comparing bit patterns tells -0.0 from 0.0, which == would treat as equal, and lets a NaN match
// itself.
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

struct Case {
  double x;
  double expected;
  VyxStatus status;
};

// The kernel overwrites y, so the messages print the untouched c.x. A positive status is a
// warning: the result is still written and still compared.
void expectCases(Kernel f, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    double y = c.x;  // in place, one element, as the design calls it
    EXPECT_EQ(f(&y, &y, 1), c.status) << c.x;
    EXPECT_EQ(bitsOf(y), bitsOf(c.expected)) << c.x << " gives " << y;
  }
}

class Hyperbolic : public vyx::test::FpEnvironmentTest {};

TEST_F(Hyperbolic, SinhWorkedValues) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  // The first result for sinh that overflows is pinned between two neighbouring doubles:
  // 710.4758600739439 still gives a finite value, 708 steps below the largest double, while the
  // next double gives infinity with status 12. An infinite argument gives an infinite result too,
  // but with status 0, because nothing overflowed.
  expectCases(vyx::ownsElemSinh_64f_High,
              {{0.0, 0.0, 0},
               {-0.0, -0.0, 0},
               {tiny, tiny, 0},
               {-tiny, -tiny, 0},
               {710.4758600739439, std::bit_cast<double>(0x7FEFFFFFFFFFFD3BULL), 0},
               {-710.4758600739439, -std::bit_cast<double>(0x7FEFFFFFFFFFFD3BULL), 0},
               {710.475860073944, kInf, 12},
               {-800.0, -kInf, 12},
               {kInf, kInf, 0},
               {-kInf, -kInf, 0}});
  // NaN passes through with no warning. It is tested by isnan, so its sign and payload are left
  // open.
  double y = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(vyx::ownsElemSinh_64f_High(&y, &y, 1), 0);
  EXPECT_TRUE(std::isnan(y));
  // Overflows at both ends with an ordinary element last but one: the single status must report
  // them for the whole array.
  const double overflowing[3] = {800.0, 1.0, -900.0};
  double out[3];
  EXPECT_EQ(vyx::ownsElemSinh_64f_High(overflowing, out, 3), 12);
}

TEST_F(Hyperbolic, CoshWorkedValues) {
  // cosh is at least 1, so both zeros give 1.0. At 2^-28 the exact value is about 1 + 2^-57, under
  // half the spacing of doubles above 1, and so rounds to 1.0.
  expectCases(vyx::ownsElemCosh_64f_High, {{0.0, 1.0, 0},
                                           {-0.0, 1.0, 0},
                                           {0x1p-28, 1.0, 0},
                                           {std::numeric_limits<double>::denorm_min(), 1.0, 0},
                                           {1.0, 1.5430806348152437, 0},
                                           {2.057911935874527, 3.9786621972953053, 0},
                                           {11.930043534049666, 75879.08409478815, 0},
                                           {710.4758600739439, 1.7976931348621744e+308, 0},
                                           {-710.4758600739439, 1.7976931348621744e+308, 0},
                                           {710.475860073944, kInf, 12},
                                           {kInf, kInf, 0},
                                           {-kInf, kInf, 0}});
}

// Even and odd to the bit, the same at every position and length, and within the measured
// bound of the exact value over the whole range, both sides of the scalar routine's bound.
TEST_F(Hyperbolic, SymmetryLengthsAndBound) {
  for (const Kernel f : {vyx::ownsElemSinh_64f_High, vyx::ownsElemCosh_64f_High}) {
    const bool odd = f == vyx::ownsElemSinh_64f_High;
    // The range stops at 710.47, just short of the overflow near 710.4759, so the calls below can
    // demand status 0.
    std::vector<double> x = vyx::test::acrossBinades<double>(20000, 4, -710.47, 710.47);
    for (const double edge : {669.7753906249999, 669.775390625, 707.7001953124999, 707.7001953125,
                              0.021660849392498294, 0.06498254817749488})
      x.push_back(edge);
    std::vector<double> y(x.size()), negated(x.size()), yNegated(x.size());
    // Each negated value keeps its index, so both runs compute x and -x in the same position of a
    // block or tail.
    for (std::size_t i = 0; i < x.size(); ++i) negated[i] = -x[i];
    ASSERT_EQ(f(x.data(), y.data(), static_cast<int>(x.size())), 0);
    ASSERT_EQ(f(negated.data(), yNegated.data(), static_cast<int>(x.size())), 0);
    for (std::size_t i = 0; i < x.size(); ++i)
      ASSERT_EQ(bitsOf(yNegated[i]), bitsOf(odd ? -y[i] : y[i])) << x[i];
#if defined(VYXS_HAVE_MPFR)
    double worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      worst = std::max(worst, vyx::test::ulpError(odd ? mpfr_sinh : mpfr_cosh, x[i], y[i]));
    EXPECT_LE(worst, 1.0);
#endif
    // Lengths from 1 to 40 move the elements through different blocks and tails. Each result must
    // equal that of a one-element call, so a vector path and a scalar path that round differently
    // fail here.
    for (std::size_t len = 1; len <= 40; ++len) {
      vyx::test::Fenced<double> src(len), dst(len);
      // The stride of 37 spreads a short array over many magnitudes. The last index is 39 * 37 =
      // 1443, so x must hold at least 1444 values.
      for (std::size_t i = 0; i < len; ++i) src[i] = x[i * 37];
      ASSERT_EQ(f(src.data(), dst.data(), static_cast<int>(len)), 0);
      for (std::size_t i = 0; i < len; ++i) {
        double alone;
        f(&src[i], &alone, 1);
        ASSERT_EQ(bitsOf(dst[i]), bitsOf(alone));
      }
    }
  }
}

}  // namespace
