#include "transform/fft/twiddles.h"

#include "transform/fft/stages.h"

namespace vyx::fft {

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

template void buildTwiddles(SineTable<float>, int, float*);
template void buildTwiddles(SineTable<double>, int, double*);

}  // namespace vyx::fft
