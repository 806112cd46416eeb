// Sums and differences of integers, of two vectors or with a constant, scaled: the exact sum
// or difference, then the scaler. Sub subtracts the first source from the second, SubC the
// constant from each element, SubCRev each element from the constant.
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/integer_scale.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// Operation type handed to scaledSum as a template argument. The call operator adds without
// clamping, so it goes to scaleWidened, which clamps after scaling; saturated() clamps to the
// lane's own range and serves unscaled narrow elements. halfOf and withVectors test for this type
// by std::is_same_v, so an Op other than Plus is handled there as a difference.
struct Plus {
  template <class V>
  V operator()(V a, V b) const {
    return a + b;
  }
  // Gives the final result at scale factor 0 without a wider lane: signed 16-bit 30000 + 10000
  // gives 32767, bytes 250 + 10 give 255.
  template <class V>
  static V saturated(V a, V b) {
    return simd::addSaturated(a, b);
  }
};

// The result is a - b, so operand order matters and the callers below decide which source comes
// first. The call operator needs lanes that can hold a negative result: 3 - 5 would wrap in an
// unsigned lane of the element's own width.
struct Minus {
  template <class V>
  V operator()(V a, V b) const {
    return a - b;
  }
  // Clamps at both ends of the element range: unsigned 3 - 5 gives 0, signed -30000 - 10000 gives
  // -32768.
  template <class V>
  static V saturated(V a, V b) {
    return simd::subSaturated(a, b);
  }
};

// floor(D / 2) of a 16-bit sum or signed difference D = x +- y, in 16-bit lanes, without
// overflow: (x AND y) + ((x XOR y) >> 1) for a sum, and for a difference, x + NOT y + 1,
// (x OR NOT y) - ((x XOR NOT y) >> 1).
template <class Op, std::integral T>
simd::Vec<T> halfOf(simd::Vec<T> x, simd::Vec<T> y) {
  // x AND y holds the bits present in both operands, which count twice in the sum and so once in
  // its half; x XOR y holds those present in one, which the shift halves. For 5 + 2: 5 AND 2 = 0,
  // 5 XOR 2 = 7, 7 >> 1 = 3 = floor(7 / 2). In signed lanes the shift must carry the sign down: -1
  // + 0 has the half -1, not 32767.
  if constexpr (std::is_same_v<Op, Plus>) {
    return (x & y) + simd::shiftRight(x ^ y, 1);
  } else {
    // The extra 1 in x + NOT y + 1 turns the floor into a ceiling of (x + NOT y) / 2, hence OR
    // minus the shift where the sum has AND plus it. For 5 - 2: NOT 2 = -3, 5 OR -3 = -3, 5 XOR -3
    // = -8, -8 >> 1 = -4, and -3 - (-4) = 1 = floor(3 / 2).
    const simd::Vec<T> notY = ~y;
    return (x | notY) - simd::shiftRight(x ^ notY, 1);
  }
}

