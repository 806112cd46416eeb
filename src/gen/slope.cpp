// Linear ramps offset + slope * i.
//
// The integer ramps evaluate each element as fma(slope, i, offset) in double, rounded in the
// current rounding mode and saturated: a ramp of 16 elements per step, whatever the type's
// range. A slope of exactly 0 fills the offset rounded half away from zero. The floating-point
// ramps are running sums, which drift from the exact line by their accumulated rounding: four
// groups of lanes advanced together by 16 (or 8) slopes per step, after a scalar start that
// aligns the destination to 16 bytes.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/checks.h"
#include "frame/lanes.h"
#include "simd/fp_environment.h"
#include "simd/loop.h"
#include "vyxs/frame.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

using simd::Vec;

// Two vectors of 64-bit lanes narrowed to T, their 16 values in the lower lanes; the values are
// in T's range already.
template <class T>
inline Vec<T> narrowTo(Vec<std::int64_t> lower, Vec<std::int64_t> upper) {
  if constexpr (sizeof(T) == 4) {
    return simd::narrowSaturated<T>(lower, upper);
  } else {
    const Vec<std::int32_t> q = simd::narrowSaturated<std::int32_t>(lower, upper);
    if constexpr (sizeof(T) == 2) {
      return simd::narrowSaturated<T>(q, q);
    } else {
      const Vec<std::int16_t> h = simd::narrowSaturated<std::int16_t>(q, q);
      return simd::narrowSaturated<T>(h, h);
    }
  }
}

// The frame's fills, by element size.
template <class T>
inline void fill(T value, T* dst, int len) {
  if constexpr (sizeof(T) == 1)
    vyxsSet_8u(value, dst, len);
  else if constexpr (sizeof(T) == 2)
    vyxsSet_16s(std::bit_cast<Vyx16s>(value), reinterpret_cast<Vyx16s*>(dst), len);
  else
    vyxsSet_32s(std::bit_cast<Vyx32s>(value), reinterpret_cast<Vyx32s*>(dst), len);
}

// The ramp of integerSlope, on checked arguments.
template <class T, class P>
[[gnu::noinline]] void integerRamp(T* dst, int len, P offset, P slope) {
  constexpr P lo = static_cast<P>(std::numeric_limits<T>::min());
  constexpr P hi = static_cast<P>(std::numeric_limits<T>::max());
  if (slope == 0) {
    // Half away from zero, without forming offset + 0.5, which rounds up to 1 from just below a
    // half, and without the C library's round, which does just that on some systems (MinGW's).
    // offset - trunc(offset) is exact. A NaN or infinite offset takes no arithmetic and no
    // ordered comparison, which would raise the invalid-operation flag.
    P v = std::isnan(offset) ? lo : offset;
    if (std::isfinite(offset)) {
      v = std::trunc(offset);
      if (std::fabs(offset - v) >= P(0.5)) v += std::copysign(P(1), offset);
    }
    v = v < lo ? lo : v > hi ? hi : v;
    fill(static_cast<T>(v), dst, len);
    return;
  }
  const Vec<double> step = simd::broadcast(static_cast<double>(slope));
  const Vec<double> start = simd::broadcast(static_cast<double>(offset));
  const Vec<double> low = simd::broadcast(static_cast<double>(lo));
  const Vec<double> high = simd::broadcast(static_cast<double>(hi));
  const auto value = [&](Vec<std::int64_t> i) {
    const Vec<double> y = simd::mulAdd(step, simd::convertTo<double>(i), start);
    return simd::convertTo<std::int64_t>(simd::min(simd::max(y, low), high));
  };
  constexpr int kStep = 2 * simd::kLanes<double>;
  // The indices of a step's two halves, carried from step to step.
  const Vec<std::int64_t> half = simd::broadcast<std::int64_t>(kStep / 2);
  const Vec<std::int64_t> whole = simd::broadcast<std::int64_t>(kStep);
  Vec<std::int64_t> indices = simd::laneIndices<std::int64_t>();
  for (std::int64_t i = 0; i < len; i += kStep, indices = indices + whole) {
    const Vec<T> v = narrowTo<T>(value(indices), value(indices + half));
    simd::storeMasked(dst + i, simd::firstLanes<T>(std::min<std::int64_t>(kStep, len - i)), v);
  }
}

