/*
 * Instantiates the inverse driver for float, giving callers of the declared template its
 * definition.
 */
#include "transform/real/odd_driver.h"

namespace vyx::transform {

template void oddMixedRadix<radix::Direction::inverse, float>(const dft::DftPlan<float>&,
                                                              const float*, float*, float*);

}  // namespace vyx::transform
