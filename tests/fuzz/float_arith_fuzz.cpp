// Fuzzed element-wise floating-point arithmetic: by a constant (AddC, SubC, SubCRev, MulC,
// DivC, DivCRev), of two vectors (Add, Sub, Mul, Mul_32f32fc, Div), of one (Sqr, Abs), and into
// an accumulator (AddProduct, AddProductC), with Normalize, of every float type the header
// gives (plain, in place and the _L forms). The input chooses the export and its form, the
// length, the constants, the caller's rounding mode and flush controls, the placement of every
// array (flush against a guard page after it or before it, at any element offset), now and then
// a null pointer, and data with the types' ends: signed zeros, denormals, infinities, NaNs of
// either sign and any payload, the largest values. Where the header gives the steps (one IEEE
// operation, a fused step, the reciprocal formed once), the reference takes the same steps under
// the caller's register, so that the processor's own rounding and flushing decide the bits, and
// every result must match it bit for bit (a NaN by any NaN, but where the header names the NaN
// or the operand whose NaN survives); the complex quotients, which the header bounds, lie within
// that bound of the long double quotient. Statuses come in the header's order (a null pointer,
// the length, a zero divisor; the warnings of a zero divisor in a vector), the sources are
// sealed, no byte outside the destination changes, in place gives the bits of out of place, a
// refused call writes nothing, the caller's MXCSR controls come back as they went in, and on
// ordinary data no call raises invalid, divide-by-zero or overflow.
#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

enum class Kind {
  addC,
  mulC,
  divC,
  addProduct,
  normalize,
  subC,
  subCRev,
  divCRev,
  addProductC,
  add,
  sub,
  mul,
  mulReal,  // a real vector times a complex one
  div,
  sqr,
  abs,
};

// The element-by-element functions of two vectors, whose in-place forms take the first source
// and write over the second.
bool takesTwoVectors(Kind kind) {
  return kind == Kind::add || kind == Kind::sub || kind == Kind::mul || kind == Kind::mulReal ||
         kind == Kind::div;
}

// The arguments of one call: the source (a second source for AddProduct), the destination (the
// accumulator of AddProduct), the constant's parts and, for Normalize, the divisor, as bytes of
// the element type: the calls run under the caller's register, where converting a constant
// could flush it.
struct Call {
  const void* x = nullptr;
  const void* y = nullptr;
  void* dst = nullptr;
  const void* constant = nullptr;
  const void* divisor = nullptr;
  int len = 0;
};

using Entry = VyxStatus (*)(const Call&);

template <class E>
E constantOf(const Call& c) {
  return valueOf<E>(c.constant);
}

// The four forms of a function of a constant: f(x, val, dst, len) and f(val, dst, len), with an
// int count or a 64-bit one.
template <class E, auto F>
VyxStatus outOfPlace(const Call& c) {
  return F(static_cast<const E*>(c.x), constantOf<E>(c), static_cast<E*>(c.dst), c.len);
}
template <class E, auto F>
VyxStatus inPlace(const Call& c) {
  return F(constantOf<E>(c), static_cast<E*>(c.dst), c.len);
}
template <class E, auto F>
VyxStatus product(const Call& c) {
  return F(static_cast<const E*>(c.x), static_cast<const E*>(c.y), static_cast<E*>(c.dst), c.len);
}
// f(src1, src2, dst, len) and f(src1, srcDst, len), the first source of element type A.
template <class E, auto F, class A = E>
VyxStatus pair(const Call& c) {
  return F(static_cast<const A*>(c.x), static_cast<const E*>(c.y), static_cast<E*>(c.dst), c.len);
}
template <class E, auto F, class A = E>
VyxStatus pairInPlace(const Call& c) {
  return F(static_cast<const A*>(c.x), static_cast<E*>(c.dst), c.len);
}
// f(src, dst, len) and f(srcDst, len).
template <class E, auto F>
VyxStatus unary(const Call& c) {
  return F(static_cast<const E*>(c.x), static_cast<E*>(c.dst), c.len);
}
template <class E, auto F>
VyxStatus unaryInPlace(const Call& c) {
  return F(static_cast<E*>(c.dst), c.len);
}
// Normalize's divisor is real: the part type of a complex element.
template <class E, class D, auto F>
VyxStatus normalizeOut(const Call& c) {
  return F(static_cast<const E*>(c.x), static_cast<E*>(c.dst), c.len, constantOf<E>(c),
           valueOf<D>(c.divisor));
}
template <class E, class D, auto F>
VyxStatus normalizeIn(const Call& c) {
  return F(static_cast<E*>(c.dst), c.len, constantOf<E>(c), valueOf<D>(c.divisor));
}

struct FloatOp {
  const char* name;
  Kind kind;
  bool isDouble;
  int parts;
  Entry out;
  Entry in;  // nullptr: the call writes its accumulator
  Entry outLong = nullptr, inLong = nullptr;
};

