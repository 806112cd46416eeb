/* One second of a 1 kHz tone at 44100 Hz, resampled to 48000 Hz by the fixed-ratio polyphase
 * resampler, streamed in blocks of 1000 input positions.
 * It passes when the outputs number 44100 * 48000 / 44100 = 48000, as the time rule gives, and
 * the tone's frequency, read from its zero crossings, is 1000 Hz within 0.1 Hz; and when the
 * blocks give the bits of one call over the whole second. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kInRate = 44100, kOutRate = 48000, kInputs = 44100, kBlock = 1000 };
static const double kTone = 1000, kPi = 3.14159265358979324;

int main(void) {
  VyxsResamplePolyphaseFixedState_32f* state;
  Vyx32f *padded, *output, *whole;
  int size, filterLength, rows, half, i, outputs = 0, crossings = 0, count, wholeCount, differ = 0;
  double time, firstCrossing = 0, lastCrossing = 0, frequency;
  const long long expected = ((long long)kInputs * kOutRate + kInRate - 1) / kInRate;

  /* 48 taps a phase, rounded up to a multiple of 4 (filterLength); the call reads half of them
     before and after each position, so the input carries that many samples on either side. */
  if (vyxsResamplePolyphaseFixedGetSize_32f(kInRate, kOutRate, 48, &size, &filterLength, &rows,
                                            vyxHintDefault) != vyxStsOk)
    return 1;
  half = filterLength / 2;
  state = (VyxsResamplePolyphaseFixedState_32f*)vyxsMalloc_8u(size);
  padded = vyxsMalloc_32f(kInputs + 2 * half + 2);
  output = vyxsMalloc_32f((int)expected + 2 * kOutRate / kBlock);
  whole = vyxsMalloc_32f((int)expected + 2);
  if (!state || !padded || !output || !whole ||
      vyxsResamplePolyphaseFixedInit_32f(kInRate, kOutRate, 48, 0.95f, 9.0f, state,
                                         vyxHintDefault) != vyxStsOk)
    return 1;
  for (i = 0; i < kInputs + 2 * half + 2; ++i) /* zeros before and after the second of tone */
    padded[i] = i < half || i >= half + kInputs
                    ? 0.0f
                    : (Vyx32f)sin(2 * kPi * kTone * (i - half) / (double)kInRate);

  /* The stream: each call covers `len` input positions from *pTime, a time counted in input
     samples from pSrc, and moves *pTime past them. The next call starts where this one ended:
     move pSrc on by len and take len off the time. */
  time = half;
  for (i = 0; i < kInputs; i += kBlock) {
    const int len = kInputs - i < kBlock ? kInputs - i : kBlock;
    if (vyxsResamplePolyphaseFixed_32f(padded + i, len, output + outputs, 1.0f, &time, &count,
                                       state) != vyxStsOk)
      return 1;
    outputs += count;
    time -= len;
  }

  /* The same second in one call. */
  time = half;
  if (vyxsResamplePolyphaseFixed_32f(padded, kInputs, whole, 1.0f, &time, &wholeCount, state) !=
      vyxStsOk)
    return 1;
  for (i = 0; i < outputs && i < wholeCount; ++i)
    differ += memcmp(&whole[i], &output[i], sizeof(Vyx32f)) != 0;

  /* The frequency from the upward zero crossings, interpolated, away from the ends. */
  for (i = 2 * half; i + 1 < outputs - 2 * half; ++i) {
    if (output[i] < 0 && output[i + 1] >= 0) {
      const double at = i + (double)output[i] / ((double)output[i] - (double)output[i + 1]);
      if (crossings++ == 0) firstCrossing = at;
      lastCrossing = at;
    }
  }
  frequency = (crossings - 1) * (double)kOutRate / (lastCrossing - firstCrossing);
  printf("%d inputs at %d Hz gave %d outputs at %d Hz (the time rule gives %lld)\n", kInputs,
         kInRate, outputs, kOutRate, expected);
  printf("the tone reads %.4f Hz over %d periods\n", frequency, crossings - 1);
  printf("in one call: %d outputs, %d of them differ from the blocks'\n", wholeCount, differ);
  vyxsFree(state), vyxsFree(padded), vyxsFree(output), vyxsFree(whole);
  if (outputs != expected || fabs(frequency - kTone) > 0.1 || wholeCount != outputs || differ) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
