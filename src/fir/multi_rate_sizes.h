// The published sizes of a multi-rate FIR spec and of its work buffer.
//
// The size query reports the bytes of a published layout: a spec header of 128 bytes, the taps
// copy, and a polyphase record with its areas, whose size P follows the layout that Init
// chooses for the taps type, the data and the ratio of taps to window. This filter lays out
// less (the taps, a table of rows, the rows' stream positions), but reports and accepts those
// sizes, so that callers size their memory alike whichever library they built against. Only the
// sizes of that layout are seen: its method choice, and its P.
//
// With T taps, factors U and D, ru16 rounding up to 16 and ceil(a / b) = ceilDivide(a, b):
//   dlyLen      = ceil(T / U), the delay line;
//   L           = U ceil((T + 3 D) / U), the up-sampled window of a group of four outputs;
//   W           = max(2 U ceil(dlyLen / 2), L), the window of the complex layouts;
//   headInputs  = M + 1 + D (4 ceil(v / 4) - v), v = ceil(dlyLen / D), M the smallest multiple
//                 of 4 D above L / U (method 1) or dlyLen (every other layout).
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "frame/components.h"
#include "frame/memory_cursor.h"
#include "vyxs/types.h"

namespace vyx::fir {

constexpr std::int64_t ceilDivide(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// The layout's record header: 160 bytes, 176 in the records of 64f taps and of real taps on
// complex data.
inline constexpr std::int64_t kRecordHeader = 160, kWideRecordHeader = 176;

struct MultiRateFigures {
  std::int64_t dlyLen = 0, headInputs = 0, polyphase = 0;
  int method = 0;  // 1 the staggered rows, 2 decimation, 3 the phases' rows
  bool overflow = false;
};

// The method of the layout: for real data by the ratio r = T / (T + 3 D), formed in the taps'
// precision (single precision r widened to double against 0.3), 1 when r passes 0.5 (U = 1) or
// 0.3 (U > 1), else 2 (U = 1) or 3; complex data have the phases' rows alone.
//
// P is the record's header and its areas: reversed taps, arranged taps, the offsets table
// (U + 1 entries for method 1, 4 U + 1 otherwise), the history of dlyLen + headInputs + 1
// elements, the scratch area, and for real taps on complex data the factor area. The constants
// that start each P:
//   176 32f method 1: the 160-byte header and up to 16 bytes that align the record;
//   160 32f methods 2 and 3, 32fc: the header alone;
//   176 64f method 1: its 176-byte header;
//   191 64f methods 2 and 3, 64fc: the 176-byte header and up to 15 bytes of alignment;
//   240 real taps on complex data: the 176-byte header and the factor area's 64-byte head.
// The layouts' 32-bit sizes bound P less its constant: by 2147483471 = INT32_MAX - 176 (32f
// method 1), 2147483487 = INT32_MAX - 160 (32f methods 2 and 3, 32fc) and INT32_MAX - 240
// (real taps on complex data); the double precision layouts only by the spec's own size.
template <class Tap, class Data>
MultiRateFigures multiRateFigures(std::int64_t T, std::int64_t U, std::int64_t D) {
  MultiRateFigures f;
  const std::int64_t dlyLen = (T + U - 1) / U;
  const std::int64_t L = ceilDivide(T + 3 * D, U) * U;
  const std::int64_t v = ceilDivide(dlyLen, D);
  const std::int64_t W = std::max(U * 2 * ceilDivide(dlyLen, 2), L);
  constexpr bool kRealData = kComponents<Data> == 1;
  if constexpr (kRealData) {
    bool block;
    if constexpr (std::is_same_v<Tap, float>) {
      const float r = static_cast<float>(T) / static_cast<float>(T + 3 * D);
      block = U == 1 ? r > 0.5f : static_cast<double>(r) > 0.3;
    } else {
      const double r = static_cast<double>(T) / static_cast<double>(T + 3 * D);
      block = U == 1 ? r > 0.5 : r > 0.3;
    }
    f.method = block ? 1 : U == 1 ? 2 : 3;
  } else {
    f.method = 3;
  }
  const std::int64_t X = f.method == 1 ? L / U : dlyLen;
  const std::int64_t M = (X / (4 * D) + 1) * 4 * D;
  const std::int64_t headInputs = M + 1 + D * (4 * ceilDivide(v, 4) - v);
  const std::int64_t line = dlyLen + headInputs + 1;
  auto ru16 = [](std::int64_t x) { return roundUp(x, 16); };
  std::int64_t P = 0, constant = 0, limit = INT64_MAX;
  if constexpr (std::is_same_v<Tap, float> && kRealData) {
    if (f.method == 1) {
      constant = kWideRecordHeader, limit = INT32_MAX - kWideRecordHeader;
      P = ru16(4 * T) + 16 * L + ru16(4 * U + 4) + ru16(4 * line) +
          std::max<std::int64_t>(16 * L, 16384);
    } else {
      constant = kRecordHeader, limit = INT32_MAX - kRecordHeader;
      P = ru16(4 * T) + 16 * L + ru16(16 * U + 4) + ru16(4 * line) +
          std::max<std::int64_t>(32 * L, 16384);
    }
  } else if constexpr (std::is_same_v<Tap, double>) {
    constant = f.method == 1 ? kWideRecordHeader : kWideRecordHeader + 15;
    P = ru16(8 * T) + 32 * L + ru16((f.method == 1 ? 4 : 16) * U + 4) + ru16(8 * line) +
        std::max<std::int64_t>(32 * L, 32768);
  } else if constexpr (std::is_same_v<Tap, Vyx32fc>) {
    constant = kRecordHeader, limit = INT32_MAX - kRecordHeader;
    P = ru16(8 * T) + 64 * W + ru16(16 * U + 4) + ru16(8 * line) +
        std::max<std::int64_t>(32 * W, 32768);
  } else if constexpr (std::is_same_v<Tap, Vyx64fc>) {
    constant = kWideRecordHeader + 15;
    P = 16 * T + 128 * W + ru16(16 * U + 4) + 16 * (dlyLen + headInputs) +
        std::max<std::int64_t>(32 * W, 65536);
  } else {  // real taps on complex data; the factor area copies the taps for U = 2, D = 1
    const std::int64_t F = U == 2 && D == 1 ? 64 * dlyLen + 192 : 0;
    constant = kWideRecordHeader + 64, limit = INT32_MAX - constant;
    P = ru16(4 * T) + 32 * L + ru16(16 * U + 4) + ru16(8 * line) +
        std::max<std::int64_t>(32 * L, 32768) + std::max(16 * U * ru16(2 * dlyLen), F);
  }
  f.dlyLen = dlyLen;
  f.headInputs = headInputs;
  f.polyphase = constant + P;
  f.overflow = P > limit;
  return f;
}

// Spec and work-buffer bytes of the figures of T taps, or false where they pass 31 bits or a
// layout's limit. The spec:
// the taps copy, P, the 128-byte spec header and 63 bytes that align the spec to 64, with the
// low six bits set, as published. The work buffer: the history and staged inputs at 16 bytes
// an element (the widest), two delay lines of up to 16-byte elements for the 16-bit forms, and
// 65599 bytes: their conversion blocks with room to spare, and 63 of alignment.
template <class Tap>
bool multiRateSizes(const MultiRateFigures& f, std::int64_t T, std::int64_t& spec,
                    std::int64_t& buffer) {
  spec = (roundUp(static_cast<std::int64_t>(sizeof(Tap)) * T, 64) + f.polyphase + 191) | 63;
  buffer = roundUp(16 * (f.dlyLen + f.headInputs + 1), 64) + roundUp(32 * f.dlyLen, 128) + 65599;
  return !f.overflow && spec <= INT32_MAX && buffer <= INT32_MAX;
}

}  // namespace vyx::fir
