// Filtering through IIR states of every taps and data type, single and multi-channel.
#include "iir/recursion.h"

namespace vyx::iir {
namespace {

// Channels filtered one after the other, with the scale factor of each from pScaleFactor, or 0
// where that is null for a form without them (kScaled false). The shared arguments are checked
// first; each channel's pointers and kind right before it is filtered, so a failure leaves the
// earlier channels filtered.
template <class Tap, bool kScaled, class Data>
VyxStatus filterChannels(std::initializer_list<const Kind*> kinds, VyxStatus noChannel,
                         const Data* const* ppSrc, Data* const* ppDst, int len, int numChannels,
                         VyxsIIRState* const* ppState, const int* pScaleFactor = nullptr) {
  // Only the arrays themselves are tested here, not their entries. The factors are required just
  // for the scaled forms; the others leave pScaleFactor at its null default.
  if (anyNull(ppState, ppSrc, ppDst) || (kScaled && pScaleFactor == nullptr))
    return vyxStsNullPointer;
  // The order of the tests decides which status wins: a null array is reported before a bad
  // length, and a length of 0 together with 0 channels gives vyxStsBadSize.
  if (len < 1) return vyxStsBadSize;
  // This has to come before ppState[0] is read, as an array for no channels need not have a first
  // entry. The status is a parameter because the functions differ: vyxStsNoChannel for 32f,
  // vyxStsBadChannelCount for 64f_32s.
  if (numChannels < 1) return noChannel;
  // The first state is tested ahead of the loop because its kind is read below to serve as the
  // reference for the others.
  if (ppState[0] == nullptr) return vyxStsNullPointer;
  if (!accepts(ppState[0], kinds)) return vyxStsWrongObject;
  const std::uint32_t kind = ppState[0]->kind;
  for (int c = 0; c < numChannels; ++c) {
    // With four channels and ppDst[2] null, channels 0 and 1 are already filtered and 2 and 3 are
    // untouched. Repeating the whole call after such a failure would run the first two again, from
    // delay lines that have moved on.
    if (anyNull(ppState[c], ppSrc[c], ppDst[c])) return vyxStsNullPointer;
    if (ppState[c]->kind != kind) return vyxStsWrongObject;
    // The factor is read only where kScaled is true, so the null default is never dereferenced.
    // Channels run in index order; if two entries named the same state, the later one would start
    // from the line that the earlier one left.
    filterStream<Tap>(ppSrc[c], ppDst[c], len, ppState[c], kScaled ? pScaleFactor[c] : 0);
  }
  return vyxStsOk;
}

// The kinds that each function serves.
constexpr std::initializer_list<const Kind*> kKinds32f = {&vyxIdIIR_BiQuad_DF1_32f,
                                                          &vyxIdIIR_BiQuad_32f, &vyxIdIIR_32f};
// The lists hold addresses of the kind objects, and at namespace scope the array behind an
// initializer_list lives as long as the list itself, so a list can be passed by value at any later
// time.
constexpr std::initializer_list<const Kind*> kKinds32fc = {&vyxIdIIR_BiQuad_32fc, &vyxIdIIR_32fc};
constexpr std::initializer_list<const Kind*> kKinds64f = {&vyxIdIIR_BiQuad_64f, &vyxIdIIR_64f};
constexpr std::initializer_list<const Kind*> kKinds64fc = {&vyxIdIIR_BiQuad_64fc, &vyxIdIIR_64fc};
constexpr std::initializer_list<const Kind*> kKinds64f_32f = {&vyxIdIIR64f_BiQuad_32f,
                                                              &vyxIdIIR64f_32f};
constexpr std::initializer_list<const Kind*> kKinds64fc_32fc = {&vyxIdIIR64fc_BiQuad_32fc,
                                                                &vyxIdIIR64fc_32fc};
constexpr std::initializer_list<const Kind*> kKinds32f_16s = {&vyxIdIIR32f_BiQuad_16s,
                                                              &vyxIdIIR32f_16s};
constexpr std::initializer_list<const Kind*> kKinds32fc_16sc = {&vyxIdIIR32fc_BiQuad_16sc,
                                                                &vyxIdIIR32fc_16sc};
constexpr std::initializer_list<const Kind*> kKinds64f_16s = {&vyxIdIIR64f_BiQuad_16s,
                                                              &vyxIdIIR64f_16s};
constexpr std::initializer_list<const Kind*> kKinds64fc_16sc = {&vyxIdIIR64fc_BiQuad_16sc,
                                                                &vyxIdIIR64fc_16sc};
// This list serves both the single and the multi-channel functions, so the latter take all three
// forms, unlike the single precision ones, which are held to kCascades32f.
constexpr std::initializer_list<const Kind*> kKinds64f_32s = {
    &vyxIdIIR64f_BiQuad_DF1_32s, &vyxIdIIR64f_BiQuad_32s, &vyxIdIIR64f_32s};
constexpr std::initializer_list<const Kind*> kKinds64fc_32sc = {&vyxIdIIR64fc_BiQuad_32sc,
                                                                &vyxIdIIR64fc_32sc};
// The multi-channel form of single precision serves the cascades alone.
constexpr std::initializer_list<const Kind*> kCascades32f = {&vyxIdIIR_BiQuad_DF1_32f,
                                                             &vyxIdIIR_BiQuad_32f};

}  // namespace
}  // namespace vyx::iir

