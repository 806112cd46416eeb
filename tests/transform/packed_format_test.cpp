// Products and expansions of packed real spectra, through the exported functions, against an
// unpacking written from the layout tables alone.
#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

// The bin orders that bin() decodes. For n = 4, perm is {X0, X2, Re X1, Im X1}, pack is {X0, Re
// X1, Im X1, X2}, and ccs stores (re, im) pairs for X0, X1 and X2, two scalars more than n.
enum class Layout { perm, pack, ccs };

// Bin k of a packed spectrum of length n, read by the layout's definition.
template <class T>
std::complex<T> bin(Layout layout, const T* x, int n, int k) {
  const bool even = n % 2 == 0;
  if (k == 0) return {x[0], layout == Layout::ccs ? x[1] : T(0)};
  // The middle bin is taken before the general index: for n = 4 and k = 2 that index is 3 in pack
  // and 4 in perm, and a pair read there would run past the four elements.
  if (even && k == n / 2) {
    if (layout == Layout::ccs) return {x[n], x[n + 1]};
    return {x[layout == Layout::perm ? 1 : n - 1], T(0)};
  }
  // Odd perm coincides with pack: for n = 5, bin 2 is at elements 3 and 4 in both, while for n = 6
  // perm has it at 4 and 5. Valid k run from 0 to n / 2; mirroring the higher bins is left to the
  // caller.
  const int at = layout == Layout::pack || (layout == Layout::perm && !even) ? 2 * k - 1 : 2 * k;
  return {x[at], x[at + 1]};
}

template <class T>
std::vector<T> randomSpectrum(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<T> value(T(-4), T(4));
  std::vector<T> v(count);
  for (T& x : v) x = value(random);
  return v;
}

// The lowest bit is set on top of the default quiet NaN, so a comparison of bits can tell a NaN
// that was carried through from a default one put in its place.
template <class T>
T nanWithPayload() {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  return std::bit_cast<T>(std::bit_cast<Bits>(std::numeric_limits<T>::quiet_NaN()) | 1);
}

