// Exp of 16- and 32-bit integers, scaled: round(e^x 2^-scaleFactor) with halves rounded up,
// saturated at the type's largest value.
//
// At any scale at most 24 values of x give a result strictly between 0 and the largest value:
// a window of 32 results is built once per call, and the elements are looked up in it by a
// two-register permute, with x clamped into the window. The window starts where the results are
// still 0 and ends where they are the largest value, unless it meets an end of the type, which it
// then covers: an element outside it has the result of the window's nearer end.
// Within scale factors of -K to K (K = 31 for 32 bits, 16 for 16) the window holds the exactly
// rounded values, from e^x as a double-double; beyond them, double e^x times 2^-scaleFactor,
// then floor(d + 0.5), and where e^x or the power of two leaves the normal range,
// e^(x - scaleFactor ln 2) with ln 2 in three parts.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "elem/explog_tables.h"
#include "elem/scalar_math.h"
#include "elem/vector_math.h"
#include "frame/checks.h"
#include "simd/loop.h"
#include "vyxs/elem.h"

namespace vyx::elem {
namespace {

constexpr int kWindow = 32;

// round(e^x 2^-scale), halves up, saturated at top; exact for |scale| <= 31.
double exactlyRounded(std::int64_t x, int scale, double top) {
  if (x < -23) return 0.0;
  if (x > 45) return top;
  const double power = std::ldexp(1.0, -scale);
  const double high = elem::f64(elem::kExpOfInteger[x + 23][0]) * power;
  const double low = elem::f64(elem::kExpOfInteger[x + 23][1]) * power;
  if (high >= 0x1p32) return top;
  const double whole = std::floor(high);
  const double fraction = (high - whole) + low;  // within half an ulp of the true fraction
  return std::min(whole + (fraction >= 0.5 ? 1.0 : 0.0), top);
}

// The same from the standard exponential, for the other scales, at x = first + j, 0 <= j < 32:
// the product e^x 2^-scale wherever both factors are finite and normal (2^-scale from scale
// -1023 to 1022), else the reduced exponential. Each exponential a run of the window's 32.
void computedRoundings(std::int64_t first, int scale, double top, double (&rounded)[kWindow]) {
  const auto x = [&](std::int64_t j) { return static_cast<double>(first + j); };
  double e[kWindow];
  math::eachExp(0, kWindow, x, [&](std::int64_t j, double v) { e[j] = v; });
  const bool normalPower = scale >= -1023 && scale <= 1022;
  const double power = normalPower ? std::ldexp(1.0, -scale) : 0.0;
  const double s = static_cast<double>(scale);
  const auto reduced = [&](std::int64_t j) {
    double t = std::fma(-s, elem::f64(0x3FE62E4300000000), x(j));
    t = std::fma(-s, elem::f64(0xBE205C6100000000), t);
    return std::fma(-s, elem::f64(0xBC9950D871319FF0), t);
  };
  math::eachExp(0, kWindow, reduced, [&](std::int64_t j, double reducedExp) {
    const bool normal =
        e[j] >= std::numeric_limits<double>::min() && e[j] <= std::numeric_limits<double>::max();
    const double d = normalPower && normal ? e[j] * power : reducedExp;
    rounded[j] = !(d < top) ? top : std::floor(d + 0.5);
  });
}

template <class T>
struct Window {
  std::int32_t first;  // x of entry 0
  alignas(64) std::int32_t value[kWindow];
};

template <class T>
Window<T> windowFor(int scale) {
  constexpr int kTableScales = sizeof(T) == 4 ? 31 : 16;
  const double top = static_cast<double>(std::numeric_limits<T>::max());
  // The first x whose result can be 1: e^x 2^-scale >= 1/2, a little before.
  const double start = std::floor((static_cast<double>(scale) - 1.0) * std::numbers::ln2) - 2.0;
  const double lowest = std::numeric_limits<T>::min();
  Window<T> w{};
  w.first = static_cast<std::int32_t>(std::clamp(
      start, lowest, static_cast<double>(std::numeric_limits<T>::max()) - (kWindow - 1)));
  double rounded[kWindow];
  if (scale >= -kTableScales && scale <= kTableScales) {
    for (int j = 0; j < kWindow; ++j)
      rounded[j] = exactlyRounded(std::int64_t{w.first} + j, scale, top);
  } else {
    computedRoundings(w.first, scale, top, rounded);
  }
  for (int j = 0; j < kWindow; ++j) w.value[j] = static_cast<std::int32_t>(rounded[j]);
  return w;
}

// Results of 16 elements widened to 32 bits: x clamped to [first, last] indexes the window.
inline simd::Vec<std::int32_t> lookUp(simd::Vec<std::int32_t> x, simd::Vec<std::int32_t> first,
                                      simd::Vec<std::int32_t> last, simd::Vec<std::int32_t> low,
                                      simd::Vec<std::int32_t> high) {
  return simd::permute2(low, simd::min(simd::max(x, first), last) - first, high);
}

template <class T>
VyxStatus integerExp(const T* pSrc, T* pDst, int len, int scaleFactor) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  const Window<T> w = windowFor<T>(scaleFactor);
  const auto at = [&](T x) -> T {
    return static_cast<T>(
        w.value[std::clamp<std::int64_t>(std::int64_t{x} - w.first, 0, kWindow - 1)]);
  };
  // A destination that starts inside the source, past its first element, reads results of
  // earlier elements: element by element, in index order.
  if (pDst > pSrc && pDst < pSrc + len) {
    for (int i = 0; i < len; ++i) pDst[i] = at(pSrc[i]);
    return vyxStsOk;
  }
  const auto first = simd::broadcast<std::int32_t>(w.first);
  const auto last = simd::broadcast<std::int32_t>(w.first + (kWindow - 1));
  const auto low = simd::load(w.value), high = simd::load(w.value + 16);
  if constexpr (sizeof(T) == 4) {
    simd::transform(
        pDst, len, [&](simd::Vec<std::int32_t> x) { return lookUp(x, first, last, low, high); },
        pSrc);
  } else {
    constexpr int kStep = simd::kLanes<std::int16_t>;
    for (std::int64_t i = 0; i < len; i += kStep) {
      const auto active = simd::firstLanes<std::int16_t>(len - i);
      const simd::Vec<std::int16_t> x = simd::loadMasked(pSrc + i, active);
      const simd::Vec<std::int16_t> y =
          simd::narrowSaturated<std::int16_t>(lookUp(simd::widenLower(x), first, last, low, high),
                                              lookUp(simd::widenUpper(x), first, last, low, high));
      simd::storeMasked(pDst + i, active, y);
    }
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::elem

VyxStatus vyxsExp_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return vyx::elem::integerExp(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsExp_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor) {
  return vyx::elem::integerExp(pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsExp_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, int scaleFactor) {
  return vyx::elem::integerExp(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsExp_32s_ISfs(Vyx32s* pSrcDst, int len, int scaleFactor) {
  return vyx::elem::integerExp(pSrcDst, pSrcDst, len, scaleFactor);
}
