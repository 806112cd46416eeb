// The stages of a real DFT of odd length by mixed radices, on half-complex blocks.
//
// A half-complex block of odd length L holds the spectrum Z of L real values as L reals:
// Z[0] at element 0, Re Z[k] and Im Z[k] at elements 2k - 1 and 2k, k = 1..(L - 1)/2; the
// other bins are the conjugates Z[L - k]. A stage of radix r joins r blocks of length m into one
// of length r m (forward) or splits one into r (inverse); sub-block j is the spectrum of the
// samples j, j + r, j + 2r, ... of its block's signal.
//
// Column 0 of a middle stage is a real butterfly; columns k1 = 1..(m - 1)/2 are complex ones,
// whose legs j are multiplied by w(j, k1) = exp(-2 pi i j k1 / (r m)) before the forward
// butterfly and by conj w after the inverse one, and whose bins k1 + m k2 past the middle are
// stored as the conjugates of bins m k2 - k1. The forward first stage and the inverse last
// stage are real butterflies over samples read or written through the plan's permutation
// table. The butterflies, with the order of every sum, are in odd_butterflies.h.
//
// The lanes run over units, a unit being a block's column (middle stages) or a sub-block
// (first and last stages), so that short columns and many blocks fill the vector alike: loads
// gather, stores scatter, a masked last group. No stage runs in place.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "simd/ops.h"
#include "transform/radix/complex_vector.h"
#include "transform/radix/transpose.h"
#include "transform/real/odd_butterflies.h"

namespace vyx::transform::odd {

template <class T>
using Index = simd::SignedOf<T>;

// The circle of a radix: from the stored constants of radices 3, 5, 7, 11 and 13, from roots,
// the radix table of the plan (pairs cos, -sin), for every other.
template <std::floating_point T>
Circle<T> circleOf(int radix, const T* roots);

namespace detail {

// The index vectors of one group of units; lanes past the last unit repeat the first, so that
// their gathers read inside the arrays, and the mask leaves their stores out.
template <class T>
struct Group {
  static constexpr int kLanes = simd::kLanes<T>;
  alignas(64) Index<T> first[std::size_t{kLanes}];
  alignas(64) Index<T> second[std::size_t{kLanes}];
  alignas(64) Index<T> third[std::size_t{kLanes}];
  int count = 0;

  void add(std::int64_t a, std::int64_t b, std::int64_t c = 0) {
    first[count] = static_cast<Index<T>>(a);
    second[count] = static_cast<Index<T>>(b);
    third[count] = static_cast<Index<T>>(c);
    ++count;
  }
  void pad() {
    for (int k = count; k < kLanes; ++k)
      first[k] = first[0], second[k] = second[0], third[k] = third[0];
  }
  simd::Mask<T> mask() const { return simd::firstLanes<T>(count); }
};

template <class T>
VYX_RADIX_INLINE Vec<Index<T>> at(const Index<T>* index, std::int64_t offset) {
  return simd::load(index) + simd::broadcast(static_cast<Index<T>>(offset));
}

// Runs body over the units (i, j), i < outer, j < inner, kLanes at a time.
template <class T, class Unit, class Body>
VYX_RADIX_INLINE void forUnits(std::int64_t outer, std::int64_t inner, Unit unit, Body body) {
  Group<T> group;
  for (std::int64_t i = 0; i < outer; ++i)
    for (std::int64_t j = 0; j < inner; ++j) {
      unit(group, i, j);
      if (group.count == Group<T>::kLanes) {
        body(group);
        group.count = 0;
      }
    }
  if (group.count > 0) {
    group.pad();
    body(group);
  }
}

// w(j, k1) for the columns of the lanes: row j - 1 of the record's half-column twiddles.
template <class T>
VYX_RADIX_INLINE radix::Split<T> twiddleOf(const T* twiddles, std::int64_t half, int j,
                                           Vec<Index<T>> column) {
  const T* row = twiddles + 2 * (j - 1) * half;
  return {simd::gather(row, column), simd::gather(row + half, column)};
}

// The units of a middle stage over `count` blocks of span elements. Column 0: first = b span.
// Columns k1 = 1..half: first = b span + 2 k1, where bin k1 of the block lies; third =
// b span - 2 k1, 4 k1 below, for the bins m k2 - k1; second = k1 - 1, the twiddle column.
template <class T, class Body>
VYX_RADIX_INLINE void forColumnZero(std::int64_t count, std::int64_t span, Body body) {
  forUnits<T>(
      count, 1,
      [&](Group<T>& g, std::int64_t b, std::int64_t) VYX_INLINE_STEP { g.add(b * span, 0); }, body);
}
template <class T, class Body>
VYX_RADIX_INLINE void forColumns(std::int64_t count, std::int64_t span, std::int64_t half,
                                 Body body) {
  forUnits<T>(
      count, half,
      [&](Group<T>& g, std::int64_t b, std::int64_t k)
          VYX_INLINE_STEP { g.add(b * span + 2 * k + 2, k, b * span - 2 * k - 2); },
      body);
}

// Runs the butterflies of a permuting stage, each step's samples read before the butterfly of
// the step before, into two sets in turn: a butterfly waits for all r of its reads, and with
// them just before it, its arithmetic filled the scheduler while the last gathers ran, and the
// next step's could not start. read(set) reads the current step's samples, advance() moves to
// the next step (false past the last), butterfly(set, k) is the k-th step's.
template <class Set, class Read, class Advance, class Butterfly>
VYX_RADIX_INLINE void readAhead(Read read, Advance advance, Butterfly butterfly) {
  Set sets[2];
  read(sets[0]);
  for (std::int64_t k = 0;; k += 2) {
    if (!advance()) return butterfly(sets[0], k);
    read(sets[1]);
    butterfly(sets[0], k);
    if (!advance()) return butterfly(sets[1], k + 1);
    read(sets[0]);
    butterfly(sets[1], k + 1);
  }
}

// The sub-blocks of a first or last stage in steps of kLanes: sub-block u = i sub + t, t < sub,
// of group i, lane l of the step from u taking u + l, whose first sample lies at
// perm[i] + t stride. The lanes' groups and offsets t stride move on in vectors, by kLanes =
// q sub + rest sub-blocks a step; lanes past the last sub-block read the last group.
template <class T>
struct SubBlockLanes {
  static constexpr int kLanes = simd::kLanes<T>;
  std::int64_t units, unit;
  // The lanes' groups and offsets (a step or two past unit where the first samples are read
  // ahead), and their moves.
  Vec<Index<T>> group, offset, groupStep, offsetStep, span, lastGroup;
  // Read ahead: the first samples of this step and of the next, through table.
  Vec<Index<T>> current, following;
  const std::int32_t* table;

