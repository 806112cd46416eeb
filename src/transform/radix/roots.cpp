#include "transform/radix/roots.h"

#include "elem/dispatch.h"
#include "transform/radix/quarter_sine_1024.h"

namespace vyx::radix {

template <class T>
SineTable<T> quarterSineTable(int order, T* values) {
  if (order <= 10) return {kQuarterSine1024<T>, 10};
  const std::int64_t n = std::int64_t{1} << order, eighth = n / 8;
  const double step = 6.283185307179586 / static_cast<double>(n);
  for (std::int64_t m = 0; m <= n / 4; ++m)
    values[m] = static_cast<T>(static_cast<double>(m <= eighth ? m : n / 4 - m) * step);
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
