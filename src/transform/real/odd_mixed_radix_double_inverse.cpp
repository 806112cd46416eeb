/*
 * Instantiates the inverse driver for double, since odd_mixed_radix.h only declares the template.
 */
#include "transform/real/odd_driver.h"

namespace vyx::transform {

template void oddMixedRadix<radix::Direction::inverse, double>(const dft::DftPlan<double>&,
                                                               const double*, double*, double*);

}  // namespace vyx::transform
