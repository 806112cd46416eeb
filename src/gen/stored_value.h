// A generator's value, computed in double, stored as the component type of its output.
#pragma once

#include <cmath>
#include <concepts>

#include "vyxs/types.h"

namespace vyx::gen {

// 16 bits round half away from zero and saturate (a recurrence may overshoot the magnitude by
// its rounding); the floating-point types take x converted.
template <class C>
inline C fromDouble(double x) {
  if constexpr (std::same_as<C, Vyx16s>) {
    const double rounded = std::trunc(x + (x > 0 ? 0.5 : -0.5));
    if (!(rounded < 32767.0)) return rounded >= 32767.0 ? 32767 : -32768;
    return rounded <= -32768.0 ? -32768 : static_cast<C>(rounded);
  } else {
    return static_cast<C>(x);
  }
}

}  // namespace vyx::gen
