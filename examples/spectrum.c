/* Two tones in noise, a low-pass FIR filter designed by the window method, and the spectrum
 * before and after it by a real DFT of 6000 points (not a power of two).
 * It passes when the stop-band tone falls by 40 dB or more and the pass-band tone keeps its
 * level within 0.1 dB. */
#include <math.h>
#include <stdio.h>

#include "vyxs.h"

enum { kTaps = 101, kLength = 6000, kSignal = kLength + kTaps - 1 };
static const double kRate = 8000, kPassTone = 500, kStopTone = 3000, kPi = 3.14159265358979324;

/* The magnitudes of bins 0 to N/2 of x, through the CCS layout: N/2 + 1 (Re, Im) pairs. */
static VyxStatus spectrum(const Vyx32f* x, Vyx32f* magnitude) {
  static Vyx32f ccs[kLength + 2];
  int specSize, initSize, workSize;
  Vyx8u *spec = NULL, *init = NULL, *work = NULL;
  VyxStatus status =
      vyxsDFTGetSize_R_32f(kLength, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize);
  /* A buffer size may be 0 (no init buffer up to 16 points, nor at powers of two up to 1024),
     where null serves: vyxsMalloc_8u(0) gives null, which is no failure then. */
  if (status == vyxStsOk) {
    spec = vyxsMalloc_8u(specSize);
    init = initSize > 0 ? vyxsMalloc_8u(initSize) : NULL;
    work = workSize > 0 ? vyxsMalloc_8u(workSize) : NULL;
    if (!spec || (initSize > 0 && !init) || (workSize > 0 && !work)) status = vyxStsNoWorkMemory;
  }
  /* DFT Init takes the length first and hands back no pointer: each call takes `spec`. */
  if (status == vyxStsOk)
    status = vyxsDFTInit_R_32f(kLength, vyxScaleNone, vyxHintDefault, spec, init);
  if (status == vyxStsOk)
    status = vyxsDFTFwd_RToCCS_32f(x, ccs, (const VyxsDFTSpec_R_32f*)spec, work);
  if (status == vyxStsOk)
    status = vyxsMagnitude_32fc((const Vyx32fc*)ccs, magnitude, kLength / 2 + 1);
  vyxsFree(spec), vyxsFree(init), vyxsFree(work);
  return status;
}

static double decibels(double ratio) { return 20 * log10(ratio); }

int main(void) {
  static Vyx32f input[kSignal], output[kSignal], before[kLength / 2 + 1], after[kLength / 2 + 1];
  static Vyx64f taps64[kTaps];
  static Vyx32f taps[kTaps];
  static Vyx8u design[1024];
  Vyx8u *filter = NULL, *work = NULL;
  const int passBin = (int)(kPassTone * (double)kLength / kRate),
            stopBin = (int)(kStopTone * (double)kLength / kRate);
  unsigned noise = 12345;
  int designSize, specSize, bufSize, i, band;
  VyxStatus status;
  double pass, stop;

  for (i = 0; i < kSignal; ++i) {
    noise = noise * 1664525u + 1013904223u; /* uniform noise of amplitude 0.001 */
    input[i] =
        (Vyx32f)(sin(2 * kPi * kPassTone * i / kRate) + sin(2 * kPi * kStopTone * i / kRate) +
                 0.002 * (noise / 4294967296.0 - 0.5));
  }

  /* A Hamming low-pass of 101 taps, cut-off 1000 Hz (0.125 of the rate), unity gain at 0 Hz. */
  status = vyxsFIRGenGetBufferSize(kTaps, &designSize);
  if (status == vyxStsOk && designSize > (int)sizeof design) status = vyxStsNoWorkMemory;
  if (status == vyxStsOk)
    status = vyxsFIRGenLowpass_64f(1000 / kRate, taps64, kTaps, vyxWindowHamming, 1, design);
  if (status == vyxStsOk) status = vyxsConvert_64f32f(taps64, taps, kTaps);

  /* FIR Init lays the spec out in the memory it is given: that memory is the spec. */
  if (status == vyxStsOk) status = vyxsFIRSRGetSize(kTaps, vyxDataType32f, &specSize, &bufSize);
  if (status == vyxStsOk) {
    filter = vyxsMalloc_8u(specSize), work = vyxsMalloc_8u(bufSize);
    if (!filter || !work) status = vyxStsNoWorkMemory;
  }
  if (status == vyxStsOk)
    status = vyxsFIRSRInit_32f(taps, kTaps, vyxMethodAuto, (VyxsFIRSRSpec_32f*)filter);
  if (status == vyxStsOk)
    status =
        vyxsFIRSR_32f(input, output, kSignal, (const VyxsFIRSRSpec_32f*)filter, NULL, NULL, work);
  vyxsFree(filter), vyxsFree(work);

  /* The last 6000 outputs, once the delay line has filled: both tones fall on whole bins. */
  if (status == vyxStsOk) status = spectrum(input + kTaps - 1, before);
  if (status == vyxStsOk) status = spectrum(output + kTaps - 1, after);
  if (status != vyxStsOk) {
    printf("status %d: the example failed\n", (int)status);
    return 1;
  }

  printf("peak in each 500 Hz band, dB against the tone: before the filter, after it (bars)\n");
  for (band = 0; band < 8; ++band) {
    double peakBefore = 0, peakAfter = 0;
    int bar;
    for (i = band * kLength / 16; i < (band + 1) * kLength / 16; ++i) {
      peakBefore = fmax(peakBefore, (double)before[i]);
      peakAfter = fmax(peakAfter, (double)after[i]);
    }
    peakBefore = decibels(peakBefore / (kLength / 2)),
    peakAfter = decibels(peakAfter / (kLength / 2));
    printf("%4d-%4d Hz %7.1f %7.1f |", band * 500, band * 500 + 500, peakBefore, peakAfter);
    for (bar = -100; bar < peakAfter; bar += 4) putchar('#');
    putchar('\n');
  }
  pass = decibels((double)after[passBin] / (double)before[passBin]);
  stop = decibels((double)after[stopBin] / (double)before[stopBin]);
  printf("pass band (%.0f Hz): %+.3f dB; stop band (%.0f Hz): %+.1f dB\n", kPassTone, pass,
         kStopTone, stop);
  if (fabs(pass) > 0.1 || stop > -40) {
    printf("the example failed\n");
    return 1;
  }
  printf("the example succeeded\n");
  return 0;
}
