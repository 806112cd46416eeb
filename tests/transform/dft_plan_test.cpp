// The any-length complex plan: sizes and statuses, and transforms of every length to 300 and of
// longer ones against the long double definition, in both layouts, directions and scalings, in
// place and not, in memory of exactly the reported sizes.
#include "transform/dft/dft_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "fft_reference.h"
#include "plan_memory.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "transform/dft/factors.h"
#include "transform/dft/tables.h"

namespace {

using vyx::dft::DftPlan;
using vyx::dft::DftSizes;
using vyx::fft::FftType;
using vyx::test::Fenced;
using vyx::test::Wide;

template <class T>
struct Built : vyx::test::PlanMemory<DftPlan<T>> {
  Built(FftType type, std::int64_t n, std::uint32_t flag)
      : vyx::test::PlanMemory<DftPlan<T>>(
            [&](DftSizes* out) { return vyx::dft::dftGetSize<T>(type, n, flag, 0, out); },
            [&](std::uint8_t* memory, std::uint8_t* initMemory) {
              return vyx::dft::dftInit<T>(type, n, flag, 0, memory, initMemory);
            }) {}
};

long double scaleOf(std::uint32_t flag, bool forward, std::int64_t n) {
  if (flag == 4) return 1 / std::sqrt(static_cast<long double>(n));
  if ((flag == 1 && forward) || (flag == 2 && !forward)) return 1.0L / n;
  return 1;
}

// eps (8 + 2 log2 N); an interleaved double precision first stage of an odd length f of 17 or
// more adds its matrix's error, which the table builds from the unreduced product i j: about
// 1.5 f eps.
template <class T>
long double bound(const DftPlan<T>& plan, FftType type) {
  const auto eps = static_cast<long double>(std::numeric_limits<T>::epsilon());
  const long double base = eps * (8 + 2 * std::log2(static_cast<long double>(plan.length)));
  const std::int32_t first = plan.factors[plan.lastRecord + 1].radix;
  const bool matrix = plan.mixedRadix != 0 && type == FftType::interleaved && sizeof(T) == 8;
  return matrix && first >= 17 ? base + 1.5L * eps * first : base;
}

template <class T>
class DftPlanTest : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(DftPlanTest, Precisions);

// Runs one direction on one layout, out of place into fenced memory and in place, and returns
// the relative error of the out-of-place result; the in-place one must have the same bits.
template <class T>
long double runOnce(const Built<T>& b, FftType type, bool forward, const std::vector<T>& x,
                    const std::vector<Wide>& reference, long double scale,
                    const std::vector<std::size_t>& bins) {
  const std::size_t n = x.size() / 2;
  std::vector<T> y(2 * n);
  if (type == FftType::interleaved) {
    Fenced<T> out(2 * n);
    using Pairs = VyxStatus (*)(const DftPlan<T>*, const T*, T*, std::uint8_t*);
    const Pairs run = forward ? Pairs{&vyx::dft::dftForward<T>} : Pairs{&vyx::dft::dftInverse<T>};
    EXPECT_EQ(run(b.plan, x.data(), out.data(), b.workArea()), vyxStsOk);
    std::memcpy(y.data(), out.data(), 2 * n * sizeof(T));
    std::vector<T> inPlace = x;
    run(b.plan, inPlace.data(), inPlace.data(), b.workArea());
    EXPECT_EQ(std::memcmp(inPlace.data(), y.data(), 2 * n * sizeof(T)), 0) << "in place";
  } else {
    std::vector<T> re(n), im(n);
    for (std::size_t i = 0; i < n; ++i) re[i] = x[2 * i], im[i] = x[2 * i + 1];
    Fenced<T> outRe(n), outIm(n, vyx::test::Fence::Before);
    using Split = VyxStatus (*)(const DftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*);
    const Split run = forward ? Split{&vyx::dft::dftForward<T>} : Split{&vyx::dft::dftInverse<T>};
    EXPECT_EQ(run(b.plan, re.data(), im.data(), outRe.data(), outIm.data(), b.workArea()),
              vyxStsOk);
    for (std::size_t i = 0; i < n; ++i) y[2 * i] = outRe[i], y[2 * i + 1] = outIm[i];
    run(b.plan, re.data(), im.data(), re.data(), im.data(), b.workArea());
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_TRUE(vyx::test::sameBits(re[i], outRe[i])) << "in place " << i;
      EXPECT_TRUE(vyx::test::sameBits(im[i], outIm[i])) << "in place " << i;
    }
  }
  // Every bin, or the sampled ones.
  std::vector<long double> flat;
  std::vector<T> got;
  for (std::size_t i = 0; i < n; ++i) {
    if (!bins.empty() && std::find(bins.begin(), bins.end(), i) == bins.end()) continue;
    flat.push_back(reference[i].real() * scale);
    flat.push_back(reference[i].imag() * scale);
    got.push_back(y[2 * i]);
    got.push_back(y[2 * i + 1]);
  }
  return vyx::test::relativeError(std::span<const T>(got), std::span<const long double>(flat));
}

