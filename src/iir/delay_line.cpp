// Reading and replacing the delay line of an IIR state.
#include <cstring>
#include <type_traits>

#include "iir/init.h"
#include "vyxs/convert.h"
#include "vyxs/frame.h"

namespace vyx::iir {
namespace {

// The caller's line into a state of one of the kinds; its values convert exactly to the taps'
// type Tap, which is that of the line unless named.
template <class Tap = void, class Given>
VyxStatus replaceLine(VyxsIIRState* pState, const Given* pDlyLine,
                      std::initializer_list<const Kind*> kinds) {
  // A null state is refused before its kind is looked at, since the kind is stored in the state
  // itself. A null pDlyLine is not refused here but handed on to setLine.
  if (pState == nullptr) return vyxStsNullPointer;
  // The kind is a run-time matter: one state type can hold several forms, and each form lays out
  // its line in its own way, so a state outside the list leaves with its line untouched.
  if (!accepts(pState, kinds)) return vyxStsWrongObject;
  // With Tap left void the line's own type is used, so a Vyx32f line gives setLine<Vyx32f>. Naming
  // Tap separates the two: a Vyx32s line with Tap Vyx64f gives setLine<Vyx64f>, which matches how
  // the taps of that state are kept.
  iir::setLine<std::conditional_t<std::is_void_v<Tap>, Given, Tap>>(pState, pDlyLine);
  return vyxStsOk;
}

// The direct form I line of 64-bit taps is kept in double and travels as 32-bit integers,
// rounded to nearest (ties to even) and saturated on the way out.
VyxStatus readIntegerLine(const VyxsIIRState* pState, Vyx32s* pDlyLine) {
  if (anyNull(pState, pDlyLine)) return vyxStsNullPointer;
  // One kind alone keeps a line that travels as integers, so its id is compared directly. The
  // other forms on 32-bit data fail here although they share the state type.
  if (pState->kind != vyxIdIIR64f_BiQuad_DF1_32s.id) return vyxStsWrongObject;
  // The scale factor 0 leaves the magnitudes as they are. A kept 2.5 goes out as 2, 3.5 as 4, and
  // 3e9 as 2147483647.
  vyxsConvert_64f32s_Sfs(lineOf<Vyx64f>(pState), pDlyLine, pState->lineLength, vyxRoundNearest, 0);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::iir

using namespace vyx::iir;
using vyx::anyNull;

VyxStatus vyxsIIRGetDlyLine_32f(const VyxsIIRState_32f* pState, Vyx32f* pDlyLine) {
  return readLine(pState, pDlyLine,
                  {&vyxIdIIR_32f, &vyxIdIIR_BiQuad_32f, &vyxIdIIR_BiQuad_DF1_32f});
}
VyxStatus vyxsIIRSetDlyLine_32f(VyxsIIRState_32f* pState, const Vyx32f* pDlyLine) {
  return replaceLine(pState, pDlyLine,
                     {&vyxIdIIR_32f, &vyxIdIIR_BiQuad_32f, &vyxIdIIR_BiQuad_DF1_32f});
}
VyxStatus vyxsIIRGetDlyLine_32fc(const VyxsIIRState_32fc* pState, Vyx32fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR_32fc, &vyxIdIIR_BiQuad_32fc});
}
VyxStatus vyxsIIRSetDlyLine_32fc(VyxsIIRState_32fc* pState, const Vyx32fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR_32fc, &vyxIdIIR_BiQuad_32fc});
}
// The line has the type of the taps, not of the 16-bit data, so it is read in floating point and
// no scale factor is needed.
VyxStatus vyxsIIRGetDlyLine32f_16s(const VyxsIIRState32f_16s* pState, Vyx32f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR32f_16s, &vyxIdIIR32f_BiQuad_16s});
}
VyxStatus vyxsIIRSetDlyLine32f_16s(VyxsIIRState32f_16s* pState, const Vyx32f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR32f_16s, &vyxIdIIR32f_BiQuad_16s});
}
VyxStatus vyxsIIRGetDlyLine32fc_16sc(const VyxsIIRState32fc_16sc* pState, Vyx32fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR32fc_16sc, &vyxIdIIR32fc_BiQuad_16sc});
}
VyxStatus vyxsIIRSetDlyLine32fc_16sc(VyxsIIRState32fc_16sc* pState, const Vyx32fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR32fc_16sc, &vyxIdIIR32fc_BiQuad_16sc});
}
VyxStatus vyxsIIRGetDlyLine_64f(const VyxsIIRState_64f* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR_64f, &vyxIdIIR_BiQuad_64f});
}
VyxStatus vyxsIIRSetDlyLine_64f(VyxsIIRState_64f* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR_64f, &vyxIdIIR_BiQuad_64f});
}
VyxStatus vyxsIIRGetDlyLine_64fc(const VyxsIIRState_64fc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR_64fc, &vyxIdIIR_BiQuad_64fc});
}
VyxStatus vyxsIIRSetDlyLine_64fc(VyxsIIRState_64fc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR_64fc, &vyxIdIIR_BiQuad_64fc});
}
// Taps and line are double here although the samples are single precision, so the caller's buffer
// must hold Vyx64f values.
VyxStatus vyxsIIRGetDlyLine64f_32f(const VyxsIIRState64f_32f* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64f_32f, &vyxIdIIR64f_BiQuad_32f});
}
VyxStatus vyxsIIRSetDlyLine64f_32f(VyxsIIRState64f_32f* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR64f_32f, &vyxIdIIR64f_BiQuad_32f});
}
VyxStatus vyxsIIRGetDlyLine64fc_32fc(const VyxsIIRState64fc_32fc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64fc_32fc, &vyxIdIIR64fc_BiQuad_32fc});
}
VyxStatus vyxsIIRSetDlyLine64fc_32fc(VyxsIIRState64fc_32fc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR64fc_32fc, &vyxIdIIR64fc_BiQuad_32fc});
}
VyxStatus vyxsIIRGetDlyLine64f_32s(const VyxsIIRState64f_32s* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64f_32s, &vyxIdIIR64f_BiQuad_32s});
}
VyxStatus vyxsIIRSetDlyLine64f_32s(VyxsIIRState64f_32s* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR64f_32s, &vyxIdIIR64f_BiQuad_32s});
}
VyxStatus vyxsIIRGetDlyLine64fc_32sc(const VyxsIIRState64fc_32sc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64fc_32sc, &vyxIdIIR64fc_BiQuad_32sc});
}
VyxStatus vyxsIIRSetDlyLine64fc_32sc(VyxsIIRState64fc_32sc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR64fc_32sc, &vyxIdIIR64fc_BiQuad_32sc});
}
VyxStatus vyxsIIRGetDlyLine64f_16s(const VyxsIIRState64f_16s* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64f_16s, &vyxIdIIR64f_BiQuad_16s});
}
VyxStatus vyxsIIRSetDlyLine64f_16s(VyxsIIRState64f_16s* pState, const Vyx64f* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR64f_16s, &vyxIdIIR64f_BiQuad_16s});
}
VyxStatus vyxsIIRGetDlyLine64fc_16sc(const VyxsIIRState64fc_16sc* pState, Vyx64fc* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64fc_16sc, &vyxIdIIR64fc_BiQuad_16sc});
}
VyxStatus vyxsIIRSetDlyLine64fc_16sc(VyxsIIRState64fc_16sc* pState, const Vyx64fc* pDlyLine) {
  return replaceLine(pState, pDlyLine, {&vyxIdIIR64fc_16sc, &vyxIdIIR64fc_BiQuad_16sc});
}

// Reading a line and writing it back restores only what the rounding kept: a value of 2.5 would
// return to the state as 2.
VyxStatus vyxsIIRGetDlyLine64f_DF1_32s(const VyxsIIRState64f_32s* pState, Vyx32s* pDlyLine) {
  return readIntegerLine(pState, pDlyLine);
}
// Vyx64f has to be named, because the type would otherwise follow the integer line while
// readIntegerLine takes the stored line as doubles. Every 32-bit integer fits the 53-bit
// significand of a double, so nothing is rounded on the way in.
VyxStatus vyxsIIRSetDlyLine64f_DF1_32s(VyxsIIRState64f_32s* pState, const Vyx32s* pDlyLine) {
  return replaceLine<Vyx64f>(pState, pDlyLine, {&vyxIdIIR64f_BiQuad_DF1_32s});
}
