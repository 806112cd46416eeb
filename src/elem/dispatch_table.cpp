// Which kernel serves which function and accuracy.
#include "elem/dispatch.h"

namespace vyx {

namespace {

// The overloads of slot() choose the member from the kernel's pointer type, so a float kernel
// cannot land in a double member and a signature that matches no overload fails to compile. Only
// the named member gets the pointer, so a caller has to read a slot through the member that fits
// its row's function.
constexpr VyxsElemSlot slot(ElemUnaryKernel<Vyx32f> k) { return {.unary32 = k}; }
constexpr VyxsElemSlot slot(ElemUnaryKernel<Vyx64f> k) { return {.unary64 = k}; }
// The sine-cosine kernels have a pointer type of their own, which keeps them apart from the unary
// ones; the two SinCos rows resolve here and to the double overload below.
constexpr VyxsElemSlot slot(ElemSinCosKernel<Vyx32f> k) { return {.sinCos32 = k}; }
constexpr VyxsElemSlot slot(ElemSinCosKernel<Vyx64f> k) { return {.sinCos64 = k}; }
constexpr VyxsElemSlot slot(ElemBinaryKernel<Vyx32f> k) { return {.binary32 = k}; }
constexpr VyxsElemSlot slot(ElemBinaryKernel<Vyx64f> k) { return {.binary64 = k}; }
// Not a template over the element type: the table holds this kind of kernel for 64f alone, as it
// holds the magnitude kind for 64fc alone.
constexpr VyxsElemSlot slot(ElemPowxKernel k) { return {.powx = k}; }
constexpr VyxsElemSlot slot(ElemMagnitudeKernel k) { return {.magnitude = k}; }

// Kernels and figures both come in the order mid, high, fast. The three slots share one type, as
// do the figures, so the compiler accepts two swapped arguments without complaint.
constexpr VyxsElemDispatchEntry row(VyxsElemSlot mid, VyxsElemSlot high, VyxsElemSlot fast,
                                    float figureMid, float figureHigh, float figureFast) {
  // Kernel and figure of one accuracy end up at the same index: for Exp 32f, index 2 holds the
  // fast kernel and 0.495.
  return {{mid, high, fast}, {figureMid, figureHigh, figureFast}};
}

}  // namespace

// A row is known only by its position, as nothing in it names its function: counted from 0, Exp
// 32f is row 4, Ln 64f row 8 and Ln 32f row 12. One row too many fails to compile, while a missing
// one leaves a zeroed entry at the end. Sinh 64f and Cos 64f repeat the middle kernel and its
// figure in the fast place.
constexpr VyxsElemDispatchEntry vyxElemDispatchTable[vyxElemFunctionCount] = {
    row(slot(ownsElemArctanKernel_32f_Mid), slot(ownsElemArctanKernel_32f_High),
        slot(ownsElemArctanKernel_32f_Fast), 1.036f, 1.367f, 0.764f),  // Arctan 32f
    row(slot(ownsElemArctanKernel_64f_Mid), slot(ownsElemArctanKernel_64f_High),
        slot(ownsElemArctanKernel_64f_Fast), 2.666f, 3.212f, 1.942f),  // Arctan 64f
    row(slot(ownsElemCubrtKernel_32f_Mid), slot(ownsElemCubrtKernel_32f_High),
        slot(ownsElemCubrtKernel_32f_Fast), 0.931f, 1.124f, 0.808f),  // Cubrt 32f
    row(slot(ownsElemSinCosKernel_32f_Mid), slot(ownsElemSinCosKernel_32f_High),
        slot(ownsElemSinCosKernel_32f_Fast), 1.486f, 2.543f, 1.291f),
    row(slot(ownsElemExpKernel_32f_Mid), slot(ownsElemExpKernel_32f_High),
        slot(ownsElemExpKernel_32f_Fast), 0.577f, 0.611f, 0.495f),  // Exp 32f
    row(slot(ownsElemExpKernel_64f_Mid), slot(ownsElemExpKernel_64f_High),
        slot(ownsElemExpKernel_64f_Fast), 1.295f, 1.368f, 0.912f),  // Exp 64f
    row(slot(ownsElemPowxKernel_64f_Mid), slot(ownsElemPowxKernel_64f_High),
        slot(ownsElemPowxKernel_64f_Fast), 7.668f, 8.347f, 3.988f),  // Powx 64f
    row(slot(ownsElemSqrtKernel_64f_Mid), slot(ownsElemSqrtKernel_64f_High),
        slot(ownsElemSqrtKernel_64f_Fast), 0.911f, 1.061f, 0.654f),  // Sqrt 64f
    row(slot(ownsElemLnKernel_64f_Mid), slot(ownsElemLnKernel_64f_High),
        slot(ownsElemLnKernel_64f_Fast), 1.904f, 2.29f, 1.522f),  // Ln 64f
    row(slot(ownsElemSinCosKernel_64f_Mid), slot(ownsElemSinCosKernel_64f_High),
        slot(ownsElemSinCosKernel_64f_Fast), 2.969f, 3.7f, 2.357f),
    row(slot(ownsElemSinhKernel_64f_Mid), slot(ownsElemSinhKernel_64f_High),
        slot(ownsElemSinhKernel_64f_Mid), 2.833f, 4.583f, 2.833f),  // Sinh 64f
    row(slot(ownsElemCoshKernel_64f_Mid), slot(ownsElemCoshKernel_64f_High),
        slot(ownsElemCoshKernel_64f_Fast), 1.819f, 2.064f, 1.673f),  // Cosh 64f
    row(slot(ownsElemLnKernel_32f_Mid), slot(ownsElemLnKernel_32f_High),
        slot(ownsElemLnKernel_32f_Fast), 0.62f, 0.851f, 0.556f),  // Ln 32f
    row(slot(ownsElemMagnitudeKernel_64fc_Mid), slot(ownsElemMagnitudeKernel_64fc_High),
        slot(ownsElemMagnitudeKernel_64fc_Fast), 2.464f, 3.117f, 2.167f),  // Magnitude 64fc
    row(slot(ownsElemArctan2Kernel_32f_Mid), slot(ownsElemArctan2Kernel_32f_High),
        slot(ownsElemArctan2Kernel_32f_Fast), 1.593f, 2.18f, 1.199f),  // Arctan2 32f
    row(slot(ownsElemArctan2Kernel_64f_Mid), slot(ownsElemArctan2Kernel_64f_High),
        slot(ownsElemArctan2Kernel_64f_Fast), 4.083f, 5.076f, 2.952f),  // Arctan2 64f
    row(slot(ownsElemCosKernel_64f_Mid), slot(ownsElemCosKernel_64f_High),
        slot(ownsElemCosKernel_64f_Mid), 1.504f, 2.649f, 1.504f),
    row(slot(ownsElemSinKernel_32f_Mid), slot(ownsElemSinKernel_32f_High),
        slot(ownsElemSinKernel_32f_Fast), 0.746f, 1.481f, 0.674f),
    row(slot(ownsElemSinKernel_64f_Mid), slot(ownsElemSinKernel_64f_High),
        slot(ownsElemSinKernel_64f_Fast), 1.432f, 2.719f, 1.26f),
    row(slot(ownsElemCosKernel_32f_Mid), slot(ownsElemCosKernel_32f_High),
        slot(ownsElemCosKernel_32f_Fast), 0.815f, 1.563f, 0.737f),
};

}  // namespace vyx
