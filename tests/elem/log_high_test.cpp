// The high-accuracy double logarithm, which the filter design reaches one element at a time.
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

// Runs the kernel three ways: single elements against exact result patterns and statuses, arrays
// of 1 to 70 elements against the same elements taken alone, and, where MPFR is available, sampled
// ranges against an error bound in ulps. Results in the first two are compared as bit patterns,
// because a NaN never equals itself and -0.0 equals 0.0. Status 18 reports a zero element and 19 a
// negative one.
constexpr double f64(std::uint64_t bits) { return std::bit_cast<double>(bits); }

class LnHigh : public vyx::test::FpEnvironmentTest {};

TEST_F(LnHigh, WorkedValues) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    std::uint64_t expected;
    VyxStatus status;
  };
  // The smallest denormal, 2^-1074, gives -1074 ln 2 = -744.44, so denormals are not flushed to
  // zero. Minus infinity counts as negative, while a signalling NaN raises no warning and comes
  // back quiet with its sign and payload kept.
  for (const Case& c : std::vector<Case>{{1.0, 0, 0},
                                         {0.5, 0xBFE62E42FEFA39EF, 0},
                                         {2.0, 0x3FE62E42FEFA39EF, 0},
                                         {f64(0x4005BF0A8B145769), 0x3FF0000000000000, 0},
                                         {10.0, 0x40026BB1BBB55516, 0},
                                         {f64(1), 0xC0874385446D71C3, 0},
                                         {f64(0x7FEFFFFFFFFFFFFF), 0x40862E42FEFA39EF, 0},
                                         {0.0, 0xFFF0000000000000, 18},
                                         {-0.0, 0xFFF0000000000000, 18},
                                         {-1.0, 0x7FF8000000000000, 19},
                                         {-f64(1), 0x7FF8000000000000, 19},
                                         {-inf, 0x7FF8000000000000, 19},
                                         {inf, 0x7FF0000000000000, 0},
                                         {f64(0x7FF0000000000001), 0x7FF8000000000001, 0},
                                         {f64(0xFFF0000000000001), 0xFFF8000000000001, 0}}) {
    double y = c.x;  // in place, as the design calls it
    EXPECT_EQ(vyx::ownsElemLn_64f_High(&y, &y, 1), c.status) << c.x;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(y), c.expected) << c.x;
  }
  // With both kinds present the later element decides the status: {0, -1} gives 19 and {-1, 0}
  // gives 18.
  const double zeroFirst[2] = {0.0, -1.0}, negativeFirst[2] = {-1.0, 0.0};
  double y[2];
  EXPECT_EQ(vyx::ownsElemLn_64f_High(zeroFirst, y, 2), 19);
  EXPECT_EQ(vyx::ownsElemLn_64f_High(negativeFirst, y, 2), 18);
  EXPECT_EQ(vyx::ownsElemLn_64f_High(zeroFirst, y, 0), vyxStsBadSize);
  EXPECT_EQ(vyx::ownsElemLn_64f_High(nullptr, y, 1), vyxStsNullPointer);
}

// Every length over fenced arrays: each element as alone, the tail's zero reported.
TEST_F(LnHigh, Elementwise) {
  for (std::size_t len = 1; len <= 70; ++len) {
    vyx::test::Fenced<double> src(len), dst(len);
    for (std::size_t i = 0; i < len; ++i) src[i] = 0.37 * static_cast<double>(i + 1);
    // The other elements are positive, so status 18 can come only from the last one, whichever
    // lane of the tail it falls in.
    src[len - 1] = 0.0;
    ASSERT_EQ(vyx::ownsElemLn_64f_High(src.data(), dst.data(), static_cast<int>(len)), 18);
    for (std::size_t i = 0; i < len; ++i) {
      double alone;
      vyx::ownsElemLn_64f_High(&src[i], &alone, 1);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(dst[i]), std::bit_cast<std::uint64_t>(alone));
    }
  }
}

#if defined(VYXS_HAVE_MPFR)
// Measured: 0.50 ulp over every positive binade, 0.56 on [1/2, 2].
TEST_F(LnHigh, ErrorBound) {
  // The narrow range has its own pass because ln x crosses zero at 1, where an ulp of the result
  // shrinks and absolute errors weigh more.
  for (const auto& [low, high] :
       {std::pair{0.0, std::numeric_limits<double>::max()}, std::pair{0.5, 2.0}}) {
    const std::vector<double> x = vyx::test::acrossBinades<double>(40000, 17, low, high);
    std::vector<double> y(x.size());
    vyx::ownsElemLn_64f_High(x.data(), y.data(), static_cast<int>(x.size()));
    double worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      worst = std::max(worst, vyx::test::ulpError(mpfr_log, x[i], y[i]));
    EXPECT_LE(worst, 1.0);
  }
}
#endif

}  // namespace
