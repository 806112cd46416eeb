// Short split transforms of two records (or one) whose points stay in registers from the loads
// to the stores, the lanes of each stage moved into those of the next by permutes.
//
// A plan of length N = s f with s = r_0 r_1 sub-transforms of f = m_1 points runs three stages:
// the first stage (sub-transform t = i + r_0 q of block i reads element n at src[t + s n]),
// record 1 (radix r_1 over the r_0 blocks, m = f) and record 0 (radix r_0 over one block,
// m = r_1 f), which writes the destination. Where s is below a vector's lanes or a few times
// them, the stage kernels apart leave most lanes of the first stage and of record 1 empty, and
// pass the points twice through the work area. Here each stage takes the lanes that suit it:
//   first stage: lanes over t, so that its loads are contiguous;
//   record 1:    lanes over its butterflies (i, k), block by block, i f + k;
//   record 0:    lanes over its columns j, so that its twiddles and its stores are contiguous;
// and a stage's inputs are gathered from the vectors of the one before by permutes of two vectors
// each, merged by selection, which a constant table of the source of each lane lays out. A plan of
// one record runs the first stage and record 0 alone, record 0 gathering from the first stage.
// Every butterfly and twiddle product computes as in the stage kernels apart, on the same points:
// the results keep their bits. The source is read whole before the destination is written, so it
// may be the destination.
#pragma once

#include <array>
#include <cstdint>

#include "transform/radix/butterflies.h"
#include "transform/radix/point_access.h"
#include "transform/radix/stage_table.h"

namespace vyx::dft {

namespace shortsplit {

using radix::Direction;
using simd::Vec;

// Lane l of destination vector d comes from lane lane[d][l] of source vector source[d][l], or
// is not used where source is -1.
template <int kDestinations, int kLanes>
struct Routes {
  int source[std::size_t{kDestinations}][std::size_t{kLanes}];
  int lane[std::size_t{kDestinations}][std::size_t{kLanes}];
};

// The permutes of one destination vector: its sources in pairs, each pair's index (a lane of
// the first below kLanes, of the second from kLanes on) and the lanes that the pair serves.
inline constexpr int kMostSources = 32;
template <class Index, int kLanes>
struct Gathering {
  int pairs = 0;
  int first[kMostSources / 2] = {}, second[kMostSources / 2] = {};
  alignas(64) Index index[kMostSources / 2][std::size_t{kLanes}] = {};
  unsigned long long lanes[kMostSources / 2] = {};
  // A single source read in place: no permute.
  bool inPlace = false;
};

template <class Index, int kLanes, int kDestinations>
constexpr std::array<Gathering<Index, kLanes>, std::size_t{kDestinations}> gatherings(
    const Routes<kDestinations, kLanes>& routes) {
  std::array<Gathering<Index, kLanes>, std::size_t{kDestinations}> all{};
  for (int d = 0; d < kDestinations; ++d) {
    Gathering<Index, kLanes>& g = all[static_cast<std::size_t>(d)];
    int sources[kMostSources] = {}, count = 0;
    bool identity = true;
    for (int l = 0; l < kLanes; ++l) {
      const int s = routes.source[d][l];
      if (s < 0) continue;
      identity = identity && routes.lane[d][l] == l;
      int at = 0;
      while (at < count && sources[at] != s) ++at;
      if (at == count) sources[count++] = s;
    }
    if (count == 0) sources[count++] = 0;
    g.inPlace = count == 1 && identity;
    g.pairs = (count + 1) / 2;
    for (int p = 0; p < g.pairs; ++p) {
      g.first[p] = sources[2 * p];
      g.second[p] = 2 * p + 1 < count ? sources[2 * p + 1] : sources[2 * p];
    }
    for (int l = 0; l < kLanes; ++l) {
      const int s = routes.source[d][l];
      if (s < 0) continue;
      for (int p = 0; p < g.pairs; ++p) {
        if (s != g.first[p] && s != g.second[p]) continue;
        g.index[p][l] = static_cast<Index>(routes.lane[d][l] + (s == g.first[p] ? 0 : kLanes));
        g.lanes[p] |= 1ull << l;
        break;
      }
    }
  }
  return all;
}

// Destination vector d of a plane from the source vectors of that plane.
template <auto& kGatherings, int d, class T>
VYX_RADIX_INLINE Vec<T> gathered(const Vec<T>* sources) {
  constexpr auto& g = kGatherings[d];
  if constexpr (g.inPlace) {
    return sources[g.first[0]];
  } else {
    Vec<T> r = simd::permute2(sources[g.first[0]], simd::load(g.index[0]), sources[g.second[0]]);
    radix::unroll<g.pairs - 1>([&](auto p) VYX_INLINE_STEP {
      constexpr int kPair = p + 1;
      r = simd::select(simd::maskOf<T>(g.lanes[kPair]),
                       simd::permute2(sources[g.first[kPair]], simd::load(g.index[kPair]),
                                      sources[g.second[kPair]]),
                       r);
    });
    return r;
  }
}

// The shape of a plan: the first stage of kLength points, record 1 of radix kInner, record 0 of
// kOuter, and the vectors of each stage.
template <int kLength, int kInner, int kOuter, class T>
struct Shape {
  static constexpr int kLanes = simd::kLanes<T>;
  static constexpr int kSubs = kInner * kOuter;     // s
  static constexpr int kOuterM = kInner * kLength;  // m of record 0
  static constexpr int kFirstGroups = (kSubs + kLanes - 1) / kLanes;
  static constexpr int kInnerButterflies = kOuter * kLength;
  static constexpr int kInnerGroups = (kInnerButterflies + kLanes - 1) / kLanes;
  static constexpr int kOuterGroups = (kOuterM + kLanes - 1) / kLanes;
  static constexpr int kLengthVectors = (kLength + kLanes - 1) / kLanes;
  // Vectors: first stage g kLength + k (output k of group g), record 1 g kInner + p (point p of
  // group g), record 0 g kOuter + p.
  static constexpr int kFirstVectors = kFirstGroups * kLength;
  static constexpr int kInnerVectors = kInnerGroups * kInner;

