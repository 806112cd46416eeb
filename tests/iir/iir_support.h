// References and fixtures of the IIR tests: filters in long double, random stable taps and one
// table of every kind of state with its functions.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <concepts>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "frame/components.h"
#include "support/fenced.h"
#include "vyxs/iir.h"

namespace vyx::test {

using Wide = std::complex<long double>;

template <class T>
Wide widen(T v) {
  if constexpr (kComplex<T>)
    return {static_cast<long double>(v.re), static_cast<long double>(v.im)};
  else
    return {static_cast<long double>(v), 0.0L};
}

template <class T>
T narrowTo(Wide v) {
  if constexpr (kComplex<T>) {
    using P = decltype(T::re);
    return {static_cast<P>(v.real()), static_cast<P>(v.imag())};
  } else {
    return static_cast<T>(v.real());
  }
}

enum class Shape { order, biquad, directForm1 };

// The filter as the caller gives it, run in long double from a delay line of its own form.
struct ReferenceFilter {
  Shape shape;
  int n;                   // order or sections
  std::vector<Wide> taps;  // as passed
  std::vector<Wide> line;  // transposed direct form II state, or x2 x1 y2 y1 per section

  std::vector<Wide> run(const std::vector<Wide>& x) {
    std::vector<Wide> y(x.size());
    if (shape == Shape::order) {
      const Wide a0 = taps[n + 1];
      for (std::size_t t = 0; t < x.size(); ++t) {
        const Wide out = taps[0] / a0 * x[t] + line[0];
        for (int k = 0; k < n; ++k)
          line[k] = (taps[k + 1] * x[t] - taps[n + 2 + k] * out) / a0 +
                    (k + 1 < n ? line[k + 1] : Wide{});
        y[t] = out;
      }
      return y;
    }
    y = x;
    for (int s = 0; s < n; ++s) {
      const Wide* c = &taps[6 * s];
      const Wide b0 = c[0] / c[3], b1 = c[1] / c[3], b2 = c[2] / c[3], a1 = c[4] / c[3],
                 a2 = c[5] / c[3];
      for (std::size_t t = 0; t < y.size(); ++t) {
        const Wide u = y[t];
        if (shape == Shape::biquad) {
          const Wide out = b0 * u + line[2 * s];
          line[2 * s] = b1 * u + line[2 * s + 1] - a1 * out;
          line[2 * s + 1] = b2 * u - a2 * out;
          y[t] = out;
        } else {
          Wide* h = &line[4 * s];
          const Wide out = b0 * u + b1 * h[1] + b2 * h[0] - a1 * h[3] - a2 * h[2];
          h[0] = h[1];
          h[1] = u;
          h[2] = h[3];
          h[3] = out;
          y[t] = out;
        }
      }
    }
    return y;
  }
};

// Coefficients 1, c1 .. cn of the monic polynomial with the given roots.
inline std::vector<Wide> polynomialOf(const std::vector<Wide>& roots) {
  std::vector<Wide> p{Wide{1}};
  for (const Wide& r : roots) {
    p.push_back(Wide{});
    for (std::size_t k = p.size() - 1; k > 0; --k) p[k] -= r * p[k - 1];
  }
  return p;
}

// n roots of magnitude at most largest, in conjugate pairs for real coefficients.
inline std::vector<Wide> stableRoots(int n, bool complexTaps, std::mt19937& rng,
                                     long double largest = 0.85L) {
  std::uniform_real_distribution<long double> radius(0.2L, largest), angle(0.0L, 3.14159L);
  std::vector<Wide> roots;
  while (static_cast<int>(roots.size()) < n) {
    // Drawn one after the other: the order in which a call's arguments are evaluated is the
    // compiler's choice.
    const long double magnitude = radius(rng);
    const Wide r = std::polar(magnitude, angle(rng) * (complexTaps ? 2 : 1));
    if (complexTaps) {
      roots.push_back(r);
    } else if (static_cast<int>(roots.size()) + 2 <= n) {
      roots.push_back(r);
      roots.push_back(std::conj(r));
    } else {
      roots.push_back({r.real(), 0.0L});
    }
  }
  return roots;
}

// n poles of magnitude 0.2 to largest, drawn in the square and kept where they fall within that
// ring, in conjugate pairs for real taps. No library function enters, so that every build and
// every C library draws the same taps.
inline std::vector<Wide> ringRoots(int n, bool complexTaps, std::mt19937& rng,
                                   long double largest) {
  std::uniform_real_distribution<long double> part(-largest, largest);
  std::vector<Wide> roots;
  while (static_cast<int>(roots.size()) < n) {
    const long double re = part(rng);
    const Wide r{re, static_cast<int>(roots.size()) + 1 == n && !complexTaps ? 0 : part(rng)};
    if (std::norm(r) > largest * largest || std::norm(r) < 0.04L) continue;
    roots.push_back(r);
    if (!complexTaps && r.imag() != 0) roots.push_back(std::conj(r));
  }
  return roots;
}

// Taps of a random stable filter, already rounded to the taps' type; a0 is not 1. Poles of
// magnitude at most largest.
template <class Tap>
std::vector<Tap> randomTaps(Shape shape, int n, std::mt19937& rng, long double largest = 0.85L) {
  constexpr bool kComplexTaps = kComplex<Tap>;
  std::uniform_real_distribution<long double> value(-1.0L, 1.0L);
  const auto numerator = [&] {
    return kComplexTaps ? Wide{value(rng), value(rng)} : Wide{value(rng), 0.0L};
  };
  const Wide a0 = kComplexTaps ? Wide{1.5L, -0.5L} : Wide{2.0L};
  std::vector<Tap> taps;
  if (shape == Shape::order) {
    const std::vector<Wide> a = polynomialOf(stableRoots(n, kComplexTaps, rng, largest));
    for (int k = 0; k <= n; ++k) taps.push_back(narrowTo<Tap>(numerator() * a0));
    for (int k = 0; k <= n; ++k) taps.push_back(narrowTo<Tap>(a[k] * a0));
  } else {
    for (int s = 0; s < n; ++s) {
      const std::vector<Wide> a = polynomialOf(stableRoots(2, kComplexTaps, rng));
      Wide b0 = numerator();
      if (std::abs(b0) < 0.1L) b0 = 0.5L;
      for (const Wide& b : {b0, numerator(), numerator()}) taps.push_back(narrowTo<Tap>(b * a0));
      for (const Wide& c : a) taps.push_back(narrowTo<Tap>(c * a0));
    }
  }
  return taps;
}

// One operation of Part in binary128, rounded once to Part: products of two values of double
// precision or less are exact there, and a sum rounded first to 113 bits and then to 53 or 24
// is still the rounded sum (113 >= 2 * 53 + 2), so this is the operation in Part itself. Each
// stays a call of its own: a compiler may narrow it to the operation in Part, and GCC 12 then
// fuses the products and sums of a loop of complex products.
template <std::floating_point P>
[[gnu::noinline]] P product(P a, P b) {
  return static_cast<P>(static_cast<__float128>(a) * static_cast<__float128>(b));
}
template <std::floating_point P>
[[gnu::noinline]] P sum(P a, P b) {
  return static_cast<P>(static_cast<__float128>(a) + static_cast<__float128>(b));
}
template <std::floating_point P>
[[gnu::noinline]] P difference(P a, P b) {
  return static_cast<P>(static_cast<__float128>(a) - static_cast<__float128>(b));
}

// Every kind of state with its functions, over one signature per role.
template <class Tap, class Data, class Line = Tap>
struct KindCase {
  const char* name;
  Shape shape;
  VyxStatus (*size)(int, int*);
  VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Line*, Vyx8u*);
  VyxStatus (*run)(const Data*, Data*, int, VyxsIIRState*, int);
  VyxStatus (*runInPlace)(Data*, int, VyxsIIRState*, int);
  VyxStatus (*getLine)(const VyxsIIRState*, Line*);
  VyxStatus (*setLine)(VyxsIIRState*, const Line*);
};

