// Shifts of every element by one count: left shifts drop the bits shifted out, right shifts
// are logical on unsigned and arithmetic on signed types. A count of the width or more gives
// zeros, or the sign for a signed right shift.
#include <algorithm>

#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// Shifts arrays of 8-, 16- and 32-bit integers by one count for the whole array. Each public entry
// fixes a direction and an element type and forwards to shiftByConstant, which validates the
// arguments and then runs shifted over the data through simd::transform. The entries ending in _I
// pass one pointer as both source and destination. Bytes take a path of their own, shifted in
// wider lanes and then masked.
enum class Direction { kLeft, kRight };

// The conditional is an ordinary one, so both shifts are compiled for V whichever direction is
// asked for.
template <Direction kDirection, class V>
V shifted(V x, std::uint64_t count) {
  return kDirection == Direction::kLeft ? simd::shiftLeft(x, count) : simd::shiftRight(x, count);
}

template <Direction kDirection, class T>
VyxStatus shiftByConstant(const T* src, int val, T* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  // Tested after the arrays, so a bad pointer or length is reported ahead of a negative count.
  if (val < 0) return vyxStsNegativeShift;
  // A zero count in place changes nothing; with separate arrays it still runs the loop, which then
  // copies.
  if (val == 0 && src == dst) return vyxStsOk;
  const auto count = static_cast<std::uint64_t>(val);
  if constexpr (sizeof(T) == 1) {
    // Bytes shift as 16-bit lanes; the bits that cross into the neighbour byte are masked.
    const unsigned n = static_cast<unsigned>(std::min(val, 8));
    // For a count of 3 the mask is 0xF8 to the left and 0x1F to the right.
    const auto kept = simd::broadcast(
        static_cast<T>(kDirection == Direction::kLeft ? (0xFFU << n) & 0xFFU : 0xFFU >> n));
    simd::transform(
        dst, len,
        [count, kept](auto x) {
          // Bytes 0x81 and 0x01 form the lane 0x0181; left by 1 it becomes 0x0302, and the mask
          // 0xFE leaves 0x02 in both bytes. The lanes are unsigned, so a right shift brings in
          // zeros.
          const auto moved = shifted<kDirection>(simd::bitCast<std::uint16_t>(x), count);
          return simd::bitCast<T>(moved) & kept;
        },
        src);
  } else {
    simd::transform(
        dst, len, [count](auto x) { return shifted<kDirection>(x, count); }, src);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsLShiftC_8u(const Vyx8u* pSrc, int val, Vyx8u* pDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrc, val, pDst, len);
}
VyxStatus vyxsLShiftC_8u_I(int val, Vyx8u* pSrcDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsLShiftC_16s(const Vyx16s* pSrc, int val, Vyx16s* pDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrc, val, pDst, len);
}
VyxStatus vyxsLShiftC_16s_I(int val, Vyx16s* pSrcDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsLShiftC_16u(const Vyx16u* pSrc, int val, Vyx16u* pDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrc, val, pDst, len);
}
VyxStatus vyxsLShiftC_16u_I(int val, Vyx16u* pSrcDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsLShiftC_32s(const Vyx32s* pSrc, int val, Vyx32s* pDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrc, val, pDst, len);
}
VyxStatus vyxsLShiftC_32s_I(int val, Vyx32s* pSrcDst, int len) {
  return shiftByConstant<Direction::kLeft>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsRShiftC_8u(const Vyx8u* pSrc, int val, Vyx8u* pDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrc, val, pDst, len);
}
VyxStatus vyxsRShiftC_8u_I(int val, Vyx8u* pSrcDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrcDst, val, pSrcDst, len);
}
// The signed right shift rounds toward minus infinity: -5 by 1 gives -3.
VyxStatus vyxsRShiftC_16s(const Vyx16s* pSrc, int val, Vyx16s* pDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrc, val, pDst, len);
}
VyxStatus vyxsRShiftC_16s_I(int val, Vyx16s* pSrcDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsRShiftC_16u(const Vyx16u* pSrc, int val, Vyx16u* pDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrc, val, pDst, len);
}
VyxStatus vyxsRShiftC_16u_I(int val, Vyx16u* pSrcDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrcDst, val, pSrcDst, len);
}
VyxStatus vyxsRShiftC_32s(const Vyx32s* pSrc, int val, Vyx32s* pDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrc, val, pDst, len);
}
VyxStatus vyxsRShiftC_32s_I(int val, Vyx32s* pSrcDst, int len) {
  return shiftByConstant<Direction::kRight>(pSrcDst, val, pSrcDst, len);
}
