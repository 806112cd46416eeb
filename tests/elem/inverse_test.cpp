// Reciprocals, inverse square roots and powers 1.5 of doubles, in their three accuracies, and
// the power kernel's routes to them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "elem/dispatch.h"
#include "elem/pow/powx_tables.h"
#include "reference.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

// Results are compared as integers because the signs of zeros and the exact bits of NaNs are part
// of what is expected.
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr double kInf = std::numeric_limits<double>::infinity();
// The two NaNs differ in the sign bit alone. The inverse square root gives the negative one for
// -Inf and the positive one for finite negative arguments; the power 1.5 gives the positive one
// for both.
constexpr std::uint64_t kPositiveNaN = 0x7FF8000000000000, kDefaultNaN = 0xFFF8000000000000;

using Kernel = VyxStatus (*)(const Vyx64f*, Vyx64f*, int);
// One function in its three accuracies. The name serves the failure messages, and the tests tell
// families apart by the address of these constants, so a copy would not be recognised.
struct Family {
  const char* name;
  Kernel mid, high, fast;
};
const Family kInv{"1/x", vyx::ownsElemInvKernel_64f_Mid, vyx::ownsElemInvKernel_64f_High,
                  vyx::ownsElemInvKernel_64f_Fast};
const Family kInvSqrt{"1/sqrt", vyx::ownsElemInvSqrtKernel_64f_Mid,
                      vyx::ownsElemInvSqrtKernel_64f_High, vyx::ownsElemInvSqrtKernel_64f_Fast};
const Family kPow3o2{"x^1.5", vyx::ownsElemPow3o2Kernel_64f_Mid, vyx::ownsElemPow3o2Kernel_64f_High,
                     vyx::ownsElemPow3o2Kernel_64f_Fast};

class Inverses : public vyx::test::FpEnvironmentTest {};

struct Case {
  const Family* family;
  double x;
  std::uint64_t expected;
  VyxStatus status;
  bool fastToo;  // the fast accuracy gives the same bits
};

