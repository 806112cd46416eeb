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

#include "support/fenced.h"
#include "vyxs/iir.h"

namespace vyx::test {

using Wide = std::complex<long double>;

template <class T>
inline constexpr bool kComplexValue = std::is_same_v<T, Vyx16sc> || std::is_same_v<T, Vyx32sc> ||
                                      std::is_same_v<T, Vyx32fc> || std::is_same_v<T, Vyx64fc>;

template <class T>
struct PartOf {
  using type = T;
};
template <class T>
requires kComplexValue<T>
struct PartOf<T> {
  using type = decltype(T::re);
};
template <class T>
using Part = typename PartOf<T>::type;

template <class T>
Wide widen(T v) {
  if constexpr (kComplexValue<T>)
    return {static_cast<long double>(v.re), static_cast<long double>(v.im)};
  else
    return {static_cast<long double>(v), 0.0L};
}

template <class T>
T narrowTo(Wide v) {
  if constexpr (kComplexValue<T>) {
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

// Taps of a random stable filter, already rounded to the taps' type; a0 is not 1. Poles of
// magnitude at most largest.
template <class Tap>
std::vector<Tap> randomTaps(Shape shape, int n, std::mt19937& rng, long double largest = 0.85L) {
  constexpr bool kComplexTaps = kComplexValue<Tap>;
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

// A state in a fenced buffer of exactly the reported size.
struct StateBuffer {
  std::vector<std::unique_ptr<FencedBytes>> buffers;
  Vyx8u* make(int bytes, Fence fence = Fence::After) {
    buffers.push_back(std::make_unique<FencedBytes>(static_cast<std::size_t>(bytes), fence));
    return buffers.back()->data();
  }
};

}  // namespace vyx::test