// dst[i] = sat(rhe(Op(a[i], b[i]) * 2^-sf)) over count components, each source an array or a
// constant. Unscaled 8- and 16-bit sums need no widening: the saturating instructions give them.
// Shifted right, 16-bit sums stay in their lanes as halves (no result then needs saturating
// but a negative difference of unsigned elements); the rest widen.
template <class Op, std::integral T, class A, class B>
void scaledSum(T* dst, std::int64_t count, int scaleFactor, A a, B b) {
  // Scale factor 0 is settled first, so the 16-bit block below sees nonzero factors only. 32-bit
  // elements skip both blocks and go through the scaler even when unscaled.
  if constexpr (sizeof(T) <= 2) {
    if (scaleFactor == 0) {
      simd::transform(
          dst, count, [](auto x, auto y) { return Op::saturated(x, y); }, a, b);
      return;
    }
  }
  // A positive scale factor is finished inside this block. A negative one multiplies, may need
  // more than 16 bits before the clamp, and falls through to the widening path.
  if constexpr (sizeof(T) == 2) {
    // Beyond these shifts every result is 0.
    if (scaleFactor > (std::is_unsigned_v<T> && std::is_same_v<Op, Minus> ? 16 : 17)) {
      // At shift 17 the largest unsigned sum, 131070, is 0.99998 and still rounds to 1; at 18 it
      // is 0.49999 and rounds to 0. An unsigned difference reaches only 65535, so its limit is one
      // lower. Returning here also keeps the shift given to RoundingShift at 16 or less. The fill
      // length is in bytes, hence the factor sizeof(T).
      ownsZeroFill_8u(dst, count * static_cast<std::int64_t>(sizeof(T)));
      return;
    }
    if (scaleFactor > 0) {
      if constexpr (std::is_unsigned_v<T> && std::is_same_v<Op, Minus>) {
        // An unsigned difference below 0 gives 0 at every shift: max(D, 0) fits the lane.
        const RoundingShift<T, T> scale(scaleFactor);
        // The lane holds the difference itself, not its half, so the scaler takes the full scale
        // factor, not one less. 5 - 2 at scale factor 1 is 1.5 and goes to the even 2.
        simd::transform(
            dst, count, [scale](auto x, auto y) { return scale(simd::subSaturated(x, y)); }, a, b);
      } else {
        // D * 2^-sf = (h + p / 2) * 2^-(sf - 1), with h = floor(D / 2) and p the parity of
        // D. At sf 1 only h + 1 can pass 32767: the signed difference 32767 - (-32768).
        const auto one = simd::broadcast(T{1});
        // The halving has already done the whole shift here, so only the tie is left to settle and
        // no RoundingShift is needed.
        if (scaleFactor == 1) {
          simd::transform(
              dst, count,
              [one](auto x, auto y) {
                // An odd D lies midway between h and h + 1, so 1 is added just when D and h are
                // both odd, which reaches the even neighbour. D = 3 has h = 1 and gives 2; D = 5
                // has h = 2 and stays 2. The lowest bit of x XOR y is the parity of sum and
                // difference alike, as no carry or borrow enters it.
                const auto h = halfOf<Op>(x, y);
                return simd::addSaturated(h, (x ^ y) & h & one);
              },
              a, b);
        } else {
          // The bit lost in halving is passed beside h because it can break an apparent tie. D = 3
          // at scale factor 2 is 0.75 and rounds to 1; h = 1 alone would give 1 / 2, a tie that
          // goes to the even 0.
          const RoundingShift<T, T> scale(scaleFactor - 1);
          simd::transform(
              dst, count,
              [scale, one](auto x, auto y) { return scale(halfOf<Op>(x, y), (x ^ y) & one); }, a,
              b);
        }
      }
      return;
    }
  }
  // Taken by 32-bit elements at every scale factor, by bytes at any but 0, and by 16-bit elements
  // at negative ones. The sum is scaled before it is clamped: bytes 250 + 10 at scale factor 1
  // give 130, where clamping first would give 128.
  withScaler<T, SumLane<T>>(scaleFactor, [&](auto scale) {
    simd::transform(
        dst, count, [scale](auto x, auto y) { return scaleWidened(scale, Op{}, x, y); }, a, b);
  });
}

// Chosen at compile time; it changes the result for Minus only, since a sum is the same either way
// round.
enum class Order { kElementFirst, kConstantFirst };

// An element and a constant, complex constants as pairs: pointers, then the length.
template <class Op, Order kOrder, class C>
VyxStatus withConstant(const C* src, C val, C* dst, int len, int scaleFactor) {
  // A failed check returns before scaledSum runs, so nothing is computed or stored. Complex
  // elements use this same check here, unlike in withVectors.
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  // A complex array is processed as real components, which is exact because a complex sum or
  // difference treats the real and imaginary parts separately. The constant must therefore
  // alternate its two parts in step with the array.
  const std::int64_t count = kComponents<C> * len;
  if constexpr (kOrder == Order::kElementFirst)
    scaledSum<Op>(components(dst), count, scaleFactor, components(src), constantOf(val));
  else
    scaledSum<Op>(components(dst), count, scaleFactor, constantOf(val), components(src));
  return vyxStsOk;
}

// The order is arbitrary for a sum; the element comes first as in subConstant.
template <class C>
VyxStatus addConstant(const C* src, C val, C* dst, int len, int scaleFactor) {
  return withConstant<Plus, Order::kElementFirst>(src, val, dst, len, scaleFactor);
}
// Element minus constant: an element 10 with val 3 gives 7 unscaled.
template <class C>
VyxStatus subConstant(const C* src, C val, C* dst, int len, int scaleFactor) {
  return withConstant<Minus, Order::kElementFirst>(src, val, dst, len, scaleFactor);
}
// Constant minus element: an element 10 with val 3 gives -7 unscaled, or 0 for unsigned types.
template <class C>
VyxStatus subFromConstant(const C* src, C val, C* dst, int len, int scaleFactor) {
  return withConstant<Minus, Order::kConstantFirst>(src, val, dst, len, scaleFactor);
}