  simd::Mask<T> mask() const { return simd::firstLanes<T>(units - unit); }
  Vec<Index<T>> firstOf(const std::int32_t* perm) const {
    const Vec<Index<T>> i = simd::min(group, lastGroup);
    if constexpr (sizeof(Index<T>) == sizeof(std::int32_t))
      return simd::gather(perm, i) + offset;
    else
      return simd::widenLower(simd::gatherAt<std::int32_t, 4>(perm, i)) + offset;
  }
  void step() {
    group = group + groupStep;
    const Vec<Index<T>> moved = offset + offsetStep;
    const simd::Mask<Index<T>> wraps = simd::greaterEqual(moved, span);
    offset = simd::select(wraps, moved - span, moved);
    group = simd::select(wraps, group + simd::broadcast(Index<T>{1}), group);
  }
  // The lanes' first samples, with kAhead those of the next step read a step ahead (start
  // first): the gather of the permutation then waits for no sample of this step.
  template <bool kAhead>
  Vec<Index<T>> first(const std::int32_t* perm) const {
    if constexpr (kAhead)
      return current;
    else
      return firstOf(perm);
  }
  void start(const std::int32_t* perm) {
    table = perm;
    current = firstOf(perm);
    step();
    following = firstOf(perm);
    step();
  }
  // To the next step, false past the last.
  template <bool kAhead>
  bool advance() {
    unit += kLanes;
    if (unit >= units) return false;
    if constexpr (kAhead) {
      current = following;
      following = firstOf(table);
    }
    step();
    return true;
  }
};
template <class T>
SubBlockLanes<T> subBlockLanes(std::int64_t stride, std::int64_t sub, std::int64_t count) {
  using I = Index<T>;
  constexpr int kLanes = simd::kLanes<T>;
  alignas(64) I group[std::size_t{kLanes}], offset[std::size_t{kLanes}];
  for (int l = 0; l < kLanes; ++l)
    group[l] = static_cast<I>(l / sub), offset[l] = static_cast<I>(l % sub * stride);
  return {sub * count,
          0,
          simd::load(group),
          simd::load(offset),
          simd::broadcast(static_cast<I>(kLanes / sub)),
          simd::broadcast(static_cast<I>(kLanes % sub * stride)),
          simd::broadcast(static_cast<I>(sub * stride)),
          simd::broadcast(static_cast<I>(count - 1)),
          simd::broadcast(I{0}),
          simd::broadcast(I{0}),
          nullptr};
}

// {0, r, 2 r, ...}: lane l's block of r at element l r.
template <class T>
VYX_RADIX_INLINE Vec<Index<T>> blockStarts(int r) {
  alignas(64) Index<T> starts[std::size_t{simd::kLanes<T>}];
  for (int l = 0; l < simd::kLanes<T>; ++l) starts[l] = static_cast<Index<T>>(l * r);
  return simd::load(starts);
}

// Calls f with whether the lanes' samples are contiguous as a constant, so that each loop is
// compiled for one kind of access.
template <class F>
VYX_RADIX_INLINE void withContiguous(bool contiguous, F f) {
  if (contiguous)
    f(std::true_type{});
  else
    f(std::false_type{});
}

}  // namespace detail

// Forward first stage: `count` groups of `sub` sub-blocks of radix r; sub-block (i, t) takes
// x[n] = src[perm[i] + t stride + n sub stride] and writes its half-complex spectrum at
// dst + (i sub + t) r. Lanes take consecutive sub-blocks; where one group of unit stride holds
// them all, their samples are consecutive and read as vectors, else gathered.
template <int kRadix, std::floating_point T>
void firstForward(const Circle<T>& circle, const T* src, std::int64_t stride, T* dst,
                  std::int64_t sub, std::int64_t count, const std::int32_t* perm) {
  if (sub < 1 || count < 1) return;
  const int r = detail::radixOf<kRadix>(circle);
  const Vec<Index<T>> starts = detail::blockStarts<T>(r);
  detail::SubBlockLanes<T> lanes = detail::subBlockLanes<T>(stride, sub, count);
  // Radices up to 7 read the lanes' first samples a step ahead; with more, the two vectors
  // that this holds cost more in spills than the wait.
  constexpr bool kAhead = kRadix > 0 && kRadix <= 7;
  if (kAhead && !(stride == 1 && count == 1)) lanes.start(perm);
  detail::withContiguous(stride == 1 && count == 1, [&](auto vectorReads) VYX_INLINE_STEP {
    constexpr bool kLead = kAhead && !vectorReads();
    const auto read = [&](Vec<T>* a) VYX_INLINE_STEP {
      if constexpr (vectorReads()) {
        const T* first = src + perm[0] + lanes.unit;
        for (int n = 0; n < r; ++n) a[n] = simd::loadMasked(first + n * sub, lanes.mask());
      } else {
        const Vec<Index<T>> first = lanes.template first<kLead>(perm);
        for (int n = 0; n < r; ++n) a[n] = simd::gather(src + n * sub * stride, first);
      }
    };
    const auto butterfly = [&](const Vec<T>* a, std::int64_t k) VYX_INLINE_STEP {
      Vec<T> y[detail::kCapacity<kRadix>];
      realForward<kRadix, Role::end>(circle, a, y);
      const std::int64_t unit = k * simd::kLanes<T>;
      const auto mask = simd::firstLanes<T>(lanes.units - unit);
      for (int e = 0; e < r; ++e) simd::scatterMasked(dst + unit * r + e, mask, starts, y[e]);
    };
    detail::readAhead<Vec<T>[detail::kCapacity<kRadix>]>(
        read, [&]() VYX_INLINE_STEP { return lanes.template advance<kLead>(); }, butterfly);
  });
}

// Inverse last stage: the transpose of firstForward, half-complex blocks at src + (i sub + t) r
// to the samples dst[perm[i] + t stride + n sub stride].
template <int kRadix, std::floating_point T>
void lastInverse(const Circle<T>& circle, const T* src, std::int64_t stride, T* dst,
                 std::int64_t sub, std::int64_t count, const std::int32_t* perm) {
  if (sub < 1 || count < 1) return;
  const int r = detail::radixOf<kRadix>(circle);
  const Vec<Index<T>> starts = detail::blockStarts<T>(r);
  detail::SubBlockLanes<T> lanes = detail::subBlockLanes<T>(stride, sub, count);
  // A step's spectra, with its lanes' first samples.
  struct Set {
    Vec<T> z[detail::kCapacity<kRadix>];
    Vec<Index<T>> first;
  };
  detail::withContiguous(stride == 1 && count == 1, [&](auto vectorWrites) VYX_INLINE_STEP {
    const auto read = [&](Set& set) VYX_INLINE_STEP {
      // Lanes past the last sub-block read the last.
      const T* blocks = src + lanes.unit * r;
      const Vec<Index<T>> lanesBlocks = simd::min(
          starts, simd::broadcast(static_cast<Index<T>>((lanes.units - 1 - lanes.unit) * r)));
      for (int e = 0; e < r; ++e) set.z[e] = simd::gather(blocks + e, lanesBlocks);
      if constexpr (!vectorWrites()) set.first = lanes.template first<false>(perm);
    };
    const auto butterfly = [&](const Set& set, std::int64_t k) VYX_INLINE_STEP {
      Vec<T> y[detail::kCapacity<kRadix>];
      realInverse<kRadix, Role::end>(circle, set.z, y);
      const std::int64_t unit = k * simd::kLanes<T>;
      const auto mask = simd::firstLanes<T>(lanes.units - unit);
      if constexpr (vectorWrites()) {
        T* first = dst + perm[0] + unit;
        for (int n = 0; n < r; ++n) simd::storeMasked(first + n * sub, mask, y[n]);
      } else {
        for (int n = 0; n < r; ++n)
          simd::scatterMasked(dst + n * sub * stride, mask, set.first, y[n]);
      }
    };
    detail::readAhead<Set>(
        read, [&]() VYX_INLINE_STEP { return lanes.template advance<false>(); }, butterfly);
  });
}

namespace detail {

// The complex value at element offset of each lane's unit: (re, im) at offset - 1 and offset.
template <class T>
VYX_RADIX_INLINE radix::Split<T> gatherPair(const T* src, const Index<T>* index,
                                            std::int64_t offset) {
  return {simd::gather(src, at<T>(index, offset - 1)), simd::gather(src, at<T>(index, offset))};
}
template <class T>
VYX_RADIX_INLINE void scatterPair(T* dst, simd::Mask<T> mask, const Index<T>* index,
                                  std::int64_t offset, radix::Split<T> value) {
  simd::scatterMasked(dst, mask, at<T>(index, offset - 1), value.re);
  simd::scatterMasked(dst, mask, at<T>(index, offset), value.im);
}

// The complex columns of a middle stage, as the butterflies see them: pair(data, k) is the
// columns' value in sub-block k, at elements 2 k1 - 1 and 2 k1; mirrored(data, k) the stored
// conjugate at m - 2 k1 - 1 and m - 2 k1; twiddle(j) is w(j, k1).
//
// Lanes across blocks: index vectors, gathers and scatters, a masked last group.
template <class T>
struct GroupColumns {
  const Group<T>& g;
  std::int64_t m, half;
  const T* twiddles;

