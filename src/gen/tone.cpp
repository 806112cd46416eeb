// The tone generator: magn cos(n w + phi), and for complex types magn sin(n w + phi) beside it,
// w = 2pi rFreq; the phase of sample len goes back to the caller.
//
// Sines and cosines are evaluated for the first two samples and the step alone; every other
// sample comes from a second-order recurrence. The default runs one recurrence over the whole
// length in double: s[n] = 2cos(w) s[n-1] - s[n-2], which for real types continues from n = 4
// as s[n] = 2cos(2w) s[n-2] - s[n-4]. The fast hint restarts at every block of 1024 samples
// (2048 in double) from freshly computed values, starts each block with the one-step
// recurrence for 16 single or 8 double values, and continues it with a recurrence over a lag of
// 8 single or 4 double values, which steps a whole group of values at a time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "elem/dispatch.h"
#include "elem/scalar_math.h"
#include "frame/angles.h"
#include "frame/checks.h"
#include "gen/stored_value.h"
#include "gen/window.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

// What the six members differ in.
template <class T>
struct ToneOf {
  using C = Component<T>;
  using Frequency = std::conditional_t<std::same_as<C, double>, double, float>;
  using Magnitude = std::conditional_t<std::same_as<C, double>, double, C>;
  // The precision of the continuation: single, but double for the double types.
  using Continued = Frequency;
  static constexpr int kParts = kComplex<T> ? 2 : 1;
  static constexpr Frequency kLimit = kComplex<T> ? Frequency(1) : Frequency(0.5);
  static constexpr int kBlock = std::same_as<C, double> ? 2048 : 1024;
  // Values of the start run and of the continuation's lag, real and imaginary parts counted
  // apart.
  static constexpr int kStartValues = std::same_as<C, double> ? 8 : 16;
  static constexpr int kLag = kStartValues / 2;
  // The whole-length recurrence is only as exact as its coefficient k1 = 2cos(w): the fast
  // sine-cosine's error of some 1e-9 in cos(w) would turn the complex 16-bit tone by 3e-7
  // radians a sample, thousands of units off after 10^6 samples. So that one member takes its
  // step from the accurate cosine and keeps the fast first values; the others' own entries
  // are exact enough.
  static constexpr bool kAccurateStep = std::same_as<C, Vyx16s> && kComplex<T>;

  // The kernels at the accuracy of the type.
  static constexpr elem::math::Kernel kCosine = std::same_as<C, Vyx16s>  ? ownsElemCos_64f_Fast
                                                : std::same_as<C, float> ? ownsElemCos_64f_Mid
                                                                         : ownsElemCos_64f_High;
  static constexpr elem::math::SinCosKernel kSinCos =
      std::same_as<C, Vyx16s>  ? ownsElemSinCos_64f_Fast
      : std::same_as<C, float> ? ownsElemSinCos_64f_Mid
                               : ownsElemSinCos_64f_High;

  // Cosines in place, or sines and cosines, of count <= 64 doubles: one kernel call, each
  // result that of its argument alone, whatever its neighbours.
  static void trigonometry(double* angle, double* sine, int count) {
    const auto argument = [angle](std::int64_t i) { return angle[i]; };
    if constexpr (kComplex<T>) {
      elem::math::eachSinCos(
          0, count, argument,
          [angle, sine](std::int64_t i, double s, double c) { sine[i] = s, angle[i] = c; },
          kSinCos);
    } else {
      elem::math::eachThrough(kCosine, 0, count, argument,
                              [angle](std::int64_t i, double c) { angle[i] = c; });
    }
  }
};

// values[i] = c values[i - kLag] - values[i - 2 kLag] for i < count, a group of kLag values per
// step, each product and difference rounded to F; the 2 kLag values before the first come from
// history. 16-bit values are stored rounded in the current mode and saturated. kWays sequences
// run side by side: each step is a multiply and a subtract that wait on the step before, so
// one sequence alone leaves the vector units idle for most of that wait. All but the last
// have count values; the last has lastCount <= count and steps on, unstored, past its end.
template <int kLag, std::size_t kWays, class F, class C>
void continueTones(const F (&history)[kWays][static_cast<std::size_t>(2 * kLag)],
                   C* const (&dst)[kWays], const F (&c)[kWays], std::int64_t count,
                   std::int64_t lastCount) {
  using simd::Vec;
  const auto group = simd::firstLanes<F>(kLag);
  Vec<F> older[kWays], newer[kWays], coefficient[kWays];
#pragma GCC unroll 4
  for (std::size_t k = 0; k < kWays; ++k) {
    older[k] = simd::loadMasked(history[k], group);
    newer[k] = simd::loadMasked(history[k] + kLag, group);
    coefficient[k] = simd::broadcast(c[k]);
  }
  const auto lanesFrom = [](std::int64_t left) {
    return simd::firstLanes<F>(std::clamp<std::int64_t>(left, 0, kLag));
  };
  for (std::int64_t i = 0; i < count; i += kLag) {
    const auto m = lanesFrom(count - i), last = lanesFrom(lastCount - i);
#pragma GCC unroll 4
    for (std::size_t k = 0; k < kWays; ++k) {
      const Vec<F> next = coefficient[k] * newer[k] - older[k];
      const auto mk = k + 1 == kWays ? last : m;
      if constexpr (std::same_as<C, F>) {
        simd::storeMasked(dst[k] + i, mk, next);
      } else {
        const Vec<std::int32_t> q = simd::convertTo<std::int32_t>(next);
        simd::storeMasked(dst[k] + i, simd::maskOf<std::int16_t>(mk.bits),
                          simd::narrowSaturated<std::int16_t>(q, q));
      }
      older[k] = newer[k];
      newer[k] = next;
    }
  }
}

