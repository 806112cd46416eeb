/* vyxs: elementary functions over arrays: exponential, logarithm, arc tangent and
 * cube root. */
#ifndef VYXS_ELEM_H
#define VYXS_ELEM_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* VYXS_ELEM_H */
