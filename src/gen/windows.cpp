// The Bartlett, Blackman, Hamming and Hann windows: a linear and a cosine-sum weight source
// over the window driver.
#include <cstdint>

#include "elem/dispatch.h"
#include "frame/checks.h"
#include "gen/window.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// w[n] = n * step, for the Bartlett window.
template <class T>
struct Linear {
  using W = WeightOf<T>;
  Vec<W> lanes = laneElements<T>();
  Vec<W> step;

  Vec<W> next(std::int64_t n) { return (lanes + simd::broadcast(static_cast<W>(n))) * step; }
};

// w[n] = c0 + c1 C + c2 C^2 with C = cos(n x), x = 2pi/(len-1): Hamming (0.54, -0.46, 0), Hann
// (0.5, -0.5, 0) and Blackman (a + 0.5, -0.5, -a), which is (a + 1)/2 - cos(nx)/2 - a/2 cos(2nx).
// The cosines follow the recurrence C[n + s] = 2cos(s x) C[n] - C[n - s] in double, lane by
// lane over a step of s elements, restarted from directly computed values every kRestart
// steps: the rounding error then stays below some 1e-13 at every length.
template <class T>
class CosineSum {
 public:
  using W = WeightOf<T>;
  static constexpr std::size_t kHalves = std::same_as<W, float> ? 2 : 1;
  static constexpr int kStep = kElementsPerStep<T>;
  static constexpr int kRestart = 32;

  CosineSum(std::int64_t len, double c0, double c1, double c2)
      : x_(kTwoPi / static_cast<double>(len - 1)),
        c0_(simd::broadcast(c0)),
        c1_(simd::broadcast(c1)),
        c2_(simd::broadcast(c2)) {
    double angle[1] = {kStep * x_};
    cosine(angle, 1);
    twoCos_ = simd::broadcast(angle[0] + angle[0]);
  }

  Vec<W> next(std::int64_t n) {
    if (steps_++ % kRestart == 0) restart(n);
    Vec<double> w[kHalves];
    for (std::size_t h = 0; h < kHalves; ++h) {
      const Vec<double> c = current_[h];
      current_[h] = simd::mulSub(twoCos_, c, previous_[h]);
      previous_[h] = c;
      w[h] = simd::mulAdd(c, simd::mulAdd(c, c2_, c1_), c0_);
    }
    if constexpr (kHalves == 2)
      return simd::narrowToFloat(w[0], w[1]);
    else
      return w[0];
  }

 private:
  // The weights of double windows take the most accurate cosines, the others the middle ones.
  static void cosine(double* a, int count) {
    if constexpr (std::same_as<W, double>)
      ownsElemCos_64f_High(a, a, count);
    else
      ownsElemCos_64f_Mid(a, a, count);
  }

  void restart(std::int64_t n) {
    constexpr std::size_t kLanes = simd::kLanes<double>;
    alignas(64) double angle[2 * kHalves * kLanes];
    for (std::size_t k = 0; k < kHalves * kLanes; ++k) {
      const std::int64_t e = n + static_cast<std::int64_t>(kComplex<T> ? k / 2 : k);
      angle[k] = static_cast<double>(e) * x_;
      angle[kHalves * kLanes + k] = static_cast<double>(e - kStep) * x_;
    }
    cosine(angle, static_cast<int>(2 * kHalves * kLanes));
    for (std::size_t h = 0; h < kHalves; ++h) {
      current_[h] = simd::load(angle + h * kLanes);
      previous_[h] = simd::load(angle + (kHalves + h) * kLanes);
    }
  }

  double x_;
  Vec<double> c0_, c1_, c2_, twoCos_;
  Vec<double> current_[kHalves], previous_[kHalves];
  std::int64_t steps_ = 0;
};

template <class T>
constexpr bool kSixteenBit = std::same_as<Component<T>, Vyx16s>;

// Checks, the end rule, and the driver over a source.
template <class T, class Source>
VyxStatus run(const T* src, T* dst, std::int64_t len, Ends ends, Source&& source) {
  const EndSamples<T> saved = endSamples(src, len);
  applyWindow(src, dst, len, source);
  writeEnds(ends, saved, dst, len);
  return vyxStsOk;
}

template <class T>
VyxStatus bartlett(const T* src, T* dst, int len) {
  if (const VyxStatus status = checkWindow(len, src, dst); status != vyxStsOk) return status;
  using W = WeightOf<T>;
  // The 64f step is a double quotient; the 64fc one, like the single precision steps, a float
  // quotient (the 16-bit step a double quotient rounded to float).
  W step;
  if constexpr (std::same_as<T, Vyx64f>)
    step = 2.0 / (len - 1);
  else if constexpr (kSixteenBit<T>)
    step = static_cast<float>(2.0 / (len - 1));
  else
    step = static_cast<W>(2.0f / static_cast<float>(len - 1));
  return run(src, dst, len, Ends::zero, Linear<T>{.step = simd::broadcast(step)});
}

