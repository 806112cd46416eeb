// Square roots: real floats to the bit with their special values and warning, complex floats
// to a bound relative to the root's magnitude over the whole range, integers against the
// exact rule (8- and 16-bit sources exhaustively).
#include <gtest/gtest.h>
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fenced;

class Root : public vyx::test::FpEnvironmentTest {};

constexpr std::uint32_t kInvalidFlag = 0x1;

template <class F>
void checkRealRoots(VyxStatus (*sqrtOf)(const F*, F*, int), VyxStatus (*inPlace)(F*, int)) {
  for (int len : {1, 7, 15, 16, 17, 31, 32, 33, 49}) {
    auto x = vyx::test::seededValues<F>(len, 31);
    for (F& v : x)
      if (std::signbit(v) && !std::isnan(v) && v != 0) v = -v;  // no negatives here
    Fenced<F> src(len), dst(len);
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(sqrtOf(src.data(), dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const F expected = std::sqrt(x[i]);
      ASSERT_TRUE(vyx::test::sameBits(dst[i], expected) ||
                  (std::isnan(dst[i]) && std::isnan(expected)))
          << x[i] << " gave " << dst[i];
    }
    // One negative element, wherever it lies, warns and leaves no invalid flag.
    for (int at : {0, len / 2, len - 1}) {
      std::copy(x.begin(), x.end(), src.data());
      src[at] = F(-1);
      _mm_setcsr(_mm_getcsr() & ~0x3FU);
      ASSERT_EQ(inPlace(src.data(), len), vyxStsWarnSqrtNegative) << len << " " << at;
      EXPECT_EQ(_mm_getcsr() & kInvalidFlag, 0U);
      EXPECT_TRUE(std::isnan(src[at]));
      EXPECT_TRUE(std::signbit(src[at]));  // the default NaN
    }
  }
  const F specials[] = {F(4), -F(0), std::numeric_limits<F>::infinity(),
                        -std::numeric_limits<F>::quiet_NaN(), F(9)};
  F out[5];
  ASSERT_EQ(sqrtOf(specials, out, 5), vyxStsOk);
  EXPECT_EQ(out[0], F(2));
  EXPECT_TRUE(std::signbit(out[1]) && out[1] == 0);
  EXPECT_EQ(out[2], std::numeric_limits<F>::infinity());
  EXPECT_TRUE(std::isnan(out[3]));
  EXPECT_EQ(out[4], F(3));
  const F minusInfinity = -std::numeric_limits<F>::infinity();
  EXPECT_EQ(sqrtOf(&minusInfinity, out, 1), vyxStsWarnSqrtNegative);
}

TEST_F(Root, RealFloats) {
  checkRealRoots<float>(vyxsSqrt_32f, vyxsSqrt_32f_I);
  checkRealRoots<double>(vyxsSqrt_64f, vyxsSqrt_64f_I);
  // A caller's invalid flag stays raised.
  _mm_setcsr(_mm_getcsr() | kInvalidFlag);
  float x = -1, y;
  EXPECT_EQ(vyxsSqrt_32f(&x, &y, 1), vyxStsWarnSqrtNegative);
  EXPECT_EQ(_mm_getcsr() & kInvalidFlag, kInvalidFlag);
}

// Each part within the bound times the root's magnitude, against a long double root.
template <class E, class F>
void checkComplexRoots(VyxStatus (*sqrtOf)(const E*, E*, int), VyxStatus (*inPlace)(E*, int),
                       double bound) {
  std::vector<F> parts;
  std::mt19937_64 random(32);
  for (int i = 0; i < 2 * 67; ++i) {
    const int exponent =
        static_cast<int>(random() % (2 * std::numeric_limits<F>::max_exponent - 40)) -
        std::numeric_limits<F>::max_exponent + 20;
    const F mantissa = static_cast<F>(static_cast<double>(random() % 1000000) / 500000.0 - 1.0);
    parts.push_back(std::ldexp(mantissa, exponent));
  }
  const F edge[] = {std::numeric_limits<F>::max(),
                    0,
                    std::numeric_limits<F>::denorm_min(),
                    0,
                    -std::numeric_limits<F>::max(),
                    std::numeric_limits<F>::max(),
                    F(1e20f),
                    0};
  std::copy(std::begin(edge), std::end(edge), parts.begin());
  const int len = static_cast<int>(parts.size() / 2);
  Fenced<E> src(len), dst(len);
  std::memcpy(src.data(), parts.data(), parts.size() * sizeof(F));
  ASSERT_EQ(sqrtOf(src.data(), dst.data(), len), vyxStsOk);
  for (int i = 0; i < len; ++i) {
    using Wide = long double;
    const std::complex<Wide> root = std::sqrt(
        std::complex<Wide>(static_cast<Wide>(parts[2 * i]), static_cast<Wide>(parts[2 * i + 1])));
    const Wide scale = std::abs(root) * static_cast<Wide>(bound) *
                       static_cast<Wide>(std::numeric_limits<F>::epsilon());
    EXPECT_LE(std::fabs(static_cast<Wide>(dst[i].re) - root.real()), scale)
        << parts[2 * i] << ", " << parts[2 * i + 1];
    EXPECT_LE(std::fabs(static_cast<Wide>(dst[i].im) - root.imag()), scale)
        << parts[2 * i] << ", " << parts[2 * i + 1];
  }
  ASSERT_EQ(inPlace(src.data(), len), vyxStsOk);
  EXPECT_EQ(std::memcmp(src.data(), dst.data(), len * sizeof(E)), 0);

  const E stated[] = {{3, 4}, {3, -4}, {-3, 4}, {-4, 0}, {-4, -F(0)}, {0, 0}};
  const E roots[] = {{2, 1}, {2, -1}, {1, 2}, {0, 2}, {0, 2}, {0, 0}};
  E out[6];
  ASSERT_EQ(sqrtOf(stated, out, 6), vyxStsOk);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(out[i].re, roots[i].re) << i;
    EXPECT_EQ(out[i].im, roots[i].im) << i;
  }
}

