#include "transform/radix/roots.h"

#include "elem/dispatch.h"
#include "simd/fp_environment.h"
#include "transform/radix/quarter_sine_1024.h"

namespace vyx::radix {

template <class T>
SineTable<T> quarterSineTable(int order, T* values) {
  if (order <= 10) return {kQuarterSine1024<T>, 10};
  const std::int64_t n = std::int64_t{1} << order, eighth = n / 8, quarter = n / 4;
  // The angles: m step up to N/8, (N/4 - m) step above (the two agree at N/8), a vector of T
  // at a time, each the exact product of a whole double and step rounded once to T.
  const simd::Vec<double> step = simd::broadcast(6.283185307179586 / static_cast<double>(n));
  const simd::Vec<double> lane = simd::convertTo<double>(simd::laneIndices<std::int64_t>());
  const auto angles = [&](std::int64_t begin, std::int64_t end, simd::Vec<double> index,
                          double direction) {
    const simd::Vec<double> next = simd::broadcast(direction * simd::kLanes<T>);
    const simd::Vec<double> upper = simd::broadcast(direction * simd::kLanes<double>);
    for (std::int64_t m = begin; m < end; m += simd::kLanes<T>, index = index + next) {
      if constexpr (sizeof(T) == 4)
        simd::store(values + m, simd::narrowToFloat(index * step, (index + upper) * step));
      else
        simd::store(values + m, index * step);
    }
  };
  angles(0, eighth, lane, 1);
  angles(eighth, quarter, simd::broadcast(static_cast<double>(eighth)) - lane, -1);
  values[quarter] = T(0);
  // In place, one array call each: the sines of the first eighth, the cosines above.
  T* const cosines = values + eighth + 1;
  const int sineCount = static_cast<int>(eighth + 1), cosineCount = static_cast<int>(eighth);
  withCallerFlagsKept([&] {
    if constexpr (sizeof(T) == 4) {
      ownsElemSin_32f_High(values, values, sineCount);
      ownsElemCos_32f_High(cosines, cosines, cosineCount);
    } else {
      ownsElemSin_64f_High(values, values, sineCount);
      ownsElemCos_64f_High(cosines, cosines, cosineCount);
    }
  });
  return {values, order};
}

template SineTable<float> quarterSineTable(int, float*);
template SineTable<double> quarterSineTable(int, double*);

}  // namespace vyx::radix
