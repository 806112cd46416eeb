// Floating-point sums, differences, squares, accumulated products and absolute values: the
// stated bits, in place and with 64-bit counts too, over extreme values at awkward lengths.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;

class FloatElementwise : public vyx::test::FpEnvironmentTest {};

// Lengths on both sides of one block of 16, then two blocks and 1 left over (33) and four blocks
// and 3 left over (67). 1, 7 and 15 never fill a block.
constexpr int kLengths[] = {1, 7, 15, 16, 17, 33, 67};

// Equal bits, or both NaN: which NaN survives is tested on its own.
template <class T>
bool sameValue(T a, T b) {
  // Comparing bits keeps 0.0 and -0.0 apart, which == would not; NaNs match whatever their sign or
  // payload.
  return vyx::test::sameBits(a, b) || (std::isnan(a) && std::isnan(b));
}

// A function of two arrays of components (the second may be the destination), with its
// scalar reference per component and its element size in components.
template <class T>
struct BinaryCase {
  std::string name;
  // The last argument counts elements, not components: a complex array of 2n components is passed
  // as n.
  std::function<VyxStatus(const T*, const T*, T*, int)> run;
  std::function<VyxStatus(const T*, T*, int)> inPlace;  // second source is the result
  std::function<VyxStatus(const T*, const T*, T*, VyxLen64)> runLong;
  std::function<T(T, T)> reference;  // (first, second)
  // 1 for real elements, 2 for complex ones, whose parts are checked as separate values.
  int components;
};

// Checks the out-of-place form against the scalar reference, then holds the other two forms to its
// output. The reference reads x and y, the untouched copies of the inputs, so a failure message
// shows the true operands.
template <class T>
void checkBinary(const BinaryCase<T>& c) {
  for (int len : kLengths) {
    const int n = len * c.components;
    const auto x = vyx::test::seededValues<T>(n, 5), y = vyx::test::seededValues<T>(n, 6);
    Fenced<T> a(n), b(n), dst(n);
    std::copy(x.begin(), x.end(), a.data());
    std::copy(y.begin(), y.end(), b.data());
    ASSERT_EQ(c.run(a.data(), b.data(), dst.data(), len), vyxStsOk);
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(sameValue(dst[i], c.reference(x[i], y[i])))
          << c.name << " len " << len << " i " << i << ": " << x[i] << ", " << y[i] << " gave "
          << dst[i];
    // The long form has to run before the in-place one, which overwrites b, the second source of
    // both.
    Fenced<T> longDst(n);
    ASSERT_EQ(c.runLong(a.data(), b.data(), longDst.data(), len), vyxStsOk);
    ASSERT_EQ(c.inPlace(a.data(), b.data(), len), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      // Stricter than sameValue: the forms must agree on the bits of a NaN as well.
      ASSERT_TRUE(vyx::test::sameBits(longDst[i], dst[i])) << c.name << " _L";
      ASSERT_TRUE(vyx::test::sameBits(b[i], dst[i])) << c.name << " in place";
    }
  }
}

// The order of the operands could only change which NaN comes out, and sameValue doesn't look at
// that.
template <class T>
T addOf(T a, T b) {
  return b + a;
}
// The second source minus the first: a = 2 and b = 5 give 3. Swapping them would flip the sign of
// every finite nonzero difference.
template <class T>
T subOf(T a, T b) {
  return b - a;
}

// T is the component the reference works on and E the element the functions take. T is named by
// the caller, while E follows from the function pointers: float with Vyx32fc gives two components
// per element.
template <class T, class E>
BinaryCase<T> vectorCase(std::string name, VyxStatus (*run)(const E*, const E*, E*, int),
                         VyxStatus (*inPlace)(const E*, E*, int),
                         VyxStatus (*runLong)(const E*, const E*, E*, VyxLen64), T (*ref)(T, T)) {
  auto cast = [](auto p) {
    return reinterpret_cast<
        std::conditional_t<std::is_const_v<std::remove_pointer_t<decltype(p)>>, const E*, E*>>(p);
  };
  // The lambdas capture the function pointers by value, as they are called after this function has
  // returned.
  return {name,
          [=](const T* a, const T* b, T* d, int n) { return run(cast(a), cast(b), cast(d), n); },
          [=](const T* a, T* b, int n) { return inPlace(cast(a), cast(b), n); },
          [=](const T* a, const T* b, T* d, VyxLen64 n) {
            return runLong(cast(a), cast(b), cast(d), n);
          },
          ref,
          static_cast<int>(sizeof(E) / sizeof(T))};
}