template <class T>
class Tone {
 public:
  using Traits = ToneOf<T>;
  using C = Component<T>;
  using F = typename Traits::Continued;
  static constexpr int kParts = Traits::kParts;

  Tone(double magn, double w, double phi) : magn_(magn), w_(w), phi_(phi) {}

  // The whole length by the one recurrence.
  void whole(C* dst, std::int64_t len) {
    double s[2][2];  // samples n-2 and n-1, real and imaginary parts
    alignas(32) double angle[4] = {phi_, phi_ + w_, w_, 0.0}, sine[4] = {};
    Traits::trigonometry(angle, sine, 4);
    double k1 = firstSamples(angle, sine, s);
    if constexpr (Traits::kAccurateStep) {
      const double step = elem::math::cos(w_);
      k1 = step + step;
    }
    store(dst, 0, s[0]);
    if (len > 1) store(dst, 1, s[1]);
    if constexpr (kParts == 2) {
      for (std::int64_t n = 2; n < len; ++n) {
        const double z[2] = {std::fma(k1, s[1][0], -s[0][0]), std::fma(k1, s[1][1], -s[0][1])};
        store(dst, n, z);
        s[0][0] = s[1][0], s[0][1] = s[1][1], s[1][0] = z[0], s[1][1] = z[1];
      }
    } else {
      double x[4] = {s[0][0], s[1][0], 0, 0};
      for (std::int64_t n = 2; n < std::min<std::int64_t>(len, 4); ++n) {
        x[n] = std::fma(k1, x[n - 1], -x[n - 2]);
        dst[n] = fromDouble<C>(x[n]);
      }
      // Two samples per step from the pair two and four back. Two steps a pass: each new pair
      // then takes the place of the pair it replaces, and the chain of fused steps, which
      // bounds the speed, carries no register moves.
      const double k2 = std::fma(k1, k1, -2.0);
      double a0 = x[0], a1 = x[1], b0 = x[2], b1 = x[3];
      std::int64_t n = 4;
      for (; n + 4 <= len; n += 4) {
        a0 = std::fma(k2, b0, -a0), a1 = std::fma(k2, b1, -a1);
        b0 = std::fma(k2, a0, -b0), b1 = std::fma(k2, a1, -b1);
        dst[n] = fromDouble<C>(a0);
        dst[n + 1] = fromDouble<C>(a1);
        dst[n + 2] = fromDouble<C>(b0);
        dst[n + 3] = fromDouble<C>(b1);
      }
      for (; n < len; n += 2) {
        const double c0 = std::fma(k2, b0, -a0), c1 = std::fma(k2, b1, -a1);
        dst[n] = fromDouble<C>(c0);
        if (n + 1 < len) dst[n + 1] = fromDouble<C>(c1);
        a0 = b0, a1 = b1, b0 = c0, b1 = c1;
      }
    }
  }

  // kWays consecutive segments into dst, the first starting at sample first: all but the last
  // of len samples, the last of lastLen <= len, longer than the start run where kWays > 1.
  // Each restarts from fresh values.
  template <std::size_t kWays>
  void segments(C* dst, std::int64_t first, std::int64_t len, std::int64_t lastLen) {
    constexpr int kStart = Traits::kStartValues / kParts;
    // One call for the first values of every segment, {a0, a1, w, 0} each: the start runs then
    // overlap, where calls in between would hold each one back until the one before is done.
    alignas(64) double angle[kWays][4], sine[kWays][4] = {};
    for (std::size_t k = 0; k < kWays; ++k) {
      const double f = static_cast<double>(first + static_cast<std::int64_t>(k) * len);
      angle[k][0] = std::fma(f, w_, phi_);
      angle[k][1] = std::fma(f + 1, w_, phi_);
      angle[k][2] = w_;
      angle[k][3] = 0.0;
    }
    Traits::trigonometry(angle[0], sine[0], 4 * static_cast<int>(kWays));
    F history[kWays][Traits::kStartValues];
    F c[kWays];
    C* rest[kWays];
    for (std::size_t k = 0; k < kWays; ++k) {
      const std::int64_t offset = static_cast<std::int64_t>(k) * len;
      c[k] = startRun(dst + offset * kParts, k + 1 == kWays ? lastLen : len, angle[k], sine[k],
                      history[k]);
      rest[k] = dst + (offset + kStart) * kParts;
    }
    const std::int64_t longest = kWays == 1 ? lastLen : len;
    if (longest <= kStart) return;
    continueTones<Traits::kLag, kWays>(history, rest, c, (longest - kStart) * kParts,
                                       (lastLen - kStart) * kParts);
  }

