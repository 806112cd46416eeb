/* vyxs: Fourier transforms: FFT and DFT objects, complex and real, and the packed
 * real-spectrum formats with the operations on them. */
#ifndef VYXS_TRANSFORM_H
#define VYXS_TRANSFORM_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* VYXS_TRANSFORM_H */
