// Small dense matrices of doubles for the IIR design: the inverse by the adjugate, the
// bilinear transformation of a state matrix, and all eigenvalues of a real matrix.
#pragma once

#include <cstdint>

#include "vyxs/types.h"

namespace vyx::design {

// Statuses of the inverse that no export returns.
inline constexpr VyxStatus kBadMatrixStride = -182;
inline constexpr VyxStatus kSingularMatrix = -195;

// The inverse of the n x n matrix at pSrc into pDst, element (r, c) of either at byte offset
// r * stride1 + c * stride2: the determinant by elimination with a pivot search along the row,
// then each element as its signed cofactor times 1/det. pBuffer holds n * n doubles. A null
// pointer gives vyxStsNullPointer, n < 1 vyxStsBadSize, a stride not a positive multiple of 8
// kBadMatrixStride, and a pivot or determinant of magnitude at most 2^-52 kSingularMatrix,
// with the destination untouched.
VyxStatus ownsIIRGenInvert_64f(const double* pSrc, int srcStride1, int srcStride2, double* pBuffer,
                               double* pDst, int dstStride1, int dstStride2, int n);

// A replaced by (I - A/4)^-1 (I + A/4), the bilinear transformation s = 4 (z - 1)/(z + 1), for
// the n x n row-major A; pScratch holds 4 n^2 doubles.
void ownsIIRGenMatrixDesign_64f(double* pA, int n, double* pScratch);

// The n eigenvalues of the n x n row-major matrix pA (destroyed), by the reduction to upper
// Hessenberg form with stabilised elementary transformations and the Francis double-shift QR
// iteration; the real and imaginary parts of the eigenvalue that settles at diagonal position k
// go to pRe[k] and pIm[k], a conjugate pair with its negative imaginary part first.
void ownsIIRGenEigenvalues_64f(double* pA, int n, double* pRe, double* pIm);

}  // namespace vyx::design
