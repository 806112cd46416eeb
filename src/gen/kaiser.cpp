// The Kaiser window: w[n] = I0(alpha sqrt(n (len-1-n))) / I0(alpha (len-1)/2), a Bessel weight
// source over the window driver.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gen/bessel.h"
#include "gen/window.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

// The weights of the element indices n + lane: invI0 * I0(|alpha| sqrt(i (len-1-i))), in the
// weight type. The single precision I0 fuses its Horner steps for 32f; the four-lane kernels of
// 16s, 16sc and 32fc round each product and each sum. The 16-bit forms accept shapes up to 308,
// where I0 leaves the single precision range from about 88 on: beyond 88 their weights are formed
// in double by approximation A, and only the weight, at most 1, is rounded to single precision.
template <class T>
struct Bessel {
  using W = WeightOf<T>;
  Vec<W> lanes = laneElements<T>();
  Vec<W> last, alpha;
  W invI0 = 0;
  double wideAlpha = 0, wideLast = 0, wideInvI0 = 0;
  bool wide = false;

  Vec<W> next(std::int64_t n) {
    if (wide) return wideWeights(n);
    const Vec<W> i = lanes + simd::broadcast(static_cast<W>(n));
    // Lanes past the end of a short window would take the root of a negative product and raise
    // the invalid flag, or trap where the caller unmasks it: they take the root of 0.
    const Vec<W> x = alpha * simd::sqrt(simd::max(i * (last - i), simd::broadcast(W(0))));
    if constexpr (std::same_as<W, double>)
      return simd::broadcast(invI0) * besselI0Polynomial(x);
    else
      return simd::broadcast(invI0) * besselI0Polynomial<kSteps>(x);
  }

  static constexpr Steps kSteps = std::same_as<T, Vyx32f> ? Steps::fused : Steps::rounded;

  // The rare shapes beyond the single precision range, lane by lane on a cold path, with the
  // lanes' exponentials in one run.
  Vec<W> wideWeights(std::int64_t n) const {
    alignas(64) W w[simd::kLanes<W>];
    const auto argument = [&](std::int64_t k) {
      const double i = static_cast<double>(n + (kComplex<T> ? k / 2 : k));
      return wideAlpha * std::sqrt(std::max(i * (wideLast - i), 0.0));
    };
    elem::math::eachExp(
        0, simd::kLanes<W>, [&](std::int64_t k) { return std::fabs(argument(k)); },
        [&](std::int64_t k, double e) {
          w[k] = static_cast<W>(wideInvI0 * besselI0FromExp(argument(k), e));
        });
    return simd::load(w);
  }
};

// x w in double, rounded half away from zero and saturated (16 bits), or to single precision.
// A NaN product (a NaN alpha) gives -32768, as in the kernels' conversion.
template <class C>
inline C weightedPart(C x, double w) {
  const double y = static_cast<double>(x) * w;
  if constexpr (std::same_as<C, float>) {
    return static_cast<float>(y);
  } else {
    const double r = std::trunc(y + (y > 0 ? 0.5 : -0.5));
    return static_cast<C>(r > 32767.0 ? 32767.0 : r >= -32768.0 ? r : -32768.0);
  }
}

template <class T>
inline T weighted(T x, double w) {
  if constexpr (kComplex<T>)
    return {weightedPart(x.re, w), weightedPart(x.im, w)};
  else
    return weightedPart(x, w);
}

template <class T>
constexpr bool kDouble = std::same_as<WeightOf<T>, double>;

