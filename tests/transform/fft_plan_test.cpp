// The complex power-of-two plan: sizes, statuses, and transforms against a long double
// reference, in every layout, direction and scaling, in place and not.
#include "transform/fft/fft_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "elem/dispatch.h"
#include "fft_reference.h"
#include "scalar_complex.h"
#include "simd/float_ops.h"
#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "transform/fft/stages.h"
#include "transform/fft/twiddles.h"
#include "transform/radix/butterfly.h"
#include "transform/radix/roots.h"

namespace {

using vyx::fft::Direction;
using vyx::fft::FftPlan;
using vyx::fft::FftSizes;
using vyx::fft::FftType;
using vyx::test::Wide;

// A plan in memory of exactly the reported sizes, offset from 64-byte alignment.
template <class T>
struct Built {
  std::vector<std::uint8_t> spec, init, work;
  FftPlan<T>* plan = nullptr;
  VyxStatus status = vyxStsOk;

  Built(FftType type, int order, std::uint32_t flag, int offset = 8) {
    FftSizes sizes{};
    EXPECT_EQ(vyx::fft::fftGetSize<T>(type, order, flag, &sizes), vyxStsOk);
    spec.resize(sizes.spec + 64);
    init.resize(sizes.init + 64);
    work.resize(sizes.work + 64);
    status = vyx::fft::fftInit<T>(&plan, type, order, flag, 0, align(spec, offset),
                                  sizes.init ? align(init, offset) : nullptr);
  }
  std::uint8_t* workBuffer(int offset = 8) {
    return work.size() > 64 ? align(work, offset) : nullptr;
  }
  static std::uint8_t* align(std::vector<std::uint8_t>& v, int offset) {
    auto p = reinterpret_cast<std::uintptr_t>(v.data());
    return v.data() + ((64 - (p & 63)) & 63) + offset % 64 - (offset % 64 ? 0 : 0);
  }
};

template <class T>
std::vector<T> randomPairs(std::int64_t n, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> x(2 * n);
  for (auto& v : x) v = static_cast<T>(value(random));
  return x;
}

// The real and imaginary parts of interleaved pairs.
template <class T>
struct Parts {
  std::vector<T> re, im;
};
template <class T>
Parts<T> partsOf(const std::vector<T>& pairs) {
  Parts<T> parts{std::vector<T>(pairs.size() / 2), std::vector<T>(pairs.size() / 2)};
  for (std::size_t i = 0; i < parts.re.size(); ++i) {
    parts.re[i] = pairs[2 * i];
    parts.im[i] = pairs[2 * i + 1];
  }
  return parts;
}
// Whether split parts hold the bits of the pairs.
template <class T>
bool sameAsPairs(const T* re, const T* im, const T* pairs, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i)
    if (!vyx::test::sameBits(re[i], pairs[2 * i]) || !vyx::test::sameBits(im[i], pairs[2 * i + 1]))
      return false;
  return true;
}

// The scale a plan applies in a direction. 1/N is formed in double, where it is exact: Clang 19
// turns a long double 1/2^k into a subtraction from the 80-bit format's bits one place too low,
// in its explicit integer bit, so that 1/2 comes out a NaN and 1/4 a half.
long double expectedScale(std::uint32_t flag, Direction direction, std::int64_t n) {
  const long double reciprocal = 1.0 / static_cast<double>(n);
  if (flag == vyx::fft::kScaleBothBySqrtN) return 1 / std::sqrt(static_cast<long double>(n));
  if (flag == vyx::fft::kScaleForwardByN && direction == Direction::forward) return reciprocal;
  if (flag == vyx::fft::kScaleInverseByN && direction == Direction::inverse) return reciprocal;
  return 1;
}

template <class T>
long double errorAgainstReference(const std::vector<T>& x, const std::vector<T>& y,
                                  Direction direction, long double scale) {
  const std::size_t n = x.size() / 2;
  std::vector<Wide> wide(n);
  for (std::size_t i = 0; i < n; ++i)
    wide[i] = Wide(static_cast<long double>(x[2 * i]), static_cast<long double>(x[2 * i + 1]));
  const auto ref = vyx::test::referenceTransform(wide, direction == Direction::forward ? -1 : 1);
  std::vector<long double> flat(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    flat[2 * i] = ref[i].real() * scale;
    flat[2 * i + 1] = ref[i].imag() * scale;
  }
  return vyx::test::relativeError(std::span<const T>(y), std::span<const long double>(flat));
}

// The bound: 2 eps sqrt(order) from order 8, a few eps below.
template <class T>
long double bound(int order) {
  const auto eps = static_cast<long double>(std::numeric_limits<T>::epsilon());
  return order >= 8 ? 2 * eps * std::sqrt(static_cast<long double>(order)) : 4 * eps;
}

template <class T>
class FftPlanTest : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FftPlanTest, Precisions);

