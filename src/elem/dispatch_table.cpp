// Which kernel serves which function and accuracy. Rows whose kernels are not in the library
// yet hold no kernel; no entry point reads them.
#include "elem/dispatch.h"

namespace vyx {

namespace {

constexpr VyxsElemSlot kNoKernel{};

constexpr VyxsElemDispatchEntry sinCos32(ElemSinCosKernel<Vyx32f> mid,
                                         ElemSinCosKernel<Vyx32f> high,
                                         ElemSinCosKernel<Vyx32f> fast, float figureMid,
                                         float figureHigh, float figureFast) {
  return {{{.sinCos32 = mid}, {.sinCos32 = high}, {.sinCos32 = fast}},
          {figureMid, figureHigh, figureFast}};
}

constexpr VyxsElemDispatchEntry empty(float figureMid, float figureHigh, float figureFast) {
  return {{kNoKernel, kNoKernel, kNoKernel}, {figureMid, figureHigh, figureFast}};
}

}  // namespace

constexpr VyxsElemDispatchEntry vyxElemDispatchTable[vyxElemFunctionCount] = {
    empty(1.036f, 1.367f, 0.764f),  // Arctan 32f
    empty(2.666f, 3.212f, 1.942f),  // Arctan 64f
    empty(0.931f, 1.124f, 0.808f),  // Cubrt 32f
    sinCos32(ownsElemSinCosKernel_32f_Mid, ownsElemSinCosKernel_32f_High,
             ownsElemSinCosKernel_32f_Fast, 1.486f, 2.543f, 1.291f),
    empty(0.577f, 0.611f, 0.495f),  // Exp 32f
    empty(1.295f, 1.368f, 0.912f),  // Exp 64f
    empty(7.668f, 8.347f, 3.988f),  // Powx 64f
    empty(0.911f, 1.061f, 0.654f),  // Sqrt 64f
    empty(1.904f, 2.29f, 1.522f),   // Ln 64f
    empty(2.969f, 3.7f, 2.357f),    // SinCos 64f
    empty(2.833f, 4.583f, 2.833f),  // Sinh 64f
    empty(1.819f, 2.064f, 1.673f),  // Cosh 64f
    empty(0.62f, 0.851f, 0.556f),   // Ln 32f
    empty(2.464f, 3.117f, 2.167f),  // Magnitude 64fc
    empty(1.593f, 2.18f, 1.199f),   // Arctan2 32f
    empty(4.083f, 5.076f, 2.952f),  // Arctan2 64f
    empty(1.504f, 2.649f, 1.504f),  // Cos 64f
    empty(0.746f, 1.481f, 0.674f),  // Sin 32f
    empty(1.432f, 2.719f, 1.26f),   // Sin 64f
    empty(0.815f, 1.563f, 0.737f),  // Cos 32f
};

}  // namespace vyx
