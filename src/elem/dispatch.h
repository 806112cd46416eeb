// The one way into the vector math kernels: a constant table of a kernel per function and
// accuracy, and the entry points, each bound to one slot of it. The accuracy of every call site
// is fixed when the library is built; an entry point hands its arguments to the kernel in its
// slot unchanged and returns the kernel's status unchanged.
#pragma once

#include <array>

#include "vyxs/types.h"

namespace vyx {

// The rows of the table.
enum VyxsElemFunction : int {
  // The values are indexes into vyxElemDispatchTable, so the order here and the order of the row()
  // calls in dispatchTable must agree. Nothing ties the two by name: if only the table exchanged
  // Exp 64f (5) and Ln 64f (8), the code would still compile, because both rows hold unary64
  // kernels, and each entry point would compute the other function. A new function takes the same
  // position in both places.
  vyxElemFnArctan_32f = 0,
  vyxElemFnArctan_64f = 1,
  vyxElemFnCubrt_32f = 2,
  vyxElemFnSinCos_32f = 3,
  vyxElemFnExp_32f = 4,
  vyxElemFnExp_64f = 5,
  vyxElemFnPowx_64f = 6,
  vyxElemFnSqrt_64f = 7,
  vyxElemFnLn_64f = 8,
  vyxElemFnSinCos_64f = 9,
  vyxElemFnSinh_64f = 10,
  vyxElemFnCosh_64f = 11,
  vyxElemFnLn_32f = 12,
  vyxElemFnMagnitude_64fc = 13,
  vyxElemFnArctan2_32f = 14,
  vyxElemFnArctan2_64f = 15,
  vyxElemFnCos_64f = 16,
  vyxElemFnSin_32f = 17,
  vyxElemFnSin_64f = 18,
  vyxElemFnCos_32f = 19,
  // The number of rows, not a function: one above the last index, 19 + 1 = 20. It sizes the array
  // that dispatchTable returns. If it is lower than the number of rows listed there, the
  // initializer does not compile. If it is higher, the code compiles and the surplus rows at the
  // end hold null pointers, so an entry point bound to such a row would call through null.
  vyxElemFunctionCount = 20
};

// The slots of a row.
enum VyxsElemAccuracy : int { vyxElemAccMid = 0, vyxElemAccHigh = 1, vyxElemAccFast = 2 };

// The argument forms of the kernels.
template <class T>
using ElemUnaryKernel = VyxStatus (*)(const T* pSrc, T* pDst, int len);
// The sine array comes before the cosine array. Both have the same type, so a call that exchanges
// them compiles and swaps the two results.
template <class T>
using ElemSinCosKernel = VyxStatus (*)(const T* pSrc, T* pDstSin, T* pDstCos, int len);
// The y array comes first, as in the standard atan2(y, x). Both sources have the same type, so the
// compiler does not notice an exchange.
template <class T>
using ElemBinaryKernel = VyxStatus (*)(const T* pSrcY, const T* pSrcX, T* pDst, int len);
using ElemPowxKernel = VyxStatus (*)(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len);
using ElemMagnitudeKernel = VyxStatus (*)(const Vyx64fc* pSrc, Vyx64f* pDst, int len);

// One slot: the kernel, of the form of its row.
union VyxsElemSlot {
  // The union carries no tag: the row alone tells which member is set. An entry point has to read
  // the member that slot() set for its row, since reading another is undefined behaviour. The
  // argument types do not catch every mistake. The arguments of a sine and cosine call also fit
  // binary32, because a Vyx32f* converts to const Vyx32f*, so naming the wrong member there would
  // compile.
  ElemUnaryKernel<Vyx32f> unary32;
  ElemUnaryKernel<Vyx64f> unary64;
  ElemSinCosKernel<Vyx32f> sinCos32;
  ElemSinCosKernel<Vyx64f> sinCos64;
  ElemBinaryKernel<Vyx32f> binary32;
  ElemBinaryKernel<Vyx64f> binary64;
  // The exponent is passed by value between the two arrays: one c serves the whole call, not one
  // per element.
  ElemPowxKernel powx;
  // This form needs its own member because the source elements are Vyx64fc and the results Vyx64f,
  // while a unary kernel has one type for both.
  ElemMagnitudeKernel magnitude;
};

// A row: the kernels of the Mid, High and Fast slots.
struct VyxsElemDispatchEntry {
  // Indexed by a VyxsElemAccuracy value: 0 Mid, 1 High, 2 Fast. The numbers are positions and not
  // a ranking, so comparing two of them tells nothing about which kernel is more accurate.
  VyxsElemSlot kernel[3];
};

// ---- The kernels ----

VyxStatus ownsElemSinCosKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                       int len);
VyxStatus ownsElemSinCosKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                        int len);
VyxStatus ownsElemSinCosKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                        int len);