// The primary template has no body, so a precision other than the two specialized below does not
// compile. Both specializations use the same member names, which lets one typed test body serve
// float and double.
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto mulPack = vyxsMulPack_32f;
  static constexpr auto mulPackI = vyxsMulPack_32f_I;
  static constexpr auto mulPackConjI = vyxsMulPackConj_32f_I;
  static constexpr auto mulPerm = vyxsMulPerm_32f;
  static constexpr auto mulPermI = vyxsMulPerm_32f_I;
  // The tests hold spectra as plain scalars, so the destination is viewed as n complex values and
  // must have room for 2 n scalars.
  static VyxStatus expand(Layout l, const float* s, float* d, int n) {
    auto* c = reinterpret_cast<Vyx32fc*>(d);
    return l == Layout::perm   ? vyxsConjPerm_32fc(s, c, n)
           : l == Layout::pack ? vyxsConjPack_32fc(s, c, n)
                               : vyxsConjCcs_32fc(s, c, n);
  }
  // The buffer enters with the packed spectrum at its start and leaves with n complex values, so
  // it must be sized for the output, 2 n scalars, and not for the input.
  static VyxStatus expandI(Layout l, float* d, int n) {
    auto* c = reinterpret_cast<Vyx32fc*>(d);
    return l == Layout::perm   ? vyxsConjPerm_32fc_I(c, n)
           : l == Layout::pack ? vyxsConjPack_32fc_I(c, n)
                               : vyxsConjCcs_32fc_I(c, n);
  }
  // There is no perm branch here: perm would fall through to the CCS function, so callers must
  // keep it out.
  static VyxStatus expandL(Layout l, const float* s, float* d, VyxLen64 n) {
    auto* c = reinterpret_cast<Vyx32fc*>(d);
    return l == Layout::pack ? vyxsConjPack_32fc_L(s, c, n) : vyxsConjCcs_32fc_L(s, c, n);
  }
  static VyxStatus expandIL(Layout l, float* d, VyxLen64 n) {
    auto* c = reinterpret_cast<Vyx32fc*>(d);
    return l == Layout::pack ? vyxsConjPack_32fc_I_L(c, n) : vyxsConjCcs_32fc_I_L(c, n);
  }
};
template <>
struct Api<double> {
  static constexpr auto mulPack = vyxsMulPack_64f;
  static constexpr auto mulPackI = vyxsMulPack_64f_I;
  static constexpr auto mulPackConjI = vyxsMulPackConj_64f_I;
  static constexpr auto mulPerm = vyxsMulPerm_64f;
  static constexpr auto mulPermI = vyxsMulPerm_64f_I;
  static VyxStatus expand(Layout l, const double* s, double* d, int n) {
    auto* c = reinterpret_cast<Vyx64fc*>(d);
    return l == Layout::perm   ? vyxsConjPerm_64fc(s, c, n)
           : l == Layout::pack ? vyxsConjPack_64fc(s, c, n)
                               : vyxsConjCcs_64fc(s, c, n);
  }
  static VyxStatus expandI(Layout l, double* d, int n) {
    auto* c = reinterpret_cast<Vyx64fc*>(d);
    return l == Layout::perm   ? vyxsConjPerm_64fc_I(c, n)
           : l == Layout::pack ? vyxsConjPack_64fc_I(c, n)
                               : vyxsConjCcs_64fc_I(c, n);
  }
  static VyxStatus expandL(Layout l, const double* s, double* d, VyxLen64 n) {
    auto* c = reinterpret_cast<Vyx64fc*>(d);
    return l == Layout::pack ? vyxsConjPack_64fc_L(s, c, n) : vyxsConjCcs_64fc_L(s, c, n);
  }
  static VyxStatus expandIL(Layout l, double* d, VyxLen64 n) {
    auto* c = reinterpret_cast<Vyx64fc*>(d);
    return l == Layout::pack ? vyxsConjPack_64fc_I_L(c, n) : vyxsConjCcs_64fc_I_L(c, n);
  }
};

template <class T>
class PackedFormat : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PackedFormat, Precisions);

// Length 1 has bin 0 alone, length 2 has two real bins and no complex one, and length 3 is the
// first with a complex bin. Both parities occur because an even length adds the real bin n / 2.
constexpr int kLengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 18, 33, 34, 64, 65, 130};

// MulPerm rounds each product and each sum: the reference is that arithmetic, bin by bin.
// MulPack fuses one step in each part, so it is held to a few units of the bin's size.
TYPED_TEST(PackedFormat, ProductsMatchTheBinsOfEachLayout) {
  using T = TypeParam;
  using A = Api<T>;
  for (const int n : kLengths) {
    // The seeds 1 + n and 2 n + 7 differ for every positive n. With equal operands, a kernel that
    // read one source twice would still pass.
    const std::vector<T> a = randomSpectrum<T>(n, 1 + n), b = randomSpectrum<T>(n, 2 * n + 7);
    for (const Layout layout : {Layout::perm, Layout::pack}) {
      Fenced<T> x(n), y(n), out(n);
      std::memcpy(x.data(), a.data(), n * sizeof(T));
      std::memcpy(y.data(), b.data(), n * sizeof(T));
      const auto mul = layout == Layout::perm ? A::mulPerm : A::mulPack;
      ASSERT_EQ(mul(x.data(), y.data(), out.data(), n), vyxStsOk);
      for (int k = 0; k <= n / 2; ++k) {
        const std::complex<T> p = bin(layout, a.data(), n, k), q = bin(layout, b.data(), n, k);
        // Real bins get an imaginary part of exactly +0. The complex formula would give -0 for two
        // negative values, as (-1)(0) + (0)(-1), and the bit comparison would reject it.
        const bool real = k == 0 || 2 * k == n;
        const T re = real ? p.real() * q.real() : p.real() * q.real() - p.imag() * q.imag();
        const T im = real ? T(0) : p.real() * q.imag() + p.imag() * q.real();
        const std::complex<T> got = bin(layout, out.data(), n, k);
        if (layout == Layout::perm) {
          EXPECT_TRUE(sameBits(got.real(), re) && sameBits(got.imag(), im))
              << "n " << n << " bin " << k;
        } else {
          // The tolerance scales with |p| |q| and not with the result, since the two products in a
          // part can nearly cancel and leave a value far smaller than its rounding error.
          const T size = std::abs(p) * std::abs(q);
          const T tolerance = 4 * std::numeric_limits<T>::epsilon() * size;
          EXPECT_NEAR(got.real(), re, tolerance) << "n " << n << " bin " << k;
          EXPECT_NEAR(got.imag(), im, tolerance) << "n " << n << " bin " << k;
        }
      }
      // The in-place form pSrcDst x pSrc is the out-of-place one whose destination is the second
      // operand; one whose destination is the first keeps its order.
      std::vector<T> same(b), aliased(b);
      ASSERT_EQ((layout == Layout::perm ? A::mulPermI : A::mulPackI)(a.data(), same.data(), n),
                vyxStsOk);
      ASSERT_EQ(mul(a.data(), aliased.data(), aliased.data(), n), vyxStsOk);
      EXPECT_EQ(std::memcmp(same.data(), aliased.data(), n * sizeof(T)), 0) << n;
      // The buffer is refilled with the first operand. Aliasing the first source changes no
      // operand order, so this result is compared with the plain out-of-place output.
      same = a;
      ASSERT_EQ(mul(same.data(), b.data(), same.data(), n), vyxStsOk);
      EXPECT_EQ(std::memcmp(same.data(), out.data(), n * sizeof(T)), 0) << n;
    }
  }
}