TEST_F(Root, ComplexFloatsOverTheWholeRange) {
  checkComplexRoots<Vyx32fc, float>(vyxsSqrt_32fc, vyxsSqrt_32fc_I, 8);
  checkComplexRoots<Vyx64fc, double>(vyxsSqrt_64fc, vyxsSqrt_64fc_I, 8);
  const Vyx32fc infinite = {std::numeric_limits<float>::infinity(), 1};
  Vyx32fc out;
  ASSERT_EQ(vyxsSqrt_32fc(&infinite, &out, 1), vyxStsOk);
  EXPECT_TRUE(std::isnan(out.re) && std::isnan(out.im));
}

// min(MAX, RNE(sqrt(max(x, 0)) * 2^-sf)) in long double, exact enough for sources below 2^32.
template <class T>
T rootRule(std::int64_t x, int sf) {
  if (x <= 0) return 0;
  const int clamped = std::clamp(sf, -40, 40);
  const long double r = std::sqrt(static_cast<long double>(x)) * std::ldexp(1.0L, -clamped);
  return static_cast<T>(std::min<long double>(std::nearbyint(r), std::numeric_limits<T>::max()));
}

template <class T>
void checkEveryValue(VyxStatus (*sqrtOf)(const T*, T*, int, int),
                     VyxStatus (*inPlace)(T*, int, int)) {
  constexpr int kAll = 1 << (8 * sizeof(T));
  Fenced<T> src(kAll), dst(kAll);
  for (int i = 0; i < kAll; ++i) src[i] = static_cast<T>(i);
  const VyxStatus expected = std::is_signed_v<T> ? vyxStsWarnSqrtNegative : vyxStsOk;
  for (int sf : vyx::test::kScaleFactors) {
    ASSERT_EQ(sqrtOf(src.data(), dst.data(), kAll, sf), expected);
    for (int i = 0; i < kAll; ++i)
      ASSERT_EQ(dst[i], rootRule<T>(src[i], sf)) << +src[i] << " sf " << sf;
  }
  for (int sf = -20; sf <= 20; ++sf) {
    ASSERT_EQ(sqrtOf(src.data(), dst.data(), 63, sf), std::is_signed_v<T> ? vyxStsOk : vyxStsOk);
    for (int i = 0; i < 63; ++i)
      ASSERT_EQ(dst[i], rootRule<T>(src[i], sf)) << +src[i] << " sf " << sf;
  }
  ASSERT_EQ(inPlace(src.data(), kAll, 1), expected);
  for (int i = 0; i < kAll; ++i) ASSERT_EQ(src[i], rootRule<T>(static_cast<T>(i), 1));
}

TEST_F(Root, IntegersOfEveryValue) {
  checkEveryValue<Vyx8u>(vyxsSqrt_8u_Sfs, vyxsSqrt_8u_ISfs);
  checkEveryValue<Vyx16s>(vyxsSqrt_16s_Sfs, vyxsSqrt_16s_ISfs);
  checkEveryValue<Vyx16u>(vyxsSqrt_16u_Sfs, vyxsSqrt_16u_ISfs);
  constexpr int len = 67;
  const auto x = vyx::test::seededValues<Vyx32s>(len, 33);
  for (int sf : vyx::test::kScaleFactors) {
    Fenced<Vyx32s> src(len);
    Fenced<Vyx16s> dst(len);
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(vyxsSqrt_32s16s_Sfs(src.data(), dst.data(), len, sf), vyxStsWarnSqrtNegative);
    for (int i = 0; i < len; ++i)
      ASSERT_EQ(dst[i], rootRule<Vyx16s>(x[i], sf)) << x[i] << " sf " << sf;
  }
  const Vyx32s positive[3] = {2147483647, 36, 100};
  Vyx16s out[3];
  ASSERT_EQ(vyxsSqrt_32s16s_Sfs(positive, out, 3, 2), vyxStsOk);
  EXPECT_EQ(out[1], 2);
  EXPECT_EQ(out[2], 2);
}

