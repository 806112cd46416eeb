// FFTW, the transforms' peer, in its two precisions under one name; the planner's effort and
// its wisdom; the timing loop of one of its plans; and the roads a user with other data takes
// to FFTW's fastest plans: split data through an interleaved plan, and the DCT-II through a real
// FFT by Makhoul's reordering.
#pragma once

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "inputs.h"
#include "plain_loops.h"

namespace vyx::bench {

// Every plan of the benchmark is made with FFTW_PATIENT, whose plans ran up to three times as
// fast as FFTW_MEASURE's at orders 16 to 20. Its search takes minutes for the long transforms,
// so the wisdom it gathers is kept in the build folder: readFftwWisdom() at the start of a run,
// writeFftwWisdom() at its end. A plan is made before its timed loop, and a plan made again
// (each repetition makes its own) comes from the wisdom at once.
inline constexpr unsigned kFftwPlanner = FFTW_PATIENT;
void readFftwWisdom();
void writeFftwWisdom();
// After a plan of the timed run: the wisdom goes to its files during the run too, at most every ten
// seconds, so that a run stopped in the planner (a long transform's patient search can take many
// minutes) keeps every plan made before it.
void keepFftwWisdom();
// Where the wisdom is kept, one file for each precision.
const char* fftwWisdomFile(bool doublePrecision);

template <class T>
struct Fftw;

template <>
struct Fftw<float> {
  using Plan = fftwf_plan;
  using Complex = fftwf_complex;
  using Dim = fftwf_iodim;
  static constexpr auto allocReal = fftwf_alloc_real;
  static constexpr auto allocComplex = fftwf_alloc_complex;
  static constexpr auto free = fftwf_free;
  static constexpr auto planInterleaved = fftwf_plan_dft_1d;
  static constexpr auto planSplit = fftwf_plan_guru_split_dft;
  static constexpr auto planRealForward = fftwf_plan_dft_r2c_1d;
  static constexpr auto planRealInverse = fftwf_plan_dft_c2r_1d;
  static constexpr auto planRealToReal = fftwf_plan_r2r_1d;
  static constexpr auto execute = fftwf_execute;
  static constexpr auto destroy = fftwf_destroy_plan;
};

template <>
struct Fftw<double> {
  using Plan = fftw_plan;
  using Complex = fftw_complex;
  using Dim = fftw_iodim;
  static constexpr auto allocReal = fftw_alloc_real;
  static constexpr auto allocComplex = fftw_alloc_complex;
  static constexpr auto free = fftw_free;
  static constexpr auto planInterleaved = fftw_plan_dft_1d;
  static constexpr auto planSplit = fftw_plan_guru_split_dft;
  static constexpr auto planRealForward = fftw_plan_dft_r2c_1d;
  static constexpr auto planRealInverse = fftw_plan_dft_c2r_1d;
  static constexpr auto planRealToReal = fftw_plan_r2r_1d;
  static constexpr auto execute = fftw_execute;
  static constexpr auto destroy = fftw_destroy_plan;
};

// The plan run once an iteration, then destroyed.
template <class T>
void runFftw(benchmark::State& state, typename Fftw<T>::Plan plan) {
  keepFftwWisdom();
  for (auto _ : state) {
    Fftw<T>::execute(plan);
    benchmark::ClobberMemory();
  }
  Fftw<T>::destroy(plan);
}

// FFTW's split plan of the forward transform of n points, between the given arrays. (Its split
// form always transforms forward; it gives the inverse with the parts exchanged.)
template <class T>
typename Fftw<T>::Plan planSplit(int n, T* re, T* im, T* outRe, T* outIm, unsigned planner) {
  typename Fftw<T>::Dim dim{n, 1, 1};
  return Fftw<T>::planSplit(1, &dim, 0, nullptr, re, im, outRe, outIm, planner);
}

// Split data through FFTW's interleaved plan of n points: interleaved into an array of FFTW's
// own, transformed there, and split again.
template <class T>
struct InterleavedRoad {
  InterleavedRoad(int points, unsigned planner)
      : n(points),
        in(Fftw<T>::allocComplex(static_cast<std::size_t>(points))),
        out(Fftw<T>::allocComplex(static_cast<std::size_t>(points))),
        plan(Fftw<T>::planInterleaved(points, in, out, FFTW_FORWARD, planner)) {}
  ~InterleavedRoad() {
    Fftw<T>::destroy(plan);
    Fftw<T>::free(in);
    Fftw<T>::free(out);
  }
  InterleavedRoad(const InterleavedRoad&) = delete;
  InterleavedRoad& operator=(const InterleavedRoad&) = delete;

