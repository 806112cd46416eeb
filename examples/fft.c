/* FFT and DFT objects side by side: a real signal through the complex transform and through
 * the real transform with its packed spectrum, in place and out of place, and back. An FFT
 * object serves 2^order points and Init hands back a pointer to it; a DFT object serves any
 * length, and its memory is the object.
 * It passes when the packed spectra, unpacked to complex bins, equal the complex transform's
 * bins within 1e-5 of the largest, in place gives the bits of out of place, and the inverse
 * gives the signal back within 1e-6. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vyxs.h"

enum { kOrder = 10, kPoints = 1 << kOrder, kLength = 1000 };

/* Bins 0 to n/2 of a Pack (pack != 0) or Perm spectrum of even length n, as complex values. */
static void unpack(const Vyx32f* packed, int n, int pack, Vyx32fc* bins) {
  int k;
  bins[0].re = packed[0], bins[0].im = 0;
  bins[n / 2].re = pack ? packed[n - 1] : packed[1], bins[n / 2].im = 0;
  for (k = 1; k < n / 2; ++k)
    bins[k].re = packed[2 * k - (pack ? 1 : 0)], bins[k].im = packed[2 * k + (pack ? 0 : 1)];
}

/* The largest distance between bins 0 to n/2 of two spectra, over the largest magnitude. */
static double relativeError(const Vyx32fc* a, const Vyx32fc* b, int n) {
  double worst = 0, largest = 0;
  int k;
  for (k = 0; k <= n / 2; ++k) {
    worst =
        fmax(worst, hypot((double)a[k].re - (double)b[k].re, (double)a[k].im - (double)b[k].im));
    largest = fmax(largest, hypot((double)a[k].re, (double)a[k].im));
  }
  return worst / largest;
}

