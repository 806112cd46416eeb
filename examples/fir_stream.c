/* A FIR low-pass streamed over blocks, as audio arrives: 10 ms blocks at 48 kHz, the last one
 * shorter, and one delay line of tapsLen - 1 samples that carries the stream from block to block.
 * It passes when the blocks give the bits of one call over the whole signal, which the direct
 * road promises (vyxMethodDirect; through the FFT the blocks may differ by a rounding). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kTaps = 63, kBlock = 480, kLength = 10000 };
static const double kPi = 3.14159265358979324;

int main(void) {
  static Vyx32f input[kLength], whole[kLength], blocks[kLength];
  Vyx32f taps[kTaps], delayLine[kTaps - 1];
  VyxsFIRSRSpec_32f* spec;
  Vyx8u* buffer;
  int specSize, bufferSize, i, done, differ = 0;
  VyxStatus status;
  unsigned noise = 3;

  /* A Hann-windowed sinc, cut-off at 0.1 of the sampling rate. */
  for (i = 0; i < kTaps; ++i) {
    const double t = i - (kTaps - 1) / 2.0, window = 0.5 - 0.5 * cos(2 * kPi * i / (kTaps - 1));
    taps[i] = (Vyx32f)(window * (t == 0 ? 0.2 : sin(0.2 * kPi * t) / (kPi * t)));
  }
  for (i = 0; i < kLength; ++i) {
    noise = noise * 1664525u + 1013904223u;
    input[i] = (Vyx32f)(noise / 4294967296.0 - 0.5);
  }

  /* The spec lives in memory of the size GetSize reports; Init lays it out there. */
  if (vyxsFIRSRGetSize(kTaps, vyxDataType32f, &specSize, &bufferSize) != vyxStsOk) return 1;
  spec = (VyxsFIRSRSpec_32f*)vyxsMalloc_8u(specSize);
  buffer = vyxsMalloc_8u(bufferSize);
  status =
      spec && buffer ? vyxsFIRSRInit_32f(taps, kTaps, vyxMethodDirect, spec) : vyxStsNoWorkMemory;

  /* One call over the whole signal, from a delay line of zeros (null)... */
  if (status == vyxStsOk) status = vyxsFIRSR_32f(input, whole, kLength, spec, NULL, NULL, buffer);
  /* ...and block by block: each call reads the samples before its block from the delay line and
     leaves its last kTaps - 1 samples there for the next one, so one array serves as both. */
  memset(delayLine, 0, sizeof delayLine);
  for (done = 0; status == vyxStsOk && done < kLength; done += kBlock) {
    const int n = kLength - done < kBlock ? kLength - done : kBlock;
    status = vyxsFIRSR_32f(input + done, blocks + done, n, spec, delayLine, delayLine, buffer);
  }
  vyxsFree(spec);
  vyxsFree(buffer);

  for (i = 0; i < kLength; ++i) differ += memcmp(&whole[i], &blocks[i], sizeof(Vyx32f)) != 0;
  printf("%d samples through %d taps in blocks of %d: status %d, %d outputs differ from one call\n",
         kLength, kTaps, kBlock, (int)status, differ);
  if (status != vyxStsOk || differ != 0) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