// Filtering functions without a scale factor, in the common signature.
template <class Data, VyxStatus (*f)(const Data*, Data*, int, VyxsIIRState*)>
VyxStatus unscaled(const Data* src, Data* dst, int len, VyxsIIRState* state, int) {
  return f(src, dst, len, state);
}
template <class Data, VyxStatus (*f)(Data*, int, VyxsIIRState*)>
VyxStatus unscaledInPlace(Data* srcDst, int len, VyxsIIRState* state, int) {
  return f(srcDst, len, state);
}

// Every kind of state, by the types of its taps, data and delay line.
inline const KindCase<Vyx32f, Vyx32f, Vyx32f> kSingleKinds[] = {
    {"32f", Shape::order, vyxsIIRGetStateSize_32f, vyxsIIRInit_32f, unscaled<Vyx32f, vyxsIIR_32f>,
     unscaledInPlace<Vyx32f, vyxsIIR_32f_I>, vyxsIIRGetDlyLine_32f, vyxsIIRSetDlyLine_32f},
    {"BiQuad_32f", Shape::biquad, vyxsIIRGetStateSize_BiQuad_32f, vyxsIIRInit_BiQuad_32f,
     unscaled<Vyx32f, vyxsIIR_32f>, unscaledInPlace<Vyx32f, vyxsIIR_32f_I>, vyxsIIRGetDlyLine_32f,
     vyxsIIRSetDlyLine_32f},
    {"BiQuad_DF1_32f", Shape::directForm1, vyxsIIRGetStateSize_BiQuad_DF1_32f,
     vyxsIIRInit_BiQuad_DF1_32f, unscaled<Vyx32f, vyxsIIR_32f>,
     unscaledInPlace<Vyx32f, vyxsIIR_32f_I>, vyxsIIRGetDlyLine_32f, vyxsIIRSetDlyLine_32f}};

