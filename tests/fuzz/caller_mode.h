// What the targets that run under the caller's rounding mode share: the modes, the register
// that holds them, a register drawn from the input, a call under a chosen register and the
// checks of the register it leaves, and a long double rounded as a mode asks, to a type or to
// an integer.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz/fuzz_input.h"
#include "vyxs.h"

namespace vyx::fuzz {

inline constexpr std::uint32_t kDefaultMxcsr = 0x1F80, kFlagBits = 0x3F;
// The register's controls: the masks, the rounding mode and the flush controls.
inline constexpr std::uint32_t kControlBits = 0xFFFF & ~kFlagBits;
// The flags of invalid, divide-by-zero and overflow, which a caller hunting a NaN of its own
// unmasks.
inline constexpr std::uint32_t kHuntedFlags = 0x01 | 0x04 | 0x08;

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

// What a register asks: its rounding mode, whether denormal operands read as zeros, and whether
// it flushes at all (results, operands or both).
inline Rounding roundingOf(std::uint32_t csr) { return static_cast<Rounding>(csr >> 13 & 3); }
inline bool denormalsAreZero(std::uint32_t csr) { return (csr & kDenormalsAreZero) != 0; }
inline bool flushes(std::uint32_t csr) { return (csr & (kFlushToZero | kDenormalsAreZero)) != 0; }

inline std::uint16_t x87ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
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

// The call under csr, for a target that checks the register itself: the status, the register
// the call leaves, and whether the x87 control word came back as it was.
struct Returned {
  VyxStatus status;
  std::uint32_t mxcsr;
  bool x87Kept;
};
template <class Call>
Returned calledUnder(std::uint32_t csr, Call call) {
  Returned r{};
  const std::uint16_t x87 = x87ControlWord();
  r.mxcsr = underRegister(csr, r.status, call);
  r.x87Kept = x87ControlWord() == x87;
  return r;
}

// The flags a call may not raise: none at all (moves, comparisons, integer work and refusals),
// or invalid, divide-by-zero and overflow, which arithmetic on ordinary data (finite, moderate,
// no NaN, results finite) never raises; or any (special data).
inline constexpr std::uint32_t kForbidAll = kFlagBits, kForbidTraps = kHuntedFlags, kForbidNone = 0;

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

// The call under the register csr: its controls must come back as they went in, and so must
// the x87 control word; the flags set before the call stay set, and none of the flags in
// `forbidden` may be raised. Gives the status, and where asked the flags that the call raised,
// for a target that judges them later.
template <class Call>
VyxStatus callUnder(std::uint32_t csr, std::uint32_t forbidden, const char* family, Call call,
                    std::uint32_t* raised = nullptr) {
  const Returned returned = calledUnder(csr, call);
  const std::uint32_t after = returned.mxcsr;
  require((after & ~kFlagBits) == (csr & ~kFlagBits), "MXCSR controls changed", family, after);
  require((after & csr & kFlagBits) == (csr & kFlagBits), "a flag set before the call cleared",
          family, after & kFlagBits);
  require((after & ~csr & forbidden) == 0, "a flag raised", family, after & kFlagBits);
  require(returned.x87Kept, "the caller's x87 control word changed", family);
  if (raised) *raised = after & ~csr & kFlagBits;
  return returned.status;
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

// v rounded to an integer in one of the register's modes, as the processor's conversion rounds
// it (ties to even to nearest).
inline long double roundedInteger(long double v, Rounding mode) {
  switch (mode) {
    case Rounding::down:
      return std::floor(v);
    case Rounding::up:
      return std::ceil(v);
    case Rounding::towardZero:
      return std::trunc(v);
    default: {
      // v less its floor is exact; v + 1/2 would round from 2^63 on.
      const long double f = std::floor(v), d = v - f;
      return d > 0.5L || (d == 0.5L && std::fmod(f, 2.0L) != 0) ? f + 1 : f;
    }
  }
}

}  // namespace vyx::fuzz