VyxStatus ownsElemSinKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemSinKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemSinKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemCosKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemCosKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemCosKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemSinCosKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                        int len);
VyxStatus ownsElemCosKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemSinCosKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                       int len);
VyxStatus ownsElemSinCosKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                        int len);
// This kernel fills two slots of the Cos 64f row, Mid and Fast, so a change to it reaches both
// entry points, ownsElemCos_64f_Mid and ownsElemCos_64f_Fast.
VyxStatus ownsElemCosKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemSinKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemSinKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemSinKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Warnings 12 (overflow) and 17 (underflow).
VyxStatus ownsElemExpKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
// A warning from a kernel travels up as the status of the whole call: the entry point returns it
// as it is, and so does checkedEntry when the call came through it. A status other than vyxStsOk
// therefore does not by itself mean that the arguments were refused.
VyxStatus ownsElemExpKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemExpKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemExpKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemExpKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemExpKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Warnings 18 (a zero) and 19 (a negative value or -Inf).
VyxStatus ownsElemLnKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemLnKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemLnKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemLnKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemLnKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemLnKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Warning 12 (overflow).
VyxStatus ownsElemSinhKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Sinh 64f fills its three slots with two kernels: Mid stands in both the Mid and the Fast slot,
// and this one in the High slot.
VyxStatus ownsElemSinhKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemCoshKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemCoshKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemCoshKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// No warnings.
VyxStatus ownsElemArctanKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemArctanKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemArctanKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemArctanKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemArctanKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemArctanKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemCubrtKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemCubrtKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemCubrtKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemArctan2Kernel_32f_Mid(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                        int len);
VyxStatus ownsElemArctan2Kernel_64f_Mid(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                        int len);
VyxStatus ownsElemArctan2Kernel_32f_Fast(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                         int len);
VyxStatus ownsElemArctan2Kernel_32f_High(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                         int len);
VyxStatus ownsElemArctan2Kernel_64f_Fast(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                         int len);
VyxStatus ownsElemArctan2Kernel_64f_High(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                         int len);
VyxStatus ownsElemMagnitudeKernel_64fc_Mid(const Vyx64fc* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemMagnitudeKernel_64fc_High(const Vyx64fc* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemMagnitudeKernel_64fc_Fast(const Vyx64fc* pSrc, Vyx64f* pDst, int len);
// Warning 19 for a negative value or -Inf.
VyxStatus ownsElemSqrtKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemSqrtKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemSqrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Warnings 18 (a zero) and 19 (a negative value or -Inf; for the reciprocal none).
VyxStatus ownsElemInvKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// The reciprocal, like the InvSqrt, Pow3o2, Pow2o3, InvCubrt and 64f Cubrt kernels below, has no
// row in the table. Code that wants one of them names the kernel itself and so picks the accuracy
// by that name. Giving one a row takes a new enum value, a higher vyxElemFunctionCount and a row
// at the matching position.
VyxStatus ownsElemInvKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemInvKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemInvSqrtKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// An element of -4 brings warning 19 here but none from the reciprocal, where 1 / -4 = -0.25 is an
// ordinary result.
VyxStatus ownsElemInvSqrtKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemInvSqrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Warning 19 for a negative value or -Inf.
VyxStatus ownsElemPow3o2Kernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemPow3o2Kernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemPow3o2Kernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Real cube roots and their powers 2/3 and -1/3; warning 18 (a zero) from the last alone.
VyxStatus ownsElemCubrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// The real cube root is defined for negative values, which is why no warning 19 belongs to this
// group: -8 has the root -2, the power 2/3 is 4 and the power -1/3 is -0.5. Zero is a special case
// for the power -1/3 alone, as that divides by the root.
VyxStatus ownsElemPow2o3Kernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemInvCubrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// x^c for one exponent c: warnings 18 and 19 as the routes of exact exponents and the scalar
// power routine give them.
VyxStatus ownsElemPowxKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len);
VyxStatus ownsElemPowxKernel_64f_High(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len);
VyxStatus ownsElemPowxKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len);