int main(void) {
  static Vyx32f signal[kPoints], packed[kPoints + 2], inPlace[kPoints + 2], back[kPoints];
  static Vyx32fc complexSignal[kPoints], complexBins[kPoints], realBins[kPoints / 2 + 1];
  VyxsFFTSpec_C_32fc* fftComplex;
  VyxsFFTSpec_R_32f* fftReal;
  Vyx8u *specC, *specR, *dftC, *dftR, *init, *work;
  int sizes[4][3] = {{0}}, initSize = 1, workSize = 1, i, ok, same;
  double errors[4], roundTrip = 0;

  for (i = 0; i < kPoints; ++i) {
    signal[i] = (Vyx32f)(sin(0.1 * i) + 0.5 * cos(0.37 * i * i / (double)kPoints) + 0.25);
    complexSignal[i].re = signal[i], complexSignal[i].im = 0;
  }
  /* The sizes of the objects, of their initialisation buffers (Init alone needs one) and of
     their work buffers (every call needs one): one buffer of each kind serves all four. A size
     may be 0, where null serves; these start from 1 byte, as vyxsMalloc_8u(0) gives null. */
  ok = vyxsFFTGetSize_C_32fc(kOrder, vyxScaleNone, vyxHintDefault, &sizes[0][0], &sizes[0][1],
                             &sizes[0][2]) == 0 &&
       vyxsFFTGetSize_R_32f(kOrder, vyxScaleInvByN, vyxHintDefault, &sizes[1][0], &sizes[1][1],
                            &sizes[1][2]) == 0 &&
       vyxsDFTGetSize_C_32fc(kLength, vyxScaleNone, vyxHintDefault, &sizes[2][0], &sizes[2][1],
                             &sizes[2][2]) == 0 &&
       vyxsDFTGetSize_R_32f(kLength, vyxScaleNone, vyxHintDefault, &sizes[3][0], &sizes[3][1],
                            &sizes[3][2]) == 0;
  for (i = 0; i < 4; ++i) {
    initSize = sizes[i][1] > initSize ? sizes[i][1] : initSize;
    workSize = sizes[i][2] > workSize ? sizes[i][2] : workSize;
  }
  specC = vyxsMalloc_8u(sizes[0][0]), specR = vyxsMalloc_8u(sizes[1][0]);
  dftC = vyxsMalloc_8u(sizes[2][0]), dftR = vyxsMalloc_8u(sizes[3][0]);
  init = vyxsMalloc_8u(initSize), work = vyxsMalloc_8u(workSize);
  ok = ok && init && work && specC && specR && dftC && dftR;

  /* The FFT: Init stores the object's address through its first argument. The real one scales
     its inverse by 1/N, so that the inverse of the forward gives the signal back. */
  ok = ok &&
       vyxsFFTInit_C_32fc(&fftComplex, kOrder, vyxScaleNone, vyxHintDefault, specC, init) == 0 &&
       vyxsFFTInit_R_32f(&fftReal, kOrder, vyxScaleInvByN, vyxHintDefault, specR, init) == 0 &&
       vyxsFFTFwd_CToC_32fc(complexSignal, complexBins, fftComplex, work) == 0 &&
       vyxsFFTFwd_RToPack_32f(signal, packed, fftReal, work) == 0;
  memcpy(inPlace, signal, sizeof signal);
  ok = ok && vyxsFFTFwd_RToPack_32f_I(inPlace, fftReal, work) == 0;
  same = memcmp(packed, inPlace, kPoints * sizeof(Vyx32f)) == 0;
  unpack(packed, kPoints, 1, realBins);
  errors[0] = relativeError(realBins, complexBins, kPoints);
  ok = ok && vyxsFFTInv_PackToR_32f(packed, back, fftReal, work) == 0;
  for (i = 0; i < kPoints; ++i)
    roundTrip = fmax(roundTrip, fabs((double)back[i] - (double)signal[i]));
  ok = ok && vyxsFFTFwd_RToPerm_32f(signal, packed, fftReal, work) == 0;
  unpack(packed, kPoints, 0, realBins);
  errors[1] = relativeError(realBins, complexBins, kPoints);

  /* The DFT of 1000 points: Init takes the length first, and each call takes the memory. */
  ok = ok && vyxsDFTInit_C_32fc(kLength, vyxScaleNone, vyxHintDefault, dftC, init) == 0 &&
       vyxsDFTInit_R_32f(kLength, vyxScaleNone, vyxHintDefault, dftR, init) == 0 &&
       vyxsDFTFwd_CToC_32fc(complexSignal, complexBins, (VyxsDFTSpec_C_32fc*)dftC, work) == 0 &&
       vyxsDFTFwd_RToCCS_32f(signal, packed, (VyxsDFTSpec_R_32f*)dftR, work) == 0;
  /* CCS is already complex: bins 0 to N/2 as (Re, Im) pairs. */
  errors[2] = relativeError((const Vyx32fc*)packed, complexBins, kLength);
  /* No in-place forms, but the source may be the destination (N + 2 elements for CCS). */
  memcpy(inPlace, signal, kLength * sizeof(Vyx32f));
  ok = ok && vyxsDFTFwd_RToCCS_32f(inPlace, inPlace, (VyxsDFTSpec_R_32f*)dftR, work) == 0;
  same = same && memcmp(packed, inPlace, (kLength + 2) * sizeof(Vyx32f)) == 0;
  ok = ok && vyxsDFTFwd_RToPack_32f(signal, packed, (VyxsDFTSpec_R_32f*)dftR, work) == 0;
  unpack(packed, kLength, 1, realBins);
  errors[3] = relativeError(realBins, complexBins, kLength);

  printf("real against complex bins, relative: FFT Pack %.1e, Perm %.1e; DFT CCS %.1e, Pack %.1e\n",
         errors[0], errors[1], errors[2], errors[3]);
  printf("in place %s out of place; the inverse gives the signal back within %.1e\n",
         same ? "gives the bits of" : "differs from", roundTrip);
  vyxsFree(init), vyxsFree(work), vyxsFree(specC), vyxsFree(specR), vyxsFree(dftC), vyxsFree(dftR);
  for (i = 0; i < 4; ++i) ok = ok && errors[i] <= 1e-5;
  if (!ok || !same || roundTrip > 1e-6) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