template <class T, class A>
VyxStatus blackman(const T* src, T* dst, int len, A shape) {
  const double alpha = static_cast<double>(shape);
  if (const VyxStatus status = checkWindow(len, src, dst); status != vyxStsOk) return status;
  const Ends ends = kSixteenBit<T> || len == 3 ? Ends::zero : Ends::weighted;
  return run(src, dst, len, ends, CosineSum<T>(len, alpha + 0.5, -0.5, -alpha));
}

// -0.16 in the precision of the type's alpha.
template <class T>
VyxStatus blackmanStd(const T* src, T* dst, int len) {
  const double alpha = std::same_as<WeightOf<T>, double> ? -0.16 : static_cast<double>(-0.16f);
  return blackman(src, dst, len, alpha);
}

// alpha = -(0.5 / cos(pi/(len-1)))^2, which is -0.5 / (1 + cos(2pi/(len-1))); the length is
// tested before the pointers.
template <class T>
VyxStatus blackmanOpt(const T* src, T* dst, int len) {
  if (len < 4) return vyxStsBadSize;
  double c[1] = {kPi / (len - 1)};
  if constexpr (std::same_as<WeightOf<T>, double>)
    ownsElemCos_64f_High(c, c, 1);
  else
    ownsElemCos_64f_Mid(c, c, 1);
  double alpha = (0.5 / c[0]) * -(0.5 / c[0]);
  if constexpr (std::same_as<WeightOf<T>, float>)
    alpha = static_cast<double>(static_cast<float>(alpha));
  return blackman(src, dst, len, alpha);
}

template <class T>
VyxStatus hamming(const T* src, T* dst, int len) {
  if (const VyxStatus status = checkWindow(len, src, dst); status != vyxStsOk) return status;
  const Ends ends = kSixteenBit<T> ? Ends::truncated : Ends::weighted;
  return run(src, dst, len, ends, CosineSum<T>(len, 0.54, -0.46, 0.0));
}

