// The stages of a real DFT of odd length by mixed radices, on half-complex blocks.
//
// A half-complex block of odd length L holds the spectrum Z of L real values as L reals:
// Z[0] at element 0, Re Z[k] and Im Z[k] at elements 2k - 1 and 2k, k = 1..(L - 1)/2; the
// other bins are the conjugates Z[L - k]. A stage of radix r joins r blocks of length m into one
// of length r m (forward) or splits one into r (inverse); sub-block j is the spectrum of the
// samples j, j + r, j + 2r, ... of its block's signal. With h = (r - 1)/2, c_j = cos(2 pi j/r)
// and s_j = sin(2 pi j/r):
//
//   real butterfly, forward: r reals a to one half-complex block
//     Y[0] = a_0 + sum p_j,  Re Y[k] = a_0 + sum c_jk p_j,  Im Y[k] = -sum s_jk q_j,
//     p_j = a_j + a_(r-j), q_j = a_j - a_(r-j), j = 1..h (indices jk modulo r)
//   real butterfly, inverse: the transpose, every bin but 0 standing for its conjugate too
//     y_0 = Z0 + sum 2 R_k,  y_n, y_(r-n) = (Z0 + sum c_kn 2 R_k) +- (-sum s_kn 2 I_k)
//   complex butterfly, forward: column k1 = 1..(m - 1)/2 of the r sub-blocks, twiddled,
//     t_j = w(j, k1) A_j[k1], w(j, k) = exp(-2 pi i j k / (r m)); bins k1 + m k2 of the
//     block are the r-point DFT of t, the ones past the middle stored as the conjugates of
//     bins m k2 - k1
//   complex butterfly, inverse: the inverse DFT of a column's bins, the ones past the middle
//     read as conjugates, then conj w
// Column 0 of a middle stage is the real butterfly; the forward first stage and the inverse last
// stage are real butterflies over samples read or written through the plan's permutation
// table. Each sum runs in increasing j, each term one fused multiply-add; a twiddle product
// rounds the part with Im w and fuses the one with Re w.
//
// The lanes run over units, a unit being a block's column (middle stages) or a sub-block
// (first and last stages), so that short columns and many blocks fill the vector alike: loads
// gather, stores scatter, a masked last group. No stage runs in place.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "simd/ops.h"
#include "transform/radix/complex_vector.h"

