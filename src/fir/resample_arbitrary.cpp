// ResamplePolyphase: resampling by any positive factor, given afresh on every call. The state
// tabulates one half of a Kaiser-windowed sinc lowpass, nStep entries to an input sample over
// window / 2 input samples; an output at time t (in input samples) sums the inputs around it
// weighted by the table read at their distances from t, linearly interpolated. Below factor 1
// the distances are scaled by the factor, widening the filter to the narrower output band,
// and the output by the factor, keeping unity gain.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fir/kaiser_sinc.h"
#include "frame/checks.h"
#include "vyxs/arith.h"
#include "vyxs/fir.h"
#include "vyxs/stats.h"

namespace vyx::fir {
namespace {

struct ArbitraryState {
  std::int32_t nStep, filterLen;
  float gain;
  std::uint32_t mode;  // 1: a single precision table; 2: a 16-bit one (16-bit states)
  void* filter;
};
constexpr std::int64_t kTableAt = 40;
static_assert(sizeof(ArbitraryState) <= kTableAt);

constexpr std::int64_t roundUp64(std::int64_t x) { return (x + 63) & ~std::int64_t{63}; }
constexpr std::int64_t kLongestTable = 0xFFFFFFD;

// The table's last index L, or -1 for a window that no table serves (too narrow for nStep, not
// a number, or too long).
std::int64_t tableEnd(float window, int nStep) {
  if (2.0 / nStep > static_cast<double>(window) || !std::isfinite(window)) return -1;
  const float product = (window * 0.5f) * static_cast<float>(nStep);
  if (!(product <= static_cast<float>(kLongestTable))) return -1;
  return static_cast<std::int64_t>(product);
}

// The state's bytes: the record, the table of L + 2 entries, the design of L + 1 doubles.
std::int64_t stateSize(std::int64_t L, std::int64_t entryBytes) {
  return 64 + roundUp64(entryBytes * (L + 2)) + roundUp64(8 * (L + 2));
}

template <class Sample>
std::int64_t entryBytes(VyxsAlgHint hint) {
  return std::is_same_v<Sample, Vyx16s> && enumValue(hint) != vyxHintPrecise ? 2 : 4;
}

template <class Sample>
VyxStatus getSize(float window, int nStep, int* pSize, VyxsAlgHint hint) {
  if (pSize == nullptr) return vyxStsNullPointer;
  if (nStep < 1) return vyxStsBadSize;
  const std::int64_t L = tableEnd(window, nStep);
  if (L < 0) return vyxStsBadArg;
  const std::int64_t size = stateSize(L, entryBytes<Sample>(hint));
  if (size > INT32_MAX) return vyxStsBadArg;
  *pSize = static_cast<int>(size);
  return vyxStsOk;
}

// v rounded half away from zero, the low 16 bits of the 32-bit result kept.
inline std::int16_t lowBitsRounded(double v) {
  const double r = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(r)));
}

template <class Sample>
VyxStatus init(float window, int nStep, float rollf, float alpha, std::uint8_t* pState,
               VyxsAlgHint hint) {
  if (pState == nullptr) return vyxStsNullPointer;
  if (nStep < 1) return vyxStsBadSize;
  if (2.0 / nStep > static_cast<double>(window) || !std::isfinite(window)) return vyxStsBadArg;
  if (!designable(rollf, alpha)) return vyxStsBadArg;
  const std::int64_t L = tableEnd(window, nStep), bytes = entryBytes<Sample>(hint);
  if (L < 0 || stateSize(L, bytes) > INT32_MAX) return vyxStsBadArg;

  // The design: the windowed sinc at k / nStep input samples, k = 0 ... L, normalised so that
  // the values at whole distances, both sides counted, sum to 1.
  auto* design = reinterpret_cast<double*>(pState + 64 + roundUp64(bytes * (L + 2)));
  const KaiserSinc shape(nStep, static_cast<double>(rollf), static_cast<double>(alpha),
                         static_cast<double>(L));
  for (std::int64_t k = 0; k <= L; ++k) design[k] = shape(k);
  double sum = 0;
  for (std::int64_t k = nStep; k <= L; k += nStep) sum += design[k];
  const int count = static_cast<int>(L + 1);
  vyxsMulC_64f_I(1 / (design[0] + (sum + sum)), design, count);

  auto* s = reinterpret_cast<ArbitraryState*>(pState);
  void* table = pState + kTableAt;
  float gain = 1;
  if (bytes == 4) {
    auto* f = static_cast<float*>(table);
    for (std::int64_t k = 0; k <= L; ++k) f[k] = static_cast<float>(design[k]);
    f[L + 1] = f[L];
  } else {
    double largest = 0, smallest = 0;
    vyxsMax_64f(design, count, &largest);
    vyxsMin_64f(design, count, &smallest);
    const double M = std::max(std::abs(largest), std::abs(smallest));
    gain = static_cast<float>(M * 6.103888176768602e-05);
    vyxsMulC_64f_I(16383.0 / M, design, count);
    auto* q = static_cast<std::int16_t*>(table);
    for (std::int64_t k = 0; k <= L; ++k) q[k] = lowBitsRounded(design[k]);
    q[L + 1] = q[L];
  }
  *s = {nStep, count, gain, enumValue(hint) == vyxHintPrecise ? 1u : 2u, table};
  return vyxStsOk;
}

inline Vyx16s saturated(double v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  if (std::isnan(v)) return 0;
  return static_cast<Vyx16s>(std::trunc(v >= 0 ? v + 0.5 : v - 0.5));
}

