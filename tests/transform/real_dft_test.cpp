// The real plans of lengths that are not powers of two: the sizes that their queries report,
// the factorisation that picks the method, and transforms that run every method and both odd
// drivers (sweep, depth first, the second array in place) against the long double definition,
// in memory of exactly the reported sizes.
#include "transform/real/real_dft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "fft_reference.h"
#include "plan_memory.h"
#include "support/compare.h"
#include "support/fenced.h"

namespace {

using vyx::dft::DftPlan;
using vyx::dft::DftSizes;
using vyx::fft::FftType;
using vyx::test::Fenced;
using vyx::test::Wide;
using vyx::transform::Packed;

template <class T>
DftSizes realSizes(std::int64_t n, std::uint32_t flag = 8) {
  DftSizes sizes{};
  EXPECT_EQ(vyx::transform::realDftGetSize<T>(n, flag, 0, &sizes), vyxStsOk) << n;
  return sizes;
}

template <class T>
DftSizes complexSizes(std::int64_t n) {
  DftSizes sizes{};
  EXPECT_EQ(vyx::dft::dftGetSize<T>(FftType::interleaved, n, 8, 0, &sizes), vyxStsOk) << n;
  return sizes;
}

template <class T>
struct RealPlan : vyx::test::PlanMemory<DftPlan<T>> {
  RealPlan(std::int64_t n, std::uint32_t flag)
      : vyx::test::PlanMemory<DftPlan<T>>(
            [&](DftSizes* out) { return vyx::transform::realDftGetSize<T>(n, flag, 0, out); },
            [&](std::uint8_t* memory, std::uint8_t* initMemory) {
              return vyx::transform::realDftInit<T>(n, flag, 0, memory, initMemory);
            }) {}
};

// The sizes of the methods at the lengths worked by hand from the counting rules: the codelet
// lengths; an even length whose half has a codelet; the direct method, odd and even; the real
// odd mixed radix, whose twiddles take r m entries but for radices 3 and 5; the half length by
// mixed radix, whose radix-3 twiddles take whole lane blocks.
TEST(RealDftPlan, SizesAsCounted) {
  struct Row {
    bool single;
    std::int64_t n, spec, init, work;
  };
  const Row rows[] = {
      {true, 3, 896, 0, 0},           {true, 15, 896, 0, 0},      {false, 11, 896, 0, 0},
      {true, 18, 1024, 256, 0},       {true, 17, 3520, 256, 192}, {true, 34, 3776, 384, 256},
      {false, 89, 129792, 1536, 832}, {true, 51, 4160, 512, 768}, {false, 91, 2432, 1536, 1664},
      {true, 102, 4672, 896, 768},
  };
  for (const Row& row : rows) {
    const DftSizes s = row.single ? realSizes<float>(row.n) : realSizes<double>(row.n);
    EXPECT_EQ((std::vector<std::int64_t>{s.spec, s.init, s.work}),
              (std::vector<std::int64_t>{row.spec, row.init, row.work}))
        << row.n << (row.single ? " single" : " double");
  }
  // The chirp-z method counts the pieces of the complex plan of the same length, less its
  // roots; an even length adds its N roots and two weight tables of (N + 3)/4 pairs.
  for (const std::int64_t n : {53, 159, 4097}) {
    const DftSizes real = realSizes<float>(n), complex = complexSizes<float>(n);
    EXPECT_EQ(real.spec, complex.spec) << n;
    EXPECT_EQ(real.init, complex.init) << n;
    EXPECT_EQ(real.work, complex.work) << n;
  }
  const DftSizes even = realSizes<double>(2 * 101), half = complexSizes<double>(101);
  EXPECT_EQ(even.spec, half.spec + 2 * 832);
  EXPECT_EQ(even.init, half.init - 1664 + 3264);
  EXPECT_EQ(even.work, half.work);
  // A work buffer of the direct plan: 4N + 64 bytes recorded, 4N rounded up reported.
  RealPlan<float> direct(17, 8);
  ASSERT_EQ(direct.status, vyxStsOk);
  EXPECT_EQ(direct.plan->workBytes, 132);
}

// The factorisation that decides the method: odd lengths split into their primes when the
// largest lies within the precision's bounds, even ones by their half length.
TEST(RealDftPlan, FactorisationPicksTheMethod) {
  struct Row {
    bool single;
    std::int64_t n;
    std::vector<std::int32_t> radices;  // empty: no mixed radix
  };
  const Row rows[] = {
      {true, 51, {3, 17}},     {true, 25, {5, 5}},
      {true, 27, {3, 3, 3}},   {true, 54, {9, 3}},
      {true, 204, {6, 17}},    {true, 36, {6, 3}},
      {true, 53, {}},          {true, 106, {}},
      {true, 159, {}},         {false, 159, {3, 53}},
      {true, 3127, {}},        {false, 3127, {53, 59}},
      {true, 219, {}},         {false, 219, {3, 73}},
      {true, 612, {6, 3, 17}}, {false, 2025, {3, 3, 3, 3, 5, 5}},
  };
  for (const Row& row : rows) {
    std::vector<std::int32_t> radices;
    bool realOdd = false, untouched = false;
    const auto read = [&](const auto& built) {
      ASSERT_EQ(built.status, vyxStsOk) << row.n;
      untouched = built.untouched;
      if (built.plan->mixedRadix == 0) return;
      realOdd = built.plan->realOdd != 0;
      for (int k = 0; k <= built.plan->lastRecord + 1; ++k)
        radices.push_back(built.plan->factors[k].radix);
    };
    if (row.single)
      read(RealPlan<float>(row.n, 8));
    else
      read(RealPlan<double>(row.n, 8));
    EXPECT_EQ(radices, row.radices) << row.n << (row.single ? " single" : " double");
    EXPECT_EQ(realOdd, !row.radices.empty() && row.n % 2 == 1) << row.n;
    EXPECT_TRUE(untouched) << row.n;
  }
}

// Lengths past the limits: every length above 2^27 - 1 (single) or 2^26 - 1 (double) that is
// not a power of two, and the odd chirp-z lengths above 2^26 - 1 or 2^25 - 1; any int.
TEST(RealDftPlan, LengthLimits) {
  DftSizes sizes{};
  for (const std::int64_t n : {std::int64_t{INT_MIN}, std::int64_t{-1}, std::int64_t{0}})
    EXPECT_EQ(vyx::transform::realDftGetSize<float>(n, 8, 0, &sizes), vyxStsBadSize) << n;
  for (const std::int64_t n : {std::int64_t{INT_MAX}, std::int64_t{0x8000001}})
    EXPECT_EQ(vyx::transform::realDftGetSize<float>(n, 8, 0, &sizes), vyxStsBadSize) << n;
  EXPECT_EQ(vyx::transform::realDftGetSize<double>(0x4000002, 8, 0, &sizes), vyxStsBadSize);
  // 33554433 = 3 x 11 x 251 x 4051 has no factorisation: chirp-z, beyond double's limit.
  EXPECT_EQ(vyx::transform::realDftGetSize<double>(0x2000001, 8, 0, &sizes), vyxStsBadSize);
  EXPECT_EQ(vyx::transform::realDftGetSize<float>(17, 3, 0, &sizes), vyxStsBadTransformFlag);
  EXPECT_EQ(vyx::transform::realDftGetSize<float>(17, 8, 0, nullptr), vyxStsNullPointer);
  alignas(64) std::uint8_t memory[1024];
  EXPECT_EQ(vyx::transform::realDftInit<float>(17, 8, 0, memory, nullptr), vyxStsNullPointer);
}

template <class T>
class RealDftTest : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RealDftTest, Precisions);

