// What each of the six transform types is made of: its element, its data layout, the kind of
// its compute record and the functions the record holds.
#pragma once

#include <cstdint>
#include <type_traits>

#include "transform/descriptor/descriptor.h"
#include "transform/dft/dft_plan.h"
#include "transform/fft/fft_plan.h"

namespace vyx::transform {

// A plan's compute: (plan, source, destination, work) for interleaved and real data; (plan,
// source real, source imaginary, destination real, destination imaginary, work) for split.
template <class T>
using PairCompute = VyxStatus (*)(const fft::FftPlan<T>*, const T*, T*, std::uint8_t*);
template <class T>
using SplitCompute = VyxStatus (*)(const fft::FftPlan<T>*, const T*, const T*, T*, T*,
                                   std::uint8_t*);
// The same on an any-length plan.
template <class T>
using PairDftCompute = VyxStatus (*)(const dft::DftPlan<T>*, const T*, T*, std::uint8_t*);
template <class T>
using SplitDftCompute = VyxStatus (*)(const dft::DftPlan<T>*, const T*, const T*, T*, T*,
                                      std::uint8_t*);

constexpr bool isSingle(DftType type) {
  return type == DftType::complexSplit32 || type == DftType::complex32 || type == DftType::real32;
}

template <DftType kType>
struct DftTypeTraits {
  using T = std::conditional_t<isSingle(kType), float, double>;
  static constexpr fft::FftType layout =
      kType == DftType::real32 || kType == DftType::real64 ? fft::FftType::real
      : kType == DftType::complexSplit32 || kType == DftType::complexSplit64
          ? fft::FftType::split
          : fft::FftType::interleaved;
  static constexpr bool real = layout == fft::FftType::real;
  static constexpr std::int64_t recordBytes = real ? 128 : 64;
  using Compute =
      std::conditional_t<layout == fft::FftType::split, SplitCompute<T>, PairCompute<T>>;
  // Slots: forward, inverse; real data: forward and inverse for CCS, Pack, Perm in turn.
  using AnyCompute =
      std::conditional_t<layout == fft::FftType::split, SplitDftCompute<T>, PairDftCompute<T>>;
  using Record = DftComputeRecord<Compute, AnyCompute, real ? 6 : 2>;
  static_assert(sizeof(Record) <= recordBytes);
};

// The real record slot of a format code and direction; -1 for a code that names no format.
constexpr int realSlot(std::uint64_t format, bool inverse) {
  if (format < kDftFormatCcs || format > kDftFormatPerm) return -1;
  return 2 * static_cast<int>(format - kDftFormatCcs) + (inverse ? 1 : 0);
}

}  // namespace vyx::transform