TYPED_TEST(PackedFormat, ConjugateProductConjugatesTheInOutOperand) {
  using T = TypeParam;
  for (const int n : kLengths) {
    const std::vector<T> s = randomSpectrum<T>(n, 3 * n), d = randomSpectrum<T>(n, 5 * n + 1);
    Fenced<T> inOut(n);
    std::memcpy(inOut.data(), d.data(), n * sizeof(T));
    ASSERT_EQ(Api<T>::mulPackConjI(s.data(), inOut.data(), n), vyxStsOk);
    for (int k = 0; k <= n / 2; ++k) {
      // The reference is formed in long double, so that where this type is wider its own rounding
      // is small against the tolerance. The in-out operand is read from d, since the call has
      // overwritten inOut.
      const std::complex<long double> p(bin(Layout::pack, s.data(), n, k));
      const std::complex<long double> q(bin(Layout::pack, d.data(), n, k));
      const std::complex<long double> want = p * std::conj(q);
      const std::complex<T> got = bin(Layout::pack, inOut.data(), n, k);
      const long double tolerance =
          4 * static_cast<long double>(std::numeric_limits<T>::epsilon()) * std::abs(p * q);
      EXPECT_NEAR(got.real(), want.real(), tolerance) << "n " << n << " bin " << k;
      EXPECT_NEAR(got.imag(), want.imag(), tolerance) << "n " << n << " bin " << k;
    }
  }
  // One spectrum against itself leaves |X_k|^2 and an imaginary part of rounding size only.
  std::vector<T> x = {T(3), T(1), T(2), T(-5)};
  // In pack order this is X0 = 3, X1 = 1 + 2i, X2 = -5, so the squares are 9, 5 and 25, and the
  // imaginary part of X1 is 2 - 2 = 0. Both arguments are the same buffer.
  ASSERT_EQ(Api<T>::mulPackConjI(x.data(), x.data(), 4), vyxStsOk);
  EXPECT_EQ(x[0], T(9));
  EXPECT_EQ(x[1], T(5));
  EXPECT_EQ(x[2], T(0));
  EXPECT_EQ(x[3], T(25));
}

