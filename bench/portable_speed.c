/* What the portable build costs: a 1024-point complex FFT against FFTW's patient plan, and a
 * 101-tap FIR filter over 8192 samples against a plain C loop. Each side runs for about 0.1 s a
 * repetition, the sides interleaved, and the fastest of 7 repetitions counts. `./run
 * portable-speed` builds it against the portable library and Debian's FFTW, and runs it. */
#define _POSIX_C_SOURCE 199309L
#include <fftw3.h>
#include <stdio.h>
#include <time.h>

#include "vyxs.h"

enum { kOrder = 10, kPoints = 1 << kOrder, kTaps = 101, kSamples = 8192, kRepetitions = 7 };

static Vyx32fc fftIn[kPoints], fftOut[kPoints];
static fftwf_complex fftwIn[kPoints], fftwOut[kPoints];
static Vyx32f taps[kTaps], signal[kSamples + kTaps - 1], filtered[kSamples];
static VyxsFFTSpec_C_32fc* fft;
static fftwf_plan plan;
static const VyxsFIRSRSpec_32f *firAuto, *firDirect;
static Vyx8u *fftWork, *firWork;

static void runFft(void) { vyxsFFTFwd_CToC_32fc(fftIn, fftOut, fft, fftWork); }
static void runFftw(void) { fftwf_execute(plan); }
static void runFirAuto(void) {
  vyxsFIRSR_32f(signal + kTaps - 1, filtered, kSamples, firAuto, signal, NULL, firWork);
}
static void runFirDirect(void) {
  vyxsFIRSR_32f(signal + kTaps - 1, filtered, kSamples, firDirect, signal, NULL, firWork);
}
/* The loop a user would write: y[n] = sum_k taps[k] x[n - k], the history before the block. */
static void runLoop(void) {
  const Vyx32f* x = signal + kTaps - 1;
  int n, k;
  for (n = 0; n < kSamples; ++n) {
    float sum = 0;
    for (k = 0; k < kTaps; ++k) sum += taps[k] * x[n - k];
    filtered[n] = sum;
  }
}

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

/* The fastest time of one call of each of two functions, in ns, interleaved. */
static void race(void (*a)(void), void (*b)(void), double* bestA, double* bestB) {
  void (*sides[2])(void) = {a, b};
  double* best[2] = {bestA, bestB};
  int repetition, side;
  *bestA = *bestB = 1e30;
  for (repetition = 0; repetition < kRepetitions; ++repetition) {
    for (side = 0; side < 2; ++side) {
      long calls = 0;
      const double start = now();
      double elapsed;
      do {
        sides[side]();
        ++calls;
      } while ((elapsed = now() - start) < 0.1);
      if (elapsed / (double)calls * 1e9 < *best[side]) *best[side] = elapsed / (double)calls * 1e9;
    }
  }
}

static Vyx8u* alloc(int bytes) { return vyxsMalloc_8u(bytes > 0 ? bytes : 1); }

int main(void) {
  int specSize, initSize, workSize, i;
  Vyx8u *specMemory, *autoMemory, *directMemory;
  double ours, theirs, direct, loop;
  for (i = 0; i < kPoints; ++i) fftIn[i].re = fftwIn[i][0] = (float)(i % 7) - 3.0f;
  for (i = 0; i < kTaps; ++i) taps[i] = 1.0f / (float)(i + 1);
  for (i = 0; i < kSamples + kTaps - 1; ++i) signal[i] = (float)(i % 13) - 6.0f;

  vyxsFFTGetSize_C_32fc(kOrder, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize);
  specMemory = alloc(specSize), fftWork = alloc(workSize);
  if (vyxsFFTInit_C_32fc(&fft, kOrder, vyxScaleNone, vyxHintDefault, specMemory, alloc(initSize)))
    return 1;
  plan = fftwf_plan_dft_1d(kPoints, fftwIn, fftwOut, FFTW_FORWARD, FFTW_PATIENT);
  vyxsFIRSRGetSize(kTaps, vyxDataType32f, &specSize, &workSize);
  autoMemory = alloc(specSize), directMemory = alloc(specSize), firWork = alloc(workSize);
  if (vyxsFIRSRInit_32f(taps, kTaps, vyxMethodAuto, (VyxsFIRSRSpec_32f*)autoMemory) ||
      vyxsFIRSRInit_32f(taps, kTaps, vyxMethodDirect, (VyxsFIRSRSpec_32f*)directMemory))
    return 1;
  firAuto = (const VyxsFIRSRSpec_32f*)autoMemory,
  firDirect = (const VyxsFIRSRSpec_32f*)directMemory;

  printf("%s, FFTW %s\n", vyxsGetLibVersion()->libName, fftwf_version);
  race(runFft, runFftw, &ours, &theirs);
  printf("complex FFT, 1024 points, single: vyxs %.0f ns, FFTW %.0f ns: %.1f times FFTW's time\n",
         ours, theirs, ours / theirs);
  race(runFirAuto, runLoop, &ours, &loop);
  race(runFirDirect, runLoop, &direct, &loop);
  printf(
      "FIR, 101 taps, 8192 samples: vyxs %.0f ns (through the FFT), %.0f ns (direct), plain "
      "loop %.0f ns: %.2f and %.2f of the loop's speed\n",
      ours, direct, loop, loop / ours, loop / direct);
  return 0;
}
