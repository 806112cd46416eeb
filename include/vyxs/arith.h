/* vyxs: element-wise arithmetic: addition, subtraction, multiplication, division,
 * roots, shifts and bitwise logic, with integer scaling and saturation. */
#ifndef VYXS_ARITH_H
#define VYXS_ARITH_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* VYXS_ARITH_H */
