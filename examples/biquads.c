/* A cascade of two biquad sections (a fourth-order low-pass), streamed in blocks of uneven
 * length. Half way through, the delay line is read back from the state and a second state is
 * built from it, as a program would hand a stream to another worker.
 * It passes when the blocks give the bits of one call over the whole signal. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kSections = 2, kLength = 4000 };
static const double kPi = 3.14159265358979324;

/* One low-pass section by the bilinear transform: b0 b1 b2 a0 a1 a2, cut-off at `frequency`
 * (relative to the sampling rate) with quality factor q. */
static void lowpassSection(double frequency, double q, Vyx32f* taps) {
  const double w = 2 * kPi * frequency, alpha = sin(w) / (2 * q), c = cos(w);
  taps[0] = (Vyx32f)((1 - c) / 2), taps[1] = (Vyx32f)(1 - c), taps[2] = (Vyx32f)((1 - c) / 2);
  taps[3] = (Vyx32f)(1 + alpha), taps[4] = (Vyx32f)(-2 * c), taps[5] = (Vyx32f)(1 - alpha);
}

int main(void) {
  static Vyx32f input[kLength], whole[kLength], blocks[kLength];
  static const int blockLengths[] = {1, 7, 64, 333, 1000, 595, 2000}; /* 4000 in all */
  const int blockCount = (int)(sizeof blockLengths / sizeof *blockLengths);
  Vyx32f taps[6 * kSections], delayLine[4 * kSections];
  VyxsIIRState_32f *first = NULL, *second = NULL, *state = NULL;
  Vyx8u *memory1 = NULL, *memory2 = NULL, *memory3 = NULL;
  int size, i, block, done = 0, differ = 0;
  unsigned noise = 1;
  VyxStatus status;

  /* Two sections of Butterworth quality factors make a fourth-order Butterworth low-pass. */
  lowpassSection(0.05, 0.54119610, taps);
  lowpassSection(0.05, 1.30656296, taps + 6);
  for (i = 0; i < kLength; ++i) {
    noise = noise * 1664525u + 1013904223u;
    input[i] = (Vyx32f)(noise / 4294967296.0 - 0.5);
  }

  /* The state is laid out in the caller's memory; Init stores its address through &state. The
     direct form I keeps four values a section: two inputs and two outputs. */
  status = vyxsIIRGetStateSize_BiQuad_DF1_32f(kSections, &size);
  if (status == vyxStsOk) {
    memory1 = vyxsMalloc_8u(size), memory2 = vyxsMalloc_8u(size), memory3 = vyxsMalloc_8u(size);
    if (!memory1 || !memory2 || !memory3) status = vyxStsNoWorkMemory;
  }

  /* The reference: one call over the whole signal, from a zero delay line (null). */
  if (status == vyxStsOk)
    status = vyxsIIRInit_BiQuad_DF1_32f(&state, taps, kSections, NULL, memory1);
  if (status == vyxStsOk) status = vyxsIIR_32f(input, whole, kLength, state);

  /* The same signal block by block: the state carries the stream from call to call. */
  if (status == vyxStsOk)
    status = vyxsIIRInit_BiQuad_DF1_32f(&first, taps, kSections, NULL, memory2);
  state = first;
  for (block = 0; status == vyxStsOk && block < blockCount; ++block) {
    if (block == 4) {
      /* Hand the stream on: the delay line read from one state continues it in another. */
      status = vyxsIIRGetDlyLine_32f(first, delayLine);
      if (status == vyxStsOk)
        status = vyxsIIRInit_BiQuad_DF1_32f(&second, taps, kSections, delayLine, memory3);
      state = second;
    }
    if (status == vyxStsOk)
      status = vyxsIIR_32f(input + done, blocks + done, blockLengths[block], state);
    if (status == vyxStsOk) done += blockLengths[block];
  }
  vyxsFree(memory1), vyxsFree(memory2), vyxsFree(memory3);
  if (status != vyxStsOk) {
    printf("status %d after %d samples: the example failed\n", (int)status, done);
    return 1;
  }
  for (i = 0; i < kLength; ++i) differ += memcmp(&whole[i], &blocks[i], sizeof(Vyx32f)) != 0;

  printf("%d samples through %d biquad sections, in %d blocks and in one call\n", kLength,
         kSections, blockCount);
  printf("the delay line handed on at sample 405: %.6f %.6f %.6f %.6f ...\n", (double)delayLine[0],
         (double)delayLine[1], (double)delayLine[2], (double)delayLine[3]);
  printf("outputs that differ in any bit: %d\n", differ);
  if (done != kLength || differ != 0) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
