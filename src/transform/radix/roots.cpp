#include "transform/radix/roots.h"

#include "elem/dispatch.h"
#include "transform/radix/quarter_sine_1024.h"

namespace vyx::radix {

template <class T>
SineTable<T> quarterSineTable(int order, T* values) {
  if (order <= 10) return {kQuarterSine1024<T>, 10};
  const std::int64_t n = std::int64_t{1} << order, eighth = n / 8, quarter = n / 4;
  // The angles: m step up to N/8, (N/4 - m) step above (the two agree at N/8), a vector of T
  // at a time from the exact products of whole doubles and step, each rounded once to T.
  const simd::Vec<double> step = simd::broadcast(6.283185307179586 / static_cast<double>(n));
  const simd::Vec<double> lane = simd::convertTo<double>(simd::laneIndices<std::int64_t>());
  const auto angles = [&](std::int64_t first, double direction) {
    const simd::Vec<double> ahead = simd::broadcast(direction) * lane;
    const auto at = [&](std::int64_t m) {
      return (simd::broadcast(static_cast<double>(m)) + ahead) * step;
    };
    if constexpr (sizeof(T) == 4)
      return simd::narrowToFloat(at(first), at(first + 8 * static_cast<std::int64_t>(direction)));
    else
      return at(first);
  };
  for (std::int64_t m = 0; m < eighth; m += simd::kLanes<T>) simd::store(values + m, angles(m, 1));
  for (std::int64_t m = eighth; m < quarter; m += simd::kLanes<T>)
    simd::store(values + m, angles(quarter - m, -1));
  values[quarter] = T(0);
  // In place, one array call each: the sines of the first eighth, the cosines above.
  T* const cosines = values + eighth + 1;
  const int sineCount = static_cast<int>(eighth + 1), cosineCount = static_cast<int>(eighth);
  if constexpr (sizeof(T) == 4) {
    ownsElemSin_32f_High(values, values, sineCount);
    ownsElemCos_32f_High(cosines, cosines, cosineCount);
  } else {
    ownsElemSin_64f_High(values, values, sineCount);
    ownsElemCos_64f_High(cosines, cosines, cosineCount);
  }
  return {values, order};
}

template SineTable<float> quarterSineTable(int, float*);
template SineTable<double> quarterSineTable(int, double*);

}  // namespace vyx::radix