  // Record 1's point p of butterfly (i, k) is output k of the first stage's sub-transform
  // i + r_0 p.
  static constexpr Routes<kInnerVectors, kLanes> intoInner() {
    Routes<kInnerVectors, kLanes> r{};
    for (int g = 0; g < kInnerGroups; ++g)
      for (int p = 0; p < kInner; ++p)
        for (int l = 0; l < kLanes; ++l) {
          const int d = g * kInner + p, butterfly = g * kLanes + l;
          r.source[d][l] = -1;
          if (butterfly >= kInnerButterflies) continue;
          const int i = butterfly / kLength, k = butterfly % kLength, t = i + kOuter * p;
          r.source[d][l] = t / kLanes * kLength + k;
          r.lane[d][l] = t % kLanes;
        }
    return r;
  }
  // Record 1's twiddle of butterfly (i, k): column k of the row, kLengthVectors vectors.
  static constexpr Routes<kInnerGroups, kLanes> innerTwiddles() {
    Routes<kInnerGroups, kLanes> r{};
    for (int g = 0; g < kInnerGroups; ++g)
      for (int l = 0; l < kLanes; ++l) {
        const int butterfly = g * kLanes + l, k = butterfly % kLength;
        r.source[g][l] = butterfly < kInnerButterflies ? k / kLanes : -1;
        r.lane[g][l] = k % kLanes;
      }
    return r;
  }
  // Record 0's point p of column j = q kLength + k is output q of record 1's butterfly (p, k);
  // without record 1 (kInner = 1), output k of the first stage's sub-transform p.
  static constexpr Routes<kOuterGroups * kOuter, kLanes> intoOuter() {
    Routes<kOuterGroups * kOuter, kLanes> r{};
    for (int g = 0; g < kOuterGroups; ++g)
      for (int p = 0; p < kOuter; ++p)
        for (int l = 0; l < kLanes; ++l) {
          const int d = g * kOuter + p, j = g * kLanes + l;
          r.source[d][l] = -1;
          if (j >= kOuterM) continue;
          const int q = j / kLength, k = j % kLength, butterfly = p * kLength + k;
          r.source[d][l] = kInner == 1 ? p / kLanes * kLength + k : butterfly / kLanes * kInner + q;
          r.lane[d][l] = kInner == 1 ? p % kLanes : butterfly % kLanes;
        }
    return r;
  }
};

// The permutes of each step, built where a kernel uses them.
template <class T>
using IndexOf = simd::SignedOf<T>;
template <int kLength, int kInner, int kOuter, class T, class S = Shape<kLength, kInner, kOuter, T>>
inline constexpr auto kIntoInner =
    gatherings<IndexOf<T>, S::kLanes, S::kInnerVectors>(S::intoInner());
template <int kLength, int kInner, int kOuter, class T, class S = Shape<kLength, kInner, kOuter, T>>
inline constexpr auto kInnerTwiddles =
    gatherings<IndexOf<T>, S::kLanes, S::kInnerGroups>(S::innerTwiddles());
template <int kLength, int kInner, int kOuter, class T, class S = Shape<kLength, kInner, kOuter, T>>
inline constexpr auto kIntoOuter =
    gatherings<IndexOf<T>, S::kLanes, S::kOuterGroups * kOuter>(S::intoOuter());

}  // namespace shortsplit

// The transform of a split plan of two records over a first stage of kLength points, record 1
// of radix kInner and record 0 of radix kOuter, in registers: outerTwiddles record 0's,
// innerTwiddles record 1's. A plan of one record over the first stage runs it with kInner = 1,
// innerTwiddles unread.
template <int kLength, int kInner, int kOuter, radix::Direction kDirection, class T>
void shortSplitTransform(radix::Planes<const T> src, radix::Planes<T> dst, const T* outerTwiddles,
                         const T* innerTwiddles) {
  using radix::unroll;
  using simd::Vec;
  using C = radix::Split<T>;
  using S = shortsplit::Shape<kLength, kInner, kOuter, T>;
  constexpr int kLanes = S::kLanes;
  // The first stage, lanes over its sub-transforms.
  Vec<T> firstRe[std::size_t{S::kFirstVectors}], firstIm[std::size_t{S::kFirstVectors}];
  unroll<S::kFirstGroups>([&](auto g) VYX_INLINE_STEP {
    const auto lanes = radix::elementLanes<C>(std::min(kLanes, S::kSubs - g * kLanes));
    C x[std::size_t{kLength}];
    unroll<kLength>([&](auto n) VYX_INLINE_STEP {
      x[n] = radix::loadPoints(src, S::kSubs * std::int64_t{n} + g * kLanes, lanes);
    });
    radix::stageButterfly<kLength, kDirection>(x);
    unroll<kLength>([&](auto k) VYX_INLINE_STEP {
      firstRe[g * kLength + k] = x[k].re;
      firstIm[g * kLength + k] = x[k].im;
    });
  });
  // Record 0, lanes over its columns, from the vectors of the stage before into the destination.
  const auto outer = [&](const Vec<T>* re, const Vec<T>* im) VYX_INLINE_STEP {
    constexpr auto& kRoutes = shortsplit::kIntoOuter<kLength, kInner, kOuter, T>;
    unroll<S::kOuterGroups>([&](auto g) VYX_INLINE_STEP {
      constexpr int k0 = g * kLanes;
      const auto lanes = radix::elementLanes<C>(std::min(kLanes, S::kOuterM - k0));
      C z[std::size_t{kOuter}];
      unroll<kOuter>([&](auto p) VYX_INLINE_STEP {
        constexpr int d = g * kOuter + p;
        z[p] = {shortsplit::gathered<kRoutes, d>(re), shortsplit::gathered<kRoutes, d>(im)};
        if constexpr (p > 0) {
          const auto w = radix::loadTwiddle<kDirection>(
              C{}, outerTwiddles + 2 * (p - 1) * std::int64_t{S::kOuterM}, S::kOuterM, k0, lanes);
          z[p] = radix::twiddleProduct(z[p], w);
        }
      });
      radix::stageButterfly<kOuter, kDirection>(z);
      unroll<kOuter>([&](auto q) VYX_INLINE_STEP {
        radix::storePoints(dst, q * std::int64_t{S::kOuterM} + k0, lanes, z[q]);
      });
    });
  };
  if constexpr (kInner == 1) {
    outer(firstRe, firstIm);
  } else {
    // Record 1, lanes over its butterflies, each row of its twiddles spread over them.
    constexpr auto& kRoutes = shortsplit::kIntoInner<kLength, kInner, kOuter, T>;
    constexpr auto& kTwiddleRoutes = shortsplit::kInnerTwiddles<kLength, kInner, kOuter, T>;
    Vec<T> rowRe[std::size_t{kInner - 1}][std::size_t{S::kLengthVectors}],
        rowIm[std::size_t{kInner - 1}][std::size_t{S::kLengthVectors}];
    unroll<kInner - 1>([&](auto p) VYX_INLINE_STEP {
      unroll<S::kLengthVectors>([&](auto v) VYX_INLINE_STEP {
        const auto w = radix::loadTwiddle<kDirection>(
            C{}, innerTwiddles + 2 * p * std::int64_t{kLength}, kLength, v * kLanes,
            radix::elementLanes<C>(std::min(kLanes, kLength - v * kLanes)));
        rowRe[p][v] = w.re;
        rowIm[p][v] = w.im;
      });
    });
    Vec<T> innerRe[std::size_t{S::kInnerVectors}], innerIm[std::size_t{S::kInnerVectors}];
    unroll<S::kInnerGroups>([&](auto g) VYX_INLINE_STEP {
      C z[std::size_t{kInner}];
      unroll<kInner>([&](auto p) VYX_INLINE_STEP {
        constexpr int d = g * kInner + p;
        z[p] = {shortsplit::gathered<kRoutes, d>(firstRe),
                shortsplit::gathered<kRoutes, d>(firstIm)};
        if constexpr (p > 0) {
          const radix::SplitFactor<T> w{shortsplit::gathered<kTwiddleRoutes, g>(rowRe[p - 1]),
                                        shortsplit::gathered<kTwiddleRoutes, g>(rowIm[p - 1])};
          z[p] = radix::twiddleProduct(z[p], w);
        }
      });
      radix::stageButterfly<kInner, kDirection>(z);
      unroll<kInner>([&](auto q) VYX_INLINE_STEP {
        innerRe[g * kInner + q] = z[q].re;
        innerIm[g * kInner + q] = z[q].im;
      });
    });
    outer(innerRe, innerIm);
  }
}

// The transform of a split plan of two records in registers where one serves its shape
// (f, r_1, r_0), or of one record over its first stage (f, 1, r_0), else null.
template <radix::Direction kDirection, class T>
radix::ThreeStageKernel<T, radix::Layout::split> shortSplitKernel(int length, int inner, int outer);

}  // namespace vyx::dft
