#include "sweep/sweep_exceptions.h"

#include <cstring>

namespace vyx::sweep {
namespace {

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

struct Case {
  const char* exported;  // the export, or a prefix ending in '*'
  const char* what;      // a parameter, a region or a case label
  const char* reason;
};

bool matches(const char* pattern, std::string_view exported) {
  const std::size_t length = std::strlen(pattern);
  if (length > 0 && pattern[length - 1] == '*') {
    return startsWith(exported, std::string_view(pattern, length - 1));
  }
  return exported == pattern;
}

const char* lookUp(const Case* cases, std::size_t count, std::string_view exported,
                   std::string_view what) {
  for (std::size_t i = 0; i < count; ++i) {
    if (matches(cases[i].exported, exported) && what == cases[i].what) return cases[i].reason;
  }
  return nullptr;
}

constexpr Case kExportExceptions[] = {
    {"-", "", ""},
};

// A count near 2^32 is a real count to the functions with unsigned counts (types.h): they read
// and write that many elements of the caller's arrays.
constexpr const char* kHugeCount = "an unsigned count near 2^32 is a count, as types.h says";
// The stride or step places records outside the sweep's arrays; the caller provides them.
constexpr const char* kFarRecords = "records at this stride lie outside the arrays";
// Objects without an identifier, as their headers say.
constexpr const char* kNoKind = "the object carries no identifier, as its header says";

constexpr Case kSkippedCases[] = {
    {"*", "len 2147483648", kHugeCount},
    {"*", "len 4294967295", kHugeCount},
    {"vyxsSortRadixIndex*", "srcStrideBytes -2147483648", kFarRecords},
    {"vyxsSortRadixIndex*", "srcStrideBytes -1", kFarRecords},
    {"vyxsSortRadixIndex*", "srcStrideBytes 2147483647", kFarRecords},
    {"vyxsSortRadixIndex*", "srcStride -2147483648", kFarRecords},
    {"vyxsSortRadixIndex*", "srcStride -1", kFarRecords},
    {"vyxsSortRadixIndex*", "srcStride 2147483647", kFarRecords},
    {"vyxsPatternMatch_8u16u", "srcStep 2147483647", kFarRecords},
    {"vyxsTopK*", "srcStride 2147483647", kFarRecords},
    {"vyxsResamplePolyphaseGetFixedFilter*", "step 2147483647", kFarRecords},
    {"vyxsResamplePolyphaseSetFixedFilter*", "step 2147483647", kFarRecords},
    {"vyxsPatternMatch_8u16u", "patternStep 2147483647", kFarRecords},
    {"vyxsFIRSparse*", "pState junk", kNoKind},
    {"vyxsFIRSparse*", "pState of kind VyxsFFTSpec_C_64fc", kNoKind},
    {"vyxsIIRSparse*", "pState junk", kNoKind},
    {"vyxsIIRSparse*", "pState of kind VyxsFFTSpec_C_64fc", kNoKind},
    {"vyxsFIRSR*", "pSpec junk", kNoKind},
    {"vyxsFIRSR*", "pSpec of kind VyxsFFTSpec_C_64fc", kNoKind},
    {"vyxsFIRMR*", "pSpec junk", kNoKind},
    {"vyxsFIRMR*", "pSpec of kind VyxsFFTSpec_C_64fc", kNoKind},
    {"vyxsResamplePolyphase*", "pSpec junk", kNoKind},
    {"vyxsResamplePolyphase*", "pSpec of kind VyxsFFTSpec_C_64fc", kNoKind},
    {"vyxsResamplePolyphase*", "pState junk", kNoKind},
    {"vyxsResamplePolyphase*", "pState of kind VyxsFFTSpec_C_64fc", kNoKind},
};

// Byte memory that needs an alignment: the half-precision computes' work buffers, which
// transform.h asks to lie at a multiple of 4 bytes.
struct Alignment {
  const char* exported;  // the export, or a prefix ending in '*'
  std::size_t alignment;
  const char* reason;
};

constexpr const char* kWidenedData =
    "the widened data is Vyx32fc in pBuffer, which transform.h asks to lie at a multiple of 4";

constexpr Alignment kAlignments[] = {
    {"vyxsFFTFwd_CToC_16fc", 4, kWidenedData},
    {"vyxsFFTInv_CToC_16fc", 4, kWidenedData},
    {"vyxsDFTFwd_CToC_16fc", 4, kWidenedData},
    {"vyxsDFTInv_CToC_16fc", 4, kWidenedData},
};

// Sums in floating point whose order of addition follows the (first) source's address, as
// stats.h says: their last bits are the same at the same address modulo the given power of two.
// (Norm_Inf_32f and Norm_Inf_64f follow the address only in whether a NaN shows, and the sweep's
// data hold none: they are held at every address.)
constexpr const char* kAddressedSums = "the order of the sum follows the source's address";
constexpr Alignment kAddressedResults[] = {
    {"vyxsSum_32f*", 32, kAddressedSums},
    {"vyxsSum_64f*", 32, kAddressedSums},
    {"vyxsMean_32f*", 32, kAddressedSums},
    {"vyxsMean_64f*", 32, kAddressedSums},
    {"vyxsStdDev_32f", 32, kAddressedSums},
    {"vyxsStdDev_64f", 32, kAddressedSums},
    {"vyxsMeanStdDev_32f", 32, kAddressedSums},
    {"vyxsMeanStdDev_64f", 32, kAddressedSums},
    {"vyxsNorm_L1_32f", 16, kAddressedSums},
    {"vyxsNorm_L1_64f", 16, kAddressedSums},
    {"vyxsNorm_L2_32f", 16, kAddressedSums},
    {"vyxsNorm_L2_32f_L", 16, kAddressedSums},
    {"vyxsNormDiff_Inf_32f", 16, kAddressedSums},
    {"vyxsNormDiff_Inf_64f", 16, kAddressedSums},
    {"vyxsNormDiff_L1_32f", 16, kAddressedSums},
    {"vyxsNormDiff_L1_64f", 16, kAddressedSums},
    {"vyxsNormDiff_L2_32f", 16, kAddressedSums},
    {"vyxsNormDiff_L2_64f", 16, kAddressedSums},
    {"vyxsDotProd_16s32s32s_Sfs", 16, kAddressedSums},
};

// Destinations that a header lets be their sources, an entry a call. An entry without pairs
// ends the search: its exports belong to a group that makes no such promise. Where the elements
// differ in size, the sweep aliases only a destination element no wider than its source's, as
// convert.h allows; the other exports' arrays hold one element type.
struct Aliasing {
  const char* exported;  // the export, or a prefix ending in '*'
  const char* pairs;     // "destination=source", space-separated, aliased in one call
  const char* reason;
};

constexpr const char* kHalves = "convert.h lets no half-precision conversion share its array";
constexpr const char* kConversions =
    "convert.h: where the destination element is no wider than the source's, pDst may equal pSrc";
constexpr const char* kConjugates = "convert.h: the conjugates' pDst may equal pSrc";
constexpr const char* kByteSwaps = "convert.h: the byte swaps' pDst may equal pSrc";
constexpr const char* kThresholds = "convert.h: the thresholds' pDst may equal pSrc";
constexpr const char* kCopies = "frame.h: Copy's pSrc may equal pDst, and Move takes any overlap";
constexpr const char* kWindows = "gen.h: the windows' pSrc may equal pDst";
constexpr const char* kTransforms =
    "transform.h: a source array that is also its destination gives the in-place result";
constexpr const char* kFilterData = "fir.h: the filters' pSrc may equal pDst";
constexpr const char* kFilterLines = "fir.h: pDlySrc and pDlyDst may be one array";
constexpr const char* kMedianLines = "sort.h: pDlySrc and pDlyDst may be the same array";
constexpr const char* kRecursive = "iir.h: source and destination may be one array";
constexpr const char* kTransformPairs = "pDst=pSrc pDstRe=pSrcRe pDstIm=pSrcIm";

constexpr Aliasing kAliasings[] = {
    {"vyxsConvert_16f*", "", kHalves},
    {"vyxsConvert_32f16f", "", kHalves},
    {"vyxsConvert_16s16f", "", kHalves},
    {"vyxsConvert_*", "pDst=pSrc", kConversions},
    {"vyxsConj_*", "pDst=pSrc", kConjugates},
    {"vyxsSwapBytes_*", "pDst=pSrc", kByteSwaps},
    {"vyxsThreshold_*", "pDst=pSrc", kThresholds},
    {"vyxsCopy_*", "pDst=pSrc", kCopies},
    {"vyxsMove_*", "pDst=pSrc", kCopies},
    {"vyxsWin*", "pDst=pSrc", kWindows},
    {"vyxsFFTFwd_*", kTransformPairs, kTransforms},
    {"vyxsFFTInv_*", kTransformPairs, kTransforms},
    {"vyxsDFTFwd_*", kTransformPairs, kTransforms},
    {"vyxsDFTInv_*", kTransformPairs, kTransforms},
    {"vyxsFIRSR*", "pDst=pSrc", kFilterData},
    {"vyxsFIRSR*", "pDlyDst=pDlySrc", kFilterLines},
    {"vyxsFIRSR*", "pDst=pSrc pDlyDst=pDlySrc", kFilterLines},
    {"vyxsFIRMR*", "pDst=pSrc", kFilterData},
    {"vyxsFIRMR*", "pDlyDst=pDlySrc", kFilterLines},
    {"vyxsFIRMR*", "pDst=pSrc pDlyDst=pDlySrc", kFilterLines},
    {"vyxsFilterMedian_*", "pDlyDst=pDlySrc", kMedianLines},
    {"vyxsIIR_*", "pDst=pSrc", kRecursive},
    {"vyxsIIR32f*", "pDst=pSrc", kRecursive},
    {"vyxsIIR64f*", "pDst=pSrc", kRecursive},
    {"vyxsIIRIIR*", "pDst=pSrc", kRecursive},
};

// Calls whose header makes them their in-place form when a destination is its source.
struct InPlaceForm {
  const char* exported;
  const char* form;
};

constexpr InPlaceForm kInPlaceForms[] = {
    {"vyxsWinKaiser_16sc", "vyxsWinKaiser_16sc_I"},
    {"vyxsWinKaiser_32fc", "vyxsWinKaiser_32fc_I"},
};

// Pointers that a header lets be null: work memory of a reported size of 0, delay lines (null:
// zeros, or not written), the index of an extreme (null: the value search alone), one part of
// RealToCplx, the LMS taps (null: zeros).
constexpr Case kNullAllowed[] = {
    {"vyxsDFT*", "pBuffer", ""},
    {"vyxsFFT*", "pBuffer", ""},
    {"vyxsCrossCorrNorm*", "pBuffer", ""},
    {"vyxsDFTInit*", "pSpecBuffer", ""},
    {"vyxsFFTInit*", "pSpecBuffer", ""},
    {"vyxsDCT*", "pSpecBuffer", ""},
    {"vyxsDFTInit_C_16fc", "pMemInit", ""},
    {"vyxsFIR*", "pDlyLine", ""},
    {"vyxsIIR*", "pDlyLine", ""},
    {"vyxsFIR*", "pDlySrc", ""},
    {"vyxsFIR*", "pDlyDst", ""},
    {"vyxsFilterMedian*", "pDlySrc", ""},
    {"vyxsFilterMedian*", "pDlyDst", ""},
    {"vyxsMax*", "pIndx", ""},
    {"vyxsMin*", "pIndx", ""},
    {"vyxsRealToCplx*", "pSrcRe", ""},
    {"vyxsRealToCplx*", "pSrcIm", ""},
    {"vyxsFIRLMSInit*", "pTaps", ""},
};

// What a failing call writes, as its header says: the transforms' Init the identifier (and the
// DFT's descriptor) before a bad flag, CartToPolar the part before the null one, the wavelet
// size queries 64 or 4160 and the wavelet Init its identifier, the convolution and correlation
// size queries 0 after their first checks.
constexpr Case kWritesOnFailure[] = {
    {"vyxsFFTInit*", "pSpec", ""},
    {"vyxsDFTInit*", "pSpec", ""},
    {"vyxsCartToPolar*", "pDstMagn", ""},
    {"vyxsCartToPolar*", "pDstPhase", ""},
    {"vyxsFFTGetSize*", "pSpecSize", ""},
    {"vyxsFFTGetSize*", "pSpecBufferSize", ""},
    {"vyxsFFTGetSize*", "pBufferSize", ""},
    {"vyxsSortRadix*", "pBufferSize", ""},
    {"vyxsDFTGetSize_R*", "pSpecSize", ""},
    {"vyxsDFTGetSize_R*", "pSpecBufferSize", ""},
    {"vyxsDFTGetSize_R*", "pBufferSize", ""},
    {"vyxsDFTGetSize_C_32f*", "pSpecSize", ""},
    {"vyxsDFTGetSize_C_32f*", "pSpecBufferSize", ""},
    {"vyxsDFTGetSize_C_32f*", "pBufferSize", ""},
    {"vyxsDFTGetSize_C_64f*", "pSpecSize", ""},
    {"vyxsDFTGetSize_C_64f*", "pSpecBufferSize", ""},
    {"vyxsDFTGetSize_C_64f*", "pBufferSize", ""},
    {"vyxsConvolveGetBufferSize", "pBufferSize", ""},
    {"vyxsAutoCorrNormGetBufferSize", "pBufferSize", ""},
    {"vyxsCrossCorrNormGetBufferSize", "pBufferSize", ""},
    {"vyxsWT*", "pStateSize", ""},
    {"vyxsWT*", "pState", ""},
};

// Objects whose calls do not test a kind identifier: the single-rate and multi-rate FIR specs
// (whose headers say that another type is not detected), the sparse FIR and IIR states and the
// resamplers' states.
constexpr const char* kWithoutKind[] = {
    "VyxsFIRSRSpec",      "VyxsFIRMRSpec",         "VyxsFIRSparseState",
    "VyxsIIRSparseState", "VyxsResamplePolyphase",
};

}  // namespace

const char* exportException(std::string_view exported) {
  return lookUp(kExportExceptions, std::size(kExportExceptions), exported, "");
}

const char* skippedCase(std::string_view exported, std::string_view label) {
  return lookUp(kSkippedCases, std::size(kSkippedCases), exported, label);
}

const char* byteMemoryAlignment(std::string_view exported, std::size_t* alignment) {
  for (const Alignment& entry : kAlignments) {
    if (matches(entry.exported, exported)) {
      *alignment = entry.alignment;
      return entry.reason;
    }
  }
  return nullptr;
}

const char* resultsFollowAddress(std::string_view exported, std::size_t* modulus) {
  for (const Alignment& entry : kAddressedResults) {
    if (matches(entry.exported, exported)) {
      *modulus = entry.alignment;
      return entry.reason;
    }
  }
  return nullptr;
}

bool arraysAtAnyAddress(std::string_view exported, std::string_view header) {
  return header == "arith" || startsWith(exported, "vyxsCopy_") ||
         startsWith(exported, "vyxsMove_");
}

std::vector<AliasedCall> destinationsAtSources(std::string_view exported) {
  std::vector<AliasedCall> calls;
  for (const Aliasing& entry : kAliasings) {
    if (!matches(entry.exported, exported)) continue;
    if (*entry.pairs == '\0') break;
    calls.push_back({entry.pairs, entry.reason});
  }
  return calls;
}

const char* inPlaceFormAtItsSource(std::string_view exported) {
  for (const InPlaceForm& entry : kInPlaceForms) {
    if (exported == entry.exported) return entry.form;
  }
  return nullptr;
}

bool nullAllowed(std::string_view exported, std::string_view parameter) {
  return lookUp(kNullAllowed, std::size(kNullAllowed), exported, parameter) != nullptr;
}

bool writesOnFailure(std::string_view exported, std::string_view region) {
  return lookUp(kWritesOnFailure, std::size(kWritesOnFailure), exported, region) != nullptr;
}

bool lengthMayBeZero(std::string_view exported, std::string_view parameter) {
  // The sparse IIR's size query takes L2 = 0 (no feedback taps).
  return exported == "vyxsIIRSparseGetStateSize_32f" && parameter == "nzTapsLen2";
}

bool carriesKind(std::string_view kind) {
  for (const char* without : kWithoutKind) {
    if (startsWith(kind, without)) return false;
  }
  return true;
}

bool zeroedRefused(std::string_view kind) {
  for (const char* refusing : {"VyxsFIRMRSpec", "VyxsFIRSRSpec", "VyxsResamplePolyphaseFixed",
                               "VyxsIIRSparseState", "VyxsFIRSparseState"}) {
    if (startsWith(kind, refusing)) return true;
  }
  return false;
}

std::string otherKind(std::string_view kind) {
  // Within the transforms a DFT spec for an FFT spec and back; elsewhere an FFT spec.
  if (startsWith(kind, "VyxsFFTSpec")) return "VyxsDFTSpec_C_32fc";
  if (contains(kind, "Spec") || contains(kind, "State")) return "VyxsFFTSpec_C_64fc";
  return {};
}

bool roundsToNearestAlways(std::string_view exported) {
  // The integer results that their headers round to nearest whatever the caller's mode.
  for (const char* promised : {"vyxsAddProduct_32s_Sfs", "vyxsMul_32s", "vyxsGoertz_16s",
                               "vyxsDotProd_32s_Sfs", "vyxsDotProd_16s32s32s_Sfs"}) {
    if (startsWith(exported, promised)) return true;
  }
  return false;
}

ProcessorDependence resultsFollowProcessor(std::string_view exported) {
  constexpr const char* kElemEstimate =
      "elem.h: the last bits follow the processor's reciprocal estimate";
  constexpr const char* kPhaseEstimate =
      "convert.h: the last bits follow the processor's reciprocal estimate";
  constexpr const char* kMagnitudeEstimate =
      "convert.h: the last bits follow the processor's reciprocal square root estimate";
  constexpr const char* kPolarEstimate =
      "convert.h: the last bits follow the processor's estimates, through the phase or the "
      "magnitude";
  constexpr const char* kKaiserEstimate =
      "gen.h: the single precision Kaiser weights' last bits follow the processor's reciprocal "
      "and reciprocal square root estimates";
  constexpr const char* kHalfRoad =
      "transform.h: the road, and so the bits and the object sizes, follow whether the processor "
      "has half-precision arithmetic";
  constexpr Case kEstimates[] = {
      {"vyxsArctan_32f", "", kElemEstimate},
      {"vyxsArctan_32f_I", "", kElemEstimate},
      {"vyxsArctan_64f", "", kElemEstimate},
      {"vyxsArctan_64f_I", "", kElemEstimate},
      {"vyxsCubrt_32f", "", kElemEstimate},
      {"vyxsPhase_32f", "", kPhaseEstimate},
      {"vyxsPhase_32fc", "", kPhaseEstimate},
      {"vyxsPhase_16sc32f", "", kPhaseEstimate},
      {"vyxsMagnitude_64fc", "", kMagnitudeEstimate},
      {"vyxsMagnitude_64fc_L", "", kMagnitudeEstimate},
      {"vyxsCartToPolar_32f", "", kPolarEstimate},
      {"vyxsCartToPolar_32fc", "", kPolarEstimate},
      {"vyxsCartToPolar_64fc", "", kPolarEstimate},
      {"vyxsWinKaiser_32f", "", kKaiserEstimate},
      {"vyxsWinKaiser_32f_I", "", kKaiserEstimate},
      {"vyxsWinKaiser_32fc", "", kKaiserEstimate},
      {"vyxsWinKaiser_32fc_I", "", kKaiserEstimate},
  };
  if (const char* reason = lookUp(kEstimates, std::size(kEstimates), exported, "")) {
    return {reason, true};
  }
  if (startsWith(exported, "vyxs") && contains(exported, "_16fc") &&
      (contains(exported, "FFT") || contains(exported, "DFT"))) {
    return {kHalfRoad, false};
  }
  return {nullptr, false};
}

}  // namespace vyx::sweep
