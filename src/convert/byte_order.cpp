// Byte order reversed inside every element, and NaNs replaced by a value: moves on bit
// patterns that raise no floating-point flag.
#include "convert/float_bits.h"
#include "convert/triples.h"
#include "frame/checks.h"
#include "simd/loop.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// Reverses the bytes of 2-, 4- and 8-byte elements with one byte shuffle per vector, does the same
// for 3-byte elements through forTriples, and overwrites NaNs with a given value. Each operation
// checks its arrays first and returns that status before touching data. The public entries only
// pick the element type, and the in-place ones pass the same pointer twice.
template <std::unsigned_integral T>
VyxStatus swapBytes(const T* src, T* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  constexpr int n = sizeof(T);
  std::uint8_t block[16];
  // Byte k of the result comes from the mirrored place in its own element: for n = 4 and k = 5
  // that is 4 + 3 - 1 = 6, so the block reads 3, 2, 1, 0, 7, 6, 5, 4 and so on. 16 is a multiple
  // of every n used, so no element straddles the block.
  for (int k = 0; k < 16; ++k) block[k] = static_cast<std::uint8_t>(k / n * n + n - 1 - k % n);
  const auto index = byteShuffle(block);
  simd::transform(
      dst, len,
      [&](simd::Vec<T> v) {
        return simd::bitCast<T>(simd::shuffleBytes(simd::bitCast<std::uint8_t>(v), index));
      },
      src);
  return vyxStsOk;
}

VyxStatus swapTriples(const Vyx24u* src, Vyx24u* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  // In each group of four the first three indices are reversed and the fourth stays put, so a
  // triple 11 22 33 becomes 33 22 11 and the spare byte of its 32-bit lane never enters it.
  const auto index = byteShuffle({2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15});
  forTriples(src->bytes, dst->bytes, len, [&](simd::Vec<std::uint32_t> v) {
    return simd::bitCast<std::uint32_t>(simd::shuffleBytes(simd::bitCast<std::uint8_t>(v), index));
  });
  return vyxStsOk;
}

template <std::floating_point F>
VyxStatus replaceNaN(F* data, int len, F value) {
  if (const VyxStatus status = checkArrays(len, data); status != vyxStsOk) return status;
  const auto replacement = simd::broadcast(value);
  // Lanes that hold no NaN are stored back with their own bits. The value is not examined, so a
  // NaN given as the replacement is written as it is.
  simd::transform(
      data, len, [&](simd::Vec<F> v) { return simd::select(nanLanes(v), replacement, v); }, data);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::swapBytes;

VyxStatus vyxsSwapBytes_16u(const Vyx16u* pSrc, Vyx16u* pDst, int len) {
  return swapBytes(pSrc, pDst, len);
}
VyxStatus vyxsSwapBytes_32u(const Vyx32u* pSrc, Vyx32u* pDst, int len) {
  return swapBytes(pSrc, pDst, len);
}
VyxStatus vyxsSwapBytes_64u(const Vyx64u* pSrc, Vyx64u* pDst, int len) {
  return swapBytes(pSrc, pDst, len);
}
VyxStatus vyxsSwapBytes_24u(const Vyx24u* pSrc, Vyx24u* pDst, int len) {
  return vyx::convert::swapTriples(pSrc, pDst, len);
}
VyxStatus vyxsSwapBytes_16u_I(Vyx16u* pSrcDst, int len) { return swapBytes(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSwapBytes_32u_I(Vyx32u* pSrcDst, int len) { return swapBytes(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSwapBytes_64u_I(Vyx64u* pSrcDst, int len) { return swapBytes(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSwapBytes_24u_I(Vyx24u* pSrcDst, int len) {
  return vyx::convert::swapTriples(pSrcDst, pSrcDst, len);
}

VyxStatus vyxsReplaceNAN_32f_I(Vyx32f* pSrcDst, int len, Vyx32f value) {
  return vyx::convert::replaceNaN(pSrcDst, len, value);
}
VyxStatus vyxsReplaceNAN_64f_I(Vyx64f* pSrcDst, int len, Vyx64f value) {
  return vyx::convert::replaceNaN(pSrcDst, len, value);
}
