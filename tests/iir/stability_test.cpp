// Stable designs stay stable: Butterworth and Chebyshev lowpass filters of orders 1 to 12 and
// cut-offs 0.002 to 0.45, designed in long double, for every type of taps, come out no worse
// than the plain recursion in the taps' precision; and a stream carried from state to state by
// its delay line keeps to the unbroken one.
#include <numbers>

#include "iir/iir_support.h"

namespace vyx::test {
namespace {

// Analog prototype poles (Butterworth, or Chebyshev with 1 dB ripple), prewarped and mapped
// by the bilinear transform; zeros at z = -1; unit gain at z = 1.
std::vector<Wide> lowpassPoles(int order, long double cutoff, bool chebyshev) {
  const long double pi = std::numbers::pi_v<long double>;
  const long double warped = std::tan(pi * cutoff);
  long double sinhV = 1, coshV = 1;
  if (chebyshev) {
    const long double epsilon = std::sqrt(std::pow(10.0L, 0.1L) - 1);
    const long double v = std::asinh(1 / epsilon) / order;
    sinhV = std::sinh(v);
    coshV = std::cosh(v);
  }
  std::vector<Wide> poles;
  for (int k = 0; k < order; ++k) {
    const long double theta = pi * (2 * k + 1) / (2 * order);
    const Wide s = warped * Wide{-sinhV * std::sin(theta), coshV * std::cos(theta)};
    poles.push_back((1.0L + s) / (1.0L - s));
  }
  return poles;
}

// The filter's taps b0..bn, a0..an.
std::vector<Wide> lowpassTaps(int order, long double cutoff, bool chebyshev) {
  const std::vector<Wide> a = polynomialOf(lowpassPoles(order, cutoff, chebyshev));
  const std::vector<Wide> b =
      polynomialOf(std::vector<Wide>(static_cast<std::size_t>(order), Wide{-1}));
  Wide sumA = 0, sumB = 0;
  for (int k = 0; k <= order; ++k) {
    sumA += a[k];
    sumB += b[k];
  }
  std::vector<Wide> taps;
  for (const Wide& v : b) taps.push_back(v * sumA / sumB);
  for (const Wide& v : a) taps.push_back(v);
  for (Wide& v : taps) v = {v.real(), 0.0L};
  return taps;
}

// The plain recursion in the taps' precision: the baseline a stable design must not fall far
// behind.
template <class R>
std::vector<long double> plainRecursion(const std::vector<R>& taps, int n,
                                        const std::vector<R>& x) {
  std::vector<R> d(static_cast<std::size_t>(n) + 1, R{0});
  std::vector<long double> y;
  const R r = R{1} / taps[n + 1];
  for (R v : x) {
    const R out = r * taps[0] * v + d[0];
    for (int k = 0; k < n; ++k) d[k] = (r * taps[k + 1] * v - r * taps[n + 2 + k] * out) + d[k + 1];
    y.push_back(out);
  }
  return y;
}

template <class Tap>
void sweep(VyxStatus (*size)(int, int*),
           VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
           VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*)) {
  using R = Component<Tap>;
  std::mt19937 rng(1);
  const int length = 4000;
  std::vector<R> x(length);
  for (R& v : x) v = std::uniform_real_distribution<R>(-1, 1)(rng);
  for (bool chebyshev : {false, true})
    for (int order = 1; order <= 12; ++order)
      for (long double cutoff : {0.002L, 0.01L, 0.05L, 0.2L, 0.45L}) {
        const std::vector<Wide> design = lowpassTaps(order, cutoff, chebyshev);
        std::vector<Tap> taps;
        std::vector<R> realTaps;
        for (const Wide& v : design) {
          taps.push_back(narrowTo<Tap>(v));
          realTaps.push_back(static_cast<R>(v.real()));
        }
        ReferenceFilter reference{Shape::order, order, {}, std::vector<Wide>(order)};
        for (R t : realTaps) reference.taps.push_back(static_cast<long double>(t));
        std::vector<Wide> wideX;
        for (R v : x) wideX.push_back(static_cast<long double>(v));
        const std::vector<Wide> want = reference.run(wideX);
        long double peak = 0;
        for (const Wide& v : want) peak = std::max(peak, std::abs(v));
        if (!(peak < 1e6L)) continue;  // the rounded taps themselves are unstable
        const std::vector<long double> plain = plainRecursion(realTaps, order, x);
        long double plainError = 0, error = 0;
        int bytes = 0;
        ASSERT_EQ(size(order, &bytes), vyxStsOk);
        StateBuffer memory;
        VyxsIIRState* state = nullptr;
        ASSERT_EQ(init(&state, taps.data(), order, nullptr, memory.make(bytes)), vyxStsOk);
        std::vector<Tap> in;
        for (R v : x) in.push_back(narrowTo<Tap>(Wide{static_cast<long double>(v)}));
        std::vector<Tap> out(length);
        ASSERT_EQ(run(in.data(), out.data(), length, state), vyxStsOk);
        for (int t = 0; t < length; ++t) {
          plainError = std::max(plainError, std::abs(plain[t] - want[t].real()));
          const long double e = std::abs(widen(out[t]) - want[t]);
          error = std::isnan(e) ? std::numeric_limits<long double>::infinity() : std::max(error, e);
        }
        EXPECT_LE(error, 4 * plainError + 1e-5L * peak)
            << (chebyshev ? "Chebyshev" : "Butterworth") << " order " << order << " cut-off "
            << cutoff;
      }
}

TEST(IIRStability, LowpassSweep) {
  sweep<Vyx32f>(vyxsIIRGetStateSize_32f, vyxsIIRInit_32f, vyxsIIR_32f);
  sweep<Vyx64f>(vyxsIIRGetStateSize_64f, vyxsIIRInit_64f, vyxsIIR_64f);
  sweep<Vyx32fc>(vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc, vyxsIIR_32fc);
  sweep<Vyx64fc>(vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc, vyxsIIR_64fc);
}

// The same designs as cascades of sections, conjugate poles paired (a real pole alone when the
// order is odd), zeros at -1, unit gain at 1 per section.
template <class R>
std::vector<R> lowpassSections(int order, long double cutoff, bool chebyshev) {
  const std::vector<Wide> poles = lowpassPoles(order, cutoff, chebyshev);
  std::vector<R> taps;
  for (int k = 0; k < (order + 1) / 2; ++k) {
    const bool single = 2 * k + 1 == order;
    const std::vector<Wide> a = single ? std::vector<Wide>{1, -poles[k].real(), 0}
                                       : polynomialOf({poles[k], std::conj(poles[k])});
    const std::vector<Wide> b = single ? std::vector<Wide>{1, 1, 0} : polynomialOf({-1, -1});
    const long double gain = ((a[0] + a[1] + a[2]) / (b[0] + b[1] + b[2])).real();
    for (const Wide& v : b) taps.push_back(static_cast<R>(v.real() * gain));
    for (const Wide& v : a) taps.push_back(static_cast<R>(v.real()));
  }
  return taps;
}

// Data of 32-bit integers come as inputs of up to 2^20 and leave rounded, which adds half a unit.
template <class R, class Data = R, class Line = R, class Run>
void sweepCascades(VyxStatus (*size)(int, int*),
                   VyxStatus (*init)(VyxsIIRState**, const R*, int, const Line*, Vyx8u*), Run run) {
  constexpr bool kIntegers = std::is_integral_v<Data>;
  std::mt19937 rng(2);
  const int length = 4000;
  std::vector<R> x(length);
  for (R& v : x) {
    v = std::uniform_real_distribution<R>(-1, 1)(rng);
    if constexpr (kIntegers) v = std::nearbyint(std::ldexp(v, 20));
  }
  std::vector<Data> in(x.begin(), x.end());
  for (bool chebyshev : {false, true})
    for (int order = 1; order <= 12; ++order)
      for (long double cutoff : {0.002L, 0.01L, 0.05L, 0.2L, 0.45L}) {
        const std::vector<R> taps = lowpassSections<R>(order, cutoff, chebyshev);
        const int sections = (order + 1) / 2;
        ReferenceFilter reference{Shape::biquad, sections, {}, std::vector<Wide>(2 * sections)};
        for (R t : taps) reference.taps.push_back(static_cast<long double>(t));
        std::vector<Wide> wideX;
        for (R v : x) wideX.push_back(static_cast<long double>(v));
        const std::vector<Wide> want = reference.run(wideX);
        // The plain recursion, section after section, in the taps' precision.
        std::vector<R> plain = x;
        for (int s = 0; s < sections; ++s) {
          const R* c = &taps[6 * s];
          const R r = R{1} / c[3];
          const R b0 = r * c[0], b1 = r * c[1], b2 = r * c[2], a1 = r * c[4], a2 = r * c[5];
          R d0 = 0, d1 = 0;
          for (R& u : plain) {
            const R y = u * b0 + d0;
            d0 = (u * b1 + d1) - a1 * y;
            d1 = u * b2 - a2 * y;
            u = y;
          }
        }
        int bytes = 0;
        ASSERT_EQ(size(sections, &bytes), vyxStsOk);
        StateBuffer memory;
        VyxsIIRState* state = nullptr;
        ASSERT_EQ(init(&state, taps.data(), sections, nullptr, memory.make(bytes)), vyxStsOk);
        std::vector<Data> out(length);
        ASSERT_EQ(run(in.data(), out.data(), length, state), vyxStsOk);
        long double peak = 0, plainError = 0, error = 0;
        for (int t = 0; t < length; ++t) {
          peak = std::max(peak, std::abs(want[t].real()));
          plainError = std::max(plainError, std::abs(plain[t] - want[t].real()));
          const long double e = std::abs(out[t] - want[t].real());
          error = std::isnan(e) ? std::numeric_limits<long double>::infinity() : std::max(error, e);
        }
        EXPECT_LE(error, 4 * plainError + 1e-5L * peak + (kIntegers ? 0.5L : 0))
            << (chebyshev ? "Chebyshev" : "Butterworth") << " order " << order << " cut-off "
            << cutoff;
      }
}

TEST(IIRStability, CascadeSweep) {
  const auto run32s = [](const Vyx32s* src, Vyx32s* dst, int len, VyxsIIRState* state) {
    return vyxsIIR64f_32s_Sfs(src, dst, len, state, 0);
  };
  sweepCascades<Vyx32f>(vyxsIIRGetStateSize_BiQuad_32f, vyxsIIRInit_BiQuad_32f, vyxsIIR_32f);
  sweepCascades<Vyx64f>(vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit_BiQuad_64f, vyxsIIR_64f);
  sweepCascades<Vyx64f, Vyx32s, Vyx32s>(vyxsIIRGetStateSize64f_BiQuad_DF1_32s,
                                        vyxsIIRInit64f_BiQuad_DF1_32s, run32s);
  sweepCascades<Vyx64f, Vyx32s>(vyxsIIRGetStateSize64f_BiQuad_32s, vyxsIIRInit64f_BiQuad_32s,
                                run32s);
}

// A delay line read from a state and set into a new one continues the stream as closely as
// iir.h states: the designs above of orders 2 to 12 near either end of the band, rounded to the
// taps' type, over 8000 samples in calls of 1 to 400 samples, each call in a new state made
// from the line of the one before, against one unbroken state, relative to its largest output.
template <class Tap>
void expectCarriedLines(VyxStatus (*size)(int, int*),
                        VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                        VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*),
                        VyxStatus (*getLine)(const VyxsIIRState*, Tap*), long double bound) {
  std::mt19937 rng(3);
  const int length = 8000;
  std::vector<Tap> x(length);
  for (Tap& v : x) v = std::uniform_real_distribution<Tap>(-1, 1)(rng);
  std::vector<int> calls;
  for (int done = 0; done < length;) {
    calls.push_back(std::min(length - done, std::uniform_int_distribution<int>(1, 400)(rng)));
    done += calls.back();
  }
  for (bool chebyshev : {false, true})
    for (int order = 2; order <= 12; ++order)
      for (long double cutoff : {0.01L, 0.02L, 0.03L, 0.47L, 0.48L, 0.49L}) {
        std::vector<Tap> taps;
        for (const Wide& v : lowpassTaps(order, cutoff, chebyshev))
          taps.push_back(static_cast<Tap>(v.real()));
        int bytes = 0;
        ASSERT_EQ(size(order, &bytes), vyxStsOk);
        StateBuffer memory;
        VyxsIIRState *whole = nullptr, *carried = nullptr;
        ASSERT_EQ(init(&whole, taps.data(), order, nullptr, memory.make(bytes)), vyxStsOk);
        std::vector<Tap> unbroken(length), continued(length), line(order);
        ASSERT_EQ(run(x.data(), unbroken.data(), length, whole), vyxStsOk);
        long double peak = 0;
        for (Tap v : unbroken) peak = std::max<long double>(peak, std::abs(v));
        if (!(peak < 1e6L)) continue;  // the rounded taps themselves are unstable
        Vyx8u* buffers[2] = {memory.make(bytes), memory.make(bytes)};
        ASSERT_EQ(init(&carried, taps.data(), order, nullptr, buffers[0]), vyxStsOk);
        int done = 0;
        for (std::size_t k = 0; k < calls.size(); ++k) {
          if (k > 0) {
            ASSERT_EQ(getLine(carried, line.data()), vyxStsOk);
            ASSERT_EQ(init(&carried, taps.data(), order, line.data(), buffers[k % 2]), vyxStsOk);
          }
          ASSERT_EQ(run(x.data() + done, continued.data() + done, calls[k], carried), vyxStsOk);
          done += calls[k];
        }
        long double apart = 0;
        for (int t = 0; t < length; ++t)
          apart = std::max<long double>(apart, std::abs(continued[t] - unbroken[t]));
        EXPECT_LE(apart, bound * peak) << (chebyshev ? "Chebyshev" : "Butterworth") << " order "
                                       << order << " cut-off " << cutoff;
      }
}

TEST(IIRStability, CarriedLines) {
  expectCarriedLines<Vyx32f>(vyxsIIRGetStateSize_32f, vyxsIIRInit_32f, vyxsIIR_32f,
                             vyxsIIRGetDlyLine_32f, 3e-5L);
  expectCarriedLines<Vyx64f>(vyxsIIRGetStateSize_64f, vyxsIIRInit_64f, vyxsIIR_64f,
                             vyxsIIRGetDlyLine_64f, 5e-14L);
}

}  // namespace
}  // namespace vyx::test