// Two vectors: Add gives first + second, Sub second - first. The complex forms test the
// length before the pointers.
template <class Op, class C>
VyxStatus withVectors(const C* first, const C* second, C* dst, int len, int scaleFactor) {
  // The order of the tests shows only when a call has both a bad length and a bad pointer: it
  // decides which of the two errors is returned.
  const VyxStatus status = kComplex<C> ? checkArraysLengthFirst(len, first, second, dst)
                                       : checkArrays(len, first, second, dst);
  if (status != vyxStsOk) return status;
  const std::int64_t count = kComponents<C> * len;
  // The sources are swapped for Minus, as scaledSum computes its first operand minus its second.
  // In the in-place forms the destination is passed as second, so they subtract the other array
  // from it.
  if constexpr (std::is_same_v<Op, Plus>)
    scaledSum<Plus>(components(dst), count, scaleFactor, components(first), components(second));
  else
    scaledSum<Minus>(components(dst), count, scaleFactor, components(second), components(first));
  return vyxStsOk;
}

// Serves the in-place forms too, which pass the same pointer as second and dst.
template <class C>
VyxStatus add(const C* first, const C* second, C* dst, int len, int scaleFactor) {
  return withVectors<Plus>(first, second, dst, len, scaleFactor);
}
// With first = 3 and second = 10 the unscaled result is 7, not -7.
template <class C>
VyxStatus sub(const C* first, const C* second, C* dst, int len, int scaleFactor) {
  return withVectors<Minus>(first, second, dst, len, scaleFactor);
}

// Unsigned 32-bit sums saturate at 2^32 - 1: a + min(NOT a, b) never wraps.
VyxStatus addSaturated32u(const Vyx32u* first, const Vyx32u* second, Vyx32u* dst, int len) {
  if (const VyxStatus status = checkArrays(len, first, second, dst); status != vyxStsOk)
    return status;
  // NOT a equals 2^32 - 1 - a, the room left above a, so b is cut to what still fits. With a =
  // 4294967290 the room is 5, and b = 10 gives 4294967295.
  simd::transform(
      dst, len, [](auto a, auto b) { return a + simd::min(~a, b); }, first, second);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsAddC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len, int scaleFactor) {
  return addConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsAddC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor) {
  return addConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAddC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len, int scaleFactor) {
  return addConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsAddC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor) {
  return addConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
// Unscaled, so the sum is only clamped: 32760 + 10 gives 32767.
VyxStatus vyxsAddC_16s_I(Vyx16s val, Vyx16s* pSrcDst, int len) {
  return addConstant(pSrcDst, val, pSrcDst, len, 0);
}
VyxStatus vyxsAddC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len, int scaleFactor) {
  return addConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsAddC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor) {
  return addConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
// The parts of val go to like parts: (1, 2) plus (10, 20) is (11, 22) before scaling.
VyxStatus vyxsAddC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                            int scaleFactor) {
  return addConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsAddC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return addConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
// Both operands are exact before scaling: 2147483647 + 1 gives 1073741824 at scale factor 1, and
// saturates to 2147483647 at 0.
VyxStatus vyxsAddC_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len, int scaleFactor) {
  return addConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsAddC_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor) {
  return addConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAddC_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                            int scaleFactor) {
  return addConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsAddC_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor) {
  return addConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}

// A val above the element gives 0 whatever the scale factor, as the negative difference saturates.
VyxStatus vyxsSubC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len, int scaleFactor) {
  return subConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor) {
  return subConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len, int scaleFactor) {
  return subConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor) {
  return subConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubC_16s_I(Vyx16s val, Vyx16s* pSrcDst, int len) {
  return subConstant(pSrcDst, val, pSrcDst, len, 0);
}
VyxStatus vyxsSubC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len, int scaleFactor) {
  return subConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor) {
  return subConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                            int scaleFactor) {
  return subConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return subConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubC_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len, int scaleFactor) {
  return subConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubC_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor) {
  return subConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubC_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                            int scaleFactor) {
  return subConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubC_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor) {
  return subConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}