const FloatOp kOps[] = {
    {"AddC_64f", Kind::addC, true, 1, outOfPlace<Vyx64f, vyxsAddC_64f>,
     inPlace<Vyx64f, vyxsAddC_64f_I>, outOfPlace<Vyx64f, vyxsAddC_64f_L>,
     inPlace<Vyx64f, vyxsAddC_64f_I_L>},
    {"AddC_64fc", Kind::addC, true, 2, outOfPlace<Vyx64fc, vyxsAddC_64fc>,
     inPlace<Vyx64fc, vyxsAddC_64fc_I>, outOfPlace<Vyx64fc, vyxsAddC_64fc_L>,
     inPlace<Vyx64fc, vyxsAddC_64fc_I_L>},
    {"MulC_64f", Kind::mulC, true, 1, outOfPlace<Vyx64f, vyxsMulC_64f>,
     inPlace<Vyx64f, vyxsMulC_64f_I>, outOfPlace<Vyx64f, vyxsMulC_64f_L>,
     inPlace<Vyx64f, vyxsMulC_64f_I_L>},
    {"MulC_64fc", Kind::mulC, true, 2, outOfPlace<Vyx64fc, vyxsMulC_64fc>,
     inPlace<Vyx64fc, vyxsMulC_64fc_I>, outOfPlace<Vyx64fc, vyxsMulC_64fc_L>,
     inPlace<Vyx64fc, vyxsMulC_64fc_I_L>},
    {"DivC_64f", Kind::divC, true, 1, outOfPlace<Vyx64f, vyxsDivC_64f>,
     inPlace<Vyx64f, vyxsDivC_64f_I>, outOfPlace<Vyx64f, vyxsDivC_64f_L>,
     inPlace<Vyx64f, vyxsDivC_64f_I_L>},
    {"DivC_64fc", Kind::divC, true, 2, outOfPlace<Vyx64fc, vyxsDivC_64fc>,
     inPlace<Vyx64fc, vyxsDivC_64fc_I>, outOfPlace<Vyx64fc, vyxsDivC_64fc_L>,
     inPlace<Vyx64fc, vyxsDivC_64fc_I_L>},
    {"AddProduct_32f", Kind::addProduct, false, 1, product<Vyx32f, vyxsAddProduct_32f>, nullptr},
    {"AddProduct_64f", Kind::addProduct, true, 1, product<Vyx64f, vyxsAddProduct_64f>, nullptr},
    {"AddProduct_32fc", Kind::addProduct, false, 2, product<Vyx32fc, vyxsAddProduct_32fc>, nullptr},
    {"AddProduct_64fc", Kind::addProduct, true, 2, product<Vyx64fc, vyxsAddProduct_64fc>, nullptr},
    {"Normalize_32f", Kind::normalize, false, 1, normalizeOut<Vyx32f, Vyx32f, vyxsNormalize_32f>,
     normalizeIn<Vyx32f, Vyx32f, vyxsNormalize_32f_I>},
    {"Normalize_64f", Kind::normalize, true, 1, normalizeOut<Vyx64f, Vyx64f, vyxsNormalize_64f>,
     normalizeIn<Vyx64f, Vyx64f, vyxsNormalize_64f_I>},
    {"Normalize_32fc", Kind::normalize, false, 2, normalizeOut<Vyx32fc, Vyx32f, vyxsNormalize_32fc>,
     normalizeIn<Vyx32fc, Vyx32f, vyxsNormalize_32fc_I>},
    {"Normalize_64fc", Kind::normalize, true, 2, normalizeOut<Vyx64fc, Vyx64f, vyxsNormalize_64fc>,
     normalizeIn<Vyx64fc, Vyx64f, vyxsNormalize_64fc_I>},
    // The rows above keep their places: the inputs kept in corpus/ choose them by index.
    {"AddC_32f", Kind::addC, false, 1, outOfPlace<Vyx32f, vyxsAddC_32f>,
     inPlace<Vyx32f, vyxsAddC_32f_I>, outOfPlace<Vyx32f, vyxsAddC_32f_L>,
     inPlace<Vyx32f, vyxsAddC_32f_I_L>},
    {"AddC_32fc", Kind::addC, false, 2, outOfPlace<Vyx32fc, vyxsAddC_32fc>,
     inPlace<Vyx32fc, vyxsAddC_32fc_I>, outOfPlace<Vyx32fc, vyxsAddC_32fc_L>,
     inPlace<Vyx32fc, vyxsAddC_32fc_I_L>},
    {"SubC_32f", Kind::subC, false, 1, outOfPlace<Vyx32f, vyxsSubC_32f>,
     inPlace<Vyx32f, vyxsSubC_32f_I>, outOfPlace<Vyx32f, vyxsSubC_32f_L>,
     inPlace<Vyx32f, vyxsSubC_32f_I_L>},
    {"SubC_64f", Kind::subC, true, 1, outOfPlace<Vyx64f, vyxsSubC_64f>,
     inPlace<Vyx64f, vyxsSubC_64f_I>, outOfPlace<Vyx64f, vyxsSubC_64f_L>,
     inPlace<Vyx64f, vyxsSubC_64f_I_L>},
    {"SubC_32fc", Kind::subC, false, 2, outOfPlace<Vyx32fc, vyxsSubC_32fc>,
     inPlace<Vyx32fc, vyxsSubC_32fc_I>, outOfPlace<Vyx32fc, vyxsSubC_32fc_L>,
     inPlace<Vyx32fc, vyxsSubC_32fc_I_L>},
    {"SubC_64fc", Kind::subC, true, 2, outOfPlace<Vyx64fc, vyxsSubC_64fc>,
     inPlace<Vyx64fc, vyxsSubC_64fc_I>, outOfPlace<Vyx64fc, vyxsSubC_64fc_L>,
     inPlace<Vyx64fc, vyxsSubC_64fc_I_L>},
    {"SubCRev_32f", Kind::subCRev, false, 1, outOfPlace<Vyx32f, vyxsSubCRev_32f>,
     inPlace<Vyx32f, vyxsSubCRev_32f_I>, outOfPlace<Vyx32f, vyxsSubCRev_32f_L>,
     inPlace<Vyx32f, vyxsSubCRev_32f_I_L>},
    {"SubCRev_64f", Kind::subCRev, true, 1, outOfPlace<Vyx64f, vyxsSubCRev_64f>,
     inPlace<Vyx64f, vyxsSubCRev_64f_I>, outOfPlace<Vyx64f, vyxsSubCRev_64f_L>,
     inPlace<Vyx64f, vyxsSubCRev_64f_I_L>},
    {"SubCRev_32fc", Kind::subCRev, false, 2, outOfPlace<Vyx32fc, vyxsSubCRev_32fc>,
     inPlace<Vyx32fc, vyxsSubCRev_32fc_I>, outOfPlace<Vyx32fc, vyxsSubCRev_32fc_L>,
     inPlace<Vyx32fc, vyxsSubCRev_32fc_I_L>},
    {"SubCRev_64fc", Kind::subCRev, true, 2, outOfPlace<Vyx64fc, vyxsSubCRev_64fc>,
     inPlace<Vyx64fc, vyxsSubCRev_64fc_I>, outOfPlace<Vyx64fc, vyxsSubCRev_64fc_L>,
     inPlace<Vyx64fc, vyxsSubCRev_64fc_I_L>},
    {"MulC_32f", Kind::mulC, false, 1, outOfPlace<Vyx32f, vyxsMulC_32f>,
     inPlace<Vyx32f, vyxsMulC_32f_I>, outOfPlace<Vyx32f, vyxsMulC_32f_L>,
     inPlace<Vyx32f, vyxsMulC_32f_I_L>},
    {"MulC_32fc", Kind::mulC, false, 2, outOfPlace<Vyx32fc, vyxsMulC_32fc>,
     inPlace<Vyx32fc, vyxsMulC_32fc_I>, outOfPlace<Vyx32fc, vyxsMulC_32fc_L>,
     inPlace<Vyx32fc, vyxsMulC_32fc_I_L>},
    {"DivC_32f", Kind::divC, false, 1, outOfPlace<Vyx32f, vyxsDivC_32f>,
     inPlace<Vyx32f, vyxsDivC_32f_I>, outOfPlace<Vyx32f, vyxsDivC_32f_L>,
     inPlace<Vyx32f, vyxsDivC_32f_I_L>},
    {"DivC_32fc", Kind::divC, false, 2, outOfPlace<Vyx32fc, vyxsDivC_32fc>,
     inPlace<Vyx32fc, vyxsDivC_32fc_I>, outOfPlace<Vyx32fc, vyxsDivC_32fc_L>,
     inPlace<Vyx32fc, vyxsDivC_32fc_I_L>},
    {"DivCRev_32f", Kind::divCRev, false, 1, outOfPlace<Vyx32f, vyxsDivCRev_32f>,
     inPlace<Vyx32f, vyxsDivCRev_32f_I>, outOfPlace<Vyx32f, vyxsDivCRev_32f_L>,
     inPlace<Vyx32f, vyxsDivCRev_32f_I_L>},
    {"Add_32f", Kind::add, false, 1, pair<Vyx32f, vyxsAdd_32f>, pairInPlace<Vyx32f, vyxsAdd_32f_I>,
     pair<Vyx32f, vyxsAdd_32f_L>, pairInPlace<Vyx32f, vyxsAdd_32f_I_L>},
    {"Add_64f", Kind::add, true, 1, pair<Vyx64f, vyxsAdd_64f>, pairInPlace<Vyx64f, vyxsAdd_64f_I>,
     pair<Vyx64f, vyxsAdd_64f_L>, pairInPlace<Vyx64f, vyxsAdd_64f_I_L>},
    {"Add_32fc", Kind::add, false, 2, pair<Vyx32fc, vyxsAdd_32fc>,
     pairInPlace<Vyx32fc, vyxsAdd_32fc_I>, pair<Vyx32fc, vyxsAdd_32fc_L>,
     pairInPlace<Vyx32fc, vyxsAdd_32fc_I_L>},
    {"Add_64fc", Kind::add, true, 2, pair<Vyx64fc, vyxsAdd_64fc>,
     pairInPlace<Vyx64fc, vyxsAdd_64fc_I>, pair<Vyx64fc, vyxsAdd_64fc_L>,
     pairInPlace<Vyx64fc, vyxsAdd_64fc_I_L>},
    {"Sub_32f", Kind::sub, false, 1, pair<Vyx32f, vyxsSub_32f>, pairInPlace<Vyx32f, vyxsSub_32f_I>,
     pair<Vyx32f, vyxsSub_32f_L>, pairInPlace<Vyx32f, vyxsSub_32f_I_L>},
    {"Sub_64f", Kind::sub, true, 1, pair<Vyx64f, vyxsSub_64f>, pairInPlace<Vyx64f, vyxsSub_64f_I>,
     pair<Vyx64f, vyxsSub_64f_L>, pairInPlace<Vyx64f, vyxsSub_64f_I_L>},
    {"Sub_32fc", Kind::sub, false, 2, pair<Vyx32fc, vyxsSub_32fc>,
     pairInPlace<Vyx32fc, vyxsSub_32fc_I>, pair<Vyx32fc, vyxsSub_32fc_L>,
     pairInPlace<Vyx32fc, vyxsSub_32fc_I_L>},
    {"Sub_64fc", Kind::sub, true, 2, pair<Vyx64fc, vyxsSub_64fc>,
     pairInPlace<Vyx64fc, vyxsSub_64fc_I>, pair<Vyx64fc, vyxsSub_64fc_L>,
     pairInPlace<Vyx64fc, vyxsSub_64fc_I_L>},
    {"Mul_32f", Kind::mul, false, 1, pair<Vyx32f, vyxsMul_32f>, pairInPlace<Vyx32f, vyxsMul_32f_I>,
     pair<Vyx32f, vyxsMul_32f_L>, pairInPlace<Vyx32f, vyxsMul_32f_I_L>},
    {"Mul_64f", Kind::mul, true, 1, pair<Vyx64f, vyxsMul_64f>, pairInPlace<Vyx64f, vyxsMul_64f_I>,
     pair<Vyx64f, vyxsMul_64f_L>, pairInPlace<Vyx64f, vyxsMul_64f_I_L>},
    {"Mul_32fc", Kind::mul, false, 2, pair<Vyx32fc, vyxsMul_32fc>,
     pairInPlace<Vyx32fc, vyxsMul_32fc_I>, pair<Vyx32fc, vyxsMul_32fc_L>,
     pairInPlace<Vyx32fc, vyxsMul_32fc_I_L>},
    {"Mul_64fc", Kind::mul, true, 2, pair<Vyx64fc, vyxsMul_64fc>,
     pairInPlace<Vyx64fc, vyxsMul_64fc_I>, pair<Vyx64fc, vyxsMul_64fc_L>,
     pairInPlace<Vyx64fc, vyxsMul_64fc_I_L>},
    {"Mul_32f32fc", Kind::mulReal, false, 2, pair<Vyx32fc, vyxsMul_32f32fc, Vyx32f>,
     pairInPlace<Vyx32fc, vyxsMul_32f32fc_I, Vyx32f>},
    {"Div_32f", Kind::div, false, 1, pair<Vyx32f, vyxsDiv_32f>, pairInPlace<Vyx32f, vyxsDiv_32f_I>,
     pair<Vyx32f, vyxsDiv_32f_L>, pairInPlace<Vyx32f, vyxsDiv_32f_I_L>},
    {"Div_64f", Kind::div, true, 1, pair<Vyx64f, vyxsDiv_64f>, pairInPlace<Vyx64f, vyxsDiv_64f_I>,
     pair<Vyx64f, vyxsDiv_64f_L>, pairInPlace<Vyx64f, vyxsDiv_64f_I_L>},
    {"Div_32fc", Kind::div, false, 2, pair<Vyx32fc, vyxsDiv_32fc>,
     pairInPlace<Vyx32fc, vyxsDiv_32fc_I>, pair<Vyx32fc, vyxsDiv_32fc_L>,
     pairInPlace<Vyx32fc, vyxsDiv_32fc_I_L>},
    {"Div_64fc", Kind::div, true, 2, pair<Vyx64fc, vyxsDiv_64fc>,
     pairInPlace<Vyx64fc, vyxsDiv_64fc_I>, pair<Vyx64fc, vyxsDiv_64fc_L>,
     pairInPlace<Vyx64fc, vyxsDiv_64fc_I_L>},
    {"Sqr_32f", Kind::sqr, false, 1, unary<Vyx32f, vyxsSqr_32f>,
     unaryInPlace<Vyx32f, vyxsSqr_32f_I>, unary<Vyx32f, vyxsSqr_32f_L>,
     unaryInPlace<Vyx32f, vyxsSqr_32f_I_L>},
    {"Sqr_64f", Kind::sqr, true, 1, unary<Vyx64f, vyxsSqr_64f>, unaryInPlace<Vyx64f, vyxsSqr_64f_I>,
     unary<Vyx64f, vyxsSqr_64f_L>, unaryInPlace<Vyx64f, vyxsSqr_64f_I_L>},
    {"Sqr_32fc", Kind::sqr, false, 2, unary<Vyx32fc, vyxsSqr_32fc>,
     unaryInPlace<Vyx32fc, vyxsSqr_32fc_I>, unary<Vyx32fc, vyxsSqr_32fc_L>,
     unaryInPlace<Vyx32fc, vyxsSqr_32fc_I_L>},
    {"Sqr_64fc", Kind::sqr, true, 2, unary<Vyx64fc, vyxsSqr_64fc>,
     unaryInPlace<Vyx64fc, vyxsSqr_64fc_I>, unary<Vyx64fc, vyxsSqr_64fc_L>,
     unaryInPlace<Vyx64fc, vyxsSqr_64fc_I_L>},
    {"Abs_32f", Kind::abs, false, 1, unary<Vyx32f, vyxsAbs_32f>,
     unaryInPlace<Vyx32f, vyxsAbs_32f_I>, unary<Vyx32f, vyxsAbs_32f_L>,
     unaryInPlace<Vyx32f, vyxsAbs_32f_I_L>},
    {"Abs_64f", Kind::abs, true, 1, unary<Vyx64f, vyxsAbs_64f>, unaryInPlace<Vyx64f, vyxsAbs_64f_I>,
     unary<Vyx64f, vyxsAbs_64f_L>, unaryInPlace<Vyx64f, vyxsAbs_64f_I_L>},
    {"AddProductC_32f", Kind::addProductC, false, 1, outOfPlace<Vyx32f, vyxsAddProductC_32f>,
     nullptr},
    {"AddProductC_64f", Kind::addProductC, true, 1, outOfPlace<Vyx64f, vyxsAddProductC_64f>,
     nullptr},
    {"AddProductC_32fc", Kind::addProductC, false, 2, outOfPlace<Vyx32fc, vyxsAddProductC_32fc>,
     nullptr},
    {"AddProductC_64fc", Kind::addProductC, true, 2, outOfPlace<Vyx64fc, vyxsAddProductC_64fc>,
     nullptr},

};

