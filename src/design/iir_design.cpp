// IIR design of Butterworth and Chebyshev type 1 lowpass and highpass filters through the state
// space.
//
// The analog prototype (cut-off 1 rad/s) is realised as a state matrix A: a chain of 2 x 2
// blocks [[2 Re p, -|p|], [|p|, 0]], one per conjugate pair, and the real pole of an odd order
// first. The lowpass scales A by the pre-warped cut-off W = 4 tan(pi rFreq), the highpass takes
// W A^-1; the bilinear transformation s = 4 (z - 1)/(z + 1) maps it to (I - A/4)^-1 (I + A/4),
// whose eigenvalues are the digital poles. The zeros lie at -1 (lowpass) or +1 (highpass), and
// the gain is fixed at z = 1 or z = -1.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "design/matrix.h"
#include "elem/dispatch.h"
#include "elem/scalar_math.h"
#include "frame/angles.h"
#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "vyxs/design.h"
#include "vyxs/frame.h"

namespace vyx::design {
namespace {

constexpr int kMaximumOrder = 12;
constexpr int kBufferBytes = 16800;

// The design's arrays, laid out in the caller's work buffer rounded up to 16 bytes.
struct Workspace {
  double a[kMaximumOrder * kMaximumOrder];
  double inverse[kMaximumOrder * kMaximumOrder];
  double inverseScratch[kMaximumOrder * kMaximumOrder];
  double bilinearScratch[4 * kMaximumOrder * kMaximumOrder];
  double numerator[kMaximumOrder + 1], numeratorTerms[kMaximumOrder + 1];
  double reference[kMaximumOrder + 1], referenceTerms[kMaximumOrder + 1];
  double partials[kMaximumOrder + 1];
  double re[kMaximumOrder], im[kMaximumOrder];
  Vyx64fc poles[kMaximumOrder], poleScratch[kMaximumOrder];
  Vyx64fc pairing[kMaximumOrder], realRoots[kMaximumOrder];
  Vyx64fc denominator[kMaximumOrder + 1], denominatorTerms[kMaximumOrder + 1];
  std::int32_t realIndex[kMaximumOrder];
};
static_assert(sizeof(Workspace) + 15 <= kBufferBytes);

// p_0, conj p_0, p_1, conj p_1, ..., with p_k = e^(j theta_k), theta_k = pi (2k + 1)/(2N) + pi/2,
// and -1 last for an odd order.
void butterworthPoles(Vyx64fc* poles, Vyx64fc* scratch, int order) {
  const int pairs = order / 2;
  const double step = 1.0 / (2 * order);
  for (int k = 0; k < pairs; ++k) {
    const double theta = std::fma(kPi * (2 * k + 1), step, kHalfPi);
    poles[k] = {elem::math::cos(theta), elem::math::sin(theta)};
    poles[pairs + k] = {poles[k].re, -poles[k].im};
  }
  vyxsCopy_64fc(poles, scratch, order);
  for (int i = 0; i < pairs; ++i) {
    poles[2 * i] = scratch[i];
    poles[2 * i + 1] = scratch[pairs + i];
  }
  if (order % 2 != 0) poles[order - 1] = {-1.0, 0.0};
}

// 10^(0.1 rp), as the Chebyshev design forms it.
double rippleFactor(double rp) { return elem::math::pow(10.0, 0.1 * rp); }

// The poles on the ellipse of ripple rp: (sinh mu cos theta_k, cosh mu sin theta_k), mu =
// asinh(1/eps)/N, eps = sqrt(10^(0.1 rp) - 1), from the top of the ellipse down.
void chebyshevPoles(Vyx64fc* poles, double rippleX, int order) {
  using elem::math::oneElement;
  const double u = 1 / oneElement(ownsElemSqrt_64f_High, rippleX - 1);
  const double mu =
      elem::math::ln(u + oneElement(ownsElemSqrt_64f_High, std::fma(u, u, 1.0))) / order;
  const double sinhMu = oneElement(ownsElemSinh_64f_High, mu);
  const double coshMu = oneElement(ownsElemCosh_64f_High, mu);
  elem::math::eachSinCos(
      0, order,
      [order](std::int64_t k) {
        return std::fma(static_cast<double>(2 * k + 1) * kPi, 1.0 / (2 * order), kHalfPi);
      },
      [&](std::int64_t k, double sine, double cosine) {
        poles[k] = {sinhMu * cosine, coshMu * sine};
      });
}

// Orders the roots into conjugate pairs by increasing real part, the negative imaginary part
// first, the real roots last with imaginary part +0; then writes the block state matrix whose
// eigenvalues they are.
void pairRoots(Vyx64fc* roots, double* a, Vyx64fc* complexRoots, Vyx64fc* realRoots,
               std::int32_t* realIndex, int order) {
  double sum = 0;
  for (int k = 0; k < order; ++k) sum += roots[k].re * roots[k].re + roots[k].im * roots[k].im;
  const double tolerance = order * 2.220446049250313e-10 * std::sqrt(sum) + 2.220446049250313e-16;
  vyxsZero_32f(reinterpret_cast<Vyx32f*>(realIndex), order);
  vyxsZero_64fc(realRoots, order);
  int realCount = 0, complexCount = 0;
  for (int k = 0; k < order; ++k) {
    const double magnitude = std::sqrt(roots[k].re * roots[k].re + roots[k].im * roots[k].im);
    if (std::fabs(roots[k].im) <= tolerance * magnitude)
      realIndex[realCount++] = k;
    else
      complexRoots[complexCount++] = roots[k];
  }
  for (int k = 0; k < realCount; ++k) realRoots[k] = {roots[realIndex[k]].re, 0.0};
  for (int pass = 0; pass < complexCount; ++pass)
    for (int j = 0; j + 1 < complexCount; ++j)
      if (complexRoots[j].re > complexRoots[j + 1].re)
        std::swap(complexRoots[j], complexRoots[j + 1]);
  for (int j = 0; j + 1 < complexCount; j += 2)
    if (complexRoots[j].im > complexRoots[j + 1].im)
      std::swap(complexRoots[j], complexRoots[j + 1]);
  for (int k = 0; k < complexCount; ++k) roots[k] = complexRoots[k];
  for (int k = 0; k < realCount; ++k) roots[complexCount + k] = realRoots[k];

  vyxsZero_64f(a, order * order);
  const auto at = [a, order](int r, int c) -> double& { return a[r * order + c]; };
  const bool odd = order % 2 != 0;
  if (odd) at(0, 0) = roots[order - 1].re;
  double previous = 0;
  for (int i = 0; 2 * i + 1 < order; ++i) {
    const Vyx64fc pa = roots[2 * i], pb = roots[2 * i + 1];
    const int s = odd ? 2 * i + 1 : 2 * i;
    const double c1 = -(pa.re + pb.re);
    const double c2 = std::fma(pa.re, pb.re, -(pa.im * pb.im));
    double w = std::sqrt(std::fabs(c2));
    if (w == 0) w = 1;
    at(s, s) = -c1;
    at(s, s + 1) = -c2 * (1 / w);
    at(s + 1, s) = w;
    if (i == 0 && odd) at(s, s - 1) = 1;
    if (i > 0) at(s, s - 1) = 1 / previous;
    previous = w;
  }
}

// The sum of count doubles, exact and rounded once to nearest, ties to even. Each term joins a
// list of partial sums in increasing magnitude that do not overlap, by error-free additions
// (the sum and its rounding error); the list is then added from the top down until a rounding
// error appears, and a half-way case is decided by the sign of what lies below it. The design's
// denominator taps are large and alternate, and their plain sum at a low cut-off loses most of
// its digits: the gain is only as exact as this sum. No term or sum here can overflow. The
// additions are error-free in round to nearest; in another mode of the caller's the sum is
// close to exact, not exact.
double exactSum(const double* terms, int count, double* partials) {
  int used = 0;
  for (int k = 0; k < count; ++k) {
    double x = terms[k];
    int kept = 0;
    for (int i = 0; i < used; ++i) {
      double y = partials[i];
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      const double sum = x + y;
      const double error = y - (sum - x);
      if (error != 0) partials[kept++] = error;
      x = sum;
    }
    partials[kept] = x;
    used = kept + 1;
  }
  double top = 0, below = 0;
  int i = used;
  if (i > 0) {
    top = partials[--i];
    while (i > 0) {
      const double x = top, y = partials[--i];
      top = x + y;
      below = y - (top - x);
      if (below != 0) break;
    }
    // top + below is exact, below is half an ulp of top at most; where it is exactly half, the
    // partials further down break the tie.
    if (i > 0 && ((below < 0 && partials[i - 1] < 0) || (below > 0 && partials[i - 1] > 0))) {
      const double twice = below * 2, rounded = top + twice;
      if (twice == rounded - top) top = rounded;
    }
  }
  return top;
}

VyxStatus iirDesign(bool highpass, double rFreq, double rp, int order, Vyx64f* pTaps,
                    std::uint32_t filterType, Vyx8u* pBuffer) {
  if (anyNull(pTaps, pBuffer)) return vyxStsNullPointer;
  if (!(rFreq > 0 && rFreq < 0.5)) return vyxStsIIRGenFreqOutOfRange;
  if (order < 1 || order > kMaximumOrder) return vyxStsIIRGenOrderOutOfRange;
  // Every type but Chebyshev designs a Butterworth filter. A ripple whose 10^(0.1 rp) rounds
  // to 1 would put the poles at infinity.
  const bool chebyshev = filterType == vyxIIRGenChebyshev1;
  double rippleX = 0;
  if (chebyshev) {
    if (!(rp > 0 && rp <= 29)) return vyxStsIIRGenRippleOutOfRange;
    rippleX = rippleFactor(rp);
    if (!(rippleX > 1)) return vyxStsIIRGenRippleOutOfRange;
  }
  auto* w = reinterpret_cast<Workspace*>(alignUp(pBuffer, 16));
  const int n = order;
  const double warped = 4 * elem::math::tan(rFreq * kPi);
  if (chebyshev)
    chebyshevPoles(w->poles, rippleX, n);
  else
    butterworthPoles(w->poles, w->poleScratch, n);
  pairRoots(w->poles, w->a, w->pairing, w->realRoots, w->realIndex, n);
  if (highpass) {
    ownsIIRGenInvert_64f(w->a, 8 * n, 8, w->inverseScratch, w->inverse, 8 * n, 8, n);
    for (int k = 0; k < n * n; ++k) w->a[k] = warped * w->inverse[k];
  } else {
    for (int k = 0; k < n * n; ++k) w->a[k] *= warped;
  }
  ownsIIRGenMatrixDesign_64f(w->a, n, w->bilinearScratch);
  ownsIIRGenEigenvalues_64f(w->a, n, w->re, w->im);

  // The denominator prod (z - d_j), the eigenvalues taken in reverse order, in complex
  // arithmetic; its imaginary parts are dropped.
  Vyx64fc* q = w->denominator;
  Vyx64fc* t = w->denominatorTerms;
  vyxsZero_64fc(q, n + 1);
  vyxsZero_64fc(t, n + 1);
  q[0].re = 1;
  for (int j = 0; j < n; ++j) {
    const Vyx64fc d = {w->re[n - 1 - j], w->im[n - 1 - j]};
    for (int i = 0; i <= j; ++i)
      t[i] = {std::fma(q[i].re, d.re, -(q[i].im * d.im)), std::fma(d.re, q[i].im, d.im * q[i].re)};
    for (int i = 0; i < n; ++i) {
      q[i + 1].re -= t[i].re;
      q[i + 1].im -= t[i].im;
    }
  }
  // The numerator prod (z - zero), exact: binomial coefficients, alternating for the highpass.
  double* u = w->numerator;
  double* v = w->numeratorTerms;
  vyxsZero_64f(u, n + 1);
  vyxsZero_64f(v, n + 1);
  u[0] = 1;
  const double zero = highpass ? 1.0 : -1.0;
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i <= k; ++i) v[i] = u[i] * zero;
    for (int i = 0; i < n; ++i) u[i + 1] -= v[i];
  }
  // The gain: at z = 1 for the lowpass, z = -1 for the highpass, the bottom of the ripple band
  // 10^(-rp/20) for an even Chebyshev order.
  double* kappa = w->reference;
  for (int k = 0; k <= n; ++k)
    kappa[k] = highpass ? elem::math::cos(static_cast<double>(k) * kPi) : 1.0;
  for (int k = 0; k <= n; ++k) w->referenceTerms[k] = q[k].re * kappa[k];
  const double denominatorSum = exactSum(w->referenceTerms, n + 1, w->partials);
  vyxsCopy_64f(u, v, n + 1);
  const double g = chebyshev && n % 2 == 0 ? elem::math::pow(10.0, rp * -0.05) : 1.0;
  for (int i = 0; i <= n; ++i) u[i] = u[i] * (denominatorSum * g);
  double numeratorSum = 0;
  for (int k = 0; k <= n; ++k) numeratorSum += v[k] * kappa[k];
  for (int i = 0; i <= n; ++i) u[i] = u[i] * (1 / numeratorSum);