// Which kernel serves which function and accuracy. The table is a constant of this header, so
// that an entry point, whose row and slot are constants, calls its kernel directly.
namespace detail {
// The overloads pick the union member from the type of the kernel, so a table row cannot store a
// pointer under the wrong member. Function pointers of different signatures do not convert to one
// another, so exactly one overload fits. The designated initializer is needed because plain braces
// would set the first member, unary32, whatever the kernel's form.
constexpr VyxsElemSlot slot(ElemUnaryKernel<Vyx32f> k) { return {.unary32 = k}; }
constexpr VyxsElemSlot slot(ElemUnaryKernel<Vyx64f> k) { return {.unary64 = k}; }
constexpr VyxsElemSlot slot(ElemSinCosKernel<Vyx32f> k) { return {.sinCos32 = k}; }
constexpr VyxsElemSlot slot(ElemSinCosKernel<Vyx64f> k) { return {.sinCos64 = k}; }
constexpr VyxsElemSlot slot(ElemBinaryKernel<Vyx32f> k) { return {.binary32 = k}; }
constexpr VyxsElemSlot slot(ElemBinaryKernel<Vyx64f> k) { return {.binary64 = k}; }
constexpr VyxsElemSlot slot(ElemPowxKernel k) { return {.powx = k}; }
// A new kernel form needs an alias, a union member and an overload here; without the overload,
// slot() does not compile for its kernels.
constexpr VyxsElemSlot slot(ElemMagnitudeKernel k) { return {.magnitude = k}; }

// The parameters stand in the order of VyxsElemAccuracy. The three have the same type, so kernels
// given in another order compile and end up in the wrong slots. Nor is it checked that the three
// slots of a row hold the same form.
constexpr VyxsElemDispatchEntry row(VyxsElemSlot mid, VyxsElemSlot high, VyxsElemSlot fast) {
  // The outer braces are for the struct and the inner ones for its array, which is filled from
  // index 0: mid, high, fast.
  return {{mid, high, fast}};
}

// Being constexpr, this can build the table during compilation; the kernels need only be declared
// at this point, since their addresses are constants that the linker fills in.
constexpr std::array<VyxsElemDispatchEntry, vyxElemFunctionCount> dispatchTable() {
  // Rows are placed by position, and the comment after each names the enum value it has to match:
  // the first is index 0, Arctan 32f, and the last index 19, Cos 32f. In two rows, Sinh 64f and
  // Cos 64f, the Fast slot repeats the Mid kernel, so each slot holds a callable pointer and an
  // entry point needs no null test.
  return {{
      row(slot(ownsElemArctanKernel_32f_Mid), slot(ownsElemArctanKernel_32f_High),
          slot(ownsElemArctanKernel_32f_Fast)),  // Arctan 32f
      row(slot(ownsElemArctanKernel_64f_Mid), slot(ownsElemArctanKernel_64f_High),
          slot(ownsElemArctanKernel_64f_Fast)),  // Arctan 64f
      row(slot(ownsElemCubrtKernel_32f_Mid), slot(ownsElemCubrtKernel_32f_High),
          slot(ownsElemCubrtKernel_32f_Fast)),  // Cubrt 32f
      row(slot(ownsElemSinCosKernel_32f_Mid), slot(ownsElemSinCosKernel_32f_High),
          slot(ownsElemSinCosKernel_32f_Fast)),  // SinCos 32f
      row(slot(ownsElemExpKernel_32f_Mid), slot(ownsElemExpKernel_32f_High),
          slot(ownsElemExpKernel_32f_Fast)),  // Exp 32f
      row(slot(ownsElemExpKernel_64f_Mid), slot(ownsElemExpKernel_64f_High),
          slot(ownsElemExpKernel_64f_Fast)),  // Exp 64f
      row(slot(ownsElemPowxKernel_64f_Mid), slot(ownsElemPowxKernel_64f_High),
          slot(ownsElemPowxKernel_64f_Fast)),  // Powx 64f
      row(slot(ownsElemSqrtKernel_64f_Mid), slot(ownsElemSqrtKernel_64f_High),
          slot(ownsElemSqrtKernel_64f_Fast)),  // Sqrt 64f
      row(slot(ownsElemLnKernel_64f_Mid), slot(ownsElemLnKernel_64f_High),
          slot(ownsElemLnKernel_64f_Fast)),  // Ln 64f
      row(slot(ownsElemSinCosKernel_64f_Mid), slot(ownsElemSinCosKernel_64f_High),
          slot(ownsElemSinCosKernel_64f_Fast)),  // SinCos 64f
      row(slot(ownsElemSinhKernel_64f_Mid), slot(ownsElemSinhKernel_64f_High),
          slot(ownsElemSinhKernel_64f_Mid)),  // Sinh 64f
      row(slot(ownsElemCoshKernel_64f_Mid), slot(ownsElemCoshKernel_64f_High),
          slot(ownsElemCoshKernel_64f_Fast)),  // Cosh 64f
      row(slot(ownsElemLnKernel_32f_Mid), slot(ownsElemLnKernel_32f_High),
          slot(ownsElemLnKernel_32f_Fast)),  // Ln 32f
      row(slot(ownsElemMagnitudeKernel_64fc_Mid), slot(ownsElemMagnitudeKernel_64fc_High),
          slot(ownsElemMagnitudeKernel_64fc_Fast)),  // Magnitude 64fc
      row(slot(ownsElemArctan2Kernel_32f_Mid), slot(ownsElemArctan2Kernel_32f_High),
          slot(ownsElemArctan2Kernel_32f_Fast)),  // Arctan2 32f
      row(slot(ownsElemArctan2Kernel_64f_Mid), slot(ownsElemArctan2Kernel_64f_High),
          slot(ownsElemArctan2Kernel_64f_Fast)),  // Arctan2 64f
      row(slot(ownsElemCosKernel_64f_Mid), slot(ownsElemCosKernel_64f_High),
          slot(ownsElemCosKernel_64f_Mid)),  // Cos 64f
      row(slot(ownsElemSinKernel_32f_Mid), slot(ownsElemSinKernel_32f_High),
          slot(ownsElemSinKernel_32f_Fast)),  // Sin 32f
      row(slot(ownsElemSinKernel_64f_Mid), slot(ownsElemSinKernel_64f_High),
          slot(ownsElemSinKernel_64f_Fast)),  // Sin 64f
      row(slot(ownsElemCosKernel_32f_Mid), slot(ownsElemCosKernel_32f_High),
          slot(ownsElemCosKernel_32f_Fast)),  // Cos 32f
  }};
}

}  // namespace detail