TEST_F(Inverses, WorkedValuesInEveryAccuracy) {
  const std::uint64_t kPlusInf = bitsOf(kInf), kMinusInf = bitsOf(-kInf);
  // A warning belongs to the argument, not to an infinite result: 1/0 warns of a singularity, but
  // 1/2^-1024 = 2^1024 overflows to infinity with vyxStsOk, and 2^-1023 still gives the finite
  // 2^1023. For x^1.5 the neighbours 0x132FEFFFFFFFFFFF and 0x132FF00000000000 mark the step from
  // 0 to the smallest subnormal, 2^-1074. A signalling NaN returns with its quiet bit set and no
  // warning, even when its sign is negative.
  const Case cases[] = {
      {&kInv, 0.0, kPlusInf, vyxStsWarnSingularity, true},
      {&kInv, -0.0, kMinusInf, vyxStsWarnSingularity, true},
      {&kInv, kInf, bitsOf(0.0), vyxStsOk, true},
      {&kInv, -kInf, bitsOf(-0.0), vyxStsOk, true},
      {&kInv, 0x1p-1024, kPlusInf, vyxStsOk, true},
      {&kInv, -0x1p-1074, kMinusInf, vyxStsOk, true},
      {&kInv, 0x1p-1023, bitsOf(0x1p1023), vyxStsOk, true},
      {&kInv, -0.25, bitsOf(-4.0), vyxStsOk, true},
      {&kInv, 2.0, bitsOf(0.5), vyxStsOk, true},
      {&kInv, fromBits(0x7FF0000000000001), 0x7FF8000000000001, vyxStsOk, true},
      {&kInvSqrt, 0.0, kPlusInf, vyxStsWarnSingularity, true},
      {&kInvSqrt, -0.0, kMinusInf, vyxStsWarnSingularity, true},
      {&kInvSqrt, kInf, bitsOf(0.0), vyxStsOk, true},
      {&kInvSqrt, -kInf, kDefaultNaN, vyxStsWarnDomain, true},
      {&kInvSqrt, -1.0, kPositiveNaN, vyxStsWarnDomain, true},
      {&kInvSqrt, -0x1p-1074, kPositiveNaN, vyxStsWarnDomain, true},
      {&kInvSqrt, 4.0, bitsOf(0.5), vyxStsOk, false},
      {&kInvSqrt, 0.25, bitsOf(2.0), vyxStsOk, false},
      {&kInvSqrt, 0x1p-1074, bitsOf(0x1p537), vyxStsOk, false},
      {&kPow3o2, 0.0, bitsOf(0.0), vyxStsOk, true},
      {&kPow3o2, -0.0, bitsOf(0.0), vyxStsOk, true},
      {&kPow3o2, kInf, kPlusInf, vyxStsOk, true},
      {&kPow3o2, -kInf, kPositiveNaN, vyxStsWarnDomain, true},
      {&kPow3o2, -1.0, kPositiveNaN, vyxStsWarnDomain, true},
      {&kPow3o2, fromBits(0xFFF0000000000001), 0xFFF8000000000001, vyxStsOk, true},
      {&kPow3o2, 0x1p-1074, bitsOf(0.0), vyxStsOk, true},
      {&kPow3o2, fromBits(0x132FF00000000000), bitsOf(0x1p-1074), vyxStsOk, true},
      {&kPow3o2, fromBits(0x132FEFFFFFFFFFFF), bitsOf(0.0), vyxStsOk, true},
      {&kPow3o2, 0x1p-700, bitsOf(0x1p-1050), vyxStsOk, true},
      {&kPow3o2, 0x1p-716, bitsOf(0x1p-1074), vyxStsOk, true},
      {&kPow3o2, 0x1p-681, bitsOf(0x1.6a09e667f3bcdp-1022), vyxStsOk, true},
      {&kPow3o2, fromBits(0x6A9965FEA53D6E3C), 0x7FEFFFFFFFFFFFFF, vyxStsOk, true},
      {&kPow3o2, fromBits(0x6A9965FEA53D6E3D), kPlusInf, vyxStsOk, true},
      {&kPow3o2, 4.0, bitsOf(8.0), vyxStsOk, false},
      {&kPow3o2, 0x1p-600, bitsOf(0x1p-900), vyxStsOk, false},
  };
  for (const Case& k : cases)
    for (int accuracy = 0; accuracy < (k.fastToo ? 3 : 2); ++accuracy) {
      // Index 0 is mid, 1 high and 2 fast. Stopping at 2 when fastToo is false leaves out the fast
      // kernel, which need not hit even simple results such as 1/sqrt(4) = 0.5 exactly.
      const Kernel kernel = accuracy == 0   ? k.family->mid
                            : accuracy == 1 ? k.family->high
                                            : k.family->fast;
      double r = 0.0;
      const VyxStatus status = kernel(&k.x, &r, 1);
      EXPECT_EQ(bitsOf(r), k.expected) << k.family->name << "(" << k.x << ") accuracy " << accuracy;
      EXPECT_EQ(status, k.status) << k.family->name << "(" << k.x << ")";
    }
  double r = 0.0;
  // 9^1.5 = 3^3 = 27 is a double, and the high accuracy must return it exactly.
  const double nine = 9.0;
  EXPECT_EQ(vyx::ownsElemPow3o2Kernel_64f_High(&nine, &r, 1), vyxStsOk);
  EXPECT_EQ(r, 27.0);
  // This holds one second entry of the table to the bit, so a change in its last place is noticed.
  EXPECT_EQ(bitsOf(fromBits(0xBCBB570206A812D6)), bitsOf(vyx::elem::kPow3o2Powers[56][1]));
  // (81/64)^1.5 and (121/64)^1.5 are doubles.
  EXPECT_EQ(vyx::elem::kPow3o2Powers[8][0], 729.0 / 512.0);
  // (81/64)^1.5 = (9/8)^3 = 729/512 fits in the first entry, so nothing is left for the second.
  EXPECT_EQ(vyx::elem::kPow3o2Powers[8][1], 0.0);
  // Likewise (121/64)^1.5 = (11/8)^3 = 1331/512.
  EXPECT_EQ(vyx::elem::kPow3o2Powers[28][0], 1331.0 / 512.0);
  EXPECT_EQ(vyx::elem::kPow3o2Powers[28][1], 0.0);
}

