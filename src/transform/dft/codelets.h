// The DFT codelets: straight-line transforms of 3, 5, 6, 7 and 9 to 15 points, one template over
// length, direction, scaling, precision and layout, with every rounding fixed:
//   forward X[k] = scale sum_n x[n] exp(-2 pi i n k / N), inverse the conjugate roots.
//
// The odd primes fold the definition by symmetric pairs, with s_k = x[k] + x[N-k] and
// d_k = x[k] - x[N-k], k = 1..M, M = (N-1)/2, and c(m,k), t(m,k) = cos, sin(2 pi m k / N):
//   A_m = x[0] + sum_k c(m,k) s_k,  T_m = sum_k t(m,k) d_k,
//   forward X[m] = A_m - i T_m, X[N-m] = A_m + i T_m; inverse the two exchanged.
// Each sum is a chain, one rounding a step: product-first (the first product rounded, the rest
// fused, a cosine sum finished by + x[0]) or accumulating (x[0] first, every product fused).
// Split and interleaved data differ in the chains' term orders, in the association of X[0] and
// in where the scale enters: the split members scale x[0] and every s_k and d_k first (at three
// points the sine constant instead), the interleaved ones scale the results.
//
// The composite lengths reuse the 3- and 5-point forms: 6, 10 and 14 = 2 p and 12 = 3 x 4 and
// 15 = 5 x 3 by the prime-factor maps (no twiddles), 9 = 3 x 3 with four twiddle products.
//
// Every input is read before the first store, so the destination may be the source.
//
// The plans' table of every length from 1 to 16 holds these and, at 1, 2, 4, 8 and 16 points,
// the power-of-two plan's codelets (fft/codelet.h).
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "transform/dft/direct.h"
#include "transform/fft/codelet.h"
#include "transform/radix/constants.h"
#include "transform/radix/stage_table.h"