// ---- Values ----

double unit(Noise& noise) { return (noise.next() + 1) / 2; }

template <class P>
using BitsOf = std::conditional_t<sizeof(P) == 4, std::uint32_t, std::uint64_t>;

// A NaN of either sign with any payload, quiet or (one in four) signalling.
template <class P>
P nanValue(Noise& noise) {
  using U = BitsOf<P>;
  constexpr U kQuiet = U{1} << (std::numeric_limits<P>::digits - 2);
  constexpr U kSign = U{1} << (8 * sizeof(P) - 1);
  const U exponent = std::bit_cast<U>(std::numeric_limits<P>::infinity());
  const U payload = static_cast<U>(unit(noise) * static_cast<double>(kQuiet - 1)) | 1;
  return std::bit_cast<P>(exponent | payload | (unit(noise) < 0.75 ? kQuiet : 0) |
                          (noise.next() < 0 ? kSign : 0));
}

// A NaN as an arithmetic operation passes it on: quiet.
template <class P>
P quieted(P v) {
  return std::bit_cast<P>(std::bit_cast<BitsOf<P>>(v) |
                          BitsOf<P>{1} << (std::numeric_limits<P>::digits - 2));
}

// A part value: the specials, values around one, values of any exponent within spread of 0
// (an infinity or a zero beyond the type's range), and denormals.
template <class P>
P partValue(Noise& noise, int mix, int spread) {
  using L = std::numeric_limits<P>;
  const int kind = mix == 3 ? static_cast<int>(unit(noise) * 4) : (mix + (unit(noise) < 0.3)) % 4;
  const P sign = noise.next() < 0 ? P(-1) : P(1);
  switch (kind) {
    case 0: {
      const P specials[] = {
          0,        L::infinity(),   L::quiet_NaN(), L::max(),
          L::min(), L::denorm_min(), P(1),           std::nextafter(L::min(), P(0))};
      const P special = specials[static_cast<int>(unit(noise) * std::size(specials))];
      return std::isnan(special) ? nanValue<P>(noise) : sign * special;
    }
    case 1:
      return sign * static_cast<P>(1 + noise.next() / 4);
    case 2: {
      const int e = static_cast<int>(std::floor(noise.next() * spread));
      return sign * static_cast<P>(std::ldexp(1 + unit(noise), e));
    }
    default:
      return sign * static_cast<P>(L::denorm_min() * std::floor(unit(noise) * 1e6));
  }
}