// eps (8 + 2 log2 N); the complex transform of an even length's half, in double precision,
// adds the error of a generic first stage's radix matrix, about 1.5 p eps for its prime p of 17
// or more. The real odd stages take no matrix.
template <class T>
long double bound(std::int64_t n) {
  const long double eps = std::numeric_limits<T>::epsilon();
  long double matrix = 0;
  if (sizeof(T) == 8 && n % 2 == 0) {
    std::int64_t half = n / 2, rest = half, largest = 1;
    for (std::int64_t d = 2; d * d <= rest; ++d)
      while (rest % d == 0) largest = d, rest /= d;
    largest = std::max(largest, rest);
    if (largest >= 17 && largest < half) matrix = 1.5L * static_cast<long double>(largest) * eps;
  }
  return eps * (8 + 2 * std::log2(static_cast<long double>(n))) + matrix;
}

// Forward Perm against the definition, the inverse of the exact spectrum against N times the
// signal, each in place with the same bits; the buffers fenced at exactly their sizes.
template <class T>
void checkLength(std::int64_t n) {
  RealPlan<T> built(n, 8);
  ASSERT_EQ(built.status, vyxStsOk) << n;
  ASSERT_TRUE(built.untouched) << n;
  std::mt19937_64 random(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> x(static_cast<std::size_t>(n));
  for (auto& v : x) v = static_cast<T>(value(random));
  const auto spectrum = vyx::test::referenceDft(std::vector<Wide>(x.begin(), x.end()), -1);
  std::vector<long double> perm(static_cast<std::size_t>(n));
  perm[0] = spectrum[0].real();
  const std::size_t first = n % 2 == 0 ? 2 : 1;
  if (n % 2 == 0) perm[1] = spectrum[static_cast<std::size_t>(n / 2)].real();
  for (std::size_t k = 1; first + 2 * k - 1 < perm.size(); ++k) {
    perm[first + 2 * (k - 1)] = spectrum[k].real();
    perm[first + 2 * k - 1] = spectrum[k].imag();
  }
  const auto forwardPerm = vyx::transform::realDftForward<T, Packed::perm>;
  const auto inversePerm = vyx::transform::realDftInverse<T, Packed::perm>;
  Fenced<T> y(x.size());
  ASSERT_EQ(forwardPerm(built.plan, x.data(), y.data(), built.workArea()), vyxStsOk);
  const std::vector<T> forward(y.data(), y.data() + n);
  EXPECT_LE(
      vyx::test::relativeError(std::span<const T>(forward), std::span<const long double>(perm)),
      bound<T>(n))
      << n << " forward";
  std::vector<T> inPlace = x;
  forwardPerm(built.plan, inPlace.data(), inPlace.data(), built.workArea());
  EXPECT_EQ(inPlace, forward) << n << " forward in place";
  const std::vector<T> exact(perm.begin(), perm.end());
  Fenced<T> back(x.size());
  ASSERT_EQ(inversePerm(built.plan, exact.data(), back.data(), built.workArea()), vyxStsOk);
  const std::vector<T> inverse(back.data(), back.data() + n);
  std::vector<long double> signal(x.begin(), x.end());
  for (auto& v : signal) v *= static_cast<long double>(n);
  EXPECT_LE(
      vyx::test::relativeError(std::span<const T>(inverse), std::span<const long double>(signal)),
      bound<T>(n))
      << n << " inverse";
  std::vector<T> again = exact;
  inversePerm(built.plan, again.data(), again.data(), built.workArea());
  EXPECT_EQ(again, inverse) << n << " inverse in place";
}

// The short lengths, each by its own transform; odd lengths of every driver path: two factors (21,
// 51, 141: no middle sweep), an odd and an even number of middle records (105: the second array in
// place; 1155), generic radices in the middle and first (289, 323), beyond the sweep limit (2025,
// 7429: one sweep through the permutation of the whole transform; 15015: depth first, five
// records), short stages run in lanes with a part-filled last group of blocks (243, 2187), a
// direct (47, 89) and a chirp-z length (53, 3127 in single), and even lengths by each method of
// the half length; every radix with its own kernels as a middle record and as the last factor
// (33, 35, 39, 121, 143, 169, 175).
TYPED_TEST(RealDftTest, EveryMethodMatchesTheDefinition) {
  for (std::int64_t n = 1; n <= 16; ++n) checkLength<TypeParam>(n);
  for (const std::int64_t n : {21,   25,   27,   47,   49,  51,   53, 89,  105, 141, 219,  289, 323,
                               1155, 2025, 3127, 7429, 243, 2187, 34, 106, 204, 612, 1022, 2002})
    checkLength<TypeParam>(n);
  for (const std::int64_t n : {33, 35, 39, 121, 143, 169, 175}) checkLength<TypeParam>(n);
}

// The short lengths that are not powers of two on an impulse: a flat spectrum, bins 1 on
// exactly 1 + 0i, and back, the Perm spectrum (1, 0, ..., 0) to a constant signal of ones; even
// lengths on the alternating signal, all in the bin N/2, and back; the scaled members too.
TYPED_TEST(RealDftTest, ShortLengthsOfImpulses) {
  using T = TypeParam;
  for (const std::int64_t n : {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) {
    RealPlan<T> built(n, 8);
    ASSERT_EQ(built.status, vyxStsOk);
    std::vector<T> impulse(static_cast<std::size_t>(n), T(0)), out(impulse.size());
    impulse[0] = T(1);
    vyx::transform::realDftForward<T, Packed::perm>(built.plan, impulse.data(), out.data(),
                                                    nullptr);
    const std::int64_t pairs = n % 2 == 0 ? 2 : 1;  // where the pairs start
    for (std::int64_t i = 0; i < n; ++i)
      EXPECT_EQ(out[i], i < pairs || (i - pairs) % 2 == 0 ? 1 : 0) << n << " at " << i;
    vyx::transform::realDftInverse<T, Packed::perm>(built.plan, impulse.data(), out.data(),
                                                    nullptr);
    for (std::int64_t i = 0; i < n; ++i) EXPECT_EQ(out[i], T(1)) << n << " at " << i;
    // Scaled by 1/N both ways: the scale meets each loaded value once.
    RealPlan<T> scaled(n, vyxScaleFwdByN), inverseScaled(n, vyxScaleInvByN);
    const T scale = T(1) / static_cast<T>(n);
    vyx::transform::realDftForward<T, Packed::perm>(scaled.plan, impulse.data(), out.data(),
                                                    nullptr);
    for (std::int64_t i = 0; i < n; ++i)
      EXPECT_EQ(out[i], i < pairs || (i - pairs) % 2 == 0 ? scale : 0) << n << " at " << i;
    vyx::transform::realDftInverse<T, Packed::perm>(inverseScaled.plan, impulse.data(), out.data(),
                                                    nullptr);
    for (std::int64_t i = 0; i < n; ++i) EXPECT_EQ(out[i], scale) << n << " at " << i;
    if (n % 2 == 1) continue;
    const T tolerance = 4 * static_cast<T>(n) * std::numeric_limits<T>::epsilon();
    std::vector<T> alternating(impulse.size());
    for (std::int64_t i = 0; i < n; ++i) alternating[i] = i % 2 == 0 ? T(1) : T(-1);
    vyx::transform::realDftForward<T, Packed::perm>(built.plan, alternating.data(), out.data(),
                                                    nullptr);
    for (std::int64_t i = 0; i < n; ++i)
      EXPECT_NEAR(out[i], i == 1 ? static_cast<T>(n) : T(0), tolerance) << n << " at " << i;
    std::vector<T> nyquist(impulse.size(), T(0));
    nyquist[1] = T(1);
    vyx::transform::realDftInverse<T, Packed::perm>(built.plan, nyquist.data(), out.data(),
                                                    nullptr);
    for (std::int64_t i = 0; i < n; ++i)
      EXPECT_NEAR(out[i], alternating[i], tolerance) << n << " at " << i;
  }
}

// The direct transform of the odd primes from 17 against its definition, one rounding at a
// time, the terms of each output summed in two sums, the odd ones from its first value and the
// even ones from zero, then their sum and a last odd term. Forward: s_j, d_j of the samples,
// Re X[k] = x[0] + sum cos s_j, Im X[k] = sum -sin d_j. Inverse: the doubled parts 2 R_j,
// 2 I_j of the Perm spectrum, A = X[0] + sum cos 2 R_j, B = sum -sin 2 I_j, y[n], y[N-n] = A +- B.
// The roots are the plan's, of j k mod N.
template <class T>
std::vector<T> directReference(const std::vector<T>& in, const T* roots, bool forward) {
  const std::size_t n = in.size(), half = (n - 1) / 2;
  std::vector<T> even(half + 1), odd(half + 1), out(n);
  T first = in[0];
  for (std::size_t j = 1; j <= half; ++j) {
    even[j] = forward ? in[j] + in[n - j] : in[2 * j - 1] + in[2 * j - 1];
    odd[j] = forward ? in[j] - in[n - j] : in[2 * j] + in[2 * j];
    first = first + even[j];
  }
  out[0] = first;
  for (std::size_t k = 1; k <= half; ++k) {
    T a[2] = {in[0], 0}, b[2] = {0, 0};
    const auto add = [&](std::size_t j, int sum) {
      a[sum] = a[sum] + roots[2 * (j * k % n)] * even[j];
      b[sum] = b[sum] + roots[2 * (j * k % n) + 1] * odd[j];
    };
    std::size_t j = 1;
    for (; j + 1 <= half; j += 2) add(j, 0), add(j + 1, 1);
    a[0] = a[0] + a[1];
    b[0] = b[0] + b[1];
    if (j <= half) add(j, 0);
    if (forward) {
      out[2 * k - 1] = a[0];
      out[2 * k] = b[0];
    } else {
      out[k] = a[0] + b[0];
      out[n - k] = a[0] - b[0];
    }
  }
  return out;
}

TYPED_TEST(RealDftTest, DirectTransformSumsInItsOrder) {
  using T = TypeParam;
  for (const std::int64_t n : {17, 19, 47, 89}) {
    if (sizeof(T) == 4 && n > 50) continue;
    RealPlan<T> built(n, 8);
    ASSERT_EQ(built.status, vyxStsOk);
    ASSERT_NE(built.plan->directTable, nullptr) << n;
    std::mt19937_64 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> value(-1, 1);
    std::vector<T> x(static_cast<std::size_t>(n)), y(x.size()), back(x.size());
    for (auto& v : x) v = static_cast<T>(value(random));
    vyx::transform::realDftForward<T, Packed::perm>(built.plan, x.data(), y.data(),
                                                    built.workArea());
    EXPECT_EQ(y, directReference(x, built.plan->directTable, true)) << n << " forward";
    vyx::transform::realDftInverse<T, Packed::perm>(built.plan, y.data(), back.data(),
                                                    built.workArea());
    EXPECT_EQ(back, directReference(y, built.plan->directTable, false)) << n << " inverse";
  }
}

TYPED_TEST(RealDftTest, LongOddLengthsRecurse) {
  for (const std::int64_t n : {6561, 15015}) checkLength<TypeParam>(n);
}

// The checks, in order: plan, kind, work bytes, data, buffer; nothing written on a failure.
TYPED_TEST(RealDftTest, StatusesInTheOrderOfTheChecks) {
  using T = TypeParam;
  RealPlan<T> built(105, 8);
  ASSERT_EQ(built.status, vyxStsOk);
  std::vector<T> x(105, T(1)), y(105, T(7));
  const auto forward = vyx::transform::realDftForward<T, Packed::ccs>;
  EXPECT_EQ(forward(nullptr, x.data(), y.data(), built.workArea()), vyxStsNullPointer);
  DftPlan<T> other = *built.plan;
  other.id = vyx::dft::planId<T>(FftType::interleaved);
  EXPECT_EQ(forward(&other, x.data(), y.data(), built.workArea()), vyxStsWrongObject);
  other = *built.plan;
  other.workBytes = 0;
  EXPECT_EQ(forward(&other, nullptr, y.data(), nullptr), vyxStsNoWorkMemory);
  EXPECT_EQ(forward(built.plan, nullptr, y.data(), built.workArea()), vyxStsNullPointer);
  EXPECT_EQ(forward(built.plan, x.data(), y.data(), nullptr), vyxStsNullPointer);
  EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](T v) { return v == T(7); }));
}

}  // namespace