  radix::Split<T> pair(const T* data, std::int64_t k) const {
    return gatherPair(data, g.first, k * m);
  }
  radix::Split<T> mirrored(const T* data, std::int64_t k) const {
    return gatherPair(data, g.third, (k + 1) * m);
  }
  void storePair(T* data, std::int64_t k, radix::Split<T> v) const {
    scatterPair(data, g.mask(), g.first, k * m, v);
  }
  void storeMirrored(T* data, std::int64_t k, radix::Split<T> v) const {
    scatterPair(data, g.mask(), g.third, (k + 1) * m, v);
  }
  radix::Split<T> twiddle(int j) const {
    return twiddleOf(twiddles, half, j, simd::load(g.second));
  }
};

// Neighbouring columns c + 1 .. c + count of the block at base, where a block has a vector's
// worth: the pairs lie in a row, the stored conjugates in a row backwards, the twiddles are
// neighbours in their rows. A short run masks its lanes; the conjugates are read and written as
// the top of a window of two vectors, which ends where column c + 1's does.
template <class T>
struct RunColumns {
  static constexpr int kLanes = simd::kLanes<T>;
  std::int64_t base, column, count, m, half;
  const T* twiddles;

  simd::Mask<T> low() const {
    return simd::firstLanes<T>(std::min<std::int64_t>(2 * count, kLanes));
  }
  simd::Mask<T> high() const {
    return simd::firstLanes<T>(std::max<std::int64_t>(2 * count - kLanes, 0));
  }
  simd::Mask<T> windowLow() const {
    return ~simd::firstLanes<T>(std::min<std::int64_t>(2 * (kLanes - count), kLanes));
  }
  simd::Mask<T> windowHigh() const {
    return ~simd::firstLanes<T>(std::max<std::int64_t>(kLanes - 2 * count, 0));
  }
  std::int64_t pairAt(std::int64_t k) const { return base + k * m + 2 * column + 1; }
  // Inside the block: sub-block k >= 1 is preceded by m > 2 kLanes elements of sub-block k - 1.
  std::int64_t windowAt(std::int64_t k) const {
    return base + k * m + m - 2 * column - 2 * kLanes - 1;
  }