TEST_F(FloatElementwise, SumsAndDifferencesOfTwoVectors) {
  // Complex sums and differences work on each part by itself, so the real and complex forms share
  // one scalar reference.
  checkBinary(
      vectorCase<float>("Add_32f", vyxsAdd_32f, vyxsAdd_32f_I, vyxsAdd_32f_L, addOf<float>));
  checkBinary(
      vectorCase<double>("Add_64f", vyxsAdd_64f, vyxsAdd_64f_I, vyxsAdd_64f_L, addOf<double>));
  checkBinary(
      vectorCase<float>("Add_32fc", vyxsAdd_32fc, vyxsAdd_32fc_I, vyxsAdd_32fc_L, addOf<float>));
  checkBinary(
      vectorCase<double>("Add_64fc", vyxsAdd_64fc, vyxsAdd_64fc_I, vyxsAdd_64fc_L, addOf<double>));
  checkBinary(
      vectorCase<float>("Sub_32f", vyxsSub_32f, vyxsSub_32f_I, vyxsSub_32f_L, subOf<float>));
  checkBinary(
      vectorCase<double>("Sub_64f", vyxsSub_64f, vyxsSub_64f_I, vyxsSub_64f_L, subOf<double>));
  checkBinary(
      vectorCase<float>("Sub_32fc", vyxsSub_32fc, vyxsSub_32fc_I, vyxsSub_32fc_L, subOf<float>));
  checkBinary(
      vectorCase<double>("Sub_64fc", vyxsSub_64fc, vyxsSub_64fc_I, vyxsSub_64fc_L, subOf<double>));
}

// The constant forms against x op val for constants of every kind, the in-place and _L
// forms against the out-of-place one.
template <class T, class E>
void checkConstantFamily(const char* name, VyxStatus (*run)(const E*, E, E*, int),
                         VyxStatus (*inPlace)(E, E*, int),
                         VyxStatus (*runLong)(const E*, E, E*, VyxLen64), T (*ref)(T, T)) {
  // 1 for real elements and 2 for complex ones; it also decides whether a zero constant may count
  // as a copy.
  constexpr int kParts = sizeof(E) / sizeof(T);
  const auto constants = vyx::test::extremeValues<T>();
  // Each constant is paired with its neighbour to give a complex value its two parts, hence the
  // bound on k + 1.
  for (std::size_t k = 0; k + 1 < constants.size(); ++k) {
    E val;
    const T parts[2] = {constants[k], constants[k + 1]};
    // Copies one part for a real E and both for a complex one, so parts[1] goes unused with real
    // elements.
    std::memcpy(&val, parts, sizeof val);
    for (int len : kLengths) {
      const int n = len * kParts;
      const auto x = vyx::test::seededValues<T>(n, 7);
      Fenced<T> src(n), dst(n), other(n);
      std::copy(x.begin(), x.end(), src.data());
      ASSERT_EQ(
          run(reinterpret_cast<const E*>(src.data()), val, reinterpret_cast<E*>(dst.data()), len),
          vyxStsOk);
      for (int i = 0; i < n; ++i) {
        const T v = parts[i % kParts];
        // Adding or subtracting a real zero, of either sign, must return x itself. The difference
        // shows when x is -0.0 and the constant is 0.0: a copy gives -0.0, a sum 0.0. Complex
        // constants and the SubCRev names are always computed; the name passed in is what tells
        // SubCRev from SubC.
        const bool copies =
            kParts == 1 && v == T(0) && ref != nullptr && (std::strncmp(name, "SubCRev", 7) != 0);
        const T expected = copies ? x[i] : ref(x[i], v);
        // A copied element must keep even its NaN bits, while a computed one may hold any NaN.
        ASSERT_TRUE(copies ? vyx::test::sameBits(dst[i], expected) : sameValue(dst[i], expected))
            << name << " x " << x[i] << " val " << v << " gave " << dst[i];
      }
      ASSERT_EQ(runLong(reinterpret_cast<const E*>(src.data()), val,
                        reinterpret_cast<E*>(other.data()), len),
                vyxStsOk);
      // Last of the three calls, because it overwrites src, which the long form above still reads.
      ASSERT_EQ(inPlace(val, reinterpret_cast<E*>(src.data()), len), vyxStsOk);
      for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(vyx::test::sameBits(other[i], dst[i])) << name << " _L";
        ASSERT_TRUE(vyx::test::sameBits(src[i], dst[i])) << name << " in place";
      }
    }
  }
}

