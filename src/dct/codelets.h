// Straight-line DCTs of 1, 2, 4 and 8 points, scale factors included.
//
// Each reads all its inputs before it writes an output, so the source may be the destination.
// Each two-term combination is one product and one fused multiply-add.
#pragma once

#include <cmath>

#include "dct/dct_object.h"

namespace vyx::dct {

template <class T>
struct CodeletConstants {
  static constexpr T r = static_cast<T>(0.7071067811865475244008L);    // 1/sqrt 2
  static constexpr T c4a = static_cast<T>(0.6532814824381882639283L);  // cos(pi/8)/sqrt 2
  static constexpr T c4b = static_cast<T>(0.2705980500730984921999L);  // sin(pi/8)/sqrt 2
  static constexpr T q = static_cast<T>(0.3535533905932737622004L);    // 1/(2 sqrt 2)
  static constexpr T c8a = static_cast<T>(0.4619397662556433780641L);  // cos(pi/8)/2
  static constexpr T c8b = static_cast<T>(0.1913417161825448858642L);  // sin(pi/8)/2
  static constexpr T c1 = static_cast<T>(0.3467599613305368654554L);   // cos(pi/16)/(2 sqrt 2)
  static constexpr T s1 = static_cast<T>(0.06897484482073575308399L);  // sin(pi/16)/(2 sqrt 2)
  static constexpr T c3 = static_cast<T>(0.2939689006048396792436L);   // cos(3pi/16)/(2 sqrt 2)
  static constexpr T s3 = static_cast<T>(0.1964237395967755453195L);   // sin(3pi/16)/(2 sqrt 2)
  static constexpr T t = static_cast<T>(1.414213562373095048802L);     // sqrt 2
};

// a·b + c·d: the first product rounded, the second fused onto it.
template <class T>
inline T twoTerms(T a, T b, T c, T d) {
  return std::fma(c, d, a * b);
}

// One element: shared with the FFT engine's length-1 entries in form.
template <class T>
void ownsCopyOne(const T* src, T* dst) {
  *dst = *src;
}

// Length 2 is its own inverse.
template <class T>
void ownsDCTCodelet2(const T* src, T* dst) {
  using K = CodeletConstants<T>;
  const T a = K::r * src[0], b = K::r * src[1];
  dst[0] = b + a;
  dst[1] = a - b;
}

template <class T, Direction kDirection>
void ownsDCTCodelet4(const T* src, T* dst) {
  using K = CodeletConstants<T>;
  if constexpr (kDirection == Direction::forward) {
    const T s = src[0] + src[3], d = src[0] - src[3], u = src[1] + src[2], v = src[1] - src[2];
    dst[0] = (u + s) * T(0.5);
    dst[2] = (s - u) * T(0.5);
    dst[1] = twoTerms(K::c4a, d, K::c4b, v);
    dst[3] = twoTerms(K::c4b, d, -K::c4a, v);
  } else {
    const T x0 = src[0], x1 = src[1], x2 = src[2], x3 = src[3];
    const T e0 = twoTerms(T(0.5), x2, T(0.5), x0), e1 = twoTerms(T(0.5), x0, T(-0.5), x2);
    const T o0 = twoTerms(K::c4a, x1, K::c4b, x3), o1 = twoTerms(K::c4b, x1, -K::c4a, x3);
    dst[0] = o0 + e0;
    dst[1] = o1 + e1;
    dst[2] = e1 - o1;
    dst[3] = e0 - o0;
  }
}

template <class T, Direction kDirection>
void ownsDCTCodelet8(const T* src, T* dst) {
  using K = CodeletConstants<T>;
  if constexpr (kDirection == Direction::forward) {
    const T s0 = src[0] + src[7], s1 = src[1] + src[6], s2 = src[2] + src[5], s3 = src[3] + src[4];
    const T d0 = src[0] - src[7], d1 = src[1] - src[6], d2 = src[2] - src[5], d3 = src[3] - src[4];
    const T a = s0 + s3, b = s1 + s2, c = s0 - s3, d = s1 - s2;
    const T sum12 = d1 + d2, diff12 = d1 - d2;
    const T oddA = std::fma(K::t, d0, sum12), oddB = std::fma(K::t, d0, -sum12);
    const T oddC = std::fma(K::t, d3, diff12), oddD = std::fma(K::t, d3, -diff12);
    dst[0] = (a + b) * K::q;
    dst[4] = (a - b) * K::q;
    dst[2] = twoTerms(K::c8a, c, K::c8b, d);
    dst[6] = twoTerms(K::c8b, c, -K::c8a, d);
    dst[1] = twoTerms(K::c1, oddA, K::s1, oddC);
    dst[7] = twoTerms(K::s1, oddA, -K::c1, oddC);
    dst[3] = twoTerms(K::c3, oddB, -K::s3, oddD);
    dst[5] = twoTerms(K::s3, oddB, K::c3, oddD);
  } else {
    const T x0 = src[0], x1 = src[1], x2 = src[2], x3 = src[3];
    const T x4 = src[4], x5 = src[5], x6 = src[6], x7 = src[7];
    const T a = K::q * x0, b = K::q * x4, s = a + b, d = a - b;
    const T r2 = twoTerms(K::c8a, x2, K::c8b, x6), t2 = twoTerms(K::c8b, x2, -K::c8a, x6);
    const T p1 = twoTerms(K::c1, x1, K::s1, x7), q1 = twoTerms(K::s1, x1, -K::c1, x7);
    const T p3 = twoTerms(K::c3, x3, K::s3, x5), q3 = twoTerms(K::c3, x5, -K::s3, x3);
    const T e0 = r2 + s, e1 = t2 + d, e2 = d - t2, e3 = s - r2;
    const T p = K::t * (p1 + p3), q = K::t * (q1 + q3);
    const T f1 = (p1 - p3) + (q1 - q3), f2 = (p1 - p3) - (q1 - q3);
    dst[0] = e0 + p;
    dst[7] = e0 - p;
    dst[1] = e1 + f1;
    dst[6] = e1 - f1;
    dst[2] = e2 + f2;
    dst[5] = e2 - f2;
    dst[3] = e3 + q;
    dst[4] = e3 - q;
  }
}

template <class T>
using DctCodelet = void (*)(const T*, T*);

// One slot per length from 1 to 8; the lengths that are not 1, 2, 4 or 8 never reach theirs.
template <class T, Direction kDirection>
inline constexpr DctCodelet<T> kDctCodelets[9] = {nullptr,
                                                  ownsCopyOne<T>,
                                                  ownsDCTCodelet2<T>,
                                                  nullptr,
                                                  ownsDCTCodelet4<T, kDirection>,
                                                  nullptr,
                                                  nullptr,
                                                  nullptr,
                                                  ownsDCTCodelet8<T, kDirection>};

}  // namespace vyx::dct