// The definition at a few bins only, for lengths whose whole reference would take too long.
std::vector<std::size_t> sampledBins(std::size_t n) {
  std::vector<std::size_t> bins;
  for (std::size_t i = 0; i < 48; ++i) bins.push_back((i * 7919 + i * i * 104729) % n);
  bins.push_back(0);
  bins.push_back(n - 1);
  return bins;
}

template <class T>
void checkLength(std::int64_t n, std::uint32_t flag) {
  std::mt19937_64 random(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> x(2 * static_cast<std::size_t>(n));
  for (auto& v : x) v = static_cast<T>(value(random));
  std::vector<Wide> wide(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = Wide(x[2 * i], x[2 * i + 1]);
  for (const bool forward : {true, false}) {
    const int sign = forward ? -1 : 1;
    std::vector<Wide> reference;
    std::vector<std::size_t> bins;
    if (n <= 1100) {
      reference = vyx::test::referenceDft(wide, sign);
    } else {
      bins = sampledBins(wide.size());
      reference.assign(wide.size(), Wide(0));
      std::vector<Wide> roots(wide.size());
      for (std::size_t e = 0; e < roots.size(); ++e) {
        const long double angle =
            sign * 2 * 3.141592653589793238462643383279502884L * static_cast<long double>(e) / n;
        roots[e] = Wide(std::cos(angle), std::sin(angle));
      }
      for (const std::size_t k : bins) {
        Wide sum = 0;
        for (std::size_t j = 0, e = 0; j < wide.size(); ++j, e = (e + k) % wide.size())
          sum += wide[j] * roots[e];
        reference[k] = sum;
      }
    }
    for (const FftType type : {FftType::interleaved, FftType::split}) {
      Built<T> b(type, n, flag);
      ASSERT_EQ(b.status, vyxStsOk) << n;
      EXPECT_TRUE(b.untouched) << n;
      const long double error =
          runOnce(b, type, forward, x, reference, scaleOf(flag, forward, n), bins);
      EXPECT_LE(error, bound(*b.plan, type))
          << "n " << n << (forward ? " forward" : " inverse")
          << (type == FftType::split ? " split" : " interleaved") << " flag " << flag;
    }
  }
}

TYPED_TEST(DftPlanTest, EveryLengthTo300MatchesTheDefinition) {
  for (std::int64_t n = 1; n <= 300; ++n) checkLength<TypeParam>(n, n % 3 == 0 ? 4 : 8);
}

// Lengths whose stages take every radix, first and in passes (2 to 16 and odd primes to 149),
// lengths past the sweep limit (2001 restarts the block count; to 8000 interleaved points one
// sweep through the permutation of the whole transform, above it and split the recursion),
// chirp-z lengths whose convolution is long, and primes past the direct bound.
TYPED_TEST(DftPlanTest, LongerLengthsAndEveryFlagMatchTheDefinition) {
  for (const std::int64_t n :
       {289,  360,  596,  750,          1000,  1009,  1458,      1536,
        1920, 2001, 2187, 2809,         3000,  4093,  4099,      4116,
        5040, 6006, 7644, 17 * 19 * 23, 44100, 48000, 65536 + 1, 3 * 5 * 7 * 11 * 13})
    checkLength<TypeParam>(n, 8);
  for (const std::uint32_t flag : {1U, 2U, 4U, 8U}) {
    checkLength<TypeParam>(53, flag);
    checkLength<TypeParam>(17, flag);
    checkLength<TypeParam>(12, flag);
    checkLength<TypeParam>(16, flag);
    checkLength<TypeParam>(601, flag);
  }
}

TYPED_TEST(DftPlanTest, StatusesInTheOrderOfTheChecks) {
  using T = TypeParam;
  DftSizes sizes{};
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, 0, 3, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, 0, 3, 0, &sizes), vyxStsBadSize);
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, INT_MIN, 8, 0, &sizes), vyxStsBadSize);
  for (const std::uint32_t flag : {0U, 3U, 5U, 6U, 7U, 9U})
    EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::split, 100, flag, 0, &sizes),
              vyxStsBadTransformFlag);
  // Longest lengths: a prime above the chirp-z bound, a length above the general one.
  const std::int64_t longest = vyx::dft::kLongestLength<T>;
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, longest + 2, 8, 0, &sizes),
            vyxStsBadSize);
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, INT_MAX, 8, 0, &sizes), vyxStsBadSize);
  // Up to 16 points: the record alone.
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, 16, 8, 0, &sizes), vyxStsOk);
  EXPECT_EQ(sizes.spec, 896);
  EXPECT_EQ(sizes.init, 0);
  EXPECT_EQ(sizes.work, 0);
  // Init: plan memory first, then a missing init buffer for a length that needs one.
  alignas(64) static std::uint8_t memory[4096];
  EXPECT_EQ(vyx::dft::dftInit<T>(FftType::interleaved, 17, 8, 0, nullptr, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyx::dft::dftInit<T>(FftType::interleaved, 17, 8, 0, memory, nullptr),
            vyxStsNullPointer);
  ASSERT_EQ(vyx::dft::dftInit<T>(FftType::interleaved, 12, 8, 0, memory, nullptr), vyxStsOk);
  const auto* plan = reinterpret_cast<const DftPlan<T>*>(memory);
  T data[24] = {};
  T re[12] = {}, im[12] = {};
  EXPECT_EQ(vyx::dft::dftForward<T>(nullptr, data, data, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyx::dft::dftForward<T>(plan, re, im, re, im, nullptr), vyxStsWrongObject);
  EXPECT_EQ(vyx::dft::dftForward<T>(plan, data, nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyx::dft::dftForward<T>(plan, data, data, nullptr), vyxStsOk);
}

// count elements in a fenced array of slack more, flush against the fence at slack 0: the
// address moves with the slack, which must keep its junk.
template <class T>
struct Placed {
  Fenced<T> array;
  T* at;
  std::size_t count;
  Placed(std::size_t n, std::size_t slack, vyx::test::Fence fence)
      : array(n + slack, fence),
        at(array.data() + (fence == vyx::test::Fence::Before ? slack : 0)),
        count(n) {}
  bool slackUntouched() const {
    const auto bytes = array.rawBytes();
    const std::size_t from = (at - array.data()) * sizeof(T), to = from + count * sizeof(T);
    return vyx::test::everyByteIs(bytes.first(from), vyx::test::kJunk) &&
           vyx::test::everyByteIs(bytes.subspan(to), vyx::test::kJunk);
  }
  void fill(const T* values) { std::copy(values, values + count, at); }
  bool holds(const std::vector<T>& values) const {
    return std::memcmp(at, values.data(), count * sizeof(T)) == 0;
  }
};

// The power-of-two lengths up to 16 run the power-of-two plan's codelets: the same bits as a
// power-of-two plan of that length for every flag, direction and layout, out of place between
// fenced arrays at every element offset in a 64-byte line, and in place, touching nothing
// around the arrays; the record alone, with neither init memory nor a work buffer.
TYPED_TEST(DftPlanTest, PowerOfTwoLengthsGiveThePowerOfTwoPlansBits) {
  using T = TypeParam;
  using vyx::test::Fence;
  constexpr std::size_t kOffsets = 64 / sizeof(T);
  for (std::uint32_t order = 0; order <= 4; ++order) {
    const std::int64_t n = std::int64_t{1} << order;
    const auto count = static_cast<std::size_t>(n);
    std::mt19937_64 random(order);
    std::uniform_real_distribution<double> value(-1, 1);
    std::vector<T> re(count), im(count), pairs(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
      re[i] = pairs[2 * i] = static_cast<T>(value(random));
      im[i] = pairs[2 * i + 1] = static_cast<T>(value(random));
    }
    for (const std::uint32_t flag : {1U, 2U, 4U, 8U}) {
      for (const FftType type : {FftType::interleaved, FftType::split}) {
        DftSizes sizes{};
        ASSERT_EQ(vyx::dft::dftGetSize<T>(type, n, flag, 0, &sizes), vyxStsOk);
        EXPECT_EQ(sizes.spec, 896);
        EXPECT_EQ(sizes.init + sizes.work, 0);
        alignas(64) static std::uint8_t memory[896];
        ASSERT_EQ(vyx::dft::dftInit<T>(type, n, flag, 0, memory, nullptr), vyxStsOk);
        const auto* plan = reinterpret_cast<const DftPlan<T>*>(memory);
        vyx::fft::FftSizes fftSizes{};
        ASSERT_EQ(vyx::fft::fftGetSize<T>(type, order, flag, &fftSizes), vyxStsOk);
        ASSERT_EQ(fftSizes.init + fftSizes.work, 0);
        std::vector<std::uint8_t> fftMemory(static_cast<std::size_t>(fftSizes.spec));
        vyx::fft::FftPlan<T>* fftPlan = nullptr;
        ASSERT_EQ(vyx::fft::fftInit<T>(&fftPlan, type, order, flag, 0, fftMemory.data(), nullptr),
                  vyxStsOk);
        for (const bool forward : {true, false}) {
          const std::string what = std::to_string(n) + (forward ? " forward" : " inverse") +
                                   (type == FftType::split ? " split" : "") + " flag " +
                                   std::to_string(flag);
          const bool split = type == FftType::split;
          const std::size_t values = split ? count : 2 * count;
          using FftPairs = VyxStatus (*)(const vyx::fft::FftPlan<T>*, const T*, T*, std::uint8_t*);
          using FftSplit =
              VyxStatus (*)(const vyx::fft::FftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*);
          using Pairs = VyxStatus (*)(const DftPlan<T>*, const T*, T*, std::uint8_t*);
          using Split = VyxStatus (*)(const DftPlan<T>*, const T*, const T*, T*, T*, std::uint8_t*);
          std::vector<T> expected(values), expectedIm(count);
          if (split)
            (forward ? FftSplit{&vyx::fft::fftForward<T>} : FftSplit{&vyx::fft::fftInverse<T>})(
                fftPlan, re.data(), im.data(), expected.data(), expectedIm.data(), nullptr);
          else
            (forward ? FftPairs{&vyx::fft::fftForward<T>} : FftPairs{&vyx::fft::fftInverse<T>})(
                fftPlan, pairs.data(), expected.data(), nullptr);
          for (const Fence fence : {Fence::Before, Fence::After})
            for (std::size_t offset = 0; offset < kOffsets; ++offset) {
              const Fence other = fence == Fence::Before ? Fence::After : Fence::Before;
              Placed<T> src(values, offset, fence), dst(values, offset, other);
              Placed<T> srcIm(count, offset, other), dstIm(count, offset, fence);
              VyxStatus status;
              if (split) {
                src.fill(re.data());
                srcIm.fill(im.data());
                const Split run =
                    forward ? Split{&vyx::dft::dftForward<T>} : Split{&vyx::dft::dftInverse<T>};
                status = run(plan, src.at, srcIm.at, dst.at, dstIm.at, nullptr);
                EXPECT_TRUE(dstIm.holds(expectedIm) && dstIm.slackUntouched()) << what;
                run(plan, src.at, srcIm.at, src.at, srcIm.at, nullptr);
                EXPECT_TRUE(srcIm.holds(expectedIm) && srcIm.slackUntouched()) << what;
              } else {
                src.fill(pairs.data());
                const Pairs run =
                    forward ? Pairs{&vyx::dft::dftForward<T>} : Pairs{&vyx::dft::dftInverse<T>};
                status = run(plan, src.at, dst.at, nullptr);
                run(plan, src.at, src.at, nullptr);
              }
              ASSERT_EQ(status, vyxStsOk) << what;
              EXPECT_TRUE(dst.holds(expected) && dst.slackUntouched()) << what << " " << offset;
              EXPECT_TRUE(src.holds(expected) && src.slackUntouched())
                  << what << " in place " << offset;
            }
        }
      }
    }
  }
}

// One point, unscaled, is a copy of its bits: a NaN's payload and the sign of zero.
TYPED_TEST(DftPlanTest, OnePointCopiesItsBits) {
  using T = TypeParam;
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  alignas(64) static std::uint8_t memory[896];
  const T payload = std::bit_cast<T>(std::bit_cast<U>(std::numeric_limits<T>::quiet_NaN()) | U{5});
  for (const FftType type : {FftType::interleaved, FftType::split}) {
    ASSERT_EQ(vyx::dft::dftInit<T>(type, 1, 8, 0, memory, nullptr), vyxStsOk);
    const auto* plan = reinterpret_cast<const DftPlan<T>*>(memory);
    const T x[2] = {payload, T(-0.0)};
    T y[2] = {};
    if (type == FftType::interleaved)
      ASSERT_EQ(vyx::dft::dftInverse<T>(plan, x, y, nullptr), vyxStsOk);
    else
      ASSERT_EQ(vyx::dft::dftForward<T>(plan, x, x + 1, y, y + 1, nullptr), vyxStsOk);
    EXPECT_EQ(std::memcmp(x, y, sizeof x), 0);
  }
}

// A chirp-z plan given no work buffer writes nothing.
TYPED_TEST(DftPlanTest, MissingWorkBufferLeavesTheDestination) {
  using T = TypeParam;
  Built<T> b(FftType::interleaved, 101, 8);
  ASSERT_EQ(b.status, vyxStsOk);
  std::vector<T> x(202, T(1)), y(202, T(7));
  EXPECT_EQ(vyx::dft::dftForward<T>(b.plan, x.data(), y.data(), nullptr), vyxStsNullPointer);
  EXPECT_EQ(y, std::vector<T>(202, T(7)));
}

// The table builders' exact copies and signs.
// The direct transform of the primes from 17 against its definition, one rounding at a time: the
// pairs s_j, d_j; y[0] = x[0] + s_1 + ... + s_J; for output k the terms (cos s_j, -sin d_j) with
// the plan's roots of j k mod N, each a rounded product and a rounded sum, in one running sum
// (double precision) or in two, the odd terms from (x[0], 0) and the even from zero, then their
// sum and a last odd term (single precision); y[k], y[N-k] = A +- i D forward, -+ inverse.
template <class T>
std::vector<T> directReference(const std::vector<T>& x, const T* roots, bool forward) {
  const std::size_t n = x.size() / 2, half = (n - 1) / 2;
  struct Z {
    T re, im;
  };
  std::vector<Z> s(half + 1), d(half + 1);
  Z y0{x[0], x[1]};
  for (std::size_t j = 1; j <= half; ++j) {
    s[j] = {x[2 * j] + x[2 * (n - j)], x[2 * j + 1] + x[2 * (n - j) + 1]};
    d[j] = {x[2 * j] - x[2 * (n - j)], x[2 * j + 1] - x[2 * (n - j) + 1]};
    y0 = {y0.re + s[j].re, y0.im + s[j].im};
  }
  std::vector<T> y(2 * n);
  y[0] = y0.re, y[1] = y0.im;
  for (std::size_t k = 1; k <= half; ++k) {
    Z a[2] = {{x[0], x[1]}, {0, 0}}, b[2] = {{0, 0}, {0, 0}};
    const auto add = [&](std::size_t j, int sum) {
      const T c = roots[2 * (j * k % n)], t = roots[2 * (j * k % n) + 1];
      a[sum] = {a[sum].re + c * s[j].re, a[sum].im + c * s[j].im};
      b[sum] = {b[sum].re + t * d[j].re, b[sum].im + t * d[j].im};
    };
    std::size_t j = 1;
    if (sizeof(T) == 4) {
      for (; j + 1 <= half; j += 2) add(j, 0), add(j + 1, 1);
      a[0] = {a[0].re + a[1].re, a[0].im + a[1].im};
      b[0] = {b[0].re + b[1].re, b[0].im + b[1].im};
    }
    for (; j <= half; ++j) add(j, 0);
    const Z plus{a[0].re - b[0].im, a[0].im + b[0].re}, minus{a[0].re + b[0].im, a[0].im - b[0].re};
    const Z low = forward ? plus : minus, high = forward ? minus : plus;
    y[2 * k] = low.re, y[2 * k + 1] = low.im;
    y[2 * (n - k)] = high.re, y[2 * (n - k) + 1] = high.im;
  }
  return y;
}

TYPED_TEST(DftPlanTest, DirectTransformSumsInItsOrder) {
  using T = TypeParam;
  for (const std::int64_t n : {17, 19, 47, 73}) {
    if (n > vyx::dft::kDirectLimit<T>) continue;
    const auto pairs = static_cast<std::size_t>(2 * n);
    for (const FftType type : {FftType::interleaved, FftType::split}) {
      Built<T> built(type, n, 8);
      ASSERT_EQ(built.status, vyxStsOk);
      ASSERT_NE(built.plan->directTable, nullptr) << n;
      std::mt19937_64 random(static_cast<unsigned>(n));
      std::uniform_real_distribution<double> value(-1, 1);
      std::vector<T> x(pairs), y(pairs);
      for (auto& v : x) v = static_cast<T>(value(random));
      for (const bool forward : {true, false}) {
        if (type == FftType::interleaved) {
          if (forward)
            vyx::dft::dftForward<T>(built.plan, x.data(), y.data(), built.workArea());
          else
            vyx::dft::dftInverse<T>(built.plan, x.data(), y.data(), built.workArea());
        } else {
          std::vector<T> re(pairs / 2), im(pairs / 2), outRe(pairs / 2), outIm(pairs / 2);
          for (std::size_t i = 0; i < pairs / 2; ++i) re[i] = x[2 * i], im[i] = x[2 * i + 1];
          if (forward)
            vyx::dft::dftForward<T>(built.plan, re.data(), im.data(), outRe.data(), outIm.data(),
                                    built.workArea());
          else
            vyx::dft::dftInverse<T>(built.plan, re.data(), im.data(), outRe.data(), outIm.data(),
                                    built.workArea());
          for (std::size_t i = 0; i < pairs / 2; ++i) y[2 * i] = outRe[i], y[2 * i + 1] = outIm[i];
        }
        EXPECT_EQ(y, directReference(x, built.plan->directTable, forward))
            << n << (forward ? " forward" : " inverse") << (type == FftType::split ? " split" : "");
      }
    }
  }
}

TYPED_TEST(DftPlanTest, TwiddleTableSymmetriesAreExact) {
  using T = TypeParam;
  for (const std::int64_t n : {1, 2, 4, 6, 8, 12, 17, 30, 64, 100}) {
    std::vector<std::uint8_t> memory(vyx::dft::twiddleTableBytes<T>(n) + 64);
    std::uint8_t* end = vyx::dft::twiddleTable<T>(n, memory.data() + 1);
    const T* t = reinterpret_cast<const T*>(vyx::alignUp(memory.data() + 1, 64));
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(t + 2 * n), end);
    EXPECT_TRUE(vyx::test::sameBits(t[0], T(1)) && vyx::test::sameBits(t[1], T(-0.0)));
    for (std::int64_t k = 1; 2 * k < n; ++k) {
      EXPECT_TRUE(vyx::test::sameBits(t[2 * (n - k)], t[2 * k])) << n << " " << k;
      EXPECT_TRUE(vyx::test::sameBits(t[2 * (n - k) + 1], T(-t[2 * k + 1]))) << n << " " << k;
      const long double angle = 2 * 3.14159265358979323846264338327950288L * k / n;
      EXPECT_NEAR(t[2 * k], std::cos(angle), std::numeric_limits<T>::epsilon());
      EXPECT_NEAR(t[2 * k + 1], -std::sin(angle), std::numeric_limits<T>::epsilon());
    }
    if (n % 2 == 0) {
      EXPECT_TRUE(vyx::test::sameBits(t[n], T(-1)) && vyx::test::sameBits(t[n + 1], T(-0.0)));
    }
    if (n % 4 == 0) {
      EXPECT_TRUE(vyx::test::sameBits(t[n / 2], T(0)) && vyx::test::sameBits(t[n / 2 + 1], T(-1)));
    }
  }
}

}  // namespace

