// FindNearest: the entry of an ascending table nearest to each value, an exact tie going to
// the lower entry; among equal entries at or below the value the last one.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

// The index of the entry nearest to v in table[0 .. n) (ascending), by bisection of the span
// between the entries that bracket v.
int nearestIndex(Vyx16u v, const Vyx16u* table, int n) {
  if (n == 1 || v <= table[0]) return 0;
  if (v >= table[n - 1]) return n - 1;
  int base = 0, span = n - 1;  // table[base] <= v < table[base + span]
  while (span > 1) {
    const int half = span / 2;
    if (v >= table[base + half]) {
      base += half;
      span -= half;
    } else {
      span = half;
    }
  }
  return v - table[base] <= table[base + 1] - v ? base : base + 1;
}

using Lanes = simd::Vec<std::int32_t>;
constexpr std::int64_t kLanes = simd::kLanes<std::int32_t>;

// The entry at each lane's index (lanes of 32 bits), and the entry after it in the upper half:
// one gather of the 32-bit words that start at the entries. The index must be below n - 1.
Lanes entryPairs(const Vyx16u* table, Lanes index) {
  return simd::gatherAt<std::int32_t, 2>(table, index);
}
Lanes lowerEntry(Lanes pair) { return pair & simd::broadcast(std::int32_t{0xFFFF}); }
Lanes upperEntry(Lanes pair) {
  return simd::bitCast<std::int32_t>(simd::shiftRight(simd::bitCast<std::uint32_t>(pair), 16));
}

// The search of nearestIndex (n >= 2) for the values from vals + from on, up to
// kChains vectors of them and none at or past len: each lane takes its own value's steps of the
// bisection. A step leaves at most the upper half of a span, so after ceil(log2(n - 1)) steps
// every lane's span is down to one; a lane that gets there sooner steps on in place, its probe
// its base and its span 1 or 0. Every probe lies below base + span <= n - 1, and so does the
// final base, so each word gathered holds two entries of the table.
template <std::size_t kChains>
void searchVectors(const Vyx16u* vals, Vyx16u* outVals, int* outIndexes, std::int64_t from,
                   std::int64_t len, const Vyx16u* table, int n) {
  const Lanes first = simd::broadcast(std::int32_t{table[0]});
  const Lanes last = simd::broadcast(std::int32_t{table[n - 1]});
  const Lanes one = simd::broadcast(std::int32_t{1});
  const auto steps = static_cast<int>(std::bit_width(static_cast<unsigned>(n - 2)));
  simd::Mask<std::int32_t> lanes[kChains];
  Lanes v[kChains], base[kChains], span[kChains];
  for (std::size_t c = 0; c < kChains; ++c) {
    const std::int64_t at = from + static_cast<std::int64_t>(c) * kLanes;
    lanes[c] = simd::firstLanes<std::int32_t>(std::clamp<std::int64_t>(len - at, 0, kLanes));
    v[c] = simd::bitCast<std::int32_t>(simd::widenLower(
        simd::loadMasked(vals + std::min(at, len - 1), simd::maskOf<Vyx16u>(lanes[c].bits))));
    base[c] = simd::zero<std::int32_t>();
    span[c] = simd::broadcast(std::int32_t{n - 1});
  }
  for (int step = 0; step < steps; ++step)
    for (std::size_t c = 0; c < kChains; ++c) {
      const Lanes half = simd::shiftRight(span[c], 1);
      const Lanes probe = base[c] + half;
      const auto up = simd::greaterEqual(v[c], lowerEntry(entryPairs(table, probe)));
      base[c] = simd::select(up, probe, base[c]);
      span[c] = simd::select(up, span[c] - half, half);
    }
  for (std::size_t c = 0; c < kChains; ++c) {
    const Lanes pair = entryPairs(table, base[c]);
    const Lanes lower = lowerEntry(pair), upper = upperEntry(pair);
    const auto toLower = simd::lessEqual(v[c] - lower, upper - v[c]);
    Lanes index = simd::select(toLower, base[c], base[c] + one);
    Lanes entry = simd::select(toLower, lower, upper);
    const auto atTop = simd::greaterEqual(v[c], last);
    index = simd::select(atTop, simd::broadcast(std::int32_t{n - 1}), index);
    entry = simd::select(atTop, last, entry);
    const auto atBottom = simd::lessEqual(v[c], first);
    index = simd::select(atBottom, simd::zero<std::int32_t>(), index);
    entry = simd::select(atBottom, first, entry);
    const std::int64_t at = std::min(from + static_cast<std::int64_t>(c) * kLanes, len - 1);
    simd::storeMasked(outIndexes + at, lanes[c], index);
    simd::storeNarrowed(outVals + at, lanes[c], entry);
  }
}

// One bisection step waits on its gather, so eight vectors of values are searched side by side
// to fill the wait; a last vector alone, which would leave the other seven empty, is searched
// by itself.
void nearestLanes(const Vyx16u* vals, Vyx16u* outVals, int* outIndexes, std::int64_t len,
                  const Vyx16u* table, int n) {
  constexpr std::size_t kChains = 8;
  for (std::int64_t i = 0; i < len;) {
    if (len - i > kLanes) {
      searchVectors<kChains>(vals, outVals, outIndexes, i, len, table, n);
      i += std::int64_t{kChains} * kLanes;
    } else {
      searchVectors<1>(vals, outVals, outIndexes, i, len, table, n);
      i += kLanes;
    }
  }
}

// The entry nearest inpVal and its index.
VyxStatus findNearestOne(Vyx16u inpVal, Vyx16u* outVal, int* outIndex, const Vyx16u* table,
                         int tblLen) {
  if (anyNull(outVal, outIndex, table)) return vyxStsNullPointer;
  if (tblLen < 1) return vyxStsBadSize;
  const int index = nearestIndex(inpVal, table, tblLen);
  *outIndex = index;
  *outVal = table[index];
  return vyxStsOk;
}

VyxStatus findNearest(const Vyx16u* vals, Vyx16u* outVals, int* outIndexes, int len,
                      const Vyx16u* table, int tblLen) {
  if (anyNull(vals, outVals, outIndexes, table)) return vyxStsNullPointer;
  if (len < 1 || tblLen < 1) return vyxStsBadSize;
  if (tblLen == 1) {
    // A table of one entry answers without reading the values.
    ownsSetFill<sizeof(Vyx16u)>(table, outVals, len);
    ownsZeroFill_8u(outIndexes, std::int64_t{len} * std::int64_t{sizeof(int)});
  } else {
    nearestLanes(vals, outVals, outIndexes, len, table, tblLen);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

VyxStatus vyxsFindNearestOne_16u(Vyx16u inpVal, Vyx16u* pOutVal, int* pOutIndex,
                                 const Vyx16u* pTable, int tblLen) {
  return findNearestOne(inpVal, pOutVal, pOutIndex, pTable, tblLen);
}
VyxStatus vyxsFindNearest_16u(const Vyx16u* pVals, Vyx16u* pOutVals, int* pOutIndexes, int len,
                              const Vyx16u* pTable, int tblLen) {
  return findNearest(pVals, pOutVals, pOutIndexes, len, pTable, tblLen);
}
