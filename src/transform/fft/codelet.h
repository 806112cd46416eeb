// The codelets: straight-line transforms of 2^order points, up to 128 in single precision and 64
// in double, interleaved or split, scaled or not.
//
// N = A x B: the input is loaded as A vectors of B consecutive points (B a power of two up to
// kLanes / 2 with B * B <= N), so that lane c of vector j holds x[c + B j]. An A-point transform
// over the vectors, lane by lane, gives Y(c, k1); the twiddles exp(sigma 2 pi i c k1 / N)
// come from constant vectors; a transposition of each B x B square puts k1 in the lanes; a
// B-point transform over c gives X[k1 + A k2]. Every input is loaded before the first store, so
// the source may be the destination.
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
  static constexpr int kColumns = std::min(kLanes<T> / 2, 1 << (kOrder / 2));  // B
  static constexpr int kRows = kPoints / kColumns;                             // A
};

// The twiddles of vector k1 (lane pair c: exp(-2 pi i c k1 / N)) as pair twiddles of a
// direction.
template <class T, int kOrder, Direction kDirection>
struct CodeletTwiddles {
  using Shape = CodeletShape<T, kOrder>;
  struct Table {
    alignas(64) T lanes[std::size_t{Shape::kRows}][std::size_t{kLanes<T>}];
  };
  static constexpr Table make(bool ofSines) {
    Table table{};
    const SineTable<T> quarter{kQuarterSine1024<T>, 10};
    for (int k1 = 0; k1 < Shape::kRows; ++k1)
      for (int c = 0; c < Shape::kColumns; ++c) {
        const Root<T> r = root(quarter, std::int64_t{c} * k1, Shape::kPoints);
        if (!ofSines) {
          table.lanes[k1][2 * c] = r.c;
          table.lanes[k1][2 * c + 1] = r.c;
        } else {
          // (-s, s) forward, (s, -s) inverse, s = -sin.
          const bool forward = kDirection == Direction::forward;
          table.lanes[k1][2 * c] = forward ? -r.s : r.s;
          table.lanes[k1][2 * c + 1] = forward ? r.s : -r.s;
        }
      }
    return table;
  }
  static constexpr Table cosines = make(false);
  static constexpr Table sines = make(true);
};

// The codelet's transform itself: it reads no plan and needs no work area, so that the same
// lengths of the any-length plans run it too.
template <class T, Direction kDirection, int kOrder, bool kScaled, bool kSplit>
VYX_RADIX_INLINE void codeletTransform(Data<T> src, Data<T> dst, T scale) {
  using Shape = CodeletShape<T, kOrder>;
  constexpr int kRows = Shape::kRows, kColumns = Shape::kColumns;
  const auto pairLanes = simd::firstLanes<T>(2 * kColumns);
  const auto partLanes = simd::firstLanes<T>(kColumns);
  Pairs<T> x[std::size_t{kRows}];
  unroll<kRows>([&](auto j) {
    if constexpr (kSplit)
      x[j] = {interleave<0>(simd::loadMasked(src.re + j * kColumns, partLanes),
                            simd::loadMasked(src.im + j * kColumns, partLanes))};
    else
      x[j] = {simd::loadMasked(src.re + 2 * j * kColumns, pairLanes)};
  });
  radix::dft<kRows, kDirection>(x);
  using Twiddles = CodeletTwiddles<T, kOrder, kDirection>;
  if constexpr (kColumns > 1)
    unroll<kRows - 1>([&](auto i) {
      constexpr int k1 = i + 1;
      x[k1] = rotate<kDirection>(x[k1], PairTwiddle<T>{simd::load(Twiddles::cosines.lanes[k1]),
                                                       simd::load(Twiddles::sines.lanes[k1])});
    });
  const auto factor = simd::broadcast(scale);
  unroll<kRows / kColumns>([&](auto chunk) {
    Pairs<T>* y = x + chunk * kColumns;
    Vec<T> rows[std::size_t{kColumns}];
    unroll<kColumns>([&](auto c) { rows[c] = y[c].v; });
    transpose<kColumns, 2>(rows);
    unroll<kColumns>([&](auto c) { y[c].v = rows[c]; });
    radix::dft<kColumns, kDirection>(y);
  });
  unroll<kRows / kColumns>([&](auto chunk) {
    unroll<kColumns>([&](auto k2) {
      Pairs<T> v = x[chunk * kColumns + k2];
      if constexpr (kScaled) v = v * factor;
      const int point = chunk * kColumns + kRows * k2;
      if constexpr (kSplit) {
        simd::storeMasked(dst.re + point, partLanes, deinterleave<0>(v.v, v.v));
        simd::storeMasked(dst.im + point, partLanes, deinterleave<1>(v.v, v.v));
      } else {
        simd::storeMasked(dst.re + 2 * point, pairLanes, v.v);
      }
    });
  });
}

// The codelet as a kernel of a power-of-two plan.
template <class T, Direction kDirection, int kOrder, bool kScaled, bool kSplit>
void codelet(const FftPlan<T>&, Data<T> src, Data<T> dst, T*, T scale) {
  codeletTransform<T, kDirection, kOrder, kScaled, kSplit>(src, dst, scale);
}

}  // namespace vyx::fft