// The parts of a finite complex divisor kept clear of the range where its squared magnitude is
// denormal: zero, of an exponent within range of 0, or so small that the square is zero in
// double.
double complexDivisorPart(Noise& noise, int range) {
  const int kind = static_cast<int>(unit(noise) * 6);
  const double sign = noise.next() < 0 ? -1 : 1;
  if (kind == 0) return 0;
  if (kind == 1) return sign * std::ldexp(1 + unit(noise), -600);
  return sign * std::ldexp(1 + unit(noise), static_cast<int>(noise.next() * range));
}

template <class P>
bool samePart(P a, P b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(static_cast<double>(a)) ==
             std::bit_cast<std::uint64_t>(static_cast<double>(b));
}

template <class P>
bool sameBits(P a, P b) {
  return std::bit_cast<BitsOf<P>>(a) == std::bit_cast<BitsOf<P>>(b);
}

// On the bits: under the caller's denormals-are-zero a denormal compares equal to zero.
template <class P>
bool isDenormal(P v) {
  using U = BitsOf<P>;
  const U magnitude = std::bit_cast<U>(v) & (std::bit_cast<U>(std::numeric_limits<P>::infinity()) |
                                             std::bit_cast<U>(std::numeric_limits<P>::min()) - 1);
  return magnitude != 0 && magnitude < std::bit_cast<U>(std::numeric_limits<P>::min());
}

