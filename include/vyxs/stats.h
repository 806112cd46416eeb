/* vyxs: statistics, search and pattern matching: sums, means, deviations, norms, dot
 * products, extrema with indices, counts, nearest values, top-K and pattern matching. */
#ifndef VYXS_STATS_H
#define VYXS_STATS_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif /* VYXS_STATS_H */
