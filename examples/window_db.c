/* The spectrum of a block in dB, as an analyser shows it: 4096 samples at 48 kHz of a full-scale
 * 1 kHz tone and a second one at -60 dB and 5 kHz, neither on a bin, Hann-windowed, through a
 * real FFT, the magnitudes in dB of full scale. Without the window the big tone's leakage covers
 * the small one; with it, the small one stands clear.
 * It passes when the peaks read -1.5 to 0 dB at the bin nearest 1 kHz and -61.5 to -60 dB at the
 * bin nearest 5 kHz (a Hann window loses up to 1.42 dB between bins), and when the floor between
 * the two tones lies below -100 dB with the window and above -80 dB without it. */
#include <math.h>
#include <stdio.h>

#include "vyxs.h"

enum { kOrder = 12, kPoints = 1 << kOrder, kBins = kPoints / 2 + 1 };
static const double kRate = 48000, kBigTone = 1000, kSmallTone = 5000, kSmallLevel = 0.001;

/* The magnitudes of bins 0 to N/2 of x, in dB against the peak of a full-scale tone, through
   an FFT object that serves every block. The CCS spectrum holds the bins as (Re, Im) pairs; a
   tone of amplitude 1 exactly on a bin gives a magnitude of sum(window) / 2: N / 4 through a
   Hann window, N / 2 through none. */
static VyxStatus spectrumDb(const Vyx32f* x, int hann, const VyxsFFTSpec_R_32f* fft, Vyx8u* work,
                            Vyx32f* decibels) {
  static Vyx32f windowed[kPoints], ccs[kPoints + 2];
  const double fullScale = (double)kPoints / (hann ? 4 : 2);
  VyxStatus status =
      hann ? vyxsWinHann_32f(x, windowed, kPoints) : vyxsCopy_32f(x, windowed, kPoints);

  if (status == vyxStsOk) status = vyxsFFTFwd_RToCCS_32f(windowed, ccs, fft, work);
  if (status == vyxStsOk) status = vyxsMagnitude_32fc((const Vyx32fc*)ccs, decibels, kBins);
  /* 20 log10(m / fullScale) = (20 / ln 10) ln m - 20 log10(fullScale). A magnitude of 0 would
     give -Inf and the warning vyxStsWarnLnZero: the floor at 1e-20 keeps the dB finite. */
  if (status == vyxStsOk) status = vyxsThreshold_LT_32f_I(decibels, kBins, 1e-20f);
  if (status == vyxStsOk) status = vyxsLn_32f_I(decibels, kBins);
  if (status == vyxStsOk) status = vyxsMulC_32f_I((Vyx32f)(20 / log(10.0)), decibels, kBins);
  if (status == vyxStsOk)
    status = vyxsAddC_32f_I((Vyx32f)(-20 * log10(fullScale)), decibels, kBins);
  return status;
}

/* The peak of bins [from, to): its level through *level and its bin through *bin. */
static VyxStatus peak(const Vyx32f* decibels, int from, int to, Vyx32f* level, int* bin) {
  const VyxStatus status = vyxsMaxIndx_32f(decibels + from, to - from, level, bin);
  *bin += from;
  return status;
}

int main(void) {
  static Vyx32f signal[kPoints], small[kPoints], hann[kBins], rectangular[kBins];
  const double binWidth = kRate / (double)kPoints;
  const int bigBin = (int)(kBigTone / binWidth + 0.5),
            smallBin = (int)(kSmallTone / binWidth + 0.5);
  Vyx32f phase = 0, bigLevel = 0, smallLevel = 0, floorHann = 0, floorRectangular = 0;
  int bigAt = 0, smallAt = 0, floorAt, specSize, initSize, workSize;
  VyxsFFTSpec_R_32f* fft = NULL;
  Vyx8u *spec = NULL, *init = NULL, *work = NULL;
  VyxStatus status;

  status = vyxsTone_32f(signal, kPoints, 1.0f, (Vyx32f)(kBigTone / kRate), &phase, vyxHintDefault);
  phase = 0;
  if (status == vyxStsOk)
    status = vyxsTone_32f(small, kPoints, (Vyx32f)kSmallLevel, (Vyx32f)(kSmallTone / kRate), &phase,
                          vyxHintDefault);
  if (status == vyxStsOk) status = vyxsAdd_32f_I(small, signal, kPoints);

  /* One FFT object of 2^12 points, its initialisation buffer needed by Init alone and its work
     buffer by every transform. A buffer size may be 0, where null serves: vyxsMalloc_8u(0)
     gives null. */
  if (status == vyxStsOk)
    status =
        vyxsFFTGetSize_R_32f(kOrder, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize);
  if (status == vyxStsOk) {
    spec = vyxsMalloc_8u(specSize);
    init = initSize > 0 ? vyxsMalloc_8u(initSize) : NULL;
    work = workSize > 0 ? vyxsMalloc_8u(workSize) : NULL;
    if (!spec || (initSize > 0 && !init) || (workSize > 0 && !work)) status = vyxStsNoWorkMemory;
  }
  if (status == vyxStsOk)
    status = vyxsFFTInit_R_32f(&fft, kOrder, vyxScaleNone, vyxHintDefault, spec, init);
  vyxsFree(init);
  if (status == vyxStsOk) status = spectrumDb(signal, 1, fft, work, hann);
  if (status == vyxStsOk) status = spectrumDb(signal, 0, fft, work, rectangular);
  vyxsFree(spec), vyxsFree(work);

  /* The peaks near each tone, and the highest bin of the floor between them, from 50 bins off. */
  if (status == vyxStsOk) status = peak(hann, bigBin - 3, bigBin + 4, &bigLevel, &bigAt);
  if (status == vyxStsOk) status = peak(hann, smallBin - 3, smallBin + 4, &smallLevel, &smallAt);
  if (status == vyxStsOk) status = peak(hann, bigBin + 50, smallBin - 50, &floorHann, &floorAt);
  if (status == vyxStsOk)
    status = peak(rectangular, bigBin + 50, smallBin - 50, &floorRectangular, &floorAt);
  if (status != vyxStsOk) {
    printf("status %d: the example failed\n", (int)status);
    return 1;
  }

  printf("%d points at %.0f Hz: bins of %.2f Hz\n", kPoints, kRate, binWidth);
  printf("1 kHz tone: %7.2f dB at bin %d (%.1f Hz)\n", (double)bigLevel, bigAt, bigAt * binWidth);
  printf("5 kHz tone: %7.2f dB at bin %d (%.1f Hz)\n", (double)smallLevel, smallAt,
         smallAt * binWidth);
  printf("the floor between them: %.1f dB with the Hann window, %.1f dB without\n",
         (double)floorHann, (double)floorRectangular);
  if (bigAt != bigBin || smallAt != smallBin || bigLevel < -1.5f || bigLevel > 0 ||
      smallLevel < -61.5f || smallLevel > -60 || floorHann > -100 || floorRectangular < -80) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
