// The comparison quicksort whose exact steps fix the order in which equal values (and the two
// zeros) come out, with or without the permutation beside the values.
//
// No recursion: an explicit stack of pending ranges, a median-of-three pivot, a partition that
// sets the elements equal to the pivot aside, and a selection sort for ranges of at most 9
// elements. Integers and floats partition differently. NaNs go to the end first.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <utility>

#include "sort/vector_sort.h"
#include "vyxs/types.h"

namespace vyx::sorting {

enum class Direction { Ascend, Descend };

// The values being sorted and, in the index sorts, their input positions moved with them.
template <class T, Direction D, bool Indexed>
struct Pairs {
  T* value;
  Vyx32s* index;

  // x comes after y in the wanted order.
  static bool after(T x, T y) {
    if constexpr (D == Direction::Ascend)
      return x > y;
    else
      return x < y;
  }
  bool after(int64_t p, int64_t q) const { return after(value[p], value[q]); }
  void exchange(int64_t p, int64_t q) const {
    std::swap(value[p], value[q]);
    if constexpr (Indexed) std::swap(index[p], index[q]);
  }
  void compareExchange(int64_t p, int64_t q) const {
    if (after(p, q)) exchange(p, q);
  }
};

struct Range {
  int64_t lo, hi;
};

// Integers: the pre-ordered pair (first two in Ascend, last two in Descend), the median of
// (lo, mid, hi), then one scan from both ends.
template <class T, Direction D, bool Indexed>
Range partitionIntegers(const Pairs<T, D, Indexed>& a, int64_t lo, int64_t hi) {
  T* v = a.value;
  if constexpr (D == Direction::Ascend) {
    if (v[lo] < v[lo + 1]) a.exchange(lo, lo + 1);
  } else {
    if (v[hi] < v[hi - 1]) a.exchange(hi - 1, hi);
  }
  const int64_t mid = lo + (hi - lo + 1) / 2;
  a.compareExchange(lo, mid);
  a.compareExchange(lo, hi);
  a.compareExchange(mid, hi);
  const T pivot = v[mid];
  int64_t i = lo + 1, j = hi;
  for (;;) {
    while (i < j && !a.after(v[i], pivot)) ++i;
    while (j > i && a.after(v[j], pivot)) --j;
    if (i == j) break;
    a.exchange(i, j);
  }
  int64_t k = i - 1;
  while (k > lo && v[k] == pivot) --k;
  return {k, i};
}

// Floats: the median of (lo, mid, hi) in another order, a scan that steps past each exchange,
// then both ends moved over the elements equal to the pivot.
template <class T, Direction D, bool Indexed>
Range partitionFloats(const Pairs<T, D, Indexed>& a, int64_t lo, int64_t hi) {
  T* v = a.value;
  const int64_t mid = lo + (hi - lo + 1) / 2;
  a.compareExchange(lo, hi);
  a.compareExchange(mid, hi);
  a.compareExchange(lo, mid);
  const T pivot = v[mid];
  int64_t i = lo, j = hi;
  for (;;) {
    ++i;
    while (i < j && !a.after(v[i], pivot)) ++i;
    while (j > i && a.after(v[j], pivot)) --j;
    if (j <= i) break;
    a.exchange(i, j);
    --j;
  }
  while (i > lo && !a.after(pivot, v[i])) --i;
  while (j < hi && !a.after(v[j], pivot)) ++j;
  return {i, j};
}

// Selection of the extreme into the last place, range by shrinking range. The value sorts
// keep the first of equal extremes, the index sorts the last.
template <class T, Direction D, bool Indexed>
void selectionSort(const Pairs<T, D, Indexed>& a, int64_t lo, int64_t hi) {
  for (int64_t end = hi; end > lo; --end) {
    int64_t candidate = lo;
    for (int64_t s = lo + 1; s <= end; ++s) {
      const bool replaces = Indexed ? !a.after(candidate, s) : a.after(s, candidate);
      if (replaces) candidate = s;
    }
    a.exchange(candidate, end);
  }
}

template <class T, Direction D, bool Indexed>
void quickSort(const Pairs<T, D, Indexed>& a, int64_t len) {
  // Only the larger part is pushed, so the stack stays below log2(len) + 1 entries.
  Range stack[64];
  int top = 0;
  Range current{0, len - 1};
  for (;;) {
    const auto [lo, hi] = current;
    if (hi - lo + 1 > 9) {
      const auto [e, s] =
          std::floating_point<T> ? partitionFloats(a, lo, hi) : partitionIntegers(a, lo, hi);
      if (e - lo >= hi - s) {
        if (hi - s + 1 > 1) {
          stack[++top] = {lo, e};
          current = {s, hi};
        } else {
          current = {lo, e};
        }
      } else {
        if (e - lo + 1 > 1) {
          stack[++top] = {s, hi};
          current = {lo, e};
        } else {
          current = {s, hi};
        }
      }
      continue;
    }
    selectionSort(a, lo, hi);
    if (top == 0) return;
    current = stack[top--];
  }
}

// NaNs compare false with everything, which would keep the partition from ending: they go to
// the end first, in both directions, and the numbers before them keep their order. Returns
// the count of numbers.
template <class T, Direction D, bool Indexed>
int64_t moveNaNsToEnd(const Pairs<T, D, Indexed>& a, int64_t len) {
  int64_t numbers = firstNaN(a.value, len);
  for (int64_t k = numbers + 1; k < len; ++k) {
    if (!std::isnan(a.value[k])) a.exchange(numbers++, k);
  }
  return numbers;
}

}  // namespace vyx::sorting