TYPED_TEST(PackedFormat, ProductsRefuseNullsThenLengthWritingNothing) {
  using T = TypeParam;
  using A = Api<T>;
  T a[4] = {1, 2, 3, 4}, b[4] = {5, 6, 7, 8}, keep[4] = {9, 9, 9, 9};
  EXPECT_EQ(A::mulPerm(nullptr, b, b, 4), vyxStsNullPointer);
  EXPECT_EQ(A::mulPack(a, nullptr, keep, 4), vyxStsNullPointer);
  // Null and length 0 together fix the order of the checks: the pointer must be reported, not the
  // size.
  EXPECT_EQ(A::mulPackI(a, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(A::mulPackConjI(nullptr, keep, 4), vyxStsNullPointer);
  EXPECT_EQ(A::mulPerm(a, b, keep, 0), vyxStsBadSize);
  EXPECT_EQ(A::mulPermI(a, keep, -1), vyxStsBadSize);
  EXPECT_EQ(A::mulPackConjI(a, keep, 0), vyxStsBadSize);
  for (const T v : keep) EXPECT_EQ(v, T(9));
}

// Small cases by hand: the two real bins of even lengths sit at element 1 (Perm) and N - 1
// (Pack), and the wrong layout reads a complex bin where a real one stands.
TYPED_TEST(PackedFormat, SmallSpectraExpandByHand) {
  using T = TypeParam;
  using A = Api<T>;
  // Negating a floating zero sets its sign bit; an integer -0 in an initializer would convert to
  // +0.0.
  const T minusZero = -T(0);
  {
    const T pack[3] = {1, 2, 3};
    T out[6];
    ASSERT_EQ(A::expand(Layout::pack, pack, out, 3), vyxStsOk);
    const T want[6] = {1, 0, 2, 3, 2, -3};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(sameBits(out[i], want[i])) << i;
  }
  {
    // Both arrays hold X0 = 1, X1 = 2 + 3i, X2 = 4, so one expected expansion serves both, with X3
    // = conj(X1) = 2 - 3i at the end.
    const T perm[4] = {1, 4, 2, 3}, pack[4] = {1, 2, 3, 4};
    const T want[8] = {1, 0, 2, 3, 4, 0, 2, -3};
    T fromPerm[8], fromPack[8];
    ASSERT_EQ(A::expand(Layout::perm, perm, fromPerm, 4), vyxStsOk);
    ASSERT_EQ(A::expand(Layout::pack, pack, fromPack, 4), vyxStsOk);
    for (int i = 0; i < 8; ++i) {
      EXPECT_TRUE(sameBits(fromPerm[i], want[i])) << i;
      EXPECT_TRUE(sameBits(fromPack[i], want[i])) << i;
    }
  }
  {
    // A conjugate toggles the sign: +0.0 becomes -0.0, and CCS keeps its stored Im X[0].
    const T ccs[6] = {1, 7, 2, 0, 5, 8};
    // X1 = 2 + 0i is mirrored into X3 as 2 - 0i, while X0 = 1 + 7i and X2 = 5 + 8i are their own
    // mirrors and keep their imaginary parts.
    T out[8];
    ASSERT_EQ(A::expand(Layout::ccs, ccs, out, 4), vyxStsOk);
    const T want[8] = {1, 7, 2, 0, 5, 8, 2, minusZero};
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(sameBits(out[i], want[i])) << i;
  }
  {
    // At length 1 pack uses the 6 alone and sets the imaginary part to zero, whereas CCS takes the
    // 5 as the stored imaginary part.
    const T one[2] = {6, 5};
    T out[2];
    ASSERT_EQ(A::expand(Layout::pack, one, out, 1), vyxStsOk);
    EXPECT_EQ(out[1], T(0));
    ASSERT_EQ(A::expand(Layout::ccs, one, out, 1), vyxStsOk);
    EXPECT_EQ(out[1], T(5));
  }
}

// Every layout and length, out of place against fences on both sides, in place, and through
// the 64-bit forms: the same bits as the definition's unpacking, NaN payloads included.
TYPED_TEST(PackedFormat, ExpansionMatchesTheDefinitionEverywhere) {
  using T = TypeParam;
  using A = Api<T>;
  for (const int n : kLengths) {
    for (const Layout layout : {Layout::perm, Layout::pack, Layout::ccs}) {
      // CCS needs (n / 2 + 1) pairs: 6 scalars for n = 4 and also for n = 5. This never exceeds
      // the 2 n scalars of the in-place buffer for n of 1 or more.
      const int packed = layout == Layout::ccs ? 2 * (n / 2 + 1) : n;
      std::vector<T> src = randomSpectrum<T>(packed, 11 * n + static_cast<int>(layout));
      // The last scalar is the real bin n / 2 in an even pack, and an imaginary part in CCS and in
      // odd lengths above 1, so the NaN reaches copied as well as sign-toggled positions.
      src[packed - 1] = nanWithPayload<T>();
      std::vector<T> want(2 * n);
      for (int k = 0; k < n; ++k) {
        // Bins above n / 2 are read from their mirror: for n = 5, bins 3 and 4 come from bins 2
        // and 1.
        std::complex<T> v = bin(layout, src.data(), n, k <= n / 2 ? k : n - k);
        T im = v.imag();
        if (k > n / 2) im = -im;  // the sign bit toggled, for NaN and zero too
        want[2 * k] = v.real();
        want[2 * k + 1] = im;
      }
      // ASSERT_TRUE leaves the lambda and not the test, so a mismatch ends this one check and the
      // later forms still run.
      auto check = [&](const T* got, const char* form) {
        for (int i = 0; i < 2 * n; ++i)
          ASSERT_TRUE(sameBits(got[i], want[i]))
              << form << " n " << n << " layout " << static_cast<int>(layout) << " at " << i;
      };
      for (const Fence fence : {Fence::After, Fence::Before}) {
        Fenced<T> in(packed, fence), out(2 * n, fence);
        std::memcpy(in.data(), src.data(), packed * sizeof(T));
        ASSERT_EQ(A::expand(layout, in.data(), out.data(), n), vyxStsOk);
        check(out.data(), "out of place");
        // The bytes are compared because the source holds a NaN, which is unequal to itself by
        // value.
        EXPECT_EQ(std::memcmp(in.data(), src.data(), packed * sizeof(T)), 0);
      }
      Fenced<T> inPlace(2 * n);
      std::memcpy(inPlace.data(), src.data(), packed * sizeof(T));
      ASSERT_EQ(A::expandI(layout, inPlace.data(), n), vyxStsOk);
      check(inPlace.data(), "in place");
      if (layout != Layout::perm) {
        Fenced<T> out(2 * n);
        ASSERT_EQ(A::expandL(layout, src.data(), out.data(), n), vyxStsOk);
        check(out.data(), "64-bit");
        // The previous call replaced the packed input with its expansion, so the buffer must be
        // loaded again.
        std::memcpy(inPlace.data(), src.data(), packed * sizeof(T));
        ASSERT_EQ(A::expandIL(layout, inPlace.data(), n), vyxStsOk);
        check(inPlace.data(), "64-bit in place");
      }
    }
  }
}

TYPED_TEST(PackedFormat, ExpansionRefusesNullsThenLength) {
  using T = TypeParam;
  using A = Api<T>;
  T data[8] = {};
  for (const Layout layout : {Layout::perm, Layout::pack, Layout::ccs}) {
    // The null source comes with length 0, so this also requires that pointers are checked before
    // the length.
    EXPECT_EQ(A::expand(layout, nullptr, data, 0), vyxStsNullPointer);
    EXPECT_EQ(A::expand(layout, data, nullptr, 4), vyxStsNullPointer);
    EXPECT_EQ(A::expandI(layout, nullptr, 4), vyxStsNullPointer);
    EXPECT_EQ(A::expand(layout, data, data, 0), vyxStsBadSize);
    EXPECT_EQ(A::expandI(layout, data, -3), vyxStsBadSize);
  }
  EXPECT_EQ(A::expandL(Layout::ccs, data, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(A::expandIL(Layout::pack, data, 0), vyxStsBadSize);
}

}  // namespace
}  // namespace vyx::test
