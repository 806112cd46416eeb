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

#include "frame/angles.h"
#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "vyxs/design.h"
#include "vyxs/frame.h"
#include "vyxs/gen.h"

namespace vyx::design {
namespace {

enum class Kind { lowpass, highpass, bandpass, bandstop };

// The work buffer: areas of half + 1 doubles, each at the next multiple of 16 bytes.
inline double* nextArea(std::uint8_t* p) { return reinterpret_cast<double*>(alignUp(p, 16)); }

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

// taps[half-1-i] = numerator(i) / (pi t_i) for i < half. The divisors start at pi (odd
// lengths) or pi/2 (even) and run in blocks: a block's first divisor grows by block pi from one
// block to the next, and its others add 0, pi, 2pi, ... to it; the taps after the last whole
// block add pi one at a time.
template <class Numerator>
void writeLeftHalf(double* taps, std::int64_t half, bool odd, std::int64_t block,
                   Numerator numerator) {
  double first = odd ? kPi : kHalfPi;
  std::int64_t i = 0;
  for (; i + block <= half; i += block, first += static_cast<double>(block) * kPi)
    for (std::int64_t k = 0; k < block; ++k)
      taps[half - 1 - (i + k)] = numerator(i + k) / (first + static_cast<double>(k) * kPi);
  for (double divisor = first; i < half; ++i, divisor += kPi)
    taps[half - 1 - i] = numerator(i) / divisor;
}

// The sums of the gains, in the order of eight-lane accumulators.

// Lanes summed in halves: (0 + 4, 1 + 5, ...), then again, then the last pair.
double laneSum(double (&lane)[8]) {
  for (int width = 4; width >= 1; width /= 2)
    for (int k = 0; k < width; ++k) lane[k] = lane[k] + lane[k + width];
  return lane[0];
}

// taps[0] + ... + taps[count-1]: four accumulators of eight lanes take blocks of 32 taps from
// index 1, a remainder of 9 or more goes eight lanes at a time (the last one partial) through
// the accumulators in turn, a shorter one is added one by one after the accumulators have been
// summed, and taps[0] comes last.
double sumOfTaps(const double* taps, std::int64_t count) {
  double lanes[4][8] = {};
  std::int64_t i = 1;
  for (; count - i >= 32; i += 32)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 8; ++k) lanes[j][k] += taps[i + 8 * j + k];
  if (count - i >= 9) {
    for (int j = 0; i < count; ++j, i += 8)
      for (std::int64_t k = 0; k < 8 && i + k < count; ++k) lanes[j][k] += taps[i + k];
  }
  double total[8];
  for (int k = 0; k < 8; ++k) total[k] = (lanes[0][k] + lanes[1][k]) + (lanes[2][k] + lanes[3][k]);
  double sum = laneSum(total);
  for (; i < count; ++i) sum += taps[i];
  return taps[0] + sum;
}

// taps[0] - taps[1] + taps[2] - ...: the even and the odd indices in two sums over blocks of
// eight taps from index 1, the rest one by one with alternating signs.
double alternatingSumOfTaps(const double* taps, std::int64_t count) {
  double even = 0, odd = 0;
  std::int64_t i = 1;
  for (; count - i >= 8; i += 8) {
    for (int k = 0; k < 8; k += 2) odd += taps[i + k];
    for (int k = 1; k < 8; k += 2) even += taps[i + k];
  }
  double sum = taps[0] + (even - odd);
  for (; i < count; ++i) sum += (i & 1) == 0 ? taps[i] : -taps[i];
  return sum;
}

// taps[count-1-i] C[i] summed over i < count, eight products at a time into eight lanes, the
// last eight partial.
double amplitudeSum(const double* taps, const double* cosines, std::int64_t count) {
  double lanes[8] = {};
  for (std::int64_t i = 0; i < count; i += 8)
    for (std::int64_t k = 0; k < 8 && i + k < count; ++k)
      lanes[k] += taps[count - 1 - (i + k)] * cosines[i + k];
  return laneSum(lanes);
}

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
  const bool twoTones = kind == Kind::bandpass || kind == Kind::bandstop;
  const auto numerator = [&](std::int64_t i) {
    // The even-length bandstop adds sin(pi t) = +-1.
    if (kind == Kind::bandstop && !odd) return ((i & 1) == 0 ? 1.0 : -1.0) - (a[i] + b[i]);
    return twoTones ? b[i] + a[i] : a[i];
  };
  writeLeftHalf(taps, half, odd, twoTones ? 4 : 8, numerator);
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
      gain = 2 * sumOfTaps(taps, half) + (odd ? taps[half] : 0);
    } else if (kind == Kind::highpass) {
      gain = 2 * alternatingSumOfTaps(taps, half) +
             (odd ? ((half & 1) == 0 ? taps[half] : -taps[half]) : 0);
    } else {
      // The amplitude at the middle of the band: C[i] = cos(2pi fm t_i).
      const double middle = (f1 + f2) * 0.5;
      tone(a, static_cast<int>(half), middle, odd ? (f1 + f2) * kPi : (f1 + f2) * kHalfPi);
      gain = 2 * amplitudeSum(taps, a, half) + (odd ? taps[half] : 0);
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