// The complex 16-bit root by its own formula: at sf 0 from the rounded integer magnitude in
// single precision, elsewhere in long double with A - |re| as im^2 / (A + |re|), which does
// not cancel.
Vyx16sc complexRule(int re, int im, int sf) {
  if (sf >= 9) return {0, 0};
  float r, i;
  if (sf == 0) {
    const std::uint32_t n =
        static_cast<std::uint32_t>(std::int64_t{re} * re + std::int64_t{im} * im);
    std::uint32_t m = static_cast<std::uint32_t>(std::sqrt(static_cast<float>(n)));
    if (n - m > m * m) ++m;
    r = std::nearbyint(std::sqrt((static_cast<float>(m) + re) * 0.5f));
    i = std::nearbyint(std::sqrt((static_cast<float>(m) - re) * 0.5f));
    if (im < 0) i = -i;
    return {static_cast<Vyx16s>(r), static_cast<Vyx16s>(i)};
  }
  const long double a = std::sqrt(static_cast<long double>(re) * re + im * im),
                    c = std::ldexp(1.0L, -2 * std::max(sf, -40) - 1);
  const long double far = a + std::abs(re), near = far == 0 ? 0 : im * im / far;
  const long double dr = std::nearbyint(std::min(std::sqrt((re < 0 ? near : far) * c), 32767.0L));
  long double di = std::nearbyint(std::min(std::sqrt((re < 0 ? far : near) * c), 32768.0L));
  if (im < 0) di = -di;
  return {static_cast<Vyx16s>(dr), static_cast<Vyx16s>(std::min(di, 32767.0L))};
}

TEST_F(Root, ComplexIntegers) {
  constexpr int len = 67;
  auto parts = vyx::test::seededValues<Vyx16s>(2 * len, 34);
  for (int sf : vyx::test::kScaleFactors) {
    Fenced<Vyx16sc> src(len), dst(len);
    std::memcpy(src.data(), parts.data(), 4 * len);
    ASSERT_EQ(vyxsSqrt_16sc_Sfs(src.data(), dst.data(), len, sf), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const Vyx16sc expected = complexRule(parts[2 * i], parts[2 * i + 1], sf);
      ASSERT_EQ(dst[i].re, expected.re) << parts[2 * i] << ", " << parts[2 * i + 1] << " sf " << sf;
      ASSERT_EQ(dst[i].im, expected.im) << parts[2 * i] << ", " << parts[2 * i + 1] << " sf " << sf;
    }
    ASSERT_EQ(vyxsSqrt_16sc_ISfs(src.data(), len, sf), vyxStsOk);
    EXPECT_EQ(std::memcmp(src.data(), dst.data(), 4 * len), 0);
  }
  const Vyx16sc z[3] = {{-4, -1}, {32767, 32767}, {1, 0}};
  Vyx16sc out[3];
  ASSERT_EQ(vyxsSqrt_16sc_Sfs(z, out, 3, -8), vyxStsOk);
  EXPECT_EQ(out[1].re, 32767);
  EXPECT_EQ(out[1].im, 21089);
  EXPECT_EQ(out[2].re, 256);
  // A small part beside a large one: the difference of |z| and the large part, magnified by
  // a negative scale factor, must keep its digits (452.50001, 30441.4995, 23408.499).
  const Vyx16sc thin[3] = {{-20976, 1}, {18984, 1}, {-32105, 1}};
  for (auto [i, sf, re, im] :
       {std::tuple{0, -17, 453, 32767}, {1, -23, 32767, 30441}, {2, -23, 23408, 32767}}) {
    ASSERT_EQ(vyxsSqrt_16sc_Sfs(thin + i, out, 1, sf), vyxStsOk);
    EXPECT_EQ(out[0].re, re) << thin[i].re << " sf " << sf;
    EXPECT_EQ(out[0].im, im) << thin[i].re << " sf " << sf;
  }
  ASSERT_EQ(vyxsSqrt_16sc_Sfs(z, out, 1, 0), vyxStsOk);
  EXPECT_EQ(out[0].re, 0);
  EXPECT_EQ(out[0].im, -2);
  // At scale factor 0 the parts come from the integer modulus M = RNE(|z|), which the
  // caller's truncation shows: (-2, 3) has M = 4 (|z| = 3.606), so re = trunc(sqrt(1)) = 1
  // and im = trunc(sqrt(3)) = 1; (-300, -261) has M = 398, re = trunc(sqrt(49)) = 7 and im =
  // -trunc(sqrt(349)) = -18.
  const Vyx16sc truncated[2] = {{-2, 3}, {-300, -261}};
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x6000);
  ASSERT_EQ(vyxsSqrt_16sc_Sfs(truncated, out, 2, 0), vyxStsOk);
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  EXPECT_EQ(out[0].re, 1);
  EXPECT_EQ(out[0].im, 1);
  EXPECT_EQ(out[1].re, 7);
  EXPECT_EQ(out[1].im, -18);
  // A part is converted, then negated: rounded down, (-300, -300) gives im = -floor(19.03) =
  // -19 at scale factor 0 and -floor(9.515) = -9 at 1.
  const Vyx16sc down[1] = {{-300, -300}};
  for (auto [sf, re, im] : {std::tuple{0, 7, -19}, {1, 3, -9}}) {
    _mm_setcsr(vyx::test::kDefaultMxcsr | 0x2000);
    ASSERT_EQ(vyxsSqrt_16sc_Sfs(down, out, 1, sf), vyxStsOk);
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(out[0].re, re) << sf;
    EXPECT_EQ(out[0].im, im) << sf;
  }
}

