// Sizing, laying out and initialising the wavelet states, and reading and setting their delay
// lines. Sizes follow the branch formulas below, whatever the layout inside; they are computed
// in 64 bits and refused above 2^31 - 1.
#include "wavelet/state.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "vyxs/wavelet.h"

namespace vyx::wavelet {
namespace {

// Each term of a block size goes through this or is already a multiple of 16, so a block that
// starts on a 16-byte boundary also ends on one. Five floats, 20 bytes, take 32.
constexpr std::int64_t round16(std::int64_t bytes) { return roundUp(bytes, 16); }

// The bytes of one branch block: the filter records, the taps in the arrangements of the
// filtering code, the history and the offset lines.
template <Direction kDirection>
constexpr std::int64_t branchBytes(std::int64_t taps, std::int64_t offset) {
  // An odd count is padded to the next even one, 5 to 6, which makes 8 * paddedTaps a multiple of
  // 16 without further rounding.
  const std::int64_t paddedTaps = taps + (taps & 1);
  if constexpr (kDirection == Direction::Forward) {
    // For 5 taps and offset 0 this is 48 + 2 * 32 + 32 + 48 + 96 = 288 bytes.
    std::int64_t bytes = 8 * paddedTaps + 2 * round16(4 * taps) + 32 + round16(8 * taps) + 96;
    // Offsets -1 and 0 add nothing. Offset 3 adds 32 + 16 = 48 bytes, more than the 12 by which it
    // lengthens the delay line.
    if (offset >= 1) bytes += round16(8 * offset) + 16;
    return bytes;
  } else {
    // The taps at even and odd positions are counted apart: 5 taps give 3 and 2, a single tap
    // gives 1 and 0.
    const std::int64_t even = (taps + 1) / 2, odd = taps / 2;
    // For 5 taps and offset below 2 the sum is 32 + 96 + 32 + 16 + 16 + 32 + 112 = 336 bytes,
    // against 288 for the same forward branch.
    std::int64_t bytes = round16(4 * taps) + 16 * paddedTaps + 32 + round16(4 * even) +
                         (taps >= 2 ? round16(4 * odd) : 0) + round16(8 * even) + 112;
    // The inverse line holds band samples, one for two of the signal, so half the offset counts:
    // offset 5 adds round16(16) + 16 = 32 bytes, and offset 1 adds nothing.
    if (offset >= 2) bytes += round16(8 * (offset / 2)) + 16;
    return bytes;
  }
}

// The header sits at the caller's address, at or below the rounded base. With 64-bit pointers it
// takes 40 bytes, so it ends before base + 48 and cannot run into the low-pass block, whatever the
// alignment.
constexpr std::int64_t kHeaderBytes = 48;  // in front of the low-pass block, from the rounded base
// Rounding the caller's address up to 64 skips at most 63 bytes; this slack pays for them, so the
// blocks still end inside the buffer.
constexpr std::int64_t kAlignmentSlack = 64;

template <Direction kDirection>
constexpr std::int64_t stateBytes(std::int64_t lenLow, std::int64_t offsLow, std::int64_t lenHigh,
                                  std::int64_t offsHigh, std::int64_t extra) {
  // Two forward branches of 5 taps with offset 0 in the 32f kind: 288 + 288 + 48 = 624, rounded to
  // 640, plus 64 gives 704. An integer kind adds 4096, which makes 4800.
  return extra +
         round64(branchBytes<kDirection>(lenLow, offsLow) +
                 branchBytes<kDirection>(lenHigh, offsHigh) + kHeaderBytes) +
         kAlignmentSlack;
}

// Sizes are reported through an int, so this must hold before a size is narrowed. The 64-bit sum
// itself cannot overflow for int arguments.
constexpr bool fitsSize(std::int64_t bytes) { return bytes <= std::numeric_limits<int>::max(); }

// The checks that the size query and Init share, after the data type: lengths, then offsets,
// then whether the state's size fits a signed 32-bit count.
template <Direction kDirection>
VyxStatus checkBank(int lenLow, int offsLow, int lenHigh, int offsHigh, std::int64_t extra) {
  // The order decides the status when several arguments are bad: a zero length together with
  // offset -2 reports the size, not the offset.
  if (lenLow < 1 || lenHigh < 1) return vyxStsBadSize;
  // Offset -1 is still valid. With a single forward tap it would make the line -1 samples long,
  // which lineLength raises to 0.
  if (offsLow < -1 || offsHigh < -1) return vyxStsBadWaveletOffset;
  // A bank that is too large shares its status with a length below 1, so callers cannot tell the
  // two apart by the code alone.
  if (!fitsSize(stateBytes<kDirection>(lenLow, offsLow, lenHigh, offsHigh, extra)))
    return vyxStsBadSize;
  return vyxStsOk;
}

// dataType by reference: a C caller may pass any value, which only enumValue reads.
template <Direction kDirection>
VyxStatus stateSize(const VyxsDataType& dataType, int lenLow, int offsLow, int lenHigh,
                    int offsHigh, int* size) {
  // This comes before the type test, so a null size wins over an unsupported type.
  if (size == nullptr) return vyxStsNullPointer;
  std::int64_t extra = 0;
  switch (enumValue(dataType)) {
    case vyxDataType8u:
    case vyxDataType16u:
    case vyxDataType16s:
      // The three integer types need the same 1024 floats, 4096 bytes, so their states have equal
      // sizes for equal banks.
      extra = kConversionBytes;
      break;
    case vyxDataType32f:
      break;
    default:
      // This return leaves *size unwritten, unlike a refusal by checkBank below.
      return vyxStsDataTypeUnsupported;
  }
  // A refused bank still gets a size: 64 bytes for 32f, 4096 + 64 = 4160 for the integer types.
  // That is room for what a refused Init writes and points to, the header and a conversion area at
  // the rounded base.
  if (const VyxStatus status = checkBank<kDirection>(lenLow, offsLow, lenHigh, offsHigh, extra);
      status != vyxStsOk) {
    *size = static_cast<int>(extra + kAlignmentSlack);
    return status;
  }
  *size = static_cast<int>(stateBytes<kDirection>(lenLow, offsLow, lenHigh, offsHigh, extra));
  return vyxStsOk;
}

// One branch at block: its record, the taps, the zeroed delay line. Returns the block's end.
template <Direction kDirection>
std::uint8_t* layBranch(std::uint8_t* block, const Vyx32f* taps, int tapCount, int offset) {
  auto* branch = reinterpret_cast<Branch*>(block);
  // Five taps with offset 2 keep 4 + 2 = 6 samples forward, but (4 + 2) / 2 = 3 inverse.
  const std::int64_t line = lineLength<kDirection>(tapCount, offset);
  branch->taps = reinterpret_cast<Vyx32f*>(block + round16(sizeof(Branch)));
  // The rounding is in bytes and the pointer steps in floats, hence the division by 4: 5 taps take
  // 20 bytes, rounded to 32, so the line starts 8 floats after the taps.
  branch->line = branch->taps + round16(4 * std::int64_t{tapCount}) / 4;
  branch->tapCount = tapCount;
  branch->offset = offset;
  // The narrowing loses nothing: the line lies inside a block whose size checkBank has already
  // held below 2^31.
  branch->lineLength = static_cast<std::int32_t>(line);
  branch->reserved = 0;
  // The state keeps its own copy, so the caller may release or change the taps after Init.
  ownsMove_8u(taps, branch->taps, 4 * std::int64_t{tapCount});
  // A fresh state behaves as if zeros had come before the first sample, until a Set call loads
  // other history.
  ownsZeroFill_8u(branch->line, 4 * line);
  // The end comes from the size formula, not from the last byte used, so the layout agrees with
  // the size query. A forward branch of 5 taps and offset 0 fills 32 + 32 + 16 = 80 of its 288
  // bytes.
  return block + branchBytes<kDirection>(tapCount, offset);
}

// Init: the identifier first, then the lengths and offsets; the conversion-area fields are
// written whatever those tests find, the branches only when they pass. A refused Init clears
// the branch pointers, so that memory which held a state before refuses every call: its old
// branches would pass the state test, under a conversion area that a refusal places over them.
template <Direction kDirection, class Sample>
VyxStatus initState(Vyx8u* state, const Vyx32f* tapsLow, int lenLow, int offsLow,
                    const Vyx32f* tapsHigh, int lenHigh, int offsHigh) {
  constexpr bool kInteger = !std::is_same_v<Sample, Vyx32f>;
  constexpr std::uint32_t identifier = kStateId<kDirection, Sample>;
  // Nothing is written before this test, so a null argument leaves an existing state as it was.
  if (anyNull(state, tapsLow, tapsHigh)) return vyxStsNullPointer;
  std::memcpy(state + offsetof(Header, identifier), &identifier, sizeof identifier);
  const std::int64_t extra = kInteger ? kConversionBytes : 0;
  const VyxStatus status = checkBank<kDirection>(lenLow, offsLow, lenHigh, offsHigh, extra);
  // The same rounding applies whether or not the bank passes. The blocks are measured from this
  // address, while the header fields are stored relative to state.
  auto* base = alignUp(state, 64);
  Vyx32f* conversion = nullptr;
  Branch *low = nullptr, *high = nullptr;
  if (status == vyxStsOk) {
    low = reinterpret_cast<Branch*>(base + kHeaderBytes);
    auto* next = layBranch<kDirection>(base + kHeaderBytes, tapsLow, lenLow, offsLow);
    high = reinterpret_cast<Branch*>(next);
    next = layBranch<kDirection>(next, tapsHigh, lenHigh, offsHigh);
    // The area follows the high-pass block directly. In the 32f kinds the pointer stays null,
    // which checkState requires together with a block length of 0.
    if (kInteger) conversion = reinterpret_cast<Vyx32f*>(next);
  } else if (kInteger) {
    conversion = reinterpret_cast<Vyx32f*>(base);
  }
  // These are absolute addresses, so a state copied byte by byte to another place would still
  // refer to the blocks in the original memory.
  std::memcpy(state + offsetof(Header, low), &low, sizeof low);
  std::memcpy(state + offsetof(Header, high), &high, sizeof high);
  // The length and the conversion pointer must agree: checkState refuses a state where one is zero
  // and the other is not.
  const std::int32_t blockLength = kInteger ? kBlockLength : 0;
  std::memcpy(state + offsetof(Header, conversion), &conversion, sizeof conversion);
  std::memcpy(state + offsetof(Header, blockLength), &blockLength, sizeof blockLength);
  return status;
}

// Get and Set: the state first, then the two arrays; each line is one copy.
template <Direction kDirection, bool kSet, class Sample, class State, class Line>
VyxStatus delayLines(State* state, Line* low, Line* high) {
  if (state == nullptr) return vyxStsNullPointer;
  // The identifier encodes direction and sample type, so a state made by another kind of Init is
  // refused here, before its branches are read.
  if (const VyxStatus status = checkState<kDirection>(state, kStateId<kDirection, Sample>);
      status != vyxStsOk)
    return status;
  // Both arrays are required even when a branch keeps no samples, as with one forward tap and
  // offset 0.
  if (anyNull(low, high)) return vyxStsNullPointer;
  const Header h = headerOf(state);
  const auto copy = [](const Branch* b, Line* caller) {
    // The caller's array carries no length, so it must hold lineLength floats: 6 for 5 forward
    // taps with offset 2. Low and high may differ.
    const std::int64_t bytes = 4 * std::int64_t{b->lineLength};
    if constexpr (kSet)
      ownsMove_8u(caller, b->line, bytes);
    else
      ownsMove_8u(b->line, caller, bytes);
  };
  // All tests lie behind this point, so a refused call changes neither line and neither array.
  copy(h.low, low);
  copy(h.high, high);
  return vyxStsOk;
}

constexpr auto kForward = Direction::Forward;
constexpr auto kInverse = Direction::Inverse;

}  // namespace
}  // namespace vyx::wavelet

