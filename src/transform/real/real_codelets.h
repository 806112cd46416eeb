// Whole real transforms of 1, 2, 4, 8 and 16 points in straight-line code, between N real
// samples and the Perm layout:
//   forward  X[k] = scale * sum_n x[n] exp(-2 pi i n k / N)
//   inverse  x[n] = scale * sum_k X[k] exp(+2 pi i n k / N), X[N - k] = conj X[k]
// Each reads every input before it writes, so src may be dst. The scale multiplies the first
// stage, at 2 points its results (a scale of 1 changes no bit); no product is fused.
#pragma once

#include <concepts>
#include <cstdint>

namespace vyx::transform {

template <std::floating_point T>
struct RealCodeletConstants;
template <>
struct RealCodeletConstants<float> {
  static constexpr float halfRoot2 = 0.70710677f;  // cos(pi/4)
  static constexpr float root2 = 1.4142135f;       // 2 cos(pi/4)
  static constexpr float cosEighth = 0.9238795f;   // cos(pi/8)
  static constexpr float sinEighth = 0.38268343f;  // sin(pi/8)
};
template <>
struct RealCodeletConstants<double> {
  static constexpr double halfRoot2 = 0.7071067811865476;
  static constexpr double root2 = 1.4142135623730951;
  static constexpr double cosEighth = 0.9238795325112867;
  static constexpr double sinEighth = 0.3826834323650898;
};

// Where each codelet reads its inputs and stores its outputs: in(i) and out(i) give the element
// of the natural sample order or of the Perm order i; another layout maps them to its own.
struct InPerm {
  constexpr int operator()(int i) const { return i; }
};

// N = 2: (x0 + x1, x0 - x1) in both directions, the sum and the difference then scaled.
template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realTransform2(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  const T x0 = src[in(0)], x1 = src[in(1)];
  dst[out(0)] = (x0 + x1) * scale;
  dst[out(1)] = (x0 - x1) * scale;
}

template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realForward4(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  const T even = (src[in(0)] + src[in(2)]) * scale, odd = (src[in(1)] + src[in(3)]) * scale;
  const T re1 = (src[in(0)] - src[in(2)]) * scale, im1 = (src[in(3)] - src[in(1)]) * scale;
  dst[out(0)] = odd + even;
  dst[out(1)] = even - odd;
  dst[out(2)] = re1;
  dst[out(3)] = im1;
}

template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realInverse4(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  const T twice = T(2) * scale;
  const T sum = (src[in(0)] + src[in(1)]) * scale, difference = (src[in(0)] - src[in(1)]) * scale;
  const T re1 = twice * src[in(2)], im1 = twice * src[in(3)];
  dst[out(0)] = re1 + sum;
  dst[out(1)] = difference - im1;
  dst[out(2)] = sum - re1;
  dst[out(3)] = im1 + difference;
}

// The first stage pairs samples half a length apart:
//   a = x0 +- x4, b = x2 +- x6, c = x1 +- x5, d = x3 +- x7, h = cos(pi/4)
//   X0 = (a0 + b0) + (c0 + d0)           X4 = (a0 + b0) - (c0 + d0)
//   X2 = (a0 - b0) - i (c0 - d0)
//   X1 = (a1 + h (c1 - d1)) - i (b1 + h (c1 + d1))
//   X3 = (a1 - h (c1 - d1)) + i (b1 - h (c1 + d1))
template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realForward8(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  constexpr T h = RealCodeletConstants<T>::halfRoot2;
  const T a0 = (src[in(0)] + src[in(4)]) * scale, a1 = (src[in(0)] - src[in(4)]) * scale;
  const T b0 = (src[in(2)] + src[in(6)]) * scale, b1 = (src[in(2)] - src[in(6)]) * scale;
  const T c0 = (src[in(1)] + src[in(5)]) * scale, c1 = (src[in(1)] - src[in(5)]) * scale;
  const T d0 = (src[in(3)] + src[in(7)]) * scale, d1 = (src[in(3)] - src[in(7)]) * scale;
  const T ab = a0 + b0, cd = c0 + d0;
  const T rotatedDifference = h * (c1 - d1), rotatedSum = h * (c1 + d1);
  dst[out(0)] = ab + cd;
  dst[out(1)] = ab - cd;
  dst[out(2)] = a1 + rotatedDifference;
  dst[out(3)] = -(b1 + rotatedSum);
  dst[out(4)] = a0 - b0;
  dst[out(5)] = -(c0 - d0);
  dst[out(6)] = a1 - rotatedDifference;
  dst[out(7)] = b1 - rotatedSum;
}

// The forward eight-point scheme run backwards: with A = X0 + X4 and B = X0 - X4,
//   4 a0 = A + 2 Re X2    4 b0 = A - 2 Re X2    4 c0 = B - 2 Im X2    4 d0 = B + 2 Im X2
//   4 a1 = 2 (Re X1 + Re X3)    4 b1 = 2 (Im X3 - Im X1)
//   2 (c1 - d1) = sqrt2 (Re X1 - Re X3)    2 (c1 + d1) = -sqrt2 (Im X1 + Im X3)
// and x = (4a0 +- 4a1, 4c0 +- 4c1, 4b0 +- 4b1, 4d0 +- 4d1) in the order 0, 4; 1, 5; 2, 6; 3, 7.
template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realInverse8(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  const T twice = T(2) * scale, root2 = RealCodeletConstants<T>::root2 * scale;
  const T sum = (src[in(0)] + src[in(1)]) * scale, difference = (src[in(0)] - src[in(1)]) * scale;
  const T re2 = twice * src[in(4)], im2 = twice * src[in(5)];
  const T a0 = sum + re2, b0 = sum - re2, c0 = difference - im2, d0 = difference + im2;
  const T a1 = twice * (src[in(2)] + src[in(6)]), b1 = twice * (src[in(7)] - src[in(3)]);
  const T twiceCMinusD = root2 * (src[in(2)] - src[in(6)]),
          twiceCPlusD = -(root2 * (src[in(3)] + src[in(7)]));
  const T c1 = twiceCMinusD + twiceCPlusD, d1 = twiceCPlusD - twiceCMinusD;
  dst[out(0)] = a0 + a1;
  dst[out(4)] = a0 - a1;
  dst[out(2)] = b0 + b1;
  dst[out(6)] = b0 - b1;
  dst[out(1)] = c0 + c1;
  dst[out(5)] = c0 - c1;
  dst[out(3)] = d0 + d1;
  dst[out(7)] = d0 - d1;
}

// Sums s[n] = x[n] + x[n + 8] give the even bins as an eight-point real transform; the
// differences d[n] = x[n] - x[n + 8] give the odd bins q = 1, 3, 5, 7, with p = d[n] - d[8 - n]
// and m = d[n] + d[8 - n] (n = 1, 2, 3) and C, S = cos, sin(pi/8):
//   Re X1, X7 = (d0 + h p2) +- (C p1 + S p3)     Re X3, X5 = (d0 - h p2) +- (S p1 - C p3)
//   Im X1, X7 = -+(d4 + h m2) - (S m1 + C m3)    Im X3, X5 = +-(d4 - h m2) - (C m1 - S m3)
template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realForward16(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  using K = RealCodeletConstants<T>;
  T sums[8], d[8];
  for (int n = 0; n < 8; ++n) {
    sums[n] = src[in(n)] + src[in(n + 8)];
    d[n] = (src[in(n)] - src[in(n + 8)]) * scale;
  }
  T even[8];
  realForward8(sums, even, scale);
  const T p1 = d[1] - d[7], p2 = d[2] - d[6], p3 = d[3] - d[5];
  const T m1 = d[1] + d[7], m2 = d[2] + d[6], m3 = d[3] + d[5];
  const T reLow = d[0] + K::halfRoot2 * p2, reHigh = d[0] - K::halfRoot2 * p2;
  const T imLow = d[4] + K::halfRoot2 * m2, imHigh = d[4] - K::halfRoot2 * m2;
  const T re17 = K::cosEighth * p1 + K::sinEighth * p3;
  const T re35 = K::sinEighth * p1 - K::cosEighth * p3;
  const T im17 = K::sinEighth * m1 + K::cosEighth * m3;
  const T im35 = K::cosEighth * m1 - K::sinEighth * m3;
  dst[out(0)] = even[0];
  dst[out(1)] = even[1];
  dst[out(2)] = reLow + re17;  // bin 1
  dst[out(3)] = -imLow - im17;
  dst[out(4)] = even[2];  // bin 2
  dst[out(5)] = even[3];
  dst[out(6)] = reHigh + re35;  // bin 3
  dst[out(7)] = imHigh - im35;
  dst[out(8)] = even[4];  // bin 4
  dst[out(9)] = even[5];
  dst[out(10)] = reHigh - re35;  // bin 5
  dst[out(11)] = -imHigh - im35;
  dst[out(12)] = even[6];  // bin 6
  dst[out(13)] = even[7];
  dst[out(14)] = reLow - re17;  // bin 7
  dst[out(15)] = imLow - im17;
}

// x[n] = E[n] + O[n] and x[n + 8] = E[n] - O[n], E the eight-point inverse of the even bins and
// O[n] = 2 sum over q = 1, 3, 5, 7 of (Re Xq cos(pi n q / 8) - Im Xq sin(pi n q / 8)):
//   O[0] = 2 (R1 + R3 + R5 + R7)        O[4] = -2 ((I1 + I5) - (I3 + I7))
//   O[n], O[8 - n] = +-P_n - Q_n for n = 1, 2, 3, with
//   P_1 = 2 (C (R1 - R7) + S (R3 - R5))    Q_1 = 2 (S (I1 + I7) + C (I3 + I5))
//   P_2 = 2h ((R1 + R7) - (R3 + R5))       Q_2 = 2h ((I1 - I7) + (I3 - I5))
//   P_3 = 2 (S (R1 - R7) - C (R3 - R5))    Q_3 = 2 (C (I1 + I7) - S (I3 + I5))
template <std::floating_point T, class In = InPerm, class Out = InPerm>
inline void realInverse16(const T* src, T* dst, T scale, In in = {}, Out out = {}) {
  using K = RealCodeletConstants<T>;
  const T evenBins[8] = {src[in(0)], src[in(1)], src[in(4)],  src[in(5)],
                         src[in(8)], src[in(9)], src[in(12)], src[in(13)]};
  const T twice = T(2) * scale, root2 = K::root2 * scale;
  const T r1 = src[in(2)], i1 = src[in(3)], r3 = src[in(6)], i3 = src[in(7)];
  const T r5 = src[in(10)], i5 = src[in(11)], r7 = src[in(14)], i7 = src[in(15)];
  const T rDiff17 = r1 - r7, rDiff35 = r3 - r5, iSum17 = i1 + i7, iSum35 = i3 + i5;
  const T odd0 = twice * ((r1 + r7) + (r3 + r5));
  const T odd4 = -(twice * ((i1 + i5) - (i3 + i7)));
  const T p1 = twice * (K::cosEighth * rDiff17 + K::sinEighth * rDiff35);
  const T q1 = twice * (K::sinEighth * iSum17 + K::cosEighth * iSum35);
  const T p2 = root2 * ((r1 + r7) - (r3 + r5));
  const T q2 = root2 * ((i1 - i7) + (i3 - i5));
  const T p3 = twice * (K::sinEighth * rDiff17 - K::cosEighth * rDiff35);
  const T q3 = twice * (K::cosEighth * iSum17 - K::sinEighth * iSum35);
  const T odd[8] = {odd0, p1 - q1, p2 - q2, p3 - q3, odd4, -p3 - q3, -p2 - q2, -p1 - q1};
  T even[8];
  realInverse8(evenBins, even, scale);
  for (int n = 0; n < 8; ++n) {
    dst[out(n)] = even[n] + odd[n];
    dst[out(n + 8)] = even[n] - odd[n];
  }
}

// The real transform of 2^order points, order 0 to 4, forward to Perm or inverse from Perm.
template <std::floating_point T>
inline void realCodelet(bool forward, int order, const T* src, T* dst, T scale) {
  switch (order) {
    case 0:
      dst[0] = src[0] * scale;
      return;
    case 1:
      return realTransform2(src, dst, scale);
    case 2:
      return forward ? realForward4(src, dst, scale) : realInverse4(src, dst, scale);
    case 3:
      return forward ? realForward8(src, dst, scale) : realInverse8(src, dst, scale);
    default:
      return forward ? realForward16(src, dst, scale) : realInverse16(src, dst, scale);
  }
}

}  // namespace vyx::transform
