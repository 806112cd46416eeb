// What the targets that run under the caller's rounding mode share: the modes, the register
// that holds them, a register drawn from the input, a call under a chosen register and the
// checks of the register it leaves, and a long double rounded as a mode asks.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz/fuzz_input.h"
#include "vyxs.h"

namespace vyx::fuzz {

inline constexpr std::uint32_t kDefaultMxcsr = 0x1F80, kFlagBits = 0x3F;

// The MXCSR rounding modes in the register's order, then half away from zero, which only
// arguments name.
enum class Rounding { nearest, down, up, towardZero, halfAway };

// The register's flush controls: results that would be denormal become zeros (flush to zero),
// denormal operands read as zeros (denormals are zero).
inline constexpr std::uint32_t kFlushToZero = 0x8000, kDenormalsAreZero = 0x40;

// The MXCSR for one of its modes, flags clear, with the flush controls given.
inline std::uint32_t mxcsrFor(Rounding mode, std::uint32_t flush = 0) {
  return kDefaultMxcsr | static_cast<std::uint32_t>(mode) << 13 | flush;
}

// The call under the register csr, and the register it leaves: in a function of its own, so
// that the compiler moves none of the caller's arithmetic (whose flags would count) between
// the loading and the reading of the register.
template <class Call>
[[gnu::noinline]] std::uint32_t underRegister(std::uint32_t csr, VyxStatus& status, Call call) {
  _mm_setcsr(csr);
  status = call();
  const std::uint32_t after = _mm_getcsr();
  _mm_setcsr(kDefaultMxcsr);
  return after;
}

// The flags a call may not raise: none at all (moves, comparisons, integer work and refusals),
// or invalid, divide-by-zero and overflow, which arithmetic on ordinary data (finite, moderate,
// no NaN, results finite) never raises; or any (special data).
inline constexpr std::uint32_t kForbidAll = kFlagBits, kForbidTraps = 0x01 | 0x04 | 0x08,
                               kForbidNone = 0;

// A caller's register: one of the four modes, with or without each flush control, and, where
// asked, now and then flags that the caller's earlier work left set.
inline std::uint32_t callerRegister(Input& in, bool earlierFlags = false) {
  constexpr std::uint32_t kFlush[] = {0, kFlushToZero, kDenormalsAreZero,
                                      kFlushToZero | kDenormalsAreZero};
  const auto mode = static_cast<Rounding>(in.index(4));
  const std::uint32_t flush = kFlush[in.index(4)];
  const std::uint32_t earlier = earlierFlags && in.index(4) == 0 ? in.byte() & kFlagBits : 0;
  return mxcsrFor(mode, flush) | earlier;
}

// The call under the register csr: its controls must come back as they went in, the flags
// set before the call stay set, and none of the flags in `forbidden` may be raised.
template <class Call>
VyxStatus callUnder(std::uint32_t csr, std::uint32_t forbidden, const char* family, Call call) {
  VyxStatus status;
  const std::uint32_t after = underRegister(csr, status, call);
  require((after & ~kFlagBits) == (csr & ~kFlagBits), "MXCSR controls changed", family, after);
  require((after & csr & kFlagBits) == (csr & kFlagBits), "a flag set before the call cleared",
          family, after & kFlagBits);
  require((after & ~csr & forbidden) == 0, "a flag raised", family, after & kFlagBits);
  return status;
}

// v rounded to T in one of the register's modes: from the nearest value of T, one step where
// the mode asks (the x87 unit rounds the conversion to nearest, whatever MXCSR says).
template <class T>
T roundedTo(long double v, Rounding mode) {
  T r = static_cast<T>(v);
  if (std::isnan(v)) return r;
  const T inf = std::numeric_limits<T>::infinity();
  if (mode == Rounding::down && r > v) r = std::nextafter(r, -inf);
  if (mode == Rounding::up && r < v) r = std::nextafter(r, inf);
  if (mode == Rounding::towardZero && std::fabs(static_cast<long double>(r)) > std::fabs(v))
    r = std::nextafter(r, T(0));
  return r;
}

}  // namespace vyx::fuzz