// The status is that of the last warning; lanes around a block and in the tail agree with one
// element alone; nothing outside the arrays is touched; in place gives the same results.
TEST_F(Inverses, StatusOrderTailsAndInPlace) {
  for (const Family* family : {&kInv, &kInvSqrt, &kPow3o2})
    for (Kernel kernel : {family->mid, family->high, family->fast}) {
      // The lengths lie around multiples of 8 and 16, so that the number of elements left over
      // varies. Length 1 consists of the special element alone.
      for (int len : {1, 7, 9, 15, 16, 17, 31, 32, 33}) {
        vyx::test::Fenced<double> src(static_cast<std::size_t>(len)),
            dst(static_cast<std::size_t>(len));
        for (int i = 0; i < len; ++i) src[i] = 0.3 + 1.7 * i;
        // None of the families warns for 2^-1070: the reciprocal overflows to infinity, the
        // inverse square root is 2^535 and the power 1.5 gives zero. The status must therefore
        // stay vyxStsOk.
        src[len - 1] = 0x1p-1070;  // a special lane in the tail
        ASSERT_EQ(kernel(src.data(), dst.data(), len), vyxStsOk);
        for (int i = 0; i < len; ++i) {
          double one = 0.0;
          kernel(&src[i], &one, 1);
          EXPECT_EQ(bitsOf(dst[i]), bitsOf(one)) << family->name << " len " << len << " at " << i;
        }
        // The copy is taken from src, which the kernel has left unchanged, and is then both source
        // and destination. Comparing with dst shows whether a result is stored before its source
        // element has been read.
        std::vector<double> inPlace(src.data(), src.data() + len);
        kernel(inPlace.data(), inPlace.data(), len);
        for (int i = 0; i < len; ++i) EXPECT_EQ(bitsOf(inPlace[i]), bitsOf(dst[i]));
      }
      // Index 3 holds -1 and index 9 holds 0; the swap below exchanges them, so that the later of
      // the two warnings changes.
      double x[12] = {1, 2, 3, -1, 5, 6, 7, 8, 9, 0, 11, 12};
      double r[12];
      const VyxStatus last = kernel(x, r, 12);
      std::swap(x[3], x[9]);
      const VyxStatus swapped = kernel(x, r, 12);
      // The reciprocal warns for 0 but not for -1, so the order makes no difference.
      if (family == &kInv) {
        EXPECT_EQ(last, vyxStsWarnSingularity);
        EXPECT_EQ(swapped, vyxStsWarnSingularity);
      } else if (family == &kInvSqrt) {
        // Both elements warn here, and the one at index 9 decides: first the zero, a singularity,
        // then after the swap the -1, a domain warning.
        EXPECT_EQ(last, vyxStsWarnSingularity);
        EXPECT_EQ(swapped, vyxStsWarnDomain);
      } else {
        // 0^1.5 is simply 0, so -1 gives the one warning in either order.
        EXPECT_EQ(last, vyxStsWarnDomain);
        EXPECT_EQ(swapped, vyxStsWarnDomain);
      }
      // The length is checked before the pointers: a null source with length 0 reports the bad
      // size, and with length 1 the null pointer.
      EXPECT_EQ(kernel(x, r, 0), vyxStsBadSize);
      EXPECT_EQ(kernel(nullptr, r, 0), vyxStsBadSize);
      EXPECT_EQ(kernel(nullptr, r, 1), vyxStsNullPointer);
      EXPECT_EQ(kernel(x, nullptr, 1), vyxStsNullPointer);
    }
}

// The power kernel hands the exponents -1, -0.5 and 1.5 to these kernels, and only those.
TEST_F(Inverses, PowerRoutes) {
  // Both zeros, a negative number, an ordinary one and a huge one: between them they reach the
  // warnings and, for the power 1.5, an overflow, since 1e300^1.5 = 1e450.
  const double x[5] = {0.0, -0.0, -4.0, 3.0, 1e300};
  const struct {
    double c;
    Kernel kernel;
  } routes[] = {{-1.0, vyx::ownsElemInvKernel_64f_High},
                {-0.5, vyx::ownsElemInvSqrtKernel_64f_High},
                {1.5, vyx::ownsElemPow3o2Kernel_64f_High}};
  for (const auto& route : routes) {
    double viaPower[5], direct[5];
    // The status must agree as well as the bits, so the power kernel has to pass on the warning of
    // the kernel it calls.
    EXPECT_EQ(vyx::ownsElemPowx_64f_High(x, route.c, viaPower, 5), route.kernel(x, direct, 5));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bitsOf(viaPower[i]), bitsOf(direct[i])) << route.c;
    EXPECT_EQ(vyx::ownsElemPowx_64f_High(nullptr, route.c, direct, 0), vyxStsBadSize);
  }
  // -Inf to the 1.5 is NaN here; the general path gives +Inf for the next exponent up.
  double r = 0.0;
  const double minusInf = -kInf;
  EXPECT_EQ(vyx::ownsElemPowx_64f_High(&minusInf, 1.5, &r, 1), vyxStsWarnDomain);
  EXPECT_EQ(bitsOf(r), kPositiveNaN);
  // The exponent must match 1.5 exactly. A comparison with a tolerance would send this neighbour
  // to the special kernel too and turn +Inf into NaN.
  EXPECT_EQ(vyx::ownsElemPowx_64f_High(&minusInf, std::nextafter(1.5, 2.0), &r, 1), vyxStsOk);
  EXPECT_EQ(r, kInf);
}