namespace vyx::transform::odd {

using simd::Vec;
template <class T>
using Index = simd::SignedOf<T>;

// The largest radix of a real odd plan: a last factor of up to 50 (single) or 75 (double).
inline constexpr int kMaxRadix = 75;

// cos and sin of 2 pi j / r, j = 0..r-1, in the element type.
template <std::floating_point T>
struct Circle {
  int radix;
  T c[kMaxRadix], s[kMaxRadix];
};

// The circle of a radix: from the stored constants of radices 3, 5, 7, 11 and 13, from roots,
// the radix table of the plan (pairs cos, -sin), for every other.
template <std::floating_point T>
Circle<T> circleOf(int radix, const T* roots);

// The radices with constant circles, whose kernels are compiled for their radix.
inline constexpr bool dedicated(int radix) {
  return radix == 3 || radix == 5 || radix == 7 || radix == 11 || radix == 13;
}

namespace detail {

// The vectors a butterfly keeps: r, and half of them plus one.
template <int kRadix>
constexpr std::size_t kCapacity = kRadix > 0 ? kRadix : kMaxRadix;
template <int kRadix>
constexpr std::size_t kHalfCapacity = kCapacity<kRadix> / 2 + 1;

template <int kRadix, class T>
VYX_RADIX_INLINE int radixOf(const Circle<T>& circle) {
  if constexpr (kRadix > 0)
    return kRadix;
  else
    return circle.radix;
}

// y = the half-complex spectrum of a[0..r-1].
template <int kRadix, class T>
VYX_RADIX_INLINE void realForward(const Circle<T>& circle, const Vec<T>* a, Vec<T>* y) {
  const int r = radixOf<kRadix>(circle), h = (r - 1) / 2;
  Vec<T> p[kHalfCapacity<kRadix>], q[kHalfCapacity<kRadix>];
  Vec<T> sum = a[0];
  for (int j = 1; j <= h; ++j) {
    p[j] = a[j] + a[r - j];
    q[j] = a[j] - a[r - j];
    sum = sum + p[j];
  }
  y[0] = sum;
  for (int k = 1; k <= h; ++k) {
    Vec<T> re = a[0], im = simd::zero<T>();
    for (int j = 1, at = 0; j <= h; ++j) {
      at += k;
      if (at >= r) at -= r;
      re = simd::mulAdd(simd::broadcast(circle.c[at]), p[j], re);
      im = simd::negMulAdd(simd::broadcast(circle.s[at]), q[j], im);
    }
    y[2 * k - 1] = re;
    y[2 * k] = im;
  }
}

// y[0..r-1] = the r reals whose half-complex spectrum is z.
template <int kRadix, class T>
VYX_RADIX_INLINE void realInverse(const Circle<T>& circle, const Vec<T>* z, Vec<T>* y) {
  const int r = radixOf<kRadix>(circle), h = (r - 1) / 2;
  Vec<T> re[kHalfCapacity<kRadix>], im[kHalfCapacity<kRadix>];
  Vec<T> sum = z[0];
  for (int k = 1; k <= h; ++k) {
    re[k] = z[2 * k - 1] + z[2 * k - 1];
    im[k] = z[2 * k] + z[2 * k];
    sum = sum + re[k];
  }
  y[0] = sum;
  for (int n = 1; n <= h; ++n) {
    Vec<T> even = z[0], odd = simd::zero<T>();
    for (int k = 1, at = 0; k <= h; ++k) {
      at += n;
      if (at >= r) at -= r;
      even = simd::mulAdd(simd::broadcast(circle.c[at]), re[k], even);
      odd = simd::negMulAdd(simd::broadcast(circle.s[at]), im[k], odd);
    }
    y[n] = even + odd;
    y[r - n] = even - odd;
  }
}

// y = the r-point forward DFT of t. The inverse DFT of t is y read backwards, y[r - n].
template <int kRadix, class T>
VYX_RADIX_INLINE void complexForward(const Circle<T>& circle, const Vec<T>* tRe, const Vec<T>* tIm,
                                     Vec<T>* yRe, Vec<T>* yIm) {
  const int r = radixOf<kRadix>(circle), h = (r - 1) / 2;
  Vec<T> uRe[kHalfCapacity<kRadix>], uIm[kHalfCapacity<kRadix>], vRe[kHalfCapacity<kRadix>],
      vIm[kHalfCapacity<kRadix>];
  Vec<T> sumRe = tRe[0], sumIm = tIm[0];
  for (int j = 1; j <= h; ++j) {
    uRe[j] = tRe[j] + tRe[r - j];
    uIm[j] = tIm[j] + tIm[r - j];
    vRe[j] = tRe[j] - tRe[r - j];
    vIm[j] = tIm[j] - tIm[r - j];
    sumRe = sumRe + uRe[j];
    sumIm = sumIm + uIm[j];
  }
  yRe[0] = sumRe;
  yIm[0] = sumIm;
  // y[k], y[r - k] = (m0 -+ m3) + i (m1 +- m2).
  for (int k = 1; k <= h; ++k) {
    Vec<T> m0 = tRe[0], m1 = tIm[0], m2 = simd::zero<T>(), m3 = simd::zero<T>();
    for (int j = 1, at = 0; j <= h; ++j) {
      at += k;
      if (at >= r) at -= r;
      const auto c = simd::broadcast(circle.c[at]), s = simd::broadcast(circle.s[at]);
      m0 = simd::mulAdd(c, uRe[j], m0);
      m1 = simd::mulAdd(c, uIm[j], m1);
      m2 = simd::negMulAdd(s, vRe[j], m2);
      m3 = simd::negMulAdd(s, vIm[j], m3);
    }
    yRe[k] = m0 - m3;
    yIm[k] = m1 + m2;
    yRe[r - k] = m0 + m3;
    yIm[r - k] = m1 - m2;
  }
}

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
struct Twiddle {
  Vec<T> re, im;
};
template <class T>
VYX_RADIX_INLINE Twiddle<T> twiddleOf(const T* twiddles, std::int64_t half, int j,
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
      count, 1, [&](Group<T>& g, std::int64_t b, std::int64_t) { g.add(b * span, 0); }, body);
}
template <class T, class Body>
VYX_RADIX_INLINE void forColumns(std::int64_t count, std::int64_t span, std::int64_t half,
                                 Body body) {
  forUnits<T>(
      count, half,
      [&](Group<T>& g, std::int64_t b, std::int64_t k) {
        g.add(b * span + 2 * k + 2, k, b * span - 2 * k - 2);
      },
      body);
}

}  // namespace detail