  radix::Split<T> pair(const T* data, std::int64_t k) const {
    const T* p = data + pairAt(k);
    const Vec<T> a = simd::loadMasked(p, low()), b = simd::loadMasked(p + kLanes, high());
    return {radix::deinterleave<0>(a, b), radix::deinterleave<1>(a, b)};
  }
  radix::Split<T> mirrored(const T* data, std::int64_t k) const {
    const T* p = data + windowAt(k);
    const Vec<T> a = simd::reversePairs(simd::loadMasked(p + kLanes, windowHigh()));
    const Vec<T> b = simd::reversePairs(simd::loadMasked(p, windowLow()));
    return {radix::deinterleave<0>(a, b), radix::deinterleave<1>(a, b)};
  }
  void storePair(T* data, std::int64_t k, radix::Split<T> v) const {
    T* p = data + pairAt(k);
    simd::storeMasked(p, low(), radix::interleave<0>(v.re, v.im));
    simd::storeMasked(p + kLanes, high(), radix::interleave<1>(v.re, v.im));
  }
  void storeMirrored(T* data, std::int64_t k, radix::Split<T> v) const {
    T* p = data + windowAt(k);
    simd::storeMasked(p, windowLow(), simd::reversePairs(radix::interleave<1>(v.re, v.im)));
    simd::storeMasked(p + kLanes, windowHigh(),
                      simd::reversePairs(radix::interleave<0>(v.re, v.im)));
  }
  radix::Split<T> twiddle(int j) const {
    const T* row = twiddles + 2 * (j - 1) * half + column;
    const auto lanes = simd::firstLanes<T>(count);
    return {simd::loadMasked(row, lanes), simd::loadMasked(row + half, lanes)};
  }
};

// Runs body over the complex columns 1..half of `count` blocks of span elements: a vector of one
// block's neighbouring columns at a time where half fills a vector, else lanes across blocks.
template <class T, class Body>
VYX_RADIX_INLINE void forComplexColumns(std::int64_t count, std::int64_t span, std::int64_t m,
                                        const T* twiddles, Body body) {
  const std::int64_t half = (m - 1) / 2;
  if (half >= simd::kLanes<T>) {
    for (std::int64_t b = 0; b < count; ++b)
      for (std::int64_t c = 0; c < half; c += simd::kLanes<T>)
        body(RunColumns<T>{b * span, c, std::min<std::int64_t>(simd::kLanes<T>, half - c), m, half,
                           twiddles});
  } else if (half > 0) {
    forColumns<T>(count, span, half, [&](const Group<T>& g) VYX_INLINE_STEP {
      body(GroupColumns<T>{g, m, half, twiddles});
    });
  }
}

}  // namespace detail

namespace detail {

// Column 0 of the blocks of a middle stage, as the butterflies see it: element offset of each
// lane's block. Lanes across blocks: gathers and scatters, a masked last group.
template <class T>
struct GroupZero {
  const Group<T>& g;

