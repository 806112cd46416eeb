/* Statistics of a measured buffer: one second at 48 kHz of a 1 kHz tone of amplitude 0.5 on an
 * offset of 1000, its mean, standard deviation, extremes with their positions and RMS level. It
 * passes when they agree with double-precision sums of two passes in C: the deviation, formed
 * in one pass, keeps its digits although the offset is some 2800 times the deviation. */
#include <math.h>
#include <stdio.h>

#include "vyxs.h"

enum { kLength = 48000 };

/* 1 where got lies within tolerance of want, relative; prints both. */
static int agrees(const char* what, double got, double want, double tolerance) {
  const int ok = fabs(got - want) <= tolerance * fabs(want);
  printf("%-18s %.9g, in C %.9g%s\n", what, got, want, ok ? "" : " (too far)");
  return ok;
}

int main(void) {
  static Vyx32f data[kLength];
  Vyx32f phase = 0.0f, mean = 0.0f, deviation = 0.0f, minimum = 0.0f, maximum = 0.0f, norm = 0.0f;
  int minIndex = -1, maxIndex = -1, cMinIndex = 0, cMaxIndex = 0, i, ok;
  double sum = 0.0, squares = 0.0, cMean, cDeviation;
  VyxStatus status;

  status = vyxsTone_32f(data, kLength, 0.5f, 1000.0f / 48000.0f, &phase, vyxHintDefault);
  if (status == vyxStsOk) status = vyxsAddC_32f_I(1000.0f, data, kLength);
  if (status == vyxStsOk) status = vyxsMeanStdDev_32f(data, kLength, &mean, &deviation);
  if (status == vyxStsOk)
    status = vyxsMinMaxIndx_32f(data, kLength, &minimum, &minIndex, &maximum, &maxIndex);
  if (status == vyxStsOk) status = vyxsNorm_L2_32f(data, kLength, &norm);
  printf("%d samples: status %d\n", kLength, (int)status);
  if (status != vyxStsOk) {
    printf("the example failed\n");
    return 1;
  }

  /* The same statistics in C: the mean first, then the squares about it. The first of equal
     extremes counts, as in MinMaxIndx. */
  for (i = 0; i < kLength; ++i) {
    sum += (double)data[i];
    if (data[i] < data[cMinIndex]) cMinIndex = i;
    if (data[i] > data[cMaxIndex]) cMaxIndex = i;
  }
  cMean = sum / (double)kLength;
  for (i = 0; i < kLength; ++i) {
    const double difference = (double)data[i] - cMean;
    squares += difference * difference;
  }
  cDeviation = sqrt(squares / (kLength - 1));

  ok = agrees("mean", (double)mean, cMean, 1e-7);
  ok &= agrees("standard deviation", (double)deviation, cDeviation, 1e-5);
  ok &= agrees("RMS level", (double)norm / sqrt(kLength),
               sqrt(squares / (double)kLength + cMean * cMean), 1e-6);
  printf("minimum %.9g at %d, maximum %.9g at %d (in C at %d and %d)\n", (double)minimum, minIndex,
         (double)maximum, maxIndex, cMinIndex, cMaxIndex);
  ok &= minIndex == cMinIndex && maxIndex == cMaxIndex && minimum == data[cMinIndex] &&
        maximum == data[cMaxIndex];
  printf(ok ? "the example succeeded\n" : "the example failed\n");
  return ok ? 0 : 1;
}
