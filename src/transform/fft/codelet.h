// The codelets: straight-line transforms of 2^order points, up to 128 in single precision and 64
// in double, interleaved or split, scaled or not.
//
// Up to 8 points the transform is one butterfly over the N points, so that its rotations by
// sigma i are exact exchanges (a product by the twiddle (0, 1) would turn an infinity into a NaN
// and change the signs of zeros). Above, N = A x B, B = 2^floor(order / 2): element c + B j is
// row j, column c. An A-point transform over the rows, column by column, gives Y(c, k1); the
// twiddles exp(sigma 2 pi i c k1 / N) come from constant vectors; a B-point transform over the
// columns gives X[k1 + A k2]. A vector holds P = min(B, kLanes / 2) points, so a row is B / P
// vectors (two for 64 points in double precision, one otherwise): the rows are loaded whole, and
// the transposition of each P x P square of (k1, c) puts k1 in the lanes for the second
// transform (at 32 points in single precision, two squares to a vector). Every input is loaded
// before the first store, so the source may be the destination.
#pragma once

#include <algorithm>

#include "transform/fft/twiddles.h"
#include "transform/radix/butterfly.h"
#include "transform/radix/quarter_sine_1024.h"
#include "transform/radix/transpose.h"

namespace vyx::fft {

template <class T, int kOrder>
struct CodeletShape {
  static constexpr int kPoints = 1 << kOrder;
  static constexpr int kColumns = kOrder <= 3 ? 1 : 1 << (kOrder / 2);  // B
  static constexpr int kRows = kPoints / kColumns;                      // A
  static constexpr int kPerVector = std::min(kLanes<T> / 2, kColumns);  // P
  static constexpr int kRowVectors = kColumns / kPerVector;             // B / P
};

// The twiddle cos or sin as the codelets store it: in double precision sin(pi/16) and
// sin(3 pi/32), wherever they stand (cos(7 pi/16), sin(13 pi/32), ...), one unit below the
// nearest double.
template <class T>
constexpr T codeletRootValue(T v) {
  if constexpr (sizeof(T) == 8) {
    constexpr double kSinPi16 = 0x1.8f8b83c69a60bp-3, kSin3Pi32 = 0x1.294062ed59f06p-2;
    if (v == kSinPi16 || v == -kSinPi16)
      return v > 0 ? 0x1.8f8b83c69a60ap-3 : -0x1.8f8b83c69a60ap-3;
    if (v == kSin3Pi32 || v == -kSin3Pi32)
      return v > 0 ? 0x1.294062ed59f05p-2 : -0x1.294062ed59f05p-2;
  }
  return v;
}

// The twiddles of row k1 (lane pair c of row vector v: exp(-2 pi i (v P + c) k1 / N)) as pair
// twiddles of a direction.
template <class T, int kOrder, Direction kDirection>
struct CodeletTwiddles {
  using Shape = CodeletShape<T, kOrder>;
  struct Table {
    alignas(64)
        T lanes[std::size_t{Shape::kRows}][std::size_t{Shape::kRowVectors}][std::size_t{kLanes<T>}];
  };
  static constexpr Table make(bool ofSines) {
    Table table{};
    const SineTable<T> quarter{kQuarterSine1024<T>, 10};
    for (int k1 = 0; k1 < Shape::kRows; ++k1)
      for (int v = 0; v < Shape::kRowVectors; ++v)
        for (int c = 0; c < Shape::kPerVector; ++c) {
          const std::int64_t column = std::int64_t{v} * Shape::kPerVector + c;
          const Root<T> r = root(quarter, column * k1, Shape::kPoints);
          const T cosine = codeletRootValue(r.c), minusSine = codeletRootValue(r.s);
          T* lane = table.lanes[k1][v] + 2 * c;
          if (!ofSines) {
            lane[0] = cosine;
            lane[1] = cosine;
          } else {
            // (-s, s) forward, (s, -s) inverse, s = -sin.
            const bool forward = kDirection == Direction::forward;
            lane[0] = forward ? -minusSine : minusSine;
            lane[1] = forward ? minusSine : -minusSine;
          }
        }
    return table;
  }
  static constexpr Table cosines = make(false);
  static constexpr Table sines = make(true);
};

// The codelets' 8-point transform in natural order. The odd half multiplies the differences
// b1 = x1 - x5 and b3 = x3 - x7 by h = sqrt(1/2) first and rotates the rounded products:
//   y1 = (b0 + sigma i b2) + (1 + sigma i)(h b1 + sigma i h b3),
//   y3 = (b0 - sigma i b2) - (1 - sigma i)(h b1 - sigma i h b3),
// y5 and y7 the same with the second term's sign changed. The engine's radix-8 pass
// (radix::butterfly) rounds the sums b1 +- sigma i b3 and multiplies by h after them instead.
template <Direction kDirection, class C>
VYX_RADIX_INLINE void eightPoint(C* x) {
  using T = typename C::Element;
  C a[4], b[4];
  unroll<4>([&](auto j) VYX_INLINE_STEP {
    a[j] = x[j] + x[j + 4];
    b[j] = x[j] - x[j + 4];
  });
  const auto h = simd::broadcast(radix::kHalfSqrt2<T>);
  const C u = b[1] * h, v = b[3] * h;
  const C sum = addSigmaI<kDirection>(u, v), difference = subSigmaI<kDirection>(u, v);
  const C plus = addSigmaI<kDirection>(sum, sum),
          minus = subSigmaI<kDirection>(difference, difference);
  const C s02 = a[0] + a[2], s13 = a[1] + a[3], d02 = a[0] - a[2], d13 = a[1] - a[3];
  const C e = addSigmaI<kDirection>(b[0], b[2]), f = subSigmaI<kDirection>(b[0], b[2]);
  x[0] = s02 + s13;
  x[4] = s02 - s13;
  x[2] = addSigmaI<kDirection>(d02, d13);
  x[6] = subSigmaI<kDirection>(d02, d13);
  x[1] = e + plus;
  x[5] = e - plus;
  x[3] = f - minus;
  x[7] = f + minus;
}

// The n-point transform of a codelet stage, n = 1, 2, 4, 8 or 16, in natural order.
template <int n, Direction kDirection, class C>
VYX_RADIX_INLINE void stageDft(C* x) {
  if constexpr (n == 8)
    eightPoint<kDirection>(x);
  else
    radix::dft<n, kDirection>(x);
}

// Eight rows of four pairs, each in the lower half of a vector, transposed into four whole
// vectors: column c of rows 0 to 7 in columns[c]. Block shuffles pack rows j and j + 2 side by
// side (j = 0, 1, 4, 5); then the four packed vectors exchange their blocks two apart, and each
// pair its 64-bit units, in the rounds d = 2 and d = 1 of a block transposition: no index table
// and no two-source permute.
template <class T>
VYX_RADIX_INLINE void transposeHalfRows(const Vec<T>* rows, Vec<T>* columns) {
  constexpr int kBlockLanes = kLanes<T> / 4, kUnitLanes = kLanes<T> / 8;  // of 128, 64 bits
  unroll<4>([&](auto i) VYX_INLINE_STEP {
    constexpr int j = i % 2 + 4 * (i / 2);
    columns[i] = simd::shuffleBlocks<0x44>(rows[j], rows[j + 2]);
  });
  radix::detail::blockTransposeRound<T, 4, kBlockLanes, 2>(columns);
  unroll<2>([&](auto half) VYX_INLINE_STEP {
    radix::detail::blockTransposeRound<T, 2, kUnitLanes, 1>(columns + 2 * half);
  });
}

// The codelet's transform itself: it reads no plan and needs no work area, so that the same
// lengths of the any-length plans run it too.
//
// Where a row fills a vector or half of one, the data are read and written as whole vectors of
// consecutive points, kLanes / 2 pairs each: interleaved data as they stand, split data as two
// vectors of each array interleaved into two of pairs and back. No masked access is left there:
// a masked store costs several cycles, and the real transforms store their input whole just
// before and read the result at once, where a masked access waited for the whole stores to
// retire, or a whole load for masked stores. Rows of half a vector are the second half of a
// whole one moved down. With eight of them (32 points in single precision) the transposition
// packs the two squares of rows into whole vectors, so that the columns' transforms run on four
// vectors and give whole vectors of consecutive points.
template <class T, Direction kDirection, int kOrder, bool kScaled, bool kSplit>
VYX_RADIX_INLINE void codeletTransform(Data<T> src, Data<T> dst, T scale) {
  using Shape = CodeletShape<T, kOrder>;
  constexpr int kRows = Shape::kRows, kColumns = Shape::kColumns;
  constexpr int kPerVector = Shape::kPerVector, kRowVectors = Shape::kRowVectors;
  constexpr int kVectorPairs = kLanes<T> / 2;  // pairs in a whole vector
  constexpr bool kFullRows = kPerVector == kVectorPairs, kHalfRows = 2 * kPerVector == kVectorPairs;
  constexpr bool kWhole = kFullRows || kHalfRows;
  // Rows of half a vector, eight of them: the squares packed two to a vector of columns.
  constexpr bool kPacked = kHalfRows && kRows == 8;
  constexpr int kWholeVectors = kWhole ? Shape::kPoints / kVectorPairs : 1;
  const auto pairLanes = simd::firstLanes<T>(2 * kPerVector);
  const auto partLanes = simd::firstLanes<T>(kPerVector);

  // x[j][v]: row j, columns v P to v P + P - 1, the points (j B / P + v) P onwards.
  Pairs<T> x[std::size_t{kRows}][std::size_t{kRowVectors}];
  if constexpr (kWhole) {
    Vec<T> whole[std::size_t{kWholeVectors}];
    // Split data: whole vectors w and w + 1 from the pair w / 2 of vectors of the two arrays. With
    // 16 rows, the pairs in bit-reversed order: the 16-point transform of the columns takes rows
    // r, r + 4, r + 8 and r + 12 first, all from even pairs, which so come after half of the
    // interleaving permutes (the 128-point codelet read 197 cycles on icelake-server and 176 on
    // znver4 in natural order, 191 and 172 so). With 8 rows, the 64-point codelet read 4 to 5
    // cycles more on icelake-server in that order.
    constexpr int kPairBits = std::countr_zero(unsigned{kWholeVectors / 2});
    unroll<kWholeVectors>([&](auto i) VYX_INLINE_STEP {
      if constexpr (!kSplit) {
        whole[i] = simd::load(src.re + kLanes<T> * i);
      } else if constexpr (i % 2 == 0) {
        constexpr int w =
            kRows == 16 ? 2 * static_cast<int>(radix::reverseBits(i / 2, kPairBits)) : i;
        // The imaginary parts held in a register: folded into a permute, their load lengthened
        // the path through the codelet.
        const auto re = simd::load(src.re + kVectorPairs * w),
                   im = simd::opaque(simd::load(src.im + kVectorPairs * w));
        whole[w] = interleave<0>(re, im);
        whole[w + 1] = interleave<1>(re, im);
      }
    });
    unroll<kWholeVectors>([&](auto w) VYX_INLINE_STEP {
      if constexpr (kFullRows) {
        x[w / kRowVectors][w % kRowVectors] = {whole[w]};
      } else {
        // The upper half of the first holds the second's points, which nothing reads.
        x[2 * w][0] = {whole[w]};
        x[2 * w + 1][0] = {simd::shuffleBlocks<0xEE>(whole[w], whole[w])};
      }
    });
  } else {
    unroll<kRows>([&](auto j) VYX_INLINE_STEP {
      constexpr int kPoint = j * kPerVector;
      if constexpr (kSplit)
        x[j][0] = {interleave<0>(simd::loadMasked(src.re + kPoint, partLanes),
                                 simd::loadMasked(src.im + kPoint, partLanes))};
      else
        x[j][0] = {simd::loadMasked(src.re + 2 * kPoint, pairLanes)};
    });
  }

  using Twiddles = CodeletTwiddles<T, kOrder, kDirection>;
  unroll<kRowVectors>([&](auto v) VYX_INLINE_STEP {
    Pairs<T> column[std::size_t{kRows}];
    unroll<kRows>([&](auto j) VYX_INLINE_STEP { column[j] = x[j][v]; });
    stageDft<kRows, kDirection>(column);
    unroll<kRows>([&](auto k1) VYX_INLINE_STEP {
      // The twiddles loaded apart from the product: folded into it, the load lengthened the
      // path through the codelet.
      if constexpr (kColumns > 1 && k1 > 0)
        column[k1] = rotate<kDirection>(
            column[k1], PairTwiddle<T>{simd::opaque(simd::load(Twiddles::cosines.lanes[k1][v])),
                                       simd::opaque(simd::load(Twiddles::sines.lanes[k1][v]))});
      x[k1][v] = column[k1];
    });
  });

  // y[c][b]: column c, k1 = b Q to b Q + Q - 1, Q = P (or 2 P where the squares are packed),
  // after the transposition of each square.
  constexpr int kSquarePoints = kPacked ? 2 * kPerVector : kPerVector;
  constexpr int kBlocks = kRows / kSquarePoints;
  Pairs<T> y[std::size_t{kColumns}][std::size_t{kBlocks}];
  if constexpr (kPacked) {
    Vec<T> rows[8], columns[4];
    unroll<8>([&](auto i) VYX_INLINE_STEP { rows[i] = x[i][0].v; });
    transposeHalfRows(rows, columns);
    unroll<4>([&](auto c) VYX_INLINE_STEP { y[c][0].v = columns[c]; });
  } else {
    unroll<kBlocks>([&](auto b) VYX_INLINE_STEP {
      unroll<kRowVectors>([&](auto v) VYX_INLINE_STEP {
        Vec<T> rows[std::size_t{kPerVector}];
        unroll<kPerVector>([&](auto i) VYX_INLINE_STEP { rows[i] = x[b * kPerVector + i][v].v; });
        transpose<kPerVector, 2>(rows);
        unroll<kPerVector>([&](auto i) VYX_INLINE_STEP { y[v * kPerVector + i][b].v = rows[i]; });
      });
    });
  }

  const auto factor = simd::broadcast(scale);
  // out[o]: the points o Q to o Q + Q - 1, o = b + (A / Q) k2. Interleaved whole vectors, and
  // the masked rows, are stored as they come; split data and half rows are held for the whole
  // stores of pairs of them.
  constexpr bool kHeld = kWhole && (kSplit || (kHalfRows && !kPacked));
  Pairs<T> out[std::size_t{kHeld ? kBlocks * kColumns : 1}];
  unroll<kBlocks>([&](auto b) VYX_INLINE_STEP {
    Pairs<T> row[std::size_t{kColumns}];
    unroll<kColumns>([&](auto c) VYX_INLINE_STEP { row[c] = y[c][b]; });
    stageDft<kColumns, kDirection>(row);
    unroll<kColumns>([&](auto k2) VYX_INLINE_STEP {
      Pairs<T> v = row[k2];
      if constexpr (kScaled) v = v * factor;
      const int point = b * kPerVector + kRows * k2;
      if constexpr (kHeld) {
        out[b + kBlocks * k2] = v;
      } else if constexpr (kWhole) {
        simd::store(dst.re + kLanes<T> * (b + kBlocks * k2), v.v);
      } else if constexpr (kSplit) {
        simd::storeMasked(dst.re + point, partLanes, deinterleave<0>(v.v, v.v));
        simd::storeMasked(dst.im + point, partLanes, deinterleave<1>(v.v, v.v));
      } else {
        simd::storeMasked(dst.re + 2 * point, pairLanes, v.v);
      }
    });
  });

  if constexpr (kHeld) {
    Vec<T> whole[std::size_t{kWholeVectors}];
    unroll<kWholeVectors>([&](auto w) VYX_INLINE_STEP {
      if constexpr (kHalfRows && !kPacked)
        whole[w] = simd::shuffleBlocks<0x44>(out[2 * w].v, out[2 * w + 1].v);
      else
        whole[w] = out[w].v;
    });
    unroll<kWholeVectors>([&](auto w) VYX_INLINE_STEP {
      if constexpr (!kSplit) {
        simd::store(dst.re + kLanes<T> * w, whole[w]);
      } else if constexpr (w % 2 == 0) {
        simd::store(dst.re + kVectorPairs * w, deinterleave<0>(whole[w], whole[w + 1]));
        simd::store(dst.im + kVectorPairs * w, deinterleave<1>(whole[w], whole[w + 1]));
      }
    });
  }
}

// The codelet as a kernel of a power-of-two plan.
template <class T, Direction kDirection, int kOrder, bool kScaled, bool kSplit>
VYX_RADIX_FLATTEN void codelet(const FftPlan<T>&, Data<T> src, Data<T> dst, T*, T scale) {
  codeletTransform<T, kDirection, kOrder, kScaled, kSplit>(src, dst, scale);
}

}  // namespace vyx::fft
