// Reading and replacing the delay line of an IIR state.
#include <cstring>

#include "iir/init.h"
#include "vyxs/convert.h"
#include "vyxs/frame.h"

namespace vyx::iir {
namespace {

template <class Tap>
VyxStatus replaceLine(VyxsIIRState* pState, const Tap* pDlyLine,
                      std::initializer_list<const Kind*> kinds) {
  if (pState == nullptr) return vyxStsNullPointer;
  if (!accepts(pState, kinds)) return vyxStsWrongObject;
  iir::setLine<Tap>(pState, pDlyLine);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::iir

using namespace vyx::iir;
using vyx::anyNull;

VyxStatus vyxsIIRGetDlyLine_32f(const VyxsIIRState_32f* pState, Vyx32f* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR_32f, &kIIR_BiQuad_32f, &kIIR_BiQuad_DF1_32f});
}
VyxStatus vyxsIIRSetDlyLine_32f(VyxsIIRState_32f* pState, const Vyx32f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR_32f, &kIIR_BiQuad_32f, &kIIR_BiQuad_DF1_32f});
}
VyxStatus vyxsIIRGetDlyLine_32fc(const VyxsIIRState_32fc* pState, Vyx32fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR_32fc, &kIIR_BiQuad_32fc});
}
VyxStatus vyxsIIRSetDlyLine_32fc(VyxsIIRState_32fc* pState, const Vyx32fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR_32fc, &kIIR_BiQuad_32fc});
}
VyxStatus vyxsIIRGetDlyLine32f_16s(const VyxsIIRState32f_16s* pState, Vyx32f* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR32f_16s, &kIIR32f_BiQuad_16s});
}
VyxStatus vyxsIIRSetDlyLine32f_16s(VyxsIIRState32f_16s* pState, const Vyx32f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR32f_16s, &kIIR32f_BiQuad_16s});
}
VyxStatus vyxsIIRGetDlyLine32fc_16sc(const VyxsIIRState32fc_16sc* pState, Vyx32fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR32fc_16sc, &kIIR32fc_BiQuad_16sc});
}
VyxStatus vyxsIIRSetDlyLine32fc_16sc(VyxsIIRState32fc_16sc* pState, const Vyx32fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR32fc_16sc, &kIIR32fc_BiQuad_16sc});
}
VyxStatus vyxsIIRGetDlyLine_64f(const VyxsIIRState_64f* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR_64f, &kIIR_BiQuad_64f});
}
VyxStatus vyxsIIRSetDlyLine_64f(VyxsIIRState_64f* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR_64f, &kIIR_BiQuad_64f});
}
VyxStatus vyxsIIRGetDlyLine_64fc(const VyxsIIRState_64fc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR_64fc, &kIIR_BiQuad_64fc});
}
VyxStatus vyxsIIRSetDlyLine_64fc(VyxsIIRState_64fc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR_64fc, &kIIR_BiQuad_64fc});
}
VyxStatus vyxsIIRGetDlyLine64f_32f(const VyxsIIRState64f_32f* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR64f_32f, &kIIR64f_BiQuad_32f});
}
VyxStatus vyxsIIRSetDlyLine64f_32f(VyxsIIRState64f_32f* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR64f_32f, &kIIR64f_BiQuad_32f});
}
VyxStatus vyxsIIRGetDlyLine64fc_32fc(const VyxsIIRState64fc_32fc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR64fc_32fc, &kIIR64fc_BiQuad_32fc});
}
VyxStatus vyxsIIRSetDlyLine64fc_32fc(VyxsIIRState64fc_32fc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR64fc_32fc, &kIIR64fc_BiQuad_32fc});
}
VyxStatus vyxsIIRGetDlyLine64f_32s(const VyxsIIRState64f_32s* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR64f_32s, &kIIR64f_BiQuad_32s});
}
VyxStatus vyxsIIRSetDlyLine64f_32s(VyxsIIRState64f_32s* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR64f_32s, &kIIR64f_BiQuad_32s});
}
VyxStatus vyxsIIRGetDlyLine64fc_32sc(const VyxsIIRState64fc_32sc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR64fc_32sc, &kIIR64fc_BiQuad_32sc});
}
VyxStatus vyxsIIRSetDlyLine64fc_32sc(VyxsIIRState64fc_32sc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR64fc_32sc, &kIIR64fc_BiQuad_32sc});
}
VyxStatus vyxsIIRGetDlyLine64f_16s(const VyxsIIRState64f_16s* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR64f_16s, &kIIR64f_BiQuad_16s});
}
VyxStatus vyxsIIRSetDlyLine64f_16s(VyxsIIRState64f_16s* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR64f_16s, &kIIR64f_BiQuad_16s});
}
VyxStatus vyxsIIRGetDlyLine64fc_16sc(const VyxsIIRState64fc_16sc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&kIIR64fc_16sc, &kIIR64fc_BiQuad_16sc});
}
VyxStatus vyxsIIRSetDlyLine64fc_16sc(VyxsIIRState64fc_16sc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&kIIR64fc_16sc, &kIIR64fc_BiQuad_16sc});
}

// The direct form I line of 64-bit taps is kept in double and travels as 32-bit integers,
// rounded to nearest (ties to even) and saturated on the way out.
VyxStatus vyxsIIRGetDlyLine64f_DF1_32s(const VyxsIIRState64f_32s* pState, Vyx32s* pDlyLine) {
  if (anyNull(pState, pDlyLine)) return vyxStsNullPointer;
  if (pState->kind != kIIR64f_BiQuad_DF1_32s.id) return vyxStsWrongObject;
  vyxsConvert_64f32s_Sfs(lineOf<Vyx64f>(pState), pDlyLine, pState->lineLength, vyxRoundNearest, 0);
  return vyxStsOk;
}
VyxStatus vyxsIIRSetDlyLine64f_DF1_32s(VyxsIIRState64f_32s* pState, const Vyx32s* pDlyLine) {
  if (pState == nullptr) return vyxStsNullPointer;
  if (pState->kind != kIIR64f_BiQuad_DF1_32s.id) return vyxStsWrongObject;
  setLine<Vyx64f>(pState, pDlyLine);
  return vyxStsOk;
}