// Forward first stage: `count` groups of `sub` sub-blocks of radix r; sub-block (i, t) takes
// x[n] = src[perm[i] + t stride + n sub stride] and writes its half-complex spectrum at
// dst + (i sub + t) r.
template <int kRadix, std::floating_point T>
void firstForward(const Circle<T>& circle, const T* src, std::int64_t stride, T* dst,
                  std::int64_t sub, std::int64_t count, const std::int32_t* perm) {
  const int r = detail::radixOf<kRadix>(circle);
  detail::forUnits<T>(
      count, sub,
      [&](detail::Group<T>& g, std::int64_t i, std::int64_t t) {
        g.add(perm[i] + t * stride, (i * sub + t) * r);
      },
      [&](const detail::Group<T>& g) {
        Vec<T> a[detail::kCapacity<kRadix>], y[detail::kCapacity<kRadix>];
        for (int n = 0; n < r; ++n)
          a[n] = simd::gather(src, detail::at<T>(g.first, n * sub * stride));
        detail::realForward<kRadix>(circle, a, y);
        for (int e = 0; e < r; ++e)
          simd::scatterMasked(dst, g.mask(), detail::at<T>(g.second, e), y[e]);
      });
}

// Inverse last stage: the transpose of firstForward, half-complex blocks at src + (i sub + t) r
// to the samples dst[perm[i] + t stride + n sub stride].
template <int kRadix, std::floating_point T>
void lastInverse(const Circle<T>& circle, const T* src, std::int64_t stride, T* dst,
                 std::int64_t sub, std::int64_t count, const std::int32_t* perm) {
  const int r = detail::radixOf<kRadix>(circle);
  detail::forUnits<T>(
      count, sub,
      [&](detail::Group<T>& g, std::int64_t i, std::int64_t t) {
        g.add((i * sub + t) * r, perm[i] + t * stride);
      },
      [&](const detail::Group<T>& g) {
        Vec<T> z[detail::kCapacity<kRadix>], y[detail::kCapacity<kRadix>];
        for (int e = 0; e < r; ++e) z[e] = simd::gather(src, detail::at<T>(g.first, e));
        detail::realInverse<kRadix>(circle, z, y);
        for (int n = 0; n < r; ++n)
          simd::scatterMasked(dst, g.mask(), detail::at<T>(g.second, n * sub * stride), y[n]);
      });
}

// Forward middle stage of radix r over `count` blocks of r m: the r sub-blocks of length m at
// src + b r m + j m to one block at dst + b r m. twiddles: the record's half-column rows
// (radix/stage_twiddles.h).
template <int kRadix, std::floating_point T>
void midForward(const Circle<T>& circle, const T* src, T* dst, std::int64_t m, std::int64_t count,
                const T* twiddles) {
  const int r = detail::radixOf<kRadix>(circle), h = (r - 1) / 2;
  const std::int64_t span = r * m, half = (m - 1) / 2;
  detail::forColumnZero<T>(count, span, [&](const detail::Group<T>& g) {
    Vec<T> a[detail::kCapacity<kRadix>], y[detail::kCapacity<kRadix>];
    for (int j = 0; j < r; ++j) a[j] = simd::gather(src, detail::at<T>(g.first, j * m));
    detail::realForward<kRadix>(circle, a, y);
    simd::scatterMasked(dst, g.mask(), detail::at<T>(g.first, 0), y[0]);
    for (int k = 1; k <= h; ++k) {
      simd::scatterMasked(dst, g.mask(), detail::at<T>(g.first, 2 * m * k - 1), y[2 * k - 1]);
      simd::scatterMasked(dst, g.mask(), detail::at<T>(g.first, 2 * m * k), y[2 * k]);
    }
  });
  if (half == 0) return;
  detail::forColumns<T>(count, span, half, [&](const detail::Group<T>& g) {
    Vec<T> tRe[detail::kCapacity<kRadix>], tIm[detail::kCapacity<kRadix>],
        yRe[detail::kCapacity<kRadix>], yIm[detail::kCapacity<kRadix>];
    const auto column = simd::load(g.second);
    for (int j = 0; j < r; ++j) {
      const auto re = simd::gather(src, detail::at<T>(g.first, j * m - 1));
      const auto im = simd::gather(src, detail::at<T>(g.first, j * m));
      if (j == 0) {
        tRe[0] = re, tIm[0] = im;
        continue;
      }
      const auto w = detail::twiddleOf(twiddles, half, j, column);
      tRe[j] = simd::mulSub(w.re, re, w.im * im);
      tIm[j] = simd::mulAdd(w.re, im, w.im * re);
    }
    detail::complexForward<kRadix>(circle, tRe, tIm, yRe, yIm);
    const auto mask = g.mask();
    simd::scatterMasked(dst, mask, detail::at<T>(g.first, -1), yRe[0]);
    simd::scatterMasked(dst, mask, detail::at<T>(g.first, 0), yIm[0]);
    // Bin m k2 + k1 past the middle is stored as its conjugate, bin m (r - k2) - k1.
    for (int k = 1; k <= h; ++k) {
      simd::scatterMasked(dst, mask, detail::at<T>(g.first, 2 * m * k - 1), yRe[k]);
      simd::scatterMasked(dst, mask, detail::at<T>(g.first, 2 * m * k), yIm[k]);
      simd::scatterMasked(dst, mask, detail::at<T>(g.third, 2 * m * k - 1), yRe[r - k]);
      simd::scatterMasked(dst, mask, detail::at<T>(g.third, 2 * m * k), -yIm[r - k]);
    }
  });
}

