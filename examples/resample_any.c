/* 44100 Hz to 32000 Hz by the arbitrary-ratio polyphase resampler, streamed: the factor
 * (output rate over input rate) is given on every call, so it may be any number and may change
 * from call to call. Two tones go in, 1 kHz and 20 kHz; the new rate cannot carry the second,
 * and the filter, narrowed by the factor, removes it.
 * It passes when the output is the 1 kHz tone within 1e-3, when the stream agrees with one call
 * over the whole signal within 1e-6 (the times are rounded differently), and when both give
 * the same number of outputs. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kInputs = 44100, kPiece = 700, kEdge = 50 };
static const int kStep = 128;
static const double kFactor = 32000.0 / 44100.0, kPi = 3.14159265358979324;
static const float kWindow = 32.0f;

int main(void) {
  VyxsResamplePolyphaseState_32f* state = NULL;
  Vyx32f *padded, *x, *stream, *whole;
  int size, H, capacity, have, fed = 0, n, len, used, outputs = 0, wholeCount = 0, outlen, i;
  double time, worstTone = 0, worstStream = 0;
  /* The samples that an output reads on either side of its time, below factor 1: L table
     entries are half the window, and the filter is 1 / factor times wider. */
  const int L = (int)((double)kWindow / 2 * kStep);
  VyxStatus status;

  H = (int)ceil((L + 1 - 1e-5) / (kStep * kFactor)) - 1;
  capacity = 2 * H + 4 + kPiece;
  padded = vyxsMalloc_32f(kInputs + 2 * H + 1); /* H zeros, the signal, H + 1 zeros */
  x = vyxsMalloc_32f(capacity);
  stream = vyxsMalloc_32f(kInputs), whole = vyxsMalloc_32f(kInputs);
  status = vyxsResamplePolyphaseGetSize_32f(kWindow, kStep, &size, vyxHintDefault);
  if (status == vyxStsOk) state = (VyxsResamplePolyphaseState_32f*)vyxsMalloc_8u(size);
  if (status == vyxStsOk && !(padded && x && stream && whole && state)) status = vyxStsNoWorkMemory;
  if (status == vyxStsOk) /* cut-off at 0.9 of the Nyquist frequency, Kaiser parameter 9 */
    status = vyxsResamplePolyphaseInit_32f(kWindow, kStep, 0.9f, 9.0f, state, vyxHintDefault);
  if (status != vyxStsOk) goto done;

  memset(padded, 0, (size_t)(kInputs + 2 * H + 1) * sizeof *padded);
  for (i = 0; i < kInputs; ++i)
    padded[H + i] =
        (Vyx32f)(0.5 * sin(2 * kPi * 1000 * i / 44100) + 0.25 * sin(2 * kPi * 20000 * i / 44100));

  /* The stream: x keeps the H samples before the time, and the input arrives in pieces of 1 to
     kPiece samples, its last H + 1 zeros with it, so that the last outputs have what they read. */
  memset(x, 0, (size_t)H * sizeof *x);
  time = H, have = H;
  while (status == vyxStsOk && fed < kInputs + H + 1) {
    n = 1 + (fed * 7 + 3) % kPiece;
    if (n > kInputs + H + 1 - fed) n = kInputs + H + 1 - fed;
    if (n > capacity - have) n = capacity - have;
    memcpy(x + have, padded + H + fed, (size_t)n * sizeof *x);
    have += n, fed += n;
    len = have - H - 1 - (int)time; /* the positions whose samples are all in x */
    if (len < 1) continue;
    status =
        vyxsResamplePolyphase_32f(x, len, stream + outputs, kFactor, 1.0f, &time, &outlen, state);
    outputs += outlen;
    used = (int)time - H; /* the samples that no later output reads */
    if (used > have) used = have;
    memmove(x, x + used, (size_t)(have - used) * sizeof *x);
    have -= used, time -= used;
  }
  /* One call over the whole signal, from the same time. */
  time = H;
  if (status == vyxStsOk)
    status =
        vyxsResamplePolyphase_32f(padded, kInputs, whole, kFactor, 1.0f, &time, &wholeCount, state);
  if (status != vyxStsOk) goto done;

  /* Output m lies at input time m / factor; away from the ends it is the 1 kHz tone alone. */
  for (i = 0; i < outputs && i < wholeCount; ++i) {
    worstStream = fmax(worstStream, fabs((double)stream[i] - (double)whole[i]));
    if (i >= kEdge && i < wholeCount - kEdge) {
      const double tone = 0.5 * sin(2 * kPi * 1000 * (i / kFactor) / 44100);
      worstTone = fmax(worstTone, fabs((double)whole[i] - tone));
    }
  }
  printf("%d inputs gave %d outputs (one call %d); the stream within %.1e of one call\n", kInputs,
         outputs, wholeCount, worstStream);
  printf("the output is the 1 kHz tone within %.1e\n", worstTone);
done:
  vyxsFree(padded), vyxsFree(x), vyxsFree(stream), vyxsFree(whole), vyxsFree(state);
  if (status != vyxStsOk || outputs != wholeCount || worstStream > 1e-6 || worstTone > 1e-3) {
    printf("status %d: the example failed\n", (int)status);
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
