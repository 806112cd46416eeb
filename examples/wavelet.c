/* One level of a two-channel wavelet transform, the 5/3 biorthogonal pair, streamed: a forward
 * state splits the signal into a low and a high band, each decimated by two, and an inverse state
 * merges them again. Both states keep their delay lines, so the signal may be cut into calls
 * anywhere, and the two sides may be cut differently.
 * The pair reconstructs perfectly: the output is the input 3 samples later, as the low branch
 * centres its taps 2 samples late forward and 1 inverse, and the high branch 1 and 2. The taps
 * are multiples of 1/8 and the samples small integers, so every product and sum is exact, and
 * the example passes when the output equals the input exactly, 3 samples late. */
#include <stdio.h>

#include "vyxs.h"

enum { kBands = 1000, kSamples = 2 * kBands, kDelay = 3 };

int main(void) {
  /* Analysis low-pass and high-pass, synthesis low-pass and high-pass. */
  static const Vyx32f analysisLow[5] = {-0.125f, 0.25f, 0.75f, 0.25f, -0.125f};
  static const Vyx32f analysisHigh[3] = {-0.5f, 1.0f, -0.5f};
  static const Vyx32f synthesisLow[3] = {0.5f, 1.0f, 0.5f};
  static const Vyx32f synthesisHigh[5] = {-0.125f, -0.25f, 0.75f, -0.25f, -0.125f};
  static Vyx32f input[kSamples], low[kBands], high[kBands], output[kSamples];
  Vyx8u *forward = NULL, *inverse = NULL;
  int forwardSize, inverseSize, i, done, calls, differ = 0;
  unsigned noise = 7;
  VyxStatus status;

  for (i = 0; i < kSamples; ++i) {
    noise = noise * 1664525u + 1013904223u;
    input[i] = (Vyx32f)((int)(noise >> 22) - 512); /* integers in [-512, 512) */
  }

  /* Offsets 0: output i of a forward branch takes samples 2i, 2i - 1, ... and an inverse branch
     starts its run at the band sample's own position. A state lies at any address. */
  status = vyxsWTFwdGetSize(vyxDataType32f, 5, 0, 3, 0, &forwardSize);
  if (status == vyxStsOk) status = vyxsWTInvGetSize(vyxDataType32f, 3, 0, 5, 0, &inverseSize);
  if (status == vyxStsOk) {
    forward = vyxsMalloc_8u(forwardSize), inverse = vyxsMalloc_8u(inverseSize);
    if (!forward || !inverse) status = vyxStsNoWorkMemory;
  }
  if (status == vyxStsOk)
    status = vyxsWTFwdInit_32f(forward, analysisLow, 5, 0, analysisHigh, 3, 0);
  if (status == vyxStsOk)
    status = vyxsWTInvInit_32f(inverse, synthesisLow, 3, 0, synthesisHigh, 5, 0);

  /* The forward side in calls of 1 to 50 band values (twice as many samples each)... */
  for (done = 0, calls = 0; status == vyxStsOk && done < kBands; done += i, ++calls) {
    i = 1 + (calls * 13) % 50;
    if (i > kBands - done) i = kBands - done;
    status =
        vyxsWTFwd_32f(input + 2 * done, low + done, high + done, i, (VyxsWTFwdState_32f*)forward);
  }
  /* ...and the inverse in calls of 1 to 70. */
  for (done = 0, calls = 0; status == vyxStsOk && done < kBands; done += i, ++calls) {
    i = 1 + (calls * 29) % 70;
    if (i > kBands - done) i = kBands - done;
    status =
        vyxsWTInv_32f(low + done, high + done, i, output + 2 * done, (VyxsWTInvState_32f*)inverse);
  }
  vyxsFree(forward), vyxsFree(inverse);

  /* The first outputs come from the zeros of the delay lines. Equal values are equal bits
     here but for the sign of a zero, which an exact sum may take either way. */
  for (i = 0; i < kSamples; ++i) differ += output[i] != (i < kDelay ? 0.0f : input[i - kDelay]);
  printf(
      "%d samples through the forward and inverse transforms: status %d, %d outputs differ "
      "from the input %d samples earlier\n",
      kSamples, (int)status, differ, kDelay);
  if (status != vyxStsOk || differ != 0) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