  for (int k = 0; k <= n; ++k) pTaps[k] = u[k];
  pTaps[n + 1] = 1.0;
  for (int k = 1; k <= n; ++k) pTaps[n + 1 + k] = q[k].re;
  return vyxStsOk;
}

VyxStatus bufferSize(int order, int* pSize) {
  if (pSize == nullptr) return vyxStsNullPointer;
  if (order < 1 || order > kMaximumOrder) return vyxStsIIRGenOrderOutOfRange;
  *pSize = kBufferBytes;
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::design

using namespace vyx::design;

// clang-format off
VyxStatus vyxsIIRGenLowpass_64f(Vyx64f rFreq, Vyx64f rp, int order, Vyx64f* pTaps, VyxsIIRGenType filterType, Vyx8u* pBuffer) { return iirDesign(false, rFreq, rp, order, pTaps, vyx::enumValue(filterType), pBuffer); }
VyxStatus vyxsIIRGenHighpass_64f(Vyx64f rFreq, Vyx64f rp, int order, Vyx64f* pTaps, VyxsIIRGenType filterType, Vyx8u* pBuffer) { return iirDesign(true, rFreq, rp, order, pTaps, vyx::enumValue(filterType), pBuffer); }
VyxStatus vyxsIIRGenGetBufferSize(int order, int* pSize) { return bufferSize(order, pSize); }
// clang-format on
