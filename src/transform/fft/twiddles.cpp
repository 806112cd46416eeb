#include "transform/fft/twiddles.h"

#include <cmath>

#include "transform/fft/quarter_sine_1024.h"
#include "transform/fft/stages.h"

namespace vyx::fft {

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

template <class T>
void buildTwiddles(SineTable<T> table, int order, T* out) {
  constexpr int kLanes = 64 / sizeof(T);
  const StageList list = stageList<T>(order);
  if (list.firstTwiddled) {
    for (int j = 1; j <= 3; ++j)
      for (int k = 0; k < 4; ++k) {
        const Root<T> r = root(table, j * k, 16);
        out[8 * (j - 1) + k] = r.c;
        out[8 * (j - 1) + 4 + k] = r.s;
      }
    for (int i = 24; i < 32; ++i) out[i] = 0;
    out += 32;
  }
  std::int64_t span = std::int64_t{1} << kFirstPassBits<T>;
  for (int s = 0; s < list.count; ++s) {
    const int radix = list.stage[s].radix;
    const int stored = list.stage[s].derived ? 1 : radix - 1;
    for (std::int64_t block = 0; block < span; block += kLanes)
      for (int j = 1; j <= stored; ++j) {
        for (int lane = 0; lane < kLanes; ++lane) {
          const Root<T> r = root(table, j * (block + lane), radix * span);
          out[lane] = r.c;
          out[kLanes + lane] = r.s;
        }
        out += 2 * kLanes;
      }
    span *= radix;
  }
}

template SineTable<float> quarterSineTable(int, float*);
template SineTable<double> quarterSineTable(int, double*);
template void buildTwiddles(SineTable<float>, int, float*);
template void buildTwiddles(SineTable<double>, int, double*);

}  // namespace vyx::fft
