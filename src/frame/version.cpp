// The version record: constant, in read-only data, the same pointer on every call.
#include "vyxs/frame.h"

namespace {

constexpr VyxsLibVersion kVersion = {
    2026,
    0,
    0,
    0xA7AD6EBCU,
    {'r', '5', '\0', '\0'},
#if defined(VYXS_PORTABLE)
    "vyxs portable (r5)",  // the vector layer's lane-by-lane model: a caller can tell
#else
    "vyxs AVX-512F/CD/BW/DQ/VL (r5)",
#endif
    "2026.0.0 (r0xa7ad6ebc)",
    "Mar 27 2026",
};

}  // namespace

const VyxsLibVersion* vyxsGetLibVersion(void) { return &kVersion; }
