// The Bartlett, Blackman, Hamming and Hann windows over the window driver: a linear weight
// source, the cosine recurrences in double of the floating-point forms, which run from both
// ends, and the single precision rotations of the 16-bit forms, which run from the middle. The
// recurrences are serial, as their stated roundings require; their weights are applied a whole
// vector at a time.
#include <cmath>
#include <cstdint>

#include "elem/dispatch.h"
#include "elem/scalar_math.h"
#include "frame/angles.h"
#include "frame/checks.h"
#include "gen/window.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

// w[n] = n * step, for the floating-point Bartlett windows.
template <class T>
struct Linear {
  using W = WeightOf<T>;
  Vec<W> lanes = laneElements<T>();
  Vec<W> step;

  Vec<W> next(std::int64_t n) { return (lanes + simd::broadcast(static_cast<W>(n))) * step; }
};

// w[n] = n * step for the 16-bit Bartlett windows, by additions in single precision over groups
// of four indices (16s) or two (16sc, one complex element a group member): the first group is
// j * step, each further weight the one a group earlier plus group * step. 16s weights the last
// one to three indices before half, after its whole groups, by the group rule for the first and
// the previous weight plus step for the others.
template <class T>
class LinearGroups {
 public:
  static constexpr std::int64_t kGroup = kComplex<T> ? 2 : 4;
  static constexpr std::size_t kLanes = simd::kLanes<float>;

  LinearGroups(float step, std::int64_t half)
      : step_(step),
        groupStep_(static_cast<float>(kGroup) * step),
        tail_(kComplex<T> ? half : half - half % kGroup) {}

  Vec<float> next(std::int64_t n) {
    alignas(64) float w[kLanes];
    for (std::size_t k = 0; k < kLanes; k += kComplex<T> ? 2 : 1) {
      const std::int64_t m = n + static_cast<std::int64_t>(kComplex<T> ? k / 2 : k);
      float weight;
      if (m < kGroup)
        weight = static_cast<float>(m) * step_;
      else if (m <= tail_)
        weight = recent_[slot(m)] + groupStep_;
      else
        weight = recent_[slot(m - 1)] + step_;
      recent_[slot(m)] = weight;
      w[k] = weight;
      if constexpr (kComplex<T>) w[k + 1] = weight;
    }
    return simd::load(w);
  }

 private:
  static std::size_t slot(std::int64_t m) { return static_cast<std::size_t>(m % kGroup); }

  float step_, groupStep_;
  std::int64_t tail_;  // the first index of the 16s tail, which still takes the group rule
  float recent_[static_cast<std::size_t>(kGroup)] = {};  // the last group's weights
};

// ---- Cosine terms from both ends ----

// The terms t[n] of a cosine recurrence in double over a lag of one or two indices:
// t[n] = k t[n - lag] - t[n - 2 lag], from the 2 lag start terms t[0] ... t[2 lag - 1]. The lag
// two runs two strands at once, the even and the odd indices. Unfused, the product and the
// difference round apart; fused, the step is one multiply-subtract.
template <std::size_t kLag, bool kFused>
class CosineTerms {
 public:
  CosineTerms(const double (&start)[2 * kLag], double k) : k_(k) {
    for (std::size_t j = 0; j < 2 * kLag; ++j) window_[j] = start[j];
  }

  // The next term, t[n] for the n-th call.
  double next() {
    const double t = window_[0];
    const double ahead = kFused ? std::fma(k_, window_[kLag], -t) : k_ * window_[kLag] - t;
    for (std::size_t j = 0; j + 1 < 2 * kLag; ++j) window_[j] = window_[j + 1];
    window_[2 * kLag - 1] = ahead;
    return t;
  }

 private:
  double k_;
  double window_[2 * kLag];  // t[n] ... t[n + 2 lag - 1]
};