  void forward(const T* re, const T* im, T* outRe, T* outIm) const {
    loops::interleave(re, im, reinterpret_cast<T*>(in), n);
    Fftw<T>::execute(plan);
    loops::deinterleave(reinterpret_cast<const T*>(out), outRe, outIm, n);
  }

  int n;
  typename Fftw<T>::Complex *in, *out;
  typename Fftw<T>::Plan plan;
};

// The forward interleaved transform of n points over the fixed pattern, timed.
template <class T>
void runInterleavedPlan(benchmark::State& state, int n) {
  using Complex = typename Fftw<T>::Complex;
  Aligned<T> src(2 * n), dst(2 * n);
  const auto plan =
      Fftw<T>::planInterleaved(n, reinterpret_cast<Complex*>(src.data),
                               reinterpret_cast<Complex*>(dst.data), FFTW_FORWARD, kFftwPlanner);
  src.layPattern();
  runFftw<T>(state, plan);
}

// The forward split transform of n points over the fixed pattern, timed by each of FFTW's
// roads: its split plan, and its interleaved plan with the data interleaved and split again.
//
// FFTW's wisdom knows a split problem by the distances between its arrays too, so the four lie
// in one allocation, each on a 64-byte boundary at a distance that the length alone sets: four
// arrays of their own would lie apart as the heap has them at the time, and a plan from the
// wisdom of another run would then be made afresh. Three lines more than the data keep the
// arrays from lying a power of two apart, where the same element of each maps to one cache set.
template <class T>
void runSplitPlan(benchmark::State& state, int n) {
  constexpr std::int64_t kLine = 64 / sizeof(T);
  const std::int64_t part = (n + kLine - 1) / kLine * kLine + 3 * kLine;
  Aligned<T> parts(4 * part);
  T* const re = parts.data;
  T *const im = re + part, *const outRe = im + part, *const outIm = outRe + part;
  const auto plan = planSplit<T>(n, re, im, outRe, outIm, kFftwPlanner);
  for (T* data : {re, im})
    for (std::int64_t i = 0; i < n; ++i) data[i] = patternValue<T>(i);
  runFftw<T>(state, plan);
}

template <class T>
void runSplitThroughInterleaved(benchmark::State& state, int n) {
  Aligned<T> re(n), im(n), outRe(n), outIm(n);
  const InterleavedRoad<T> road(n, kFftwPlanner);
  keepFftwWisdom();
  for (auto _ : state) {
    road.forward(re.data, im.data, outRe.data, outIm.data);
    benchmark::ClobberMemory();
  }
}

// The DCT-II of n points (FFTW's REDFT10, unnormalised) by Makhoul's reordering, FFTW's real
// FFT of n points and one pass of twiddles (plain_loops.h gives the formulas).
template <class T>
struct MakhoulDct {
  MakhoulDct(int points, unsigned planner)
      : n(points),
        reordered(Fftw<T>::allocReal(static_cast<std::size_t>(points))),
        spectrum(Fftw<T>::allocComplex(static_cast<std::size_t>(points / 2 + 1))),
        cosSin(2 * static_cast<std::size_t>(points / 2 + 1)),
        plan(Fftw<T>::planRealForward(points, reordered, spectrum, planner)) {
    for (std::size_t k = 0; k <= static_cast<std::size_t>(n / 2); ++k) {
      const long double angle = 3.141592653589793238462643383279503L * static_cast<long double>(k) /
                                (2 * static_cast<long double>(n));
      cosSin[2 * k] = static_cast<T>(std::cos(angle));
      cosSin[2 * k + 1] = static_cast<T>(std::sin(angle));
    }
  }
  ~MakhoulDct() {
    Fftw<T>::destroy(plan);
    Fftw<T>::free(reordered);
    Fftw<T>::free(spectrum);
  }
  MakhoulDct(const MakhoulDct&) = delete;
  MakhoulDct& operator=(const MakhoulDct&) = delete;

  void forward(const T* src, T* dst) const {
    loops::makhoulReorder(src, reordered, n);
    Fftw<T>::execute(plan);
    loops::makhoulTwiddle(reinterpret_cast<const T*>(spectrum), cosSin.data(), dst, n);
  }

  int n;
  T* reordered;
  typename Fftw<T>::Complex* spectrum;
  std::vector<T> cosSin;
  typename Fftw<T>::Plan plan;
};

}  // namespace vyx::bench
