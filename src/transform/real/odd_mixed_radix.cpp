/*
 * Fills the cosines and sines that the butterflies of both directions read, instantiated here for
 * float and double.
 */
#include "transform/real/odd_mixed_radix.h"

#include "transform/real/odd_stages.h"

namespace vyx::transform::odd {

template <std::floating_point T>
Circle<T> circleOf(int radix, const T* roots) {
  Circle<T> circle;  // the roots past the radix stay unset
  circle.radix = radix;
  withRadix(radix, [&](auto constant) {
    constexpr int kRadix = constant();
    for (int k = 0; k < radix; ++k) {
      if constexpr (kRadix > 0) {
        circle.c[k] = static_cast<T>(detail::kRoots<kRadix>.c[k]);
        circle.s[k] = static_cast<T>(detail::kRoots<kRadix>.s[k]);
      } else {
        // Only this branch reads roots. Its pairs are (cos, -sin), so the sign flips: (0.766,
        // -0.643) gives c = 0.766, s = 0.643.
        circle.c[k] = roots[2 * k];
        circle.s[k] = -roots[2 * k + 1];
      }
    }
  });
  return circle;
}

template Circle<float> circleOf<float>(int, const float*);
template Circle<double> circleOf<double>(int, const double*);

}  // namespace vyx::transform::odd