 private:
  // The start run of a segment of len samples into dst, at most kStart samples, from the
  // cosines (and sines) of its angles; its values rounded to F go to history. Gives the
  // continuation's coefficient.
  F startRun(C* dst, std::int64_t len, const double* cosine, const double* sine, F* history) const {
    constexpr int kStart = Traits::kStartValues / kParts;
    double s[2][2];
    const double k1 = firstSamples(cosine, sine, s);
    const std::int64_t run = std::min<std::int64_t>(len, kStart);
    for (std::int64_t n = 0; n < run; ++n) {
      double z[2] = {s[n == 0 ? 0 : 1][0], s[n == 0 ? 0 : 1][1]};
      if (n >= 2) {
        for (int p = 0; p < kParts; ++p) z[p] = std::fma(k1, s[1][p], -s[0][p]);
        for (int p = 0; p < kParts; ++p) s[0][p] = s[1][p], s[1][p] = z[p];
      }
      store(dst, n, z);
      for (int p = 0; p < kParts; ++p) history[n * kParts + p] = static_cast<F>(z[p]);
    }
    // 2cos(2w), 2cos(4w) and 2cos(8w) from k1 = 2cos(w).
    const double t = k1 * k1, two4 = std::fma(t - 4.0, t, 2.0);
    const int lagSamples = Traits::kLag / kParts;
    const double c = lagSamples == 8   ? std::fma(two4, two4, -2.0)
                     : lagSamples == 4 ? two4
                                       : std::fma(k1, k1, -2.0);
    return static_cast<F>(c);
  }

  // Samples 0 and 1 of a run from the cosines (and sines) of its angles {first, second, w, 0},
  // and k1 = 2cos(w). The whole length starts at phi itself, whose sign a zero keeps; a segment
  // at its fused angles.
  double firstSamples(const double* cosine, const double* sine, double (&s)[2][2]) const {
    s[0][0] = magn_ * cosine[0];
    s[1][0] = magn_ * cosine[1];
    s[0][1] = magn_ * sine[0];
    s[1][1] = magn_ * sine[1];
    return cosine[2] + cosine[2];
  }

  static void store(C* dst, std::int64_t n, const double* z) {
    for (int p = 0; p < kParts; ++p) dst[n * kParts + p] = fromDouble<C>(z[p]);
  }

  double magn_, w_, phi_;
};

// x truncated toward zero to a 32-bit integer, or the integer indefinite value -2^31 where it
// lies outside, as the conversion instruction gives.
inline std::int32_t truncateTo32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
  return static_cast<std::int32_t>(x);
}

