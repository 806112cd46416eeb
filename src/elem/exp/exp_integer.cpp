// Exp of 16- and 32-bit integers, scaled: round(e^x 2^-scaleFactor) with halves rounded up,
// saturated at the type's largest value.
//
// At any scale at most 24 values of x give a result strictly between 0 and the largest value:
// a window of 32 results is built once per call, and the elements are looked up in it by a
// two-register permute, those below it giving 0 and those above it the largest value.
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

#include "elem/vector_math.h"
#include "frame/checks.h"
#include "simd/loop.h"
#include "vyxs/elem.h"

namespace vyx {
namespace {

// e^x for x = -23 .. 45 as the nearest double and the rest to nearest.
constexpr std::uint64_t kExpOfInteger[69][2] = {
    {0x3DDC3527E433FAB1, 0x3A57EB4C3B7AB339}, {0x3DF32B48BF117DA2, 0x3A94F3BC17DA1645},
    {0x3E0A0DB0D0DDB3EC, 0x3A90455B91E979D7}, {0x3E21B48655F37267, 0xBAA9FB4BAEAFE811},
    {0x3E381056FF2C5772, 0xBAD6203C1B890129}, {0x3E505A628C699FA1, 0xBAEBBDC7542D4A05},
    {0x3E6639E3175A689D, 0xBB00998F1158BCC0}, {0x3E7E355BBAEE85CB, 0xBB02CD0460668BB8},
    {0x3E94875CA227EC38, 0x3B07F1C5B1F75E66}, {0x3EABE6C6FDB01612, 0x3B20DCCE17AB3189},
    {0x3EC2F6053B981D98, 0x3B5A10A92959636A}, {0x3ED9C54C3B43BC8B, 0xBB4CDE27C98071B8},
    {0x3EF18354238F6764, 0x3B4E4F7E77977D57}, {0x3F07CD79B5647C9B, 0xBBA8E936E2ABD9DE},
    {0x3F202CF22526545A, 0xBBCBAA4930FBE89F}, {0x3F35FC21041027AD, 0xBBD100CAE61FC046},
    {0x3F4DE16B9C24A98F, 0xBBE5199A20550217}, {0x3F644E51F113D4D6, 0xBBF3FA2FDC1FFFBD},
    {0x3F7B993FE00D5376, 0x3BFC45C249149A5C}, {0x3F92C155B8213CF4, 0x3C3DFA2BC04CB0AC},
    {0x3FA97DB0CCCEB0AF, 0xBC3B5BECFE6E37BF}, {0x3FC152AAA3BF81CC, 0xBC6809224547B4BF},
    {0x3FD78B56362CEF38, 0xBC6CA8A4270FADF5}, {0x3FF0000000000000, 0x0000000000000000},
    {0x4005BF0A8B145769, 0x3CA4D57EE2B1013A}, {0x401D8E64B8D4DDAE, 0xBCA9E62E22EFCA4C},
    {0x403415E5BF6FB106, 0xBCAA568407591768}, {0x404B4C902E273A58, 0x3CE9E35B4EFF6E4F},
    {0x40628D389970338F, 0x3CEF66FAAD9235AC}, {0x407936DC5690C08F, 0x3D0BD4D728FCB999},
    {0x409122885AAEDDAA, 0x3D3BC7E802A24DEC}, {0x40A749EA7D470C6E, 0xBD1E83FE3EF6AFD4},
    {0x40BFA7157C470F82, 0xBD4E4D50F21F5AC5}, {0x40D5829DCF950560, 0xBD783E055CFEA4BB},
    {0x40ED3C4488EE4F7F, 0x3D7F7B8937DAC77D}, {0x4103DE1654D37C9A, 0x3D975002E232B908},
    {0x411B00B5916AC955, 0x3DAAA63A6C655D68}, {0x413259AC48BF05D7, 0xBDB07E45CBBEE1CF},
    {0x4148F0CCAFAD2A87, 0xBDC0E8D00E46995A}, {0x4160F2EBD0A80020, 0x3E02488FC5C220AD},
    {0x417709348C0EA4F9, 0xBE08C0B379AB7956}, {0x418F4F22091940BD, 0x3E185611A95E0B5C},
    {0x41A546D8F9ED26E1, 0x3E4CA058CC7BBA0B}, {0x41BCEB088B68E804, 0x3E00C4BCBFCACCE6},
    {0x41D3A6E1FD9EECFD, 0x3E75976A7206A588}, {0x41EAB5ADB9C43600, 0xBE8F9132E536AC1E},
    {0x420226AF33B1FDC1, 0xBEA6A1EC7C1458DB}, {0x4218AB7FB5475FB7, 0x3EA9BCD1D08231DA},
    {0x4230C3D3920962C9, 0xBEDD541354634A5F}, {0x4246C932696A6B5D, 0xBEE7D58839C0B099},
    {0x425EF822F7F6731D, 0xBEFDB6543EE2EB82}, {0x42750BBA3796379A, 0x3F13EDAB5AE0A77C},
    {0x428C9AAE4631C056, 0x3F158C6C7F9454BE}, {0x42A370470AEC28ED, 0xBF485E0EFF0462D6},
    {0x42BA6B765D8CDF6D, 0xBF42071CE05A530E}, {0x42D1F43FCC4B662C, 0x3F7F611E21006108},
    {0x42E866F34A725782, 0x3F6166F9AD353055}, {0x4300953E2F3A1EF7, 0x3F7A39EE1D8390E3},
    {0x431689E221BC8D5B, 0xBF96652EB4563764}, {0x432EA215A1D20D76, 0x3FCD120D789D7FA4},
    {0x4344D13FBB1A001A, 0xBFE61E883636A03E}, {0x435C4B334617CC67, 0x3FCC33BADBAA0267},
    {0x43733A43D282A519, 0x4007A0FCABEA251A}, {0x438A220D397972EB, 0xC02D2F27BE2E954A},
    {0x43A1C25C88DF6862, 0x40429C803C020EC6}, {0x43B8232558201159, 0x404BB284EABDAD2C},
    {0x43D0672A3C9EB871, 0x4070179760D0353A}, {0x43E64B41C6D37832, 0xC02861A37A868FA5},
    {0x43FE4CF766FE49BE, 0x407B408E878B3787},
};

constexpr int kWindow = 32;

// round(e^x 2^-scale), halves up, saturated at top; exact for |scale| <= 31.
double exactlyRounded(std::int64_t x, int scale, double top) {
  if (x < -23) return 0.0;
  if (x > 45) return top;
  const double power = std::ldexp(1.0, -scale);
  const double high = elem::f64(kExpOfInteger[x + 23][0]) * power;
  const double low = elem::f64(kExpOfInteger[x + 23][1]) * power;
  if (high >= 0x1p32) return top;
  const double whole = std::floor(high);
  const double fraction = (high - whole) + low;  // within half an ulp of the true fraction
  return std::min(whole + (fraction >= 0.5 ? 1.0 : 0.0), top);
}

// The same from the standard exponential, for the other scales.
double computedRounding(std::int64_t x, int scale, double top) {
  const double e = std::exp(static_cast<double>(x));
  double d;
  if (scale >= -1022 && scale <= 1022 && e >= std::numeric_limits<double>::min() &&
      e <= std::numeric_limits<double>::max()) {
    d = e * std::ldexp(1.0, -scale);
  } else {
    const double s = static_cast<double>(scale);
    double t = std::fma(-s, elem::f64(0x3FE62E4300000000), static_cast<double>(x));
    t = std::fma(-s, elem::f64(0xBE205C6100000000), t);
    t = std::fma(-s, elem::f64(0xBC9950D871319FF0), t);
    d = std::exp(t);
  }
  if (!(d < top)) return top;
  return std::floor(d + 0.5);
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
  const double lowest = static_cast<double>(std::numeric_limits<T>::min()) + 1.0;
  Window<T> w{};
  w.first = static_cast<std::int32_t>(
      std::clamp(start, lowest, static_cast<double>(std::numeric_limits<T>::max()) - kWindow));
  for (int j = 0; j < kWindow; ++j) {
    const std::int64_t x = std::int64_t{w.first} + j;
    const double v = scale >= -kTableScales && scale <= kTableScales
                         ? exactlyRounded(x, scale, top)
                         : computedRounding(x, scale, top);
    w.value[j] = static_cast<std::int32_t>(v);
  }
  return w;
}

// Results of 16 elements widened to 32 bits.
inline simd::Vec<std::int32_t> lookUp(simd::Vec<std::int32_t> x, simd::Vec<std::int32_t> first,
                                      simd::Vec<std::int32_t> low, simd::Vec<std::int32_t> high,
                                      std::int32_t top) {
  using simd::Vec;
  const Vec<std::int32_t> offset = simd::min(simd::max(x, first - simd::broadcast<std::int32_t>(1)),
                                             first + simd::broadcast<std::int32_t>(kWindow)) -
                                   first;
  const Vec<std::int32_t> found = simd::permute2(low, offset, high);
  const Vec<std::int32_t> below =
      simd::select(simd::compare<simd::CompareInt::less>(offset, simd::zero<std::int32_t>()),
                   simd::zero<std::int32_t>(), found);
  return simd::select(
      simd::compare<simd::CompareInt::greaterEqual>(offset, simd::broadcast<std::int32_t>(kWindow)),
      simd::broadcast(top), below);
}

template <class T>
VyxStatus integerExp(const T* pSrc, T* pDst, int len, int scaleFactor) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  const Window<T> w = windowFor<T>(scaleFactor);
  constexpr auto kTop = static_cast<std::int32_t>(std::numeric_limits<T>::max());
  const auto at = [&](T x) -> T {
    const std::int64_t j = std::int64_t{x} - w.first;
    return static_cast<T>(j < 0 ? 0 : j >= kWindow ? kTop : w.value[j]);
  };
  // A destination that starts inside the source, past its first element, reads results of
  // earlier elements: element by element, in index order.
  if (pDst > pSrc && pDst < pSrc + len) {
    for (int i = 0; i < len; ++i) pDst[i] = at(pSrc[i]);
    return vyxStsOk;
  }
  const auto first = simd::broadcast<std::int32_t>(w.first);
  const auto low = simd::load(w.value), high = simd::load(w.value + 16);
  if constexpr (sizeof(T) == 4) {
    simd::transform(
        pDst, len, [&](simd::Vec<std::int32_t> x) { return lookUp(x, first, low, high, kTop); },
        pSrc);
  } else {
    constexpr int kStep = simd::kLanes<std::int16_t>;
    for (int i = 0; i < len; i += kStep) {
      const auto active = simd::firstLanes<std::int16_t>(len - i);
      const simd::Vec<std::int16_t> x = simd::loadMasked(pSrc + i, active);
      const simd::Vec<std::int16_t> y =
          simd::narrowSaturated<std::int16_t>(lookUp(simd::widenLower(x), first, low, high, kTop),
                                              lookUp(simd::widenUpper(x), first, low, high, kTop));
      simd::storeMasked(pDst + i, active, y);
    }
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsExp_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return vyx::integerExp(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsExp_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor) {
  return vyx::integerExp(pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsExp_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, int scaleFactor) {
  return vyx::integerExp(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsExp_32s_ISfs(Vyx32s* pSrcDst, int len, int scaleFactor) {
  return vyx::integerExp(pSrcDst, pSrcDst, len, scaleFactor);
}
