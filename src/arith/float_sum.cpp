// Sums and differences of floating-point vectors, real and complex, of two vectors or with a
// constant: one IEEE operation per component in the caller's rounding mode. Complex data run
// as their components; the forms with 64-bit counts run one loop over the whole count.
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// Of two NaNs the second source's survives: it is the first operand of the instruction.
struct Add {
  template <class V>
  V operator()(V first, V second) const {
    // For numbers the operand order makes no difference to a sum; it shows only in which NaN
    // payload comes out, so swapping these two arguments would change results bit for bit when
    // both elements are NaN.
    return simd::addOrdered(second, first);
  }
};
// The first source is the subtrahend: first 3 and second 10 give 7. Subtraction does not commute,
// so the written order already fixes the operands and no ordered helper is needed as in Add.
struct Sub {
  template <class V>
  V operator()(V first, V second) const {
    return second - first;
  }
};

// Two vectors: Add gives second + first, Sub second - first. Complex forms, like every form
// with a 64-bit count, test the length before the pointers.
template <class Op, class C, class Count>
VyxStatus withVectors(const C* first, const C* second, C* dst, Count len) {
  // The order of the tests decides which error a caller sees when both the length and a pointer
  // are bad, so the two checks are not interchangeable.
  const VyxStatus status = kComplex<C> ? checkArraysLengthFirst(len, first, second, dst)
                                       : checkElementwise(len, first, second, dst);
  // Any status but vyxStsOk ends the call before an element of dst is written.
  if (status != vyxStsOk) return status;
  // The length is widened before it is multiplied: 1,500,000,000 complex elements are
  // 3,000,000,000 components, more than a 32-bit int holds. Sums and differences act on real and
  // imaginary parts independently, so a complex vector can be treated as a plain run of twice as
  // many reals.
  simd::transform(components(dst), kComponents<C> * static_cast<std::int64_t>(len), Op{},
                  components(first), components(second));
  return vyxStsOk;
}

// Says at compile time whether a zero constant may be replaced by a copy. That is open to x + 0
// and x - 0, but not to 0 - x, which changes the sign of the element. The copy is not quite the
// same as the arithmetic: -0.0 + 0.0 is +0.0 in round-to-nearest, whereas the copy keeps -0.0, and
// a signalling NaN stays signalling.
enum class ZeroConstant { kComputes, kCopies };

// An element and a constant. Where kZero says so, a real constant that equals 0 (either
// sign) leaves the elements as they are, bit for bit: out of place they are copied, in place
// nothing is written.
template <ZeroConstant kZero, class C, class Count, class Op>
VyxStatus withConstant(const C* src, C val, C* dst, Count len, Op op) {
  // The check comes ahead of the zero shortcut, so bad arguments are reported for val 0 just as
  // for any other constant.
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  // Counted in components, not elements: 5 complex values make 10. The byte size in the copy below
  // multiplies this by sizeof(C), which is right only because real types alone get there, with one
  // component per element.
  const std::int64_t count = kComponents<C> * static_cast<std::int64_t>(len);
  // Complex constants fall through to the arithmetic even when both parts are zero, so adding a
  // complex zero turns a -0.0 component into +0.0 in round-to-nearest where the real form would
  // keep it.
  if constexpr (kZero == ZeroConstant::kCopies && !kComplex<C>) {
    // The comparison holds for -0.0 as well as +0.0. It is false for a NaN constant, which
    // therefore goes through the arithmetic and reaches every element.
    if (val == C(0)) {
      // The move takes a size in bytes: 5 floats give 5 * 4 = 20.
      if (src != dst) ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(C)));
      return vyxStsOk;
    }
  }
  // The constant is handed over as a second source, so op receives the element first and the
  // constant second; the lambdas of the three callers below rely on that order. For complex data
  // the constant has to line up component by component, real part with real part and imaginary
  // with imaginary.
  simd::transform(components(dst), count, op, components(src), constantOf(val));
  return vyxStsOk;
}

