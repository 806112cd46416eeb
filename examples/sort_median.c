/* Sorting with indices, and the median filter streamed through its delay lines.
 * It passes when the indices take the keys to their sorted order (and are a permutation), and
 * when the median filter, fed block by block, gives the bits of one call over the signal. */
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kKeys = 1000, kLength = 5000, kMask = 31 };

int main(void) {
  static Vyx32f keys[kKeys], sorted[kKeys], signal[kLength], whole[kLength], blocks[kLength];
  static Vyx32s index[kKeys];
  static unsigned char seen[kKeys];
  static const int blockLengths[] = {3, 30, 31, 936, 4000}; /* 5000 in all */
  Vyx32f delayLine[kMask - 1];
  const int blockCount = (int)(sizeof blockLengths / sizeof *blockLengths);
  Vyx8u* buffer = NULL;
  int size, i, block, done = 0, misplaced = 0, differ = 0;
  VyxStatus status;
  unsigned noise = 7;

  for (i = 0; i < kKeys; ++i) {
    noise = noise * 1664525u + 1013904223u;
    keys[i] = (Vyx32f)(noise >> 8) / 16777216.0f - 0.5f;
  }
  /* The keys are sorted in place; index[k] is where the key that ends at k came from. */
  memcpy(sorted, keys, sizeof keys);
  status = vyxsSortIndexAscend_32f_I(sorted, index, kKeys);
  if (status != vyxStsOk) {
    printf("sorting gave status %d: the example failed\n", (int)status);
    return 1;
  }
  for (i = 0; i < kKeys; ++i) {
    const int from = index[i];
    if (from < 0 || from >= kKeys || seen[from]++ || sorted[i] != keys[from] ||
        (i > 0 && sorted[i - 1] > sorted[i]))
      ++misplaced;
  }
  printf("%d keys sorted: smallest %.4f from position %d, largest %.4f from %d\n", kKeys,
         (double)sorted[0], index[0], (double)sorted[kKeys - 1], index[kKeys - 1]);

  /* A step in noise: the median of 31 keeps the step and drops the spikes. */
  for (i = 0; i < kLength; ++i) {
    noise = noise * 1664525u + 1013904223u;
    signal[i] = (i < kLength / 2 ? 0.0f : 1.0f) + (Vyx32f)(noise >> 8) / 16777216.0f * 0.1f;
    if (i % 97 == 0) signal[i] += 10.0f; /* a spike */
  }
  status = vyxsFilterMedianGetBufferSize(kMask, vyxDataType32f, &size);
  if (status == vyxStsOk) {
    buffer = vyxsMalloc_8u(size);
    if (!buffer) status = vyxStsNoWorkMemory;
  }
  /* One call; a null delay line stands for kMask - 1 copies of the first sample. */
  if (status == vyxStsOk)
    status = vyxsFilterMedian_32f(signal, whole, kLength, kMask, NULL, NULL, buffer);
  /* Block by block: each call leaves the last kMask - 1 samples in the delay line, and the next
     call starts from them. One array serves as both lines. */
  for (block = 0; status == vyxStsOk && block < blockCount; ++block) {
    status = vyxsFilterMedian_32f(signal + done, blocks + done, blockLengths[block], kMask,
                                  block == 0 ? NULL : delayLine, delayLine, buffer);
    if (status == vyxStsOk) done += blockLengths[block];
  }
  vyxsFree(buffer);
  if (status != vyxStsOk) {
    printf("the median filter gave status %d: the example failed\n", (int)status);
    return 1;
  }
  for (i = 0; i < kLength; ++i) differ += memcmp(&whole[i], &blocks[i], sizeof(Vyx32f)) != 0;
  printf("median of %d over %d samples in %d blocks: %d outputs differ from one call\n", kMask,
         kLength, blockCount, differ);
  printf("around the step: %.3f %.3f | %.3f %.3f\n", (double)whole[kLength / 2 + 10],
         (double)whole[kLength / 2 + 14], (double)whole[kLength / 2 + 16],
         (double)whole[kLength / 2 + 20]);

  if (misplaced != 0 || done != kLength || differ != 0) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