// Every order to 16 and the large classes once each; all flags, directions and both layouts.
TYPED_TEST(FftPlanTest, MatchesTheReferenceInEveryLayoutAndScaling) {
  using T = TypeParam;
  const std::uint32_t flags[] = {1, 2, 4, 8};
  for (int order = 0; order <= 16; ++order) {
    const std::int64_t n = std::int64_t{1} << order;
    for (std::uint32_t flag : flags) {
      Built<T> interleaved(FftType::interleaved, order, flag);
      Built<T> split(FftType::split, order, flag);
      ASSERT_EQ(interleaved.status, vyxStsOk);
      ASSERT_EQ(split.status, vyxStsOk);
      for (Direction direction : {Direction::forward, Direction::inverse}) {
        const auto x = randomPairs<T>(n, static_cast<unsigned>(order * 16 + flag));
        std::vector<T> y(2 * n);
        const bool forward = direction == Direction::forward;
        ASSERT_EQ(forward ? vyx::fft::fftForward(interleaved.plan, x.data(), y.data(),
                                                 interleaved.workBuffer())
                          : vyx::fft::fftInverse(interleaved.plan, x.data(), y.data(),
                                                 interleaved.workBuffer()),
                  vyxStsOk);
        const long double error =
            errorAgainstReference(x, y, direction, expectedScale(flag, direction, n));
        EXPECT_LE(error, bound<T>(order))
            << "order " << order << " flag " << flag << (forward ? " forward" : " inverse");

        // Split data give the same bits.
        auto [re, im] = partsOf(x);
        std::vector<T> outRe(n), outIm(n);
        ASSERT_EQ(forward ? vyx::fft::fftForward(split.plan, re.data(), im.data(), outRe.data(),
                                                 outIm.data(), split.workBuffer())
                          : vyx::fft::fftInverse(split.plan, re.data(), im.data(), outRe.data(),
                                                 outIm.data(), split.workBuffer()),
                  vyxStsOk);
        EXPECT_TRUE(sameAsPairs(outRe.data(), outIm.data(), y.data(), n))
            << "split order " << order;
      }
    }
  }
}

}  // namespace

