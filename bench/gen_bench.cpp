// Tone_32f and WinHann_32f of 2048 elements against loops over the C library's cosine that
// GCC vectorises onto libmvec's AVX-512 cosine (vector_math_loops.h), and for information
// against SLEEF's AVX-512 cosine on the same angles. The tone runs with the fast hint and with
// the default one.
#include <benchmark/benchmark.h>
#include <sleef.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/angles.h"
#include "vector_math_loops.h"
#include "vyxs.h"

namespace {

// Has to stay a multiple of 16: the SLEEF loops store 16 floats a step with no tail, here 128
// steps, and would write past the end of y otherwise.
constexpr std::size_t kLength = 2048;
constexpr float kFrequency = 0.0123f;
using vyx::kTwoPi;
// Radians per sample, about 0.0773, worked out in double and rounded to float once by the two
// peers; vyxsTone_32f takes kFrequency itself, in cycles per sample.
constexpr double kAngleStep = kTwoPi * double{kFrequency};

void toneOurs(benchmark::State& state, VyxsAlgHint hint) {
  std::vector<float> y(kLength);
  for (auto _ : state) {
    // Handed over by pointer, so it is set anew in every iteration: each call starts at 0.5
    // whatever the last one left there.
    float phase = 0.5f;
    vyxsTone_32f(y.data(), static_cast<int>(kLength), 1.0f, kFrequency, &phase, hint);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLength));
}

void toneLibmvec(benchmark::State& state) {
  std::vector<float> y(kLength);
  const float w = static_cast<float>(kAngleStep);
  for (auto _ : state) {
    vyx::bench::vector_math::tone(y.data(), kLength, w, 0.5f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLength));
}

void toneSleef(benchmark::State& state) {
  std::vector<float> y(kLength);
  const __m512 w = _mm512_set1_ps(static_cast<float>(kAngleStep));
  const __m512 lanes = _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (auto _ : state) {
    for (std::size_t n = 0; n < kLength; n += 16) {
      // Lane k holds n + k, exact in a float at these sizes. For n = 16, lane 3 holds 19 and its
      // angle is 19 * 0.0773 + 0.5, about 1.97. Multiplying the index afresh each step lets no
      // rounding error build up, as adding the step repeatedly would.
      const __m512 index = _mm512_add_ps(lanes, _mm512_set1_ps(static_cast<float>(n)));
      _mm512_storeu_ps(&y[n], Sleef_cosf16_u10avx512f(
                                  _mm512_add_ps(_mm512_mul_ps(index, w), _mm512_set1_ps(0.5f))));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLength));
}

std::vector<float> samples() {
  std::vector<float> x(kLength);
  for (std::size_t n = 0; n < kLength; ++n)
    x[n] = static_cast<float>(std::sin(0.37 * static_cast<double>(n)));
  return x;
}

void hannOurs(benchmark::State& state) {
  const std::vector<float> x = samples();
  std::vector<float> y(kLength);
  for (auto _ : state) {
    vyxsWinHann_32f(x.data(), y.data(), static_cast<int>(kLength));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLength));
}

void hannLibmvec(benchmark::State& state) {
  const std::vector<float> x = samples();
  std::vector<float> y(kLength);
  // Divides by kLength - 1, not kLength, so that the window reaches both ends: element 0 has angle
  // 0 and element 2047 has 2 pi, and both get weight 0, up to rounding. hannSleef derives the same
  // step.
  const float step = static_cast<float>(kTwoPi / static_cast<double>(kLength - 1));
  for (auto _ : state) {
    vyx::bench::vector_math::hann(x.data(), y.data(), kLength, step);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLength));
}

void hannSleef(benchmark::State& state) {
  const std::vector<float> x = samples();
  std::vector<float> y(kLength);
  const __m512 step = _mm512_set1_ps(static_cast<float>(kTwoPi / static_cast<double>(kLength - 1)));
  const __m512 lanes = _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512 half = _mm512_set1_ps(0.5f);
  for (auto _ : state) {
    for (std::size_t n = 0; n < kLength; n += 16) {
      const __m512 index = _mm512_add_ps(lanes, _mm512_set1_ps(static_cast<float>(n)));
      const __m512 c = Sleef_cosf16_u10avx512f(_mm512_mul_ps(index, step));
      // The weight 0.5 - 0.5 cos(angle) rises from 0 at the first element to nearly 1 in the
      // middle. The source is only read and the product goes to y, so every iteration windows the
      // same samples.
      const __m512 w = _mm512_sub_ps(half, _mm512_mul_ps(half, c));
      _mm512_storeu_ps(&y[n], _mm512_mul_ps(_mm512_loadu_ps(&x[n]), w));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLength));
}

BENCHMARK_CAPTURE(toneOurs, fast, vyxHintFast)->Name("Tone_32f/vyxs/2048");
BENCHMARK(toneLibmvec)->Name("Tone_32f/libmvec/2048");
BENCHMARK(toneSleef)->Name("Tone_32f/sleef/2048");
BENCHMARK_CAPTURE(toneOurs, whole, vyxHintDefault)->Name("Tone_32f_default/vyxs/2048");
// The same loop as in the fast row, registered again so that the default hint has a peer under its
// own name; the loop takes no hint.
BENCHMARK(toneLibmvec)->Name("Tone_32f_default/libmvec/2048");
BENCHMARK(hannOurs)->Name("WinHann_32f/vyxs/2048");
BENCHMARK(hannLibmvec)->Name("WinHann_32f/libmvec/2048");
BENCHMARK(hannSleef)->Name("WinHann_32f/sleef/2048");

}  // namespace
