// What the half-precision transform tests share: a fixture that restores the floating-point
// environment, exact values of halves, seeded inputs, and whether the half-precision road can
// run here.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/fp_environment.h"
#include "transform/fp16/half_objects.h"
#include "vyxs/convert.h"
#ifdef VYXS_HALF_TRAP
#include "support/half_trap.h"
#endif

namespace vyx::test {

class HalfTransformTest : public FpEnvironmentTest {};

// Whether the half-precision kernels can run: always over the model, and in the native build
// where the processor has the instructions or, in the trap test, where the handler serves them.
inline bool halfRoadRuns() {
#ifdef VYXS_HALF_TRAP
  static const bool installed = (installHalfArithmeticTrap(), true);
  return installed;
#else
  return transform::half::halfArithmetic();
#endif
}

// A half's value, exactly, from its fields.
inline long double halfValue(std::uint16_t h) {
  const int exponent = (h >> 10) & 0x1F, mantissa = h & 0x3FF;
  const long double magnitude =
      exponent == 0 ? std::ldexp(static_cast<long double>(mantissa), -24)
                    : std::ldexp(static_cast<long double>(mantissa + 1024), exponent - 25);
  return h & 0x8000 ? -magnitude : magnitude;
}

// Whether a half is a NaN, of either sign and any payload.
inline bool isHalfNaN(std::uint16_t h) { return (h & 0x7FFF) > 0x7C00; }

// Whether a result agrees with its model: NaN for NaN, whatever the payloads, and otherwise in
// the bits, or, where the signs of exact zeros are left open (zeroSigns false), in the value.
inline bool sameHalf(std::uint16_t got, std::uint16_t want, bool zeroSigns) {
  if (isHalfNaN(got) || isHalfNaN(want)) return isHalfNaN(got) && isHalfNaN(want);
  return zeroSigns ? got == want : halfValue(got) == halfValue(want);
}

// n complex halves k / 1024 with k uniform in [-1024, 1024], from a generator of our own, so
// that every build and platform sees the same input.
inline std::vector<Vyx16fc> seededHalves(std::int64_t n, std::uint64_t seed) {
  std::vector<float> values(static_cast<std::size_t>(2 * n));
  std::uint64_t state = seed;
  for (auto& v : values) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    v = static_cast<float>(static_cast<std::int64_t>(z % 2049) - 1024) / 1024.0f;
  }
  std::vector<Vyx16fc> halves(static_cast<std::size_t>(n));
  EXPECT_EQ(
      vyxsConvert_32f16f(values.data(), &halves[0].re, static_cast<int>(2 * n), vyxRoundNearest),
      vyxStsOk);
  return halves;
}

}  // namespace vyx::test