// A value of ordinary data, on which no call may raise invalid, divide-by-zero or overflow:
// zero, or of a moderate size.
template <class P>
bool isOrdinary(P v) {
  return v == 0 || (std::fabs(v) >= P(0x1p-60) && std::fabs(v) <= P(0x1p60));
}

// ---- The references, under the caller's register ----

// What the reference of one call sees, and the results it writes: every part of the
// destination, and where a header leaves two readings, the second one (else a copy of the
// first); the parts whose NaN the header names bit for bit; and whether a divisor in the
// vectors was met that warns.
template <class P>
struct Case {
  const FloatOp* op;
  const std::vector<P>* x;
  const std::vector<P>* y;
  const std::vector<P>* accumulator;
  P constant[2];
  P divisor;
  int len;
  bool daz;
  std::vector<P> want, other;
  std::vector<char> pinned;
  // Complex Div: the elements the header bounds (the rest have a denormal squared magnitude).
  std::vector<char> bounded;
  bool zeroDivisorMet = false;
  P squaredMagnitude = 0;
};

// a + b in that order where the header names the NaN that survives: of two NaNs, a's.
template <class P>
P sumKeeping(P a, P b, bool& pinned) {
  pinned = std::isnan(a) && std::isnan(b);
  return pinned ? quieted(a) : a + b;
}
template <class P>
P productKeeping(P a, P b, bool& pinned) {
  pinned = std::isnan(a) && std::isnan(b);
  return pinned ? quieted(a) : a * b;
}

// The real quotient n / d into c's part i, and its reading by a zero divisor: the infinity of
// the quotient's sign, the header's NaN for a zero or NaN dividend, +0.0 for a denormal
// divisor that denormals-are-zero equates with zero.
template <class P>
void realQuotient(P n, P d, Case<P>& c, std::size_t i) {
  if (d != 0 || isDenormal(d)) {
    c.want[i] = c.other[i] = d != 0 ? n / d : P(0);
    return;
  }
  c.zeroDivisorMet = true;
  const P infinite = std::numeric_limits<P>::infinity();
  const P signedInfinity = std::signbit(n) != std::signbit(d) ? -infinite : infinite;
  const P zeroByZero = std::bit_cast<P>(
      static_cast<BitsOf<P>>(sizeof(P) == 4 ? 0x7FBFFFFFULL : 0x7FF7FFFFFFFFFFFFULL));
  c.pinned[i] = true;
  // A denormal dividend, which denormals-are-zero makes equal to zero, may count as a zero.
  c.want[i] = n == 0 || std::isnan(n) ? zeroByZero : signedInfinity;
  c.other[i] = isDenormal(n) ? signedInfinity : c.want[i];
}

