// The 26 kinds of IIR state: identifier, taps family, form, and the byte count that each size
// query reports.
//
// The identifier is "II" and two decimal digits read as a big-endian 32-bit number ('II01' =
// 0x49493031). Each kind's record carries the name of the identifier it holds. A family is the taps
// type; the kinds whose data type equals it are the native ones. The reported sizes are fixed
// formulas; our own layout (state.h) needs less than they report, which the tests check for every
// kind.
#pragma once

#include <cstdint>
#include <limits>

#include "frame/memory_cursor.h"
#include "vyxs/types.h"

namespace vyx::iir {

enum class Family : std::uint8_t { real32, complex32, real64, complex64 };
enum class Form : std::uint8_t { order, biquad, directForm1 };

struct Kind {
  std::uint32_t id;
  Family family;
  Form form;
  bool native;
};

constexpr std::uint32_t kindId(char tens, char units) {
  return 0x49490000u | static_cast<std::uint32_t>(tens) << 8 | static_cast<std::uint32_t>(units);
}

inline constexpr Kind vyxIdIIR_32f{kindId('0', '1'), Family::real32, Form::order, true};
inline constexpr Kind vyxIdIIR_BiQuad_32f{kindId('0', '2'), Family::real32, Form::biquad, true};
inline constexpr Kind vyxIdIIR_32fc{kindId('0', '3'), Family::complex32, Form::order, true};
inline constexpr Kind vyxIdIIR_BiQuad_32fc{kindId('0', '4'), Family::complex32, Form::biquad, true};
inline constexpr Kind vyxIdIIR32f_16s{kindId('0', '5'), Family::real32, Form::order, false};
inline constexpr Kind vyxIdIIR32f_BiQuad_16s{kindId('0', '6'), Family::real32, Form::biquad, false};
inline constexpr Kind vyxIdIIR32fc_16sc{kindId('0', '7'), Family::complex32, Form::order, false};
inline constexpr Kind vyxIdIIR32fc_BiQuad_16sc{kindId('0', '8'), Family::complex32, Form::biquad,
                                               false};
inline constexpr Kind vyxIdIIR_64f{kindId('1', '3'), Family::real64, Form::order, true};
inline constexpr Kind vyxIdIIR_BiQuad_64f{kindId('1', '4'), Family::real64, Form::biquad, true};
inline constexpr Kind vyxIdIIR_64fc{kindId('1', '5'), Family::complex64, Form::order, true};
inline constexpr Kind vyxIdIIR_BiQuad_64fc{kindId('1', '6'), Family::complex64, Form::biquad, true};
inline constexpr Kind vyxIdIIR64f_32f{kindId('1', '7'), Family::real64, Form::order, false};
inline constexpr Kind vyxIdIIR64f_BiQuad_32f{kindId('1', '8'), Family::real64, Form::biquad, false};
inline constexpr Kind vyxIdIIR64fc_32fc{kindId('1', '9'), Family::complex64, Form::order, false};
inline constexpr Kind vyxIdIIR64fc_BiQuad_32fc{kindId('2', '0'), Family::complex64, Form::biquad,
                                               false};
inline constexpr Kind vyxIdIIR64f_32s{kindId('2', '1'), Family::real64, Form::order, false};
inline constexpr Kind vyxIdIIR64f_BiQuad_32s{kindId('2', '2'), Family::real64, Form::biquad, false};
inline constexpr Kind vyxIdIIR64fc_32sc{kindId('2', '3'), Family::complex64, Form::order, false};
inline constexpr Kind vyxIdIIR64fc_BiQuad_32sc{kindId('2', '4'), Family::complex64, Form::biquad,
                                               false};
inline constexpr Kind vyxIdIIR64f_16s{kindId('2', '5'), Family::real64, Form::order, false};
inline constexpr Kind vyxIdIIR64f_BiQuad_16s{kindId('2', '6'), Family::real64, Form::biquad, false};
inline constexpr Kind vyxIdIIR64fc_16sc{kindId('2', '7'), Family::complex64, Form::order, false};
inline constexpr Kind vyxIdIIR64fc_BiQuad_16sc{kindId('2', '8'), Family::complex64, Form::biquad,
                                               false};
inline constexpr Kind vyxIdIIR_BiQuad_DF1_32f{kindId('2', '9'), Family::real32, Form::directForm1,
                                              true};
inline constexpr Kind vyxIdIIR64f_BiQuad_DF1_32s{kindId('3', '0'), Family::real64,
                                                 Form::directForm1, false};

// How a cascade section's block forms its first two outputs and the recursive half of its next
// line. The cascades state them from the line first:
//   y1 = ((d1 - a1 y0) + b1 u0) + b0 u1,
//   d0 = ((-a2) y(L-2) + (-a1) y(L-1)) + d0,  d1 = (-a2) y(L-1) + d1  (real taps),
//   d0 = d0 - (a2 y(L-2) + a1 y(L-1)),         d1 = d1 - a2 y(L-1)     (complex taps).
// The cascades of real taps on 16-bit data state them in fused steps, from the line:
//   y0 = d0 + b0 u0,  y1 = ((d1 + b0 u1) + b1 u0) - a1 y0,
//   d0 = (d0 - a2 y(L-2)) - a1 y(L-1),  d1 = d1 - a2 y(L-1),
// each addition or subtraction one rounding with its product. Those of complex taps on 16-bit
// data keep the order of the look-ahead kernels' own description, every product rounded:
//   y1 = ((b0 u1 + b1 u0) - a1 y0) + d1,  d0 = (d0 - a2 y(L-2)) - a1 y(L-1),  d1 = d1 - a2 y(L-1).
enum class SectionEnds : std::uint8_t { lineFirst, fused, productsFirst };

constexpr SectionEnds sectionEndsOf(const Kind& kind) {
  if (kind.id == vyxIdIIR32f_BiQuad_16s.id || kind.id == vyxIdIIR64f_BiQuad_16s.id)
    return SectionEnds::fused;
  if (kind.id == vyxIdIIR32fc_BiQuad_16sc.id || kind.id == vyxIdIIR64fc_BiQuad_16sc.id)
    return SectionEnds::productsFirst;
  return SectionEnds::lineFirst;
}

// How the block of an arbitrary-order filter of order n rebuilds its line from its last n inputs
// and outputs, d(k) = sum over m = n .. k+1 of b(m) x(L+k-m) - a(m) y(L+k-m), the oldest first:
// - halves: the inputs' products summed from 0 before the recursion, the outputs' subtracted
//   after it, every product rounded;
// - fusedHalves (single precision taps on 16-bit data): the same, each term one fused step;
// - pairs (real 32-bit data of double taps): each term b(m) x - a(m) y, its products rounded,
//   added whole to a sum from 0;
// - spreadPairs (double taps on 16-bit data): term i (i = 0 the oldest) into partial sum
//   p(i mod 8), which starts at 0 and takes b(m) x and then -a(m) y in fused steps; then
//   d(k) = ((p0 + p4) + (p2 + p6)) + ((p1 + p5) + (p3 + p7)).
enum class LineRebuild : std::uint8_t { halves, fusedHalves, pairs, spreadPairs };

constexpr LineRebuild lineRebuildOf(const Kind& kind) {
  if (kind.id == vyxIdIIR64f_32s.id) return LineRebuild::pairs;
  if (kind.id == vyxIdIIR32f_16s.id) return LineRebuild::fusedHalves;
  if (kind.id == vyxIdIIR64f_16s.id) return LineRebuild::spreadPairs;
  return LineRebuild::halves;
}

// The byte count the size query of a kind reports for order (or sections) n >= 1. The terms
// pay for the areas of the block kernels of the original design, so they are kept as they
// stand, including the larger recursion tables of the native kinds for orders 1 to 8 (and of
// every arbitrary-order kind of 64-bit real taps), whose sizes therefore drop from 8 to 9.
constexpr std::int64_t reportedSize(const Kind& kind, std::int64_t n) {
  const bool smallOrder = n <= 8;
  const std::int64_t conversion = kind.native ? 0 : 1;
  switch (kind.form) {
    case Form::directForm1:
      return kind.family == Family::real32 ? roundUp(20 * n, 16) + 16 * n + 576
                                           : roundUp(40 * n, 16) + 304 * n + 16544;
    case Form::biquad:
      switch (kind.family) {
        case Family::real32:
          return roundUp(8 * n, 16) + roundUp(20 * n, 16) + 4 * (40 * n + 1024 * conversion) + 4712;
        case Family::complex32:
          return roundUp(16 * n, 32) + roundUp(40 * n, 32) + 8 * (148 * n + 1024 * conversion) +
                 9216;
        case Family::real64:
          return 272 * n + roundUp(40 * n, 16) + 9152 + 8192 * conversion;
        case Family::complex64:
          return 1136 * n + 18096 + 16384 * conversion;
      }
      break;
    case Form::order:
      switch (kind.family) {
        case Family::real32: {
          const std::int64_t table = kind.native && smallOrder ? 32 * n + 144 : 4 * n + 12;
          return roundUp(4 * n + 4, 16) + roundUp(8 * n + 4, 16) +
                 4 * (1024 * (1 + conversion) + 4 * n + table) + 632;
        }
        case Family::complex32: {
          const std::int64_t table = kind.native && smallOrder ? 64 * n + 264 : 8 * n + 24;
          return roundUp(8 * n + 8, 32) + roundUp(16 * n + 8, 32) +
                 8 * (12 * n + table + 1024 * (1 + conversion)) + 1168;
        }
        case Family::real64: {
          const std::int64_t table = smallOrder ? 16 * n + 72 : 4 * n + 12;
          return roundUp(8 * n + 8, 16) + roundUp(16 * n + 8, 16) +
                 8 * (2 * n + 2 + table + 1024 * conversion) + 9152;
        }
        case Family::complex64: {
          const std::int64_t table = kind.native && smallOrder ? 32 * n + 132 : 8 * n;
          return 16 * (7 * n + 3 + table + (1 + conversion) * (n + 1024)) + 32 * n + 1856;
        }
      }
      break;
  }
  return 0;
}

// The size query of a kind: vyxStsBadIIROrder for n below 1 or a size beyond 31 bits. Init
// refuses the same orders.
constexpr VyxStatus checkedSize(const Kind& kind, int n, std::int64_t* bytes) {
  if (n < 1) return vyxStsBadIIROrder;
  *bytes = reportedSize(kind, n);
  if (*bytes > std::numeric_limits<int>::max()) return vyxStsBadIIROrder;
  return vyxStsOk;
}

// A size query's answer: the null pointer first, then what sized (checkedSize or a form of it)
// says of the order; the byte count where it accepts it.
template <class Sized>
VyxStatus answerSize(int* pSize, Sized sized) {
  if (pSize == nullptr) return vyxStsNullPointer;
  std::int64_t bytes = 0;
  if (const VyxStatus status = sized(&bytes); status != vyxStsOk) return status;
  *pSize = static_cast<int>(bytes);
  return vyxStsOk;
}

}  // namespace vyx::iir
