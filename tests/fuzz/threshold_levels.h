// The threshold target's two halves, the reciprocal thresholds (threshold_fuzz.cpp) and the
// thresholds by a level (threshold_levels.cpp), and the draws that both take.
#pragma once

#include <cmath>
#include <cstring>

#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {

// One case of Threshold (with its relation), LT, GT, LTVal, GTVal, LTValGTVal, LTAbsVal, GTAbs
// or LTAbs, the input choosing the form.
void levelThresholdCase(Input& in);

template <class T>
bool sameValue(T a, T b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Unit noise as a fraction in [0, 1).
inline double unit(Noise& noise) { return (noise.next() + 1) / 2; }

// A magnitude 2^e m, m in [1, 2), e within spread of 0 (beyond the range of T it is an
// infinity or a zero, which is an input as good as any).
template <class T>
T magnitude(Noise& noise, int spread) {
  const int e = static_cast<int>(std::floor(unit(noise) * (2 * spread + 1))) - spread;
  return static_cast<T>(std::ldexp(1 + unit(noise), e));
}

template <class T>
T randomSign(Noise& noise, T value) {
  return noise.next() < 0 ? -value : value;
}

}  // namespace vyx::fuzz
