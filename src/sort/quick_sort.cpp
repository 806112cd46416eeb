// Comparison sorts in place, with or without the permutation beside the values: the quicksort
// of quick_sort.h, whose exact steps fix the order in which equal values (and the two zeros)
// come out; bytes from 128 on are counted. Where that order cannot be seen (16- and 32-bit
// integers, floats whose zeros have one sign) the values are sorted in vectors instead, but on
// the portable build (frame/roads.h).
#include "sort/quick_sort.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <utility>

#include "frame/checks.h"
#include "frame/roads.h"
#include "simd/fp_environment.h"
#include "sort/counting_sort.h"
#include "sort/vector_sort.h"
#include "vyxs/sort.h"

namespace vyx::sorting {
namespace {

// Takes the arguments through one check, then picks the cheapest road that gives the same array as
// the quicksort: counting for long byte arrays, vectors where order among equals leaves no trace,
// the exact steps otherwise. The length is 64 bits wide so that the int and the _L entry points
// share this body.
template <Direction D, class T>
VyxStatus sortValues(T* pSrcDst, int64_t len) {
  if (auto status = checkArrays(len, pSrcDst); status != vyxStsOk) return status;
  if constexpr (std::same_as<T, Vyx8u>) {
    // Equal bytes are indistinguishable, so counting gives the same array. 127 bytes still go on
    // to the code below, 128 are counted.
    if (len >= 128) {
      countingSort<D == Direction::Ascend>(pSrcDst, len);
      return vyxStsOk;
    }
  }
  // Denormals compared as they are, under the caller's flushing too.
  withGradualUnderflow<T>([&] {
    // The index may be null because exchange touches it only when Indexed is true.
    const Pairs<T, D, false> a{pSrcDst, nullptr};
    int64_t numbers = len;
    // From here on only the first numbers elements are sorted; the NaNs behind them must stay out
    // of every later step.
    if constexpr (std::floating_point<T>) numbers = moveNaNsToEnd(a, len);
    if (numbers < 2) return;
    // Where equal numbers have equal bits, the sorted array is the only result: any sort gives
    // it. Both zeros present, the exact steps fix where each one goes.
    if constexpr (VectorSortable<T> && !kPortableRoads) {
      bool oneOrder = true;
      // -0.0 and 0.0 compare equal but differ in their bits, so {0.0, -0.0} has two valid sorted
      // forms and only quickSort settles which one comes out.
      if constexpr (std::floating_point<T>) oneOrder = !holdsBothZeros(pSrcDst, numbers);
      if (oneOrder) {
        vectorSort(pSrcDst, numbers);
        // The vector sort knows no direction, so descending is its ascending result turned round.
        // Only the numbers are reversed, or the NaNs would come to the front: {3, NaN, 1, 2}
        // becomes {3, 1, 2, NaN}, then {1, 2, 3, NaN}, then {3, 2, 1, NaN}.
        if constexpr (D == Direction::Descend) reverseArray(pSrcDst, numbers);
        // Leaves the lambda only; the status is still returned below.
        return;
      }
    }
    quickSort(a, numbers);
  });
  return vyxStsOk;
}

// Here the indices reveal how equal values were ordered, so there is no counting or vector road,
// even for integers. The sort is not stable: ascending {3, 1, 1} gives the indices {2, 1, 0}.
template <Direction D, class T>
VyxStatus sortIndexed(T* pSrcDst, Vyx32s* pDstIndx, int len) {
  if (auto status = checkArrays(len, pSrcDst, pDstIndx); status != vyxStsOk) return status;
  // Starts from the identity, zero-based, and only after the check, since this already writes to
  // the caller's array. Each exchange then moves an index with its value, so pDstIndx[k] ends as
  // the input position of the value now at k: ascending {30, 10, 20} gives {1, 2, 0}.
  for (int k = 0; k < len; ++k) pDstIndx[k] = k;
  withGradualUnderflow<T>([&] {
    const Pairs<T, D, true> a{pSrcDst, pDstIndx};
    int64_t numbers = len;
    // The indices of the NaNs travel with them, so the whole of pDstIndx remains a permutation of
    // 0 to len - 1.
    if constexpr (std::floating_point<T>) numbers = moveNaNsToEnd(a, len);
    if (numbers > 1) quickSort(a, numbers);
  });
  return vyxStsOk;
}

constexpr auto kUp = Direction::Ascend;
constexpr auto kDown = Direction::Descend;

}  // namespace
}  // namespace vyx::sorting

using vyx::sorting::kDown;
using vyx::sorting::kUp;

// The entry points fix only the direction; the element type is deduced from the pointer.
VyxStatus vyxsSortAscend_8u_I(Vyx8u* pSrcDst, int len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_16u_I(Vyx16u* pSrcDst, int len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_16s_I(Vyx16s* pSrcDst, int len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_32s_I(Vyx32s* pSrcDst, int len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_32f_I(Vyx32f* pSrcDst, int len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_64f_I(Vyx64f* pSrcDst, int len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
VyxStatus vyxsSortAscend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len) {
  return vyx::sorting::sortValues<kUp>(pSrcDst, len);
}
// Descending reverses the order of the numbers alone: NaNs still come last in the float versions.
VyxStatus vyxsSortDescend_8u_I(Vyx8u* pSrcDst, int len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_16u_I(Vyx16u* pSrcDst, int len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_16s_I(Vyx16s* pSrcDst, int len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_32s_I(Vyx32s* pSrcDst, int len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_32f_I(Vyx32f* pSrcDst, int len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_64f_I(Vyx64f* pSrcDst, int len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}
VyxStatus vyxsSortDescend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len) {
  return vyx::sorting::sortValues<kDown>(pSrcDst, len);
}

// The index entry points take an int length, so every position fits the 32-bit index.
VyxStatus vyxsSortIndexAscend_8u_I(Vyx8u* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kUp>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexAscend_16u_I(Vyx16u* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kUp>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexAscend_16s_I(Vyx16s* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kUp>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexAscend_32s_I(Vyx32s* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kUp>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexAscend_32f_I(Vyx32f* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kUp>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexAscend_64f_I(Vyx64f* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kUp>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexDescend_8u_I(Vyx8u* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kDown>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexDescend_16u_I(Vyx16u* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kDown>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexDescend_16s_I(Vyx16s* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kDown>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexDescend_32s_I(Vyx32s* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kDown>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexDescend_32f_I(Vyx32f* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kDown>(pSrcDst, pDstIndx, len);
}
VyxStatus vyxsSortIndexDescend_64f_I(Vyx64f* pSrcDst, Vyx32s* pDstIndx, int len) {
  return vyx::sorting::sortIndexed<kDown>(pSrcDst, pDstIndx, len);
}