template <class T>
VyxStatus tone(T* pDst, int len, typename ToneOf<T>::Magnitude magn,
               typename ToneOf<T>::Frequency rFreq, typename ToneOf<T>::Frequency* pPhase,
               std::uint32_t hint) {
  using Traits = ToneOf<T>;
  using P = typename Traits::Frequency;
  if (pPhase == nullptr) return vyxStsNullPointer;
  // Each range is tested from inside, so that a NaN lies outside it.
  if (!(magn > 0)) return vyxStsToneMagnitudeNotPositive;
  if (!(rFreq >= 0 && rFreq < Traits::kLimit)) return vyxStsToneFreqOutOfRange;
  const P phase = *pPhase;
  if (!(phase >= 0 && static_cast<double>(phase) < kTwoPi)) return vyxStsTonePhaseOutOfRange;
  if (pDst == nullptr) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;

  const double w = static_cast<double>(rFreq) * kTwoPi, phi = static_cast<double>(phase);
  // The phase of sample len, reduced by whole turns, and 0 where it leaves [0, 2pi).
  const double p = std::fma(static_cast<double>(len), w, phi);
  // The whole turns held as an integer out of the compiler's sight: converted straight back,
  // they become a packed conversion and back, whose other lane, left by earlier work, can
  // raise the invalid-operation flag.
  const double turns = static_cast<double>(simd::opaque(truncateTo32(p * kInverseTwoPi)));
  const double r = std::fma(-turns, kTwoPi, p);
  const P reduced = static_cast<P>(r);
  *pPhase = reduced >= 0 && static_cast<double>(reduced) < kTwoPi ? reduced : P(0);

  auto* dst = components(pDst);
  using C = Component<T>;
  if constexpr (std::floating_point<C>) {
    // Where the recurrence runs in the sample's own type (the fast hint's, and in double the
    // whole length's, which has no wider type to run in), a magnitude at either end of the
    // range runs scaled by a power of two, and each value is scaled back once written:
    // - above a quarter of the range, at magn / 4: the fast continuation rounds c times a
    //   sample, |c| up to 2, before it subtracts, and the whole length may round a peak past
    //   the range. Each value is exactly a quarter, and a peak that its rounding lifts past the
    //   range keeps the largest magnitude.
    // - below 2^-100 (2^-960 in double), at magn 2^64 (2^512): among the denormals, whose
    //   spacing is fixed, the roundings would grow with the tone's length far past magn. Every
    //   value is scaled exactly, and rounds once as a value of that size must.
    constexpr C kLargest = std::numeric_limits<C>::max();
    constexpr bool kInDouble = std::same_as<C, double>;
    constexpr C kSmall = kInDouble ? C(0x1p-960) : C(0x1p-100);
    constexpr C kUp = kInDouble ? C(0x1p512) : C(0x1p64), kDown = C(1) / kUp;
    const bool large = magn > C(0x1p-2) * kLargest && magn <= kLargest;
    if ((hint == vyxHintFast || kInDouble) && (large || magn < kSmall)) {
      const C scale = large ? C(0x1p-2) : kUp, back = large ? C(4) : kDown;
      *pPhase = phase;
      tone(pDst, len, magn * scale, rFreq, pPhase, hint);
      // The clamp holds a peak scaled back up to the range; a value scaled back down from a
      // tiny magnitude lies far inside it and passes unchanged.
      simd::transform(
          dst, std::int64_t{len} * Traits::kParts,
          [back](auto x) {
            const auto largest = simd::broadcast(kLargest);
            return simd::min(simd::max(x * simd::broadcast(back), -largest), largest);
          },
          dst);
      return vyxStsOk;
    }
  }
  Tone<T> generator(static_cast<double>(magn), w, phi);
  if (hint != vyxHintFast) {
    generator.whole(dst, len);
    return vyxStsOk;
  }
  // The blocks up to four at a time, the short last block, if any, with the last of them when
  // it outlasts its start run: the steps that run on past its end then continue a true tone,
  // no larger than the stored ones, and raise no flag that those do not.
  constexpr std::int64_t kBlock = Traits::kBlock;
  const std::int64_t shortLen = len % kBlock;
  const bool joins = shortLen > Traits::kStartValues / Traits::kParts;
  std::int64_t left = len / kBlock + (shortLen != 0 ? 1 : 0), first = 0;
  while (left > 0) {
    std::int64_t ways = std::min<std::int64_t>(left, 4);
    if (ways == left && shortLen != 0 && !joins && ways > 1) --ways;
    const std::int64_t lastLen = ways == left && shortLen != 0 ? shortLen : kBlock;
    auto* d = dst + first * Traits::kParts;
    switch (ways) {
      case 4:
        generator.template segments<4>(d, first, kBlock, lastLen);
        break;
      case 3:
        generator.template segments<3>(d, first, kBlock, lastLen);
        break;
      case 2:
        generator.template segments<2>(d, first, kBlock, lastLen);
        break;
      default:
        generator.template segments<1>(d, first, kBlock, lastLen);
        break;
    }
    first += (ways - 1) * kBlock + lastLen;
    left -= ways;
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsTone_16s(Vyx16s* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f* pPhase, VyxsAlgHint hint) { return tone(pDst, len, magn, rFreq, pPhase, vyx::enumValue(hint)); }
VyxStatus vyxsTone_16sc(Vyx16sc* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f* pPhase, VyxsAlgHint hint) { return tone(pDst, len, magn, rFreq, pPhase, vyx::enumValue(hint)); }
VyxStatus vyxsTone_32f(Vyx32f* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f* pPhase, VyxsAlgHint hint) { return tone(pDst, len, magn, rFreq, pPhase, vyx::enumValue(hint)); }
VyxStatus vyxsTone_32fc(Vyx32fc* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f* pPhase, VyxsAlgHint hint) { return tone(pDst, len, magn, rFreq, pPhase, vyx::enumValue(hint)); }
VyxStatus vyxsTone_64f(Vyx64f* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f* pPhase, VyxsAlgHint hint) { return tone(pDst, len, magn, rFreq, pPhase, vyx::enumValue(hint)); }
VyxStatus vyxsTone_64fc(Vyx64fc* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f* pPhase, VyxsAlgHint hint) { return tone(pDst, len, magn, rFreq, pPhase, vyx::enumValue(hint)); }
// clang-format on
