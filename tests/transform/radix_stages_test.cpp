// The mixed-radix stage kernels, called directly: the butterflies against their worked values
// to the bit, every first stage and pass of every type and direction against a long double
// DFT over the same rounded twiddles, on fenced arrays, and the kernels that fuse a first stage
// with a pass against the two apart, to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "transform/radix/stage_kernels.h"
#include "transform/radix/stage_twiddles.h"

namespace vyx::radix {
namespace {

using test::Fenced;
using Wide = std::complex<long double>;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// exp(sign 2 pi i e / n), sign -1 forward.
Wide root(std::int64_t n, std::int64_t e, int sign) {
  const long double angle = 2 * kPi * static_cast<long double>(e % n) / static_cast<long double>(n);
  return {std::cos(angle), sign * std::sin(angle)};
}

template <class T, Layout kLayout>
struct Buffer {
  explicit Buffer(std::int64_t n)
      : length(n), first(kLayout == Layout::interleaved ? 2 * n : n), second(n) {}
  std::int64_t length;
  Fenced<T> first, second;  // interleaved pairs, or the real and imaginary planes

  Wide get(std::int64_t i) const {
    if constexpr (kLayout == Layout::interleaved)
      return {first[2 * i], first[2 * i + 1]};
    else
      return {first[i], second[i]};
  }
  void set(std::int64_t i, Wide v) {
    if constexpr (kLayout == Layout::interleaved) {
      first[2 * i] = static_cast<T>(v.real());
      first[2 * i + 1] = static_cast<T>(v.imag());
    } else {
      first[i] = static_cast<T>(v.real());
      second[i] = static_cast<T>(v.imag());
    }
  }
  Source<T, kLayout> source(std::int64_t at = 0) const {
    if constexpr (kLayout == Layout::interleaved)
      return first.data() + 2 * at;
    else
      return Planes<const T>{first.data() + at, second.data() + at};
  }
  Target<T, kLayout> target(std::int64_t at = 0) const {
    if constexpr (kLayout == Layout::interleaved)
      return first.data() + 2 * at;
    else
      return Planes<T>{first.data() + at, second.data() + at};
  }
  void fill(std::mt19937& random) {
    std::uniform_real_distribution<double> value(-1, 1);
    for (std::int64_t i = 0; i < length; ++i) set(i, {value(random), value(random)});
  }
  bool sameBits(const Buffer& other) const {
    return std::memcmp(first.data(), other.first.data(), first.size() * sizeof(T)) == 0 &&
           (kLayout == Layout::interleaved ||
            std::memcmp(second.data(), other.second.data(), second.size() * sizeof(T)) == 0);
  }
};

// The radix table of a length f: roots (cos, -sin) of 2 pi j / f, 2f indices 2 (i mod f), the
// matrix of exp(-2 pi i j k / f); each entry rounded from long double.
template <class T>
std::vector<T> radixTable(int f) {
  const std::size_t indexScalars = 2 * f * sizeof(std::int32_t) / sizeof(T);
  std::vector<T> table(2 * f + indexScalars + 2 * f * f);
  for (int j = 0; j < f; ++j) {
    const Wide w = root(f, j, -1);
    table[2 * j] = static_cast<T>(w.real());
    table[2 * j + 1] = static_cast<T>(w.imag());
  }
  std::vector<std::int32_t> index(2 * f);
  for (int i = 0; i < 2 * f; ++i) index[i] = 2 * (i % f);
  std::memcpy(table.data() + 2 * f, index.data(), index.size() * sizeof(std::int32_t));
  T* matrix = table.data() + 2 * f + indexScalars;
  for (int j = 0; j < f; ++j)
    for (int k = 0; k < f; ++k) {
      const Wide w = root(f, std::int64_t{j} * k, -1);
      matrix[2 * (j * f + k)] = static_cast<T>(w.real());
      matrix[2 * (j * f + k) + 1] = static_cast<T>(w.imag());
    }
  return table;
}

// The roots of a length rounded to T, interleaved: the table the twiddles are copied from.
template <class T>
std::vector<T> rootTable(std::int64_t n) {
  std::vector<T> roots(2 * n);
  for (std::int64_t e = 0; e < n; ++e) {
    const Wide w = root(n, e, -1);
    roots[2 * e] = static_cast<T>(w.real());
    roots[2 * e + 1] = static_cast<T>(w.imag());
  }
  return roots;
}

template <class T>
long double epsilon() {
  return std::numeric_limits<T>::epsilon();
}

// ||got - want|| / ||want|| over all entries.
long double relativeError(const std::vector<Wide>& got, const std::vector<Wide>& want) {
  long double error = 0, norm = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    error += std::norm(got[i] - want[i]);
    norm += std::norm(want[i]);
  }
  return std::sqrt(error / norm);
}

template <class T_, Layout kLayout_, Direction kDirection_>
struct Config {
  using T = T_;
  static constexpr Layout kLayout = kLayout_;
  static constexpr Direction kDirection = kDirection_;
  static constexpr int kSign = kDirection_ == Direction::forward ? -1 : 1;
};

template <class C>
class RadixStages : public ::testing::Test {};

using Configs = ::testing::Types<Config<float, Layout::interleaved, Direction::forward>,
                                 Config<float, Layout::interleaved, Direction::inverse>,
                                 Config<double, Layout::interleaved, Direction::forward>,
                                 Config<double, Layout::interleaved, Direction::inverse>,
                                 Config<float, Layout::split, Direction::forward>,
                                 Config<float, Layout::split, Direction::inverse>,
                                 Config<double, Layout::split, Direction::forward>,
                                 Config<double, Layout::split, Direction::inverse>>;
TYPED_TEST_SUITE(RadixStages, Configs);

// The first stage of length f over `count` blocks of `radix` sub-transforms, input stride
// `stride`, against the direct DFT; the dedicated kernel in one call, the generic one per block.
template <class C>
void checkFirst(int f, std::int32_t radix, std::int32_t stride, std::vector<std::int32_t> perm) {
  using T = typename C::T;
  const auto& kernels = stageKernels<T, C::kLayout, C::kDirection>();
  const std::int32_t count = static_cast<std::int32_t>(perm.size());
  const std::int64_t n = std::int64_t{stride} * radix * f;
  Buffer<T, C::kLayout> src(n), dst(std::int64_t{count} * radix * f);
  std::mt19937 random(f * 7919 + radix * 31 + stride);
  src.fill(random);
  const std::vector<T> table = radixTable<T>(f);
  if (f <= kMaxOwnRadix && kernels.first[f] != nullptr) {
    kernels.first[f](src.source(), stride, dst.target(), radix, count,
                     count == 1 ? nullptr : perm.data());
  } else {
    ASSERT_GE(f, 15) << "no first stage for " << f;
    for (std::int32_t i = 0; i < count; ++i)
      kernels.genericFirst(src.source(perm[i]), stride, dst.target(std::int64_t{i} * radix * f), f,
                           radix, table.data());
  }
  if (f <= kMaxOwnRadix && kernels.first[f] != nullptr) {
    // The destination one element further on: the same bits.
    Buffer<T, C::kLayout> moved(dst.length + 1);
    kernels.first[f](src.source(), stride, moved.target(1), radix, count,
                     count == 1 ? nullptr : perm.data());
    for (std::int64_t i = 0; i < dst.length; ++i)
      ASSERT_EQ(moved.get(i + 1), dst.get(i)) << "length " << f << ": moved by one element";
    // Gathered loads give the bits of contiguous ones: each block's inputs packed at stride
    // count in its place, read by the contiguous loaders (one block at stride 1, or the
    // inverted permutation).
    if (stride != count) {
      Buffer<T, C::kLayout> packed(dst.length), again(dst.length);
      std::vector<std::int32_t> order(perm.size());
      std::iota(order.begin(), order.end(), 0);
      for (std::int32_t i = 0; i < count; ++i)
        for (std::int64_t t = 0; t < std::int64_t{radix} * f; ++t)
          packed.set(i + t * count, src.get(perm[i] + t * stride));
      kernels.first[f](packed.source(), count, again.target(), radix, count,
                       count == 1 ? nullptr : order.data());
      EXPECT_TRUE(again.sameBits(dst)) << "length " << f << ", radix " << radix << ", stride "
                                       << stride << ", count " << count << ": packed inputs";
    }
  }
  std::vector<Wide> got, want;
  for (std::int32_t i = 0; i < count; ++i)
    for (std::int32_t q = 0; q < radix; ++q)
      for (int k = 0; k < f; ++k) {
        Wide sum = 0;
        for (int j = 0; j < f; ++j)
          sum +=
              src.get(perm[i] + (q + std::int64_t{j} * radix) * stride) * root(f, j * k, C::kSign);
        want.push_back(sum);
        got.push_back(dst.get((std::int64_t{i} * radix + q) * f + k));
      }
  const long double bound = epsilon<T>() * (f >= 15 ? 64 : 16);
  EXPECT_LE(relativeError(got, want), bound)
      << "length " << f << ", radix " << radix << ", stride " << stride << ", count " << count;
}

TYPED_TEST(RadixStages, FirstStagesOnEveryPath) {
  using C = TypeParam;
  std::vector<int> lengths;
  for (int f = 2; f <= kMaxOwnRadix; ++f)
    if (stageKernels<typename C::T, C::kLayout, C::kDirection>().first[f] != nullptr)
      lengths.push_back(f);
  lengths.insert(lengths.end(), {17, 23});
  for (const int f : lengths) {
    // One block, lanes over the sub-transforms: a full group and a masked one, and a lone one.
    checkFirst<C>(f, 19, 1, {0});
    checkFirst<C>(f, 1, 1, {0});
    // count = stride: the inverted permutation, one masked group and then full ones.
    checkFirst<C>(f, 2, 6, {0, 3, 1, 4, 2, 5});
    std::vector<std::int32_t> perm(21);
    for (int i = 0; i < 21; ++i) perm[i] = (i % 3) * 7 + i / 3;
    checkFirst<C>(f, 3, 21, perm);
    // Fewer blocks than lanes, so that a group's offsets run past the count more than once.
    checkFirst<C>(f, 11, 3, {0, 2, 1});
    // count < stride: gathered blocks, a partial group, and several whole ones before it.
    checkFirst<C>(f, 2, 9, {0, 3, 6, 1, 4});
    std::vector<std::int32_t> spread(37);
    for (int i = 0; i < 37; ++i) spread[i] = (i * 11) % 37 + i % 2 * 37;
    checkFirst<C>(f, 2, 80, spread);
    // One block at a stride, as the recursion calls it: one group, and several whole ones
    // before a masked one, whose indices differ.
    checkFirst<C>(f, 5, 4, {0});
    checkFirst<C>(f, 37, 3, {0});
  }
}

// One pass of radix r over `count` blocks of r m elements, against the DFT of the twiddled
// sub-transforms; in place and out of place alike.
template <class C>
void checkPass(int r, std::int32_t m, std::int32_t count) {
  using T = typename C::T;
  const auto& kernels = stageKernels<T, C::kLayout, C::kDirection>();
  const std::int64_t blockLength = std::int64_t{r} * m, n = blockLength * count;
  Buffer<T, C::kLayout> src(n), dst(n), inPlace(n);
  std::mt19937 random(r * 104729 + m * 31 + count);
  src.fill(random);
  for (std::int64_t i = 0; i < n; ++i) inPlace.set(i, src.get(i));
  const std::vector<T> roots = rootTable<T>(blockLength);
  std::vector<T> twiddles(stageTwiddleScalars(r, m));
  fillStageTwiddles(C::kLayout, twiddles.data(), roots.data(), 1, r, m);
  const std::vector<T> table = radixTable<T>(r);
  const auto run = [&](Source<T, C::kLayout> from, Target<T, C::kLayout> to) {
    if (r <= kMaxOwnRadix && kernels.mid[r] != nullptr) {
      kernels.mid[r](from, to, m, count, twiddles.data());
    } else {
      for (std::int32_t b = 0; b < count; ++b)
        kernels.oddMid(advance(from, b * blockLength), advance(to, b * blockLength), r, m,
                       table.data(), twiddles.data());
    }
  };
  run(src.source(), dst.target());
  run(inPlace.target(), inPlace.target());
  EXPECT_TRUE(dst.sameBits(inPlace)) << "radix " << r << ": in place differs";
  // One element further on: another alignment, the same bits.
  Buffer<T, C::kLayout> moved(n + 1);
  for (std::int64_t i = 0; i < n; ++i) moved.set(i + 1, src.get(i));
  run(moved.source(1), moved.target(1));
  for (std::int64_t i = 0; i < n; ++i)
    ASSERT_EQ(moved.get(i + 1), dst.get(i)) << "radix " << r << ": moved by one element";
  // Blocks side by side in the lanes give each block the bits that it gets alone.
  if (r <= kMaxOwnRadix && kernels.mid[r] != nullptr && count > 1) {
    Buffer<T, C::kLayout> alone(n);
    for (std::int32_t b = 0; b < count; ++b)
      kernels.mid[r](advance(src.source(), b * blockLength),
                     advance(alone.target(), b * blockLength), m, 1, twiddles.data());
    EXPECT_TRUE(alone.sameBits(dst))
        << "radix " << r << ", m " << m << ", count " << count << ": the blocks alone differ";
  }
  std::vector<Wide> got, want;
  for (std::int32_t b = 0; b < count; ++b)
    for (std::int32_t k = 0; k < m; ++k)
      for (int q = 0; q < r; ++q) {
        Wide sum = 0;
        for (int p = 0; p < r; ++p) {
          const Wide w{roots[2 * (p * k)], roots[2 * (p * k) + 1]};
          const Wide x = src.get(b * blockLength + std::int64_t{p} * m + k);
          sum += x * (C::kSign < 0 ? w : std::conj(w)) * root(r, p * q, C::kSign);
        }
        want.push_back(sum);
        got.push_back(dst.get(b * blockLength + std::int64_t{q} * m + k));
      }
  EXPECT_LE(relativeError(got, want), epsilon<T>() * 16)
      << "radix " << r << ", m " << m << ", count " << count;
}

TYPED_TEST(RadixStages, PassesAtEveryWidth) {
  using C = TypeParam;
  std::vector<int> radices;
  for (int r = 2; r <= kMaxOwnRadix; ++r)
    if (stageKernels<typename C::T, C::kLayout, C::kDirection>().mid[r] != nullptr)
      radices.push_back(r);
  radices.insert(radices.end(), {17, 19, 29});
  for (const int r : radices)
    // Lanes across blocks where m is small (whole parts of a vector, a half or a quarter, where
    // the blocks fill it, the last group holding one to four blocks), then over columns with a
    // masked group.
    for (const std::int32_t m : {1, 2, 3, 4, 5, 8, 16, 37})
      for (const std::int32_t count : {1, 3, 6, 7, 9}) checkPass<C>(r, m, count);
}

// The kernels that run a first stage of length f with the pass of radix r over it give the bits
// of the two kernels apart, for every pair they serve: the first stage with its pass over
// `count` blocks as many as the stride (a masked group, then several), and the whole
// transform of two stages from one block, out of place and in place.
template <class C>
void checkFused(int f, int r) {
  using T = typename C::T;
  const auto& kernels = stageKernels<T, C::kLayout, C::kDirection>();
  const std::vector<T> roots = rootTable<T>(std::int64_t{r} * f);
  std::vector<T> twiddles(stageTwiddleScalars(r, f));
  fillStageTwiddles(C::kLayout, twiddles.data(), roots.data(), 1, r, f);
  std::mt19937 random(f * 131 + r);
  if (f <= kMaxFusedRadix && r <= kMaxFusedPassRadix && kernels.firstWithPass[f][r] != nullptr) {
    for (const std::int32_t count : {5, 21}) {
      std::vector<std::int32_t> perm(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) perm[i] = (i * 8) % count;
      const std::int64_t n = std::int64_t{count} * r * f;
      Buffer<T, C::kLayout> src(n), apart(n), fused(n);
      src.fill(random);
      kernels.first[f](src.source(), count, apart.target(), r, count, perm.data());
      kernels.mid[r](apart.source(), apart.target(), f, count, twiddles.data());
      kernels.firstWithPass[f][r](src.source(), count, fused.target(), count, perm.data(),
                                  twiddles.data());
      EXPECT_TRUE(fused.sameBits(apart)) << "first " << f << " with radix " << r << ", " << count;
    }
  }
  const auto twoStages =
      f == 16 ? (r <= kMaxSixteenPointRadix ? kernels.twoStagesOfSixteen[r] : nullptr)
      : f <= kMaxFusedRadix && r <= kMaxTwoStageRadix ? kernels.twoStages[f][r]
                                                      : nullptr;
  if (twoStages != nullptr) {
    const std::int64_t n = std::int64_t{r} * f;
    Buffer<T, C::kLayout> src(n), work(n), apart(n), whole(n), inPlace(n);
    src.fill(random);
    for (std::int64_t i = 0; i < n; ++i) inPlace.set(i, src.get(i));
    kernels.first[f](src.source(), 1, work.target(), r, 1, nullptr);
    kernels.mid[r](work.source(), apart.target(), f, 1, twiddles.data());
    twoStages(src.source(), whole.target(), twiddles.data());
    twoStages(inPlace.source(), inPlace.target(), twiddles.data());
    EXPECT_TRUE(whole.sameBits(apart)) << "two stages " << f << " and " << r;
    EXPECT_TRUE(inPlace.sameBits(apart)) << "two stages " << f << " and " << r << " in place";
  }
}

TYPED_TEST(RadixStages, FusedStagesGiveTheBitsOfTheStagesApart) {
  using C = TypeParam;
  const auto& kernels = stageKernels<typename C::T, C::kLayout, C::kDirection>();
  // Those of 1536, 60, 2187, 48 and 1701 points: interleaved 3 under 4, 6 under 10 and 3 under
  // 9; split 4 under 3 and, in single precision, 16 under 3 and 7 under 3.
  if constexpr (C::kLayout == Layout::interleaved) {
    EXPECT_NE(kernels.firstWithPass[3][4], nullptr);
    EXPECT_NE(kernels.twoStages[6][10], nullptr);
    EXPECT_NE(kernels.firstWithPass[3][9], nullptr);
  } else {
    EXPECT_NE(kernels.firstWithPass[4][3], nullptr);
    EXPECT_EQ(kernels.twoStagesOfSixteen[3] != nullptr, sizeof(typename C::T) == 4);
    EXPECT_EQ(kernels.firstWithPass[7][3] != nullptr, sizeof(typename C::T) == 4);
  }
  for (const int f : {2, 3, 4, 5, 6, 7, 8, 16})
    for (int r = 2; r <= kMaxTwoStageRadix; ++r) checkFused<C>(f, r);
}

// The transforms of three stages over a first stage of 8 points give the bits of the three
// kernels apart, out of place and in place: those of 72 and 96 points in split single
// precision (r_1 r_0 = 3 3 and 4 3), and of every pair of radices that they serve.
TYPED_TEST(RadixStages, ThreeStagesGiveTheBitsOfTheStagesApart) {
  using C = TypeParam;
  using T = typename C::T;
  const auto& kernels = stageKernels<T, C::kLayout, C::kDirection>();
  const bool splitSingle = C::kLayout == Layout::split && sizeof(T) == 4;
  EXPECT_EQ(kernels.threeStagesOfEight[3][3] != nullptr, splitSingle);
  EXPECT_EQ(kernels.threeStagesOfEight[4][3] != nullptr, splitSingle);
  for (int inner = 2; inner <= kMaxEightPointRadix; ++inner)
    for (int outer = 2; outer <= kMaxEightPointRadix; ++outer) {
      const auto three = kernels.threeStagesOfEight[inner][outer];
      if (three == nullptr) continue;
      const std::int64_t n = std::int64_t{8} * inner * outer;
      const std::vector<T> roots = rootTable<T>(n);
      std::vector<T> outerTwiddles(stageTwiddleScalars(outer, 8 * inner));
      std::vector<T> innerTwiddles(stageTwiddleScalars(inner, 8));
      fillStageTwiddles(C::kLayout, outerTwiddles.data(), roots.data(), 1, outer, 8 * inner);
      fillStageTwiddles(C::kLayout, innerTwiddles.data(), roots.data(), outer, inner, 8);
      std::vector<std::int32_t> perm(static_cast<std::size_t>(outer));
      std::iota(perm.begin(), perm.end(), 0);
      std::mt19937 random(static_cast<unsigned>(n));
      Buffer<T, C::kLayout> src(n), work(n), apart(n), whole(n), inPlace(n);
      src.fill(random);
      for (std::int64_t i = 0; i < n; ++i) inPlace.set(i, src.get(i));
      kernels.first[8](src.source(), outer, work.target(), inner, outer, perm.data());
      kernels.mid[inner](work.source(), work.target(), 8, outer, innerTwiddles.data());
      kernels.mid[outer](work.source(), apart.target(), 8 * inner, 1, outerTwiddles.data());
      three(src.source(), whole.target(), outerTwiddles.data(), innerTwiddles.data());
      three(inPlace.source(), inPlace.target(), outerTwiddles.data(), innerTwiddles.data());
      EXPECT_TRUE(whole.sameBits(apart)) << inner << " under " << outer;
      EXPECT_TRUE(inPlace.sameBits(apart)) << inner << " under " << outer << " in place";
    }
}

// Calls with no blocks, no sub-transforms or no columns write nothing: the fenced junk keeps
// every byte.
TYPED_TEST(RadixStages, EmptyCallsWriteNothing) {
  using C = TypeParam;
  using T = typename C::T;
  const auto& kernels = stageKernels<T, C::kLayout, C::kDirection>();
  const std::int32_t perm[1] = {0};
  Buffer<T, C::kLayout> data(64);
  const std::vector<T> table = radixTable<T>(17);
  const std::vector<T> twiddles(2 * 16 * 8, T(0));
  const auto untouched = [&] {
    return vyx::test::everyByteIs(data.first.rawBytes(), vyx::test::kJunk) &&
           vyx::test::everyByteIs(data.second.rawBytes(), vyx::test::kJunk);
  };
  for (int f = 2; f <= kMaxOwnRadix; ++f) {
    if (kernels.first[f] != nullptr) {
      kernels.first[f](data.source(), 1, data.target(), 3, 0, perm);
      kernels.first[f](data.source(), 1, data.target(), 0, 2, perm);
      EXPECT_TRUE(untouched()) << "first stage " << f;
    }
    if (kernels.mid[f] != nullptr) {
      for (const std::int32_t count : {0, 1, 3})
        kernels.mid[f](data.source(), data.target(), 0, count, twiddles.data());
      kernels.mid[f](data.source(), data.target(), 2, 0, twiddles.data());
      EXPECT_TRUE(untouched()) << "pass " << f;
    }
  }
  kernels.genericFirst(data.source(), 1, data.target(), 17, 0, table.data());
  kernels.oddMid(data.source(), data.target(), 17, 0, table.data(), twiddles.data());
  EXPECT_TRUE(untouched()) << "odd radix";
}

}  // namespace
}  // namespace vyx::radix
