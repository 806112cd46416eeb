// Complex split and join, conjugation, reversal, byte order and NaN replacement: moves of bit
// patterns, checked bit for bit against the definitions over fenced arrays at every length
// around the vector widths, fenced before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "convert/conj_flip.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::sameBits;

// The lengths sit on and beside multiples of 8, 16, 32, 64 and 128, so that full vectors, tails
// and their boundaries all take part.
const std::vector<int> kLengths = {1,  2,  3,  4,  7,  8,  9,  15, 16,  17,  31,  32,
                                   33, 47, 48, 49, 56, 63, 64, 65, 127, 128, 129, 200};

// Complex values are built from 2n seeded parts copied as bytes, which keeps NaN patterns intact.
// This needs re and im to lie side by side without padding.
template <class T>
std::vector<T> valuesOf(std::size_t n, std::uint64_t seed) {
  if constexpr (std::is_same_v<T, Vyx16sc> || std::is_same_v<T, Vyx32fc> ||
                std::is_same_v<T, Vyx64fc>) {
    using P = decltype(T{}.re);
    const auto parts = vyx::test::seededValues<P>(2 * n, seed);
    std::vector<T> v(n);
    std::memcpy(v.data(), parts.data(), n * sizeof(T));
    return v;
  } else {
    return vyx::test::seededValues<T>(n, seed);
  }
}

// Copies a.size() elements, so v must hold at least that many.
template <class T>
void fill(const Fenced<T>& a, const std::vector<T>& v) {
  std::memcpy(a.data(), v.data(), a.size() * sizeof(T));
}

// C is the complex type and P the type of its parts; both are deduced from the four functions.
template <class C, class P>
void checkSplitAndJoin(VyxStatus (*real)(const C*, P*, int), VyxStatus (*imag)(const C*, P*, int),
                       VyxStatus (*split)(const C*, P*, P*, int),
                       VyxStatus (*join)(const P*, const P*, C*, int)) {
  for (Fence fence : {Fence::After, Fence::Before})
    for (int n : kLengths) {
      const std::vector<C> v = valuesOf<C>(n, n);
      Fenced<C> src(n, fence), joined(n, fence);
      Fenced<P> re(n, fence), im(n, fence), re2(n, fence), im2(n, fence);
      fill(src, v);
      // The combined split and the single-part functions write to separate arrays, so that neither
      // can hide an element the other missed.
      ASSERT_EQ(split(src.data(), re.data(), im.data(), n), vyxStsOk);
      ASSERT_EQ(real(src.data(), re2.data(), n), vyxStsOk);
      ASSERT_EQ(imag(src.data(), im2.data(), n), vyxStsOk);
      for (int i = 0; i < n; ++i) {
        // The comparison is by bits because the seeded parts may hold values for which == says too
        // little, such as NaN or a zero of the wrong sign.
        ASSERT_TRUE(sameBits(re[i], v[i].re) && sameBits(re2[i], v[i].re)) << n << " " << i;
        ASSERT_TRUE(sameBits(im[i], v[i].im) && sameBits(im2[i], v[i].im)) << n << " " << i;
      }
      // Joining the parts that were just split must restore the source byte for byte.
      ASSERT_EQ(join(re.data(), im.data(), joined.data(), n), vyxStsOk);
      ASSERT_EQ(std::memcmp(joined.data(), v.data(), n * sizeof(C)), 0) << n;
      // A missing part is +0.
      ASSERT_EQ(join(nullptr, im.data(), joined.data(), n), vyxStsOk);
      // P{} is +0, and a bit comparison would reject -0 in its place.
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(joined[i].re, P{}) && sameBits(joined[i].im, v[i].im));
      ASSERT_EQ(join(re.data(), nullptr, joined.data(), n), vyxStsOk);
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(joined[i].re, v[i].re) && sameBits(joined[i].im, P{}));
    }
}

TEST(ComplexParts, SplitAndJoinMoveBitsAndMissingPartsAreZero) {
  checkSplitAndJoin(vyxsReal_16sc, vyxsImag_16sc, vyxsCplxToReal_16sc, vyxsRealToCplx_16s);
  checkSplitAndJoin(vyxsReal_32fc, vyxsImag_32fc, vyxsCplxToReal_32fc, vyxsRealToCplx_32f);
  checkSplitAndJoin(vyxsReal_64fc, vyxsImag_64fc, vyxsCplxToReal_64fc, vyxsRealToCplx_64f);
}