// One output's sum over both wings from the table F (float or 16-bit entries).
template <class Entry, class Sample>
double wings(const Entry* F, std::int64_t nStep, std::int64_t filterLen, double factor,
             const Sample* x, std::int64_t i, double f) {
  auto entry = [F](std::int64_t j) { return static_cast<double>(F[j]); };
  double sum = 0;
  // direction -1: x[i], x[i - 1], ... at distances f, f + 1, ...; +1: x[i + 1], ... at 1 - f, ...
  for (const int direction : {-1, 1}) {
    const double distance = direction < 0 ? f : 1 - f;
    const std::int64_t first = direction < 0 ? i : i + 1;
    if (factor >= 1) {
      const double q = static_cast<double>(nStep) * distance;
      std::int64_t j = static_cast<std::int64_t>(q + 1e-5);
      const double d = q - static_cast<double>(j);
      for (std::int64_t m = 0; j < filterLen; ++m, j += nStep)
        sum +=
            ((1 - d) * entry(j) + d * entry(j + 1)) * static_cast<double>(x[first + direction * m]);
    } else {
      const double D = static_cast<double>(nStep) * factor;
      double p = D * distance;
      for (std::int64_t m = 0; p < static_cast<double>(filterLen) - 1e-5; ++m, p += D) {
        const auto j = static_cast<std::int64_t>(p);
        const double w = entry(j) + (entry(j + 1) - entry(j)) * (p - static_cast<double>(j));
        sum += w * static_cast<double>(x[first + direction * m]);
      }
    }
  }
  return sum;
}

template <class Sample>
VyxStatus resample(const Sample* pSrc, int len, Sample* pDst, double factor, float norm,
                   double* pTime, int* pOutlen, const ArbitraryState* pState) {
  if (anyNull(pState, pTime, pSrc, pDst, pOutlen)) return vyxStsNullPointer;
  if (!(factor > 0)) return vyxStsBadSize;  // NaN too
  if (len < 1) return vyxStsBadSize;
  const ArbitraryState& s = *pState;
  double t = *pTime;
  const double end = static_cast<double>(len) + std::trunc(t), step = 1.0 / factor;
  // A step that no longer moves the time would never end the call.
  const double farthest = std::max(std::abs(t), std::abs(end));
  if (!(farthest + step > farthest)) return vyxStsBadSize;
  const double scale = factor >= 1
                           ? static_cast<double>(s.gain * norm)
                           : (factor * static_cast<double>(norm)) * static_cast<double>(s.gain);
  std::int64_t written = 0;
  for (; t < end; t += step, ++written) {
    const double whole = std::floor(t);
    const auto i = static_cast<std::int64_t>(whole);
    double sum;
    if (std::is_same_v<Sample, Vyx32f> || (s.mode & 1) != 0)
      sum = wings(static_cast<const float*>(s.filter), s.nStep, s.filterLen, factor, pSrc, i,
                  t - whole);
    else
      sum = wings(static_cast<const std::int16_t*>(s.filter), s.nStep, s.filterLen, factor, pSrc, i,
                  t - whole);
    if constexpr (std::is_same_v<Sample, Vyx32f>)
      pDst[written] = static_cast<float>(scale * sum);
    else
      pDst[written] = saturated(scale * sum);
  }
  *pTime = t;
  *pOutlen = static_cast<int>(written);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::fir

using namespace vyx::fir;

VyxStatus vyxsResamplePolyphaseGetSize_32f(Vyx32f window, int nStep, int* pSize, VyxsAlgHint hint) {
  return getSize<Vyx32f>(window, nStep, pSize, hint);
}
VyxStatus vyxsResamplePolyphaseGetSize_16s(Vyx32f window, int nStep, int* pSize, VyxsAlgHint hint) {
  return getSize<Vyx16s>(window, nStep, pSize, hint);
}
VyxStatus vyxsResamplePolyphaseInit_32f(Vyx32f window, int nStep, Vyx32f rollf, Vyx32f alpha,
                                        VyxsResamplePolyphaseState_32f* pState, VyxsAlgHint hint) {
  return init<Vyx32f>(window, nStep, rollf, alpha, reinterpret_cast<std::uint8_t*>(pState), hint);
}
VyxStatus vyxsResamplePolyphaseInit_16s(Vyx32f window, int nStep, Vyx32f rollf, Vyx32f alpha,
                                        VyxsResamplePolyphaseState_16s* pState, VyxsAlgHint hint) {
  return init<Vyx16s>(window, nStep, rollf, alpha, reinterpret_cast<std::uint8_t*>(pState), hint);
}
VyxStatus vyxsResamplePolyphase_32f(const Vyx32f* pSrc, int len, Vyx32f* pDst, Vyx64f factor,
                                    Vyx32f norm, Vyx64f* pTime, int* pOutlen,
                                    const VyxsResamplePolyphaseState_32f* pState) {
  return resample(pSrc, len, pDst, factor, norm, pTime, pOutlen,
                  reinterpret_cast<const ArbitraryState*>(pState));
}
VyxStatus vyxsResamplePolyphase_16s(const Vyx16s* pSrc, int len, Vyx16s* pDst, Vyx64f factor,
                                    Vyx32f norm, Vyx64f* pTime, int* pOutlen,
                                    const VyxsResamplePolyphaseState_16s* pState) {
  return resample(pSrc, len, pDst, factor, norm, pTime, pOutlen,
                  reinterpret_cast<const ArbitraryState*>(pState));
}
