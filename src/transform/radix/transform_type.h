// The six transform types, each a precision and a data layout, and the kind identifiers of
// every record that the transforms number, in one table (kRecordKinds below).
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

// The kind identifier that each record of a type carries first, as the interface fixes them:
//   compute record   the type's own value, 1 to 6 (none 0)
//   FFT plan         4 to 9     (a failed plan 0)
//   FFT object       5 to 10
//   DFT plan         13 to 18
//   DFT object       15 to 20
// and, outside the table, the half-precision FFT object 4 and DFT object 12. The values are
// shared: 5 to 9 by FFT plans and FFT objects, 15 to 18 by DFT plans and DFT objects, 4 by the
// single interleaved FFT plan and the half-precision FFT object, 4 to 6 by plans and compute
// records. No check confuses them, because none is asked to tell two families apart: a compute
// reads the object at the caller's memory, which only an object can be (every plan and record
// lies inside an object's memory, out of a caller's reach), against its one kind and its ready
// mark; a plan's compute reads only the plan that its object's record points at, against its
// plan kind; a compute record's kind is read only through its own descriptor.
struct RecordKinds {
  std::uint32_t fftPlan, fftObject, dftPlan, dftObject;
};
inline constexpr RecordKinds kRecordKinds[7] = {
    {0, 0, 0, 0},     // none
    {4, 5, 13, 15},   // complex32: C_32fc
    {5, 6, 14, 16},   // complexSplit32: C_32f
    {6, 7, 15, 17},   // real32: R_32f
    {7, 8, 16, 18},   // complex64: C_64fc
    {8, 9, 17, 19},   // complexSplit64: C_64f
    {9, 10, 18, 20},  // real64: R_64f
};
inline constexpr std::uint32_t kHalfFftObjectKind = 4, kHalfDftObjectKind = 12;

constexpr const RecordKinds& recordKinds(DftType type) {
  return kRecordKinds[static_cast<std::uint32_t>(type)];
}

// The identifier that a plan record of the type carries at its start; 0 marks a failed plan.
constexpr std::uint32_t planKind(DftType type) { return recordKinds(type).fftPlan; }
template <std::floating_point T>
constexpr std::uint32_t planKind(FftType layout) {
  return planKind(dftType<T>(layout));
}
inline constexpr std::uint32_t kFailedPlan = 0;

// The identifier of a public FFT object of the type.
constexpr std::uint32_t objectKind(DftType type) { return recordKinds(type).fftObject; }

}  // namespace vyx::radix