template <class T, class A>
VyxStatus kaiser(const T* src, T* dst, int len, A alpha) {
  if (anyNull(src, dst)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  const double limit = std::same_as<Component<T>, float> ? 38.0 : 308.0;
  const double magnitude = std::fabs(static_cast<double>(alpha));
  if ((len - 1) * 0.5 * magnitude > limit) return vyxStsKaiserAlphaTooLarge;
  using W = WeightOf<T>;
  Bessel<T> source;
  source.last = simd::broadcast(static_cast<W>(len - 1));
  source.alpha = simd::broadcast(static_cast<W>(magnitude));
  if constexpr (kDouble<T>) {
    const double beta = std::fabs(alpha * 0.5 * (len - 1));
    source.invI0 = 1.0 / simd::extract(besselI0Polynomial(simd::broadcast(beta)), 0);
  } else {
    const double beta = std::fabs(static_cast<double>(alpha * static_cast<float>(len - 1))) * 0.5;
    const double invI0 = 1.0 / besselI0Polynomial(beta);
    source.invI0 = static_cast<float>(invI0);
    source.wideInvI0 = invI0;
    if (beta > 88.0) {
      source.wide = true;
      source.wideAlpha = magnitude;
      source.wideLast = len - 1;
    }
  }
  // One mirrored pair takes a weight formed in double, its products rounded half away from zero
  // (16 bits) or to single precision: for 16s the pair that a step of four from each end leaves
  // over when len mod 8 is 2 or 3 (both forms), for 16sc and 32fc out of place the pair that a
  // step of two leaves when len mod 4 is 2 or 3; at lengths 2 and 3, where no kernel runs, the
  // ends, in place too.
  std::int64_t pair = -1;
  if constexpr (std::same_as<T, Vyx16s> || std::same_as<T, Vyx16sc> || std::same_as<T, Vyx32fc>) {
    if (len == 2 || len == 3) pair = 0;
  }
  if constexpr (std::same_as<T, Vyx16s>) {
    if (len >= 4 && (len % 8 == 2 || len % 8 == 3)) pair = 4 * (len / 8);
  } else if constexpr (std::same_as<T, Vyx16sc> || std::same_as<T, Vyx32fc>) {
    if (src != dst && len >= 4 && (len % 4 == 2 || len % 4 == 3)) pair = (len & ~3) / 2;
  }
  // Where the last step of four (16s) or of two (16sc, 32fc in place) reaches the middle of an
  // odd len from both ends, the middle takes the computed centre weight, not 1.
  bool centreWeighted = false;
  if constexpr (std::same_as<T, Vyx16s>)
    centreWeighted = len >= 4 && (len % 8 == 5 || len % 8 == 7);
  else if constexpr (std::same_as<T, Vyx16sc> || std::same_as<T, Vyx32fc>)
    centreWeighted = src == dst && len >= 4 && len % 4 == 3;
  T front{}, back{};
  if (pair >= 0) front = src[pair], back = src[len - 1 - pair];
  applyWindow<T>(src, dst, len, source);
  if (centreWeighted) weighPairs(src, dst, len, len / 2, 1, source.next(len / 2));
  if (pair >= 0) {
    const double i = static_cast<double>(pair);
    const double w =
        source.wideInvI0 * besselI0Polynomial(magnitude * std::sqrt(i * ((len - 1) - i)));
    dst[pair] = weighted(front, w);
    dst[len - 1 - pair] = weighted(back, w);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsWinKaiser_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, float alpha) { return kaiser(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinKaiser_16s_I(Vyx16s* pSrcDst, int len, float alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinKaiser_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, float alpha) { return kaiser(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinKaiser_16sc_I(Vyx16sc* pSrcDst, int len, float alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinKaiser_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, float alpha) { return kaiser(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinKaiser_32f_I(Vyx32f* pSrcDst, int len, float alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinKaiser_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, float alpha) { return kaiser(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinKaiser_32fc_I(Vyx32fc* pSrcDst, int len, float alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinKaiser_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, double alpha) { return kaiser(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinKaiser_64f_I(Vyx64f* pSrcDst, int len, double alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinKaiser_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, double alpha) { return kaiser(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinKaiser_64fc_I(Vyx64fc* pSrcDst, int len, double alpha) { return kaiser(pSrcDst, pSrcDst, len, alpha); }
// clang-format on