// Weights from both ends: the terms of element n ... n + kElementsPerStep - 1, one per lane (a
// complex element's two lanes share one), mapped to weights a whole vector at a time.
template <class T, class Terms, class Weigh>
class CosineWeights {
 public:
  using W = WeightOf<T>;
  static constexpr std::size_t kLanes = simd::kLanes<W>;
  static constexpr std::size_t kHalves = std::same_as<W, float> ? 2 : 1;

  CosineWeights(Terms terms, Weigh weigh) : terms_(terms), weigh_(weigh) {}

  Vec<W> next(std::int64_t) {
    alignas(64) double t[kLanes];
    for (std::size_t k = 0; k < kLanes; k += kComplex<T> ? 2 : 1) {
      t[k] = terms_.next();
      if constexpr (kComplex<T>) t[k + 1] = t[k];
    }
    Vec<double> v[kHalves];
    for (std::size_t h = 0; h < kHalves; ++h) v[h] = simd::load(t + h * simd::kLanes<double>);
    if constexpr (kHalves == 2)
      return weigh_(v[0], v[1]);
    else
      return weigh_(v[0]);
  }

 private:
  Terms terms_;
  Weigh weigh_;
};

template <class T>
constexpr bool kSingleWeights =
    std::same_as<WeightOf<T>, float> && !std::same_as<Component<T>, Vyx16s>;

// B - t in double, rounded to single precision for the single precision windows.
struct RaisedCosineWeight {
  Vec<double> offset;
  Vec<double> operator()(Vec<double> t) const { return offset - t; }
  Vec<float> operator()(Vec<double> lower, Vec<double> upper) const {
    return simd::narrowToFloat(offset - lower, offset - upper);
  }
};

// Hamming and Hann from both ends, w[n] = B - A cos(n w): t[n] = A cos(n w) from t[-1] = A cos w
// and t[0] = A by t[n+1] = 2cos(w) t[n] - t[n-1]; the real types continue from t[0] ... t[3] as
// two strands, t[n+2] = 2cos(2w) t[n] - t[n-2], with cos 2w computed apart. Single precision
// windows round the double weight.
template <class T>
auto raisedCosineFromEnds(std::int64_t len, double a, double b) {
  constexpr elem::math::Kernel cosine =
      kSingleWeights<T> ? ownsElemCos_64f_Mid : ownsElemCos_64f_High;
  // The complex types form w as one quotient, the real ones as 2pi times 1/(len-1).
  const double r = 1.0 / static_cast<double>(len - 1);
  const double w = kComplex<T> ? kTwoPi / static_cast<double>(len - 1) : r * kTwoPi;
  const double cosW = elem::math::oneElement(cosine, w);
  const double aCos = a * cosW, twoCos = cosW + cosW;
  const double t1 = twoCos * a - aCos;
  const RaisedCosineWeight weigh{simd::broadcast(b)};
  if constexpr (kComplex<T>) {
    return CosineWeights<T, CosineTerms<1, false>, RaisedCosineWeight>({{a, t1}, twoCos}, weigh);
  } else {
    const double cos2W = elem::math::oneElement(cosine, r * (2 * kTwoPi));
    const double t2 = twoCos * t1 - a, t3 = twoCos * t2 - t1;
    return CosineWeights<T, CosineTerms<2, false>, RaisedCosineWeight>(
        {{a, t1, t2, t3}, cos2W + cos2W}, weigh);
  }
}

