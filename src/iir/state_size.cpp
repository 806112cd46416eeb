// The size queries of the 26 kinds of IIR state.
#include "iir/kinds.h"
#include "vyxs/iir.h"

namespace vyx::iir {
namespace {

// Sizes a state by handing answerSize a callback that fills a 64-bit byte count, so checkedSize
// does not work in the caller's int. The queries below differ only in the Kind they pass. It has
// to be the kind the state is later initialised with, because Init picks its engine and lays out
// the areas within that same count. The int is the order for an arbitrary-order kind and the
// number of sections for a cascade.
VyxStatus stateSize(const Kind& kind, int order, int* pSize) {
  return answerSize(pSize, [&](std::int64_t* bytes) { return checkedSize(kind, order, bytes); });
}

}  // namespace
}  // namespace vyx::iir

using namespace vyx::iir;

// Covers the one-way filter only. The zero-phase Init shares this kind but needs 52 * order + 8192
// bytes more, 8400 at order 4, so its buffer is sized by vyxsIIRIIRGetStateSize_32f.
VyxStatus vyxsIIRGetStateSize_32f(int order, int* pSize) {
  return stateSize(vyxIdIIR_32f, order, pSize);
}
// Three sections take 15 taps and 6 line values, where order 3 takes 7 taps and 3 line values plus
// the closing 0.
VyxStatus vyxsIIRGetStateSize_BiQuad_32f(int numBq, int* pSize) {
  return stateSize(vyxIdIIR_BiQuad_32f, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize_BiQuad_DF1_32f(int numBq, int* pSize) {
  return stateSize(vyxIdIIR_BiQuad_DF1_32f, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize32f_16s(int order, int* pSize) {
  return stateSize(vyxIdIIR32f_16s, order, pSize);
}
VyxStatus vyxsIIRGetStateSize32f_BiQuad_16s(int numBq, int* pSize) {
  return stateSize(vyxIdIIR32f_BiQuad_16s, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize_32fc(int order, int* pSize) {
  return stateSize(vyxIdIIR_32fc, order, pSize);
}
VyxStatus vyxsIIRGetStateSize_BiQuad_32fc(int numBq, int* pSize) {
  return stateSize(vyxIdIIR_BiQuad_32fc, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize32fc_16sc(int order, int* pSize) {
  return stateSize(vyxIdIIR32fc_16sc, order, pSize);
}
VyxStatus vyxsIIRGetStateSize32fc_BiQuad_16sc(int numBq, int* pSize) {
  return stateSize(vyxIdIIR32fc_BiQuad_16sc, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize_64f(int order, int* pSize) {
  return stateSize(vyxIdIIR_64f, order, pSize);
}
VyxStatus vyxsIIRGetStateSize_BiQuad_64f(int numBq, int* pSize) {
  return stateSize(vyxIdIIR_BiQuad_64f, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_32f(int order, int* pSize) {
  return stateSize(vyxIdIIR64f_32f, order, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_BiQuad_32f(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64f_BiQuad_32f, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_32s(int order, int* pSize) {
  return stateSize(vyxIdIIR64f_32s, order, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_BiQuad_32s(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64f_BiQuad_32s, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_BiQuad_DF1_32s(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64f_BiQuad_DF1_32s, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_16s(int order, int* pSize) {
  return stateSize(vyxIdIIR64f_16s, order, pSize);
}
VyxStatus vyxsIIRGetStateSize64f_BiQuad_16s(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64f_BiQuad_16s, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize_64fc(int order, int* pSize) {
  return stateSize(vyxIdIIR_64fc, order, pSize);
}
VyxStatus vyxsIIRGetStateSize_BiQuad_64fc(int numBq, int* pSize) {
  return stateSize(vyxIdIIR_BiQuad_64fc, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64fc_32fc(int order, int* pSize) {
  return stateSize(vyxIdIIR64fc_32fc, order, pSize);
}
VyxStatus vyxsIIRGetStateSize64fc_BiQuad_32fc(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64fc_BiQuad_32fc, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64fc_32sc(int order, int* pSize) {
  return stateSize(vyxIdIIR64fc_32sc, order, pSize);
}
VyxStatus vyxsIIRGetStateSize64fc_BiQuad_32sc(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64fc_BiQuad_32sc, numBq, pSize);
}
VyxStatus vyxsIIRGetStateSize64fc_16sc(int order, int* pSize) {
  return stateSize(vyxIdIIR64fc_16sc, order, pSize);
}
// For double precision complex taps, the look-ahead tables take 64 values per section at a step of
// 4 and 36 at a step of 2; the size reported here decides which one fits.
VyxStatus vyxsIIRGetStateSize64fc_BiQuad_16sc(int numBq, int* pSize) {
  return stateSize(vyxIdIIR64fc_BiQuad_16sc, numBq, pSize);
}