template <class T>
T plusConstant(T x, T v) {
  return x + v;
}
template <class T>
T minusConstant(T x, T v) {
  return x - v;
}
// The constant is the minuend: x = 2 and v = 5 give 3. With v = 0 this negates x, so a zero
// constant can't be treated as a copy here.
template <class T>
T fromConstant(T x, T v) {
  return v - x;
}

TEST_F(FloatElementwise, ConstantsAndTheZeroThatCopies) {
  checkConstantFamily<float>("AddC_32f", vyxsAddC_32f, vyxsAddC_32f_I, vyxsAddC_32f_L,
                             plusConstant<float>);
  checkConstantFamily<double>("AddC_64f", vyxsAddC_64f, vyxsAddC_64f_I, vyxsAddC_64f_L,
                              plusConstant<double>);
  checkConstantFamily<float>("AddC_32fc", vyxsAddC_32fc, vyxsAddC_32fc_I, vyxsAddC_32fc_L,
                             plusConstant<float>);
  checkConstantFamily<double>("AddC_64fc", vyxsAddC_64fc, vyxsAddC_64fc_I, vyxsAddC_64fc_L,
                              plusConstant<double>);
  checkConstantFamily<float>("SubC_32f", vyxsSubC_32f, vyxsSubC_32f_I, vyxsSubC_32f_L,
                             minusConstant<float>);
  checkConstantFamily<double>("SubC_64f", vyxsSubC_64f, vyxsSubC_64f_I, vyxsSubC_64f_L,
                              minusConstant<double>);
  checkConstantFamily<float>("SubC_32fc", vyxsSubC_32fc, vyxsSubC_32fc_I, vyxsSubC_32fc_L,
                             minusConstant<float>);
  checkConstantFamily<double>("SubC_64fc", vyxsSubC_64fc, vyxsSubC_64fc_I, vyxsSubC_64fc_L,
                              minusConstant<double>);
  checkConstantFamily<float>("SubCRev_32f", vyxsSubCRev_32f, vyxsSubCRev_32f_I, vyxsSubCRev_32f_L,
                             fromConstant<float>);
  checkConstantFamily<double>("SubCRev_64f", vyxsSubCRev_64f, vyxsSubCRev_64f_I, vyxsSubCRev_64f_L,
                              fromConstant<double>);
  checkConstantFamily<float>("SubCRev_32fc", vyxsSubCRev_32fc, vyxsSubCRev_32fc_I,
                             vyxsSubCRev_32fc_L, fromConstant<float>);
  checkConstantFamily<double>("SubCRev_64fc", vyxsSubCRev_64fc, vyxsSubCRev_64fc_I,
                              vyxsSubCRev_64fc_L, fromConstant<double>);
}

// Both operands are NaN in every element, and the result must carry the payload of the second one.
// Payload 1 belongs to the first source and never shows up. The length of 17 puts one element
// after a block of 16.
TEST_F(FloatElementwise, TheNaNThatSurvives) {
  const float quiet1 = std::bit_cast<float>(0x7FC00001U),
              quiet2 = std::bit_cast<float>(0x7FC00002U);
  // The quiet bit, 0x00400000, is clear. Arithmetic sets it, which turns 0x7F800003 into the
  // 0x7FC00003 expected at even positions.
  const float signalling = std::bit_cast<float>(0x7F800003U);
  Fenced<float> a(17), b(17), dst(17);
  for (int i = 0; i < 17; ++i) {
    a[i] = quiet1;
    b[i] = i % 2 ? quiet2 : signalling;
  }
  ASSERT_EQ(vyxsAdd_32f(a.data(), b.data(), dst.data(), 17), vyxStsOk);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[i]), i % 2 ? 0x7FC00002U : 0x7FC00003U) << i;
  ASSERT_EQ(vyxsAdd_32f_I(a.data(), b.data(), 17), vyxStsOk);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(b[i]), i % 2 ? 0x7FC00002U : 0x7FC00003U);
  // The zero constant copies a signalling NaN and -0.0 as they are; SubCRev subtracts.
  const float src[3] = {signalling, -0.0f, 1.0f};
  float out[3];
  // -0.0 compares equal to zero, so it selects the copy too. out[0] proves it: a sum would have
  // set the quiet bit.
  ASSERT_EQ(vyxsAddC_32f(src, -0.0f, out, 3), vyxStsOk);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(out[0]), 0x7F800003U);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(out[1]), 0x80000000U);
  // 0.0 - (-0.0) is +0.0, all bits clear, where a copy would have kept the sign bit.
  ASSERT_EQ(vyxsSubCRev_32f(src, 0.0f, out, 3), vyxStsOk);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(out[1]), 0U);
  EXPECT_EQ(out[2], -1.0f);
  const Vyx32fc csrc[1] = {{-0.0f, -0.0f}};
  Vyx32fc cout[1];
  ASSERT_EQ(vyxsAddC_32fc(csrc, Vyx32fc{0.0f, 0.0f}, cout, 1), vyxStsOk);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(cout[0].re), 0U);  // computed, not copied
}