// Blackman from both ends, w[n] = (a + 0.5) - h - 4a h^2 with h = h[n] = 0.5 cos(n x). Single
// precision: h[n+1] = 2cos(x) h[n] - h[n-1] from h[-1] = 0.5 cos x and h[0] = 0.5, unfused, and
// the weight from h rounded to single precision, (0.5 + a - H) + H^2 (-4a). Double: from h[0]
// ... h[3] two strands by h[n+4] = 2cos(2x) h[n+2] - h[n], fused, and the weight
// -4a h^2 + ((a + 0.5) - h) with the last step fused.
template <class T>
auto blackmanFromEnds(std::int64_t len, double alpha) {
  const double x = kTwoPi / static_cast<double>(len - 1);
  if constexpr (kSingleWeights<T>) {
    const double cosX = elem::math::oneElement(ownsElemCos_64f_Mid, x);
    const double halfCos = 0.5 * cosX, twoCos = cosX + cosX;
    const float a = static_cast<float>(alpha);
    const Vec<float> offset = simd::broadcast(0.5f + a), square = simd::broadcast(-4.0f * a);
    const auto weigh = [offset, square](Vec<double> lower, Vec<double> upper) {
      const Vec<float> h = simd::narrowToFloat(lower, upper);
      return (offset - h) + (h * h) * square;
    };
    return CosineWeights<T, CosineTerms<1, false>, decltype(weigh)>(
        {{0.5, 0.5 * twoCos - halfCos}, twoCos}, weigh);
  } else {
    const double cosX = elem::math::cos(x), cos2X = elem::math::cos(x + x);
    const double square = cosX * cosX;
    const double start[4] = {0.5, 0.5 * cosX, square - 0.5, std::fma(2.0, square, -1.5) * cosX};
    const Vec<double> offset = simd::broadcast(alpha + 0.5), factor = simd::broadcast(-4 * alpha);
    const auto weigh = [offset, factor](Vec<double> h) {
      return simd::mulAdd(factor, h * h, offset - h);
    };
    return CosineWeights<T, CosineTerms<2, true>, decltype(weigh)>({start, cos2X + cos2X}, weigh);
  }
}

// ---- Rotation from the middle, the 16-bit forms ----

// The cosine and sine of the lanes' first angles, m x for m = 1 ... lanes (odd len) or m = 1/2,
// 3/2, ... (even len), and of the step angle, lanes times x; in double, from c1 = cos x and s1 =
// sin x. A sum or difference P +- Q of two products rounds Q and fuses P.
struct RotationStart {
  double cosine[4], sine[4];
  double stepCosine, stepSine;
};

inline double fused(double p1, double p2, double q) { return std::fma(p1, p2, q); }

// The Hamming and Hann forms: cos 2x and cos 4x square, double and subtract 1 (the doubling is
// exact, so fused or not is the same).
inline RotationStart raisedCosineStart(double c1, double s1, bool odd, std::size_t lanes) {
  const double c2 = 2 * (c1 * c1) - 1, s2 = c1 * (s1 + s1);
  const double c3 = fused(c2, c1, -(s2 * s1)), s3 = fused(c2, s1, s2 * c1);
  const double c4 = 2 * (c2 * c2) - 1, s4 = c2 * (s2 + s2);
  RotationStart r{};
  if (odd) {
    r = {{c1, c2, c3, c4}, {s1, s2, s3, s4}, 0, 0};
  } else {
    const double ch = std::sqrt(0.5 * c1 + 0.5), sh = std::sqrt(0.5 - 0.5 * c1);
    r = {{ch, fused(ch, c1, -(sh * s1)), fused(ch, c2, -(sh * s2)), fused(sh, s4, ch * c4)},
         {sh, fused(sh, c1, ch * s1), fused(sh, c2, ch * s2), fused(ch, s4, -(sh * c4))},
         0,
         0};
  }
  r.stepCosine = lanes == 4 ? c4 : c2;
  r.stepSine = lanes == 4 ? s4 : s2;
  return r;
}

