#include "transform/radix/roots.h"

#include <cmath>

#include "transform/radix/quarter_sine_1024.h"

namespace vyx::radix {

template <class T>
SineTable<T> quarterSineTable(int order, T* values) {
  if (order <= 10) return {kQuarterSine1024<T>, 10};
  const std::int64_t n = std::int64_t{1} << order, eighth = n / 8;
  const double step = 6.283185307179586 / static_cast<double>(n);
  for (std::int64_t m = 0; m <= n / 4; ++m) {
    const bool sine = m <= eighth;
    const double angle = static_cast<double>(sine ? m : n / 4 - m) * step;
    if constexpr (sizeof(T) == 4) {
      // The angle is rounded to float first; the float sine of that float, correctly rounded
      // but in rare ties.
      const double a = static_cast<double>(static_cast<float>(angle));
      values[m] = static_cast<float>(sine ? std::sin(a) : std::cos(a));
    } else {
      const long double a = static_cast<long double>(angle);
      values[m] = static_cast<double>(sine ? std::sin(a) : std::cos(a));
    }
  }
  return {values, order};
}

template SineTable<float> quarterSineTable(int, float*);
template SineTable<double> quarterSineTable(int, double*);

}  // namespace vyx::radix
