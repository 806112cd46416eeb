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

namespace vyx::elem {
namespace {

using simd::Mask;
using simd::Vec;

// T(k) for 32-bit elements at scale factors from 0 up: the 21 that fit, then the largest value to
// 32 entries, the two vectors of a binary search.
alignas(64) constexpr std::array<std::int32_t, 32> kThresholds0 = {
    2,          5,          13,         34,         91,         245,        666,        1809,
    4915,       13360,      36316,      98716,      268338,     729417,     1982760,    5389699,
    14650720,   39824785,   108254988,  294267567,  799902178,  0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF,
    0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
constexpr std::int32_t kThresholdCount0 = 21;

// The first kCount of them in the lanes of L, returned as a temporary: GCC folds a temporary's
// values into the ladder's compares, where it reads a named array's from memory and the loop
// grows by half.
template <class L, std::size_t kCount>
consteval std::array<L, kCount> firstThresholds0() {
  std::array<L, kCount> first{};
  for (std::size_t i = 0; i < kCount; ++i) first[i] = static_cast<L>(kThresholds0[i]);
  return first;
}

// The codes of the first zero or negative element: none, a zero, a negative value.
constexpr int kNoneMet = 0, kZeroMet = 2, kNegativeMet = 4;

// Elements of T in lanes of W, T itself or 32 bits: a vector of W loaded (count of them where
// count is given), and one or two stored back, narrowed with saturation.
template <class W, class T>
Vec<W> loadLanes(const T* p) {
  if constexpr (sizeof(W) == sizeof(T))
    return simd::load(p);
  else
    return simd::loadWidened(p);
}
template <class W, class T>
Vec<W> loadLanes(const T* p, int count) {
  const Vec<T> v = simd::loadMasked(p, simd::firstLanes<T>(count));
  if constexpr (sizeof(W) == sizeof(T))
    return v;
  else
    return simd::widenLower(v);
}
template <class T, class W>
void storeLanes(T* p, int count, Vec<W> v) {
  if constexpr (sizeof(W) == sizeof(T))
    simd::storeMasked(p, simd::firstLanes<T>(count), v);
  else
    simd::storeMasked(p, simd::firstLanes<T>(count), simd::narrowSaturated<T>(v, v));
}
template <class T, class W>
void storeLanes(T* p, Vec<W> lower, Vec<W> upper) {
  if constexpr (sizeof(W) == sizeof(T)) {
    simd::store(p, lower);
    simd::store(p + simd::kLanes<W>, upper);
  } else {
    simd::store(p, simd::narrowSaturated<T>(lower, upper));
  }
}

// The lanes of x that hold a zero or negative element.
template <class T>
Mask<T> nonPositiveLanes(Vec<T> x) {
  return simd::compare<simd::CompareInt::lessEqual>(x, simd::zero<T>());
}

// The code of the first of the lanes in nonPositive, which hold a zero or negative element.
template <class T>
[[gnu::noinline, gnu::cold]] int firstCode(Vec<T> x, unsigned long long nonPositive) {
  const int lane = std::countr_zero(nonPositive);
  return simd::extract(x, lane) == 0 ? kZeroMet : kNegativeMet;
}

// The code of the first zero or negative element among the first count lanes of x.
template <class T>
int codeOf(Vec<T> x, int count) {
  const unsigned long long nonPositive = nonPositiveLanes(x).bits & simd::firstLanes<T>(count).bits;
  return nonPositive == 0 ? kNoneMet : firstCode(x, nonPositive);
}

// The code of the first zero or negative element of src[0, n), where one is known to be there.
template <class T>
[[gnu::noinline, gnu::cold]] int searchFirst(const T* src, int n) {
  constexpr int kStep = simd::kLanes<T>;
  for (int i = 0;; i += kStep) {
    const int count = std::min(kStep, n - i);
    if (const int code = codeOf(simd::loadMasked(src + i, simd::firstLanes<T>(count)), count))
      return code;
  }
}

// The code of the first zero or negative element of src[0, n), in a pass of its own, so that
// the map that follows carries no test: the lanes that hold one, gathered over whole vectors of
// T and a masked rest, tell whether there is one; it is searched for only then.
template <class T>
int firstNonPositive(const T* src, int n) {
  constexpr int kStep = simd::kLanes<T>;
  Mask<T> met = simd::maskOf<T>(0);
  int i = 0;
  for (; i + kStep <= n; i += kStep) met = met | nonPositiveLanes(simd::load(src + i));
  if (i < n)
    met = met | (nonPositiveLanes(simd::loadMasked(src + i, simd::firstLanes<T>(n - i))) &
                 simd::firstLanes<T>(n - i));
  if (simd::none(met)) [[likely]]
    return kNoneMet;
  return searchFirst(src, n);
}

// dst = finish(start(src)) over [first, end), the elements in lanes of W: two vectors a step,
// both started before either is finished, then a vector and a masked one for the rest.
// Where finish waits on a long chain of steps in start (a division), the other vector's start
// runs in between, and fewer steps sit waiting in the processor's scheduler.
template <class W, class T, class Start, class Finish>
void mapRange(const T* src, T* dst, std::int64_t first, std::int64_t end, Start start,
              Finish finish) {
  constexpr int kStep = simd::kLanes<W>;
  std::int64_t i = first;
  for (; i + 2 * kStep <= end; i += 2 * kStep) {
    const auto lower = start(loadLanes<W>(src + i));
    const auto upper = start(loadLanes<W>(src + i + kStep));
    storeLanes(dst + i, finish(lower), finish(upper));
  }
  const auto step = [&](int count) VYX_INLINE_STEP {
    storeLanes(dst + i, count, finish(start(loadLanes<W>(src + i, count))));
  };
  if (i + kStep <= end) {
    step(kStep);
    i += kStep;
  }
  if (i < end) step(static_cast<int>(end - i));
}

// dst = f(src) over [first, end), for a kernel f of one part.
template <class W, class T, class F>
void mapRange(const T* src, T* dst, std::int64_t first, std::int64_t end, F f) {
  mapRange<W>(
      src, dst, first, end, [](Vec<W> x) VYX_INLINE_STEP { return x; }, f);
}

// mapBlock(src, dst, n) over blocks of block elements, each searched for a zero or negative
// element before it is mapped (in place, mapped over), until one is met; the code of the first.
template <class T, class F>
int mapBlocks(const T* src, T* dst, int len, int block, F mapBlock) {
  int code = kNoneMet;
  // In 64 bits: past the last block of a length near 2^31, the position would wrap.
  for (std::int64_t first = 0; first < len; first += block) {
    const int n = static_cast<int>(std::min<std::int64_t>(block, len - first));
    if (code == kNoneMet) code = firstNonPositive(src + first, n);
    mapBlock(src + first, dst + first, n);
  }
  return code;
}

// The number of thresholds at most x, for x >= 1; the smallest value for x <= 0, in the lanes of
// the elements' own type.
template <class L, std::size_t kCount>
Vec<L> ladder(Vec<L> x, const std::array<L, kCount>& thresholds, std::type_identity_t<L> smallest) {
  Vec<L> k = simd::zero<L>();
  for (const L t : thresholds)
    k = simd::select(simd::compare<simd::CompareInt::greaterEqual>(x, simd::broadcast(t)),
                     k + simd::broadcast<L>(1), k);
  return simd::select(nonPositiveLanes(x), simd::broadcast(smallest), k);
}

// The number of the thresholds of kThresholds0 at most x, its vectors low and high: the
// branch-free binary search, which finds the count up to 31, clamped to the 21 thresholds (it
// counts padding only at x = 2^31 - 1).
inline Vec<std::int32_t> countThresholds0(Vec<std::int32_t> x, Vec<std::int32_t> low,
                                          Vec<std::int32_t> high) {
  using I = std::int32_t;
  Vec<I> k = simd::select(
      simd::compare<simd::CompareInt::greaterEqual>(x, simd::broadcast(kThresholds0[15])),
      simd::broadcast<I>(16), simd::zero<I>());
  for (I step = 8; step >= 1; step /= 2) {
    const Vec<I> t = simd::permute2(low, k + simd::broadcast<I>(step - 1), high);
    k = simd::select(simd::compare<simd::CompareInt::greaterEqual>(x, t), k + simd::broadcast(step),
                     k);
  }
  return simd::min(k, simd::broadcast(kThresholdCount0));
}

// The single precision steps of one vector, in two parts: up to the quotient s = (y - 1) /
// (y + 1) for x = y 2^k, and from there on. Paired, the quotients of lanes j and j + 4 of each
// group of 8 come from one division. Every operation in the caller's rounding, unfused.
struct Quotient {
  Vec<float> s;
  Vec<std::int32_t> k;
};

template <bool kPaired>
VYX_INLINE_STEP inline Quotient quotientOf(Vec<float> x) {
  using U = std::uint32_t;
  // y in [0x1.6A09E4p-1, 0x1.6A09E4p0): x's bits less those of the lower end hold k above the
  // significand field (one less, by the borrow, where x's significand lies below the end's)
  // and y's offset from the end within it. Zero and negative elements come out with k < -62.
  const Vec<std::int32_t> offset = simd::bitCast<std::int32_t>(x) - simd::broadcast(0x3F3504F2);
  const Vec<std::int32_t> k = simd::shiftRight(offset, 23);
  const Vec<float> y = simd::bitCast<float>(
      (simd::bitCast<U>(offset) & simd::broadcast<U>(0x007FFFFF)) + simd::broadcast<U>(0x3F3504F2));
  const Vec<float> one = simd::broadcast(1.0f);
  if constexpr (kPaired) {
    const Vec<float> u = y + one;
    const Vec<float> partner =
        simd::permute(u, simd::laneIndices<std::uint32_t>() ^ simd::broadcast<std::uint32_t>(4));
    const Vec<float> d = one / simd::mulOrdered(u, partner);
    return {simd::mulOrdered(simd::mulOrdered(y - one, partner), d), k};
  } else {
    return {(y - one) / (y + one), k};
  }
}

// round(P(s^2) s 2^-scaleFactor + k 2^-scaleFactor ln 2), the sum clamped to +-0x1.FFFFFEp30;
// the smallest value where x <= 0.
VYX_INLINE_STEP inline Vec<std::int32_t> scaledLogarithm(Vec<float> s, Vec<std::int32_t> k,
                                                         Vec<float> scale, Vec<float> ln2Scaled) {
  using U = std::uint32_t;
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
void logarithmBlock(const T* src, T* dst, int n, Vec<float> scale, Vec<float> ln2Scaled,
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
  // paired: std::true_type or std::false_type, so that each loop has its steps inline.
  const auto run = [&](int first, int end, auto paired) {
    mapRange<std::int32_t>(
        src, dst, first, end,
        [](Vec<std::int32_t> x) VYX_INLINE_STEP {
          return quotientOf<decltype(paired)::value>(simd::convertTo<float>(x));
        },
        // scale and ln2Scaled by value, s and k apart: captured by reference, the constants were
        // loaded in every step of an outlined loop; passed whole, the quotient left a dead copy on
        // the stack.
        [scale, ln2Scaled](Quotient q)
            VYX_INLINE_STEP { return scaledLogarithm(q.s, q.k, scale, ln2Scaled); });
  };
  run(0, pairedFirst, std::false_type{});
  run(pairedFirst, pairedEnd, std::true_type{});
  run(pairedEnd, n, std::false_type{});
}

VyxStatus statusOf(int code) {
  return code == kNoneMet ? vyxStsOk : code == kZeroMet ? vyxStsWarnLnZero : vyxStsWarnLnNegative;
}

template <class T>
VyxStatus integerLn(const T* src, T* dst, int len, int scaleFactor, bool inPlace) {
  if (const VyxStatus s = checkArrays(len, src, dst); s != vyxStsOk) return s;
  constexpr bool kWide = sizeof(T) == 4;
  constexpr std::int32_t kSmallest = std::numeric_limits<T>::min();
  int code = kNoneMet;
  // The threshold counts and the table in blocks of 1024, which stay in the first level cache
  // from the search to the map.
  const auto map = [&](auto f) {
    code = mapBlocks(src, dst, len, 1024,
                     [&](const T* from, T* to, int n) { mapRange<T>(from, to, 0, n, f); });
  };
  if constexpr (kWide) {
    if (scaleFactor >= 0) {
      const auto shift = static_cast<std::uint64_t>(std::min(scaleFactor, 31));
      const Vec<T> low = simd::load(kThresholds0.data()),
                   high = simd::load(kThresholds0.data() + 16);
      map([low, high, shift](Vec<T> x) {
        return simd::select(nonPositiveLanes(x), simd::broadcast(kSmallest),
                            simd::shiftRight(countThresholds0(x, low, high), shift));
      });
      return statusOf(code);
    }
  } else if (scaleFactor >= 5) {
    map([&](Vec<T> x) { return ladder(x, std::array<T, 0>{}, kSmallest); });
    return statusOf(code);
  } else if (scaleFactor >= 0) {
    switch (scaleFactor) {
      case 4:
        map([&](Vec<T> x) { return ladder(x, std::array<T, 1>{2981}, kSmallest); });
        break;
      case 3:
        map([&](Vec<T> x) { return ladder(x, std::array<T, 1>{55}, kSmallest); });
        break;
      case 2:
        map([&](Vec<T> x) { return ladder(x, std::array<T, 3>{8, 404, 22027}, kSmallest); });
        break;
      case 1:
        map([&](Vec<T> x) {
          return ladder(x, std::array<T, 5>{3, 21, 149, 1097, 8104}, kSmallest);
        });
        break;
      default:
        map([&](Vec<T> x) { return ladder(x, firstThresholds0<T, 10>(), kSmallest); });
    }
    return statusOf(code);
  } else if (scaleFactor <= -14) {
    // round(ln x 2^14) for x = 1..7; from -15 on only x = 2 (at -15) fits below saturation.
    // Entry 0 is the smallest value and the entry after the last x the largest: x clamped to
    // [0, that entry] picks its result, a shuffle and two integer steps where two compares and
    // two selects around the shuffle took the shuffle's port.
    alignas(64) const T table14[simd::kLanes<T>] = {kSmallest, 0,     11357, 18000, 22713,
                                                    26369,     29356, 31882, 32767};
    alignas(64) const T table15[simd::kLanes<T>] = {kSmallest, 0, 22713, 32767};
    alignas(64) const T table16[simd::kLanes<T>] = {kSmallest, 0, 32767};
    const T* table = scaleFactor == -14 ? table14 : scaleFactor == -15 ? table15 : table16;
    const T saturated = scaleFactor == -14 ? 8 : scaleFactor == -15 ? 3 : 2;
    const Vec<T> entries = simd::load(table);
    map([&](Vec<T> x) {
      return simd::permute(entries,
                           simd::min(simd::max(x, simd::zero<T>()), simd::broadcast(saturated)));
    });
    return statusOf(code);
  }
  // The single precision band: 2^-scaleFactor built in the exponent field. From -32 down every
  // element above 1 saturates (2^32 ln 2 > 2^31) and 1 gives 0, so those scale factors run as
  // -32: beyond it, k 2^-scaleFactor ln 2 overflowed for the zero lanes (k = -127) from -122 on.
  const std::int32_t s = std::max(scaleFactor, -32);
  const float scale = std::bit_cast<float>(static_cast<std::uint32_t>(0x3F800000 - s * (1 << 23)));
  const float ln2Scaled = scale * std::bit_cast<float>(std::uint32_t{0x3F317218});
  code = mapBlocks(src, dst, len, !kWide && inPlace ? 128 : 256, [&](const T* from, T* to, int n) {
    logarithmBlock(from, to, n, simd::broadcast(scale), simd::broadcast(ln2Scaled), inPlace);
  });
  return statusOf(code);
}

template <class T>
VyxStatus integerLnOutOfPlace(const T* src, T* dst, int len, int scaleFactor) {
  return integerLn(src, dst, len, scaleFactor, src == dst);
}

}  // namespace
}  // namespace vyx::elem

VyxStatus vyxsLn_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return vyx::elem::integerLnOutOfPlace(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsLn_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor) {
  return vyx::elem::integerLn(pSrcDst, pSrcDst, len, scaleFactor, true);
}
VyxStatus vyxsLn_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, int scaleFactor) {
  return vyx::elem::integerLnOutOfPlace(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsLn_32s_ISfs(Vyx32s* pSrcDst, int len, int scaleFactor) {
  return vyx::elem::integerLn(pSrcDst, pSrcDst, len, scaleFactor, true);
}