// The Blackman forms: the same angles with the other products rounded, cos 2x and cos 4x fused
// after the rounded square, and the half angle's arguments fused.
inline RotationStart blackmanStart(double c1, double s1, bool odd, std::size_t lanes) {
  const double s2 = c1 * (s1 + s1), c2 = std::fma(2.0, c1 * c1, -1.0);
  const double c3 = fused(c2, c1, -(s2 * s1)), s3 = fused(s2, c1, s1 * c2);
  const double s4 = c2 * (s2 + s2), c4 = std::fma(2.0, c2 * c2, -1.0);
  RotationStart r{};
  if (odd) {
    r = {{c1, c2, c3, c4}, {s1, s2, s3, s4}, 0, 0};
  } else {
    const double ch = std::sqrt(std::fma(0.5, c1, 0.5)), sh = std::sqrt(std::fma(-0.5, c1, 0.5));
    r = {{ch, fused(c1, ch, -(s1 * sh)), fused(c2, ch, -(s2 * sh)), fused(c4, ch, s4 * sh)},
         {sh, fused(s1, ch, c1 * sh), fused(c2, sh, s2 * ch), fused(s4, ch, -(c4 * sh))},
         0,
         0};
  }
  r.stepCosine = lanes == 4 ? c4 : c2;
  r.stepSine = lanes == 4 ? s4 : s2;
  return r;
}

// Weights from the middle outwards: kRotating lanes of cosines C and sines S in single
// precision, rotated by the step angle after each use of all lanes, C' = cos C - (sin S) and
// S' = cos S + (sin C), the sine's product rounded and the other fused. Elements take the lanes
// in turn, going outwards; weigh(C, S) gives the weight.
template <class T, std::size_t kRotating, class Weigh>
class Rotation {
 public:
  static constexpr std::size_t kLanes = simd::kLanes<float>;

  Rotation(const RotationStart& start, Weigh weigh) : weigh_(weigh) {
    for (std::size_t j = 0; j < kRotating; ++j) {
      cosine_[j] = static_cast<float>(start.cosine[j]);
      sine_[j] = static_cast<float>(start.sine[j]);
    }
    stepCosine_ = static_cast<float>(start.stepCosine);
    stepSine_ = static_cast<float>(start.stepSine);
  }

  Vec<float> outward(int count) {
    alignas(64) float w[kLanes] = {};
    constexpr std::size_t kPer = kComplex<T> ? 2 : 1;
    for (std::size_t i = 0, n = static_cast<std::size_t>(count); i < n; ++i) {
      if (used_ == kRotating) rotate();
      const float weight = weigh_(cosine_[used_], sine_[used_]);
      ++used_;
      for (std::size_t p = 0; p < kPer; ++p) w[(n - 1 - i) * kPer + p] = weight;
    }
    return simd::load(w);
  }

 private:
  void rotate() {
    for (std::size_t j = 0; j < kRotating; ++j) {
      const float c = cosine_[j], s = sine_[j];
      cosine_[j] = std::fma(stepCosine_, c, -(stepSine_ * s));
      sine_[j] = std::fma(stepCosine_, s, stepSine_ * c);
    }
    used_ = 0;
  }

  Weigh weigh_;
  float cosine_[kRotating], sine_[kRotating];
  float stepCosine_, stepSine_;
  std::size_t used_ = 0;
};

// Four lanes rotated by 4x for 16s, two by 2x for 16sc (one complex element each).
template <class T>
inline constexpr std::size_t kRotating = kComplex<T> ? 2 : 4;

// Hamming and Hann, B + A cos(m w) at the distance m from the middle, one fused step; cos w by
// elem::math::cos and sin w = sqrt(1 - cos^2 w).
template <class T>
auto raisedCosineFromMiddle(std::int64_t len, float a, float b) {
  const double c1 = elem::math::cos(kTwoPi / static_cast<double>(len - 1));
  const double s1 = std::sqrt(1 - c1 * c1);
  const auto weigh = [a, b](float c, float) { return std::fma(c, a, b); };
  return Rotation<T, kRotating<T>, decltype(weigh)>(
      raisedCosineStart(c1, s1, (len & 1) != 0, kRotating<T>), weigh);
}

