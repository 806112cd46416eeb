// Packed 3-byte integers to and from 32-bit integers and singles. Byte offsets are 64-bit.
//
// Widening is exact. Narrowing saturates to the 24-bit range: integers scaled by the
// library's integer scalers (ties to even, saturating left shifts; from a scale factor of 32
// on every element is 0), singles scaled by an exact power of two with the scale factor
// limited to -127 .. 127 (+0.0 from 127 up) and rounded to nearest, ties to even, whatever the
// caller's rounding mode.
#include <algorithm>

#include "convert/float_to_integer.h"
#include "convert/triples.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/integer_scale.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

constexpr std::int32_t kMax24s = 8388607, kMin24s = -8388608;
constexpr std::uint32_t kMax24u = 16777215;

// dst[i] = f(element i) for 16 elements a step, f on zero-extended 32-bit lanes.
template <class Dst, class F>
void widenTriples(const std::uint8_t* src, Dst* dst, std::int64_t len, F f) {
  const Triples triples;
  for (std::int64_t i = 0; i < len; i += kTriplesPerStep) {
    const std::int64_t count = std::min(kTriplesPerStep, len - i);
    simd::storeMasked(dst + i, simd::firstLanes<Dst>(count), f(triples.load(src + 3 * i, count)));
  }
}

// The 24 bits of each lane read as two's complement.
inline simd::Vec<std::int32_t> signExtended(simd::Vec<std::uint32_t> v) {
  return simd::shiftRight(simd::bitCast<std::int32_t>(simd::shiftLeft(v, 8)), 8);
}

template <bool kSigned, class Dst>
VyxStatus widen(const void* src, Dst* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  widenTriples(static_cast<const std::uint8_t*>(src), dst, len, [](simd::Vec<std::uint32_t> v) {
    if constexpr (std::same_as<Dst, float>)
      return kSigned ? simd::convertTo<float>(signExtended(v))
                     : simd::convertTo<float>(simd::bitCast<std::int32_t>(v));
    else if constexpr (kSigned)
      return signExtended(v);
    else
      return v;
  });
  return vyxStsOk;
}

// f maps 16 source lanes to 32-bit lanes whose low 3 bytes are stored.
template <class Src, class F>
void narrowToTriples(const Src* src, std::uint8_t* dst, std::int64_t len, F f) {
  const Triples triples;
  for (std::int64_t i = 0; i < len; i += kTriplesPerStep) {
    const std::int64_t count = std::min(kTriplesPerStep, len - i);
    const auto v = simd::loadMasked(src + i, simd::firstLanes<Src>(count));
    triples.store(dst + 3 * i, count, simd::bitCast<std::uint32_t>(f(v)));
  }
}

template <class I>
VyxStatus narrowIntegers(const I* src, void* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  auto* bytes = static_cast<std::uint8_t*>(dst);
  if (scaleFactor >= 32) {
    ownsZeroFill_8u(bytes, 3 * static_cast<std::int64_t>(len));
    return vyxStsOk;
  }
  const auto high = simd::broadcast(static_cast<I>(std::is_signed_v<I> ? kMax24s : kMax24u));
  const auto low = simd::broadcast(static_cast<I>(std::is_signed_v<I> ? kMin24s : 0));
  withScaler<I, I>(scaleFactor, [&](const auto& scale) {
    narrowToTriples(src, bytes, len,
                    [&](simd::Vec<I> v) { return simd::min(simd::max(scale(v), low), high); });
  });
  return vyxStsOk;
}

template <bool kSigned>
VyxStatus narrowFloats(const float* src, void* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const RoundToInteger<float, simd::Rounding::nearest, false> integerOf(
      {Multiplier::singleLimited, NanGives::zero}, scaleFactor);
  const auto high = simd::broadcast(static_cast<std::int32_t>(kSigned ? kMax24s : kMax24u));
  const auto low = simd::broadcast(kSigned ? kMin24s : 0);
  narrowToTriples(src, static_cast<std::uint8_t*>(dst), len, [&](simd::Vec<float> v) {
    return simd::min(simd::max(integerOf(v), low), high);
  });
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

VyxStatus vyxsConvert_24s32s(const Vyx24s* pSrc, Vyx32s* pDst, int len) {
  return vyx::convert::widen<true>(pSrc, pDst, len);
}
VyxStatus vyxsConvert_24s32f(const Vyx24s* pSrc, Vyx32f* pDst, int len) {
  return vyx::convert::widen<true>(pSrc, pDst, len);
}
VyxStatus vyxsConvert_24u32u(const Vyx24u* pSrc, Vyx32u* pDst, int len) {
  return vyx::convert::widen<false>(pSrc, pDst, len);
}
VyxStatus vyxsConvert_24u32f(const Vyx24u* pSrc, Vyx32f* pDst, int len) {
  return vyx::convert::widen<false>(pSrc, pDst, len);
}
VyxStatus vyxsConvert_32s24s_Sfs(const Vyx32s* pSrc, Vyx24s* pDst, int len, int scaleFactor) {
  return vyx::convert::narrowIntegers(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsConvert_32u24u_Sfs(const Vyx32u* pSrc, Vyx24u* pDst, int len, int scaleFactor) {
  return vyx::convert::narrowIntegers(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsConvert_32f24s_Sfs(const Vyx32f* pSrc, Vyx24s* pDst, int len, int scaleFactor) {
  return vyx::convert::narrowFloats<true>(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsConvert_32f24u_Sfs(const Vyx32f* pSrc, Vyx24u* pDst, int len, int scaleFactor) {
  return vyx::convert::narrowFloats<false>(pSrc, pDst, len, scaleFactor);
}
