// FIR design by the window method: the ideal response of a lowpass, highpass, bandpass or
// bandstop filter, truncated to tapsLen taps around the centre, times a window, and optionally
// scaled to unit gain at a reference frequency.
//
// The left half comes from the tone generator: the tap at distance t from the centre is
// num / (pi t), with num a sum of tones cos(2pi f t + phi) whose phases turn them into the
// sines of the ideal responses. The right half is cleared, the window applied to all taps, and
// the left half mirrored over it (negated for the antisymmetric even-length highpass).
#include <cmath>
#include <cstdint>

#include "frame/checks.h"
#include "vyxs/design.h"
#include "vyxs/frame.h"
#include "vyxs/gen.h"

namespace vyx::design {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

enum class Kind { lowpass, highpass, bandpass, bandstop };

// The work buffer: areas of half + 1 doubles, each at the next multiple of 16 bytes.
inline double* nextArea(std::uint8_t* p) {
  return reinterpret_cast<double*>((reinterpret_cast<std::uintptr_t>(p) + 15) &
                                   ~std::uintptr_t{15});
}

std::int64_t bufferBytes(std::int64_t tapsLen) { return 32 * (tapsLen / 4) + 48; }

// cos(2pi f i + phi) for i < count; a phase that rounds up to 2pi is the same cosine at 0.
void tone(double* dst, int count, double f, double phi) {
  if (phi >= kTwoPi) phi = 0;
  vyxsTone_64f(dst, count, 1.0, f, &phi, vyxHintPrecise);
}

// The phase that turns cos(2pi f t + phi) into sin(2pi f t), at t = i + 1 (odd lengths) or
// t = i + 1/2 (even lengths) for the tone's index i; and the one that gives -sin.
double sinePhase(double f, bool odd) {
  if (!odd) return kPi * f + 3 * kHalfPi;
  return f < 0.25 ? kTwoPi * f + 3 * kHalfPi : kTwoPi * f - kHalfPi;
}
double minusSinePhase(double f, bool odd) { return odd ? kTwoPi * f + kHalfPi : kPi * f + kHalfPi; }

VyxStatus checkTaps(const Vyx64f* pTaps, const Vyx8u* pBuffer) {
  return anyNull(pTaps, pBuffer) ? vyxStsNullPointer : vyxStsOk;
}

// f1 and f2 are the band edges; the one-edge designs pass their cut-off as both.
VyxStatus design(Kind kind, double f1, double f2, Vyx64f* taps, int len, std::uint32_t window,
                 int normalise, Vyx8u* buffer) {
  const std::int64_t half = len / 2;
  const bool odd = (len & 1) != 0;
  double* a = nextArea(buffer);
  double* b = nextArea(reinterpret_cast<std::uint8_t*>(a + half + 1));
  const int count = static_cast<int>(half + 1);

  // The centre tap and the tones of each design.
  double centre = 0;
  switch (kind) {
    case Kind::lowpass:
      centre = 2 * f1;
      tone(a, count, f1, sinePhase(f1, odd));
      break;
    case Kind::highpass:
      centre = 1 - 2 * f1;
      tone(a, count, f1, odd ? kTwoPi * f1 + kHalfPi : kPi * f1);
      break;
    case Kind::bandpass:
      centre = 2 * (f2 - f1);
      tone(a, count, f1, minusSinePhase(f1, odd));
      tone(b, count, f2, sinePhase(f2, odd));
      break;
    case Kind::bandstop:
      centre = 1 + 2 * (f1 - f2);
      tone(a, count, f1, odd ? sinePhase(f1, true) : kPi * f1 + kHalfPi);
      tone(b, count, f2, odd ? minusSinePhase(f2, true) : kPi * f2 + 3 * kHalfPi);
      break;
  }
  if (odd) taps[half] = centre;
  for (std::int64_t i = 0; i < half; ++i) {
    double num = a[i];
    if (kind == Kind::bandpass || kind == Kind::bandstop) num = b[i] + a[i];
    // The even-length bandstop adds sin(pi t) = +-1.
    if (kind == Kind::bandstop && !odd) num = ((i & 1) == 0 ? 1.0 : -1.0) - (a[i] + b[i]);
    const double distance = odd ? static_cast<double>(i + 1) : static_cast<double>(i) + 0.5;
    taps[half - 1 - i] = num / (kPi * distance);
  }
  vyxsZero_64f(taps + (len - half), static_cast<int>(half));
  switch (window) {
    case vyxWindowBartlett:
      vyxsWinBartlett_64f_I(taps, len);
      break;
    case vyxWindowBlackmanOpt:
      vyxsWinBlackmanOpt_64f_I(taps, len);
      break;
    case vyxWindowHamming:
      vyxsWinHamming_64f_I(taps, len);
      break;
    case vyxWindowHann:
      vyxsWinHann_64f_I(taps, len);
      break;
    default:
      break;  // no window
  }
  if (normalise != 0) {
    // The gain at the reference frequency, from the left half and the centre.
    double gain = 0;
    if (kind == Kind::lowpass || kind == Kind::bandstop) {
      for (std::int64_t i = 0; i < half; ++i) gain += taps[i];
      gain = 2 * gain + (odd ? taps[half] : 0);
    } else if (kind == Kind::highpass) {
      for (std::int64_t i = 0; i < half; ++i) gain += (i & 1) == 0 ? taps[i] : -taps[i];
      gain = 2 * gain + (odd ? ((half & 1) == 0 ? taps[half] : -taps[half]) : 0);
    } else {
      // The amplitude at the middle of the band: C[i] = cos(2pi fm t_i).
      const double middle = (f1 + f2) * 0.5;
      tone(a, static_cast<int>(half), middle, odd ? (f1 + f2) * kPi : (f1 + f2) * kHalfPi);
      for (std::int64_t i = 0; i < half; ++i) gain += taps[half - 1 - i] * a[i];
      gain = 2 * gain + (odd ? taps[half] : 0);
    }
    const double g = 1.0 / std::fabs(gain);
    for (std::int64_t i = 0; i < half; ++i) taps[i] *= g;
    if (odd) taps[half] *= g;
  }
  const bool antisymmetric = kind == Kind::highpass && !odd;
  for (std::int64_t i = 0; i < half; ++i) taps[len - 1 - i] = antisymmetric ? -taps[i] : taps[i];
  return vyxStsOk;
}

// Every argument error but a null pointer is vyxStsBadSize; a NaN frequency too.
VyxStatus onePass(Kind kind, double rFreq, Vyx64f* pTaps, int tapsLen, std::uint32_t winType,
                  int doNormal, Vyx8u* pBuffer) {
  if (const VyxStatus status = checkTaps(pTaps, pBuffer); status != vyxStsOk) return status;
  if (tapsLen < 5) return vyxStsBadSize;
  if (!(rFreq > 0 && rFreq < 0.5)) return vyxStsBadSize;
  return design(kind, rFreq, rFreq, pTaps, tapsLen, winType, doNormal, pBuffer);
}

VyxStatus band(Kind kind, double rLowFreq, double rHighFreq, Vyx64f* pTaps, int tapsLen,
               std::uint32_t winType, int doNormal, Vyx8u* pBuffer) {
  if (const VyxStatus status = checkTaps(pTaps, pBuffer); status != vyxStsOk) return status;
  if (!(rHighFreq < 0.5 && rHighFreq > rLowFreq && rLowFreq > 0)) return vyxStsBadSize;
  if (tapsLen < 5) return vyxStsBadSize;
  return design(kind, rLowFreq, rHighFreq, pTaps, tapsLen, winType, doNormal, pBuffer);
}

// A size beyond 31 bits cannot be reported: vyxStsBadSize, though the designs run at such
// lengths.
VyxStatus bufferSize(int tapsLen, int* pSize) {
  if (pSize == nullptr) return vyxStsNullPointer;
  if (tapsLen < 5) return vyxStsBadSize;
  const std::int64_t bytes = bufferBytes(tapsLen);
  if (bytes > INT32_MAX) return vyxStsBadSize;
  *pSize = static_cast<int>(bytes);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::design

using namespace vyx::design;

// clang-format off
VyxStatus vyxsFIRGenLowpass_64f(Vyx64f rFreq, Vyx64f* pTaps, int tapsLen, VyxsWindowType winType, int doNormal, Vyx8u* pBuffer) { return onePass(Kind::lowpass, rFreq, pTaps, tapsLen, vyx::enumValue(winType), doNormal, pBuffer); }
VyxStatus vyxsFIRGenHighpass_64f(Vyx64f rFreq, Vyx64f* pTaps, int tapsLen, VyxsWindowType winType, int doNormal, Vyx8u* pBuffer) { return onePass(Kind::highpass, rFreq, pTaps, tapsLen, vyx::enumValue(winType), doNormal, pBuffer); }
VyxStatus vyxsFIRGenBandpass_64f(Vyx64f rLowFreq, Vyx64f rHighFreq, Vyx64f* pTaps, int tapsLen, VyxsWindowType winType, int doNormal, Vyx8u* pBuffer) { return band(Kind::bandpass, rLowFreq, rHighFreq, pTaps, tapsLen, vyx::enumValue(winType), doNormal, pBuffer); }
VyxStatus vyxsFIRGenBandstop_64f(Vyx64f rLowFreq, Vyx64f rHighFreq, Vyx64f* pTaps, int tapsLen, VyxsWindowType winType, int doNormal, Vyx8u* pBuffer) { return band(Kind::bandstop, rLowFreq, rHighFreq, pTaps, tapsLen, vyx::enumValue(winType), doNormal, pBuffer); }
VyxStatus vyxsFIRGenGetBufferSize(int tapsLen, int* pSize) { return bufferSize(tapsLen, pSize); }
// clang-format on