// The 16-bit forms and the single precision ones of length 3 store zeros at the ends; the
// others multiply them by the weight 0.5 - 0.5.
template <class T>
VyxStatus hann(const T* src, T* dst, int len) {
  if (const VyxStatus status = checkWindow(len, src, dst); status != vyxStsOk) return status;
  const bool zeroEnds = kSixteenBit<T> || (std::same_as<WeightOf<T>, float> && len == 3);
  return run(src, dst, len, zeroEnds ? Ends::zero : Ends::weighted,
             CosineSum<T>(len, 0.5, -0.5, 0.0));
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsWinBartlett_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) { return bartlett(pSrc, pDst, len); }
VyxStatus vyxsWinBartlett_16s_I(Vyx16s* pSrcDst, int len) { return bartlett(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBartlett_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) { return bartlett(pSrc, pDst, len); }
VyxStatus vyxsWinBartlett_16sc_I(Vyx16sc* pSrcDst, int len) { return bartlett(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBartlett_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return bartlett(pSrc, pDst, len); }
VyxStatus vyxsWinBartlett_32f_I(Vyx32f* pSrcDst, int len) { return bartlett(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBartlett_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) { return bartlett(pSrc, pDst, len); }
VyxStatus vyxsWinBartlett_32fc_I(Vyx32fc* pSrcDst, int len) { return bartlett(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBartlett_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return bartlett(pSrc, pDst, len); }
VyxStatus vyxsWinBartlett_64f_I(Vyx64f* pSrcDst, int len) { return bartlett(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBartlett_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) { return bartlett(pSrc, pDst, len); }
VyxStatus vyxsWinBartlett_64fc_I(Vyx64fc* pSrcDst, int len) { return bartlett(pSrcDst, pSrcDst, len); }

VyxStatus vyxsWinBlackman_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx32f alpha) { return blackman(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinBlackman_16s_I(Vyx16s* pSrcDst, int len, Vyx32f alpha) { return blackman(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinBlackman_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx32f alpha) { return blackman(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinBlackman_16sc_I(Vyx16sc* pSrcDst, int len, Vyx32f alpha) { return blackman(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinBlackman_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f alpha) { return blackman(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinBlackman_32f_I(Vyx32f* pSrcDst, int len, Vyx32f alpha) { return blackman(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinBlackman_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f alpha) { return blackman(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinBlackman_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f alpha) { return blackman(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinBlackman_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f alpha) { return blackman(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinBlackman_64f_I(Vyx64f* pSrcDst, int len, Vyx64f alpha) { return blackman(pSrcDst, pSrcDst, len, alpha); }
VyxStatus vyxsWinBlackman_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f alpha) { return blackman(pSrc, pDst, len, alpha); }
VyxStatus vyxsWinBlackman_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f alpha) { return blackman(pSrcDst, pSrcDst, len, alpha); }

VyxStatus vyxsWinBlackmanStd_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) { return blackmanStd(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanStd_16s_I(Vyx16s* pSrcDst, int len) { return blackmanStd(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanStd_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) { return blackmanStd(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanStd_16sc_I(Vyx16sc* pSrcDst, int len) { return blackmanStd(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanStd_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return blackmanStd(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanStd_32f_I(Vyx32f* pSrcDst, int len) { return blackmanStd(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanStd_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) { return blackmanStd(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanStd_32fc_I(Vyx32fc* pSrcDst, int len) { return blackmanStd(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanStd_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return blackmanStd(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanStd_64f_I(Vyx64f* pSrcDst, int len) { return blackmanStd(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanStd_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) { return blackmanStd(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanStd_64fc_I(Vyx64fc* pSrcDst, int len) { return blackmanStd(pSrcDst, pSrcDst, len); }

VyxStatus vyxsWinBlackmanOpt_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) { return blackmanOpt(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanOpt_16s_I(Vyx16s* pSrcDst, int len) { return blackmanOpt(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanOpt_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) { return blackmanOpt(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanOpt_16sc_I(Vyx16sc* pSrcDst, int len) { return blackmanOpt(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanOpt_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return blackmanOpt(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanOpt_32f_I(Vyx32f* pSrcDst, int len) { return blackmanOpt(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanOpt_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) { return blackmanOpt(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanOpt_32fc_I(Vyx32fc* pSrcDst, int len) { return blackmanOpt(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanOpt_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return blackmanOpt(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanOpt_64f_I(Vyx64f* pSrcDst, int len) { return blackmanOpt(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinBlackmanOpt_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) { return blackmanOpt(pSrc, pDst, len); }
VyxStatus vyxsWinBlackmanOpt_64fc_I(Vyx64fc* pSrcDst, int len) { return blackmanOpt(pSrcDst, pSrcDst, len); }

VyxStatus vyxsWinHamming_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) { return hamming(pSrc, pDst, len); }
VyxStatus vyxsWinHamming_16s_I(Vyx16s* pSrcDst, int len) { return hamming(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHamming_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) { return hamming(pSrc, pDst, len); }
VyxStatus vyxsWinHamming_16sc_I(Vyx16sc* pSrcDst, int len) { return hamming(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHamming_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return hamming(pSrc, pDst, len); }
VyxStatus vyxsWinHamming_32f_I(Vyx32f* pSrcDst, int len) { return hamming(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHamming_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) { return hamming(pSrc, pDst, len); }
VyxStatus vyxsWinHamming_32fc_I(Vyx32fc* pSrcDst, int len) { return hamming(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHamming_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return hamming(pSrc, pDst, len); }
VyxStatus vyxsWinHamming_64f_I(Vyx64f* pSrcDst, int len) { return hamming(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHamming_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) { return hamming(pSrc, pDst, len); }
VyxStatus vyxsWinHamming_64fc_I(Vyx64fc* pSrcDst, int len) { return hamming(pSrcDst, pSrcDst, len); }

VyxStatus vyxsWinHann_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) { return hann(pSrc, pDst, len); }
VyxStatus vyxsWinHann_16s_I(Vyx16s* pSrcDst, int len) { return hann(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHann_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) { return hann(pSrc, pDst, len); }
VyxStatus vyxsWinHann_16sc_I(Vyx16sc* pSrcDst, int len) { return hann(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHann_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return hann(pSrc, pDst, len); }
VyxStatus vyxsWinHann_32f_I(Vyx32f* pSrcDst, int len) { return hann(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHann_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) { return hann(pSrc, pDst, len); }
VyxStatus vyxsWinHann_32fc_I(Vyx32fc* pSrcDst, int len) { return hann(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHann_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return hann(pSrc, pDst, len); }
VyxStatus vyxsWinHann_64f_I(Vyx64f* pSrcDst, int len) { return hann(pSrcDst, pSrcDst, len); }
VyxStatus vyxsWinHann_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) { return hann(pSrc, pDst, len); }
VyxStatus vyxsWinHann_64fc_I(Vyx64fc* pSrcDst, int len) { return hann(pSrcDst, pSrcDst, len); }
// clang-format on