// The element is the first operand of the ordered addition, so when element and constant are both
// NaN the element's survives. This is the reverse of Add, which favours its second argument.
template <class C, class Count>
VyxStatus addConstant(const C* src, C val, C* dst, Count len) {
  return withConstant<ZeroConstant::kCopies>(src, val, dst, len,
                                             [](auto x, auto v) { return simd::addOrdered(x, v); });
}
// Element minus constant: 5 with val 2 gives 3. The zero shortcut applies to real data, so
// subtracting -0.0 from -0.0 leaves -0.0, where the subtraction would give +0.0 in
// round-to-nearest.
template <class C, class Count>
VyxStatus subConstant(const C* src, C val, C* dst, Count len) {
  return withConstant<ZeroConstant::kCopies>(src, val, dst, len,
                                             [](auto x, auto v) { return x - v; });
}
// Constant minus element: 5 with val 2 gives -3. A zero constant has to be computed, since it
// turns 5 into -5; it is not a pure sign flip either, as 0.0 - 0.0 is +0.0 in round-to-nearest.
template <class C, class Count>
VyxStatus subFromConstant(const C* src, C val, C* dst, Count len) {
  return withConstant<ZeroConstant::kComputes>(src, val, dst, len,
                                               [](auto x, auto v) { return v - x; });
}
// The argument order matters even for a sum, because it selects the NaN that is kept; in-place
// entry points pass the accumulating vector as second.
template <class C, class Count>
VyxStatus add(const C* first, const C* second, C* dst, Count len) {
  return withVectors<Add>(first, second, dst, len);
}
// The result is second - first, so exchanging the arguments negates it.
template <class C, class Count>
VyxStatus sub(const C* first, const C* second, C* dst, Count len) {
  return withVectors<Sub>(first, second, dst, len);
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

// The AddC entry points differ only in element type, count type and whether the source is also the
// destination; the template arguments are deduced from the parameters.
VyxStatus vyxsAddC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len) {
  return addConstant(pSrc, val, pDst, len);
}
// In-place forms take the constant first, while the helper wants the source first. Passing one
// pointer as both source and destination is what lets a zero constant return without writing.
VyxStatus vyxsAddC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
// The 64-bit count is passed on unnarrowed, so a length above 2147483647 is not cut.
VyxStatus vyxsAddC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsAddC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsAddC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
// Each part of val is added to its own part of the element: (1, 2) plus val (10, 20) gives (11,
// 22).
VyxStatus vyxsAddC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsAddC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsAddC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsAddC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len) {
  return addConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsAddC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len) {
  return addConstant(pSrcDst, val, pSrcDst, len);
}
// Computes pSrc - val; the reversed order is the SubCRev family.
VyxStatus vyxsSubC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
// A complex zero constant is subtracted like any other, with no copy.
VyxStatus vyxsSubC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len) {
  return subConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len) {
  return subConstant(pSrcDst, val, pSrcDst, len);
}
// Computes val - pSrc, and writes every element even when val is 0.
VyxStatus vyxsSubCRev_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len) {
  return subFromConstant(pSrc, val, pDst, len);
}
// In place the old element is the subtrahend: 3 with val 10 becomes 7.
VyxStatus vyxsSubCRev_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubCRev_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubCRev_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubCRev_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
// With val (1, 2) the element (3, 5) becomes (-2, -3).
VyxStatus vyxsSubCRev_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubCRev_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubCRev_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsSubCRev_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len) {
  return subFromConstant(pSrc, val, pDst, len);
}
VyxStatus vyxsSubCRev_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len) {
  return subFromConstant(pSrcDst, val, pSrcDst, len);
}
// Where both sources hold a NaN, the one from pSrc2 is stored.
VyxStatus vyxsAdd_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) {
  return add(pSrc1, pSrc2, pDst, len);
}
// pSrcDst goes in as the second source, so an accumulator that is already NaN keeps its own NaN
// when pSrc brings another.
VyxStatus vyxsAdd_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, VyxLen64 len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, VyxLen64 len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, VyxLen64 len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsAdd_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, VyxLen64 len) {
  return add(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len) {
  return add(pSrc, pSrcDst, pSrcDst, len);
}
// Computes pSrc2 - pSrc1, not the order in which the parameters read: pSrc1 3 and pSrc2 10 store
// 7.
VyxStatus vyxsSub_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
// pSrc is taken away from pSrcDst, which follows from passing pSrcDst as the second source;
// swapping the two would store the negated difference.
VyxStatus vyxsSub_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsSub_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, VyxLen64 len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsSub_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsSub_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, VyxLen64 len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
// Both parts follow the same order: pSrc1 (1, 2) and pSrc2 (5, 9) store (4, 7).
VyxStatus vyxsSub_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsSub_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, VyxLen64 len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsSub_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsSub_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, VyxLen64 len) {
  return sub(pSrc1, pSrc2, pDst, len);
}
// As in the other in-place differences, pSrcDst is the minuend, here for each real and imaginary
// part over a 64-bit count.
VyxStatus vyxsSub_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len) {
  return sub(pSrc, pSrcDst, pSrcDst, len);
}
