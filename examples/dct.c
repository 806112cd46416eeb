/* The orthonormal DCT of a block and back, at two lengths: 8 points, which need neither an
 * initialisation buffer nor a work buffer, and 45 points, which need both. The sizes come from the
 * query, and a size of 0 means that null may be passed: vyxsMalloc_8u(0) gives null as well, so
 * a program that treats every null as a failed allocation stops at 8 points.
 * It passes when the inverse gives the block back within 1e-6 of its largest value, and when one
 * coefficient equals its sum, X[k] = s(k) sum_n x[n] cos(pi (2n+1) k / (2N)), taken in double,
 * within 1e-6 of the block's norm. */
#include <math.h>
#include <stdio.h>

#include "vyxs.h"

enum { kLongest = 45, kCoefficient = 5 };
static const double kPi = 3.14159265358979324;

/* Memory of `size` bytes, or null where the query asked for none; *failed is set when an
   allocation that was needed did not succeed. */
static Vyx8u* allocate(int size, int* failed) {
  Vyx8u* memory = size > 0 ? vyxsMalloc_8u(size) : NULL;
  if (size > 0 && memory == NULL) *failed = 1;
  return memory;
}

/* Forward and inverse DCT of `len` points; returns 1 when both checks hold. */
static int roundTrip(int len) {
  Vyx32f block[kLongest], coefficients[kLongest], back[kLongest];
  VyxsDCTFwdSpec_32f* forward = NULL;
  VyxsDCTInvSpec_32f* inverse = NULL;
  Vyx8u *forwardMemory, *inverseMemory, *init, *work;
  int specSize, initSize, workSize, failed = 0, n;
  double largest = 0, norm = 0, sum = 0, roundTripError = 0, coefficientError;
  VyxStatus status;

  for (n = 0; n < len; ++n) {
    double value;
    block[n] = (Vyx32f)(cos(0.3 * n) + 0.01 * n * n - 4), value = (double)block[n];
    largest = fmax(largest, fabs(value));
    norm += value * value;
  }
  norm = sqrt(norm);

  /* The inverse's sizes equal the forward's, so one query serves both objects; the init buffer
     serves Init alone, and may be freed after it. */
  status = vyxsDCTFwdGetSize_32f(len, vyxHintDefault, &specSize, &initSize, &workSize);
  if (status != vyxStsOk) return 0;
  forwardMemory = allocate(specSize, &failed), inverseMemory = allocate(specSize, &failed);
  init = allocate(initSize, &failed), work = allocate(workSize, &failed);
  status = failed ? vyxStsNoWorkMemory
                  : vyxsDCTFwdInit_32f(&forward, len, vyxHintDefault, forwardMemory, init);
  if (status == vyxStsOk)
    status = vyxsDCTInvInit_32f(&inverse, len, vyxHintDefault, inverseMemory, init);
  vyxsFree(init);

  /* Init hands back the object's address, inside the memory: use it, not the memory. */
  if (status == vyxStsOk) status = vyxsDCTFwd_32f(block, coefficients, forward, work);
  if (status == vyxStsOk) status = vyxsDCTInv_32f(coefficients, back, inverse, work);
  vyxsFree(forwardMemory), vyxsFree(inverseMemory), vyxsFree(work);
  if (status != vyxStsOk) {
    printf("%d points: status %d\n", len, (int)status);
    return 0;
  }

  for (n = 0; n < len; ++n) {
    roundTripError = fmax(roundTripError, fabs((double)back[n] - (double)block[n]));
    sum += (double)block[n] * cos(kPi * ((2 * n + 1) * kCoefficient) / (2.0 * len));
  }
  coefficientError = fabs(sqrt(2.0 / len) * sum - (double)coefficients[kCoefficient]) / norm;
  printf(
      "%d points (buffers of %d and %d bytes): X[%d] = %.6f, %.1e from its sum; "
      "the inverse within %.1e\n",
      len, initSize, workSize, kCoefficient, (double)coefficients[kCoefficient], coefficientError,
      roundTripError / largest);
  return coefficientError <= 1e-6 && roundTripError <= 1e-6 * largest;
}

int main(void) {
  const int ok = roundTrip(8) & roundTrip(kLongest);
  if (!ok) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