using namespace vyx::iir;

// The template argument names the type of the taps, while that of the samples follows from the
// pointers. The state carries the delay line from call to call, so a signal may be cut into
// stretches: 60 samples and then 40 continue where the first call stopped.
VyxStatus vyxsIIR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, VyxsIIRState_32f* pState) {
  return filter<Vyx32f>(kKinds32f, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIR_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRState_32f* pState) {
  return filter<Vyx32f>(kKinds32f, pSrcDst, pSrcDst, len, pState);
}
VyxStatus vyxsIIR_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, VyxsIIRState_32fc* pState) {
  return filter<Vyx32fc>(kKinds32fc, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIR_32fc_I(Vyx32fc* pSrcDst, int len, VyxsIIRState_32fc* pState) {
  return filter<Vyx32fc>(kKinds32fc, pSrcDst, pSrcDst, len, pState);
}
VyxStatus vyxsIIR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, VyxsIIRState_64f* pState) {
  return filter<Vyx64f>(kKinds64f, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIR_64f_I(Vyx64f* pSrcDst, int len, VyxsIIRState_64f* pState) {
  return filter<Vyx64f>(kKinds64f, pSrcDst, pSrcDst, len, pState);
}
VyxStatus vyxsIIR_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, VyxsIIRState_64fc* pState) {
  return filter<Vyx64fc>(kKinds64fc, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIR_64fc_I(Vyx64fc* pSrcDst, int len, VyxsIIRState_64fc* pState) {
  return filter<Vyx64fc>(kKinds64fc, pSrcDst, pSrcDst, len, pState);
}
// Taps and samples differ in type here: Vyx64f must be named for the taps, as the pointers only
// tell that the samples are Vyx32f. Naming the wrong one would read the state's taps and line as
// another type.
VyxStatus vyxsIIR64f_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, VyxsIIRState64f_32f* pState) {
  return filter<Vyx64f>(kKinds64f_32f, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIR64f_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRState64f_32f* pState) {
  return filter<Vyx64f>(kKinds64f_32f, pSrcDst, pSrcDst, len, pState);
}
VyxStatus vyxsIIR64fc_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                           VyxsIIRState64fc_32fc* pState) {
  return filter<Vyx64fc>(kKinds64fc_32fc, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIR64fc_32fc_I(Vyx32fc* pSrcDst, int len, VyxsIIRState64fc_32fc* pState) {
  return filter<Vyx64fc>(kKinds64fc_32fc, pSrcDst, pSrcDst, len, pState);
}
// Integer samples go through single precision taps, and the result has to become 16-bit again,
// which is why this form takes a scale factor. It is passed on unchecked by this function.
VyxStatus vyxsIIR32f_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, VyxsIIRState32f_16s* pState,
                             int scaleFactor) {
  return filter<Vyx32f>(kKinds32f_16s, pSrc, pDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR32f_16s_ISfs(Vyx16s* pSrcDst, int len, VyxsIIRState32f_16s* pState,
                              int scaleFactor) {
  return filter<Vyx32f>(kKinds32f_16s, pSrcDst, pSrcDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR32fc_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                               VyxsIIRState32fc_16sc* pState, int scaleFactor) {
  return filter<Vyx32fc>(kKinds32fc_16sc, pSrc, pDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR32fc_16sc_ISfs(Vyx16sc* pSrcDst, int len, VyxsIIRState32fc_16sc* pState,
                                int scaleFactor) {
  return filter<Vyx32fc>(kKinds32fc_16sc, pSrcDst, pSrcDst, len, pState, scaleFactor);
}
// The samples are the same as for the 32f_16s form, but the taps are double, so the state must be
// one of kKinds64f_16s; a 32f_16s state is not in that list.
VyxStatus vyxsIIR64f_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, VyxsIIRState64f_16s* pState,
                             int scaleFactor) {
  return filter<Vyx64f>(kKinds64f_16s, pSrc, pDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64f_16s_ISfs(Vyx16s* pSrcDst, int len, VyxsIIRState64f_16s* pState,
                              int scaleFactor) {
  return filter<Vyx64f>(kKinds64f_16s, pSrcDst, pSrcDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64fc_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                               VyxsIIRState64fc_16sc* pState, int scaleFactor) {
  return filter<Vyx64fc>(kKinds64fc_16sc, pSrc, pDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64fc_16sc_ISfs(Vyx16sc* pSrcDst, int len, VyxsIIRState64fc_16sc* pState,
                                int scaleFactor) {
  return filter<Vyx64fc>(kKinds64fc_16sc, pSrcDst, pSrcDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64f_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, VyxsIIRState64f_32s* pState,
                             int scaleFactor) {
  return filter<Vyx64f>(kKinds64f_32s, pSrc, pDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64f_32s_ISfs(Vyx32s* pSrcDst, int len, VyxsIIRState64f_32s* pState,
                              int scaleFactor) {
  return filter<Vyx64f>(kKinds64f_32s, pSrcDst, pSrcDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64fc_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc* pDst, int len,
                               VyxsIIRState64fc_32sc* pState, int scaleFactor) {
  return filter<Vyx64fc>(kKinds64fc_32sc, pSrc, pDst, len, pState, scaleFactor);
}
VyxStatus vyxsIIR64fc_32sc_ISfs(Vyx32sc* pSrcDst, int len, VyxsIIRState64fc_32sc* pState,
                                int scaleFactor) {
  return filter<Vyx64fc>(kKinds64fc_32sc, pSrcDst, pSrcDst, len, pState, scaleFactor);
}
// The state array converts to VyxsIIRState* const* only because both names stand for the same
// type, so the compiler cannot tell states of different forms apart and the kind test in
// filterChannels has to.
VyxStatus vyxsIIR_32f_P(const Vyx32f** ppSrc, Vyx32f** ppDst, int len, int numChannels,
                        VyxsIIRState_32f** ppState) {
  return filterChannels<Vyx32f, false>(kCascades32f, vyxStsNoChannel, ppSrc, ppDst, len,
                                       numChannels, ppState);
}
// The cast only adds const to the samples as seen through the source array. Both arguments are the
// same array of pointers, so each channel is overwritten with its own result.
VyxStatus vyxsIIR_32f_IP(Vyx32f** ppSrcDst, int len, int numChannels, VyxsIIRState_32f** ppState) {
  return filterChannels<Vyx32f, false>(kCascades32f, vyxStsNoChannel,
                                       const_cast<const Vyx32f**>(ppSrcDst), ppSrcDst, len,
                                       numChannels, ppState);
}
// pScaleFactor must hold numChannels entries, one for each channel by index: with {0, 3}, channel
// 0 is filtered with factor 0 and channel 1 with 3. A null array is refused before any channel is
// filtered.
VyxStatus vyxsIIR64f_32s_PSfs(const Vyx32s** ppSrc, Vyx32s** ppDst, int len, int numChannels,
                              VyxsIIRState64f_32s** ppState, const int* pScaleFactor) {
  return filterChannels<Vyx64f, true>(kKinds64f_32s, vyxStsBadChannelCount, ppSrc, ppDst, len,
                                      numChannels, ppState, pScaleFactor);
}
// As the factors belong to channels and not to states, reordering ppSrcDst and ppState means
// reordering pScaleFactor in the same way.
VyxStatus vyxsIIR64f_32s_IPSfs(Vyx32s** ppSrcDst, int len, int numChannels,
                               VyxsIIRState64f_32s** ppState, const int* pScaleFactor) {
  return filterChannels<Vyx64f, true>(kKinds64f_32s, vyxStsBadChannelCount,
                                      const_cast<const Vyx32s**>(ppSrcDst), ppSrcDst, len,
                                      numChannels, ppState, pScaleFactor);
}