namespace {

using vyx::dft::FactorList;

std::vector<std::int32_t> factorsOf(const FactorList& list) {
  return {list.factors, list.factors + list.count};
}

// The factorisation rule and the arrangement, on the lengths that show each of their clauses.
TEST(DftFactors, FactorisationAndArrangement) {
  const vyx::dft::FactorRule split32{false, false, true}, split64{false, false, false};
  const vyx::dft::FactorRule pairs32{true, true, true}, pairs64{true, true, false};
  using List = std::vector<std::int32_t>;
  EXPECT_EQ(factorsOf(vyx::dft::factorise(24, split32)), (List{2, 4, 3}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(24, pairs32)), (List{3, 8}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(36, split32)), (List{4, 3, 3}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(63, split32)), (List{3, 3, 7}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(54, pairs32)), (List{6, 9}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(1000, split64)), (List{2, 4, 5, 5, 5}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(250, pairs32)), (List{5, 10, 5}));
  EXPECT_EQ(factorsOf(vyx::dft::factorise(250, pairs64)), (List{10, 5, 5}));
  EXPECT_EQ(vyx::dft::factorise(604, split32).count, 0);   // 151 above the last-factor limit
  EXPECT_EQ(vyx::dft::factorise(2809, split32).count, 0);  // 53 above the trial bound
  EXPECT_EQ(factorsOf(vyx::dft::factorise(2809, split64)), (List{53, 53}));
  EXPECT_EQ(vyx::dft::factorise(106, pairs32).count, 0);
  EXPECT_EQ(factorsOf(vyx::dft::factorise(106, pairs64)), (List{2, 53}));
  EXPECT_EQ(vyx::dft::factorise(47, split32).count, 0);
  struct Row {
    std::int64_t n;
    bool split;
    List arranged;
  };
  for (const Row& row :
       {Row{1000, true, {5, 5, 5, 8}}, Row{1000, false, {5, 5, 5, 8}}, Row{24, true, {3, 8}},
        Row{24, false, {3, 8}}, Row{66, false, {11, 6}}, Row{1920, false, {8, 15, 16}},
        Row{596, true, {149, 4}}, Row{596, false, {4, 149}}, Row{4116, false, {7, 7, 12, 7}}}) {
    FactorList list = vyx::dft::factorise(row.n, row.split ? split32 : pairs32);
    vyx::dft::arrange(list, row.split);
    EXPECT_EQ(factorsOf(list), row.arranged) << row.n;
  }
}

// The records, tables and sizes of a mixed-radix plan: the worked example of 4116 points, the
// digit reversal of records of radix 3 and 5, and a restart of the block count.
TEST(DftFactors, RecordsAndSizes) {
  DftSizes sizes{};
  ASSERT_EQ(vyx::dft::dftGetSize<float>(FftType::interleaved, 4116, 8, 0, &sizes), vyxStsOk);
  EXPECT_EQ(sizes.spec, 832 + 38912 + 64);
  EXPECT_EQ(sizes.init, 32960 + 64);
  EXPECT_EQ(sizes.work, 33056 + 64);
  Built<float> b(FftType::interleaved, 4116, 8);
  ASSERT_EQ(b.status, vyxStsOk);
  ASSERT_EQ(b.plan->lastRecord, 2);
  const std::int32_t records[3][4] = {{7, 588, 1, 1}, {7, 84, 7, 1}, {12, 7, 49, 7}};
  for (int k = 0; k < 3; ++k) {
    const auto& f = b.plan->factors[k];
    EXPECT_EQ((std::vector<std::int32_t>{f.radix, f.m, f.product, f.blocks}),
              (std::vector<std::int32_t>(records[k], records[k] + 4)))
        << k;
  }
  EXPECT_EQ(b.plan->factors[3].radix, 7);
  EXPECT_EQ(b.plan->workBytes, 33056);
  Built<float> digits(FftType::split, 3 * 5 * 7 * 11, 8);
  ASSERT_EQ(digits.status, vyxStsOk);
  for (int q = 0; q < 15; ++q) EXPECT_EQ(digits.plan->permutation[q], 3 * (q % 5) + q / 5);
  // Split double precision sweeps 500 points at most: its count restarts below 1155 points.
  Built<double> shortSweep(FftType::split, 3 * 5 * 7 * 11, 8);
  EXPECT_EQ(shortSweep.plan->factors[1].blocks, 1);
  EXPECT_EQ(shortSweep.plan->factors[2].blocks, 5);
  // 2001 = 3 x 23 x 29: record 0 spans all 2001 points, so record 1 restarts at one block.
  Built<float> restart(FftType::interleaved, 2001, 8);
  ASSERT_EQ(restart.status, vyxStsOk);
  EXPECT_EQ(restart.plan->factors[1].blocks, 1);
  // 289 = 17 x 17: one radix table serves record 0 and the first stage.
  Built<float> shared(FftType::interleaved, 289, 8);
  ASSERT_EQ(shared.status, vyxStsOk);
  EXPECT_EQ(shared.plan->factors[0].generic, shared.plan->factors[1].generic);
  EXPECT_NE(shared.plan->factors[0].generic, nullptr);
}

// Method choice at its edges: direct up to 50 or 75 points, chirp-z above, with the chirp-z
// convolution length from the table or the next power of two.
TEST(DftFactors, MethodsAtTheirBounds) {
  EXPECT_EQ(vyx::dft::chirpLength(53), 128);
  EXPECT_EQ(vyx::dft::chirpLength(101), 256);
  EXPECT_EQ(vyx::dft::chirpLength(1009), 2048);
  EXPECT_EQ(vyx::dft::chirpLength(4093), 8192);
  EXPECT_EQ(vyx::dft::chirpLength(4099), 16384);
  Built<float> direct32(FftType::interleaved, 47, 8), chirp32(FftType::interleaved, 53, 8);
  Built<double> direct64(FftType::split, 73, 8), chirp64(FftType::split, 79, 8);
  EXPECT_NE(direct32.plan->directTable, nullptr);
  EXPECT_EQ(chirp32.plan->chirpLength, 128);
  EXPECT_NE(direct64.plan->directTable, nullptr);
  EXPECT_EQ(chirp64.plan->chirpLength, 160);
}

}  // namespace