inline const KindCase<Vyx64f, Vyx64f, Vyx64f> kDoubleKinds[] = {
    {"64f", Shape::order, vyxsIIRGetStateSize_64f, vyxsIIRInit_64f, unscaled<Vyx64f, vyxsIIR_64f>,
     unscaledInPlace<Vyx64f, vyxsIIR_64f_I>, vyxsIIRGetDlyLine_64f, vyxsIIRSetDlyLine_64f},
    {"BiQuad_64f", Shape::biquad, vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit_BiQuad_64f,
     unscaled<Vyx64f, vyxsIIR_64f>, unscaledInPlace<Vyx64f, vyxsIIR_64f_I>, vyxsIIRGetDlyLine_64f,
     vyxsIIRSetDlyLine_64f}};

inline const KindCase<Vyx32fc, Vyx32fc, Vyx32fc> kComplexSingleKinds[] = {
    {"32fc", Shape::order, vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc,
     unscaled<Vyx32fc, vyxsIIR_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR_32fc_I>,
     vyxsIIRGetDlyLine_32fc, vyxsIIRSetDlyLine_32fc},
    {"BiQuad_32fc", Shape::biquad, vyxsIIRGetStateSize_BiQuad_32fc, vyxsIIRInit_BiQuad_32fc,
     unscaled<Vyx32fc, vyxsIIR_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR_32fc_I>,
     vyxsIIRGetDlyLine_32fc, vyxsIIRSetDlyLine_32fc}};

inline const KindCase<Vyx64fc, Vyx64fc, Vyx64fc> kComplexDoubleKinds[] = {
    {"64fc", Shape::order, vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc,
     unscaled<Vyx64fc, vyxsIIR_64fc>, unscaledInPlace<Vyx64fc, vyxsIIR_64fc_I>,
     vyxsIIRGetDlyLine_64fc, vyxsIIRSetDlyLine_64fc},
    {"BiQuad_64fc", Shape::biquad, vyxsIIRGetStateSize_BiQuad_64fc, vyxsIIRInit_BiQuad_64fc,
     unscaled<Vyx64fc, vyxsIIR_64fc>, unscaledInPlace<Vyx64fc, vyxsIIR_64fc_I>,
     vyxsIIRGetDlyLine_64fc, vyxsIIRSetDlyLine_64fc}};

