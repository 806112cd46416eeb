// The comparison behind vyxsPatternMatch_8u16u, with the choice of bit count open: the
// population count instruction where the processor has it, else the nibble table.
#pragma once

#include <cstdint>

namespace vyx::stats {

// pDst[p * srcLen + s] = the number of bits in which pattern p and source vector s differ
// (patternSize bytes each, at their steps), saturated at 65535.
void patternDistances(const std::uint8_t* src, std::int64_t srcStep, std::int64_t srcLen,
                      const std::uint8_t* pattern, std::int64_t patternStep,
                      std::int64_t patternLen, std::int64_t patternSize, std::uint16_t* dst,
                      bool populationCountInstruction);

}  // namespace vyx::stats
