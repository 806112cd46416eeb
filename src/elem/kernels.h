// The exponential, logarithm, arc tangent and cube root kernels of the vector math layer.
// Each tests len (vyxStsBadSize) before its pointers (vyxStsNullPointer).
#pragma once

#include "vyxs/types.h"

namespace vyx {

// Warnings 12 (overflow) and 17 (underflow).
VyxStatus ownsElemExpKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemExpKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// Warnings 18 (a zero) and 19 (a negative value or -Inf).
VyxStatus ownsElemLnKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemLnKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
// No warnings.
VyxStatus ownsElemArctanKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VyxStatus ownsElemArctanKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VyxStatus ownsElemCubrtKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len);

}  // namespace vyx
