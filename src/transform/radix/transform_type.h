// The six transform types, each a precision and a data layout, numbered once: a descriptor's
// compute record holds a type's value, a plan record the value plus 3 and a public FFT object
// the value plus 4, so that no two kinds of record share an identifier; 0 marks none.
#pragma once

#include <concepts>
#include <cstdint>

namespace vyx::radix {

// The data a transform takes: complex pairs, complex parts in two arrays, or real samples.
enum class FftType : int { interleaved, split, real };

enum class DftType : std::uint32_t {
  none = 0,
  complex32 = 1,
  complexSplit32 = 2,
  real32 = 3,
  complex64 = 4,
  complexSplit64 = 5,
  real64 = 6,
};

template <std::floating_point T>
constexpr DftType dftType(FftType layout) {
  constexpr bool single = sizeof(T) == 4;
  switch (layout) {
    case FftType::interleaved:
      return single ? DftType::complex32 : DftType::complex64;
    case FftType::split:
      return single ? DftType::complexSplit32 : DftType::complexSplit64;
    case FftType::real:
      return single ? DftType::real32 : DftType::real64;
  }
  return DftType::none;
}

// The identifier that a plan record of the type carries at its start; 0 marks a failed plan.
constexpr std::uint32_t planKind(DftType type) { return static_cast<std::uint32_t>(type) + 3; }
template <std::floating_point T>
constexpr std::uint32_t planKind(FftType layout) {
  return planKind(dftType<T>(layout));
}
inline constexpr std::uint32_t kFailedPlan = 0;

// The identifier of a public FFT object of the type.
constexpr std::uint32_t objectKind(DftType type) { return static_cast<std::uint32_t>(type) + 4; }

}  // namespace vyx::radix