TEST_F(Root, ArgumentChecks) {
  Fenced<float> a(2), d(2);
  EXPECT_EQ(vyxsSqrt_32f(nullptr, d.data(), 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqrt_32f(a.data(), d.data(), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsSqrt_16sc_ISfs(nullptr, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqrt_8u_Sfs(reinterpret_cast<Vyx8u*>(a.data()), nullptr, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqrt_32s16s_Sfs(reinterpret_cast<Vyx32s*>(a.data()),
                                reinterpret_cast<Vyx16s*>(d.data()), -1, 0),
            vyxStsBadSize);
  EXPECT_TRUE(vyx::test::everyByteIs(d.rawBytes(), vyx::test::kJunk));
}

// Under a caller's flush-to-zero and denormals-are-zero, the rescaled double complex root of a
// normal element with a normal root keeps the default environment's bits (it was 3.8e6 ulp off).
TEST_F(Root, ComplexDoubleRootUnderCallersFlushing) {
  const Vyx64fc z{-0x1.deb112c6887fcp-500, 0x1.13ea5b1195ff8p-513};
  Vyx64fc r[2]{};
  for (const bool flushing : {false, true})
    ASSERT_EQ(vyx::test::underCallersFlushing(flushing,
                                              [&] { return vyxsSqrt_64fc(&z, &r[flushing], 1); }),
              vyxStsOk);
  EXPECT_TRUE(vyx::test::sameBits(r[1].re, r[0].re) && vyx::test::sameBits(r[1].im, r[0].im));
}

// The smaller part of a double complex root, |im| / (2w), keeps the bits it has in the denormal
// range: rescaling a large element (by 2^-600) and halving a denormal imaginary part had made
// both of these zeros.
TEST_F(Root, ComplexDoubleRootKeepsADenormalPart) {
  const Vyx64fc z[] = {{std::numeric_limits<double>::max(), -0x1.91de67f1cf7c6p-533},
                       {-0x1.9c158e4fecc3cp-18, -0x1p-1074}};
  Vyx64fc r[2];
  ASSERT_EQ(vyxsSqrt_64fc(z, r, 2), vyxStsOk);
  for (int i = 0; i < 2; ++i) {
    using Wide = long double;
    const Wide re = z[i].re, im = z[i].im;
    const Wide w = std::sqrt((std::fabs(re) + std::hypot(re, im)) / 2);
    const Wide small = -std::fabs(im) / (2 * w);
    const double got = re >= 0 ? r[i].im : r[i].re;
    EXPECT_NE(got, 0.0) << i;
    EXPECT_LE(std::fabs(static_cast<Wide>(got) - (re >= 0 ? small : -small)), 0x1p-1074L) << i;
  }
}

// A zero element of the 16-bit complex root raises no flag off scale factor 0, where the part
// that would cancel is taken as a quotient (0 / 0 had raised invalid, and trapped a caller who
// unmasks it).
TEST_F(Root, ComplexIntegerRootOfZeroRaisesNothing) {
  const Vyx16sc z[] = {{0, 0}, {3, 4}, {0, 0}};
  for (const int sf : {-3, 1, 5}) {
    Vyx16sc r[3];
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsSqrt_16sc_Sfs(z, r, 3, sf), vyxStsOk);
    EXPECT_EQ(_mm_getcsr() & kInvalidFlag, 0U) << sf;
    EXPECT_EQ(r[0].re, 0);
    EXPECT_EQ(r[0].im, 0);
    EXPECT_EQ(r[2].re, 0);
    EXPECT_EQ(r[2].im, 0);
  }
}

}  // namespace