using vyx::wavelet::delayLines;
using vyx::wavelet::initState;
using vyx::wavelet::kForward;
using vyx::wavelet::kInverse;
using vyx::wavelet::stateSize;

// The size depends on the direction as well as the bank, so the result serves the forward Inits
// only. The data type must match the Init that follows, since the integer kinds need the larger
// state.
VyxStatus vyxsWTFwdGetSize(VyxsDataType dataType, int lenLow, int offsLow, int lenHigh,
                           int offsHigh, int* pStateSize) {
  return stateSize<kForward>(dataType, lenLow, offsLow, lenHigh, offsHigh, pStateSize);
}
VyxStatus vyxsWTInvGetSize(VyxsDataType dataType, int lenLow, int offsLow, int lenHigh,
                           int offsHigh, int* pStateSize) {
  return stateSize<kInverse>(dataType, lenLow, offsLow, lenHigh, offsHigh, pStateSize);
}

VyxStatus vyxsWTFwdInit_32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                            const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kForward, Vyx32f>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                     offsHigh);
}
VyxStatus vyxsWTFwdInit_8u32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                              const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kForward, Vyx8u>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                    offsHigh);
}
VyxStatus vyxsWTFwdInit_16u32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                               const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kForward, Vyx16u>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                     offsHigh);
}
VyxStatus vyxsWTFwdInit_16s32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                               const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kForward, Vyx16s>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                     offsHigh);
}
VyxStatus vyxsWTInvInit_32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                            const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kInverse, Vyx32f>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                     offsHigh);
}
// In the inverse kinds the integer type is that of the output signal. It selects the identifier
// and the conversion area just as the input type does forward.
VyxStatus vyxsWTInvInit_32f8u(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                              const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kInverse, Vyx8u>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                    offsHigh);
}
VyxStatus vyxsWTInvInit_32f16u(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                               const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kInverse, Vyx16u>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                     offsHigh);
}
VyxStatus vyxsWTInvInit_32f16s(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                               const Vyx32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initState<kInverse, Vyx16s>(pState, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh,
                                     offsHigh);
}

