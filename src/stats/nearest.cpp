// FindNearest: the entry of an ascending table nearest to each value, an exact tie going to
// the lower entry; among equal entries at or below the value the last one.
#include <algorithm>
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

// The search of nearestIndex for len values (n >= 2), a vector of them at a time, each lane
// taking its own value's steps of the bisection until every lane's span is down to one. A
// finished lane steps on in place: its probe is its base, and its span falls to 1 or 0. Every
// probe lies below base + span <= n - 1, and so does the final base, so each word gathered
// holds two entries of the table.
void nearestLanes(const Vyx16u* vals, Vyx16u* outVals, int* outIndexes, std::int64_t len,
                  const Vyx16u* table, int n) {
  const Lanes first = simd::broadcast(std::int32_t{table[0]});
  const Lanes last = simd::broadcast(std::int32_t{table[n - 1]});
  const Lanes one = simd::broadcast(std::int32_t{1});
  for (std::int64_t i = 0; i < len; i += kLanes) {
    const auto lanes = simd::firstLanes<std::int32_t>(std::min(kLanes, len - i));
    const Lanes v = simd::bitCast<std::int32_t>(
        simd::widenLower(simd::loadMasked(vals + i, simd::maskOf<Vyx16u>(lanes.bits))));
    Lanes base = simd::zero<std::int32_t>();
    Lanes span = simd::broadcast(std::int32_t{n - 1});
    while (simd::any(simd::greater(span, one))) {
      const Lanes half = simd::shiftRight(span, 1);
      const Lanes probe = base + half;
      const auto up = simd::greaterEqual(v, lowerEntry(entryPairs(table, probe)));
      base = simd::select(up, probe, base);
      span = simd::select(up, span - half, half);
    }
    const Lanes pair = entryPairs(table, base);
    const Lanes lower = lowerEntry(pair), upper = upperEntry(pair);
    const auto toLower = simd::lessEqual(v - lower, upper - v);
    Lanes index = simd::select(toLower, base, base + one);
    Lanes entry = simd::select(toLower, lower, upper);
    const auto atTop = simd::greaterEqual(v, last);
    index = simd::select(atTop, simd::broadcast(std::int32_t{n - 1}), index);
    entry = simd::select(atTop, last, entry);
    const auto atBottom = simd::lessEqual(v, first);
    index = simd::select(atBottom, simd::zero<std::int32_t>(), index);
    entry = simd::select(atBottom, first, entry);
    simd::storeMasked(outIndexes + i, lanes, index);
    simd::storeNarrowed(outVals + i, lanes, entry);
  }
}

}  // namespace
}  // namespace vyx::stats

using vyx::anyNull;
using vyx::stats::nearestIndex;

VyxStatus vyxsFindNearestOne_16u(Vyx16u inpVal, Vyx16u* pOutVal, int* pOutIndex,
                                 const Vyx16u* pTable, int tblLen) {
  if (anyNull(pOutVal, pOutIndex, pTable)) return vyxStsNullPointer;
  if (tblLen < 1) return vyxStsBadSize;
  const int index = nearestIndex(inpVal, pTable, tblLen);
  *pOutIndex = index;
  *pOutVal = pTable[index];
  return vyxStsOk;
}

VyxStatus vyxsFindNearest_16u(const Vyx16u* pVals, Vyx16u* pOutVals, int* pOutIndexes, int len,
                              const Vyx16u* pTable, int tblLen) {
  if (anyNull(pVals, pOutVals, pOutIndexes, pTable)) return vyxStsNullPointer;
  if (len < 1 || tblLen < 1) return vyxStsBadSize;
  if (tblLen == 1) {
    // A table of one entry answers without reading the values.
    vyx::ownsSetFill<sizeof(Vyx16u)>(pTable, pOutVals, len);
    vyx::ownsZeroFill_8u(pOutIndexes, std::int64_t{len} * std::int64_t{sizeof(int)});
  } else {
    vyx::stats::nearestLanes(pVals, pOutVals, pOutIndexes, len, pTable, tblLen);
  }
  return vyxStsOk;
}
