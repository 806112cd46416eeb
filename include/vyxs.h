/* vyxs: signal-processing primitives over the caller's arrays, for x86-64 with AVX-512
 * (F, CD, BW, DQ and VL), or for any x86-64-v3 processor in the portable build. Include this
 * header; it includes one header for each area. The companion library's header, vyxcore.h
 * (processor features, the denormal modes), is included on its own. */
#ifndef VYXS_H
#define VYXS_H

#include "vyxs/arith.h"
#include "vyxs/convert.h"
#include "vyxs/convolve.h"
#include "vyxs/dct.h"
#include "vyxs/design.h"
#include "vyxs/elem.h"
#include "vyxs/fir.h"
#include "vyxs/frame.h"
#include "vyxs/gen.h"
#include "vyxs/iir.h"
#include "vyxs/sort.h"
#include "vyxs/stats.h"
#include "vyxs/transform.h"
#include "vyxs/types.h"
#include "vyxs/wavelet.h"

#endif /* VYXS_H */
