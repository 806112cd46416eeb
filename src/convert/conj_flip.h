// The reversed conjugate for the operations on packed spectra: pDst[i] = conj(pSrc[len-1-i]).
// len is at least 1 and the two regions are disjoint, possibly in one array; nothing is
// checked, any alignment will do.
#pragma once

#include <cstdint>

#include "vyxs/types.h"

namespace vyx {

void ownsConjFlip_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, std::int64_t len);
void ownsConjFlip_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, std::int64_t len);

}  // namespace vyx
