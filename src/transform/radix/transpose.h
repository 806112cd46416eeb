// Lane permutations of the transforms: interleaving split parts into pairs and back, and the
// transposition of squares of vectors, all by two-source permutes from constant index tables.
#pragma once

#include <array>
#include <cstdint>

#include "transform/radix/complex_vector.h"

namespace vyx::radix {

template <class T>
using Index = simd::SignedOf<T>;

namespace detail {

template <class T>
struct IndexTable {
  alignas(64) Index<T> lanes[std::size_t{kLanes<T>}];
};

// Lane c of permute2(a, index, b) comes from a[index[c]] for index[c] < kLanes and from
// b[index[c] - kLanes] above.

template <class T, int kHalf>
struct InterleaveTable {
  // (re[h], im[h], re[h + 1], im[h + 1], ...) from h = kHalf * kLanes / 2.
  static constexpr IndexTable<T> make() {
    IndexTable<T> t{};
    for (int c = 0; c < kLanes<T>; ++c)
      t.lanes[c] = static_cast<Index<T>>(kHalf * kLanes<T> / 2 + c / 2 + (c % 2) * kLanes<T>);
    return t;
  }
  static constexpr IndexTable<T> table = make();
};

template <class T, int kPart>
struct DeinterleaveTable {
  // The real (kPart 0) or imaginary parts of the pairs of a, then of b.
  static constexpr IndexTable<T> make() {
    IndexTable<T> t{};
    for (int c = 0; c < kLanes<T>; ++c) t.lanes[c] = static_cast<Index<T>>(2 * c + kPart);
    return t;
  }
  static constexpr IndexTable<T> table = make();
};

// One round of a transposition of units of kUnit lanes, in each part of kSize units that the
// vector holds: rows i and i + d exchange the units whose index in the part has bit d set.
template <class T, int kSize, int kUnit, int d, bool kUpper>
struct TransposeTable {
  static constexpr IndexTable<T> make() {
    IndexTable<T> t{};
    for (int c = 0; c < kLanes<T>; ++c) {
      const int unit = c / kUnit % kSize;
      t.lanes[c] = static_cast<Index<T>>(!kUpper ? ((unit & d) ? kLanes<T> + c - d * kUnit : c)
                                                 : ((unit & d) ? kLanes<T> + c : c + d * kUnit));
    }
    return t;
  }
  static constexpr IndexTable<T> table = make();
};

template <class T, int kSize, int kUnit, int d>
VYX_RADIX_INLINE void transposeRound(Vec<T>* rows) {
  if constexpr (d == 1 && kUnit * sizeof(T) == 8) {
    // Units of 64 bits, two to a block: the exchange of the odd units of row i with the even
    // ones of row i + 1 is the interleaving of their even units, then of their odd ones.
    unroll<kSize / 2>([&](auto h) VYX_INLINE_STEP {
      const auto a = simd::bitCast<double>(rows[2 * h]), b = simd::bitCast<double>(rows[2 * h + 1]);
      rows[2 * h] = simd::bitCast<T>(simd::unpackLow(a, b));
      rows[2 * h + 1] = simd::bitCast<T>(simd::unpackHigh(a, b));
    });
  } else if constexpr (d >= 1) {
    // Loaded where used: held across a loop, the tables would crowd out the data.
    const auto lower =
        simd::load(simd::opaque(TransposeTable<T, kSize, kUnit, d, false>::table.lanes));
    const auto upper =
        simd::load(simd::opaque(TransposeTable<T, kSize, kUnit, d, true>::table.lanes));
    unroll<kSize>([&](auto i) VYX_INLINE_STEP {
      if constexpr ((i & d) == 0) {
        const Vec<T> a = rows[i], b = rows[i + d];
        rows[i] = simd::permute2(a, lower, b);
        rows[i + d] = simd::permute2(a, upper, b);
      }
    });
    transposeRound<T, kSize, kUnit, d / 2>(rows);
  }
}

// One round of a transposition of a square that fills the vector, of units of 64 or 128 bits,
// by in-lane unpacks and 128-bit block shuffles, which need no index table, copy no register and
// are quicker than two-source permutes: rows i and i + d, d = 1, 2, 4 ..., become the even units
// of the pair and the odd ones, in the order of the rows. Rounds from d = 1 upwards leave row c
// holding column c.
template <class T, int kSize, int kUnit, int d>
VYX_RADIX_INLINE void blockTransposeRound(Vec<T>* rows) {
  if constexpr (d < kSize) {
    unroll<kSize>([&](auto i) VYX_INLINE_STEP {
      if constexpr ((i & d) == 0) {
        const Vec<T> a = rows[i], b = rows[i + d];
        if constexpr (d == 1 && kUnit * sizeof(T) == 8) {
          // Units of 64 bits, two to a block: the even ones of a and b interleaved, then the odd.
          const auto a64 = simd::bitCast<double>(a), b64 = simd::bitCast<double>(b);
          rows[i] = simd::bitCast<T>(simd::unpackLow(a64, b64));
          rows[i + d] = simd::bitCast<T>(simd::unpackHigh(a64, b64));
        } else {
          // Blocks 0 and 2 of a, then of b; blocks 1 and 3.
          rows[i] = simd::shuffleBlocks<0x88>(a, b);
          rows[i + d] = simd::shuffleBlocks<0xDD>(a, b);
        }
      }
    });
    blockTransposeRound<T, kSize, kUnit, 2 * d>(rows);
  }
}

}  // namespace detail

// The first kLanes/2 pairs (kHalf 0) or the last ones (kHalf 1) of the parts re and im.
template <int kHalf, class T>
VYX_RADIX_INLINE Vec<T> interleave(Vec<T> re, Vec<T> im) {
  return simd::permute2(re, simd::load(detail::InterleaveTable<T, kHalf>::table.lanes), im);
}

// The real (kPart 0) or imaginary parts of the pairs of a, then of b.
template <int kPart, class T>
VYX_RADIX_INLINE Vec<T> deinterleave(Vec<T> a, Vec<T> b) {
  return simd::permute2(a, simd::load(detail::DeinterleaveTable<T, kPart>::table.lanes), b);
}

// Transposes kSize rows of kSize units of kUnit lanes each, in every part of kSize kUnit lanes
// (a divisor of kLanes) apart: unit u of part j of row i goes to unit i of part j of row u.
template <int kSize, int kUnit, class T>
VYX_RADIX_INLINE void transpose(Vec<T>* rows) {
  constexpr int kUnitBytes = kUnit * static_cast<int>(sizeof(T));
  static_assert(kLanes<T> % (kSize * kUnit) == 0);
  if constexpr (kSize * kUnit == kLanes<T> && (kUnitBytes == 8 || kUnitBytes == 16))
    detail::blockTransposeRound<T, kSize, kUnit, 1>(rows);
  else
    detail::transposeRound<T, kSize, kUnit, kSize / 2>(rows);
}

}  // namespace vyx::radix
