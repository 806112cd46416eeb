// The byte engine behind every copy, move, set and zero of the library.
//
// Byte counts are 64-bit and may be 0 (nothing is touched). No routine reads or writes a byte
// outside the ranges it is given, at any alignment.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vyx {

// Copies n bytes from src to dst; the destination receives the bytes that the source held
// before the call for any overlap of the two ranges, src equal to dst included.
void ownsMove_8u(const void* src, void* dst, std::int64_t n);

// Writes n zero bytes.
void ownsZeroFill_8u(void* dst, std::int64_t n);

// Writes count copies of the kSize-byte value (1, 2, 4, 8 or 16 bytes, in memory order) from
// dst on; dst needs no alignment.
template <std::size_t kSize>
void ownsSetFill(const void* value, void* dst, std::int64_t count);

extern template void ownsSetFill<1>(const void*, void*, std::int64_t);
extern template void ownsSetFill<2>(const void*, void*, std::int64_t);
extern template void ownsSetFill<4>(const void*, void*, std::int64_t);
extern template void ownsSetFill<8>(const void*, void*, std::int64_t);
extern template void ownsSetFill<16>(const void*, void*, std::int64_t);

}  // namespace vyx
