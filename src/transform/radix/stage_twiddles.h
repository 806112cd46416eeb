// The stage twiddles of a mixed-radix pass, as its kernels read them.
//
// A pass of radix r over sub-transforms of m points multiplies input p of column k by
//   t(k, p) = exp(-2 pi i p k / (r m)),  p = 1..r-1, k = 0..m-1
// (conjugated in the inverse). They are stored by rows of one power: row p - 1 holds the m
// columns in order, so that a vector of neighbouring columns is one load, masked in the last
// group. Interleaved: row p - 1 starts at element (p - 1) m, pairs (re, im). Split: row p - 1
// starts at scalar 2 (p - 1) m, m real parts then m imaginary parts. Either takes (r - 1) m
// elements, within the r m (or more) that the plan reserves for every record.
#pragma once

#include <cstdint>

#include "transform/radix/stage_table.h"

namespace vyx::radix {

// The scalars of one record's twiddles.
constexpr std::int64_t stageTwiddleScalars(std::int32_t radix, std::int32_t m) {
  return 2 * (std::int64_t{radix} - 1) * m;
}

// Fills a record's twiddles from a table of roots: t(k, p) is the pair at entry p*k*step of
// roots (interleaved pairs), copied bit for bit; step is the record's stride times the table's
// length over N, so that p*k*step stays below the table's length.
template <class T>
void fillStageTwiddles(Layout layout, T* dst, const T* roots, std::int64_t step, std::int32_t radix,
                       std::int32_t m) {
  for (std::int64_t p = 1; p < radix; ++p) {
    T* row = dst + 2 * (p - 1) * m;
    for (std::int64_t k = 0; k < m; ++k) {
      const T* root = roots + 2 * (p * k * step);
      if (layout == Layout::interleaved) {
        row[2 * k] = root[0];
        row[2 * k + 1] = root[1];
      } else {
        row[k] = root[0];
        row[m + k] = root[1];
      }
    }
  }
}

// The twiddles of a real odd pass, whose kernels read only the columns k = 1..h, h = (m - 1)/2:
// row p - 1 starts at scalar 2 (p - 1) h and holds the h real parts, then the h imaginary
// parts, (r - 1) h elements in all.
template <class T>
void fillHalfColumnTwiddles(T* dst, const T* roots, std::int64_t step, std::int32_t radix,
                            std::int32_t m) {
  const std::int64_t half = (m - 1) / 2;
  for (std::int64_t p = 1; p < radix; ++p) {
    T* row = dst + 2 * (p - 1) * half;
    for (std::int64_t k = 1; k <= half; ++k) {
      const T* root = roots + 2 * (p * k * step);
      row[k - 1] = root[0];
      row[half + k - 1] = root[1];
    }
  }
}

}  // namespace vyx::radix