// The bounds over every positive binade against MPFR: 1.125, 0.625 ulp and 2^-28 relative
// (reciprocal), about 1 (1.1), 0.65 ulp and 1.5 2^-28 (inverse square root), 2, 1 ulp and
// 1.5 2^-28 (x^1.5, over its vector range and the scalar routine's).
TEST_F(Inverses, BoundsAgainstMpfr) {
  // The arguments run from the smallest subnormal to the largest double and are all positive, so
  // no domain error enters the measurement.
  const std::vector<double> xs =
      vyx::test::acrossBinades<double>(20000, 11, 0x1p-1074, 0x1.fffffffffffffp1023);
  const auto reciprocal = [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t mode) {
    return mpfr_ui_div(r, 1, x, mode);
  };
  const auto threeHalves = [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t mode) {
    return mpfr_pow_si(r, x, 3, mode) | mpfr_sqrt(r, r, mode);
  };
  // The limits for mid and high are in ulp and differ by family. The unary plus below turns a
  // captureless lambda into a plain function pointer, the same kind of value as mpfr_rec_sqrt.
  const struct {
    const Family* family;
    vyx::test::MpfrFunction reference;
    double mid, high;
  } rows[] = {{&kInv, +reciprocal, 1.125, 0.625},
              {&kInvSqrt, mpfr_rec_sqrt, 1.1, 0.65},
              {&kPow3o2, +threeHalves, 2.0, 1.0}};
  std::vector<double> out(xs.size());
  for (const auto& row : rows) {
    double worst[3] = {0, 0, 0};
    for (int accuracy = 0; accuracy < 3; ++accuracy) {
      const Kernel kernel = accuracy == 0   ? row.family->mid
                            : accuracy == 1 ? row.family->high
                                            : row.family->fast;
      kernel(xs.data(), out.data(), static_cast<int>(xs.size()));
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const double e = vyx::test::ulpError(row.reference, xs[i], out[i]);
        // The fast accuracy is bounded relatively, so its error in ulp is converted: times the
        // size of one ulp of the result, divided by the result. For a result of 1.5, one ulp is
        // 2^-52, and an error of 2^24 ulp becomes 2^-28 / 1.5.
        if (accuracy == 2) {
          // The formula for the ulp holds for normal numbers; subnormals have the fixed spacing
          // 2^-1074. Zero and infinity have no usable relative error, so such results are left out
          // of the fast measurement, though not out of the other two.
          if (std::fabs(out[i]) < 0x1p-1020 || std::isinf(out[i])) continue;
          const double ulp = std::ldexp(1.0, std::ilogb(out[i]) - 52);
          worst[2] = std::max(worst[2], e * ulp / std::fabs(out[i]));
        } else {
          worst[accuracy] = std::max(worst[accuracy], e);
        }
      }
    }
    EXPECT_LE(worst[0], row.mid) << row.family->name;
    EXPECT_LE(worst[1], row.high) << row.family->name;
    // A single relative limit serves the fast kernels of all three families.
    EXPECT_LE(worst[2], 1.5 * 0x1p-28) << row.family->name;
    // The measured errors are printed even when the test passes, which shows how much room is left
    // below the limits.
    std::printf("%s: worst %.4f ulp (mid), %.4f ulp (high), %.3g relative (fast)\n",
                row.family->name, worst[0], worst[1], worst[2]);
  }
}

}  // namespace