inline const KindCase<Vyx64f, Vyx32f, Vyx64f> kFloatDataDoubleKinds[] = {
    {"64f_32f", Shape::order, vyxsIIRGetStateSize64f_32f, vyxsIIRInit64f_32f,
     unscaled<Vyx32f, vyxsIIR64f_32f>, unscaledInPlace<Vyx32f, vyxsIIR64f_32f_I>,
     vyxsIIRGetDlyLine64f_32f, vyxsIIRSetDlyLine64f_32f},
    {"64f_BiQuad_32f", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_32f, vyxsIIRInit64f_BiQuad_32f,
     unscaled<Vyx32f, vyxsIIR64f_32f>, unscaledInPlace<Vyx32f, vyxsIIR64f_32f_I>,
     vyxsIIRGetDlyLine64f_32f, vyxsIIRSetDlyLine64f_32f}};

inline const KindCase<Vyx64fc, Vyx32fc, Vyx64fc> kComplexFloatDataDoubleKinds[] = {
    {"64fc_32fc", Shape::order, vyxsIIRGetStateSize64fc_32fc, vyxsIIRInit64fc_32fc,
     unscaled<Vyx32fc, vyxsIIR64fc_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR64fc_32fc_I>,
     vyxsIIRGetDlyLine64fc_32fc, vyxsIIRSetDlyLine64fc_32fc},
    {"64fc_BiQuad_32fc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_32fc,
     vyxsIIRInit64fc_BiQuad_32fc, unscaled<Vyx32fc, vyxsIIR64fc_32fc>,
     unscaledInPlace<Vyx32fc, vyxsIIR64fc_32fc_I>, vyxsIIRGetDlyLine64fc_32fc,
     vyxsIIRSetDlyLine64fc_32fc}};

inline const KindCase<Vyx32f, Vyx16s, Vyx32f> k16sSingleKinds[] = {
    {"32f_16s", Shape::order, vyxsIIRGetStateSize32f_16s, vyxsIIRInit32f_16s, vyxsIIR32f_16s_Sfs,
     vyxsIIR32f_16s_ISfs, vyxsIIRGetDlyLine32f_16s, vyxsIIRSetDlyLine32f_16s},
    {"32f_BiQuad_16s", Shape::biquad, vyxsIIRGetStateSize32f_BiQuad_16s, vyxsIIRInit32f_BiQuad_16s,
     vyxsIIR32f_16s_Sfs, vyxsIIR32f_16s_ISfs, vyxsIIRGetDlyLine32f_16s, vyxsIIRSetDlyLine32f_16s}};

inline const KindCase<Vyx32fc, Vyx16sc, Vyx32fc> k16scSingleKinds[] = {
    {"32fc_16sc", Shape::order, vyxsIIRGetStateSize32fc_16sc, vyxsIIRInit32fc_16sc,
     vyxsIIR32fc_16sc_Sfs, vyxsIIR32fc_16sc_ISfs, vyxsIIRGetDlyLine32fc_16sc,
     vyxsIIRSetDlyLine32fc_16sc},
    {"32fc_BiQuad_16sc", Shape::biquad, vyxsIIRGetStateSize32fc_BiQuad_16sc,
     vyxsIIRInit32fc_BiQuad_16sc, vyxsIIR32fc_16sc_Sfs, vyxsIIR32fc_16sc_ISfs,
     vyxsIIRGetDlyLine32fc_16sc, vyxsIIRSetDlyLine32fc_16sc}};

inline const KindCase<Vyx64f, Vyx16s, Vyx64f> k16sDoubleKinds[] = {
    {"64f_16s", Shape::order, vyxsIIRGetStateSize64f_16s, vyxsIIRInit64f_16s, vyxsIIR64f_16s_Sfs,
     vyxsIIR64f_16s_ISfs, vyxsIIRGetDlyLine64f_16s, vyxsIIRSetDlyLine64f_16s},
    {"64f_BiQuad_16s", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_16s, vyxsIIRInit64f_BiQuad_16s,
     vyxsIIR64f_16s_Sfs, vyxsIIR64f_16s_ISfs, vyxsIIRGetDlyLine64f_16s, vyxsIIRSetDlyLine64f_16s}};

