// Bitwise logic on unsigned vectors, of two vectors or with a constant, and the complement,
// which is the exclusive or with all ones.
#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// kZeroKeeps: the operation with 0 leaves every element as it is.
struct And {
  // x & 0 is 0, not x, so a zero constant must still run the loop and clear the vector; true here
  // would leave an in-place buffer unchanged.
  static constexpr bool kZeroKeeps = false;
  template <class V>
  V operator()(V a, V b) const {
    // 0xF0 & 0x3C gives 0x30.
    return a & b;
  }
};
struct Or {
  // x | 0 is x, which lets withConstant return early when the result would land on its own source.
  static constexpr bool kZeroKeeps = true;
  template <class V>
  V operator()(V a, V b) const {
    // 0xF0 | 0x3C gives 0xFC.
    return a | b;
  }
};
struct Xor {
  // x ^ 0 is x, so the same early return holds as for Or.
  static constexpr bool kZeroKeeps = true;
  template <class V>
  V operator()(V a, V b) const {
    // 0xF0 ^ 0x3C gives 0xCC: the bits in which the two differ. Equal operands give 0.
    return a ^ b;
  }
};

// Op is named by the caller and T is deduced from the pointers, so one body serves the 8, 16 and
// 32-bit forms. The in-place forms pass the same pointer as first and dst; this works because
// result i depends on elements i alone.
template <class Op, class T>
VyxStatus withVectors(const T* first, const T* second, T* dst, int len) {
  // A failed check returns before transform runs, so dst is still untouched when an error comes
  // back.
  if (const VyxStatus status = checkArrays(len, first, second, dst); status != vyxStsOk)
    return status;
  simd::transform(dst, len, Op{}, first, second);
  return vyxStsOk;
}

// T is deduced from src, val and dst alike, so the constant must already have the element type; a
// plain int next to a Vyx8u pointer would not compile.
template <class Op, class T>
VyxStatus withConstant(const T* src, T val, T* dst, int len) {
  // The check comes before the shortcut below, so a bad pointer or length is reported even when
  // the constant is 0 and nothing would be written.
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  // In place, Or and Xor with 0 write nothing.
  if (Op::kZeroKeeps && val == T{0} && src == dst) return vyxStsOk;
  // With distinct arrays a zero constant still gets here, since dst must receive the copy of src
  // (Or, Xor) or the zeros (And).
  simd::transform(dst, len, Op{}, src, simd::constant(val));
  return vyxStsOk;
}

// Flips every bit by way of Xor: for 8 bits, 0x35 ^ 0xFF gives 0xCA. The constant is never 0, so
// the early return of withConstant is never taken and an in-place call does rewrite the vector.
template <class T>
VyxStatus complement(const T* src, T* dst, int len) {
  // ~ promotes 8 and 16-bit operands to int and yields -1; the cast brings it back to 0xFF or
  // 0xFFFF and lets T be deduced consistently.
  return withConstant<Xor>(src, static_cast<T>(~T{0}), dst, len);
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsAnd_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len) {
  return withVectors<And>(pSrc1, pSrc2, pDst, len);
}
// pSrcDst is both the first operand and the destination; pSrc is only read. The operand order does
// not affect the result, as all three operations are commutative.
VyxStatus vyxsAnd_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len) {
  return withVectors<And>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsAndC_8u(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len) {
  return withConstant<And>(pSrc, val, pDst, len);
}
VyxStatus vyxsAndC_8u_I(Vyx8u val, Vyx8u* pSrcDst, int len) {
  return withConstant<And>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsOr_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len) {
  return withVectors<Or>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsOr_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len) {
  return withVectors<Or>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsOrC_8u(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len) {
  return withConstant<Or>(pSrc, val, pDst, len);
}
// A val of 0 returns success after the argument check without touching pSrcDst.
VyxStatus vyxsOrC_8u_I(Vyx8u val, Vyx8u* pSrcDst, int len) {
  return withConstant<Or>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsXor_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len) {
  return withVectors<Xor>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsXor_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len) {
  return withVectors<Xor>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsXorC_8u(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len) {
  return withConstant<Xor>(pSrc, val, pDst, len);
}
// Applying the same val twice restores the vector, since (x ^ val) ^ val is x.
VyxStatus vyxsXorC_8u_I(Vyx8u val, Vyx8u* pSrcDst, int len) {
  return withConstant<Xor>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsNot_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len) {
  return complement(pSrc, pDst, len);
}
VyxStatus vyxsNot_8u_I(Vyx8u* pSrcDst, int len) { return complement(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAnd_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len) {
  return withVectors<And>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAnd_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len) {
  return withVectors<And>(pSrcDst, pSrc, pSrcDst, len);
}
// Bits clear in val are cleared in each element: 0x1234 with val 0x00FF gives 0x0034.
VyxStatus vyxsAndC_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len) {
  return withConstant<And>(pSrc, val, pDst, len);
}
VyxStatus vyxsAndC_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len) {
  return withConstant<And>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsOr_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len) {
  return withVectors<Or>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsOr_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len) {
  return withVectors<Or>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsOrC_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len) {
  return withConstant<Or>(pSrc, val, pDst, len);
}
VyxStatus vyxsOrC_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len) {
  return withConstant<Or>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsXor_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len) {
  return withVectors<Xor>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsXor_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len) {
  return withVectors<Xor>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsXorC_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len) {
  return withConstant<Xor>(pSrc, val, pDst, len);
}
VyxStatus vyxsXorC_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len) {
  return withConstant<Xor>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsNot_16u(const Vyx16u* pSrc, Vyx16u* pDst, int len) {
  return complement(pSrc, pDst, len);
}
VyxStatus vyxsNot_16u_I(Vyx16u* pSrcDst, int len) { return complement(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAnd_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len) {
  return withVectors<And>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAnd_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len) {
  return withVectors<And>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsAndC_32u(const Vyx32u* pSrc, Vyx32u val, Vyx32u* pDst, int len) {
  return withConstant<And>(pSrc, val, pDst, len);
}
VyxStatus vyxsAndC_32u_I(Vyx32u val, Vyx32u* pSrcDst, int len) {
  return withConstant<And>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsOr_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len) {
  return withVectors<Or>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsOr_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len) {
  return withVectors<Or>(pSrcDst, pSrc, pSrcDst, len);
}
// Bits set in val are set in each element, the others are kept: 0x00000012 with val 0x80000000
// gives 0x80000012.
VyxStatus vyxsOrC_32u(const Vyx32u* pSrc, Vyx32u val, Vyx32u* pDst, int len) {
  return withConstant<Or>(pSrc, val, pDst, len);
}
VyxStatus vyxsOrC_32u_I(Vyx32u val, Vyx32u* pSrcDst, int len) {
  return withConstant<Or>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsXor_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len) {
  return withVectors<Xor>(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsXor_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len) {
  return withVectors<Xor>(pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsXorC_32u(const Vyx32u* pSrc, Vyx32u val, Vyx32u* pDst, int len) {
  return withConstant<Xor>(pSrc, val, pDst, len);
}
VyxStatus vyxsXorC_32u_I(Vyx32u val, Vyx32u* pSrcDst, int len) {
  return withConstant<Xor>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsNot_32u(const Vyx32u* pSrc, Vyx32u* pDst, int len) {
  return complement(pSrc, pDst, len);
}
// Source and destination are the same pointer, so a second call restores the original elements.
VyxStatus vyxsNot_32u_I(Vyx32u* pSrcDst, int len) { return complement(pSrcDst, pSrcDst, len); }
