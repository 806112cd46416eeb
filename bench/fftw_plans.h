// FFTW, the transforms' peer, in its two precisions under one name, and the timing loop of one
// of its plans.
#pragma once

#include <benchmark/benchmark.h>
#include <fftw3.h>

namespace vyx::bench {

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
  for (auto _ : state) {
    Fftw<T>::execute(plan);
    benchmark::ClobberMemory();
  }
  Fftw<T>::destroy(plan);
}

}  // namespace vyx::bench