namespace {

// The sizes are fixed formulas; the layout that Init lays must fit them at any alignment.
TEST(FftPlanSizes, AreTheFixedFiguresAndHoldTheLayout) {
  struct Row {
    FftType type;
    bool single;
    int order;
    std::int64_t spec, init, work;
  };
  const Row rows[] = {
      {FftType::interleaved, true, 7, 208, 0, 0},
      {FftType::interleaved, true, 8, 2688, 0, 2112},
      {FftType::interleaved, true, 11, 18816, 2176, 16448},
      {FftType::interleaved, true, 19, 2364032 + 256, 524288 + 64 + 64, 262144 + 64},
      {FftType::split, true, 27, 539365504 + 256, (1 << 27) + 64 + 64, 262144 + 64},
      {FftType::interleaved, false, 6, 208, 0, 0},
      {FftType::interleaved, false, 7, 2560, 0, 2112},
      {FftType::split, false, 11, 35200, 4224, 32832},
      {FftType::interleaved, false, 18, 2361472 + 256, 524288 + 64 + 64, 262144 + 64},
      {FftType::real, true, 5, 208, 0, 0},
      {FftType::real, true, 6, 512, 0, 0},
      {FftType::real, true, 9, 4736, 0, 2112},
  };
  for (const Row& row : rows) {
    FftSizes sizes{};
    const VyxStatus status = row.single
                                 ? vyx::fft::fftGetSize<float>(row.type, row.order, 1, &sizes)
                                 : vyx::fft::fftGetSize<double>(row.type, row.order, 1, &sizes);
    ASSERT_EQ(status, vyxStsOk);
    EXPECT_EQ(sizes.spec, row.spec) << row.order;
    EXPECT_EQ(sizes.init, row.init) << row.order;
    EXPECT_EQ(sizes.work, row.work) << row.order;
  }
  auto fits = [](auto zero, FftType type, int order) {
    using T = decltype(zero);
    FftSizes sizes{};
    ASSERT_EQ(vyx::fft::fftGetSize<T>(type, order, 4, &sizes), vyxStsOk);
    vyx::MemoryCursor spec, init;
    vyx::fft::layFftPlan<T>(type, order, spec, init);
    EXPECT_LE(spec.used, sizes.spec) << order;
    EXPECT_LE(init.used, sizes.init) << order;
  };
  for (FftType type : {FftType::interleaved, FftType::split, FftType::real}) {
    for (int order = 0; order <= 27; ++order) fits(0.0f, type, order);
    for (int order = 0; order <= 26; ++order) fits(0.0, type, order);
  }
}

TEST(FftPlanStatus, ChecksComeInTheirOrder) {
  FftSizes sizes{};
  EXPECT_EQ(vyx::fft::fftGetSize<float>(FftType::interleaved, 31, 1, nullptr),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyx::fft::fftGetSize<float>(FftType::interleaved, 30, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyx::fft::fftGetSize<float>(FftType::interleaved, 30, 3, &sizes),
            vyxStsBadTransformFlag);
  EXPECT_EQ(vyx::fft::fftGetSize<float>(FftType::interleaved, 28, 1, &sizes),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyx::fft::fftGetSize<double>(FftType::interleaved, 27, 1, &sizes),
            vyxStsBadTransformOrder);

  alignas(64) static std::uint8_t spec[4096];
  FftPlan<float>* plan = nullptr;
  EXPECT_EQ(vyx::fft::fftInit<float>(nullptr, FftType::interleaved, 8, 1, 0, spec, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyx::fft::fftInit<float>(&plan, FftType::interleaved, 28, 1, 0, spec, nullptr),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyx::fft::fftInit<float>(&plan, FftType::interleaved, 8, 1, 0, nullptr, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyx::fft::fftInit<float>(&plan, FftType::interleaved, 8, 3, 0, spec, nullptr),
            vyxStsBadTransformFlag);
  EXPECT_EQ(reinterpret_cast<FftPlan<float>*>(spec)->kind, vyx::fft::kFailedPlan);
  EXPECT_EQ(vyx::fft::fftInit<float>(&plan, FftType::interleaved, 11, 1, 0, spec, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(plan, nullptr);

  ASSERT_EQ(vyx::fft::fftInit<float>(&plan, FftType::interleaved, 8, 2, 0, spec, nullptr),
            vyxStsOk);
  EXPECT_EQ(plan->forwardScaled, 0U);
  EXPECT_EQ(plan->inverseScaled, 1U);
  EXPECT_EQ(plan->scale, 1.0f / 256);
  EXPECT_EQ(plan->workBytes, 2048);
  std::vector<float> data(512), out(512);
  EXPECT_EQ(vyx::fft::fftForward<float>(nullptr, data.data(), out.data(), nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyx::fft::fftForward(plan, data.data(), data.data(), data.data(), data.data(), nullptr),
            vyxStsWrongObject);
  EXPECT_EQ(vyx::fft::fftForward(plan, static_cast<const float*>(nullptr), out.data(), nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyx::fft::fftForward(plan, data.data(), out.data(), nullptr), vyxStsNullPointer);
}

// In place, at any alignment, gives the out-of-place bits; the inverse mirrors the forward.
TYPED_TEST(FftPlanTest, InPlaceAndAlignmentChangeNoBitAndTheDirectionsMirror) {
  using T = TypeParam;
  for (int order : {3, 7, 8, 10, 12, 17, 18}) {
    const std::int64_t n = std::int64_t{1} << order;
    Built<T> built(FftType::interleaved, order, 8);
    Built<T> split(FftType::split, order, 8);
    const auto x = randomPairs<T>(n, static_cast<unsigned>(order));
    vyx::test::Fenced<T> out(2 * n);
    ASSERT_EQ(vyx::fft::fftForward(built.plan, x.data(), out.data(), built.workBuffer()), vyxStsOk);
    for (int offset : {0, 1, 2, 8}) {
      std::vector<T> buffer(2 * n + 64);
      T* in = buffer.data() +
              ((64 - (reinterpret_cast<std::uintptr_t>(buffer.data()) & 63)) & 63) / sizeof(T) +
              offset;
      std::memcpy(in, x.data(), 2 * n * sizeof(T));
      ASSERT_EQ(vyx::fft::fftForward(built.plan, in, in, built.workBuffer(offset)), vyxStsOk);
      EXPECT_EQ(std::memcmp(in, out.data(), 2 * n * sizeof(T)), 0)
          << "order " << order << " offset " << offset;
      // Split in place in one array only.
      auto [re, im] = partsOf(x);
      std::vector<T> outIm(n);
      ASSERT_EQ(vyx::fft::fftForward(split.plan, re.data(), im.data(), re.data(), outIm.data(),
                                     split.workBuffer()),
                vyxStsOk);
      EXPECT_TRUE(sameAsPairs(re.data(), outIm.data(), out.data(), n))
          << "split in place, order " << order;
    }
    std::vector<T> conjugate(x), mirrored(2 * n);
    for (std::int64_t i = 0; i < n; ++i) conjugate[2 * i + 1] = -conjugate[2 * i + 1];
    ASSERT_EQ(
        vyx::fft::fftInverse(built.plan, conjugate.data(), mirrored.data(), built.workBuffer()),
        vyxStsOk);
    bool mirror = true;
    for (std::int64_t i = 0; i < n; ++i)
      mirror = mirror && mirrored[2 * i] == out[2 * i] && mirrored[2 * i + 1] == -out[2 * i + 1];
    EXPECT_TRUE(mirror) << "order " << order;
  }
}

}  // namespace

namespace {

// The mid and large classes once each, in place and out of place; the largest orders (27 single,
// 26 double) run by hand with --gtest_also_run_disabled_tests.
template <class T>
void checkLargeOrder(int order, FftType type, bool inPlace) {
  const std::int64_t n = std::int64_t{1} << order;
  Built<T> built(type, order, 4);
  ASSERT_EQ(built.status, vyxStsOk);
  const auto x = randomPairs<T>(n, static_cast<unsigned>(order));
  std::vector<T> y(2 * n);
  if (type == FftType::interleaved) {
    if (inPlace) y = x;
    ASSERT_EQ(vyx::fft::fftForward(built.plan, inPlace ? y.data() : x.data(), y.data(),
                                   built.workBuffer()),
              vyxStsOk);
  } else {
    auto [re, im] = partsOf(x);
    std::vector<T> outRe(n), outIm(n);
    ASSERT_EQ(
        vyx::fft::fftInverse(built.plan, re.data(), im.data(), inPlace ? re.data() : outRe.data(),
                             inPlace ? im.data() : outIm.data(), built.workBuffer()),
        vyxStsOk);
    for (std::int64_t i = 0; i < n; ++i) {
      y[2 * i] = inPlace ? re[i] : outRe[i];
      y[2 * i + 1] = inPlace ? im[i] : outIm[i];
    }
  }
  const Direction direction =
      type == FftType::interleaved ? Direction::forward : Direction::inverse;
  EXPECT_LE(errorAgainstReference(x, y, direction, expectedScale(4, direction, n)), bound<T>(order))
      << "order " << order;
}

TEST(FftPlanLarge, MatchesTheReferenceOnceForEachClass) {
  checkLargeOrder<float>(17, FftType::interleaved, false);
  checkLargeOrder<float>(18, FftType::split, true);
  checkLargeOrder<float>(19, FftType::interleaved, true);
  checkLargeOrder<float>(20, FftType::split, false);
  checkLargeOrder<float>(22, FftType::interleaved, false);
  checkLargeOrder<double>(17, FftType::split, false);
  checkLargeOrder<double>(18, FftType::interleaved, false);
  checkLargeOrder<double>(21, FftType::split, true);
  checkLargeOrder<double>(20, FftType::interleaved, true);
}

// The largest orders, by hand (--gtest_also_run_disabled_tests): a full reference would need
// some 16 GB, so 16 bins are summed directly in long double, and a round trip checks the rest.
template <class T>
void checkLargestOrder(int order) {
  const std::int64_t n = std::int64_t{1} << order;
  Built<T> built(FftType::interleaved, order, 2);
  ASSERT_EQ(built.status, vyxStsOk);
  const auto x = randomPairs<T>(n, 7);
  std::vector<T> y(2 * n);
  ASSERT_EQ(vyx::fft::fftForward(built.plan, x.data(), y.data(), built.workBuffer()), vyxStsOk);
  long double norm = 0;
  for (T v : y) norm += static_cast<long double>(v) * static_cast<long double>(v);
  const long double binScale = std::sqrt(norm / static_cast<long double>(n));
  for (std::int64_t k : {std::int64_t{0}, std::int64_t{1}, n / 3, n / 2 - 1, n / 2, n - 1}) {
    Wide sum = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      const auto a = static_cast<long double>(i * k % n);
      const long double angle = -2 * std::numbers::pi_v<long double> * a / n;
      sum += Wide(static_cast<long double>(x[2 * i]), static_cast<long double>(x[2 * i + 1])) *
             Wide(std::cos(angle), std::sin(angle));
    }
    const Wide got(static_cast<long double>(y[2 * k]), static_cast<long double>(y[2 * k + 1]));
    EXPECT_LE(std::abs(got - sum) / binScale, 8 * bound<T>(order)) << "bin " << k;
  }
  ASSERT_EQ(vyx::fft::fftInverse(built.plan, y.data(), y.data(), built.workBuffer()), vyxStsOk);
  EXPECT_LE(vyx::test::relativeError(std::span<const T>(y), std::span<const T>(x)),
            2 * bound<T>(order));
}

TEST(FftPlanLarge, DISABLED_TheLargestOrders) {
  checkLargestOrder<float>(27);
  checkLargestOrder<double>(26);
}

}  // namespace

namespace {

// A real plan holds the complex transform of half its length, the same bits as the complex
// plan of that order, and its two weight tables.
TYPED_TEST(FftPlanTest, RealPlansHoldTheHalfLengthTransformAndTheirWeights) {
  using T = TypeParam;
  for (int order : {6, 10, 12, 19}) {
    const std::int64_t n = std::int64_t{1} << order, half = n / 2;
    Built<T> real(FftType::real, order, 2);
    Built<T> complex(FftType::interleaved, order - 1, 8);
    ASSERT_EQ(real.status, vyxStsOk);
    ASSERT_EQ(real.plan->complexOrder, static_cast<std::uint32_t>(order - 1));
    const auto x = randomPairs<T>(half, static_cast<unsigned>(order));
    std::vector<T> ours(2 * half), theirs(2 * half);
    vyx::fft::fftComplex(*real.plan, Direction::forward, x.data(), ours.data(), real.workBuffer(),
                         false, T(1));
    ASSERT_EQ(vyx::fft::fftForward(complex.plan, x.data(), theirs.data(), complex.workBuffer()),
              vyxStsOk);
    EXPECT_EQ(std::memcmp(ours.data(), theirs.data(), ours.size() * sizeof(T)), 0) << order;

    const T* forward = real.plan->forwardRecombination;
    const T* inverse = real.plan->inverseRecombination;
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(inverse, nullptr);
    // Sines of angles rounded to the precision: within an epsilon of the exact values.
    long double worst = 0;
    for (std::int64_t i = 0; i < n / 4; ++i) {
      const long double angle =
          2 * std::numbers::pi_v<long double> * static_cast<long double>(i + 1) / n;
      const long double c = std::cos(angle), s = std::sin(angle);
      const auto wide = [](T v) { return static_cast<long double>(v); };
      worst = std::max({worst, std::fabs(wide(inverse[2 * i]) - c),
                        std::fabs(wide(inverse[2 * i + 1]) + s),
                        std::fabs(wide(forward[2 * i]) - c / 2)});
      EXPECT_EQ(forward[2 * i + 1], T(0.5) - T(0.5) * -inverse[2 * i + 1]);
    }
    EXPECT_LE(worst, static_cast<long double>(std::numeric_limits<T>::epsilon())) << order;
  }
}

}  // namespace

namespace {

// The quarter-wave table of an order above 10: S[m] = sin(m step) up to N/8 and
// cos((N/4 - m) step) above, each angle the index times 2 pi / N in double precision rounded to
// the table's precision, each value the bits of the most accurate sine or cosine kernel of the
// vector math layer on that angle alone, and within that kernel's bound of a long double
// evaluation of the angle (single precision: the final rounding, 0.5 ulp, and the polynomial's
// 6e-9, 0.1 ulp; double precision: near half an ulp); S[0] = 0 and S[N/4] = 1 exactly.
TYPED_TEST(FftPlanTest, QuarterSineTablesFollowTheirRecipe) {
  using T = TypeParam;
  const long double ulps = sizeof(T) == 4 ? 0.61L : 0.6L;
  for (int order = 11; order <= 20; ++order) {
    const std::int64_t n = std::int64_t{1} << order, eighth = n / 8;
    std::vector<T> values(static_cast<std::size_t>(n / 4 + 1));
    const vyx::radix::SineTable<T> table = vyx::radix::quarterSineTable(order, values.data());
    ASSERT_EQ(table.values, values.data());
    ASSERT_EQ(table.order, order);
    const double step = 6.283185307179586 / static_cast<double>(n);
    long double worst = 0;
    std::int64_t otherBits = 0;
    for (std::int64_t m = 0; m <= n / 4; ++m) {
      const bool sine = m <= eighth;
      const T angle = static_cast<T>(static_cast<double>(sine ? m : n / 4 - m) * step);
      // The kernel on the angle alone; the recipe is the same at every order, so a few do.
      if (order <= 14) {
        T kernel = 0;
        if constexpr (sizeof(T) == 4)
          (sine ? vyx::ownsElemSin_32f_High : vyx::ownsElemCos_32f_High)(&angle, &kernel, 1);
        else
          (sine ? vyx::ownsElemSin_64f_High : vyx::ownsElemCos_64f_High)(&angle, &kernel, 1);
        otherBits += !vyx::test::sameBits(values[static_cast<std::size_t>(m)], kernel);
      }
      const long double a = angle;
      const long double exact = sine ? std::sin(a) : std::cos(a);
      if (m == 0) continue;
      const long double ulp =
          std::ldexp(1.0L, std::ilogb(exact) - std::numeric_limits<T>::digits + 1);
      worst = std::max(worst, std::fabs(static_cast<long double>(values[m]) - exact) / ulp);
    }
    EXPECT_LE(worst, ulps) << "order " << order;
    EXPECT_EQ(otherBits, 0) << "order " << order;
    EXPECT_EQ(values[0], T(0));
    EXPECT_EQ(values[n / 4], T(1));
  }
}

// Every twiddle and every recombination weight is one entry of the quarter-wave table, read by
// root() and the weights' formula one value at a time; the builders, which read the table in
// strided vector runs (cutting a table of the plan's own memory down as they go), give the
// same bits. Tables of the transform's order and of one more (a real plan's), of the stored
// table and of built ones; quadrant edges fall inside and at the start of vectors.
TYPED_TEST(FftPlanTest, TwiddlesAndWeightsAreTheTablesEntries) {
  using T = TypeParam;
  using vyx::fft::stageList;
  constexpr std::int64_t kLanes = vyx::simd::kLanes<T>;
  for (int order = vyx::fft::kCodeletMaxOrder<T> + 1; order <= 20; ++order) {
    for (const int tableOrder : {order, order + 1}) {
      const std::int64_t points = std::int64_t{1} << tableOrder;
      std::vector<T> values(static_cast<std::size_t>(points / 4 + 1));
      const vyx::radix::SineTable<T> table =
          vyx::radix::quarterSineTable(tableOrder, values.data());
      // One value at a time.
      std::vector<T> want;
      const vyx::fft::StageList list = stageList<T>(order);
      if (list.firstTwiddled) {
        want.assign(32, T(0));
        for (int j = 1; j <= 3; ++j)
          for (int k = 0; k < 4; ++k) {
            const auto r = vyx::radix::root(table, j * k, 16);
            want[static_cast<std::size_t>(8 * (j - 1) + k)] = r.c;
            want[static_cast<std::size_t>(8 * (j - 1) + 4 + k)] = r.s;
          }
      }
      std::int64_t span = vyx::fft::kFirstPoints;
      for (int s = 0; s < list.count; ++s) {
        const int radix = list.stage[s].radix, stored = list.stage[s].derived ? 1 : radix - 1;
        for (std::int64_t block = 0; block < span; block += kLanes)
          for (int j = 1; j <= stored; ++j) {
            std::vector<T> c(kLanes), sine(kLanes);
            for (std::int64_t lane = 0; lane < kLanes; ++lane) {
              const auto r = vyx::radix::root(table, j * (block + lane), radix * span);
              c[static_cast<std::size_t>(lane)] = r.c;
              sine[static_cast<std::size_t>(lane)] = r.s;
            }
            want.insert(want.end(), c.begin(), c.end());
            want.insert(want.end(), sine.begin(), sine.end());
          }
        span *= radix;
      }
      ASSERT_EQ(static_cast<std::int64_t>(want.size()), vyx::fft::twiddleCount<T>(order));
      // The builder, on a copy of a built table that it may cut down.
      std::vector<T> scratch = values, got(want.size());
      const vyx::radix::SineTable<T> copy{tableOrder > 10 ? scratch.data() : table.values,
                                          table.order};
      vyx::fft::buildTwiddles(copy, tableOrder > 10 ? scratch.data() : nullptr, order, got.data());
      ASSERT_EQ(std::memcmp(got.data(), want.data(), want.size() * sizeof(T)), 0)
          << "order " << order << ", table order " << tableOrder;
    }
    // The weights of a real plan of this order, from its own table.
    const std::int64_t quarter = (std::int64_t{1} << order) / 4;
    std::vector<T> values(static_cast<std::size_t>(quarter + 1));
    const vyx::radix::SineTable<T> table = vyx::radix::quarterSineTable(order, values.data());
    const std::int64_t stride = (std::int64_t{1} << table.order) >> order;
    std::vector<T> forward(2 * quarter), inverse(2 * quarter), wantForward(2 * quarter),
        wantInverse(2 * quarter);
    for (std::int64_t i = 0; i < quarter; ++i) {
      const T c = table.values[(quarter - 1 - i) * stride], s = table.values[(i + 1) * stride];
      wantForward[2 * i] = T(0.5) * c;
      wantForward[2 * i + 1] = T(0.5) - T(0.5) * s;
      wantInverse[2 * i] = c;
      wantInverse[2 * i + 1] = -s;
    }
    vyx::fft::buildRecombination(table, order, forward.data(), inverse.data());
    EXPECT_EQ(std::memcmp(forward.data(), wantForward.data(), forward.size() * sizeof(T)), 0)
        << "order " << order;
    EXPECT_EQ(std::memcmp(inverse.data(), wantInverse.data(), inverse.size() * sizeof(T)), 0)
        << "order " << order;
  }
}

}  // namespace

namespace {

// ---- Single precision, orders 8 to 18, to the bit: the stated steps one scalar operation at a
// time, the twiddles read from the plan's quarter-wave sine table. Every rounded product passes
// through simd::unfused, so that no compiler joins it to the sum that follows. ----
namespace steps {

using Point = vyx::test::Cx<float>;
using vyx::simd::unfused;

// sigma = +1 inverse, -1 forward. sigma i z on its own is (0 - z.im, z.re) or (z.im, 0 - z.re);
// folded into a sum or difference, a + sigma i b and a - sigma i b take one rounding per part.
Point sigmaI(Point z, int sigma) {
  return sigma > 0 ? Point{0.0f - z.im, z.re} : Point{z.im, 0.0f - z.re};
}
Point plusSigmaI(Point a, Point b, int sigma) {
  return sigma > 0 ? Point{a.re - b.im, a.im + b.re} : Point{a.re + b.im, a.im - b.re};
}
Point minusSigmaI(Point a, Point b, int sigma) {
  return sigma > 0 ? Point{a.re + b.im, a.im - b.re} : Point{a.re - b.im, a.im + b.re};
}
Point times(Point z, float h) { return {unfused(z.re * h), unfused(z.im * h)}; }

// exp(-2 pi i a / length) = (c, s) from a quarter-wave table S of sine order `order`, by the four
// ranges of the circle; each value plus or minus one entry.
Point root(const float* sine, int order, std::int64_t a, std::int64_t length) {
  const std::int64_t q = length / 4, t = (std::int64_t{1} << order) / length;
  if (a <= q) return {sine[(q - a) * t], -sine[a * t]};
  if (a <= 2 * q) return {-sine[(a - q) * t], -sine[(2 * q - a) * t]};
  if (a <= 3 * q) return {-sine[(3 * q - a) * t], sine[(a - 2 * q) * t]};
  return {sine[(a - 3 * q) * t], sine[(4 * q - a) * t]};
}

// The point (a, b) times the table entry (c, s), or its conjugate in the inverse direction: the
// product by c rounded, the one by s fused into the sum.
Point twiddle(Point x, Point t, int sigma) {
  const float ac = unfused(x.re * t.re), bc = unfused(x.im * t.re);
  return sigma > 0 ? Point{std::fma(x.im, t.im, ac), std::fma(-x.re, t.im, bc)}
                   : Point{std::fma(-x.im, t.im, ac), std::fma(x.re, t.im, bc)};
}

// The 16-point transform of the first pass, 4 x 4.
void sixteen(const Point* x, Point* out, int sigma) {
  const float h = std::bit_cast<float>(0x3F3504F3U), c = std::bit_cast<float>(0x3F6C835EU),
              s = std::bit_cast<float>(0x3EC3EF15U);
  Point b[4], d[4], A[4], B[4];
  for (int r = 0; r < 4; ++r) {
    const Point p = x[r] + x[r + 8], q = x[r + 4] + x[r + 12];
    b[r] = x[r] - x[r + 8];
    d[r] = x[r + 12] - x[r + 4];
    A[r] = p + q;
    B[r] = p - q;
  }
  const Point P = times(B[1], h), Q = times(B[3], h);
  const Point e = times(b[2], h) + times(d[2], h), f = times(d[2], h) - times(b[2], h);
  const Point u1 = {std::fma(d[1].re, s, unfused(c * b[1].re)),
                    std::fma(d[1].im, s, unfused(c * b[1].im))};
  const Point w1 = {std::fma(-s, b[1].re, unfused(c * d[1].re)),
                    std::fma(-s, b[1].im, unfused(c * d[1].im))};
  const Point u3 = {std::fma(d[3].re, c, unfused(s * b[3].re)),
                    std::fma(d[3].im, c, unfused(s * b[3].im))};
  const Point w3 = {std::fma(-c, b[3].re, unfused(s * d[3].re)),
                    std::fma(-c, b[3].im, unfused(s * d[3].im))};
  const Point s02 = A[0] + A[2], d02 = A[0] - A[2], s13 = A[1] + A[3], d31 = A[3] - A[1];
  out[0] = s02 + s13;
  out[8] = s02 - s13;
  out[4] = d02 - sigmaI(d31, sigma);
  out[12] = d02 + sigmaI(d31, sigma);
  const Point g0 = b[0] + e, g1 = b[0] - e, g2 = d[0] + f, g3 = d[0] - f;
  const Point g4 = u1 + u3, g5 = u1 - u3, g6 = w1 + w3, g7 = w1 - w3;
  const Point g8 = g0 + g4, g9 = g0 - g4, g10 = g2 + g6, g11 = g2 - g6;
  const Point g12 = g1 + g7, g13 = g1 - g7, g14 = g3 - g5, g15 = g3 + g5;
  out[1] = g8 - sigmaI(g10, sigma);
  out[15] = g8 + sigmaI(g10, sigma);
  out[9] = g9 - sigmaI(g11, sigma);
  out[7] = g9 + sigmaI(g11, sigma);
  out[5] = g12 - sigmaI(g14, sigma);
  out[11] = g12 + sigmaI(g14, sigma);
  out[13] = g13 - sigmaI(g15, sigma);
  out[3] = g13 + sigmaI(g15, sigma);
  const Point m1 = P - Q, m2 = P + Q, m3 = B[0] + m1, m4 = m2 - B[2], m5 = B[0] - m1,
              m6 = B[2] + m2;
  out[2] = plusSigmaI(m3, m6, sigma);
  out[14] = minusSigmaI(m3, m6, sigma);
  out[6] = plusSigmaI(m5, m4, sigma);
  out[10] = minusSigmaI(m5, m4, sigma);
}

// The radix-4 and radix-8 butterflies on twiddled legs in memory order.
void four(Point* z, int sigma) {
  const Point s0 = z[0] + z[1], s1 = z[0] - z[1], s2 = z[2] + z[3], s3 = z[2] - z[3];
  z[0] = s0 + s2;
  z[2] = s0 - s2;
  z[1] = plusSigmaI(s1, s3, sigma);
  z[3] = minusSigmaI(s1, s3, sigma);
}
void eight(Point* z, int sigma, float h) {
  Point A[4], B[4];
  for (int p = 0; p < 4; ++p) {
    A[p] = z[2 * p] + z[2 * p + 1];
    B[p] = z[2 * p] - z[2 * p + 1];
  }
  const Point E[4] = {A[0] + A[1], plusSigmaI(B[0], B[1], sigma), A[0] - A[1],
                      minusSigmaI(B[0], B[1], sigma)};
  const Point O[4] = {A[2] + A[3], plusSigmaI(B[2], B[3], sigma), A[2] - A[3],
                      minusSigmaI(B[2], B[3], sigma)};
  const float a1 = O[1].re, b1 = O[1].im, a3 = O[3].re, b3 = O[3].im;
  const Point w1 = sigma > 0 ? Point{unfused((a1 - b1) * h), unfused((a1 + b1) * h)}
                             : Point{unfused((a1 + b1) * h), unfused((b1 - a1) * h)};
  const Point w3 = sigma > 0 ? Point{unfused((-a3 - b3) * h), unfused((a3 - b3) * h)}
                             : Point{unfused((b3 - a3) * h), unfused((-a3 - b3) * h)};
  z[0] = E[0] + O[0];
  z[4] = E[0] - O[0];
  z[1] = E[1] + w1;
  z[5] = E[1] - w1;
  z[2] = plusSigmaI(E[2], O[2], sigma);
  z[6] = minusSigmaI(E[2], O[2], sigma);
  z[3] = E[3] + w3;
  z[7] = E[3] - w3;
}

// A decimation-in-time pass of radix r on sub-length L over all of y, in place.
void pass(std::vector<Point>& y, int radix, std::int64_t span, const float* sine, int order,
          int sigma, float h) {
  const int bits = radix == 8 ? 3 : 2;
  const std::int64_t n = static_cast<std::int64_t>(y.size());
  for (std::int64_t base = 0; base < n; base += radix * span)
    for (std::int64_t k = 0; k < span; ++k) {
      Point z[8];
      for (int m = 0; m < radix; ++m) {
        const auto j = static_cast<int>(vyx::radix::reverseBits(m, bits));
        const Point x = y[static_cast<std::size_t>(base + m * span + k)];
        z[m] = j == 0 ? x : twiddle(x, root(sine, order, j * k, radix * span), sigma);
      }
      if (radix == 8)
        eight(z, sigma, h);
      else
        four(z, sigma);
      for (int q = 0; q < radix; ++q) y[static_cast<std::size_t>(base + q * span + k)] = z[q];
    }
}

// The transform of 2^order points, order 8 to 18. In cache (to order 16): the 16-point first
// pass on groups in bit-reversed order, then radix 8 while 32 or more points remain per group,
// one radix 4 when 16 remain, and the last pass of radix 4 or 8. Mid orders (17, 18): a
// radix-4 first pass, the 16-point radix-4 stage, one radix 8 for order 17, then radix 4; their
// radix-8 stage takes sqrt(1/2) one unit above its nearest value.
std::vector<Point> transform(const std::vector<Point>& x, int order, const float* sine,
                             int sineOrder, int sigma) {
  const std::int64_t n = std::int64_t{1} << order;
  std::vector<Point> y(static_cast<std::size_t>(n));
  const float nearest = std::bit_cast<float>(0x3F3504F3U);
  if (order <= 16) {
    const std::int64_t groups = n / 16;
    for (std::int64_t g = 0; g < groups; ++g) {
      Point in[16];
      const std::int64_t residue = vyx::radix::reverseBits(g, order - 4);
      for (int m = 0; m < 16; ++m) in[m] = x[static_cast<std::size_t>(residue + m * groups)];
      sixteen(in, &y[static_cast<std::size_t>(16 * g)], sigma);
    }
    std::int64_t span = 16, remain = groups;
    while (remain >= 32) {
      pass(y, 8, span, sine, sineOrder, sigma, nearest);
      span *= 8;
      remain /= 8;
    }
    while (remain > 1) {
      const int radix = remain == 8 ? 8 : 4;
      pass(y, radix, span, sine, sineOrder, sigma, nearest);
      span *= radix;
      remain /= radix;
    }
    return y;
  }
  const std::int64_t quarter = n / 4;
  for (std::int64_t p = 0; p < quarter; ++p) {
    const std::int64_t c = vyx::radix::reverseBits(p, order - 2);
    const Point a[4] = {x[static_cast<std::size_t>(c)], x[static_cast<std::size_t>(c + quarter)],
                        x[static_cast<std::size_t>(c + 2 * quarter)],
                        x[static_cast<std::size_t>(c + 3 * quarter)]};
    Point z[4] = {a[0], a[2], a[1], a[3]};
    four(z, sigma);
    for (int u = 0; u < 4; ++u) y[static_cast<std::size_t>(4 * p + u)] = z[u];
  }
  pass(y, 4, 4, sine, sineOrder, sigma, nearest);
  std::int64_t span = 16;
  if (order == 17) {
    pass(y, 8, span, sine, sineOrder, sigma, std::bit_cast<float>(0x3F3504F4U));
    span *= 8;
  }
  for (; span < n; span *= 4) pass(y, 4, span, sine, sineOrder, sigma, nearest);
  return y;
}

}  // namespace steps

TEST(FftPlanSingle, GivesTheBitsOfTheStatedStepsFromOrder8To18) {
  for (int order = 8; order <= 18; ++order) {
    const std::int64_t n = std::int64_t{1} << order;
    std::vector<float> sineValues(static_cast<std::size_t>(n / 4 + 1));
    const auto sine = vyx::radix::quarterSineTable(order, sineValues.data());
    Built<float> interleaved(FftType::interleaved, order, 1);
    Built<float> split(FftType::split, order, 1);
    ASSERT_EQ(interleaved.status, vyxStsOk);
    ASSERT_EQ(split.status, vyxStsOk);
    const auto x = randomPairs<float>(n, static_cast<unsigned>(order + 100));
    std::vector<steps::Point> points(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
      points[static_cast<std::size_t>(i)] = {x[static_cast<std::size_t>(2 * i)],
                                             x[static_cast<std::size_t>(2 * i + 1)]};
    const auto [re, im] = partsOf(x);
    for (Direction direction : {Direction::forward, Direction::inverse}) {
      const bool forward = direction == Direction::forward;
      auto expected = steps::transform(points, order, sine.values, sine.order, forward ? -1 : 1);
      // Flag 1: the forward results are multiplied by 1.0f / N, each part rounded once.
      const float scale = 1.0f / static_cast<float>(n);
      if (forward)
        for (auto& p : expected) p = {p.re * scale, p.im * scale};
      std::vector<float> y(2 * n), outRe(n), outIm(n);
      ASSERT_EQ(forward ? vyx::fft::fftForward(interleaved.plan, x.data(), y.data(),
                                               interleaved.workBuffer())
                        : vyx::fft::fftInverse(interleaved.plan, x.data(), y.data(),
                                               interleaved.workBuffer()),
                vyxStsOk);
      ASSERT_EQ(forward ? vyx::fft::fftForward(split.plan, re.data(), im.data(), outRe.data(),
                                               outIm.data(), split.workBuffer())
                        : vyx::fft::fftInverse(split.plan, re.data(), im.data(), outRe.data(),
                                               outIm.data(), split.workBuffer()),
                vyxStsOk);
      std::int64_t differ = 0;
      for (std::int64_t k = 0; k < n; ++k) {
        const steps::Point e = expected[static_cast<std::size_t>(k)];
        differ += !vyx::test::sameBits(y[static_cast<std::size_t>(2 * k)], e.re) ||
                  !vyx::test::sameBits(y[static_cast<std::size_t>(2 * k + 1)], e.im);
      }
      EXPECT_EQ(differ, 0) << "order " << order << (forward ? " forward" : " inverse");
      EXPECT_TRUE(sameAsPairs(outRe.data(), outIm.data(), y.data(), n)) << "split, order " << order;
    }
  }
}

}  // namespace

namespace {

// The bits of the engine's run-time orders, in both layouts, directions and precisions: the
// order of the work over memory (how stages share a sweep, how groups recurse) may change, and
// these digests, recorded from the stepwise engine, hold that it changes no result. Each
// digest folds an order's forward transform of interleaved data out of place and its inverse
// scaled by 1/N, and the same of split data.
template <class T>
std::uint64_t engineDigest(int order) {
  const std::int64_t n = std::int64_t{1} << order;
  const auto x =
      vyx::test::digestInput<T>(static_cast<std::size_t>(2 * n), static_cast<std::uint64_t>(order));
  const auto [re, im] = partsOf(x);
  std::uint64_t digest = vyx::test::kDigestStart;
  for (const std::uint32_t flag : {vyx::fft::kScaleNone, vyx::fft::kScaleInverseByN}) {
    Built<T> interleaved(FftType::interleaved, order, flag, 0);
    Built<T> split(FftType::split, order, flag, 0);
    EXPECT_EQ(interleaved.status, vyxStsOk);
    EXPECT_EQ(split.status, vyxStsOk);
    vyx::test::Fenced<T> y(static_cast<std::size_t>(2 * n)), outRe(static_cast<std::size_t>(n)),
        outIm(static_cast<std::size_t>(n));
    const bool forward = flag == vyx::fft::kScaleNone;
    EXPECT_EQ(
        forward
            ? vyx::fft::fftForward(interleaved.plan, x.data(), y.data(), interleaved.workBuffer(0))
            : vyx::fft::fftInverse(interleaved.plan, x.data(), y.data(), interleaved.workBuffer(0)),
        vyxStsOk);
    EXPECT_EQ(forward ? vyx::fft::fftForward(split.plan, re.data(), im.data(), outRe.data(),
                                             outIm.data(), split.workBuffer(0))
                      : vyx::fft::fftInverse(split.plan, re.data(), im.data(), outRe.data(),
                                             outIm.data(), split.workBuffer(0)),
              vyxStsOk);
    vyx::test::foldDigest(digest, y.data(), static_cast<std::size_t>(2 * n) * sizeof(T));
    vyx::test::foldDigest(digest, outRe.data(), static_cast<std::size_t>(n) * sizeof(T));
    vyx::test::foldDigest(digest, outIm.data(), static_cast<std::size_t>(n) * sizeof(T));
  }
  return digest;
}

TEST(FftPlanEngine, KeepsTheBitsOfEveryRunTimeOrder) {
  // {order, single, double}
  constexpr std::uint64_t kDigests[][3] = {
      {14, 0x38209ae876ce97c1u, 0xdcfe9f9253b9dafdu},
      {15, 0xb58f3cc7ca3643d5u, 0x9275f241b2437141u},
      {16, 0x5eb0aaf40ad2849du, 0xc55f89c3c2281639u},
      {17, 0xc7a196d59ce8b9d5u, 0x192dc10f096454a5u},
      {18, 0x05e2f15d93a7a239u, 0x180cb99d3a91b2d5u},
      {19, 0x47d9161df5a4ea41u, 0x19c660cbe203835du},
      {20, 0x8e0b2532cd0d096du, 0xa4a9f92437f3c5f5u},
      {21, 0x0fd1f5fc43ff4779u, 0xd8d5eddd73d1cab5u},
      {22, 0x405532792a031ca9u, 0x58c06ef593168b9du},
  };
  for (const auto& row : kDigests) {
    const int order = static_cast<int>(row[0]);
    EXPECT_EQ(engineDigest<float>(order), row[1]) << "single, order " << order;
    EXPECT_EQ(engineDigest<double>(order), row[2]) << "double, order " << order;
  }
}

}  // namespace
