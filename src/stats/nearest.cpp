// FindNearest: the entry of an ascending table nearest to each value, an exact tie going to
// the lower entry; among equal entries at or below the value the last one.
#include <cstdint>

#include "frame/checks.h"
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
  for (int i = 0; i < len; ++i) {
    // A table of one entry answers without reading the values.
    const int index = tblLen == 1 ? 0 : nearestIndex(pVals[i], pTable, tblLen);
    pOutIndexes[i] = index;
    pOutVals[i] = pTable[index];
  }
  return vyxStsOk;
}