TEST(ComplexParts, ChecksInTheirOrder) {
  Vyx32fc c{1, 2};
  Vyx32f re = 0, im = 0;
  // With a valid destination the bad size is reported before the two missing parts. A null
  // destination, two calls down, is reported before the size.
  EXPECT_EQ(vyxsRealToCplx_32f(nullptr, nullptr, &c, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsRealToCplx_32f(nullptr, nullptr, &c, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsRealToCplx_32f(&re, &im, nullptr, 0), vyxStsNullPointer);
  // The _L form looks at the size first, so the same null destination with length 0 now gives a
  // size error.
  EXPECT_EQ(vyxsRealToCplx_32f_L(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsRealToCplx_64f_L(nullptr, nullptr, nullptr, 5), vyxStsNullPointer);
  EXPECT_EQ(vyxsCplxToReal_32fc_L(nullptr, nullptr, nullptr, -1), vyxStsBadSize);
  EXPECT_EQ(vyxsCplxToReal_32fc_L(&c, &re, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsCplxToReal_32fc(&c, &re, &im, 0), vyxStsBadSize);
  // The form without _L reports the null pointers before the zero length, the opposite of the _L
  // calls around it.
  EXPECT_EQ(vyxsReal_64fc(nullptr, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConj_32fc_I_L(nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsConj_64fc_L(nullptr, nullptr, 3), vyxStsNullPointer);
  // The refused calls have left c alone. The split must come before the conjugation that follows,
  // which overwrites c through equal source and destination pointers.
  EXPECT_EQ(c.re, 1);
  ASSERT_EQ(vyxsCplxToReal_32fc_L(&c, &re, &im, 1), vyxStsOk);
  ASSERT_EQ(vyxsConj_32fc_L(&c, &c, 1), vyxStsOk);
  EXPECT_EQ(re, 1);
  EXPECT_EQ(c.im, -2);
}

template <class C>
C conjugateOf(C x) {
  if constexpr (std::is_same_v<C, Vyx16sc>) {
    // The negative of -32768 does not fit in 16 bits, so the result saturates to 32767.
    x.im = x.im == -32768 ? 32767 : static_cast<Vyx16s>(-x.im);
  } else {
    using P = decltype(x.re);
    using Bits = std::conditional_t<sizeof(P) == 4, std::uint32_t, std::uint64_t>;
    // Only the sign bit changes, bit 31 or bit 63. Zeros and NaNs change sign as well, and a NaN
    // payload stays as it was.
    x.im = std::bit_cast<P>(std::bit_cast<Bits>(x.im) ^ (Bits{1} << (8 * sizeof(P) - 1)));
  }
  return x;
}

template <class C>
void checkConjugates(VyxStatus (*conj)(const C*, C*, int), VyxStatus (*inPlace)(C*, int),
                     VyxStatus (*flipped)(const C*, C*, int)) {
  for (Fence fence : {Fence::After, Fence::Before})
    for (int n : kLengths) {
      std::vector<C> v = valuesOf<C>(n, 3 * n);
      // This puts the saturating case at every length. The real part must stay -32768 while the
      // imaginary part becomes 32767.
      if constexpr (std::is_same_v<C, Vyx16sc>) v[0] = {-32768, -32768};
      Fenced<C> src(n, fence), dst(n, fence), same(n, fence);
      fill(src, v);
      fill(same, v);
      ASSERT_EQ(conj(src.data(), dst.data(), n), vyxStsOk);
      for (int i = 0; i < n; ++i) ASSERT_TRUE(sameBits(dst[i], conjugateOf(v[i])));
      // dst has just been checked element by element, so it serves as the reference for the
      // in-place form and for equal pointers.
      ASSERT_EQ(inPlace(same.data(), n), vyxStsOk);
      ASSERT_EQ(std::memcmp(same.data(), dst.data(), n * sizeof(C)), 0);
      ASSERT_EQ(conj(src.data(), src.data(), n), vyxStsOk);
      ASSERT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(C)), 0);
      // The call with equal pointers has conjugated src, so it is filled again before the reversed
      // form reads it.
      fill(src, v);
      ASSERT_EQ(flipped(src.data(), dst.data(), n), vyxStsOk);
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(dst[i], conjugateOf(v[n - 1 - i]))) << n << " " << i;
    }
}

// The reversed-conjugate kernels of the packed spectra: source elements 1 .. k and destination
// elements k + 2 .. 2k + 1 of one array, fenced on either side; elements 0 .. k + 1 stay.
template <class C>
void checkConjFlipInOneArray(void (*kernel)(const C*, C*, std::int64_t)) {
  for (Fence fence : {Fence::After, Fence::Before})
    for (int k : kLengths) {
      // For k = 3 the array has 8 elements: the source is 1 to 3 and the destination 5 to 7, so
      // a[5] is the conjugate of v[3] and a[7] that of v[1].
      const std::int64_t n = 2 * static_cast<std::int64_t>(k) + 2;
      const std::vector<C> v = valuesOf<C>(n, 7 * k);
      Fenced<C> a(n, fence);
      fill(a, v);
      kernel(a.data() + 1, a.data() + k + 2, k);
      // Element k + 1 lies between source and destination. A wide store that starts one element
      // too low would change it and fail here.
      ASSERT_EQ(std::memcmp(a.data(), v.data(), (k + 2) * sizeof(C)), 0) << k;
      for (int i = 0; i < k; ++i)
        ASSERT_TRUE(sameBits(a[k + 2 + i], conjugateOf(v[k - i]))) << k << " " << i;
    }
}

// These kernels are called directly and return no status, so only the array contents can show an
// error.
TEST(Conjugate, ReversedKernelsWithinOneArray) {
  checkConjFlipInOneArray<Vyx32fc>(vyx::ownsConjFlip_32fc);
  checkConjFlipInOneArray<Vyx64fc>(vyx::ownsConjFlip_64fc);
}

TEST(Conjugate, ForwardInPlaceAndReversed) {
  checkConjugates(vyxsConj_16sc, vyxsConj_16sc_I, vyxsConjFlip_16sc);
  checkConjugates(vyxsConj_32fc, vyxsConj_32fc_I, vyxsConjFlip_32fc);
  checkConjugates(vyxsConj_64fc, vyxsConj_64fc_I, vyxsConjFlip_64fc);
  // The imaginary part +0 must become -0. Computing 0 - x would give +0 here, so the sign bit is
  // checked.
  const Vyx32fc one{1, 0};
  Vyx32fc out;
  ASSERT_EQ(vyxsConj_32fc(&one, &out, 1), vyxStsOk);
  EXPECT_TRUE(std::signbit(out.im));
}

// Count is deduced, so one template covers the int lengths and the length type of the _L
// functions.
template <class T, class Count>
void checkFlip(VyxStatus (*flip)(const T*, T*, Count), VyxStatus (*inPlace)(T*, Count)) {
  for (Fence fence : {Fence::After, Fence::Before})
    for (int n : kLengths) {
      const std::vector<T> v = valuesOf<T>(n, 5 * n);
      Fenced<T> src(n, fence), dst(n, fence), same(n, fence);
      fill(src, v);
      fill(same, v);
      ASSERT_EQ(flip(src.data(), dst.data(), n), vyxStsOk);
      // The mirrored element is compared by bits, so a NaN has to arrive unchanged.
      for (int i = 0; i < n; ++i) ASSERT_TRUE(sameBits(dst[i], v[n - 1 - i])) << n << " " << i;
      ASSERT_EQ(inPlace(same.data(), n), vyxStsOk);
      ASSERT_EQ(std::memcmp(same.data(), dst.data(), n * sizeof(T)), 0) << n;
      // The two-pointer form must also accept equal pointers. A plain forward copy would fail:
      // with n = 2 it overwrites the first element before that element has been moved to the end.
      ASSERT_EQ(flip(src.data(), src.data(), n), vyxStsOk);
      ASSERT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(T)), 0) << n;
    }
}

TEST(Flip, EveryElementSizeOutOfPlaceInPlaceAndWithEqualPointers) {
  checkFlip(vyxsFlip_8u, vyxsFlip_8u_I);
  checkFlip(vyxsFlip_16u, vyxsFlip_16u_I);
  checkFlip(vyxsFlip_32f, vyxsFlip_32f_I);
  checkFlip(vyxsFlip_32fc, vyxsFlip_32fc_I);
  checkFlip(vyxsFlip_64f, vyxsFlip_64f_I);
  checkFlip(vyxsFlip_64fc, vyxsFlip_64fc_I);
  checkFlip(vyxsFlip_32f_L, vyxsFlip_32f_I_L);
  checkFlip(vyxsFlip_32fc_L, vyxsFlip_32fc_I_L);
  checkFlip(vyxsFlip_64f_L, vyxsFlip_64f_I_L);
  checkFlip(vyxsFlip_64fc_L, vyxsFlip_64fc_I_L);
  EXPECT_EQ(vyxsFlip_16u(nullptr, nullptr, 5), vyxStsNullPointer);
  // Here the _L form reports the null pointer although the length is 0, unlike
  // vyxsRealToCplx_32f_L above.
  EXPECT_EQ(vyxsFlip_32f_L(nullptr, nullptr, 0), vyxStsNullPointer);
  Vyx8u b = 1;
  EXPECT_EQ(vyxsFlip_8u(&b, &b, 0), vyxStsBadSize);
}

TEST(SwapBytes, EveryWidthAndInPlace) {
  // The type argument is a null pointer that only carries the element type and is never read. The
  // width in bytes is passed beside it, and the data stays in byte arrays so that one formula fits
  // all four widths.
  auto check = [](auto swap, auto swapInPlace, auto* type, int width) {
    using T = std::remove_pointer_t<decltype(type)>;
    for (int n : kLengths) {
      const std::vector<std::uint8_t> bytes = vyx::test::seededValues<std::uint8_t>(n * width, n);
      Fenced<std::uint8_t> src(n * width), dst(n * width), same(n * width);
      std::memcpy(src.data(), bytes.data(), bytes.size());
      std::memcpy(same.data(), bytes.data(), bytes.size());
      ASSERT_EQ(swap(reinterpret_cast<const T*>(src.data()), reinterpret_cast<T*>(dst.data()), n),
                vyxStsOk);
      // i / width * width is the first byte of the element and the rest mirrors the position
      // within it. For width 4 and i = 5 this is 4 + 3 - 1 = 6.
      for (int i = 0; i < n * width; ++i)
        ASSERT_EQ(dst[i], bytes[i / width * width + width - 1 - i % width]) << n << " " << i;
      ASSERT_EQ(swapInPlace(reinterpret_cast<T*>(same.data()), n), vyxStsOk);
      ASSERT_EQ(std::memcmp(same.data(), dst.data(), bytes.size()), 0);
    }
  };
  check(vyxsSwapBytes_16u, vyxsSwapBytes_16u_I, static_cast<Vyx16u*>(nullptr), 2);
  check(vyxsSwapBytes_24u, vyxsSwapBytes_24u_I, static_cast<Vyx24u*>(nullptr), 3);
  check(vyxsSwapBytes_32u, vyxsSwapBytes_32u_I, static_cast<Vyx32u*>(nullptr), 4);
  check(vyxsSwapBytes_64u, vyxsSwapBytes_64u_I, static_cast<Vyx64u*>(nullptr), 8);
}

TEST(ReplaceNaN, EveryNaNPatternAndNothingElse) {
  const std::vector<std::uint32_t> nans = {0x7F800001, 0x7FC00000, 0xFFC00000, 0xFFFFFFFF};
  // Infinity, 0x7F800000, is one below the smallest NaN pattern, so testing only for a full
  // exponent would wrongly replace it. The others are negative infinity, negative zero, the
  // largest finite value and the smallest subnormal.
  const std::vector<std::uint32_t> kept = {0x7F800000, 0xFF800000, 0x80000000, 0x7F7FFFFF, 1};
  for (int n : kLengths) {
    Fenced<float> data(n);
    std::vector<std::uint32_t> bits(n);
    // NaNs sit at odd indices and values to keep at even ones, so from length 2 on both kinds
    // stand side by side and the replacement has to select by element.
    for (int i = 0; i < n; ++i) bits[i] = i % 2 ? nans[i % nans.size()] : kept[i % kept.size()];
    // The patterns are copied as bytes, so no floating-point operation can alter a signalling NaN
    // on the way.
    std::memcpy(data.data(), bits.data(), n * 4);
    ASSERT_EQ(vyxsReplaceNAN_32f_I(data.data(), n, -7.5f), vyxStsOk);
    // The replacement can be compared with ==, but the kept values need their bits compared, since
    // == cannot tell -0 from +0.
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(i % 2 ? data[i] == -7.5f : std::bit_cast<std::uint32_t>(data[i]) == bits[i]);
  }
  // The first value is the double pattern right after infinity, a signalling NaN with payload 1.
  // Negative infinity and negative zero must survive.
  const double d[] = {std::bit_cast<double>(0x7FF0000000000001ULL), -INFINITY, -0.0, NAN};
  Fenced<double> data(4);
  std::memcpy(data.data(), d, sizeof d);
  ASSERT_EQ(vyxsReplaceNAN_64f_I(data.data(), 4, 1.0), vyxStsOk);
  EXPECT_EQ(data[0], 1.0);
  EXPECT_EQ(data[1], -INFINITY);
  // -0.0 equals 0.0 under ==, so the sign bit shows that the zero was left as it was.
  EXPECT_TRUE(std::signbit(data[2]));
  EXPECT_EQ(data[3], 1.0);
  // The null pointer takes precedence over the zero length.
  EXPECT_EQ(vyxsReplaceNAN_64f_I(nullptr, 0, 1.0), vyxStsNullPointer);
}

}  // namespace