// Constant initialization means the table is complete before any dynamic initializer runs, so
// entry points may be called from constructors of static objects. Being inline, it is one object
// shared by the source files that include this header. It is never written after that, so threads
// can read it without locking.
inline constexpr std::array<VyxsElemDispatchEntry, vyxElemFunctionCount> vyxElemDispatchTable =
    detail::dispatchTable();

// ---- The entry points ----

inline VyxStatus ownsElemSinCos_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                        int len) {
  // Row 3, slot 0. Both indexes are constants within the table, so the unchecked operator[] is
  // enough. The pointers and len are not examined here: a caller has to have validated them, or
  // rely on what the kernel does. checkedEntry cannot do it for this form, as it passes one source
  // and one destination.
  return vyxElemDispatchTable[vyxElemFnSinCos_32f].kernel[vyxElemAccMid].sinCos32(pSrc, pDstSin,
                                                                                  pDstCos, len);
}
inline VyxStatus ownsElemSinCos_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                         int len) {
  // Slot 2 of the same row 3. Moving an entry point to another accuracy changes only the slot
  // index; the union member stays, because it belongs to the row.
  return vyxElemDispatchTable[vyxElemFnSinCos_32f].kernel[vyxElemAccFast].sinCos32(pSrc, pDstSin,
                                                                                   pDstCos, len);
}