inline const KindCase<Vyx64fc, Vyx16sc, Vyx64fc> k16scDoubleKinds[] = {
    {"64fc_16sc", Shape::order, vyxsIIRGetStateSize64fc_16sc, vyxsIIRInit64fc_16sc,
     vyxsIIR64fc_16sc_Sfs, vyxsIIR64fc_16sc_ISfs, vyxsIIRGetDlyLine64fc_16sc,
     vyxsIIRSetDlyLine64fc_16sc},
    {"64fc_BiQuad_16sc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_16sc,
     vyxsIIRInit64fc_BiQuad_16sc, vyxsIIR64fc_16sc_Sfs, vyxsIIR64fc_16sc_ISfs,
     vyxsIIRGetDlyLine64fc_16sc, vyxsIIRSetDlyLine64fc_16sc}};

inline const KindCase<Vyx64f, Vyx32s, Vyx64f> k32sKinds[] = {
    {"64f_32s", Shape::order, vyxsIIRGetStateSize64f_32s, vyxsIIRInit64f_32s, vyxsIIR64f_32s_Sfs,
     vyxsIIR64f_32s_ISfs, vyxsIIRGetDlyLine64f_32s, vyxsIIRSetDlyLine64f_32s},
    {"64f_BiQuad_32s", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_32s, vyxsIIRInit64f_BiQuad_32s,
     vyxsIIR64f_32s_Sfs, vyxsIIR64f_32s_ISfs, vyxsIIRGetDlyLine64f_32s, vyxsIIRSetDlyLine64f_32s}};

inline const KindCase<Vyx64f, Vyx32s, Vyx32s> k32sDirectForm1Kinds[] = {
    {"64f_BiQuad_DF1_32s", Shape::directForm1, vyxsIIRGetStateSize64f_BiQuad_DF1_32s,
     vyxsIIRInit64f_BiQuad_DF1_32s, vyxsIIR64f_32s_Sfs, vyxsIIR64f_32s_ISfs,
     vyxsIIRGetDlyLine64f_DF1_32s, vyxsIIRSetDlyLine64f_DF1_32s}};

inline const KindCase<Vyx64fc, Vyx32sc, Vyx64fc> k32scKinds[] = {
    {"64fc_32sc", Shape::order, vyxsIIRGetStateSize64fc_32sc, vyxsIIRInit64fc_32sc,
     vyxsIIR64fc_32sc_Sfs, vyxsIIR64fc_32sc_ISfs, vyxsIIRGetDlyLine64fc_32sc,
     vyxsIIRSetDlyLine64fc_32sc},
    {"64fc_BiQuad_32sc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_32sc,
     vyxsIIRInit64fc_BiQuad_32sc, vyxsIIR64fc_32sc_Sfs, vyxsIIR64fc_32sc_ISfs,
     vyxsIIRGetDlyLine64fc_32sc, vyxsIIRSetDlyLine64fc_32sc}};

// f(kinds) for each table of kinds above.
template <class F>
void forEachKindTable(F f) {
  f(kSingleKinds);
  f(kDoubleKinds);
  f(kComplexSingleKinds);
  f(kComplexDoubleKinds);
  f(kFloatDataDoubleKinds);
  f(kComplexFloatDataDoubleKinds);
  f(k16sSingleKinds);
  f(k16scSingleKinds);
  f(k16sDoubleKinds);
  f(k16scDoubleKinds);
  f(k32sKinds);
  f(k32sDirectForm1Kinds);
  f(k32scKinds);
}

// A state in a fenced buffer of exactly the reported size.
struct StateBuffer {
  std::vector<std::unique_ptr<FencedBytes>> buffers;
  Vyx8u* make(int bytes, Fence fence = Fence::After) {
    buffers.push_back(std::make_unique<FencedBytes>(static_cast<std::size_t>(bytes), fence));
    return buffers.back()->data();
  }
};

// A state of the kind (any record with its size query and Init) in a buffer of exactly the
// reported size, from the taps and a line of zeros.
template <class Kind, class Tap>
VyxsIIRState* makeState(const Kind& kind, const std::vector<Tap>& taps, int n,
                        StateBuffer& memory) {
  int bytes = 0;
  EXPECT_EQ(kind.size(n, &bytes), vyxStsOk);
  VyxsIIRState* state = nullptr;
  EXPECT_EQ(kind.init(&state, taps.data(), n, nullptr, memory.make(bytes)), vyxStsOk);
  return state;
}

}  // namespace vyx::test
