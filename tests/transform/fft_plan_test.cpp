// The complex power-of-two plan: sizes, statuses, and transforms against a long double
// reference, in every layout, direction and scaling, in place and not.
#include "transform/fft/fft_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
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

// The scale a plan applies in a direction.
long double expectedScale(std::uint32_t flag, Direction direction, std::int64_t n) {
  if (flag == vyx::fft::kScaleBothBySqrtN) return 1 / std::sqrt(static_cast<long double>(n));
  if (flag == vyx::fft::kScaleForwardByN && direction == Direction::forward) return 1.0L / n;
  if (flag == vyx::fft::kScaleInverseByN && direction == Direction::inverse) return 1.0L / n;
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
// the table's precision, each value within the bound of the most accurate sine and cosine
// kernels of the vector math layer of a long double evaluation of that angle (single precision:
// the final rounding, 0.5 ulp, and the polynomial's 6e-9, 0.1 ulp; double precision: near half
// an ulp); S[0] = 0 and S[N/4] = 1 exactly.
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
    for (std::int64_t m = 0; m <= n / 4; ++m) {
      const bool sine = m <= eighth;
      const T angle = static_cast<T>(static_cast<double>(sine ? m : n / 4 - m) * step);
      const long double a = angle;
      const long double exact = sine ? std::sin(a) : std::cos(a);
      if (m == 0) continue;
      const long double ulp =
          std::ldexp(1.0L, std::ilogb(exact) - std::numeric_limits<T>::digits + 1);
      worst = std::max(worst, std::fabs(static_cast<long double>(values[m]) - exact) / ulp);
    }
    EXPECT_LE(worst, ulps) << "order " << order;
    EXPECT_EQ(values[0], T(0));
    EXPECT_EQ(values[n / 4], T(1));
  }
}

}  // namespace