namespace vyx::dft {

using radix::Layout;

// One complex value, the butterflies' planar type on single parts: every operation rounds each
// part once.
template <std::floating_point T>
using Point = radix::Split<T, T>;

namespace codelet {

namespace c = radix::constants;

// cos and sin of 2 pi j / N, j = 1..M, as stored: some a unit or two off the nearest double.
struct Roots {
  double cosine[6];
  double sine[6];
};
constexpr Roots rootsOf(int n) {
  switch (n) {
    case 3:
      return {{-0.5}, {c::kSinPiThird}};
    case 5:
      return {{c::kCos2Pi5, -c::kCosPi5}, {c::kSin2Pi5, -c::kMinusSinPi5}};
    case 7:
      return {{c::kSplitSevenCos[0], c::kSplitSevenCos[1], c::kSplitSevenCos[2]},
              {c::kSplitSevenSin[0], c::kSplitSevenSin[1], c::kSplitSevenSin[2]}};
    case 11: {
      Roots roots{};
      for (int j = 0; j < 5; ++j) {
        roots.cosine[j] = c::kSplitElevenCos[j];
        roots.sine[j] = c::kSplitElevenSin[j];
      }
      return roots;
    }
    default: {
      Roots roots{};
      for (int j = 0; j < 6; ++j) {
        roots.cosine[j] = c::kSplitThirteenCos[j];
        roots.sine[j] = c::kSplitThirteenSin[j];
      }
      return roots;
    }
  }
}

// c(m,k) and t(m,k) from the stored magnitudes: r = m k mod N folded onto 1..M.
constexpr double coefficient(int n, bool sine, int m, int k) {
  const int r = m * k % n, half = (n - 1) / 2;
  const Roots roots = rootsOf(n);
  if (!sine) return roots.cosine[(r <= half ? r : n - r) - 1];
  return r <= half ? roots.sine[r - 1] : -roots.sine[n - r - 1];
}

// A chain's terms k in order. Interleaved data starts with term 2 and takes term 1 second where
// term 1's coefficient is positive and term 2's negative; split data keeps its own orders.
struct Chain {
  int terms[6];
  bool accumulating;  // x[0] first (cosine sums only)
};
constexpr Chain chainOf(int n, Layout layout, bool sine, int m) {
  const int half = (n - 1) / 2;
  Chain chain{{1, 2, 3, 4, 5, 6}, !sine && (n == 3 || (layout == Layout::split && n != 5))};
  if (layout == Layout::interleaved) {
    if (half >= 2 && coefficient(n, sine, m, 1) > 0 && coefficient(n, sine, m, 2) < 0) {
      chain.terms[0] = 2;
      chain.terms[1] = 1;
    }
    return chain;
  }
  const auto order = [&](std::array<int, 6> terms) {
    for (std::size_t i = 0; i < 6; ++i) chain.terms[i] = terms[i];
  };
  if (n == 5 && m == 1) order({2, 1});
  if (n == 7 && sine && m == 1) order({2, 1, 3});
  if (n == 7 && sine && m == 2) order({2, 3, 1});
  if (n == 11 && sine && m == 2) order({2, 1, 3, 4, 5});
  if (n == 13 && sine && m == 4) order({4, 1, 2, 3, 5, 6});
  return chain;
}

// The chains of one length and layout, m = 1..M, with their coefficients in term order.
// kSplitFirstSine: T_1 in the split order whatever the layout.
template <int kN, Layout kLayout, bool kSplitFirstSine>
struct ChainTable {
  Chain cosine[7]{};
  Chain sine[7]{};
  double cosineValue[7][6]{};
  double sineValue[7][6]{};
  constexpr ChainTable() {
    for (int m = 1; m <= kN / 2; ++m) {
      cosine[m] = chainOf(kN, kLayout, false, m);
      sine[m] = chainOf(kN, kSplitFirstSine && m == 1 ? Layout::split : kLayout, true, m);
      for (int i = 0; i < kN / 2; ++i) {
        cosineValue[m][i] = coefficient(kN, false, m, cosine[m].terms[i]);
        sineValue[m][i] = coefficient(kN, true, m, sine[m].terms[i]);
      }
    }
  }
};

// Neighbours added in pairs from the left, an odd last one carried, until one value remains.
template <class T>
VYX_RADIX_INLINE Point<T> pairwise(Point<T>* v, int count) {
  while (count > 1) {
    for (int i = 0; i < count / 2; ++i) v[i] = v[2 * i] + v[2 * i + 1];
    if (count % 2 == 1) v[count / 2] = v[count - 1];
    count = (count + 1) / 2;
  }
  return v[0];
}

// The folded sums of an odd prime n on the inputs u[0..n-1]: y0 = X[0], a[m] = A_m and
// t[m] = T_m. kPrescaled: the split scaled form, x[0], s_k and d_k scaled first.
template <std::floating_point T, int kN>
struct Folded {
  Point<T> y0;
  Point<T> a[7];  // m = 1..M
  Point<T> t[7];
};

template <int kN, Layout kLayout, bool kSplitFirstSine>
inline constexpr ChainTable<kN, kLayout, kSplitFirstSine> kChainTable{};

// A_m and T_m of one m, each term's index and coefficient a constant.
template <int kN, Layout kLayout, bool kPrescaled, bool kSplitFirstSine, int kM,
          std::floating_point T>
VYX_RADIX_INLINE void chain(const Point<T>* s, const Point<T>* d, Point<T> x0, T sineScale,
                            Folded<T, kN>& out) {
  constexpr auto& kTable = kChainTable<kN, kLayout, kSplitFirstSine>;
  constexpr Chain kCosine = kTable.cosine[kM], kSine = kTable.sine[kM];
  const auto sineOf = [&](int i) {
    return kPrescaled && kN == 3 ? sineScale : static_cast<T>(kTable.sineValue[kM][i]);
  };
  const auto cosineOf = [](int i) { return static_cast<T>(kTable.cosineValue[kM][i]); };
  Point<T> p = kCosine.accumulating ? radix::mulAdd(s[kCosine.terms[0]], cosineOf(0), x0)
                                    : s[kCosine.terms[0]] * cosineOf(0);
  Point<T> q = d[kSine.terms[0]] * sineOf(0);
  for (int i = 1; i < kN / 2; ++i) {
    p = radix::mulAdd(s[kCosine.terms[i]], cosineOf(i), p);
    q = radix::mulAdd(d[kSine.terms[i]], sineOf(i), q);
  }
  out.a[kM] = kCosine.accumulating ? p : x0 + p;
  out.t[kM] = q;
}
template <int kN, Layout kLayout, bool kPrescaled, bool kSplitFirstSine, std::floating_point T,
          int... kRow>
VYX_RADIX_INLINE void chains(const Point<T>* s, const Point<T>* d, Point<T> x0, T sineScale,
                             Folded<T, kN>& out, std::integer_sequence<int, kRow...>) {
  (chain<kN, kLayout, kPrescaled, kSplitFirstSine, kRow + 1>(s, d, x0, sineScale, out), ...);
}

template <int kN, Layout kLayout, bool kPrescaled, bool kSplitFirstSine = false,
          std::floating_point T>
VYX_RADIX_INLINE Folded<T, kN> fold(const Point<T>* u, T scale) {
  constexpr int kHalf = kN / 2;
  Point<T> x0 = u[0], s[7], d[7];
  for (int k = 1; k <= kHalf; ++k) {
    s[k] = u[k] + u[kN - k];
    d[k] = u[k] - u[kN - k];
  }
  Folded<T, kN> out;
  Point<T> sums[7];
  if constexpr (kLayout == Layout::interleaved) {
    Point<T> sum = s[1];
    for (int k = 2; k <= kHalf; ++k) sum = sum + s[k];
    out.y0 = sum + x0;
  } else if constexpr (kPrescaled) {
    x0 = x0 * scale;
    sums[0] = x0;
    for (int k = 1; k <= kHalf; ++k) {
      s[k] = s[k] * scale;
      if (kN != 3) d[k] = d[k] * scale;
      sums[k] = s[k];
    }
    out.y0 = pairwise(sums, kHalf + 1);
  } else {
    for (int k = 1; k <= kHalf; ++k) sums[k - 1] = s[k];
    sums[kHalf] = x0;
    out.y0 = pairwise(sums, kHalf + 1);
    if constexpr (kN >= 11) {  // the imaginary part adds x[0] last
      Point<T> inner[6];
      for (int k = 1; k <= kHalf; ++k) inner[k - 1] = s[k];
      out.y0.im = pairwise(inner, kHalf).im + x0.im;
    }
  }
  // Three points with the scale folded into the sine constant, rounded once.
  const T sineScale = kPrescaled && kN == 3 ? scale * static_cast<T>(c::kSinPiThird) : T(1);
  chains<kN, kLayout, kPrescaled, kSplitFirstSine>(s, d, x0, sineScale, out,
                                                   std::make_integer_sequence<int, kHalf>{});
  return out;
}

// The transform of an odd prime n from its folded sums, in natural order.
template <radix::Direction kDirection, int kN, std::floating_point T>
VYX_RADIX_INLINE void unfold(const Folded<T, kN>& f, Point<T>* y) {
  y[0] = f.y0;
  for (int m = 1; m <= kN / 2; ++m) {
    y[m] = radix::addSigmaI<kDirection>(f.a[m], f.t[m]);
    y[kN - m] = radix::subSigmaI<kDirection>(f.a[m], f.t[m]);
  }
}

// The p-point transform of u in natural order, the split scaled form when kPrescaled.
template <radix::Direction kDirection, int kN, Layout kLayout, bool kPrescaled,
          bool kSplitFirstSine = false, std::floating_point T>
VYX_RADIX_INLINE void prime(const Point<T>* u, Point<T>* y, T scale) {
  unfold<kDirection>(fold<kN, kLayout, kPrescaled, kSplitFirstSine>(u, scale), y);
}

// The 4-point transform.
template <radix::Direction kDirection, std::floating_point T>
VYX_RADIX_INLINE void four(const Point<T>* u, Point<T>* y) {
  const Point<T> p = u[0] + u[2], q = u[0] - u[2], r = u[1] + u[3], s = u[1] - u[3];
  y[0] = p + r;
  y[2] = p - r;
  y[1] = radix::addSigmaI<kDirection>(q, s);
  y[3] = radix::subSigmaI<kDirection>(q, s);
}

// cos and sin of 2 pi j / 9, j = 1, 2, 4, each the nearest double.
inline constexpr double kNineCos[] = {0x1.8836fa2cf5039p-1, 0x1.63a1a7e0b738ap-3,
                                      -0x1.e11f642522d1cp-1};
inline constexpr double kNineSin[] = {0x1.491b7523c161dp-1, 0x1.f838b8c811c17p-1,
                                      0x1.5e3a8748a0bf5p-2};

// y w^j for the root w = exp(sigma 2 pi i / 9) (j = 1, 2, 4 as row 0, 1, 2 of the tables).
// Split forward data rounds the cosine product first, but in the imaginary part of w and w^2;
// all else rounds the sine product first.
template <radix::Direction kDirection, Layout kLayout, int kRow, std::floating_point T>
VYX_RADIX_INLINE Point<T> rotateNinth(Point<T> y) {
  const T cosine = static_cast<T>(kNineCos[kRow]), sine = static_cast<T>(kNineSin[kRow]);
  if constexpr (kDirection == radix::Direction::forward && kLayout == Layout::split) {
    const T re = std::fma(sine, y.im, cosine * y.re);
    const T im =
        kRow < 2 ? std::fma(cosine, y.im, -(sine * y.re)) : std::fma(-sine, y.re, cosine * y.im);
    return {re, im};
  } else {
    constexpr T sigma = kDirection == radix::Direction::inverse ? T(1) : T(-1);
    return {std::fma(cosine, y.re, -sigma * (sine * y.im)),
            std::fma(cosine, y.im, sigma * (sine * y.re))};
  }
}

}  // namespace codelet

// The codelet of kN points on interleaved (PairData) or split (SplitData) data, scaled by scale
// when kScaled.
template <int kN, radix::Direction kDirection, bool kScaled, std::floating_point T, class Data>
void dftCodelet(const Data& data, T scale) {
  using codelet::prime;
  constexpr Layout kLayout =
      std::is_same_v<Data, SplitData<T>> ? Layout::split : Layout::interleaved;
  constexpr bool kPrescaled = kScaled && kLayout == Layout::split;
  Point<T> x[15], y[15];
  for (int k = 0; k < kN; ++k) x[k] = {data.re(k), data.im(k)};
  // Interleaved data scales the results, single precision 2 p lengths their half transforms.
  bool scaleResults = kScaled && kLayout == Layout::interleaved;
  if constexpr (kN == 3 || kN == 5 || kN == 7 || kN == 11 || kN == 13) {
    prime<kDirection, kN, kLayout, kPrescaled>(x, y, scale);
  } else if constexpr (kN == 6 || kN == 10 || kN == 14) {
    // Even samples x[2 m] and odd ones x[p + 2 m]; p two-point butterflies without twiddles, the
    // sum of butterfly m to (p + 1) m mod N, the difference p further.
    constexpr int kP = kN / 2;
    Point<T> even[7], odd[7], evenOut[7], oddOut[7];
    for (int m = 0; m < kP; ++m) {
      even[m] = x[2 * m];
      odd[m] = x[(kP + 2 * m) % kN];
    }
    prime<kDirection, kP, kLayout, kPrescaled>(even, evenOut, scale);
    prime<kDirection, kP, kLayout, kPrescaled>(odd, oddOut, scale);
    if (scaleResults && sizeof(T) == 4) {
      for (int m = 0; m < kP; ++m) {
        evenOut[m] = evenOut[m] * scale;
        oddOut[m] = oddOut[m] * scale;
      }
      scaleResults = false;
    }
    for (int m = 0; m < kP; ++m) {
      const int k = (kP + 1) * m % kN;
      y[k] = evenOut[m] + oddOut[m];
      y[(k + kP) % kN] = evenOut[m] - oddOut[m];
    }
  } else if constexpr (kN == 9) {
    // Rows {r, r + 3, r + 6}, the twiddles w^(r q), columns.
    Point<T> rows[3][3];
    radix::unroll<3>([&](auto r) {
      const Point<T> u[3] = {x[r], x[r + 3], x[r + 6]};
      prime<kDirection, 3, kLayout, kPrescaled>(u, rows[r], scale);
    });
    rows[1][1] = codelet::rotateNinth<kDirection, kLayout, 0>(rows[1][1]);
    rows[1][2] = codelet::rotateNinth<kDirection, kLayout, 1>(rows[1][2]);
    rows[2][1] = codelet::rotateNinth<kDirection, kLayout, 1>(rows[2][1]);
    rows[2][2] = codelet::rotateNinth<kDirection, kLayout, 2>(rows[2][2]);
    radix::unroll<3>([&](auto q) {
      const Point<T> u[3] = {rows[0][q], rows[1][q], rows[2][q]};
      Point<T> column[3];
      prime<kDirection, 3, kLayout, false>(u, column, scale);
      for (int k = 0; k < 3; ++k) y[q + 3 * k] = column[k];
    });
  } else if constexpr (kN == 12) {
    // 3 x 4: groups x[(4 p + 3 g) mod 12], outputs to (4 k1 + 9 k2) mod 12.
    Point<T> groups[4][3];
    radix::unroll<4>([&](auto g) {
      Point<T> u[3];
      for (int p = 0; p < 3; ++p) u[p] = x[(4 * p + 3 * g) % 12];
      prime<kDirection, 3, kLayout, kPrescaled>(u, groups[g], scale);
    });
    radix::unroll<3>([&](auto k1) {
      const Point<T> u[4] = {groups[0][k1], groups[1][k1], groups[2][k1], groups[3][k1]};
      Point<T> column[4];
      codelet::four<kDirection>(u, column);
      for (int k2 = 0; k2 < 4; ++k2) y[(4 * k1 + 9 * k2) % 12] = column[k2];
    });
  } else {
    static_assert(kN == 15);
    // 5 x 3: groups x[(5 g + 3 p) mod 15], outputs to (10 k1 + 6 k2) mod 15. Interleaved double
    // data sums T_1 of group 1 in the split order.
    constexpr bool kDouble = sizeof(T) == 8 && kLayout == Layout::interleaved;
    Point<T> groups[3][5];
    radix::unroll<3>([&](auto g) {
      Point<T> u[5];
      for (int p = 0; p < 5; ++p) u[p] = x[(5 * g + 3 * p) % 15];
      prime<kDirection, 5, kLayout, kPrescaled, kDouble && g == 1>(u, groups[g], scale);
    });
    radix::unroll<5>([&](auto k2) {
      const Point<T> u[3] = {groups[0][k2], groups[1][k2], groups[2][k2]};
      Point<T> column[3];
      prime<kDirection, 3, kLayout, false>(u, column, scale);
      for (int k1 = 0; k1 < 3; ++k1) y[(10 * k1 + 6 * k2) % 15] = column[k1];
    });
  }
  if (scaleResults)
    for (int k = 0; k < kN; ++k) y[k] = y[k] * scale;
  for (int k = 0; k < kN; ++k) {
    if constexpr (kLayout == Layout::split) {
      data.dstRe[k] = y[k].re;
      data.dstIm[k] = y[k].im;
    } else {
      data.dst[2 * k] = y[k].re;
      data.dst[2 * k + 1] = y[k].im;
    }
  }
}

// The codelets by length, null where there is none.
template <radix::Direction kDirection, bool kScaled, std::floating_point T, class Data>
using DftCodelet = void (*)(const Data&, T);
template <radix::Direction kDirection, bool kScaled, std::floating_point T, class Data>
inline constexpr DftCodelet<kDirection, kScaled, T, Data> kDftCodelets[16] = {
    nullptr,
    nullptr,
    nullptr,
    &dftCodelet<3, kDirection, kScaled, T, Data>,
    nullptr,
    &dftCodelet<5, kDirection, kScaled, T, Data>,
    &dftCodelet<6, kDirection, kScaled, T, Data>,
    &dftCodelet<7, kDirection, kScaled, T, Data>,
    nullptr,
    &dftCodelet<9, kDirection, kScaled, T, Data>,
    &dftCodelet<10, kDirection, kScaled, T, Data>,
    &dftCodelet<11, kDirection, kScaled, T, Data>,
    &dftCodelet<12, kDirection, kScaled, T, Data>,
    &dftCodelet<13, kDirection, kScaled, T, Data>,
    &dftCodelet<14, kDirection, kScaled, T, Data>,
    &dftCodelet<15, kDirection, kScaled, T, Data>,
};

// 2^kOrder points: the power-of-two plan's codelet, so that 1, 2, 4, 8 and 16 points give a
// power-of-two plan's bits.
template <int kOrder, radix::Direction kDirection, bool kScaled, std::floating_point T, class Data>
VYX_RADIX_FLATTEN void powerOfTwoCodelet(const Data& data, T scale) {
  if constexpr (std::is_same_v<Data, SplitData<T>>)
    fft::codeletTransform<T, kDirection, kOrder, kScaled, true>(
        {const_cast<T*>(data.srcRe), const_cast<T*>(data.srcIm)}, {data.dstRe, data.dstIm}, scale);
  else
    fft::codeletTransform<T, kDirection, kOrder, kScaled, false>(
        {const_cast<T*>(data.src), nullptr}, {data.dst, nullptr}, scale);
}

// The transforms of 1 to 16 points, entry N - 1 for N points.
template <radix::Direction kDirection, bool kScaled, std::floating_point T, class Data>
inline constexpr DftCodelet<kDirection, kScaled, T, Data> kDftCodeletTable[16] = {
    &powerOfTwoCodelet<0, kDirection, kScaled, T, Data>,
    &powerOfTwoCodelet<1, kDirection, kScaled, T, Data>,
    kDftCodelets<kDirection, kScaled, T, Data>[3],
    &powerOfTwoCodelet<2, kDirection, kScaled, T, Data>,
    kDftCodelets<kDirection, kScaled, T, Data>[5],
    kDftCodelets<kDirection, kScaled, T, Data>[6],
    kDftCodelets<kDirection, kScaled, T, Data>[7],
    &powerOfTwoCodelet<3, kDirection, kScaled, T, Data>,
    kDftCodelets<kDirection, kScaled, T, Data>[9],
    kDftCodelets<kDirection, kScaled, T, Data>[10],
    kDftCodelets<kDirection, kScaled, T, Data>[11],
    kDftCodelets<kDirection, kScaled, T, Data>[12],
    kDftCodelets<kDirection, kScaled, T, Data>[13],
    kDftCodelets<kDirection, kScaled, T, Data>[14],
    kDftCodelets<kDirection, kScaled, T, Data>[15],
    &powerOfTwoCodelet<4, kDirection, kScaled, T, Data>,
};

}  // namespace vyx::dft