// A function of one array against its reference per component, out of place (fenced) and in
// place: the reference sees the element's parts (re, and im for complex elements) and the part
// it gives. Bitwise forms compare NaNs bit for bit too.
template <class T>
struct UnaryCase {
  std::string name;
  std::function<VyxStatus(const T*, T*, int)> run;
  std::function<VyxStatus(T*, int)> inPlace;
  // Called once per component; im is 0 for real elements, and part is 0 for the real result and 1
  // for the imaginary one.
  std::function<T(T re, T im, int part)> reference;
  int components;
  bool bitwise;
};

template <class T>
void checkUnary(const UnaryCase<T>& c) {
  for (int len : kLengths) {
    const int n = len * c.components;
    const auto x = vyx::test::seededValues<T>(n, 13);
    Fenced<T> src(n), dst(n);
    std::copy(x.begin(), x.end(), src.data());
    // Compares with x, not src, because the second use checks src after the in-place call has
    // replaced its inputs.
    auto expect = [&](const Fenced<T>& got, const char* form) {
      for (int i = 0; i < n; ++i) {
        // Finds the element a component belongs to: with two components, i = 5 is part 1 of the
        // element that starts at 4.
        const int part = i % c.components, first = i - part;
        const T want = c.reference(x[first], c.components == 2 ? x[first + 1] : T(0), part);
        ASSERT_TRUE(c.bitwise ? vyx::test::sameBits(got[i], want) : sameValue(got[i], want))
            << c.name << form << " len " << len << " i " << i << ": " << +x[i] << " gave "
            << +got[i];
      }
    };
    ASSERT_EQ(c.run(src.data(), dst.data(), len), vyxStsOk);
    expect(dst, "");
    // Must follow the out-of-place run, which needs the original inputs in src.
    ASSERT_EQ(c.inPlace(src.data(), len), vyxStsOk);
    expect(src, " in place");
  }
}

// max(-x, x) by the processor's rule: x unless -x is strictly greater.
template <class T>
T absoluteOf(T x, T, int) {
  // The smallest integer has no positive counterpart and saturates: -32768 gives 32767. In the
  // floating-point branch the comparison is false for -0.0 and for a NaN, so both come back
  // unchanged, sign included.
  if constexpr (std::is_integral_v<T>)
    return x == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max()
                                              : static_cast<T>(x < 0 ? -x : x);
  else
    return -x > x ? -x : x;
}
template <class T>
T squareOf(T x, T, int) {
  return x * x;
}
// Only im * im is rounded before the subtraction; re * re enters the fma exactly. The imaginary
// part doubles im before multiplying, so im + im can overflow even where 2 * re * im would fit.
// For re = 3 and im = 2 the parts are 5 and 12.
template <class T>
T complexSquareOf(T re, T im, int part) {
  return part == 0 ? std::fma(re, re, -(im * im)) : re * (im + im);
}