// A parameter of the 8-bit and 16-bit ramps is single precision, of the 32-bit ramps double.
template <class T, class P>
VyxStatus integerSlope(T* dst, int len, P offset, P slope) {
  if (const VyxStatus status = checkArrays(len, dst); status != vyxStsOk) return status;
  if constexpr (std::is_same_v<T, Vyx32u>) {
    // The 32-bit unsigned ramp leaves no invalid-operation flag behind: not that of its
    // conversions, nor that of a signaling NaN's first comparison. The ramp runs in a function
    // of its own, so that none of its arithmetic moves across the register's reads.
    const std::uint32_t entry = readMxcsr();
    integerRamp(dst, len, offset, slope);
    constexpr std::uint32_t kInvalid = 1;
    if (((readMxcsr() ^ entry) & kInvalid) != 0) writeMxcsr(entry);
  } else {
    integerRamp(dst, len, offset, slope);
  }
  return vyxStsOk;
}

// The running sums: lane k of group j starts at (j W + k) slope, formed by doubling, and every
// step adds 4 W slope; the values left after the last group continue lane 0 one slope at a time.
template <class F>
VyxStatus floatSlope(F* dst, int len, F offset, F slope) {
  if (const VyxStatus status = checkArrays(len, dst); status != vyxStsOk) return status;
  constexpr std::size_t kWidth = 16 / sizeof(F);  // lanes of a 16-byte group
  constexpr std::size_t kGroup = 4 * kWidth;
  std::int64_t i = 0;
  F lane[kWidth];
  if constexpr (std::is_same_v<F, float>) {
    for (std::size_t k = 0; k < kWidth; ++k) lane[k] = static_cast<float>(k) * slope;
    for (; i < len && addressModulo(dst + i, 16) != 0; ++i) {
      dst[i] = lane[0] + offset;
      for (F& l : lane) l += slope;
    }
  } else {
    // The double ramp keeps indices during the alignment and multiplies them.
    double index[kWidth] = {0, 1};
    for (; i < len && addressModulo(dst + i, 16) != 0; ++i) {
      dst[i] = index[0] * slope + offset;
      for (double& x : index) x += 1;
    }
    for (std::size_t k = 0; k < kWidth; ++k) lane[k] = index[k] * slope;
  }
  const F d = kWidth == 4 ? (slope + slope) + (slope + slope) : slope + slope;
  alignas(64) F start[kGroup];
  for (std::size_t j = 0; j < 4; ++j)
    for (std::size_t k = 0; k < kWidth; ++k) {
      start[j * kWidth + k] = lane[k] + offset;
      lane[k] += d;
    }
  constexpr auto kGroupLength = static_cast<std::int64_t>(kGroup);
  if (len - i >= kGroupLength) {
    Vec<F> v = simd::load(start);
    const Vec<F> advance = simd::broadcast((d + d) + (d + d));
    for (; i + kGroupLength <= len; i += kGroupLength) {
      simd::store(dst + i, v);
      v = v + advance;
    }
    simd::store(start, v);
  }
  for (F x = start[0]; i < len; ++i) {
    dst[i] = x;
    x += slope;
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsVectorSlope_8u(Vyx8u* pDst, int len, Vyx32f offset, Vyx32f slope) { return integerSlope(pDst, len, offset, slope); }
VyxStatus vyxsVectorSlope_16u(Vyx16u* pDst, int len, Vyx32f offset, Vyx32f slope) { return integerSlope(pDst, len, offset, slope); }
VyxStatus vyxsVectorSlope_16s(Vyx16s* pDst, int len, Vyx32f offset, Vyx32f slope) { return integerSlope(pDst, len, offset, slope); }
VyxStatus vyxsVectorSlope_32u(Vyx32u* pDst, int len, Vyx64f offset, Vyx64f slope) { return integerSlope(pDst, len, offset, slope); }
VyxStatus vyxsVectorSlope_32s(Vyx32s* pDst, int len, Vyx64f offset, Vyx64f slope) { return integerSlope(pDst, len, offset, slope); }
VyxStatus vyxsVectorSlope_32f(Vyx32f* pDst, int len, Vyx32f offset, Vyx32f slope) { return floatSlope(pDst, len, offset, slope); }
VyxStatus vyxsVectorSlope_64f(Vyx64f* pDst, int len, Vyx64f offset, Vyx64f slope) { return floatSlope(pDst, len, offset, slope); }
// clang-format on