// The steps the header gives, in the register's mode: in a function of its own, run under that
// register, so that no arithmetic of the caller moves across the loading of the register.
template <class P>
[[gnu::noinline]] void stepsOf(Case<P>& c) {
  const int parts = c.op->parts;
  const std::size_t count = static_cast<std::size_t>(c.len) * parts;
  c.want.assign(count, 0);
  c.other.assign(count, 0);
  c.pinned.assign(count, 0);
  c.bounded.assign(count, 1);
  const std::vector<P>& x = *c.x;
  const std::vector<P>& y = *c.y;
  const P v0 = c.constant[0], v1 = c.constant[1];
  auto constantPart = [&](std::size_t i) { return i % parts == 0 ? v0 : v1; };
  bool pinned = false;
  switch (c.op->kind) {
    case Kind::addC:
    case Kind::subC:
      // The real constant 0 (either sign) leaves the elements bit for bit.
      for (std::size_t i = 0; i < count; ++i)
        c.want[i] = parts == 1 && v0 == 0      ? x[i]
                    : c.op->kind == Kind::addC ? x[i] + constantPart(i)
                                               : x[i] - constantPart(i);
      break;
    case Kind::subCRev:
      for (std::size_t i = 0; i < count; ++i) c.want[i] = constantPart(i) - x[i];
      break;
    case Kind::mulC:
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          c.want[i] = v0 == 1 ? x[i] : v0 == 0 ? P(0) : v0 * x[i];
        } else {
          // The constant is the first factor: re = v.re x.re - (v.im x.im), im = v.re x.im +
          // (v.im x.re), the bracketed products rounded and each outer step fused.
          c.want[i] = std::fma(v0, x[i], -(v1 * x[i + 1]));
          c.want[i + 1] = std::fma(v0, x[i + 1], v1 * x[i]);
        }
      }
      break;
    case Kind::divC: {
      // x * w, w the reciprocal rounded in the caller's mode. A denormal val's reciprocal is
      // infinite (in a directed mode it may be the largest finite value instead); a w that is
      // zero, or that denormals-are-zero reads as zero, writes +0.0; val 1 copies.
      const P w = P(1) / v0;
      const P infinite = std::copysign(std::numeric_limits<P>::infinity(), v0);
      for (std::size_t i = 0; i < count; ++i) {
        const bool zero = w == 0 || (c.daz && isDenormal(w));
        c.want[i] = v0 == 1 ? x[i] : zero ? P(0) : x[i] * w;
        c.other[i] = v0 == 1 ? x[i] : zero ? P(0) : isDenormal(v0) ? x[i] * infinite : c.want[i];
      }
      break;
    }
    case Kind::divCRev: {
      // val / x; a zero element (denormals-are-zero's too) gives +Inf for val > 0, -Inf for
      // val < 0, the NaN 0x7FC00000 for val 0 or NaN.
      const P infinite = std::numeric_limits<P>::infinity();
      for (std::size_t i = 0; i < count; ++i) {
        if (x[i] != 0) {
          c.want[i] = v0 / x[i];
          continue;
        }
        c.zeroDivisorMet = true;
        c.pinned[i] = !(v0 > 0 || v0 < 0);
        c.want[i] = v0 > 0   ? infinite
                    : v0 < 0 ? -infinite
                             : std::bit_cast<P>(static_cast<BitsOf<P>>(0x7FC00000U));
      }
      break;
    }
    case Kind::addProduct: {
      const std::vector<P>& d = *c.accumulator;
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          c.want[i] = std::fma(x[i], y[i], d[i]);
        } else {
          c.want[i] = std::fma(x[i], y[i], d[i]) - x[i + 1] * y[i + 1];
          c.want[i + 1] = std::fma(x[i], y[i + 1], d[i + 1]) + x[i + 1] * y[i];
        }
      }
      break;
    }
    case Kind::addProductC: {
      // d + val * x, the product rounded first; complex, every step rounded, or in the blocks
      // of 8 elements of double precision v.re s.re and v.im s.re fused into the cross terms.
      const std::vector<P>& d = *c.accumulator;
      const std::size_t fusedParts =
          c.op->isDouble && parts == 2 ? static_cast<std::size_t>(c.len - c.len % 8) * 2 : 0;
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          c.want[i] = v0 * x[i] + d[i];
        } else if (i < fusedParts) {
          c.want[i] = std::fma(v0, x[i], -(x[i + 1] * v1)) + d[i];
          c.want[i + 1] = std::fma(v1, x[i], x[i + 1] * v0) + d[i + 1];
        } else {
          c.want[i] = (x[i] * v0 - x[i + 1] * v1) + d[i];
          c.want[i + 1] = (x[i] * v1 + x[i + 1] * v0) + d[i + 1];
        }
      }
      break;
    }
    case Kind::normalize: {
      const P inv = P(1) / c.divisor;
      if (!c.op->isDouble) {
        // Up to 63 elements (complex 127) (x - subVal) * inv; beyond, x * inv + c fused, where
        // c = -subVal / divVal, which a directed mode may read as (-subVal) / divVal or as
        // -(subVal / divVal) (complex: -(subVal * inv)).
        const bool difference = c.len <= (parts == 1 ? 63 : 127);
        for (std::size_t i = 0; i < count; ++i) {
          const P sub = constantPart(i);
          if (difference) {
            c.want[i] = c.other[i] = (x[i] - sub) * inv;
          } else if (parts == 1) {
            c.want[i] = std::fma(x[i], inv, -sub / c.divisor);
            c.other[i] = std::fma(x[i], inv, -(sub / c.divisor));
          } else {
            c.want[i] = c.other[i] = std::fma(x[i], inv, -(sub * inv));
          }
        }
      } else {
        for (std::size_t i = 0; i < count; ++i)
          c.want[i] = c.other[i] = std::fma(x[i], inv, -(constantPart(i) * inv));
      }
      break;
    }
    case Kind::add:
      // y + x: of two NaNs the second source's survives (in place the destination's).
      for (std::size_t i = 0; i < count; ++i) {
        c.want[i] = sumKeeping(y[i], x[i], pinned);
        c.pinned[i] = pinned;
      }
      break;
    case Kind::sub:
      for (std::size_t i = 0; i < count; ++i) c.want[i] = y[i] - x[i];
      break;
    case Kind::mul:
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          // Of two NaNs the second source's survives.
          c.want[i] = productKeeping(y[i], x[i], pinned);
          c.pinned[i] = pinned;
        } else {
          c.want[i] = std::fma(x[i], y[i], -(x[i + 1] * y[i + 1]));
          c.want[i + 1] = std::fma(x[i], y[i + 1], x[i + 1] * y[i]);
        }
      }
      break;
    case Kind::mulReal:
      for (std::size_t i = 0; i < count; ++i) c.want[i] = x[i / 2] * y[i];
      break;
    case Kind::div:
      if (parts == 1) {
        for (std::size_t i = 0; i < count; ++i) realQuotient(y[i], x[i], c, i);
      } else {
        // Checked against the header's bound; here only the divisors that warn (a squared
        // magnitude of zero, NaN parts) and those the bound leaves out (a denormal one).
        for (std::size_t i = 0; i < count; i += 2) {
          const P magnitude = x[i] * x[i] + x[i + 1] * x[i + 1];
          if (magnitude == 0) {
            c.zeroDivisorMet = true;
            c.want[i] = c.want[i + 1] = std::numeric_limits<P>::quiet_NaN();
          }
          c.bounded[i] = c.bounded[i + 1] = magnitude != 0 && !isDenormal(magnitude);
        }
      }
      break;
    case Kind::sqr: {
      // Complex: (re re - round(im im) fused, re (im + im)); the last len mod 16 elements of
      // single precision round all three steps.
      const std::size_t fusedParts =
          c.op->isDouble ? count : static_cast<std::size_t>(c.len - c.len % 16) * 2;
      for (std::size_t i = 0; i < count; i += parts) {
        if (parts == 1) {
          c.want[i] = x[i] * x[i];
        } else {
          c.want[i] = i < fusedParts ? std::fma(x[i], x[i], -(x[i + 1] * x[i + 1]))
                                     : x[i] * x[i] - x[i + 1] * x[i + 1];
          c.want[i + 1] = x[i] * (x[i + 1] + x[i + 1]);
        }
      }
      break;
    }
    case Kind::abs:
      // max(-x, x): -0.0 stays, a NaN comes back bit for bit, and under denormals-are-zero a
      // denormal gives the zero of its sign.
      for (std::size_t i = 0; i < count; ++i) {
        c.pinned[i] = std::isnan(x[i]);
        c.want[i] = c.pinned[i]                 ? x[i]
                    : x[i] == 0                 ? std::copysign(P(0), x[i])
                    : c.daz && isDenormal(x[i]) ? std::copysign(P(0), x[i])
                                                : std::fabs(x[i]);
      }
      break;
  }
  if (c.op->kind != Kind::divC && c.op->kind != Kind::normalize &&
      !(c.op->kind == Kind::div && parts == 1))
    c.other = c.want;
  // A denormal constant that denormals-are-zero makes equal to 0 may take the shortcut or not.
  const Kind kind = c.op->kind;
  if (parts == 1 && isDenormal(v0) &&
      (kind == Kind::addC || kind == Kind::subC || kind == Kind::mulC))
    for (std::size_t i = 0; i < count; ++i)
      c.other[i] = kind == Kind::addC ? x[i] + v0 : kind == Kind::subC ? x[i] - v0 : v0 * x[i];
  // The squared magnitude of a complex divisor, as the element's precision forms it.
  c.squaredMagnitude = v0 * v0 + v1 * v1;
}

