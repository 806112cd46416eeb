/* One second of a 1 kHz tone at 44100 Hz, resampled to 48000 Hz by the fixed-ratio polyphase
 * resampler as a stream: the input arrives in pieces of up to 1000 samples, and one buffer keeps
 * the samples that later outputs still read.
 * It passes when the outputs number 48000, as the time rule gives for 44100 input positions;
 * when the tone's frequency, read from its zero crossings, is 1000 Hz within 0.1 Hz; and when
 * the stream gives the bits of one call over the whole second. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kInRate = 44100, kOutRate = 48000, kInputs = 44100, kPiece = 1000, kTaps = 48 };
static const double kTone = 1000, kPi = 3.14159265358979324;

/* The input as it arrives: up to kPiece samples of the tone a read, then `flush` zeros once, so
   that the last positions have the samples after them that they read; then nothing. */
static int readInput(Vyx32f* to, int room, int flush) {
  static int sent = 0, flushed = 0;
  int n = kInputs - sent < kPiece ? kInputs - sent : kPiece, i;
  if (n > room) n = room;
  for (i = 0; i < n; ++i, ++sent) to[i] = (Vyx32f)sin(2 * kPi * kTone * sent / (double)kInRate);
  if (n == 0 && !flushed && room >= flush) {
    memset(to, 0, (size_t)flush * sizeof *to);
    flushed = 1, n = flush;
  }
  return n;
}

int main(void) {
  VyxsResamplePolyphaseFixedState_32f* state = NULL;
  Vyx32f *x = NULL, *output = NULL, *padded = NULL, *whole = NULL;
  int size, R = 0, rows, have, n, len, used, outputs = 0, outlen, wholeCount = 0, differ = 0, i;
  int crossings = 0;
  double time, firstCrossing = 0, lastCrossing = 0, frequency;
  const int capacity = 4 * kTaps + kPiece, expected = 48000;
  VyxStatus status;

  /* 48 taps a phase, rounded up to a multiple of 4: R. A call reads R/2 samples before and
     after the positions it covers. */
  status = vyxsResamplePolyphaseFixedGetSize_32f(kInRate, kOutRate, kTaps, &size, &R, &rows,
                                                 vyxHintDefault);
  if (status == vyxStsOk) {
    state = (VyxsResamplePolyphaseFixedState_32f*)vyxsMalloc_8u(size);
    x = vyxsMalloc_32f(capacity), output = vyxsMalloc_32f(expected + kPiece);
    padded = vyxsMalloc_32f(kInputs + R), whole = vyxsMalloc_32f(expected + kPiece);
    if (!state || !x || !output || !padded || !whole) status = vyxStsNoWorkMemory;
  }
  if (status == vyxStsOk)
    status = vyxsResamplePolyphaseFixedInit_32f(kInRate, kOutRate, kTaps, 0.95f, 9.0f, state,
                                                vyxHintDefault);

  /* The stream, as fir.h carries it on: x keeps R/2 samples before the time. */
  if (status == vyxStsOk) {
    memset(x, 0, (size_t)(R / 2) * sizeof *x); /* x[0 .. R/2) zeros, the stream from x[R/2] */
    time = R / 2, have = R / 2;
    while (status == vyxStsOk && (n = readInput(x + have, capacity - have, R / 2)) > 0) {
      have += n;
      len = have - R / 2 - (int)time; /* the positions whose samples are all in x */
      if (len < 1) continue;
      status =
          vyxsResamplePolyphaseFixed_32f(x, len, output + outputs, 1.0f, &time, &outlen, state);
      if (status != vyxStsOk) break;
      outputs += outlen;
      used = (int)time - R / 2;     /* the samples that no later output reads */
      if (used > have) used = have; /* a step past the filter skips samples unread */
      memmove(x, x + used, (size_t)(have - used) * sizeof *x);
      have -= used, time -= used;
    }
  }

  /* The same second in one call, from an input with R/2 zeros on either side. */
  if (status == vyxStsOk) {
    memset(padded, 0, (size_t)(kInputs + R) * sizeof *padded);
    for (i = 0; i < kInputs; ++i)
      padded[R / 2 + i] = (Vyx32f)sin(2 * kPi * kTone * i / (double)kInRate);
    time = R / 2;
    status =
        vyxsResamplePolyphaseFixed_32f(padded, kInputs, whole, 1.0f, &time, &wholeCount, state);
  }
  if (status != vyxStsOk) {
    printf("status %d after %d outputs: the example failed\n", (int)status, outputs);
    vyxsFree(state), vyxsFree(x), vyxsFree(output), vyxsFree(padded), vyxsFree(whole);
    return 1;
  }
  for (i = 0; i < outputs && i < wholeCount; ++i)
    differ += memcmp(&whole[i], &output[i], sizeof(Vyx32f)) != 0;

  /* The frequency from the upward zero crossings, interpolated, away from the ends. */
  for (i = R; i + 1 < outputs - R; ++i) {
    if (output[i] < 0 && output[i + 1] >= 0) {
      const double at = i + (double)output[i] / ((double)output[i] - (double)output[i + 1]);
      if (crossings++ == 0) firstCrossing = at;
      lastCrossing = at;
    }
  }
  frequency = (crossings - 1) * (double)kOutRate / (lastCrossing - firstCrossing);
  printf("%d inputs at %d Hz gave %d outputs at %d Hz (the time rule gives %d)\n", kInputs, kInRate,
         outputs, kOutRate, expected);
  printf("the tone reads %.4f Hz over %d periods\n", frequency, crossings - 1);
  printf("one call gives %d outputs, %d of them differ from the stream's\n", wholeCount, differ);
  vyxsFree(state), vyxsFree(x), vyxsFree(output), vyxsFree(padded), vyxsFree(whole);
  if (outputs != expected || fabs(frequency - kTone) > 0.1 || wholeCount != outputs || differ) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