// Inverse middle stage: the transpose of midForward, one block at src + b r m to its r
// sub-blocks at dst + b r m + n m.
template <int kRadix, std::floating_point T>
void midInverse(const Circle<T>& circle, const T* src, T* dst, std::int64_t m, std::int64_t count,
                const T* twiddles) {
  const int r = detail::radixOf<kRadix>(circle), h = (r - 1) / 2;
  const std::int64_t span = r * m, half = (m - 1) / 2;
  detail::forColumnZero<T>(count, span, [&](const detail::Group<T>& g) {
    Vec<T> z[detail::kCapacity<kRadix>], y[detail::kCapacity<kRadix>];
    z[0] = simd::gather(src, detail::at<T>(g.first, 0));
    for (int k = 1; k <= h; ++k) {
      z[2 * k - 1] = simd::gather(src, detail::at<T>(g.first, 2 * m * k - 1));
      z[2 * k] = simd::gather(src, detail::at<T>(g.first, 2 * m * k));
    }
    detail::realInverse<kRadix>(circle, z, y);
    for (int n = 0; n < r; ++n)
      simd::scatterMasked(dst, g.mask(), detail::at<T>(g.first, n * m), y[n]);
  });
  if (half == 0) return;
  detail::forColumns<T>(count, span, half, [&](const detail::Group<T>& g) {
    // Bins m j + k1 of the block, j = 0..h, stored; past the middle the conjugates of
    // bins m (r - j) - k1.
    Vec<T> tRe[detail::kCapacity<kRadix>], tIm[detail::kCapacity<kRadix>],
        zRe[detail::kCapacity<kRadix>], zIm[detail::kCapacity<kRadix>];
    const auto column = simd::load(g.second);
    for (int j = 0; j <= h; ++j) {
      tRe[j] = simd::gather(src, detail::at<T>(g.first, 2 * m * j - 1));
      tIm[j] = simd::gather(src, detail::at<T>(g.first, 2 * m * j));
      if (j == 0) continue;
      tRe[r - j] = simd::gather(src, detail::at<T>(g.third, 2 * m * j - 1));
      tIm[r - j] = -simd::gather(src, detail::at<T>(g.third, 2 * m * j));
    }
    // The inverse DFT: the forward one read backwards.
    detail::complexForward<kRadix>(circle, tRe, tIm, zRe, zIm);
    const auto mask = g.mask();
    simd::scatterMasked(dst, mask, detail::at<T>(g.first, -1), zRe[0]);
    simd::scatterMasked(dst, mask, detail::at<T>(g.first, 0), zIm[0]);
    for (int n = 1; n < r; ++n) {
      const auto w = detail::twiddleOf(twiddles, half, n, column);
      const Vec<T> re = zRe[r - n], im = zIm[r - n];
      simd::scatterMasked(dst, mask, detail::at<T>(g.first, n * m - 1),
                          simd::mulAdd(w.re, re, w.im * im));
      simd::scatterMasked(dst, mask, detail::at<T>(g.first, n * m),
                          simd::mulSub(w.re, im, w.im * re));
    }
  });
}

}  // namespace vyx::transform::odd
