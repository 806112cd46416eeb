// Init of the 26 kinds of IIR state.
#include "iir/init.h"

using namespace vyx::iir;

// Picks the kind for float taps of arbitrary order and leaves the rest to initState, which returns
// before writing anything if pTaps, ppState or pBuf is null or the order is refused. The taps and
// the line are kept inside pBuf, so the buffer must outlive the use of the state.
VyxStatus vyxsIIRInit_32f(VyxsIIRState_32f** ppState, const Vyx32f* pTaps, int order,
                          const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  // ppState becomes a VyxsIIRState** without a cast, which C++ allows only because the typed state
  // names are one type. The compiler therefore cannot tell the kinds apart: a wrong id here would
  // still build.
  return initState(vyxIdIIR_32f, ppState, pTaps, order, pDlyLine, pBuf);
}
// numBq travels in the order parameter of initState and counts sections; the form of the kind
// decides how lineLength turns it into delay values.
VyxStatus vyxsIIRInit_BiQuad_32f(VyxsIIRState_32f** ppState, const Vyx32f* pTaps, int numBq,
                                 const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR_BiQuad_32f, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_BiQuad_DF1_32f(VyxsIIRState_32f** ppState, const Vyx32f* pTaps, int numBq,
                                     const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR_BiQuad_DF1_32f, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit32f_16s(VyxsIIRState32f_16s** ppState, const Vyx32f* pTaps, int order,
                             const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  // The delay line has the type of the taps, not of the 16-bit samples, so fractional values
  // survive. A null pDlyLine is valid and gives a line of zeros.
  return initState(vyxIdIIR32f_16s, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit32f_BiQuad_16s(VyxsIIRState32f_16s** ppState, const Vyx32f* pTaps, int numBq,
                                    const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR32f_BiQuad_16s, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_32fc(VyxsIIRState_32fc** ppState, const Vyx32fc* pTaps, int order,
                           const Vyx32fc* pDlyLine, Vyx8u* pBuf) {
  // For complex taps restartGroups compiles to nothing, so setLine only writes the line.
  return initState(vyxIdIIR_32fc, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_BiQuad_32fc(VyxsIIRState_32fc** ppState, const Vyx32fc* pTaps, int numBq,
                                  const Vyx32fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR_BiQuad_32fc, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit32fc_16sc(VyxsIIRState32fc_16sc** ppState, const Vyx32fc* pTaps, int order,
                               const Vyx32fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR32fc_16sc, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit32fc_BiQuad_16sc(VyxsIIRState32fc_16sc** ppState, const Vyx32fc* pTaps,
                                      int numBq, const Vyx32fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR32fc_BiQuad_16sc, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_64f(VyxsIIRState_64f** ppState, const Vyx64f* pTaps, int order,
                          const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR_64f, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_BiQuad_64f(VyxsIIRState_64f** ppState, const Vyx64f* pTaps, int numBq,
                                 const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  // initState names this kind by its id when it sets fusedSteps; other cascades keep separate
  // roundings.
  return initState(vyxIdIIR_BiQuad_64f, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_32f(VyxsIIRState64f_32f** ppState, const Vyx64f* pTaps, int order,
                             const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  // For kinds of arbitrary order initState also zeroes the slot line[order]. At order 2 the
  // one-sample recursion updates line[1] from line[2], so that slot must stay zero.
  return initState(vyxIdIIR64f_32f, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_BiQuad_32f(VyxsIIRState64f_32f** ppState, const Vyx64f* pTaps, int numBq,
                                    const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64f_BiQuad_32f, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_32s(VyxsIIRState64f_32s** ppState, const Vyx64f* pTaps, int order,
                             const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64f_32s, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_BiQuad_32s(VyxsIIRState64f_32s** ppState, const Vyx64f* pTaps, int numBq,
                                    const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  // This kind is caught by its id before the switch on the form, and its tables are judged by the
  // integer cascade, not by sectionBlock.
  return initState(vyxIdIIR64f_BiQuad_32s, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_BiQuad_DF1_32s(VyxsIIRState64f_32s** ppState, const Vyx64f* pTaps,
                                        int numBq, const Vyx32s* pDlyLine, Vyx8u* pBuf) {
  // The one entry whose delay line differs in type from its taps: setLine converts each 32-bit
  // integer to double, which is exact, as 2147483647 fits the 53-bit significand.
  return initState(vyxIdIIR64f_BiQuad_DF1_32s, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_16s(VyxsIIRState64f_16s** ppState, const Vyx64f* pTaps, int order,
                             const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64f_16s, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64f_BiQuad_16s(VyxsIIRState64f_16s** ppState, const Vyx64f* pTaps, int numBq,
                                    const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64f_BiQuad_16s, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_64fc(VyxsIIRState_64fc** ppState, const Vyx64fc* pTaps, int order,
                           const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  // If the probe rejects the widest step, judgedStep retries with two outputs for these taps; if
  // that fails too, blockStep stays 0.
  return initState(vyxIdIIR_64fc, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit_BiQuad_64fc(VyxsIIRState_64fc** ppState, const Vyx64fc* pTaps, int numBq,
                                  const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR_BiQuad_64fc, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64fc_32fc(VyxsIIRState64fc_32fc** ppState, const Vyx64fc* pTaps, int order,
                               const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64fc_32fc, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64fc_BiQuad_32fc(VyxsIIRState64fc_32fc** ppState, const Vyx64fc* pTaps,
                                      int numBq, const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64fc_BiQuad_32fc, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64fc_32sc(VyxsIIRState64fc_32sc** ppState, const Vyx64fc* pTaps, int order,
                               const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64fc_32sc, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64fc_BiQuad_32sc(VyxsIIRState64fc_32sc** ppState, const Vyx64fc* pTaps,
                                      int numBq, const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64fc_BiQuad_32sc, ppState, pTaps, numBq, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64fc_16sc(VyxsIIRState64fc_16sc** ppState, const Vyx64fc* pTaps, int order,
                               const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  return initState(vyxIdIIR64fc_16sc, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRInit64fc_BiQuad_16sc(VyxsIIRState64fc_16sc** ppState, const Vyx64fc* pTaps,
                                      int numBq, const Vyx64fc* pDlyLine, Vyx8u* pBuf) {
  // *ppState is stored before the taps are normalised, so it can be set although the call fails:
  // callers must go by the status.
  return initState(vyxIdIIR64fc_BiQuad_16sc, ppState, pTaps, numBq, pDlyLine, pBuf);
}
