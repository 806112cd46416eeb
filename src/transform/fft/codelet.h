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
// transform. Every input is loaded before the first store, so the source may be the destination.
#pragma once

#include <algorithm>
#include <array>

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

// The codelet's transform itself: it reads no plan and needs no work area, so that the same
// lengths of the any-length plans run it too.
template <class T, Direction kDirection, int kOrder, bool kScaled, bool kSplit>
VYX_RADIX_INLINE void codeletTransform(Data<T> src, Data<T> dst, T scale) {
  using Shape = CodeletShape<T, kOrder>;
  constexpr int kRows = Shape::kRows, kColumns = Shape::kColumns;
  constexpr int kPerVector = Shape::kPerVector, kRowVectors = Shape::kRowVectors;
  constexpr int kBlocks = kRows / kPerVector;  // squares of rows per column of vectors
  const auto pairLanes = simd::firstLanes<T>(2 * kPerVector);
  const auto partLanes = simd::firstLanes<T>(kPerVector);
  // Split data whose vectors are full of pairs: two neighbouring vectors of points are read
  // from each array whole and interleaved, and written back the same way, with no masked
  // access (a masked store cost several cycles).
  constexpr bool kWholeSplit = kSplit && 2 * kPerVector == kLanes<T>;
  // Interleaved data of half a vector of pairs a row vector (P = kLanes / 4) are read and
  // written two halves to a whole vector: the real transforms store their input whole just
  // before and read the result at once, and a masked access there waited for the whole
  // stores to retire, or a whole load for two masked stores.
  constexpr bool kHalfPairs = !kSplit && 4 * kPerVector == kLanes<T>;
  // x[j][v]: row j, columns v P to v P + P - 1, the points (j B / P + v) P onwards.
  Pairs<T> x[std::size_t{kRows}][std::size_t{kRowVectors}];
  unroll<kRows>([&](auto j) VYX_INLINE_STEP {
    unroll<kRowVectors>([&](auto v) VYX_INLINE_STEP {
      constexpr int kVector = j * kRowVectors + v, kPoint = kVector * kPerVector;
      if constexpr (kWholeSplit) {
        if constexpr (kVector % 2 == 0) {
          const auto re = simd::load(src.re + kPoint), im = simd::load(src.im + kPoint);
          x[j][v] = {interleave<0>(re, im)};
          x[(kVector + 1) / kRowVectors][(kVector + 1) % kRowVectors] = {interleave<1>(re, im)};
        }
      } else if constexpr (kHalfPairs) {
        if constexpr (kVector % 2 == 0) {
          // The upper half of the first holds the second's points, which nothing reads.
          const auto whole = simd::load(src.re + 2 * kPoint);
          x[j][v] = {whole};
          x[(kVector + 1) / kRowVectors][(kVector + 1) % kRowVectors] = {
              simd::shuffleBlocks<0xEE>(whole, whole)};
        }
      } else if constexpr (kSplit) {
        x[j][v] = {interleave<0>(simd::loadMasked(src.re + kPoint, partLanes),
                                 simd::loadMasked(src.im + kPoint, partLanes))};
      } else {
        x[j][v] = {simd::loadMasked(src.re + 2 * kPoint, pairLanes)};
      }
    });
  });
  using Twiddles = CodeletTwiddles<T, kOrder, kDirection>;
  unroll<kRowVectors>([&](auto v) VYX_INLINE_STEP {
    Pairs<T> column[std::size_t{kRows}];
    unroll<kRows>([&](auto j) VYX_INLINE_STEP { column[j] = x[j][v]; });
    stageDft<kRows, kDirection>(column);
    unroll<kRows>([&](auto k1) VYX_INLINE_STEP {
      if constexpr (kColumns > 1 && k1 > 0)
        column[k1] = rotate<kDirection>(column[k1],
                                        PairTwiddle<T>{simd::load(Twiddles::cosines.lanes[k1][v]),
                                                       simd::load(Twiddles::sines.lanes[k1][v])});
      x[k1][v] = column[k1];
    });
  });
  // y[c][b]: column c, k1 = b P to b P + P - 1, after the transposition of each square.
  Pairs<T> y[std::size_t{kColumns}][std::size_t{kBlocks}];
  unroll<kBlocks>([&](auto b) VYX_INLINE_STEP {
    unroll<kRowVectors>([&](auto v) VYX_INLINE_STEP {
      Vec<T> rows[std::size_t{kPerVector}];
      unroll<kPerVector>([&](auto i) VYX_INLINE_STEP { rows[i] = x[b * kPerVector + i][v].v; });
      transpose<kPerVector, 2>(rows);
      unroll<kPerVector>([&](auto i) VYX_INLINE_STEP { y[v * kPerVector + i][b].v = rows[i]; });
    });
  });
  const auto factor = simd::broadcast(scale);
  // out[o]: the points o P to o P + P - 1, o = b + (A / P) k2, held for the whole stores of
  // split data and of half-vector pairs; the others are stored as they come.
  Pairs<T> out[std::size_t{kWholeSplit || kHalfPairs ? kBlocks * kColumns : 1}];
  unroll<kBlocks>([&](auto b) VYX_INLINE_STEP {
    Pairs<T> row[std::size_t{kColumns}];
    unroll<kColumns>([&](auto c) VYX_INLINE_STEP { row[c] = y[c][b]; });
    stageDft<kColumns, kDirection>(row);
    unroll<kColumns>([&](auto k2) VYX_INLINE_STEP {
      Pairs<T> v = row[k2];
      if constexpr (kScaled) v = v * factor;
      const int point = b * kPerVector + kRows * k2;
      if constexpr (kWholeSplit || kHalfPairs) {
        out[b + kBlocks * k2] = v;
      } else if constexpr (kSplit) {
        simd::storeMasked(dst.re + point, partLanes, deinterleave<0>(v.v, v.v));
        simd::storeMasked(dst.im + point, partLanes, deinterleave<1>(v.v, v.v));
      } else {
        simd::storeMasked(dst.re + 2 * point, pairLanes, v.v);
      }
    });
  });
  if constexpr (kWholeSplit) {
    unroll<kBlocks * kColumns / 2>([&](auto half) VYX_INLINE_STEP {
      const int point = 2 * half * kPerVector;
      const Vec<T> low = out[2 * half].v, high = out[2 * half + 1].v;
      simd::store(dst.re + point, deinterleave<0>(low, high));
      simd::store(dst.im + point, deinterleave<1>(low, high));
    });
  }
  if constexpr (kHalfPairs) {
    unroll<kBlocks * kColumns / 2>([&](auto half) VYX_INLINE_STEP {
      const int point = 2 * half * kPerVector;
      simd::store(dst.re + 2 * point,
                  simd::shuffleBlocks<0x44>(out[2 * half].v, out[2 * half + 1].v));
    });
  }
}

// The codelet as a kernel of a power-of-two plan.
template <class T, Direction kDirection, int kOrder, bool kScaled, bool kSplit>
VYX_RADIX_FLATTEN void codelet(const FftPlan<T>&, Data<T> src, Data<T> dst, T*, T scale) {
  codeletTransform<T, kDirection, kOrder, kScaled, kSplit>(src, dst, scale);
}

}  // namespace vyx::fft
