// The samples a FIR filter computes in: 16-bit samples are filtered in single precision, real
// or complex, and every other type as itself; and the moves of samples into that type and back.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/byte_engine.h"
#include "frame/components.h"
#include "vyxs/convert.h"

namespace vyx::fir {

template <class Data>
struct ComputedSampleOf {
  using Type = Data;
};
template <>
struct ComputedSampleOf<Vyx16s> {
  using Type = float;
};
template <>
struct ComputedSampleOf<Vyx16sc> {
  using Type = Vyx32fc;
};
template <class Data>
using ComputedSample = typename ComputedSampleOf<Data>::Type;

// count samples into the computed type, exactly.
template <class Data>
void widen(const Data* src, ComputedSample<Data>* dst, std::int64_t count) {
  if (count <= 0) return;
  if constexpr (std::is_same_v<Data, ComputedSample<Data>>)
    ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(Data)));
  else
    vyxsConvert_16s32f(components(src), components(dst),
                       static_cast<int>(kComponents<Data> * count));
}

// count computed samples back, 16-bit ones rounded to nearest with ties to even and saturated.
template <class Data>
void narrow(const ComputedSample<Data>* src, Data* dst, std::int64_t count) {
  if (count <= 0) return;
  if constexpr (std::is_same_v<Data, ComputedSample<Data>>)
    ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(Data)));
  else
    vyxsConvert_32f16s_Sfs(components(src), components(dst),
                           static_cast<int>(kComponents<Data> * count), vyxRoundNearest, 0);
}

}  // namespace vyx::fir