// The complex quotient in long double, and its magnitude: for the header's bound.
std::complex<long double> quotient(double re, double im, double vre, double vim) {
  const long double m = static_cast<long double>(vre) * vre + static_cast<long double>(vim) * vim;
  return {(static_cast<long double>(re) * vre + static_cast<long double>(im) * vim) / m,
          (static_cast<long double>(im) * vre - static_cast<long double>(re) * vim) / m};
}

// The status of a call that the header refuses, or vyxStsOk: a null pointer and a bad length
// in the family's order, then a zero divisor constant.
VyxStatus refusalOf(bool nullPointer, bool lengthFirst, int len, bool zeroDivisor) {
  if (nullPointer && !(lengthFirst && len < 1)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  return zeroDivisor ? vyxStsZeroDivisor : vyxStsOk;
}

template <class P>
void floatCase(Input& in, const FloatOp& op) {
  const int form = in.index(4);  // out of place, in place, their _L forms
  const bool refusedLength = in.index(24) == 0;
  const int len = refusedLength ? badLength(in) : static_cast<int>(in.rangeOrWide(1, 70, 71, 700));
  const Rounding caller = static_cast<Rounding>(in.index(4));
  const std::uint32_t flush = (in.flip() ? kFlushToZero : 0) | (in.flip() ? kDenormalsAreZero : 0);
  const int mixes = in.byte();
  const int spreads[] = {4, 40, std::numeric_limits<P>::max_exponent + 20};
  const int spread = spreads[in.index(3)];
  Noise noise(in.word());
  const int parts = op.parts;
  const std::size_t count = static_cast<std::size_t>(std::max(len, 1)) * parts;
  const Kind kind = op.kind;
  const bool complexDivision = (kind == Kind::divC || kind == Kind::div) && parts == 2;
  // Now and then every value ordinary, so that the flags are held to it.
  const bool ordinaryOnly = in.index(4) == 0;
  // Now and then a null source or destination.
  const int nulled = in.index(16);
  // The complex divisors of Div now and then include zeros.
  const bool zeroDivisors = in.flip();

  // Complex quotients and their steps kept clear of the denormal range, which the caller's
  // flush controls would cut: exponents within 60 of 0 in double, 30 in single precision.
  const int range = op.isDouble ? 60 : 30;
  auto values = [&](int stream, std::size_t size) {
    std::vector<P> v(size);
    for (P& part : v) {
      if (complexDivision && !(kind == Kind::div && stream == 0))
        part = static_cast<P>(std::ldexp(noise.next(), static_cast<int>(noise.next() * range)));
      else if (complexDivision)
        do part = static_cast<P>(complexDivisorPart(noise, range));
        while (!zeroDivisors && std::fabs(part) < P(0x1p-100));
      else
        part = ordinaryOnly ? partValue<P>(noise, 1, std::min(spread, 40))
                            : partValue<P>(noise, mixes >> (2 * stream) & 3, spread);
    }
    return v;
  };
  // Mul_32f32fc's first source holds a real element for each complex one.
  const std::size_t xCount = kind == Kind::mulReal ? count / 2 : count;
  const std::vector<P> xs = values(0, xCount), ys = values(1, count), zs = values(2, count);
  P constant[2];
  P divisor = 0;
  if (complexDivision) {
    constant[0] = complexDivisorPart(noise, range);
    constant[1] = complexDivisorPart(noise, range);
  } else {
    for (P& part : constant) {
      const int pick = static_cast<int>(unit(noise) * 8);
      part = pick == 0   ? P(0)
             : pick == 1 ? P(1)
                         : partValue<P>(noise, ordinaryOnly ? 1 : mixes >> 6 & 3, spread);
    }
    divisor =
        in.index(8) == 0 ? P(0) : partValue<P>(noise, ordinaryOnly ? 1 : mixes >> 6 & 3, spread);
  }

  const std::size_t bytes = count * sizeof(P), xBytes = xCount * sizeof(P);
  const int align = static_cast<int>(sizeof(P));
  auto x = arrayMemoryFor(in, xBytes, align);
  auto y = arrayMemoryFor(in, bytes, align);
  auto out = arrayMemoryFor(in, bytes, align);
  auto both = arrayMemoryFor(in, bytes, align);
  std::memcpy(x->data(), xs.data(), xBytes);
  std::memcpy(y->data(), ys.data(), bytes);
  // The accumulators start as the third stream; other destinations as junk, and in place as
  // the source it replaces (the second of two).
  const bool accumulates = kind == Kind::addProduct || kind == Kind::addProductC;
  if (accumulates)
    std::memcpy(out->data(), zs.data(), bytes);
  else
    std::memset(out->data(), 0x5A, bytes);
  const std::vector<P>& inPlaceSource = takesTwoVectors(kind) ? ys : xs;
  std::memcpy(both->data(), inPlaceSource.data(), bytes);
  const std::vector<std::uint8_t> before(out->data(), out->data() + bytes);
  x->seal();
  y->seal();

  // A null pointer reaches both calls: the source or the destination out of place, the
  // destination in place.
  const bool nullPointer = nulled < 2;
  Call call;
  call.x = nulled == 0 ? nullptr : x->data();
  call.y = y->data();
  call.dst = nulled == 1 ? nullptr : out->data();
  call.constant = constant;
  call.divisor = &divisor;
  call.len = len;
  const bool longForm = form >= 2 && op.outLong;
  const Entry out1 = longForm ? op.outLong : op.out;
  const Entry in1 = longForm ? op.inLong : op.in;
  const bool testInPlace = in1 != nullptr;
  const std::uint32_t csr = mxcsrFor(caller, flush);
  VyxStatus status, statusIn = vyxStsOk;
  const std::uint32_t after = underRegister(csr, status, [&] { return out1(call); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  std::uint32_t afterIn = 0;
  if (testInPlace) {
    Call inPlaceCall = call;
    inPlaceCall.x = x->data();
    inPlaceCall.dst = nullPointer ? nullptr : both->data();
    afterIn = underRegister(csr, statusIn, [&] { return in1(inPlaceCall); });
    require((afterIn & ~kFlagBits) == csr,
            "in place, the caller's MXCSR controls came back changed", op.name, afterIn);
  }
  require(x->intact() && y->intact() && out->intact() && both->intact(),
          "a byte outside the arrays changed", op.name, len);

  Case<P> c{&op,
            &xs,
            &ys,
            &zs,
            {constant[0], constant[1]},
            divisor,
            std::max(len, 1),
            static_cast<bool>(flush & kDenormalsAreZero),
            {},
            {},
            {},
            {}};
  // The complex Div runs with gradual underflow whatever the caller's flush controls.
  const bool gradual = kind == Kind::div && parts == 2;
  if (gradual) c.daz = false;
  VyxStatus ignored;
  underRegister(gradual ? mxcsrFor(caller) : csr, ignored, [&] {
    stepsOf(c);
    return vyxStsOk;
  });

  // The refusals: a null pointer and the length in the family's order, then a zero divisor
  // (for DivC, a val that denormals-are-zero reads as zero too, or a complex one whose squared
  // magnitude is zero in double; for Normalize of single precision, a divisor below the
  // smallest normal). The _L forms test the length first, but MulC's; so do the complex Add
  // and Sub.
  const bool lengthFirst =
      kind != Kind::mulC && (longForm || (parts == 2 && (kind == Kind::add || kind == Kind::sub)));
  const bool daz = flush & kDenormalsAreZero;
  bool zeroDivisor = false;
  if (kind == Kind::divC) {
    zeroDivisor =
        parts == 1 ? constant[0] == 0 || (daz && isDenormal(constant[0])) : c.squaredMagnitude == 0;
  } else if (kind == Kind::normalize) {
    zeroDivisor = op.isDouble ? divisor == 0 : std::fabs(divisor) < std::numeric_limits<P>::min();
    // A denormal double divisor of Normalize under denormals-are-zero is a zero to a compare.
    if (op.isDouble && daz && isDenormal(divisor) && status == vyxStsZeroDivisor)
      zeroDivisor = true;
  }
  const VyxStatus refusal = refusalOf(nullPointer, lengthFirst, len, zeroDivisor);
  if (refusal != vyxStsOk) {
    require(status == refusal && (!testInPlace || statusIn == refusal),
            "the call was not refused as the header says", op.name, status);
    require(sameBytes(out->data(), before.data(), bytes), "a refused call wrote", op.name, len);
    require(!testInPlace || sameBytes(both->data(), inPlaceSource.data(), bytes),
            "a refused call wrote in place", op.name, len);
    return;
  }
  // Div and DivCRev warn for a zero divisor in the vector, and write every quotient.
  const VyxStatus expected = c.zeroDivisorMet ? vyxStsWarnZeroDivisor : vyxStsOk;
  require(status == expected && statusIn == expected, "the status is not the header's", op.name,
          status);
  if (testInPlace)
    require(sameBytes(out->data(), both->data(), bytes), "in place differs from out of place",
            op.name, len);

  // A squared magnitude that a directed mode keeps from zero as a denormal: the header bounds no
  // quotient by such a divisor.
  if (kind == Kind::divC && complexDivision && isDenormal(c.squaredMagnitude)) return;
  std::vector<P> got(count);
  std::memcpy(got.data(), out->data(), bytes);
  bool ordinary = status == vyxStsOk;
  for (std::size_t i = 0; i < count; ++i) {
    bool ok;
    if (kind == Kind::div && parts == 2 && !c.bounded[i]) {
      // A zero divisor gives NaN parts; the header bounds no quotient by a denormal squared
      // magnitude.
      ok = !std::isnan(c.want[i]) || std::isnan(got[i]);
    } else if (complexDivision) {
      // Within a few units of the last place of the quotient's magnitude (DivC measured 3.6,
      // 6.5 under a directed rounding; Div 1 in single precision, 4 in double, 9 under a
      // directed rounding): 8 units for DivC, for Div 3 in single precision and 6 in double to
      // nearest, 12 in a directed mode; a quotient in the denormal range one denormal more.
      const std::size_t e = i - i % 2;
      const bool vector = kind == Kind::div;
      const auto q = vector ? quotient(ys[e], ys[e + 1], xs[e], xs[e + 1])
                            : quotient(xs[e], xs[e + 1], constant[0], constant[1]);
      const long double size = std::abs(q);
      const long double want = i % 2 ? q.imag() : q.real();
      const long double units = !vector                       ? 8
                                : caller != Rounding::nearest ? 12
                                : op.isDouble                 ? 6
                                                              : 3;
      const long double allowed = units * size * std::numeric_limits<P>::epsilon() +
                                  (vector ? std::numeric_limits<P>::denorm_min() : 0);
      ok = std::fabs(static_cast<long double>(got[i]) - want) <= allowed;
    } else if (c.pinned[i]) {
      ok = sameBits(got[i], c.want[i]) || sameBits(got[i], c.other[i]);
    } else {
      ok = samePart(got[i], c.want[i]) || samePart(got[i], c.other[i]);
    }
    if (!ok) {
      const P second = kind == Kind::mulReal ? xs[i / 2] : ys[i];
      std::fprintf(stderr,
                   "fuzz: %s form %d caller mode %d flush %#x, len %d: part %zu, x %a, y %a, "
                   "constant (%a, %a), divisor %a: got %a, want %a\n",
                   op.name, form, static_cast<int>(caller), flush, len, i,
                   static_cast<double>(kind == Kind::mulReal ? xs[i / 2] : xs[i]),
                   static_cast<double>(second), static_cast<double>(constant[0]),
                   static_cast<double>(constant[1]), static_cast<double>(divisor),
                   static_cast<double>(got[i]), static_cast<double>(c.want[i]));
      std::abort();
    }
    ordinary = ordinary && std::isfinite(got[i]);
  }

  // On ordinary data no call raises invalid, divide-by-zero or overflow.
  const auto allOrdinary = [](const std::vector<P>& v) {
    return std::all_of(v.begin(), v.end(), isOrdinary<P>);
  };
  const bool usesY = takesTwoVectors(kind) || kind == Kind::addProduct;
  ordinary = ordinary && allOrdinary(xs) && (!usesY || allOrdinary(ys)) &&
             (!accumulates || allOrdinary(zs)) && isOrdinary(constant[0]) &&
             isOrdinary(constant[1]) && isOrdinary(divisor);
  if (ordinary)
    require(((after | afterIn) & kForbidTraps) == 0,
            "ordinary data raised invalid, divide-by-zero or overflow", op.name, after | afterIn);
}

}  // namespace

void run(Input& in) {
  const FloatOp& op = kOps[in.index(static_cast<int>(std::size(kOps)))];
  return op.isDouble ? floatCase<double>(in, op) : floatCase<float>(in, op);
}

}  // namespace vyx::fuzz