// The one-source counterpart of vectorCase. The integer types pass bitwise as true, and so do the
// floating-point absolutes, which must hand NaNs through unaltered.
template <class T, class E>
UnaryCase<T> unaryCase(std::string name, VyxStatus (*run)(const E*, E*, int),
                       VyxStatus (*inPlace)(E*, int), T (*reference)(T, T, int),
                       bool bitwise = false) {
  return {name,
          [=](const T* a, T* d, int n) {
            return run(reinterpret_cast<const E*>(a), reinterpret_cast<E*>(d), n);
          },
          [=](T* a, int n) { return inPlace(reinterpret_cast<E*>(a), n); },
          reference,
          static_cast<int>(sizeof(E) / sizeof(T)),
          bitwise};
}

TEST_F(FloatElementwise, AbsolutesAndSquaresOfEachType) {
  // absoluteOf needs no template argument: the explicit first argument of unaryCase fixes T and so
  // picks the instance.
  checkUnary(unaryCase<Vyx16s>("Abs_16s", vyxsAbs_16s, vyxsAbs_16s_I, absoluteOf, true));
  checkUnary(unaryCase<Vyx32s>("Abs_32s", vyxsAbs_32s, vyxsAbs_32s_I, absoluteOf, true));
  checkUnary(unaryCase<float>("Abs_32f", vyxsAbs_32f, vyxsAbs_32f_I, absoluteOf, true));
  checkUnary(unaryCase<double>("Abs_64f", vyxsAbs_64f, vyxsAbs_64f_I, absoluteOf, true));
  checkUnary(unaryCase<float>("Sqr_32f", vyxsSqr_32f, vyxsSqr_32f_I, squareOf));
  checkUnary(unaryCase<double>("Sqr_64f", vyxsSqr_64f, vyxsSqr_64f_I, squareOf));
  // Sqr_32fc isn't in this list because its rounding depends on an element's position, which this
  // reference can't see; the next test covers it.
  checkUnary(unaryCase<double>("Sqr_64fc", vyxsSqr_64fc, vyxsSqr_64fc_I, complexSquareOf));
}