  Vec<T> load(const T* data, std::int64_t offset) const {
    return simd::gather(data, at<T>(g.first, offset));
  }
  void store(T* data, std::int64_t offset, Vec<T> v) const {
    simd::scatterMasked(data, g.mask(), at<T>(g.first, offset), v);
  }
};

// Column 0 and the complex columns of a block of a stage run in lanes (localStage): element e
// of the lanes' blocks is the vector data[base + e], and every lane takes the same twiddle.
template <class T>
struct LocalZero {
  std::int64_t base;

  Vec<T> load(const Vec<T>* data, std::int64_t offset) const { return data[base + offset]; }
  void store(Vec<T>* data, std::int64_t offset, Vec<T> v) const { data[base + offset] = v; }
};
template <class T>
struct LocalColumns {
  std::int64_t base, column, m, half;
  const T* twiddles;

  radix::Split<T> pair(const Vec<T>* data, std::int64_t k) const {
    const Vec<T>* p = data + base + k * m + 2 * column;
    return {p[1], p[2]};
  }
  radix::Split<T> mirrored(const Vec<T>* data, std::int64_t k) const {
    const Vec<T>* p = data + base + (k + 1) * m - 2 * column;
    return {p[-3], p[-2]};
  }
  void storePair(Vec<T>* data, std::int64_t k, radix::Split<T> v) const {
    Vec<T>* p = data + base + k * m + 2 * column;
    p[1] = v.re, p[2] = v.im;
  }
  void storeMirrored(Vec<T>* data, std::int64_t k, radix::Split<T> v) const {
    Vec<T>* p = data + base + (k + 1) * m - 2 * column;
    p[-3] = v.re, p[-2] = v.im;
  }
  radix::Split<T> twiddle(int j) const {
    const T* row = twiddles + 2 * (j - 1) * half + column;
    return {simd::broadcast(row[0]), simd::broadcast(row[half])};
  }
};

// The butterflies of a middle stage on one vector of units, with the order of the stores.
template <int kRadix, class T, class Zero, class Source, class Target>
VYX_RADIX_INLINE void forwardZero(const Circle<T>& circle, const Zero& zero, const Source* src,
                                  Target* dst, std::int64_t m) {
  const int r = radixOf<kRadix>(circle);
  Vec<T> a[kCapacity<kRadix>], y[kCapacity<kRadix>];
  for (int j = 0; j < r; ++j) a[j] = zero.load(src, j * m);
  realForward<kRadix, Role::middle>(circle, a, y);
  zero.store(dst, 0, y[0]);
  for (int k = 1; 2 * k < r; ++k) {
    zero.store(dst, 2 * m * k - 1, y[2 * k - 1]);
    zero.store(dst, 2 * m * k, y[2 * k]);
  }
}
template <int kRadix, class T, class Columns, class Source, class Target>
VYX_RADIX_INLINE void forwardColumns(const Circle<T>& circle, const Columns& columns,
                                     const Source* src, Target* dst) {
  const int r = radixOf<kRadix>(circle);
  radix::Split<T> z[kCapacity<kRadix>], y[kCapacity<kRadix>];
  z[0] = columns.pair(src, 0);
  for (int j = 1; j < r; ++j) z[j] = twiddled<kRadix>(columns.pair(src, j), columns.twiddle(j));
  complexForward<kRadix>(circle, z, y);
  columns.storePair(dst, 0, y[0]);
  // Bin m k2 + k1 past the middle is stored as its conjugate, bin m (r - k2) - k1.
  for (int k = 1; 2 * k < r; ++k) {
    columns.storePair(dst, 2 * k, y[2 * k]);
    columns.storeMirrored(dst, 2 * k - 1, y[2 * k - 1]);
  }
}
template <int kRadix, class T, class Zero, class Source, class Target>
VYX_RADIX_INLINE void inverseZero(const Circle<T>& circle, const Zero& zero, const Source* src,
                                  Target* dst, std::int64_t m) {
  const int r = radixOf<kRadix>(circle);
  Vec<T> z[kCapacity<kRadix>], y[kCapacity<kRadix>];
  z[0] = zero.load(src, 0);
  for (int k = 1; 2 * k < r; ++k) {
    z[2 * k - 1] = zero.load(src, 2 * m * k - 1);
    z[2 * k] = zero.load(src, 2 * m * k);
  }
  realInverse<kRadix, Role::middle>(circle, z, y);
  for (int n = 0; n < r; ++n) zero.store(dst, n * m, y[n]);
}
// Bins m j + k1 of the block, j = 0..h, and the stored conjugates of bins m (r - j) - k1.
template <int kRadix, class T, class Columns, class Source, class Target>
VYX_RADIX_INLINE void inverseColumns(const Circle<T>& circle, const Columns& columns,
                                     const Source* src, Target* dst) {
  const int r = radixOf<kRadix>(circle);
  radix::Split<T> z[kCapacity<kRadix>], y[kCapacity<kRadix>];
  z[0] = columns.pair(src, 0);
  for (int j = 1; 2 * j < r; ++j) {
    z[2 * j] = columns.pair(src, 2 * j);
    z[2 * j - 1] = columns.mirrored(src, 2 * j - 1);
  }
  complexInverse<kRadix>(circle, z, y);
  columns.storePair(dst, 0, y[0]);
  for (int n = 1; n < r; ++n)
    columns.storePair(dst, n, untwiddled<kRadix>(y[n], columns.twiddle(n)));
}

}  // namespace detail

// Forward middle stage of radix r over `count` blocks of r m: the r sub-blocks of length m at
// src + b r m + j m to one block at dst + b r m. twiddles: the record's half-column rows
// (radix/stage_twiddles.h).
template <int kRadix, std::floating_point T>
void midForward(const Circle<T>& circle, const T* src, T* dst, std::int64_t m, std::int64_t count,
                const T* twiddles) {
  const std::int64_t span = detail::radixOf<kRadix>(circle) * m;
  detail::forColumnZero<T>(count, span, [&](const detail::Group<T>& g) VYX_INLINE_STEP {
    detail::forwardZero<kRadix>(circle, detail::GroupZero<T>{g}, src, dst, m);
  });
  detail::forComplexColumns(count, span, m, twiddles, [&](const auto& columns) VYX_INLINE_STEP {
    detail::forwardColumns<kRadix>(circle, columns, src, dst);
  });
}

// Inverse middle stage: the transpose of midForward, one block at src + b r m to its r
// sub-blocks at dst + b r m + n m.
template <int kRadix, std::floating_point T>
void midInverse(const Circle<T>& circle, const T* src, T* dst, std::int64_t m, std::int64_t count,
                const T* twiddles) {
  const std::int64_t span = detail::radixOf<kRadix>(circle) * m;
  detail::forColumnZero<T>(count, span, [&](const detail::Group<T>& g) VYX_INLINE_STEP {
    detail::inverseZero<kRadix>(circle, detail::GroupZero<T>{g}, src, dst, m);
  });
  detail::forComplexColumns(count, span, m, twiddles, [&](const auto& columns) VYX_INLINE_STEP {
    detail::inverseColumns<kRadix>(circle, columns, src, dst);
  });
}

// ---- Stages in lanes ----
//
// The short stages of a sweep run on whole blocks of the last of them held in lanes, kLanes
// blocks at a time: element e of the lanes' blocks is the vector block[e] of a local array.
// The permuting stage gathers the samples (forward) or scatters them (inverse) as before; the
// middle stages between read and write the local arrays with every lane in the same column, so
// that their twiddles are broadcasts; the blocks go to memory and back by transposition. Each
// butterfly is the one of the stages above, on the same values: the bits are theirs.

// The longest block held in lanes.
inline constexpr std::int64_t kLocalSpan = 81;

// A local middle stage over the `count` blocks of r m that fill a local array of span
// elements, forward or inverse, from src to dst.
template <bool kInverse, int kRadix, std::floating_point T>
void localStage(const Circle<T>& circle, const Vec<T>* src, Vec<T>* dst, std::int64_t m,
                std::int64_t span, const T* twiddles) {
  const std::int64_t length = detail::radixOf<kRadix>(circle) * m, half = (m - 1) / 2;
  for (std::int64_t base = 0; base < span; base += length) {
    const detail::LocalZero<T> zero{base};
    if constexpr (kInverse)
      detail::inverseZero<kRadix>(circle, zero, src, dst, m);
    else
      detail::forwardZero<kRadix>(circle, zero, src, dst, m);
    for (std::int64_t c = 0; c < half; ++c) {
      const detail::LocalColumns<T> columns{base, c, m, half, twiddles};
      if constexpr (kInverse)
        detail::inverseColumns<kRadix>(circle, columns, src, dst);
      else
        detail::forwardColumns<kRadix>(circle, columns, src, dst);
    }
  }
}

namespace detail {

// The first samples of the lanes' sub-blocks 0 in group i of a permuting stage in lanes: lane l
// takes block blocks[l] of the sweep, of `groups` groups.
template <class T>
VYX_RADIX_INLINE void groupStarts(const std::int32_t* perm, const std::int64_t* blocks,
                                  std::int64_t groups, std::int64_t i, Index<T>* lanes) {
  for (int l = 0; l < simd::kLanes<T>; ++l)
    lanes[l] = static_cast<Index<T>>(perm[blocks[l] * groups + i]);
}

}  // namespace detail

// The permuting stage into the local blocks: lane l's block is block blocks[l] of the sweep,
// `groups` groups of `sub` sub-blocks of r in each (numbered as firstForward numbers them).
// Where the lanes' blocks start at consecutive samples (contiguous), the samples are read as
// vectors, else gathered; each sub-block's ahead of the butterfly of the one before it.
template <int kRadix, std::floating_point T>
VYX_RADIX_INLINE void localFirstForward(const Circle<T>& circle, const T* src, std::int64_t stride,
                                        std::int64_t sub, std::int64_t groups,
                                        const std::int32_t* perm, const std::int64_t* blocks,
                                        int count, bool contiguous, Vec<T>* block) {
  const int r = detail::radixOf<kRadix>(circle);
  const simd::Mask<T> mask = simd::firstLanes<T>(count);
  alignas(64) Index<T> lanes[std::size_t{simd::kLanes<T>}];
  const auto butterfly = [&](const Vec<T>* a, Vec<T>* out)
                             VYX_INLINE_STEP { realForward<kRadix, Role::end>(circle, a, out); };
  detail::withContiguous(contiguous, [&](auto vectorReads) VYX_INLINE_STEP {
    // The samples of sub-block t of the current group.
    const auto read = [&](std::int64_t t, Vec<T>* a) VYX_INLINE_STEP {
      if constexpr (vectorReads()) {
        const T* first = src + lanes[0] + t * stride;
        for (int n = 0; n < r; ++n) a[n] = simd::loadMasked(first + n * sub * stride, mask);
      } else {
        const Vec<Index<T>> first = detail::at<T>(lanes, t * stride);
        for (int n = 0; n < r; ++n) a[n] = simd::gather(src + n * sub * stride, first);
      }
    };
    std::int64_t i = 0, t = 0;
    // To the next sub-block, false past the last.
    const auto advance = [&]() VYX_INLINE_STEP {
      if (++t < sub) return true;
      if (++i == groups) return false;
      t = 0;
      detail::groupStarts<T>(perm, blocks, groups, i, lanes);
      return true;
    };
    detail::groupStarts<T>(perm, blocks, groups, 0, lanes);
    detail::readAhead<Vec<T>[detail::kCapacity<kRadix>]>(
        [&](Vec<T>* a) VYX_INLINE_STEP { read(t, a); }, advance,
        [&](const Vec<T>* a, std::int64_t k) VYX_INLINE_STEP { butterfly(a, block + k * r); });
  });
}
// The transpose of localFirstForward, from the local blocks to the samples.
template <int kRadix, std::floating_point T>
VYX_RADIX_INLINE void localLastInverse(const Circle<T>& circle, const Vec<T>* block,
                                       std::int64_t stride, T* dst, std::int64_t sub,
                                       std::int64_t groups, const std::int32_t* perm,
                                       const std::int64_t* blocks, int count, bool contiguous) {
  const int r = detail::radixOf<kRadix>(circle);
  const simd::Mask<T> mask = simd::firstLanes<T>(count);
  detail::withContiguous(contiguous, [&](auto vectorWrites) VYX_INLINE_STEP {
    alignas(64) Index<T> lanes[std::size_t{simd::kLanes<T>}];
    for (std::int64_t i = 0; i < groups; ++i) {
      detail::groupStarts<T>(perm, blocks, groups, i, lanes);
      for (std::int64_t t = 0; t < sub; ++t) {
        Vec<T> z[detail::kCapacity<kRadix>], y[detail::kCapacity<kRadix>];
        for (int e = 0; e < r; ++e) z[e] = block[(i * sub + t) * r + e];
        realInverse<kRadix, Role::end>(circle, z, y);
        if constexpr (vectorWrites()) {
          T* first = dst + lanes[0] + t * stride;
          for (int n = 0; n < r; ++n) simd::storeMasked(first + n * sub * stride, mask, y[n]);
        } else {
          const Vec<Index<T>> first = detail::at<T>(lanes, t * stride);
          for (int n = 0; n < r; ++n)
            simd::scatterMasked(dst + n * sub * stride, mask, first, y[n]);
        }
      }
    }
  });
}

// The local blocks of span elements to blocks blocks[0..count) at dst, and back.
template <std::floating_point T>
void storeBlocks(const Vec<T>* block, std::int64_t span, T* dst, const std::int64_t* blocks,
                 int count) {
  constexpr int kLanes = simd::kLanes<T>;
  for (std::int64_t e = 0; e < span; e += kLanes) {
    const auto width = static_cast<int>(std::min<std::int64_t>(kLanes, span - e));
    Vec<T> rows[std::size_t{kLanes}];
    for (int i = 0; i < kLanes; ++i) rows[i] = i < width ? block[e + i] : simd::zero<T>();
    radix::transpose<kLanes, 1>(rows);
    for (int l = 0; l < count; ++l)
      simd::storeMasked(dst + blocks[l] * span + e, simd::firstLanes<T>(width), rows[l]);
  }
}
template <std::floating_point T>
void loadBlocks(const T* src, std::int64_t span, const std::int64_t* blocks, int count,
                Vec<T>* block) {
  constexpr int kLanes = simd::kLanes<T>;
  for (std::int64_t e = 0; e < span; e += kLanes) {
    const auto width = static_cast<int>(std::min<std::int64_t>(kLanes, span - e));
    Vec<T> rows[std::size_t{kLanes}];
    for (int l = 0; l < kLanes; ++l)
      rows[l] = l < count ? simd::loadMasked(src + blocks[l] * span + e, simd::firstLanes<T>(width))
                          : simd::zero<T>();
    radix::transpose<kLanes, 1>(rows);
    // Each row stored from its register: a loop to the width had the compiler store them all
    // on the stack and copy them on with a string move.
    radix::unroll<kLanes>([&](auto i) VYX_INLINE_STEP {
      if (i < width) block[e + i] = rows[i];
    });
  }
}

}  // namespace vyx::transform::odd
