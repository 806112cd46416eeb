/* 32 kHz to 48 kHz by the multi-rate FIR filter: up by 3, a low-pass, down by 2, streamed in
 * blocks of varying length through one delay line of ceil(taps / 3) input samples. A call counts
 * iterations: each reads 2 samples and writes 3.
 * It passes when the blocks give the bits of one call over the whole signal, which the filter
 * promises, and when one output equals its sum over the up-sampled input u (x[k] at u[3k],
 * zeros between), y[m] = sum_j taps[j] u[2m - j], taken in double, within 1e-6. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kUp = 3, kDown = 2, kTaps = 47, kIterations = 1000, kInputs = kIterations * kDown };
enum { kOutputs = kIterations * kUp, kDelay = (kTaps + kUp - 1) / kUp, kChecked = 1001 };
static const double kPi = 3.14159265358979324;

int main(void) {
  static Vyx32f input[kInputs], whole[kOutputs], blocks[kOutputs];
  Vyx32f taps[kTaps], delayLine[kDelay];
  VyxsFIRMRSpec_32f* spec;
  Vyx8u* buffer;
  int specSize, bufferSize, i, j, done, calls = 0, differ = 0;
  double sum = 0;
  VyxStatus status;

  /* A Hann-windowed sinc at the up-sampled rate, cut off at the lower Nyquist frequency (1/6 of
     that rate), with a gain of 3 that makes up for the two zeros between samples. */
  for (i = 0; i < kTaps; ++i) {
    const double t = (i - (kTaps - 1) / 2.0) / (double)kUp,
                 window = 0.5 - 0.5 * cos(2 * kPi * (i + 1) / (kTaps + 1));
    taps[i] = (Vyx32f)(window * (t == 0 ? 1 : sin(kPi * t) / (kPi * t)));
  }
  for (i = 0; i < kInputs; ++i) input[i] = (Vyx32f)sin(2 * kPi * 1000 * i / 32000.0);

  /* Both phases 0: input k lands on u[3k], and y[m] takes u[2m]. */
  status = vyxsFIRMRGetSize(kTaps, kUp, kDown, vyxDataType32f, &specSize, &bufferSize);
  if (status != vyxStsOk) return 1;
  spec = (VyxsFIRMRSpec_32f*)vyxsMalloc_8u(specSize);
  buffer = vyxsMalloc_8u(bufferSize);
  status =
      spec && buffer ? vyxsFIRMRInit_32f(taps, kTaps, kUp, 0, kDown, 0, spec) : vyxStsNoWorkMemory;

  /* One call over the whole signal, from a delay line of zeros (null)... */
  if (status == vyxStsOk)
    status = vyxsFIRMR_32f(input, whole, kIterations, spec, NULL, NULL, buffer);
  /* ...and in blocks of 1 to 100 iterations: each call reads the samples before its block from
     the delay line and leaves its own last ones there, so one array serves as both. */
  memset(delayLine, 0, sizeof delayLine);
  for (done = 0; status == vyxStsOk && done < kIterations; done += i, ++calls) {
    i = 1 + (calls * 37) % 100;
    if (i > kIterations - done) i = kIterations - done;
    status = vyxsFIRMR_32f(input + done * kDown, blocks + done * kUp, i, spec, delayLine, delayLine,
                           buffer);
  }
  vyxsFree(spec);
  vyxsFree(buffer);

  for (i = 0; i < kOutputs; ++i) differ += memcmp(&whole[i], &blocks[i], sizeof(Vyx32f)) != 0;
  /* Only the taps at multiples of 3 from 2m meet a sample: j = 2m - 3k. */
  for (j = 0; j < kTaps; ++j)
    if ((kDown * kChecked - j) % kUp == 0 && kDown * kChecked - j >= 0)
      sum += (double)taps[j] * (double)input[(kDown * kChecked - j) / kUp];
  printf("%d inputs gave %d outputs in %d calls: status %d, %d differ from one call\n", kInputs,
         kOutputs, calls, (int)status, differ);
  printf("output %d is %.7f, %.1e from its sum\n", kChecked, (double)whole[kChecked],
         fabs(sum - (double)whole[kChecked]));
  if (status != vyxStsOk || differ != 0 || fabs(sum - (double)whole[kChecked]) > 1e-6) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
