// The DCT object: its header, its four paths and the one plan from which the size query and
// Init both read their sizes.
//
// The object starts at the caller's memory rounded up to 64 bytes. Its header (96 bytes in
// single precision, 104 in double) is followed, 128 bytes from the start, by the tables of its
// path and, on the FFT paths, by the nested FFT object.
#pragma once

#include <bit>
#include <cstdint>

#include "transform/fft/fft_calls.h"
#include "vyxs/dct.h"

namespace vyx::dct {

enum class Direction { forward, inverse };

enum class DctPath { small, direct, realFft, chirpZ };

template <class T>
struct DctHeader {
  std::uint32_t id;
  std::int32_t len;
  std::uint32_t hint;
  std::int32_t workSize;  // bytes of work area behind the buffer pointer rounded up to 64
  std::uint32_t reserved;
  T scaleFirst;  // 1/sqrt(N)
  T scaleRest;   // sqrt(2)/sqrt(N)
  std::uint32_t isSmall;
  std::uint32_t isPow2;
  std::uint32_t isChirpZ;
  std::int32_t fftLen;
  const T* cosTable;
  const T* twiddle;  // real-FFT path: N/2 pairs; complex-FFT path: the output weights
  const T* split;
  const T* chirp;
  const T* chirpSpectrum;
  void* fftSpec;
};
static_assert(sizeof(DctHeader<float>) == 96 && sizeof(DctHeader<double>) == 104);

inline constexpr std::int64_t kTablesOffset = 128;

template <class T, Direction kDirection>
inline constexpr std::uint32_t kDctId = sizeof(T) == 4
                                            ? (kDirection == Direction::forward ? 23 : 24)
                                            : (kDirection == Direction::forward ? 25 : 26);

// Lengths below this that are not powers of two take the direct sum.
template <class T>
inline constexpr std::int32_t kDirectBelow = sizeof(T) == 4 ? 36 : 46;

// The forward direct sums read their cosine table by the residue classes of its entries modulo
// q, kCosineClasses or N/4 (cosineClassesOf; see the compute), so that a forward object holds
// it so: class c, the entries c, c + q, c + 2q, ... in order, from position c 4N / q. The
// inverse object's table is in the order of its entries.
template <class T>
inline constexpr int kCosineClasses = sizeof(T) == 4 ? 2 : 4;

// The classes of the forward table of length n: in double precision, at multiples of 4 from
// 20, modulo N/4, 16 entries each (one two-vector permute reads a class); else kCosineClasses.
template <class T>
constexpr std::int64_t cosineClassesOf(std::int64_t n) {
  if (sizeof(T) == 8 && n % 4 == 0 && n >= 20) return n / 4;
  return kCosineClasses<T>;
}

// Where a table of the direct path of length n holds its entry m: 0 <= m < 4N.
template <class T, Direction kDirection>
constexpr std::int64_t cosinePosition(std::int64_t m, std::int64_t n) {
  const std::int64_t q = cosineClassesOf<T>(n);
  if constexpr (kDirection == Direction::forward)
    return m % q * (4 * n / q) + m / q;
  else
    return m;
}

// The longest power of two, and the longest other length of the chirp path, that the object
// takes. Init takes no length that the size query refuses: the caller could not know the bytes
// it lays out.
template <class T>
inline constexpr std::int64_t kPow2Limit = sizeof(T) == 4 ? 0x0FFFFFFF : 0x07FFFFFF;
template <class T>
inline constexpr std::int64_t kChirpLimit = sizeof(T) == 4 ? 0x01FFFFFF : 0x00FFFFFF;

inline constexpr DctPath dctPathOf(std::int32_t len, std::int32_t directBelow) {
  if (len == 1 || len == 2 || len == 4 || len == 8) return DctPath::small;
  if (std::has_single_bit(static_cast<std::uint32_t>(len))) return DctPath::realFft;
  return len < directBelow ? DctPath::direct : DctPath::chirpZ;
}

// Everything the length decides: the path, the chirp path's packed length n and FFT length M,
// and the byte counts, all in 64 bits.
struct DctPlan {
  DctPath path = DctPath::small;
  std::int64_t packed = 0;  // n: N/2 for even N, N for odd N (chirp path)
  int order = 0;            // of the nested FFT
  int fftSpec = 0, fftInit = 0, fftWork = 0;
  std::int64_t spec = 0, specBuffer = 0, buffer = 0;  // the three reported sizes
  std::int64_t workSize = 0;                          // the object's workSize field
};

// The plan of a length of at least 1, for the size query and Init alike. Fails with
// vyxStsBadSize beyond a limit or where a size would not fit 32 bits, and with the nested FFT
// size query's status.
template <class T>
VyxStatus planDct(std::int32_t len, DctPlan& plan) {
  constexpr std::int64_t e = sizeof(T);
  const std::int64_t n = len;
  plan.path = dctPathOf(len, kDirectBelow<T>);
  switch (plan.path) {
    case DctPath::small:
      plan.spec = 64 + sizeof(DctHeader<T>);
      return vyxStsOk;
    case DctPath::direct:
      plan.workSize = e * n;
      plan.spec = 4 * e * n + 192;
      plan.buffer = plan.workSize + 64;
      return vyxStsOk;
    case DctPath::realFft: {
      if (n > kPow2Limit<T>) return vyxStsBadSize;
      plan.order = transform::orderAtLeast(n);
      if (const VyxStatus s =
              transform::RealFft<T>::getSize(plan.order, vyxScaleNone, vyxHintDefault,
                                             &plan.fftSpec, &plan.fftInit, &plan.fftWork);
          s != vyxStsOk)
        return s;
      plan.workSize = plan.fftWork + e * n;
      plan.spec = plan.fftSpec + e * n + 192;
      plan.specBuffer = plan.fftInit > 0 ? plan.fftInit + 64 : 0;
      break;
    }
    case DctPath::chirpZ: {
      if (n > kChirpLimit<T>) return vyxStsBadSize;
      plan.packed = n % 2 == 0 ? n / 2 : n;
      plan.order = transform::orderAtLeast(2 * plan.packed - 1);
      const std::int64_t fftLen = std::int64_t{1} << plan.order;
      if (const VyxStatus s =
              transform::ComplexFft<T>::getSize(plan.order, vyxScaleNone, vyxHintDefault,
                                                &plan.fftSpec, &plan.fftInit, &plan.fftWork);
          s != vyxStsOk)
        return s;
      // Init transforms the chirp with the init buffer as the FFT's work area.
      const std::int64_t init = plan.fftInit > plan.fftWork ? plan.fftInit : plan.fftWork;
      plan.workSize = plan.fftWork + 2 * e * fftLen;
      plan.spec = plan.fftSpec + 2 * e * (3 * plan.packed + fftLen) + 192;
      plan.specBuffer = init > 0 ? init + 64 : 0;
      break;
    }
  }
  plan.buffer = plan.workSize + 64;
  constexpr std::int64_t kIntMax = 0x7FFFFFFF;
  if (plan.spec > kIntMax || plan.specBuffer > kIntMax || plan.buffer > kIntMax)
    return vyxStsBadSize;
  return vyxStsOk;
}

}  // namespace vyx::dct