// Blackman, 0.5 + 0.5 cos t + a sin^2 t at t = m x: a (S S) + (0.5 C + 0.5), S S rounded and the
// two other steps fused.
template <class T>
auto blackmanFromMiddle(std::int64_t len, float a) {
  const auto [sine, cosine] =
      elem::math::sinCos(kComplex<T> ? ownsElemSinCos_64f_High : ownsElemSinCos_64f_Mid,
                         kTwoPi / static_cast<double>(len - 1));
  const auto weigh = [a](float c, float s) { return std::fma(a, s * s, std::fma(0.5f, c, 0.5f)); };
  return Rotation<T, kRotating<T>, decltype(weigh)>(
      blackmanStart(cosine, sine, (len & 1) != 0, kRotating<T>), weigh);
}

template <class T>
constexpr bool kSixteenBit = std::same_as<Component<T>, Vyx16s>;

// The end rule and a driver over a source: from the middle for the 16-bit rotations, from the
// ends for the others.
template <class T, class Source>
VyxStatus run(const T* src, T* dst, std::int64_t len, Ends ends, Source&& source) {
  const EndSamples<T> saved = endSamples(src, len);
  if constexpr (requires { source.outward(1); })
    applyWindowOutward(src, dst, len, source);
  else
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
  if constexpr (kSixteenBit<T>)
    return run(src, dst, len, Ends::zero, LinearGroups<T>(step, len / 2));
  else
    return run(src, dst, len, Ends::zero, Linear<T>{.step = simd::broadcast(step)});
}

// The shape comes as the type's alpha: single precision for all but the double windows.
template <class T, class A>
VyxStatus blackman(const T* src, T* dst, int len, A shape) {
  const double alpha = static_cast<double>(shape);
  if (const VyxStatus status = checkWindow(len, src, dst); status != vyxStsOk) return status;
  if constexpr (kSixteenBit<T>)
    return run(src, dst, len, Ends::zero, blackmanFromMiddle<T>(len, static_cast<float>(alpha)));
  else
    return run(src, dst, len, len == 3 ? Ends::zero : Ends::weighted,
               blackmanFromEnds<T>(len, alpha));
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
  const double c = elem::math::oneElement(
      std::same_as<WeightOf<T>, double> ? ownsElemCos_64f_High : ownsElemCos_64f_Mid,
      kPi / (len - 1));
  double alpha = (0.5 / c) * -(0.5 / c);
  if constexpr (std::same_as<WeightOf<T>, float>)
    alpha = static_cast<double>(static_cast<float>(alpha));
  return blackman(src, dst, len, alpha);
}

// Hamming (0.46, 0.54) and Hann (0.5, 0.5): w[n] = B - A cos(2pi n/(len-1)). The 16-bit Hamming
// forms truncate their ends, the 16-bit Hann forms and the single precision ones of length 3
// store zeros there; the others multiply them by the weight B - A.
template <class T>
VyxStatus raisedCosine(const T* src, T* dst, int len, bool isHamming) {
  if (const VyxStatus status = checkWindow(len, src, dst); status != vyxStsOk) return status;
  const double a = isHamming ? 0.46 : 0.5, b = isHamming ? 0.54 : 0.5;
  if constexpr (kSixteenBit<T>) {
    const float af = isHamming ? 0.46f : 0.5f, bf = isHamming ? 0.54f : 0.5f;
    return run(src, dst, len, isHamming ? Ends::truncated : Ends::zero,
               raisedCosineFromMiddle<T>(len, af, bf));
  } else {
    const bool zeroEnds = !isHamming && kSingleWeights<T> && len == 3;
    return run(src, dst, len, zeroEnds ? Ends::zero : Ends::weighted,
               raisedCosineFromEnds<T>(len, a, b));
  }
}

template <class T>
VyxStatus hamming(const T* src, T* dst, int len) {
  return raisedCosine(src, dst, len, true);
}

template <class T>
VyxStatus hann(const T* src, T* dst, int len) {
  return raisedCosine(src, dst, len, false);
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
