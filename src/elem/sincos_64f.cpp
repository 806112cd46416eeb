// Sine and cosine together over double-precision arrays, and the cosine alone.
//
// High: the pi/16 path up to 2^24 (within 0.52 ulp), the turn reduction beyond (0.503 ulp);
// its cosine is, bit for bit, that of the High cosine kernel.
#include "elem/dispatch.h"
#include "elem/kernel_frame.h"
#include "elem/sixteenth_path_64f.h"
#include "elem/turn_reduction_64f.h"

namespace vyx {
namespace {

using elem::f64;
using elem::Mask;
using elem::Vec;

// The lanes beyond bound, and NaNs.
inline Mask<double> beyond(Vec<double> x, double bound) {
  return simd::compare<simd::Compare::notLessEqualUQ>(simd::abs(x), elem::splat(bound));
}
// Infinities and NaNs.
inline Mask<double> infiniteOrNaN(Vec<double> x) { return simd::classify<0x99>(x); }

// sin and cos of |x| from the turn reduction, the sine given x's sign.
inline elem::SineCosine sineCosineByTurns(Vec<double> x) {
  using elem::TurnSum;
  const elem::TurnReduced t = elem::reduceTurns(simd::abs(x));
  const Vec<double> s = elem::sineFromTurnTable<TurnSum::sineCosine>(t.k, t.rHi, t.rLo);
  const Vec<double> c = elem::sineFromTurnTable<TurnSum::sineCosine>(
      t.k + simd::broadcast<std::uint64_t>(128), t.rHi, t.rLo);
  return {elem::flipSign(s, elem::signOf(x)), c};
}

// A double-precision kernel of one source whose lanes left to finish are infinities and NaNs.
template <int kBlockElements, int kResultArrays>
struct InfinityOrNaNKernel {
  using Element = double;
  static constexpr int kBlock = kBlockElements;
  static constexpr int kSources = 1;
  static constexpr int kStride = 1;
  static constexpr int kResults = kResultArrays;
  static int finish(const double* in, double* out) {
    return elem::finishInfinityOrNaN<double, kResultArrays>(in, out);
  }
};

struct SinCos64High : InfinityOrNaNKernel<16, 2> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    const Vec<double> x = in[0];
    elem::SineCosine sc = elem::sineCosineBySixteenths(x);
    Mask<double> left{0};
    const Mask<double> large = beyond(x, elem::kSixteenthBound);
    if (simd::any(large)) [[unlikely]] {
      const elem::SineCosine big = sineCosineByTurns(x);
      sc.sine = simd::select(large, big.sine, sc.sine);
      sc.cosine = simd::select(large, big.cosine, sc.cosine);
      left = infiniteOrNaN(x);
    }
    out[0] = sc.sine;
    out[1] = sc.cosine;
    return left;
  }
};

struct Cos64High : InfinityOrNaNKernel<16, 1> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    const Vec<double> x = in[0];
    Vec<double> c = elem::sineCosineBySixteenths(x).cosine;
    Mask<double> left{0};
    const Mask<double> large = beyond(x, elem::kSixteenthBound);
    if (simd::any(large)) [[unlikely]] {
      // The signed x, and the row a quarter turn on: cos a = sin(a + pi/2).
      const elem::TurnReduced t = elem::reduceTurns(x);
      c = simd::select(large,
                       elem::sineFromTurnTable<elem::TurnSum::cosine>(
                           t.k + simd::broadcast<std::uint64_t>(128), t.rHi, t.rLo),
                       c);
      left = infiniteOrNaN(x);
    }
    out[0] = c;
    return left;
  }
};

template <class Policy, class... Results>
VyxStatus run64(const Vyx64f* pSrc, int len, int* word, Results*... dst) {
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrc}, {dst...}, word}, len);
}

}  // namespace

VyxStatus ownsElemSinCosKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                        int len) {
  static int reportWord;
  return run64<SinCos64High>(pSrc, len, &reportWord, pDstSin, pDstCos);
}

VyxStatus ownsElemCosKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  static int reportWord;
  return run64<Cos64High>(pSrc, len, &reportWord, pDst);
}

}  // namespace vyx