inline VyxStatus ownsElemSinCos_64f_High(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                         int len) {
  // The 64f functions have rows of their own, here 9 instead of 3, and the member changes with the
  // row: sinCos64 instead of sinCos32.
  return vyxElemDispatchTable[vyxElemFnSinCos_64f].kernel[vyxElemAccHigh].sinCos64(pSrc, pDstSin,
                                                                                   pDstCos, len);
}
inline VyxStatus ownsElemSinCos_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                        int len) {
  return vyxElemDispatchTable[vyxElemFnSinCos_64f].kernel[vyxElemAccMid].sinCos64(pSrc, pDstSin,
                                                                                  pDstCos, len);
}
inline VyxStatus ownsElemSinCos_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                         int len) {
  return vyxElemDispatchTable[vyxElemFnSinCos_64f].kernel[vyxElemAccFast].sinCos64(pSrc, pDstSin,
                                                                                   pDstCos, len);
}
inline VyxStatus ownsElemCos_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // This signature, const T*, T* and int with one T, is the one checkedEntry accepts as its
  // kEntry, with T deduced here as Vyx64f.
  return vyxElemDispatchTable[vyxElemFnCos_64f].kernel[vyxElemAccMid].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemCos_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // The Fast slot of this row holds ownsElemCosKernel_64f_Mid, so this call runs the same kernel
  // as ownsElemCos_64f_Mid and gives the same results. A separate kernel would be put in the
  // table, with no change here or at the call sites.
  return vyxElemDispatchTable[vyxElemFnCos_64f].kernel[vyxElemAccFast].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemSin_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnSin_32f].kernel[vyxElemAccMid].unary32(pSrc, pDst, len);
}
inline VyxStatus ownsElemSin_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  // Sine alone has its own row and kernels, apart from the SinCos row. Nothing in this header
  // promises that the two agree to the last bit, so replacing one call by the other may change
  // results.
  return vyxElemDispatchTable[vyxElemFnSin_32f].kernel[vyxElemAccHigh].unary32(pSrc, pDst, len);
}
inline VyxStatus ownsElemCos_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnCos_32f].kernel[vyxElemAccHigh].unary32(pSrc, pDst, len);
}
inline VyxStatus ownsElemSin_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnSin_64f].kernel[vyxElemAccMid].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemSin_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnSin_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemCos_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnCos_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemExp_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  // The status can be a warning of the exponential kernels: 12, for instance, when an element is
  // 100, as e^100 is about 2.7e43 and the largest float about 3.4e38.
  return vyxElemDispatchTable[vyxElemFnExp_32f].kernel[vyxElemAccMid].unary32(pSrc, pDst, len);
}
inline VyxStatus ownsElemExp_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // The same element 100 fits easily in a double; overflow starts only a little above 709.
  return vyxElemDispatchTable[vyxElemFnExp_64f].kernel[vyxElemAccMid].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemExp_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnExp_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemLn_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnLn_32f].kernel[vyxElemAccMid].unary32(pSrc, pDst, len);
}
inline VyxStatus ownsElemLn_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnLn_64f].kernel[vyxElemAccMid].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemLn_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // Warnings 18 and 19 of the logarithm kernels come back through here, so an array with a zero or
  // a negative element yields a status other than vyxStsOk.
  return vyxElemDispatchTable[vyxElemFnLn_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemPowx_64f_High(const Vyx64f* pSrc, Vyx64f c, Vyx64f* pDst, int len) {
  // The exponent keeps its place between source and destination. With this extra argument the
  // function does not fit checkedEntry, so the checks are left to the caller.
  return vyxElemDispatchTable[vyxElemFnPowx_64f].kernel[vyxElemAccHigh].powx(pSrc, c, pDst, len);
}
inline VyxStatus ownsElemSqrt_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnSqrt_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemMagnitude_64fc_Mid(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  // checkedEntry does not accept this one either: it deduces a single T from source and
  // destination, and here they are Vyx64fc and Vyx64f.
  return vyxElemDispatchTable[vyxElemFnMagnitude_64fc].kernel[vyxElemAccMid].magnitude(pSrc, pDst,
                                                                                       len);
}
inline VyxStatus ownsElemArctan2_32f_Mid(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                         int len) {
  // The order of the sources matters: y = 1 and x = 0 give pi/2, while the exchanged pair gives 0.
  return vyxElemDispatchTable[vyxElemFnArctan2_32f].kernel[vyxElemAccMid].binary32(pSrcY, pSrcX,
                                                                                   pDst, len);
}
inline VyxStatus ownsElemArctan2_64f_Mid(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                         int len) {
  return vyxElemDispatchTable[vyxElemFnArctan2_64f].kernel[vyxElemAccMid].binary64(pSrcY, pSrcX,
                                                                                   pDst, len);
}
inline VyxStatus ownsElemSinh_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // Warning 12 is possible for moderate arguments too: sinh grows like e^x / 2, so an element of
  // 1000 already exceeds the range of a double.
  return vyxElemDispatchTable[vyxElemFnSinh_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemCosh_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnCosh_64f].kernel[vyxElemAccHigh].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemArctan_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnArctan_32f].kernel[vyxElemAccMid].unary32(pSrc, pDst, len);
}
inline VyxStatus ownsElemArctan_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyxElemDispatchTable[vyxElemFnArctan_64f].kernel[vyxElemAccMid].unary64(pSrc, pDst, len);
}
inline VyxStatus ownsElemCubrt_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  // Only the 32f cube root goes through the table. The 64f one is a kernel without a row, so it
  // has no counterpart of this entry point.
  return vyxElemDispatchTable[vyxElemFnCubrt_32f].kernel[vyxElemAccMid].unary32(pSrc, pDst, len);
}

}  // namespace vyx