// Complex squares: fused real parts in the blocks of 16, rounded step by step after them.
TEST_F(FloatElementwise, SquaresFuseWhereStated) {
  auto fused32 = [](float re, float im) { return std::fma(re, re, -(im * im)); };
  for (int len : kLengths) {
    const auto v = vyx::test::seededValues<float>(2 * len, 8);
    Fenced<Vyx32fc> src(len), dst(len);
    std::memcpy(src.data(), v.data(), v.size() * sizeof(float));
    ASSERT_EQ(vyxsSqr_32fc(src.data(), dst.data(), len), vyxStsOk);
    // Number of elements inside whole blocks: 32 of 33, 64 of 67, and none for lengths below 16.
    const int blocks = len - len % 16;
    for (int i = 0; i < len; ++i) {
      const float re = src[i].re, im = src[i].im;
      // Past the blocks both products are rounded before the subtraction. This expression has to
      // be evaluated that way too: contracted into an fma, it would expect other bits.
      const float real = i < blocks ? fused32(re, im) : re * re - im * im;
      ASSERT_TRUE(sameValue(dst[i].re, real)) << len << " " << i << " " << re << " " << im;
      ASSERT_TRUE(sameValue(dst[i].im, re * (im + im)));
    }
    // The double form is fused at every position, with no separate rule for the tail. It runs in
    // place, so the operands are taken from w.
    Fenced<Vyx64fc> src64(len), dst64(len);
    const auto w = vyx::test::seededValues<double>(2 * len, 9);
    std::memcpy(src64.data(), w.data(), w.size() * sizeof(double));
    ASSERT_EQ(vyxsSqr_64fc_I_L(src64.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const double re = w[2 * i], im = w[2 * i + 1];
      ASSERT_TRUE(sameValue(src64[i].re, std::fma(re, re, -(im * im))));
      ASSERT_TRUE(sameValue(src64[i].im, re * (im + im)));
    }
  }
  // 1e40 overflows a float. In the block, elements 0 to 15, only im * im becomes infinite and the
  // exact re * re stays finite, which gives -infinity. Element 16 rounds both products and
  // subtracts infinity from infinity, a NaN.
  std::vector<Vyx32fc> big(17, Vyx32fc{1e20f, 1e20f});
  ASSERT_EQ(vyxsSqr_32fc_I(big.data(), 17), vyxStsOk);
  EXPECT_EQ(big[15].re, -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(big[16].re));
  // The square of -0.0 is +0.0, and 1e20 squared overflows to infinity.
  const float reals[3] = {-3.0f, 1e20f, -0.0f};
  float squares[3];
  ASSERT_EQ(vyxsSqr_32f(reals, squares, 3), vyxStsOk);
  EXPECT_EQ(squares[0], 9.0f);
  EXPECT_EQ(squares[1], std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(squares[2]), 0U);
}

TEST_F(FloatElementwise, AccumulatedProducts) {
  // The exact square is 1 + 2^-11 + 2^-24. The last term is half a unit in the last place of a
  // float, so rounding the square drops it and leaves 1 + 2^-11.
  const float a = 1.0f + 0x1p-12f;
  float d[17];
  std::vector<float> s(17, a);
  std::fill(d, d + 17, -1.0f);
  // With -1 as the starting sum, a fused step keeps the 2^-24 that a rounded product would lose.
  ASSERT_EQ(vyxsAddProduct_32f(s.data(), s.data(), d, 17), vyxStsOk);
  for (float x : d) EXPECT_EQ(x, 0x1p-11f + 0x1p-24f);
  std::fill(d, d + 17, -1.0f);
  // Same numbers, but here the product is rounded before the addition, so the 2^-24 must be gone.
  ASSERT_EQ(vyxsAddProductC_32f(s.data(), a, d, 17), vyxStsOk);
  for (float x : d) EXPECT_EQ(x, 0x1p-11f);

  // The real part is a * a - a * a - 1. Just one of the two products is rounded, so they differ by
  // 2^-24 and the result isn't exactly -1. In the imaginary part the leftover 2^-23 is half a unit
  // at 2 and rounds away.
  std::vector<Vyx32fc> c(17, Vyx32fc{a, a}), acc(17, Vyx32fc{-1.0f, 0.0f});
  ASSERT_EQ(vyxsAddProduct_32fc(c.data(), c.data(), acc.data(), 17), vyxStsOk);
  for (auto x : acc) {
    EXPECT_EQ(x.re, -1.0f + 0x1p-24f);
    EXPECT_EQ(x.im, 2.0f + 0x1p-10f);
  }
  // e * e is 1 + 2^-26 + 2^-54 exactly, and rounding to double drops the last term. Nine elements
  // make one block of 8, which keeps that term, and one element after it, which doesn't.
  const double e = 1.0 + 0x1p-27;
  std::vector<Vyx64fc> s64(9, Vyx64fc{e, 1.0}), d64(9, Vyx64fc{0.0, 0.0});
  ASSERT_EQ(vyxsAddProductC_64fc(s64.data(), Vyx64fc{e, 1.0}, d64.data(), 9), vyxStsOk);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(d64[i].re, i < 8 ? 0x1p-26 + 0x1p-54 : 0x1p-26) << i;
    EXPECT_EQ(d64[i].im, 2.0 + 0x1p-26);
  }

  // Seeded values against the stated order of operations, in every position of a tail.
  for (int len : kLengths) {
    const auto first = vyx::test::seededValues<double>(len, 13),
               second = vyx::test::seededValues<double>(len, 14),
               sums = vyx::test::seededValues<double>(len, 15);
    Fenced<double> s1(len), s2(len), fused(len), scaled(len);
    std::copy(first.begin(), first.end(), s1.data());
    std::copy(second.begin(), second.end(), s2.data());
    // Both accumulators start from the same sums. The calls overwrite them, so the checks below
    // read the starting values from sums.
    std::copy(sums.begin(), sums.end(), fused.data());
    std::copy(sums.begin(), sums.end(), scaled.data());
    ASSERT_EQ(vyxsAddProduct_64f(s1.data(), s2.data(), fused.data(), len), vyxStsOk);
    // The low bit at 2^-30 makes a product with a full-width double too long for 53 bits, so a
    // fused sum can be told from a rounded one.
    const double val = -1.0 - 0x1p-30;
    ASSERT_EQ(vyxsAddProductC_64f(s1.data(), val, scaled.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // The two-vector form rounds once, after the addition; the constant form on the next line
      // rounds the product and then the sum.
      ASSERT_TRUE(sameValue(fused[i], std::fma(first[i], second[i], sums[i]))) << len << " " << i;
      ASSERT_TRUE(sameValue(scaled[i], val * first[i] + sums[i])) << len << " " << i;
    }
    const auto u = vyx::test::seededValues<float>(2 * len, 16),
               w = vyx::test::seededValues<float>(2 * len, 17);
    Fenced<Vyx32fc> source(len), sum(len);
    // 8 is the size in bytes of one complex float, so this copies all 2 * len values.
    std::memcpy(source.data(), u.data(), 8 * len);
    std::memcpy(sum.data(), w.data(), 8 * len);
    const Vyx32fc v = {0.75f + 0x1p-20f, -3.0f};
    ASSERT_EQ(vyxsAddProductC_32fc(source.data(), v, sum.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const float re = u[2 * i], im = u[2 * i + 1];
      // This form rounds both products, combines them and only then adds the old sum, at every
      // position: blocks and tail follow one rule.
      const float productRe = re * v.re - im * v.im, productIm = re * v.im + im * v.re;
      ASSERT_TRUE(sameValue(sum[i].re, productRe + w[2 * i])) << len << " " << i;
      ASSERT_TRUE(sameValue(sum[i].im, productIm + w[2 * i + 1])) << len << " " << i;
    }
  }
  for (int len : kLengths) {
    const auto x = vyx::test::seededValues<double>(2 * len, 10),
               y = vyx::test::seededValues<double>(2 * len, 11),
               z = vyx::test::seededValues<double>(2 * len, 12);
    Fenced<Vyx64fc> p(len), q(len), r(len), t(len);
    std::memcpy(p.data(), x.data(), 16 * len);
    std::memcpy(q.data(), y.data(), 16 * len);
    // r and t get identical starting sums, one for each of the two calls checked below.
    std::memcpy(r.data(), z.data(), 16 * len);
    std::memcpy(t.data(), z.data(), 16 * len);
    ASSERT_EQ(vyxsAddProduct_64fc(p.data(), q.data(), r.data(), len), vyxStsOk);
    const Vyx64fc v = {x[0], y[0]};
    ASSERT_EQ(vyxsAddProductC_64fc(p.data(), v, t.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const Vyx64fc A = p[i], B = q[i], D = {z[2 * i], z[2 * i + 1]};
      // The first product is fused with the old sum, and the rounded second product is then
      // subtracted or added. Combining the two products first could give other last bits.
      ASSERT_TRUE(sameValue(r[i].re, std::fma(A.re, B.re, D.re) - A.im * B.im));
      ASSERT_TRUE(sameValue(r[i].im, std::fma(A.re, B.im, D.im) + A.im * B.re));
      // Blocks here hold 8 elements: at length 15, elements 0 to 7 follow the fused rule and 8 to
      // 14 the rounded one, while length 7 has no block at all.
      const bool block = i < len - len % 8;
      // Unlike the two-vector form, the complex product is finished first and the old sum added
      // last. Inside a block one product of each part stays exact; after the blocks both are
      // rounded.
      const double re = block ? std::fma(v.re, A.re, -(A.im * v.im)) : A.re * v.re - A.im * v.im;
      const double im = block ? std::fma(v.im, A.re, A.im * v.re) : A.re * v.im + A.im * v.re;
      ASSERT_TRUE(sameValue(t[i].re, re + D.re)) << len << " " << i;
      ASSERT_TRUE(sameValue(t[i].im, im + D.im));
    }
  }
}

TEST_F(FloatElementwise, AbsoluteValues) {
  const float values[] = {-0.0f, -std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::denorm_min(), 2.5f, -3.0f};
  // Sign bit set: the result must keep it. Clearing the sign bit, the common way to take an
  // absolute value, would give 0x7FC00123 here and +0.0 for the first input.
  const std::uint32_t negativeNaN = 0xFFC00123U;
  Fenced<float> src(17), dst(17);
  for (int i = 0; i < 17; ++i) src[i] = i < 5 ? values[i] : std::bit_cast<float>(negativeNaN);
  ASSERT_EQ(vyxsAbs_32f(src.data(), dst.data(), 17), vyxStsOk);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[0]), 0x80000000U);
  EXPECT_EQ(dst[1], std::numeric_limits<float>::infinity());
  EXPECT_EQ(dst[2], std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(dst[3], 2.5f);
  EXPECT_EQ(dst[4], 3.0f);
  for (int i = 5; i < 17; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[i]), negativeNaN);
  std::vector<double> d = {-0.0, -1.0, std::nan("")};
  ASSERT_EQ(vyxsAbs_64f_I_L(d.data(), 3), vyxStsOk);
  EXPECT_TRUE(std::signbit(d[0]));
  EXPECT_EQ(d[1], 1.0);

  Fenced<Vyx16s> s16(33);
  // Runs from -32768 to 31232 in steps of 2000, so the conversion never leaves the 16-bit range.
  for (int i = 0; i < 33; ++i) s16[i] = static_cast<Vyx16s>(-32768 + i * 2000);
  ASSERT_EQ(vyxsAbs_16s_I(s16.data(), 33), vyxStsOk);
  EXPECT_EQ(s16[0], 32767);
  // Starts at 1 because element 0 saturates to 32767, while std::abs on an int would give 32768.
  for (int i = 1; i < 33; ++i) EXPECT_EQ(s16[i], std::abs(-32768 + i * 2000));
  // The minimum is written as a difference because 2147483648 doesn't fit a 32-bit int. It
  // saturates to the same result as its neighbour -2147483647.
  Vyx32s s32[4] = {-2147483647 - 1, -2147483647, -1, 5}, a32[4];
  ASSERT_EQ(vyxsAbs_32s(s32, a32, 4), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx32s>(a32, a32 + 4), (std::vector<Vyx32s>{2147483647, 2147483647, 1, 5}));
}

TEST_F(FloatElementwise, ArgumentChecks) {
  Fenced<float> a(4), dst(4);
  // Where a call has both a null pointer and a bad length, the expected status shows which check
  // comes first. Here it is the pointer.
  EXPECT_EQ(vyxsAdd_32f(nullptr, a.data(), dst.data(), 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_32f(a.data(), a.data(), dst.data(), 0), vyxStsBadSize);
  // The complex form of the same sum looks at the length first, so the order can't be carried over
  // from one type to another.
  EXPECT_EQ(vyxsAdd_32fc(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsSub_64fc(nullptr, nullptr, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_32f_L(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  // The long in-place form reports the length first, and the null pointer only once the length is
  // valid, as the next call shows.
  EXPECT_EQ(vyxsAddC_64fc_I_L(Vyx64fc{1, 1}, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAddC_64fc_I_L(Vyx64fc{1, 1}, nullptr, 1), vyxStsNullPointer);
  // With a constant, the 32-bit complex form checks the pointers first, unlike Add_32fc above.
  EXPECT_EQ(vyxsAddC_32fc(nullptr, Vyx32fc{1, 1}, nullptr, 0), vyxStsNullPointer);
  // The same bad arguments give different statuses in the long and the plain form of Abs_32f.
  EXPECT_EQ(vyxsAbs_32f_L(nullptr, nullptr, -1), vyxStsBadSize);
  EXPECT_EQ(vyxsAbs_32f(nullptr, nullptr, -1), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqr_32fc_L(nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAddProductC_32f(nullptr, 1.0f, dst.data(), 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAddProduct_64fc(reinterpret_cast<Vyx64fc*>(a.data()),
                                reinterpret_cast<Vyx64fc*>(a.data()),
                                reinterpret_cast<Vyx64fc*>(dst.data()), 0),
            vyxStsBadSize);
  Fenced<double> wide(2);
  EXPECT_EQ(vyxsAbs_64f(wide.data(), nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsAbs_64f_I(wide.data(), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAbs_32f_I(dst.data(), -1), vyxStsBadSize);
  EXPECT_EQ(vyxsAbs_32s_I(nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqr_64f(nullptr, wide.data(), 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqr_32f_I(dst.data(), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsSqr_64fc_I(reinterpret_cast<Vyx64fc*>(wide.data()), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAddProduct_64f(wide.data(), nullptr, wide.data(), 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsAddProductC_64f(wide.data(), 2.0, wide.data(), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAddProductC_32fc(nullptr, Vyx32fc{1, 1}, reinterpret_cast<Vyx32fc*>(dst.data()), 1),
            vyxStsNullPointer);
  // No test code writes to these two arrays, so they must still hold the fill byte: a rejected
  // call may not store anything before it returns.
  EXPECT_TRUE(vyx::test::everyByteIs(dst.rawBytes(), vyx::test::kJunk));
  EXPECT_TRUE(vyx::test::everyByteIs(wide.rawBytes(), vyx::test::kJunk));
}

}  // namespace