// Here it is an element above val that gives 0.
VyxStatus vyxsSubCRev_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len, int scaleFactor) {
  return subFromConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor) {
  return subFromConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len,
                              int scaleFactor) {
  return subFromConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor) {
  return subFromConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
// val 40000 and element 0 at scale factor 16 give 0.61, rounded to 1; from 17 on the output is
// filled with zeros.
VyxStatus vyxsSubCRev_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len,
                              int scaleFactor) {
  return subFromConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor) {
  return subFromConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                               int scaleFactor) {
  return subFromConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return subFromConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len,
                              int scaleFactor) {
  return subFromConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor) {
  return subFromConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                               int scaleFactor) {
  return subFromConstant(pSrc, val, pDst, len, scaleFactor);
}
VyxStatus vyxsSubCRev_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor) {
  return subFromConstant(pSrcDst, val, pSrcDst, len, scaleFactor);
}

VyxStatus vyxsAdd_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len,
                         int scaleFactor) {
  return add(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsAdd_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor) {
  return add(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAdd_16s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len) {
  return add(pSrc1, pSrc2, pDst, len, 0);
}
VyxStatus vyxsAdd_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len) {
  return add(pSrc, pSrcDst, pSrcDst, len, 0);
}
// A negative scale factor multiplies: 100 + 28 at -3 gives 1024, and at -8 the product 32768
// saturates to 32767.
VyxStatus vyxsAdd_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len,
                          int scaleFactor) {
  return add(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsAdd_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor) {
  return add(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAdd_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len) {
  return add(pSrc1, pSrc2, pDst, len, 0);
}
VyxStatus vyxsAdd_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len,
                          int scaleFactor) {
  return add(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsAdd_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor) {
  return add(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAdd_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst, int len,
                           int scaleFactor) {
  return add(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsAdd_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return add(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAdd_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len,
                          int scaleFactor) {
  return add(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsAdd_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor) {
  return add(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsAdd_32sc_Sfs(const Vyx32sc* pSrc1, const Vyx32sc* pSrc2, Vyx32sc* pDst, int len,
                           int scaleFactor) {
  return add(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsAdd_32sc_ISfs(const Vyx32sc* pSrc, Vyx32sc* pSrcDst, int len, int scaleFactor) {
  return add(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
// Has no scale factor and bypasses scaledSum; the sum is clamped at the top of the range.
VyxStatus vyxsAdd_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len) {
  return addSaturated32u(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len) {
  return addSaturated32u(pSrc, pSrcDst, pSrcDst, len);
}

VyxStatus vyxsSub_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len,
                         int scaleFactor) {
  return sub(pSrc1, pSrc2, pDst, len, scaleFactor);
}
// Computes pSrcDst - pSrc, so the array that is overwritten is the one subtracted from.
VyxStatus vyxsSub_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor) {
  return sub(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSub_16s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len) {
  return sub(pSrc1, pSrc2, pDst, len, 0);
}
VyxStatus vyxsSub_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len) {
  return sub(pSrc, pSrcDst, pSrcDst, len, 0);
}
VyxStatus vyxsSub_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len,
                          int scaleFactor) {
  return sub(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsSub_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor) {
  return sub(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSub_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len,
                          int scaleFactor) {
  return sub(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsSub_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor) {
  return sub(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
// As a two-vector complex form, it reports a bad length ahead of a bad pointer.
VyxStatus vyxsSub_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst, int len,
                           int scaleFactor) {
  return sub(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsSub_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return sub(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSub_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len,
                          int scaleFactor) {
  return sub(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsSub_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor) {
  return sub(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSub_32sc_Sfs(const Vyx32sc* pSrc1, const Vyx32sc* pSrc2, Vyx32sc* pDst, int len,
                           int scaleFactor) {
  return sub(pSrc1, pSrc2, pDst, len, scaleFactor);
}
VyxStatus vyxsSub_32sc_ISfs(const Vyx32sc* pSrc, Vyx32sc* pSrcDst, int len, int scaleFactor) {
  return sub(pSrc, pSrcDst, pSrcDst, len, scaleFactor);
}
