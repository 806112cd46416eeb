// Ln of 16- and 32-bit integers, scaled: round(ln x 2^-scaleFactor), saturated; zero and negative
// elements give the type's smallest value, and the first of them in the array decides the
// warning (vyxStsWarnLnZero or vyxStsWarnLnNegative).
//
// Where the result takes few values it is a count of thresholds T(k) = ceil(e^((k - 1/2) 2^s)),
// exactly rounded (ln x is irrational for x > 1, so no element lies half-way); a small table and
// constants serve the 16-bit scale factors -14 and below. In between, ln x = 2 artanh((y - 1) /
// (y + 1)) + k ln 2 with x = y 2^k, in single precision in the caller's rounding, blocks of 256
// (128 for the 16-bit in-place form); from 32 elements on, with the output pointer aligned as the
// source is, the quotients of the elements j and j + 4 of each group of 8 after the first 16-byte
// boundary share one division, which decides some last bits.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/elem.h"

namespace vyx {
namespace {

using simd::Mask;
using simd::Vec;

constexpr int kLanes = simd::kLanes<float>;

// The codes of the first zero or negative element: none, a zero, a negative value.
constexpr int kNoneMet = 0, kZeroMet = 2, kNegativeMet = 4;

// 16 elements of T widened to 32 bits (count of them where count is given), and stored back
// narrowed with saturation.
template <class T>
Vec<std::int32_t> loadWide(const T* p) {
  if constexpr (sizeof(T) == 4)
    return simd::load(p);
  else
    return simd::loadWidened(p);
}
template <class T>
Vec<std::int32_t> loadWide(const T* p, int count) {
  if constexpr (sizeof(T) == 4) {
    return simd::loadMasked(p, simd::firstLanes<std::int32_t>(count));
  } else {
    return simd::widenLower(simd::loadMasked(p, simd::firstLanes<std::int16_t>(count)));
  }
}
template <class T>
void storeNarrow(T* p, int count, Vec<std::int32_t> v) {
  if constexpr (sizeof(T) == 4) {
    simd::storeMasked(p, simd::firstLanes<std::int32_t>(count), v);
  } else {
    simd::storeMasked(p, simd::firstLanes<std::int16_t>(count),
                      simd::narrowSaturated<std::int16_t>(v, v));
  }
}
template <class T>
void storeNarrow(T* p, Vec<std::int32_t> v) {
  if constexpr (sizeof(T) == 4)
    simd::store(p, v);
  else
    storeNarrow(p, kLanes, v);
}

// The code of the first of the lanes in nonPositive, which hold a zero or negative element.
[[gnu::noinline, gnu::cold]] int firstCode(Vec<std::int32_t> x, unsigned nonPositive) {
  const int lane = std::countr_zero(nonPositive);
  return simd::extract(x, lane) == 0 ? kZeroMet : kNegativeMet;
}

// The code of the first lane of x, among count, that is zero or negative; code unchanged when
// one was met before. The lane is found in a cold call, off the loop's path.
void noteFirst(int& code, Vec<std::int32_t> x, int count = kLanes) {
  if (code != kNoneMet) return;
  const auto nonPositive =
      simd::compare<simd::CompareInt::lessEqual>(x, simd::zero<std::int32_t>()).bits &
      simd::firstLanes<std::int32_t>(count).bits;
  if (nonPositive != 0) [[unlikely]]
    code = firstCode(x, static_cast<unsigned>(nonPositive));
}

// dst = f(src) over [first, end), the elements widened to 32 bits: whole vectors of 16, then one
// masked step for the rest; the first zero or negative element noted in code.
template <class T, class F>
void mapRange(const T* src, T* dst, std::int64_t first, std::int64_t end, int& code, F f) {
  std::int64_t i = first;
  for (; i + kLanes <= end; i += kLanes) {
    const Vec<std::int32_t> x = loadWide(src + i);
    noteFirst(code, x);
    storeNarrow(dst + i, f(x));
  }
  if (i < end) {
    const int count = static_cast<int>(end - i);
    const Vec<std::int32_t> x = loadWide(src + i, count);
    noteFirst(code, x, count);
    storeNarrow(dst + i, count, f(x));
  }
}

// f(x) over every element, noting the first zero or negative one.
template <class T, class F>
int mapElements(const T* src, T* dst, int len, F f) {
  int code = kNoneMet;
  mapRange(src, dst, 0, len, code, f);
  return code;
}

// The number of thresholds at most x, for x >= 1; the smallest value for x <= 0.
template <std::size_t kCount>
Vec<std::int32_t> ladder(Vec<std::int32_t> x, const std::array<std::int32_t, kCount>& thresholds,
                         std::int32_t smallest) {
  Vec<std::int32_t> k = simd::zero<std::int32_t>();
  for (const std::int32_t t : thresholds)
    k = k + simd::select(simd::compare<simd::CompareInt::greaterEqual>(x, simd::broadcast(t)),
                         simd::broadcast<std::int32_t>(1), simd::zero<std::int32_t>());
  return simd::select(simd::compare<simd::CompareInt::lessEqual>(x, simd::zero<std::int32_t>()),
                      simd::broadcast(smallest), k);
}

// The single precision steps of one vector: paired, the quotient of lanes j and j + 4 of each
// group of 8 from one division. Every operation in the caller's rounding, unfused.
template <bool kPaired>
VYX_INLINE_STEP inline Vec<std::int32_t> scaledLogarithm(Vec<float> x, Vec<float> scale,
                                                         Vec<float> ln2Scaled) {
  using U = std::uint32_t;
  const Vec<U> b = simd::bitCast<U>(x);
  const Vec<U> m = b & simd::broadcast<U>(0x007FFFFF);
  const Mask<U> low = simd::compare<simd::CompareInt::less>(m, simd::broadcast<U>(0x003504F2));
  const Vec<std::int32_t> k =
      simd::shiftRight(simd::bitCast<std::int32_t>((b & simd::broadcast<U>(0xFF800000)) -
                                                   simd::broadcast<U>(0x3F000000)),
                       23) -
      simd::select(simd::maskOf<std::int32_t>(low.bits), simd::broadcast<std::int32_t>(1),
                   simd::zero<std::int32_t>());
  const Vec<float> y = simd::bitCast<float>(
      m | simd::select(low, simd::broadcast<U>(0x3F800000), simd::broadcast<U>(0x3F000000)));
  const Vec<float> one = simd::broadcast(1.0f);
  Vec<float> s;
  if constexpr (kPaired) {
    const Vec<float> u = y + one;
    const Vec<float> partner =
        simd::permute(u, simd::laneIndices<std::uint32_t>() ^ simd::broadcast<std::uint32_t>(4));
    const Vec<float> d = one / simd::mulOrdered(u, partner);
    s = simd::mulOrdered(simd::mulOrdered(y - one, partner), d);
  } else {
    s = (y - one) / (y + one);
  }
  const Vec<float> z = simd::mulOrdered(s, s);
  Vec<float> p = simd::mulOrdered(simd::broadcast(std::bit_cast<float>(U{0x3E7353DA})), z) +
                 simd::broadcast(std::bit_cast<float>(U{0x3E920CCA}));
  p = simd::mulOrdered(p, z) + simd::broadcast(std::bit_cast<float>(U{0x3ECCCD95}));
  p = simd::mulOrdered(p, z) + simd::broadcast(std::bit_cast<float>(U{0x3F2AAAAA}));
  p = simd::mulOrdered(p, z) + simd::broadcast(2.0f);
  Vec<float> r = simd::addOrdered(simd::mulOrdered(p, simd::mulOrdered(s, scale)),
                                  simd::mulOrdered(simd::convertTo<float>(k), ln2Scaled));
  const Vec<float> limit = simd::broadcast(std::bit_cast<float>(U{0x4EFFFFFF}));
  r = simd::min(simd::max(r, -limit), limit);
  return simd::select(simd::compare<simd::CompareInt::less>(k, simd::broadcast<std::int32_t>(-62)),
                      simd::broadcast(std::numeric_limits<std::int32_t>::min()),
                      simd::convertTo<std::int32_t>(r));
}

// The single precision band over one block of n elements.
template <class T>
int logarithmBlock(const T* src, T* dst, int n, Vec<float> scale, Vec<float> ln2Scaled,
                   bool inPlace) {
  const auto srcAddress = reinterpret_cast<std::uintptr_t>(src);
  const auto dstAddress = reinterpret_cast<std::uintptr_t>(dst);
  const bool aligned = inPlace ? dstAddress % sizeof(T) == 0
                               : dstAddress % sizeof(T) == 0 && srcAddress % 16 == dstAddress % 16;
  int pairedFirst = n, pairedEnd = n;
  if (n >= 32 && aligned) {
    pairedFirst = static_cast<int>((16 - dstAddress % 16) % 16 / sizeof(T));
    pairedEnd = pairedFirst + (n - pairedFirst) / 8 * 8;
  }
  int code = kNoneMet;
  // paired: std::true_type or std::false_type, so that each loop has its steps inline.
  const auto run = [&](int first, int end, auto paired) {
    mapRange(src, dst, first, end, code, [&](Vec<std::int32_t> x) VYX_INLINE_STEP {
      return scaledLogarithm<decltype(paired)::value>(simd::convertTo<float>(x), scale, ln2Scaled);
    });
  };
  run(0, pairedFirst, std::false_type{});
  run(pairedFirst, pairedEnd, std::true_type{});
  run(pairedEnd, n, std::false_type{});
  return code;
}

VyxStatus statusOf(int code) {
  return code == kNoneMet ? vyxStsOk : code == kZeroMet ? vyxStsWarnLnZero : vyxStsWarnLnNegative;
}

template <class T>
VyxStatus integerLn(const T* src, T* dst, int len, int scaleFactor, bool inPlace) {
  if (const VyxStatus s = checkArrays(len, src, dst); s != vyxStsOk) return s;
  constexpr bool kWide = sizeof(T) == 4;
  constexpr std::int32_t kSmallest = std::numeric_limits<T>::min();
  constexpr std::array<std::int32_t, 21> kLadder0 = {
      2,       5,       13,       34,       91,        245,       666,
      1809,    4915,    13360,    36316,    98716,     268338,    729417,
      1982760, 5389699, 14650720, 39824785, 108254988, 294267567, 799902178};
  int code = kNoneMet;
  const auto map = [&](auto f) { code = mapElements(src, dst, len, f); };
  if (kWide && scaleFactor >= 0) {
    const auto shift = static_cast<std::uint64_t>(std::min(scaleFactor, 31));
    map([&](Vec<std::int32_t> x) {
      const Vec<std::int32_t> k = ladder(x, kLadder0, 0);
      return simd::select(simd::compare<simd::CompareInt::lessEqual>(x, simd::zero<std::int32_t>()),
                          simd::broadcast(kSmallest), simd::shiftRight(k, shift));
    });
  } else if (!kWide && scaleFactor >= 5) {
    map([&](Vec<std::int32_t> x) { return ladder(x, std::array<std::int32_t, 0>{}, kSmallest); });
  } else if (!kWide && scaleFactor >= 0) {
    switch (scaleFactor) {
      case 4:
        map([&](Vec<std::int32_t> x) {
          return ladder(x, std::array<std::int32_t, 1>{2981}, kSmallest);
        });
        break;
      case 3:
        map([&](Vec<std::int32_t> x) {
          return ladder(x, std::array<std::int32_t, 1>{55}, kSmallest);
        });
        break;
      case 2:
        map([&](Vec<std::int32_t> x) {
          return ladder(x, std::array<std::int32_t, 3>{8, 404, 22027}, kSmallest);
        });
        break;
      case 1:
        map([&](Vec<std::int32_t> x) {
          return ladder(x, std::array<std::int32_t, 5>{3, 21, 149, 1097, 8104}, kSmallest);
        });
        break;
      default:
        map([&](Vec<std::int32_t> x) {
          return ladder(x,
                        std::array<std::int32_t, 10>{2, 5, 13, 34, 91, 245, 666, 1809, 4915, 13360},
                        kSmallest);
        });
    }
  } else if (!kWide && scaleFactor <= -14) {
    // round(ln x 2^14) for x = 1..7; from -15 on only x = 2 (at -15) fits below saturation.
    alignas(64) const std::int32_t table14[16] = {0, 0, 11357, 18000, 22713, 26369, 29356, 31882};
    alignas(64) const std::int32_t table15[16] = {0, 0, 22713};
    alignas(64) const std::int32_t table16[16] = {0, 0};
    const std::int32_t* table = scaleFactor == -14   ? table14
                                : scaleFactor == -15 ? table15
                                                     : table16;
    const std::int32_t inTable = scaleFactor == -14 ? 7 : scaleFactor == -15 ? 2 : 1;
    const Vec<std::int32_t> entries = simd::load(table);
    map([&](Vec<std::int32_t> x) {
      const Vec<std::int32_t> found =
          simd::select(simd::compare<simd::CompareInt::lessEqual>(x, simd::broadcast(inTable)),
                       simd::permute(entries, x), simd::broadcast<std::int32_t>(32767));
      return simd::select(simd::compare<simd::CompareInt::lessEqual>(x, simd::zero<std::int32_t>()),
                          simd::broadcast(kSmallest), found);
    });
  } else {
    // The single precision band: 2^-scaleFactor built in the exponent field (scale factors below
    // -127 as -127).
    const std::int32_t s = std::max(scaleFactor, -127);
    const float scale =
        std::bit_cast<float>(static_cast<std::uint32_t>(0x3F800000 - s * (1 << 23)));
    const float ln2Scaled = scale * std::bit_cast<float>(std::uint32_t{0x3F317218});
    const int block = !kWide && inPlace ? 128 : 256;
    for (std::int64_t first = 0; first < len; first += block) {
      const int n = static_cast<int>(std::min<std::int64_t>(block, len - first));
      const int blockCode = logarithmBlock(src + first, dst + first, n, simd::broadcast(scale),
                                           simd::broadcast(ln2Scaled), inPlace);
      if (code == kNoneMet) code = blockCode;
    }
  }
  return statusOf(code);
}

template <class T>
VyxStatus integerLnOutOfPlace(const T* src, T* dst, int len, int scaleFactor) {
  return integerLn(src, dst, len, scaleFactor, src == dst);
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsLn_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return vyx::integerLnOutOfPlace(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsLn_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor) {
  return vyx::integerLn(pSrcDst, pSrcDst, len, scaleFactor, true);
}
VyxStatus vyxsLn_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, int scaleFactor) {
  return vyx::integerLnOutOfPlace(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsLn_32s_ISfs(Vyx32s* pSrcDst, int len, int scaleFactor) {
  return vyx::integerLn(pSrcDst, pSrcDst, len, scaleFactor, true);
}