VyxStatus vyxsWTFwdGetDlyLine_32f(const VyxsWTFwdState_32f* pState, Vyx32f* pDlyLow,
                                  Vyx32f* pDlyHigh) {
  return delayLines<kForward, false, Vyx32f>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdGetDlyLine_8u32f(const VyxsWTFwdState_8u32f* pState, Vyx32f* pDlyLow,
                                    Vyx32f* pDlyHigh) {
  return delayLines<kForward, false, Vyx8u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdGetDlyLine_16u32f(const VyxsWTFwdState_16u32f* pState, Vyx32f* pDlyLow,
                                     Vyx32f* pDlyHigh) {
  return delayLines<kForward, false, Vyx16u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdGetDlyLine_16s32f(const VyxsWTFwdState_16s32f* pState, Vyx32f* pDlyLow,
                                     Vyx32f* pDlyHigh) {
  return delayLines<kForward, false, Vyx16s>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdSetDlyLine_32f(VyxsWTFwdState_32f* pState, const Vyx32f* pDlyLow,
                                  const Vyx32f* pDlyHigh) {
  return delayLines<kForward, true, Vyx32f>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdSetDlyLine_8u32f(VyxsWTFwdState_8u32f* pState, const Vyx32f* pDlyLow,
                                    const Vyx32f* pDlyHigh) {
  return delayLines<kForward, true, Vyx8u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdSetDlyLine_16u32f(VyxsWTFwdState_16u32f* pState, const Vyx32f* pDlyLow,
                                     const Vyx32f* pDlyHigh) {
  return delayLines<kForward, true, Vyx16u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTFwdSetDlyLine_16s32f(VyxsWTFwdState_16s32f* pState, const Vyx32f* pDlyLow,
                                     const Vyx32f* pDlyHigh) {
  return delayLines<kForward, true, Vyx16s>(pState, pDlyLow, pDlyHigh);
}
// An inverse line counts band samples, about half as many as the forward line of the same taps and
// offset, so arrays sized for one direction do not fit the other.
VyxStatus vyxsWTInvGetDlyLine_32f(const VyxsWTInvState_32f* pState, Vyx32f* pDlyLow,
                                  Vyx32f* pDlyHigh) {
  return delayLines<kInverse, false, Vyx32f>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvGetDlyLine_32f8u(const VyxsWTInvState_32f8u* pState, Vyx32f* pDlyLow,
                                    Vyx32f* pDlyHigh) {
  return delayLines<kInverse, false, Vyx8u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvGetDlyLine_32f16u(const VyxsWTInvState_32f16u* pState, Vyx32f* pDlyLow,
                                     Vyx32f* pDlyHigh) {
  return delayLines<kInverse, false, Vyx16u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvGetDlyLine_32f16s(const VyxsWTInvState_32f16s* pState, Vyx32f* pDlyLow,
                                     Vyx32f* pDlyHigh) {
  return delayLines<kInverse, false, Vyx16s>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvSetDlyLine_32f(VyxsWTInvState_32f* pState, const Vyx32f* pDlyLow,
                                  const Vyx32f* pDlyHigh) {
  return delayLines<kInverse, true, Vyx32f>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvSetDlyLine_32f8u(VyxsWTInvState_32f8u* pState, const Vyx32f* pDlyLow,
                                    const Vyx32f* pDlyHigh) {
  return delayLines<kInverse, true, Vyx8u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvSetDlyLine_32f16u(VyxsWTInvState_32f16u* pState, const Vyx32f* pDlyLow,
                                     const Vyx32f* pDlyHigh) {
  return delayLines<kInverse, true, Vyx16u>(pState, pDlyLow, pDlyHigh);
}
VyxStatus vyxsWTInvSetDlyLine_32f16s(VyxsWTInvState_32f16s* pState, const Vyx32f* pDlyLow,
                                     const Vyx32f* pDlyHigh) {
  return delayLines<kInverse, true, Vyx16s>(pState, pDlyLow, pDlyHigh);
}
