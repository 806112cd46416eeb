/* vyxs: conversions between element types, complex-data operations (conjugates,
 * parts, magnitude, phase, power spectrum, polar form), reversal, byte swapping and thresholds. */
#ifndef VYXS_CONVERT_H
#define VYXS_CONVERT_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* VYXS_CONVERT_H */
