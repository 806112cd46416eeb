// Fuzzed element-wise integer arithmetic and conversions with scale factors: the input chooses
// the export, the length, the scale factor (any int, INT_MIN and INT_MAX among them), the
// rounding mode where the call takes one, the caller's rounding mode, the placement of every
// array (any byte in the arithmetic, any element elsewhere, flush against a guard page after
// it or before it) and data with the types' ends. Every result is held bit for bit to an exact
// reference written from the headers' text: __int128 quotients rounded as the header says, long
// double products for the floating-point sources. The source is sealed, no byte outside the
// destination changes, the in-place form gives the bits of the out-of-place one, a refused call
// writes nothing, and the caller's MXCSR comes back as it went in: its controls, and its flags
// too where the header promises them (the conversions of floats to integers, and 32f16f).
//
// Beside them, and in the same shape: the quotients that go through double precision (Div_32s,
// Div_32s16s, and Div_16sc by its stated steps), each rounding of them taken exactly in the
// caller's mode; the mixed-type and in-place forms (Mul_16u16s_Sfs, MulC_32s_Sfs_L and its
// in-place form, Add_16u, Add_16s32s_I, and AddC, SubC and MulC of 16-bit elements in place);
// the products of float sources into 16 bits (MulC_32f16s_Sfs, MulC_Low_32f16s) and the
// conversions of singles to 3-byte integers, under a caller's register with its flush controls
// and earlier flags, its single products taken on the processor under that register; the
// integer sums, differences and products into singles; and the refusals of all of them (a null
// pointer before the length, lengths over the whole int range and, for the _L forms, the
// 64-bit range), which write nothing and raise no flag. On ordinary data these raise no
// invalid, divide-by-zero or overflow flag.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

using Wide = __int128;

// The rounding that a rndMode argument names: 0 toward zero, 1 to nearest, any other half away.
Rounding fromRndMode(int rndMode) {
  return rndMode == 0   ? Rounding::towardZero
         : rndMode == 1 ? Rounding::nearest
                        : Rounding::halfAway;
}

// ---- Elements ----

// A lane type: its width in bytes, its range and how it is read and written, as a wide integer.
struct Lane {
  int bytes;
  Wide low, high;
  bool isSigned;
};
constexpr Lane k8u{1, 0, 255, false}, k8s{1, -128, 127, true}, k16u{2, 0, 65535, false},
    k16s{2, -32768, 32767, true}, k24u{3, 0, 16777215, false}, k24s{3, -8388608, 8388607, true},
    k32u{4, 0, 4294967295ll, false}, k32s{4, INT32_MIN, INT32_MAX, true},
    k64s{8, INT64_MIN, INT64_MAX, true}, k64u{8, 0, (Wide(1) << 64) - 1, false};

Wide readLane(const Lane& lane, const std::uint8_t* p) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, p, lane.bytes);  // little endian
  const int width = 8 * lane.bytes;
  if (lane.isSigned && width < 64 && (bits >> (width - 1) & 1)) bits |= ~0ull << width;
  return lane.isSigned ? static_cast<Wide>(static_cast<std::int64_t>(bits))
                       : static_cast<Wide>(bits);
}
void writeLane(const Lane& lane, std::uint8_t* p, Wide v) {
  const auto bits = static_cast<std::uint64_t>(v);
  std::memcpy(p, &bits, lane.bytes);
}
Wide saturate(const Lane& lane, Wide v) { return std::clamp(v, lane.low, lane.high); }

// ---- Exact rounding ----

int bitWidth(Wide v) {
  const auto u = static_cast<unsigned __int128>(v < 0 ? -v : v);
  const auto high = static_cast<std::uint64_t>(u >> 64);
  return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(u));
}

// The integer that num / den (den > 0) rounds to.
Wide roundQuotient(Wide num, Wide den, Rounding mode) {
  Wide q = num / den, r = num % den;
  if (r < 0) {  // floor
    q -= 1;
    r += den;
  }
  if (r == 0) return q;
  const Wide twice = 2 * r;
  switch (mode) {
    case Rounding::down:
      return q;
    case Rounding::up:
      return q + 1;
    case Rounding::towardZero:
      return num < 0 ? q + 1 : q;
    case Rounding::halfAway:
      return twice > den || (twice == den && num > 0) ? q + 1 : q;
    default:
      return twice > den || (twice == den && (q & 1)) ? q + 1 : q;
  }
}

// num * 2^-sf / den rounded and saturated, for |num| < 2^70 and 0 < den < 2^40 (beyond those
// the value is far outside every lane or far below one half).
Wide scaled(const Lane& lane, Wide num, Wide den, std::int64_t sf, Rounding mode) {
  if (num == 0) return 0;
  if (sf < 0) {
    if (bitWidth(num) - sf > 100) return num < 0 ? lane.low : lane.high;
    return saturate(lane, roundQuotient(num * (Wide(1) << -sf), den, mode));
  }
  if (sf > 80) {  // |value| < 2^-10
    const Wide away = mode == Rounding::up && num > 0     ? 1
                      : mode == Rounding::down && num < 0 ? -1
                                                          : 0;
    return saturate(lane, away);
  }
  return saturate(lane, roundQuotient(num, den * (Wide(1) << sf), mode));
}

// ---- The calls, whatever their signatures ----

// The arguments of one call: sources, the constant's bytes, the destination, and the integers
// that follow the pointers (len, then rndMode, then scaleFactor, as the functions order them).
struct Call {
  const void* x = nullptr;
  const void* y = nullptr;
  const void* constant = nullptr;
  void* dst = nullptr;
  int len = 0, rndMode = 0, sf = 0;
  // The bytes of the operand that an in-place form overwrites.
  std::size_t inPlaceBytes = 0;
};

// Normalize's constants: subVal's parts, then the divisor, 8 bytes in.
constexpr int kDivisorOffset = 8;

template <class F>
struct Params;
template <class R, class... A>
struct Params<R (*)(A...)> {
  using type = std::tuple<A...>;
};
template <auto F, int I>
using Param = std::tuple_element_t<I, typename Params<decltype(F)>::type>;

// F with the given leading arguments, then the count and whichever of rndMode and scaleFactor
// it takes.
template <auto F, class... Head>
VyxStatus withTail(const Call& c, Head... head) {
  using Fn = decltype(F);
  if constexpr (std::is_invocable_v<Fn, Head..., int, VyxsRoundMode, int>)
    return F(head..., c.len, static_cast<VyxsRoundMode>(c.rndMode), c.sf);
  else if constexpr (std::is_invocable_v<Fn, Head..., int, int>)
    return F(head..., c.len, c.sf);
  else
    return F(head..., c.len);
}

// The shapes: f(x, y, dst) and in place f(x, y as dst); f(x, c, dst) and f(c, x as dst);
// f(x, dst) and f(x as dst).
template <auto F>
VyxStatus binaryOut(const Call& c) {
  return withTail<F>(c, static_cast<Param<F, 0>>(c.x), static_cast<Param<F, 1>>(c.y),
                     static_cast<Param<F, 2>>(c.dst));
}
template <auto F>
VyxStatus binaryIn(const Call& c) {
  return withTail<F>(c, static_cast<Param<F, 0>>(c.x), static_cast<Param<F, 1>>(c.dst));
}
template <auto F>
VyxStatus constantOut(const Call& c) {
  return withTail<F>(c, static_cast<Param<F, 0>>(c.x), valueOf<Param<F, 1>>(c.constant),
                     static_cast<Param<F, 2>>(c.dst));
}
template <auto F>
VyxStatus constantIn(const Call& c) {
  return withTail<F>(c, valueOf<Param<F, 0>>(c.constant), static_cast<Param<F, 1>>(c.dst));
}
template <auto F>
VyxStatus unaryOut(const Call& c) {
  return withTail<F>(c, static_cast<Param<F, 0>>(c.x), static_cast<Param<F, 1>>(c.dst));
}
template <auto F>
VyxStatus unaryIn(const Call& c) {
  return withTail<F>(c, static_cast<Param<F, 0>>(c.dst));
}

using Entry = VyxStatus (*)(const Call&);

// ---- The integer families ----

enum class Shape { binary, constant, unary };

// What the reference of one element sees: the parts of x and of y (the second vector or the
// constant), the scale factor, the rndMode argument and the caller's rounding, the destination
// lane, and the warning it may raise.
struct Operands {
  const Wide* x;
  const Wide* y;
  std::int64_t sf;
  int rndMode;
  Rounding caller;
  const Lane* lane;
  VyxStatus* warning;
  const Wide* accumulator = nullptr;  // the destination's parts before the call
  Wide divisor = 0;                   // Normalize's
  double real = 0;                    // a double constant
  Wide* upTo = nullptr;               // where set above kExact, a window's upper ends
};

// Every part of the result of one element: the exact one, or where the reference sets upTo,
// the lower ends of the window of results that the header's steps allow.
using Reference = void (*)(const Operands& e, Wide* out);
constexpr Wide kExact = std::numeric_limits<std::int64_t>::min() - Wide(1);

struct IntegerOp {
  const char* name;
  Shape shape;
  const Lane* src;
  const Lane* dst;
  int parts;  // 2 for complex elements
  Entry out;
  Entry inPlace;
  Reference reference;
  // A status that the call must return before it writes, from its arguments alone.
  VyxStatus (*refusal)(const Call& c) = nullptr;
  // What the constant is: an element of the source's type (or a shift's count), a double, or
  // Normalize's subVal and divisor; and whether the destination is an accumulator read first.
  enum class Constant { element, real, normalize } constantKind = Constant::element;
  bool accumulates = false;
  // The lane of the second vector, where it is not the first's.
  const Lane* second = nullptr;
};

Wide nearest(const Operands& e, Wide num, Wide den = 1) {
  return scaled(*e.lane, num, den, e.sf, Rounding::nearest);
}

template <Wide (*exact)(Wide, Wide)>
void realSfs(const Operands& e, Wide* out) {
  out[0] = nearest(e, exact(e.x[0], e.y ? e.y[0] : 0));
}
Wide plus(Wide a, Wide b) { return a + b; }
Wide minus(Wide a, Wide b) { return a - b; }
Wide reverseMinus(Wide a, Wide b) { return b - a; }
Wide times(Wide a, Wide b) { return a * b; }
Wide square(Wide a, Wide) { return a * a; }

template <Wide (*exact)(Wide, Wide)>
void complexSfs(const Operands& e, Wide* out) {
  out[0] = nearest(e, exact(e.x[0], e.y[0]));
  out[1] = nearest(e, exact(e.x[1], e.y[1]));
}
void complexTimes(const Operands& e, Wide* out) {
  const Wide* a = e.x;
  const Wide* b = e.y;
  out[0] = nearest(e, a[0] * b[0] - a[1] * b[1]);
  out[1] = nearest(e, a[0] * b[1] + a[1] * b[0]);
}
void complexSquare(const Operands& e, Wide* out) {
  out[0] = nearest(e, e.x[0] * e.x[0] - e.x[1] * e.x[1]);
  out[1] = nearest(e, 2 * e.x[0] * e.x[1]);
}

// Mul_32s_Sfs: exact, but at a positive scale factor the header's double-precision steps
// (withinStatedBound) may give the other neighbour of a product beyond 2^53.
void mul32s(const Operands& e, Wide* out) { out[0] = nearest(e, e.x[0] * e.y[0]); }

// Div: y 2^-sf / x, in the caller's mode (Div_Round: in rndMode's), exact, 0 from the scale
// factor at which no quotient exceeds one half; a zero divisor gives the end of the range in the
// dividend's direction and warns.
template <int kZeroFrom, bool kOwnMode>
void divide(const Operands& e, Wide* out) {
  const Wide divisor = e.x[0], dividend = e.y[0];
  if (divisor == 0) {
    *e.warning = vyxStsWarnZeroDivisor;
    out[0] = dividend > 0 ? e.lane->high : dividend < 0 ? e.lane->low : 0;
    return;
  }
  if (e.sf >= kZeroFrom) {
    out[0] = 0;
    return;
  }
  const Rounding mode = kOwnMode ? (e.rndMode == 0   ? Rounding::towardZero
                                    : e.rndMode == 1 ? Rounding::nearest
                                                     : Rounding::halfAway)
                                 : e.caller;
  const Wide num = divisor < 0 ? -dividend : dividend, den = divisor < 0 ? -divisor : divisor;
  out[0] = scaled(*e.lane, num, den, e.sf, mode);
}
// DivC_8u: x 2^-sf / val, as Div with the constant for the divisor; a zero val is refused.
void divideByConstant(const Operands& e, Wide* out) {
  Operands swapped = e;
  swapped.x = e.y;
  swapped.y = e.x;
  divide<9, false>(swapped, out);
}
VyxStatus zeroConstantRefusal(const Call& c) {
  return valueOf<Vyx8u>(c.constant) == 0 ? vyxStsZeroDivisor : vyxStsOk;
}
VyxStatus roundModeRefusal(const Call& c) {
  return c.rndMode < 0 || c.rndMode > 2 ? vyxStsRoundModeUnsupported : vyxStsOk;
}

void absolute(const Operands& e, Wide* out) {
  out[0] = saturate(*e.lane, e.x[0] < 0 ? -e.x[0] : e.x[0]);
}

// Shifts: the constant is the count. LShiftC keeps the low bits of x 2^val; RShiftC is
// floor(x / 2^val); a count of the width or more gives 0 (-1 for a negative element shifted
// right).
void shiftLeft(const Operands& e, Wide* out) {
  const int width = 8 * e.lane->bytes;
  const Wide count = e.y[0];
  if (count >= width) {
    out[0] = 0;
    return;
  }
  const auto bits = static_cast<std::uint64_t>(e.x[0]) << count;
  Wide low = static_cast<Wide>(bits & ((1ull << width) - 1));
  if (e.lane->isSigned && (low >> (width - 1) & 1)) low -= Wide(1) << width;
  out[0] = low;
}
void shiftRight(const Operands& e, Wide* out) {
  const int width = 8 * e.lane->bytes;
  const Wide count = e.y[0];
  if (count >= width) {
    out[0] = e.x[0] < 0 ? -1 : 0;
    return;
  }
  out[0] = e.x[0] >> count;  // arithmetic: floor
}
VyxStatus shiftRefusal(const Call& c) {
  return valueOf<int>(c.constant) < 0 ? vyxStsNegativeShift : vyxStsOk;
}

// Integer square roots: min(MAX, round(sqrt(max(x, 0)) 2^-sf)), to nearest, but in the caller's
// mode where the header says so; a negative signed element warns.
Wide rootFloor(Wide v) {  // floor(sqrt(v)), v >= 0
  Wide r = static_cast<Wide>(std::sqrt(static_cast<long double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}
Wide roundedRoot(Wide x, std::int64_t sf, Rounding mode) {
  if (x == 0) return 0;
  if (sf > 40) return mode == Rounding::up ? 1 : 0;
  if (sf < -40) return Wide(1) << 62;
  // sqrt(x) 2^-sf = sqrt(x 4^-sf) = sqrt(num / den).
  const Wide num = sf < 0 ? x << (-2 * sf) : x, den = sf > 0 ? Wide(1) << (2 * sf) : 1;
  Wide k = rootFloor(num / den);
  while ((k + 1) * (k + 1) * den <= num) ++k;
  if (k * k * den == num) return k;
  // Against the midpoint: sqrt(num / den) is k + 1/2 exactly when 4 num = (2k + 1)^2 den.
  const Wide four = 4 * num, middle = (2 * k + 1) * (2 * k + 1) * den;
  switch (mode) {
    case Rounding::down:
    case Rounding::towardZero:
      return k;
    case Rounding::up:
      return k + 1;
    case Rounding::halfAway:
      return four >= middle ? k + 1 : k;
    default:
      return four > middle || (four == middle && (k & 1)) ? k + 1 : k;
  }
}
template <bool kCallerModeAtScales>
void root(const Operands& e, Wide* out) {
  if (e.x[0] < 0) *e.warning = vyxStsWarnSqrtNegative;
  const bool byCaller = kCallerModeAtScales && e.lane->bytes == 2 && e.sf >= 1 && e.sf <= 8;
  const Rounding mode = byCaller ? e.caller : Rounding::nearest;
  out[0] = std::min(e.lane->high, roundedRoot(std::max<Wide>(e.x[0], 0), e.sf, mode));
}

// ---- The conversions between integers ----

template <Rounding (*kMode)(int)>
void rescale(const Operands& e, Wide* out) {
  out[0] = scaled(*e.lane, e.x[0], 1, e.sf, kMode(e.rndMode));
}
Rounding alwaysNearest(int) { return Rounding::nearest; }
void widen(const Operands& e, Wide* out) { out[0] = e.x[0]; }
void saturating(const Operands& e, Wide* out) { out[0] = saturate(*e.lane, e.x[0]); }
// The 24-bit narrowings give 0 for every element from a scale factor of 32 on.
void rescaleTo24(const Operands& e, Wide* out) {
  out[0] = e.sf >= 32 ? 0 : scaled(*e.lane, e.x[0], 1, e.sf, Rounding::nearest);
}
// 64s32s takes scale factors above 63 as 63.
void rescale64s32s(const Operands& e, Wide* out) {
  out[0] = scaled(*e.lane, e.x[0], 1, std::min<std::int64_t>(e.sf, 63), fromRndMode(e.rndMode));
}

const IntegerOp kIntegerOps[] = {
    // Sums and differences with a constant.
    {"AddC_8u_Sfs", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsAddC_8u_Sfs>,
     constantIn<vyxsAddC_8u_ISfs>, realSfs<plus>},
    {"AddC_16s_Sfs", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsAddC_16s_Sfs>,
     constantIn<vyxsAddC_16s_ISfs>, realSfs<plus>},
    {"AddC_16u_Sfs", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsAddC_16u_Sfs>,
     constantIn<vyxsAddC_16u_ISfs>, realSfs<plus>},
    {"AddC_32s_Sfs", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsAddC_32s_Sfs>,
     constantIn<vyxsAddC_32s_ISfs>, realSfs<plus>},
    {"AddC_16sc_Sfs", Shape::constant, &k16s, &k16s, 2, constantOut<vyxsAddC_16sc_Sfs>,
     constantIn<vyxsAddC_16sc_ISfs>, complexSfs<plus>},
    {"AddC_32sc_Sfs", Shape::constant, &k32s, &k32s, 2, constantOut<vyxsAddC_32sc_Sfs>,
     constantIn<vyxsAddC_32sc_ISfs>, complexSfs<plus>},
    {"SubC_8u_Sfs", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsSubC_8u_Sfs>,
     constantIn<vyxsSubC_8u_ISfs>, realSfs<minus>},
    {"SubC_16s_Sfs", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsSubC_16s_Sfs>,
     constantIn<vyxsSubC_16s_ISfs>, realSfs<minus>},
    {"SubC_16u_Sfs", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsSubC_16u_Sfs>,
     constantIn<vyxsSubC_16u_ISfs>, realSfs<minus>},
    {"SubC_32s_Sfs", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsSubC_32s_Sfs>,
     constantIn<vyxsSubC_32s_ISfs>, realSfs<minus>},
    {"SubC_16sc_Sfs", Shape::constant, &k16s, &k16s, 2, constantOut<vyxsSubC_16sc_Sfs>,
     constantIn<vyxsSubC_16sc_ISfs>, complexSfs<minus>},
    {"SubC_32sc_Sfs", Shape::constant, &k32s, &k32s, 2, constantOut<vyxsSubC_32sc_Sfs>,
     constantIn<vyxsSubC_32sc_ISfs>, complexSfs<minus>},
    {"SubCRev_8u_Sfs", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsSubCRev_8u_Sfs>,
     constantIn<vyxsSubCRev_8u_ISfs>, realSfs<reverseMinus>},
    {"SubCRev_16s_Sfs", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsSubCRev_16s_Sfs>,
     constantIn<vyxsSubCRev_16s_ISfs>, realSfs<reverseMinus>},
    {"SubCRev_16u_Sfs", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsSubCRev_16u_Sfs>,
     constantIn<vyxsSubCRev_16u_ISfs>, realSfs<reverseMinus>},
    {"SubCRev_32s_Sfs", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsSubCRev_32s_Sfs>,
     constantIn<vyxsSubCRev_32s_ISfs>, realSfs<reverseMinus>},
    {"SubCRev_16sc_Sfs", Shape::constant, &k16s, &k16s, 2, constantOut<vyxsSubCRev_16sc_Sfs>,
     constantIn<vyxsSubCRev_16sc_ISfs>, complexSfs<reverseMinus>},
    {"SubCRev_32sc_Sfs", Shape::constant, &k32s, &k32s, 2, constantOut<vyxsSubCRev_32sc_Sfs>,
     constantIn<vyxsSubCRev_32sc_ISfs>, complexSfs<reverseMinus>},
    // Sums and differences of two vectors: Sub is the second minus the first.
    {"Add_8u_Sfs", Shape::binary, &k8u, &k8u, 1, binaryOut<vyxsAdd_8u_Sfs>,
     binaryIn<vyxsAdd_8u_ISfs>, realSfs<plus>},
    {"Add_16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsAdd_16s_Sfs>,
     binaryIn<vyxsAdd_16s_ISfs>, realSfs<plus>},
    {"Add_16s", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsAdd_16s>, binaryIn<vyxsAdd_16s_I>,
     realSfs<plus>},
    {"Add_16u_Sfs", Shape::binary, &k16u, &k16u, 1, binaryOut<vyxsAdd_16u_Sfs>,
     binaryIn<vyxsAdd_16u_ISfs>, realSfs<plus>},
    {"Add_32s_Sfs", Shape::binary, &k32s, &k32s, 1, binaryOut<vyxsAdd_32s_Sfs>,
     binaryIn<vyxsAdd_32s_ISfs>, realSfs<plus>},
    {"Add_32u", Shape::binary, &k32u, &k32u, 1, binaryOut<vyxsAdd_32u>, binaryIn<vyxsAdd_32u_I>,
     realSfs<plus>},
    {"Add_16sc_Sfs", Shape::binary, &k16s, &k16s, 2, binaryOut<vyxsAdd_16sc_Sfs>,
     binaryIn<vyxsAdd_16sc_ISfs>, complexSfs<plus>},
    {"Add_32sc_Sfs", Shape::binary, &k32s, &k32s, 2, binaryOut<vyxsAdd_32sc_Sfs>,
     binaryIn<vyxsAdd_32sc_ISfs>, complexSfs<plus>},
    {"Sub_8u_Sfs", Shape::binary, &k8u, &k8u, 1, binaryOut<vyxsSub_8u_Sfs>,
     binaryIn<vyxsSub_8u_ISfs>, realSfs<reverseMinus>},
    {"Sub_16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsSub_16s_Sfs>,
     binaryIn<vyxsSub_16s_ISfs>, realSfs<reverseMinus>},
    {"Sub_16s", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsSub_16s>, binaryIn<vyxsSub_16s_I>,
     realSfs<reverseMinus>},
    {"Sub_16u_Sfs", Shape::binary, &k16u, &k16u, 1, binaryOut<vyxsSub_16u_Sfs>,
     binaryIn<vyxsSub_16u_ISfs>, realSfs<reverseMinus>},
    {"Sub_32s_Sfs", Shape::binary, &k32s, &k32s, 1, binaryOut<vyxsSub_32s_Sfs>,
     binaryIn<vyxsSub_32s_ISfs>, realSfs<reverseMinus>},
    {"Sub_16sc_Sfs", Shape::binary, &k16s, &k16s, 2, binaryOut<vyxsSub_16sc_Sfs>,
     binaryIn<vyxsSub_16sc_ISfs>, complexSfs<reverseMinus>},
    {"Sub_32sc_Sfs", Shape::binary, &k32s, &k32s, 2, binaryOut<vyxsSub_32sc_Sfs>,
     binaryIn<vyxsSub_32sc_ISfs>, complexSfs<reverseMinus>},
    // Products.
    {"MulC_8u_Sfs", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsMulC_8u_Sfs>,
     constantIn<vyxsMulC_8u_ISfs>, realSfs<times>},
    {"MulC_16s_Sfs", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsMulC_16s_Sfs>,
     constantIn<vyxsMulC_16s_ISfs>, realSfs<times>},
    {"MulC_16u_Sfs", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsMulC_16u_Sfs>,
     constantIn<vyxsMulC_16u_ISfs>, realSfs<times>},
    {"MulC_32s_Sfs", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsMulC_32s_Sfs>,
     constantIn<vyxsMulC_32s_ISfs>, realSfs<times>},
    {"MulC_16sc_Sfs", Shape::constant, &k16s, &k16s, 2, constantOut<vyxsMulC_16sc_Sfs>,
     constantIn<vyxsMulC_16sc_ISfs>, complexTimes},
    {"MulC_32sc_Sfs", Shape::constant, &k32s, &k32s, 2, constantOut<vyxsMulC_32sc_Sfs>,
     constantIn<vyxsMulC_32sc_ISfs>, complexTimes},
    {"Mul_8u_Sfs", Shape::binary, &k8u, &k8u, 1, binaryOut<vyxsMul_8u_Sfs>,
     binaryIn<vyxsMul_8u_ISfs>, realSfs<times>},
    {"Mul_16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsMul_16s_Sfs>,
     binaryIn<vyxsMul_16s_ISfs>, realSfs<times>},
    {"Mul_16s", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsMul_16s>, binaryIn<vyxsMul_16s_I>,
     realSfs<times>},
    {"Mul_16u_Sfs", Shape::binary, &k16u, &k16u, 1, binaryOut<vyxsMul_16u_Sfs>,
     binaryIn<vyxsMul_16u_ISfs>, realSfs<times>},
    {"Mul_32s_Sfs", Shape::binary, &k32s, &k32s, 1, binaryOut<vyxsMul_32s_Sfs>,
     binaryIn<vyxsMul_32s_ISfs>, mul32s},
    {"Mul_16sc_Sfs", Shape::binary, &k16s, &k16s, 2, binaryOut<vyxsMul_16sc_Sfs>,
     binaryIn<vyxsMul_16sc_ISfs>, complexTimes},
    {"Mul_32sc_Sfs", Shape::binary, &k32s, &k32s, 2, binaryOut<vyxsMul_32sc_Sfs>,
     binaryIn<vyxsMul_32sc_ISfs>, complexTimes},
    {"Sqr_8u_Sfs", Shape::unary, &k8u, &k8u, 1, unaryOut<vyxsSqr_8u_Sfs>, unaryIn<vyxsSqr_8u_ISfs>,
     realSfs<square>},
    {"Sqr_16s_Sfs", Shape::unary, &k16s, &k16s, 1, unaryOut<vyxsSqr_16s_Sfs>,
     unaryIn<vyxsSqr_16s_ISfs>, realSfs<square>},
    {"Sqr_16u_Sfs", Shape::unary, &k16u, &k16u, 1, unaryOut<vyxsSqr_16u_Sfs>,
     unaryIn<vyxsSqr_16u_ISfs>, realSfs<square>},
    {"Sqr_16sc_Sfs", Shape::unary, &k16s, &k16s, 2, unaryOut<vyxsSqr_16sc_Sfs>,
     unaryIn<vyxsSqr_16sc_ISfs>, complexSquare},
    // Quotients: the divisor is the first vector.
    {"Div_8u_Sfs", Shape::binary, &k8u, &k8u, 1, binaryOut<vyxsDiv_8u_Sfs>,
     binaryIn<vyxsDiv_8u_ISfs>, divide<9, false>},
    {"Div_16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsDiv_16s_Sfs>,
     binaryIn<vyxsDiv_16s_ISfs>, divide<16, false>},
    {"Div_16u_Sfs", Shape::binary, &k16u, &k16u, 1, binaryOut<vyxsDiv_16u_Sfs>,
     binaryIn<vyxsDiv_16u_ISfs>, divide<17, false>},
    {"Div_Round_8u_Sfs", Shape::binary, &k8u, &k8u, 1, binaryOut<vyxsDiv_Round_8u_Sfs>,
     binaryIn<vyxsDiv_Round_8u_ISfs>, divide<1 << 30, true>, roundModeRefusal},
    {"Div_Round_16u_Sfs", Shape::binary, &k16u, &k16u, 1, binaryOut<vyxsDiv_Round_16u_Sfs>,
     binaryIn<vyxsDiv_Round_16u_ISfs>, divide<1 << 30, true>, roundModeRefusal},
    {"Div_Round_16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsDiv_Round_16s_Sfs>,
     binaryIn<vyxsDiv_Round_16s_ISfs>, divide<1 << 30, true>, roundModeRefusal},
    {"DivC_8u_Sfs", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsDivC_8u_Sfs>,
     constantIn<vyxsDivC_8u_ISfs>, divideByConstant, zeroConstantRefusal},
    {"DivCRev_16u", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsDivCRev_16u>,
     constantIn<vyxsDivCRev_16u_I>, divide<1 << 30, false>},
    // Into a wider type, and the 65-bit sums.
    {"Add_8u16u", Shape::binary, &k8u, &k16u, 1, binaryOut<vyxsAdd_8u16u>, nullptr, realSfs<plus>},
    {"Mul_8u16u", Shape::binary, &k8u, &k16u, 1, binaryOut<vyxsMul_8u16u>, nullptr, realSfs<times>},
    {"Mul_16s32s_Sfs", Shape::binary, &k16s, &k32s, 1, binaryOut<vyxsMul_16s32s_Sfs>, nullptr,
     realSfs<times>},
    {"Add_64s_Sfs", Shape::binary, &k64s, &k64s, 1, binaryOut<vyxsAdd_64s_Sfs>, nullptr,
     realSfs<plus>},
    // Magnitudes, shifts and roots.
    {"Abs_16s", Shape::unary, &k16s, &k16s, 1, unaryOut<vyxsAbs_16s>, unaryIn<vyxsAbs_16s_I>,
     absolute},
    {"Abs_32s", Shape::unary, &k32s, &k32s, 1, unaryOut<vyxsAbs_32s>, unaryIn<vyxsAbs_32s_I>,
     absolute},
    {"LShiftC_8u", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsLShiftC_8u>,
     constantIn<vyxsLShiftC_8u_I>, shiftLeft, shiftRefusal},
    {"LShiftC_16s", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsLShiftC_16s>,
     constantIn<vyxsLShiftC_16s_I>, shiftLeft, shiftRefusal},
    {"LShiftC_16u", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsLShiftC_16u>,
     constantIn<vyxsLShiftC_16u_I>, shiftLeft, shiftRefusal},
    {"LShiftC_32s", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsLShiftC_32s>,
     constantIn<vyxsLShiftC_32s_I>, shiftLeft, shiftRefusal},
    {"RShiftC_8u", Shape::constant, &k8u, &k8u, 1, constantOut<vyxsRShiftC_8u>,
     constantIn<vyxsRShiftC_8u_I>, shiftRight, shiftRefusal},
    {"RShiftC_16s", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsRShiftC_16s>,
     constantIn<vyxsRShiftC_16s_I>, shiftRight, shiftRefusal},
    {"RShiftC_16u", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsRShiftC_16u>,
     constantIn<vyxsRShiftC_16u_I>, shiftRight, shiftRefusal},
    {"RShiftC_32s", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsRShiftC_32s>,
     constantIn<vyxsRShiftC_32s_I>, shiftRight, shiftRefusal},
    {"Sqrt_16s_Sfs", Shape::unary, &k16s, &k16s, 1, unaryOut<vyxsSqrt_16s_Sfs>,
     unaryIn<vyxsSqrt_16s_ISfs>, root<true>},
    {"Sqrt_16u_Sfs", Shape::unary, &k16u, &k16u, 1, unaryOut<vyxsSqrt_16u_Sfs>,
     unaryIn<vyxsSqrt_16u_ISfs>, root<true>},
    {"Sqrt_32s16s_Sfs", Shape::unary, &k32s, &k16s, 1, unaryOut<vyxsSqrt_32s16s_Sfs>, nullptr,
     root<false>},
    // Conversions between integers; a destination no wider than the source may be the source.
    {"Convert_16s8s_Sfs", Shape::unary, &k16s, &k8s, 1, unaryOut<vyxsConvert_16s8s_Sfs>, nullptr,
     rescale<fromRndMode>},
    {"Convert_8u8s_Sfs", Shape::unary, &k8u, &k8s, 1, unaryOut<vyxsConvert_8u8s_Sfs>, nullptr,
     rescale<fromRndMode>},
    {"Convert_64s32s_Sfs", Shape::unary, &k64s, &k32s, 1, unaryOut<vyxsConvert_64s32s_Sfs>, nullptr,
     rescale64s32s},
    {"Convert_32s16s_Sfs", Shape::unary, &k32s, &k16s, 1, unaryOut<vyxsConvert_32s16s_Sfs>, nullptr,
     rescale<alwaysNearest>},
    {"Convert_32s16s", Shape::unary, &k32s, &k16s, 1, unaryOut<vyxsConvert_32s16s>, nullptr,
     saturating},
    {"Convert_8s16s", Shape::unary, &k8s, &k16s, 1, unaryOut<vyxsConvert_8s16s>, nullptr, widen},
    {"Convert_16s32s", Shape::unary, &k16s, &k32s, 1, unaryOut<vyxsConvert_16s32s>, nullptr, widen},
    {"Convert_8s8u", Shape::unary, &k8s, &k8u, 1, unaryOut<vyxsConvert_8s8u>, nullptr, saturating},
    {"Convert_32s24s_Sfs", Shape::unary, &k32s, &k24s, 1, unaryOut<vyxsConvert_32s24s_Sfs>, nullptr,
     rescaleTo24},
    {"Convert_32u24u_Sfs", Shape::unary, &k32u, &k24u, 1, unaryOut<vyxsConvert_32u24u_Sfs>, nullptr,
     rescaleTo24},
    {"Convert_24s32s", Shape::unary, &k24s, &k32s, 1, unaryOut<vyxsConvert_24s32s>, nullptr, widen},
    {"Convert_24u32u", Shape::unary, &k24u, &k32u, 1, unaryOut<vyxsConvert_24u32u>, nullptr, widen},
};

// ---- Exports that came later ----

// num 2^-sf rounded and saturated for any |num| < 2^127 and any scale factor.
Wide scaledWide(const Lane& lane, Wide num, std::int64_t sf, Rounding mode) {
  if (num == 0) return 0;
  if (sf <= 0) {
    if (bitWidth(num) - sf > 126) return num < 0 ? lane.low : lane.high;
    return saturate(lane, num * (Wide(1) << -sf));
  }
  if (sf > 126) {  // |value| < 2^-1
    const Wide away = mode == Rounding::up && num > 0     ? 1
                      : mode == Rounding::down && num < 0 ? -1
                                                          : 0;
    return saturate(lane, away);
  }
  return saturate(lane, roundQuotient(num, Wide(1) << sf, mode));
}

// The 64-bit forms whose count is unsigned and which only work in place.
template <auto F>
VyxStatus inPlaceOnly(const Call& c) {
  std::memcpy(c.dst, c.x, static_cast<std::size_t>(c.len) * 8);
  return F(valueOf<Param<F, 0>>(c.constant), static_cast<Param<F, 1>>(c.dst),
           static_cast<Vyx32u>(c.len), c.sf);
}
// AddC of 64-bit elements: the count unsigned, then the scale factor and rndMode; in place the
// destination is the source.
template <auto F>
VyxStatus addC64(const Call& c, const void* x) {
  return F(static_cast<Param<F, 0>>(x), valueOf<Param<F, 1>>(c.constant),
           static_cast<Param<F, 2>>(c.dst), static_cast<Vyx32u>(c.len), c.sf,
           static_cast<VyxsRoundMode>(c.rndMode));
}
template <auto F>
VyxStatus addC64Out(const Call& c) {
  return addC64<F>(c, c.x);
}
template <auto F>
VyxStatus addC64In(const Call& c) {
  return addC64<F>(c, c.dst);
}
template <auto F>
VyxStatus normalizeOut(const Call& c) {
  return F(static_cast<Param<F, 0>>(c.x), static_cast<Param<F, 1>>(c.dst), c.len,
           valueOf<Param<F, 3>>(c.constant),
           valueOf<int>(static_cast<const std::uint8_t*>(c.constant) + kDivisorOffset), c.sf);
}
template <auto F>
VyxStatus normalizeIn(const Call& c) {
  return F(static_cast<Param<F, 0>>(c.dst), c.len, valueOf<Param<F, 2>>(c.constant),
           valueOf<int>(static_cast<const std::uint8_t*>(c.constant) + kDivisorOffset), c.sf);
}

// AddC_64s_Sfs and AddC_64u_Sfs: the exact 65-bit sum scaled, rounded as rndMode says (2 half
// away, 0 toward zero, any other value to nearest).
void addC64Reference(const Operands& e, Wide* out) {
  const Rounding mode = e.rndMode == 2   ? Rounding::halfAway
                        : e.rndMode == 0 ? Rounding::towardZero
                                         : Rounding::nearest;
  out[0] = scaledWide(*e.lane, e.x[0] + e.y[0], e.sf, mode);
}
// MulC_64s_ISfs: the 128-bit product rounded once.
void mulC64Reference(const Operands& e, Wide* out) {
  out[0] = scaledWide(*e.lane, e.x[0] * e.y[0], e.sf, Rounding::nearest);
}
// MulC_64f64s_ISfs: the double constant exactly, m 2^k with m an integer (an infinity as
// 2^1024), so that the product x m is scaled by 2^(k - sf). The header gives no value to a NaN
// constant, which any result passes.
void mulC64fReference(const Operands& e, Wide* out) {
  const double v = e.real;
  if (std::isnan(v)) {
    out[0] = e.lane->low;
    e.upTo[0] = e.lane->high;
    return;
  }
  int exponent = 1024;
  Wide m = v > 0 ? 1 : -1;
  if (std::isfinite(v)) {
    const double fraction = std::frexp(v, &exponent);
    m = static_cast<Wide>(std::ldexp(fraction, 53));
    exponent -= 53;
  }
  out[0] = scaledWide(*e.lane, e.x[0] * m, e.sf - exponent, Rounding::nearest);
}
// DivC_64s_ISfs: x 2^-sf / val to nearest, one off at most (the reciprocal is a 63-bit fixed
// point one); a zero constant saturates every nonzero element by its sign and warns.
void divC64Reference(const Operands& e, Wide* out) {
  const Wide x = e.x[0], val = e.y[0];
  if (val == 0) {
    *e.warning = vyxStsWarnZeroDivisor;
    out[0] = x > 0 ? e.lane->high : x < 0 ? e.lane->low : 0;
    return;
  }
  if (x == 0) {
    out[0] = 0;
    return;
  }
  const Wide num = val < 0 ? -x : x, den = val < 0 ? -val : val;
  Wide q;
  if (e.sf < 0) {
    // Beyond 2^127 the quotient exceeds 2^63 (the divisor is at most 2^63).
    q = bitWidth(num) - e.sf > 127
            ? (num < 0 ? e.lane->low : e.lane->high)
            : saturate(*e.lane, roundQuotient(num * (Wide(1) << -e.sf), den, Rounding::nearest));
  } else {
    q = bitWidth(den) + e.sf > 125
            ? 0
            : saturate(*e.lane, roundQuotient(num, den * (Wide(1) << e.sf), Rounding::nearest));
  }
  out[0] = std::max(e.lane->low, q - 1);
  e.upTo[0] = std::min(e.lane->high, q + 1);
}
VyxStatus zeroElementRefusal(const Call& c, int bytes) {
  const auto* p = static_cast<const std::uint8_t*>(c.constant);
  return std::all_of(p, p + bytes, [](std::uint8_t b) { return b == 0; }) ? vyxStsZeroDivisor
                                                                          : vyxStsOk;
}
VyxStatus zero16Refusal(const Call& c) { return zeroElementRefusal(c, 2); }
VyxStatus zero16scRefusal(const Call& c) { return zeroElementRefusal(c, 4); }
VyxStatus zeroDivisorRefusal(const Call& c) {
  return valueOf<int>(static_cast<const std::uint8_t*>(c.constant) + kDivisorOffset) == 0
             ? vyxStsZeroDivisor
             : vyxStsOk;
}

// The integers that a value p, known to a relative error of `relative` (and, where `orZero`,
// possibly 0), may convert to in the mode: the conversions of the ends of its range.
void convertedWindow(const Operands& e, long double p, long double relative, bool orZero, Wide& low,
                     Wide& high) {
  const Lane& lane = *e.lane;
  auto convert = [&](long double v) -> Wide {
    if (std::isinf(v) || std::fabs(v) >= 0x1p80L) return v < 0 ? lane.low : lane.high;
    const long double whole = std::floor(v);
    Wide q = static_cast<Wide>(whole);
    const long double rest = v - whole;
    if (rest != 0 &&
        (e.caller == Rounding::up || (e.caller == Rounding::towardZero && v < 0) ||
         (e.caller == Rounding::nearest && (rest > 0.5L || (rest == 0.5L && (q & 1))))))
      q += 1;
    return saturate(lane, q);
  };
  const long double spread = std::fabs(p) * relative;
  low = convert(p - spread);
  high = convert(p + spread);
  if (orZero) {
    low = std::min<Wide>(low, 0);
    high = std::max<Wide>(high, 0);
  }
}

// DivC_16s and DivC_16u: x times the reciprocal 2^-sf / val, rounded to nearest in single
// (16s) or double (16u) precision; the product rounded and converted in the caller's mode. So
// the product is within three units of its precision of the exact quotient, and a reciprocal
// that leaves the normal range may be as good as 0. From the scale factor at which no quotient
// exceeds one half (16 for 16s, 17 for 16u) every result is 0; DivC_16u by 1 scales exactly, to
// nearest.
template <int kMantissa>
void divCByReciprocal(const Operands& e, Wide* out) {
  const Wide x = e.x[0], val = e.y[0];
  if (e.sf >= (kMantissa == 24 ? 16 : 17)) {
    out[0] = 0;
    return;
  }
  if (kMantissa == 53 && val == 1) {
    out[0] = scaled(*e.lane, x, 1, e.sf, Rounding::nearest);
    return;
  }
  if (x == 0) {
    out[0] = 0;
    return;
  }
  const int sf = static_cast<int>(std::clamp<std::int64_t>(e.sf, -20000, 20000));
  const long double reciprocal = std::ldexp(1.0L / static_cast<long double>(val), -sf);
  const long double smallest =
      kMantissa == 24 ? std::numeric_limits<float>::min() : std::numeric_limits<double>::min();
  const long double largest =
      kMantissa == 24 ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
  if (std::fabs(reciprocal) > largest) {  // an infinite reciprocal
    out[0] = x * val > 0 ? e.lane->high : e.lane->low;
    return;
  }
  const long double p = static_cast<long double>(x) * reciprocal;
  convertedWindow(e, p, 3 * std::ldexp(1.0L, -kMantissa), std::fabs(reciprocal) < smallest, out[0],
                  e.upTo[0]);
}
// DivC_16sc: the exact numerators P and Q of x conj(val) and M = |val|^2, each numerator times
// the one double factor 2^-sf / M, then converted in the caller's mode; 0 from scale factor 16.
void divC16scReference(const Operands& e, Wide* out) {
  const Wide re = e.x[0], im = e.x[1], vre = e.y[0], vim = e.y[1];
  const Wide numerators[2] = {re * vre + im * vim, im * vre - re * vim};
  const Wide m = vre * vre + vim * vim;
  for (int j = 0; j < 2; ++j) {
    if (e.sf >= 16 || numerators[j] == 0) {
      out[j] = 0;
      continue;
    }
    const long double factor =
        std::ldexp(1.0L / static_cast<long double>(m),
                   -static_cast<int>(std::clamp<std::int64_t>(e.sf, -20000, 20000)));
    if (factor > std::numeric_limits<double>::max()) {
      out[j] = numerators[j] > 0 ? e.lane->high : e.lane->low;
      continue;
    }
    convertedWindow(e, static_cast<long double>(numerators[j]) * factor, 0x1p-51L,
                    factor < std::numeric_limits<double>::min(), out[j], e.upTo[j]);
  }
}

// AddProduct: x y + the accumulator, exact, scaled to nearest. AddProduct_32s_Sfs forms the
// value in double by one fused step: exact up to 2^53, beyond that the double's rounding may
// give the other neighbour near a tie; 0 from scale factor 63.
template <int kParts>
void addProductReference(const Operands& e, Wide* out) {
  for (int j = 0; j < kParts; ++j) out[j] = nearest(e, e.x[j] * e.y[j] + e.accumulator[j]);
}
void addProduct32sReference(const Operands& e, Wide* out) {
  const Wide v = e.x[0] * e.y[0] + e.accumulator[0];
  if (e.sf >= 63) {
    out[0] = 0;
    return;
  }
  out[0] = nearest(e, v);
  const Wide inDouble = static_cast<Wide>(static_cast<double>(static_cast<long double>(v)));
  const Wide other = nearest(e, inDouble);
  if (other != out[0]) {
    out[0] = std::min(out[0], other);
    e.upTo[0] = std::max(nearest(e, v), other);
  }
}

// Normalize of 16-bit data: (x - subVal) 2^-sf / divVal rounded in the caller's mode and
// saturated, within 1 of that, exact for a divisor that is a power of two; 0 wherever m = |2^-sf
// / divVal| is below 2^-17 (near 2^-17, where m is a rounded single, either).
template <int kParts>
void normalizeReference(const Operands& e, Wide* out) {
  const Wide divisor = e.divisor;
  const Wide size = divisor < 0 ? -divisor : divisor;
  const long double m =
      std::ldexp(1.0L / static_cast<long double>(size),
                 -static_cast<int>(std::clamp<std::int64_t>(e.sf, -20000, 20000)));
  const bool powerOfTwo = (size & (size - 1)) == 0;
  for (int j = 0; j < kParts; ++j) {
    const Wide difference = e.x[j] - e.y[j];
    if (m < 0x1p-17L * (1 - 0x1p-20L)) {
      out[j] = 0;
      continue;
    }
    const Wide num = divisor < 0 ? -difference : difference;
    const Wide exact = scaled(*e.lane, num, size, e.sf, e.caller);
    const Wide slack = powerOfTwo ? 0 : 1;
    out[j] = std::max(e.lane->low, exact - slack);
    e.upTo[j] = std::min(e.lane->high, exact + slack);
    if (m < 0x1p-17L * (1 + 0x1p-20L)) {
      out[j] = std::min<Wide>(out[j], 0);
      e.upTo[j] = std::max<Wide>(e.upTo[j], 0);
    }
  }
}

// Chosen apart from the first table, so that the kept inputs read as they did.
const IntegerOp kLaterIntegerOps[] = {
    {"AddC_64s_Sfs", Shape::constant, &k64s, &k64s, 1, addC64Out<vyxsAddC_64s_Sfs>,
     addC64In<vyxsAddC_64s_Sfs>, addC64Reference},
    {"AddC_64u_Sfs", Shape::constant, &k64u, &k64u, 1, addC64Out<vyxsAddC_64u_Sfs>,
     addC64In<vyxsAddC_64u_Sfs>, addC64Reference},
    {"MulC_64s_ISfs", Shape::constant, &k64s, &k64s, 1, inPlaceOnly<vyxsMulC_64s_ISfs>, nullptr,
     mulC64Reference},
    {"MulC_64f64s_ISfs", Shape::constant, &k64s, &k64s, 1, inPlaceOnly<vyxsMulC_64f64s_ISfs>,
     nullptr, mulC64fReference, nullptr, IntegerOp::Constant::real},
    {"DivC_64s_ISfs", Shape::constant, &k64s, &k64s, 1, inPlaceOnly<vyxsDivC_64s_ISfs>, nullptr,
     divC64Reference},
    {"DivC_16s_Sfs", Shape::constant, &k16s, &k16s, 1, constantOut<vyxsDivC_16s_Sfs>,
     constantIn<vyxsDivC_16s_ISfs>, divCByReciprocal<24>, zero16Refusal},
    {"DivC_16u_Sfs", Shape::constant, &k16u, &k16u, 1, constantOut<vyxsDivC_16u_Sfs>,
     constantIn<vyxsDivC_16u_ISfs>, divCByReciprocal<53>, zero16Refusal},
    {"DivC_16sc_Sfs", Shape::constant, &k16s, &k16s, 2, constantOut<vyxsDivC_16sc_Sfs>,
     constantIn<vyxsDivC_16sc_ISfs>, divC16scReference, zero16scRefusal},
    {"AddProduct_16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsAddProduct_16s_Sfs>,
     nullptr, addProductReference<1>, nullptr, IntegerOp::Constant::element, true},
    {"AddProduct_16s32s_Sfs", Shape::binary, &k16s, &k32s, 1, binaryOut<vyxsAddProduct_16s32s_Sfs>,
     nullptr, addProductReference<1>, nullptr, IntegerOp::Constant::element, true},
    {"AddProduct_32s_Sfs", Shape::binary, &k32s, &k32s, 1, binaryOut<vyxsAddProduct_32s_Sfs>,
     nullptr, addProduct32sReference, nullptr, IntegerOp::Constant::element, true},
    {"Normalize_16s_Sfs", Shape::constant, &k16s, &k16s, 1, normalizeOut<vyxsNormalize_16s_Sfs>,
     normalizeIn<vyxsNormalize_16s_ISfs>, normalizeReference<1>, zeroDivisorRefusal,
     IntegerOp::Constant::normalize},
    {"Normalize_16sc_Sfs", Shape::constant, &k16s, &k16s, 2, normalizeOut<vyxsNormalize_16sc_Sfs>,
     normalizeIn<vyxsNormalize_16sc_ISfs>, normalizeReference<2>, zeroDivisorRefusal,
     IntegerOp::Constant::normalize},
};

// Calls of the integer families whose results are not the exact ones: where a header states a
// bound instead, the reference's neighbours pass too.
Wide toLane(const Lane& lane, long double v, Rounding mode);

bool withinStatedBound(const IntegerOp& op, const Operands& e, Wide got) {
  if (op.reference == mul32s && e.sf > 0) {
    // (a 2^-sf) b formed in double, then rounded to an integer.
    const double scaledFirst = std::ldexp(static_cast<double>(e.x[0]),
                                          -static_cast<int>(std::min<std::int64_t>(e.sf, 1200)));
    const double product = scaledFirst * static_cast<double>(e.y[0]);
    return got == toLane(*e.lane, product, Rounding::nearest);
  }
  return false;
}

// A part value of a lane: its ends and their neighbours, zero and one, powers of two and their
// neighbours, small values, and values anywhere in the range.
Wide laneValue(const Lane& lane, Noise& noise, int kind) {
  const auto u = [&] { return (noise.next() + 1) / 2; };
  const auto pick = [&](Wide low, Wide high) {
    return low + static_cast<Wide>(u() * static_cast<long double>(high - low + 1));
  };
  Wide v = 0;
  switch (kind) {
    case 0: {
      const Wide ends[] = {lane.low, lane.low + 1, lane.high, lane.high - 1, 0, 1, -1};
      v = ends[std::min(6, static_cast<int>(u() * 7))];
      break;
    }
    case 1: {
      const int e = static_cast<int>(u() * (8 * lane.bytes));
      v = (Wide(1) << e) + pick(-1, 1);
      if (noise.next() < 0) v = -v;
      break;
    }
    case 2:
      v = pick(-40, 40);
      break;
    default:
      v = pick(lane.low, lane.high);
  }
  return saturate(lane, v);
}

// A scale factor: zero, small ones, ones around the widths, and the ends of int.
int scaleFactor(Input& in) {
  const int kind = in.index(8);
  if (kind < 2) return static_cast<int>(in.range(-4, 20));
  if (kind < 4) return static_cast<int>(in.range(-70, 130));
  if (kind == 4) {
    constexpr int kEnds[] = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -1000000, 1000000,
                             31,      32,          33,      63,          64,       -31,
                             -32,     -63,         -64,     16};
    return kEnds[in.index(16)];
  }
  if (kind == 5) return static_cast<int>(in.range(-1100, 1100));
  return 0;
}

// The invalid, divide-by-zero and overflow exceptions unmasked, and no flag set: the register
// of a caller hunting a NaN of their own, under which ordinary data may not trap.
constexpr std::uint32_t kTrapMasks = 0x80 | 0x200 | 0x400;
std::uint32_t unmasked(std::uint32_t csr) { return csr & ~(kTrapMasks | kFlagBits); }

// Where `quiet`, a call that meets no zero divisor may raise no invalid, divide-by-zero or
// overflow flag: its data are ordinary.
void integerCase(Input& in, Rounding caller, const IntegerOp& op, int longest = 700,
                 bool quiet = false) {
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, longest));
  Call call;
  call.len = len;
  // The unscaled forms are scale factor 0.
  call.sf = std::strstr(op.name, "Sfs") ? scaleFactor(in) : 0;
  call.rndMode = static_cast<int>(in.range(-1, 4));
  // Two bits a stream of parts: x, y, the constant, the accumulator.
  const int valueKinds = in.byte();
  Noise noise(in.word());
  const Lane& src = *op.src;
  const Lane& second = op.second ? *op.second : src;
  const Lane& dst = *op.dst;
  const int parts = op.parts;
  const std::size_t srcBytes = static_cast<std::size_t>(len) * parts * src.bytes;
  const std::size_t secondBytes = static_cast<std::size_t>(len) * parts * second.bytes;
  const std::size_t dstBytes = static_cast<std::size_t>(len) * parts * dst.bytes;
  const bool isArith = std::strncmp(op.name, "Convert", 7) != 0;
  const int srcAlign = isArith ? 1 : src.bytes == 3 ? 1 : src.bytes;
  const int dstAlign = isArith ? 1 : dst.bytes == 3 ? 1 : dst.bytes;

  auto values = [&](int stream, std::size_t count, const Lane& lane) {
    std::vector<Wide> v(count);
    const int mix = valueKinds >> (2 * stream) & 3;
    for (Wide& part : v) {
      const int kind = mix == 3 ? static_cast<int>((noise.next() + 1) * 2)
                                : (mix + static_cast<int>((noise.next() + 1) * 2)) % 4;
      part = laneValue(lane, noise, kind);
    }
    return v;
  };
  const std::vector<Wide> xs = values(0, static_cast<std::size_t>(len) * parts, src);
  const std::vector<Wide> ys =
      op.shape == Shape::binary ? values(1, xs.size(), second) : std::vector<Wide>{};
  std::vector<Wide> constant(parts);
  const bool isShift = op.reference == shiftLeft || op.reference == shiftRight;
  if (isShift) {
    constexpr int kCounts[] = {0, 1, 7, 8, 15, 16, 31, 32, 33, -1, INT_MIN, INT_MAX, 3, 5, 12, 64};
    constant[0] = kCounts[in.index(16)];
  } else if (op.shape == Shape::constant) {
    constant = values(2, parts, src);
  }
  // A double constant: exact multiples of powers of two from the denormals to the largest, the
  // specials, and values near 1.
  double real = 0;
  if (op.constantKind == IntegerOp::Constant::real) {
    const int pick = in.index(8);
    constexpr double kSpecials[] = {0.0,
                                    -0.0,
                                    1.0,
                                    0.5,
                                    3.0,
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::denorm_min(),
                                    std::numeric_limits<double>::max()};
    real = pick == 0 ? kSpecials[in.index(static_cast<int>(std::size(kSpecials)))]
                     : std::ldexp(noise.next(), static_cast<int>(in.range(-1100, 1030)));
  }
  // Normalize's divisor: the ends of int, powers of two, small and any values.
  Wide divisor = 0;
  if (op.constantKind == IntegerOp::Constant::normalize) {
    constexpr int kDivisors[] = {0,     1,       -1,      2,       3, -4,      32767,  -32768,
                                 65536, 1 << 30, INT_MAX, INT_MIN, 7, 1 << 17, 100000, -(1 << 20)};
    divisor = in.flip() ? kDivisors[in.index(16)] : static_cast<Wide>(static_cast<int>(in.word()));
  }
  const std::vector<Wide> zs =
      op.accumulates ? values(3, static_cast<std::size_t>(len) * parts, dst) : std::vector<Wide>{};
  std::uint8_t constantBytes[16] = {};
  if (isShift) {
    const int count = static_cast<int>(constant[0]);
    std::memcpy(constantBytes, &count, sizeof count);
  } else if (op.constantKind == IntegerOp::Constant::real) {
    std::memcpy(constantBytes, &real, sizeof real);
  } else {
    for (int j = 0; j < parts; ++j) writeLane(src, constantBytes + j * src.bytes, constant[j]);
    const auto d = static_cast<int>(divisor);
    std::memcpy(constantBytes + kDivisorOffset, &d, sizeof d);
  }

  auto x = arrayMemoryFor(in, srcBytes, srcAlign);
  auto y = arrayMemoryFor(in, secondBytes, srcAlign);
  auto out = arrayMemoryFor(in, dstBytes, dstAlign);
  auto both =
      arrayMemoryFor(in, std::max({srcBytes, secondBytes, dstBytes}), std::max(srcAlign, dstAlign));
  for (std::size_t i = 0; i < xs.size(); ++i) writeLane(src, x->data() + i * src.bytes, xs[i]);
  for (std::size_t i = 0; i < ys.size(); ++i)
    writeLane(second, y->data() + i * second.bytes, ys[i]);
  std::memset(out->data(), 0x5A, dstBytes);
  for (std::size_t i = 0; i < zs.size(); ++i) writeLane(dst, out->data() + i * dst.bytes, zs[i]);
  const std::vector<std::uint8_t> untouched(out->data(), out->data() + dstBytes);
  // In place the destination starts as the operand it overwrites: y of two vectors, else x.
  const Memory& overwritten = op.shape == Shape::binary ? *y : *x;
  const std::size_t overwrittenBytes = op.shape == Shape::binary ? secondBytes : srcBytes;
  std::memcpy(both->data(), overwritten.data(), overwrittenBytes);
  x->seal();
  if (op.shape == Shape::binary) y->seal();

  call.x = x->data();
  call.y = y->data();
  call.constant = constantBytes;
  call.dst = out->data();
  call.inPlaceBytes = overwrittenBytes;
  // What the reference of element i sees.
  auto operandsOf = [&](int i, VyxStatus& warning, Wide* upTo) {
    const Wide* yi = op.shape == Shape::binary     ? &ys[static_cast<std::size_t>(i) * parts]
                     : op.shape == Shape::constant ? constant.data()
                                                   : nullptr;
    return Operands{&xs[static_cast<std::size_t>(i) * parts],
                    yi,
                    call.sf,
                    call.rndMode,
                    caller,
                    &dst,
                    &warning,
                    op.accumulates ? &zs[static_cast<std::size_t>(i) * parts] : nullptr,
                    divisor,
                    real,
                    upTo};
  };
  std::uint32_t csr = mxcsrFor(caller);
  if (quiet && in.flip()) {
    // Ordinary data (no zero divisor) under the caller's exceptions unmasked.
    VyxStatus met = vyxStsOk;
    for (int i = 0; i < len; ++i) {
      Wide scratch[2], upTo[2];
      op.reference(operandsOf(i, met, upTo), scratch);
    }
    if (met == vyxStsOk) csr = unmasked(csr);
  }
  VyxStatus status = vyxStsOk, statusIn = vyxStsOk;
  const std::uint32_t after = underRegister(csr, status, [&] { return op.out(call); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  // In place: the arithmetic's own forms, or a conversion handed one pointer for both where the
  // destination is no wider.
  const bool conversionInPlace = !isArith && dst.bytes <= src.bytes;
  const bool testInPlace = op.inPlace != nullptr || conversionInPlace;
  std::uint32_t afterIn = csr;
  if (testInPlace) {
    Call inPlace = call;
    inPlace.dst = both->data();
    if (conversionInPlace) inPlace.x = both->data();
    afterIn =
        underRegister(csr, statusIn, [&] { return (op.inPlace ? op.inPlace : op.out)(inPlace); });
    require((afterIn & ~kFlagBits) == csr,
            "in place, the caller's MXCSR controls came back changed", op.name, afterIn);
  }
  require(x->intact() && y->intact() && out->intact() && both->intact(),
          "a byte outside the arrays changed", op.name, len);

  VyxStatus want = op.refusal ? op.refusal(call) : vyxStsOk;
  if (want != vyxStsOk) {
    require(status == want && (!testInPlace || statusIn == want),
            "the call was not refused as the header says", op.name, status);
    require(sameBytes(out->data(), untouched.data(), dstBytes), "a refused call wrote", op.name,
            len);
    require(!testInPlace || sameBytes(both->data(), overwritten.data(), overwrittenBytes),
            "a refused call wrote in place", op.name, len);
    return;
  }

  VyxStatus warning = vyxStsOk;
  for (int i = 0; i < len; ++i) {
    Wide wanted[2] = {}, upTo[2] = {kExact, kExact};
    const Operands e = operandsOf(i, warning, upTo);
    const Wide* xi = e.x;
    const Wide* yi = e.y;
    op.reference(e, wanted);
    for (int j = 0; j < parts; ++j) {
      const std::size_t at = (static_cast<std::size_t>(i) * parts + j) * dst.bytes;
      const Wide got = readLane(dst, out->data() + at);
      const bool inWindow = upTo[j] != kExact && got >= wanted[j] && got <= upTo[j];
      if (got != wanted[j] && !inWindow && !withinStatedBound(op, e, got)) {
        std::fprintf(stderr,
                     "fuzz: %s sf %d rndMode %d caller mode %d: element %d part %d of %d, x %lld y "
                     "%lld: got %lld, want %lld\n",
                     op.name, call.sf, call.rndMode, static_cast<int>(caller), i, j, len,
                     static_cast<long long>(xi[j]), yi ? static_cast<long long>(yi[j]) : 0ll,
                     static_cast<long long>(got), static_cast<long long>(wanted[j]));
        std::abort();
      }
    }
  }
  require(status == warning, "the status is not the header's", op.name, status);
  require(!quiet || warning != vyxStsOk || ((after | afterIn) & kForbidTraps) == 0,
          "ordinary data raised a flag", op.name, (after | afterIn) & kFlagBits);
  if (testInPlace) {
    require(statusIn == status, "in place, the status differs", op.name, statusIn);
    require(sameBytes(out->data(), both->data(), dstBytes), "in place differs from out of place",
            op.name, len);
  }
}

// AddC of 64-bit elements over a destination that overlaps the source at another offset: one
// element at a time in ascending order, each read before its result is stored, so that a
// destination ahead of the source carries results forward.
void overlapCase(Input& in, Rounding caller) {
  const IntegerOp& op = kLaterIntegerOps[in.index(2)];
  const Lane& lane = *op.src;
  const int len = static_cast<int>(in.range(1, 70));
  int shift = static_cast<int>(in.range(-9, 8));
  if (shift >= 0) ++shift;
  const int sf = scaleFactor(in);
  const int rndMode = static_cast<int>(in.range(-1, 4));
  Noise noise(in.word());
  const int span = len + std::abs(shift);
  std::vector<Wide> model(static_cast<std::size_t>(span));
  for (Wide& v : model) v = laneValue(lane, noise, static_cast<int>((noise.next() + 1) * 2));
  const Wide constant = laneValue(lane, noise, static_cast<int>((noise.next() + 1) * 2));
  auto memory = arrayMemoryFor(in, static_cast<std::size_t>(span) * 8, 1);
  for (int i = 0; i < span; ++i) writeLane(lane, memory->data() + 8 * i, model[i]);
  const int from = shift < 0 ? -shift : 0, to = from + shift;
  std::uint8_t constantBytes[8];
  writeLane(lane, constantBytes, constant);
  Call call;
  call.x = memory->data() + 8 * from;
  call.dst = memory->data() + 8 * to;
  call.constant = constantBytes;
  call.len = len;
  call.rndMode = rndMode;
  call.sf = sf;
  VyxStatus status;
  const std::uint32_t csr = mxcsrFor(caller);
  const std::uint32_t after = underRegister(csr, status, [&] { return op.out(call); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  require(memory->intact(), "a byte outside the array changed", op.name, len);
  require(status == vyxStsOk, "the status is not the header's", op.name, status);
  VyxStatus warning = vyxStsOk;
  for (int i = 0; i < len; ++i) {
    Operands e{&model[from + i], &constant, sf, rndMode, caller, &lane, &warning};
    op.reference(e, &model[to + i]);
  }
  for (int i = 0; i < span; ++i) {
    const Wide got = readLane(lane, memory->data() + 8 * i);
    if (got != model[i]) {
      std::fprintf(stderr,
                   "fuzz: %s overlapping by %d, sf %d rndMode %d: element %d of %d: got %lld, "
                   "want %lld\n",
                   op.name, shift, sf, rndMode, i, span, static_cast<long long>(got),
                   static_cast<long long>(model[i]));
      std::abort();
    }
  }
}

// ---- Conversions from and to floating point ----

// A long double rounded to an integer of the lane and saturated; an infinity saturates.
Wide toLane(const Lane& lane, long double v, Rounding mode) {
  if (std::isinf(v)) return v < 0 ? lane.low : lane.high;
  if (v >= 0x1p80L) return lane.high;
  if (v <= -0x1p80L) return lane.low;
  const long double whole = std::floor(v);
  const long double rest = v - whole;  // exact
  Wide q = static_cast<Wide>(whole);
  if (rest != 0) {
    switch (mode) {
      case Rounding::down:
        break;
      case Rounding::up:
        q += 1;
        break;
      case Rounding::towardZero:
        if (v < 0) q += 1;
        break;
      case Rounding::halfAway:
        if (rest > 0.5L || (rest == 0.5L && v > 0)) q += 1;
        break;
      default:
        if (rest > 0.5L || (rest == 0.5L && (q & 1))) q += 1;
    }
  }
  return saturate(lane, q);
}

// The multipliers of the float-to-integer conversions: 2^-sf with sf limited, or 2^-sf rounded
// toward zero to single precision, or 2^-sf as a double.
long double limitedPower(std::int64_t sf, int low, int high, bool zeroAtHigh) {
  if (zeroAtHigh && sf >= high) return 0;
  return std::ldexp(1.0L, static_cast<int>(-std::clamp<std::int64_t>(sf, low, high)));
}
long double singleTowardZero(std::int64_t sf) {
  if (sf >= 150) return 0;
  if (sf < -127) return std::numeric_limits<float>::max();
  return std::ldexp(1.0L, static_cast<int>(-sf));
}
long double doublePower(std::int64_t sf) {
  if (sf >= 1075) return 0;
  if (sf < -1023) return std::numeric_limits<long double>::infinity();
  return std::ldexp(1.0L, static_cast<int>(-sf));
}

struct FloatToInteger {
  const char* name;
  bool isDouble;
  const Lane* dst;
  Entry out;
};
const FloatToInteger kFloatToInteger[] = {
    {"Convert_32f8s_Sfs", false, &k8s, unaryOut<vyxsConvert_32f8s_Sfs>},
    {"Convert_32f8u_Sfs", false, &k8u, unaryOut<vyxsConvert_32f8u_Sfs>},
    {"Convert_32f16s_Sfs", false, &k16s, unaryOut<vyxsConvert_32f16s_Sfs>},
    {"Convert_32f16u_Sfs", false, &k16u, unaryOut<vyxsConvert_32f16u_Sfs>},
    {"Convert_32f32s_Sfs", false, &k32s, unaryOut<vyxsConvert_32f32s_Sfs>},
    {"Convert_64f8s_Sfs", true, &k8s, unaryOut<vyxsConvert_64f8s_Sfs>},
    {"Convert_64f8u_Sfs", true, &k8u, unaryOut<vyxsConvert_64f8u_Sfs>},
    {"Convert_64f16s_Sfs", true, &k16s, unaryOut<vyxsConvert_64f16s_Sfs>},
    {"Convert_64f16u_Sfs", true, &k16u, unaryOut<vyxsConvert_64f16u_Sfs>},
    {"Convert_64f32s_Sfs", true, &k32s, unaryOut<vyxsConvert_64f32s_Sfs>},
    {"Convert_64f64s_Sfs", true, &k64s, unaryOut<vyxsConvert_64f64s_Sfs>},
};

// The integer results that one float element may take: the exact product's, or, where the
// product is rounded to the source precision, those of its two roundings.
template <class T>
void floatToIntegerResults(const FloatToInteger& op, T x, std::int64_t sf, int rndMode,
                           Wide* results) {
  const Lane& lane = *op.dst;
  const Rounding mode = fromRndMode(rndMode);
  const bool halfAway = mode == Rounding::halfAway;
  if (std::isnan(x)) {
    Wide nan = halfAway ? lane.high : lane.low;
    if (!op.isDouble && (lane.bytes == 2)) nan = lane.low;
    if (!op.isDouble && lane.bytes == 4) nan = std::signbit(x) ? lane.low : lane.high;
    if (lane.bytes == 8) nan = lane.low;
    results[0] = results[1] = nan;
    return;
  }
  if (x == 0 || std::isinf(x)) {
    results[0] = results[1] = x == 0 ? 0 : x < 0 ? lane.low : lane.high;
    return;
  }
  long double m;
  bool rounded = false;  // whether the product is rounded to the source precision
  const bool narrowHalfAway = halfAway && (lane.bytes == 1 || (lane.bytes == 2 && !lane.isSigned));
  if (!op.isDouble) {
    m = narrowHalfAway ? singleTowardZero(sf) : limitedPower(sf, -127, 127, true);
    rounded = narrowHalfAway && sf < -127;
  } else if (lane.bytes == 8) {
    m = doublePower(sf);
  } else if (lane.bytes == 4 && halfAway) {
    m = singleTowardZero(sf);
    rounded = sf < -127;
  } else {
    m = limitedPower(sf, -1008, 1022, false);
  }
  const long double product = static_cast<long double>(x) * m;
  if (!rounded) {
    results[0] = results[1] = toLane(lane, product, mode);
    return;
  }
  const T near = static_cast<T>(product);
  const T inf = std::numeric_limits<T>::infinity();
  results[0] = toLane(lane, std::nextafter(near, -inf), mode);
  results[1] = toLane(lane, std::nextafter(near, inf), mode);
}

// Float elements: ties and near-ties of integers at the chosen scale, the ends of the lanes,
// and the specials.
template <class T>
T floatElement(Noise& noise, std::int64_t sf, const Lane& lane) {
  const auto u = [&] { return (noise.next() + 1) / 2; };
  const int kind = static_cast<int>(u() * 8);
  using L = std::numeric_limits<T>;
  if (kind == 0) {
    const T specials[] = {
        0,        -T(0),     L::infinity(), -L::infinity(),  L::quiet_NaN(),   -L::quiet_NaN(),
        L::max(), -L::max(), L::min(),      L::denorm_min(), -L::denorm_min(), T(1)};
    return specials[std::min<int>(std::size(specials) - 1,
                                  static_cast<int>(u() * std::size(specials)))];
  }
  const long double span = static_cast<long double>(lane.high - lane.low);
  long double k =
      kind < 4 ? std::floor(lane.low + u() * (span + 3)) - 1 : std::floor(noise.next() * 300);
  const long double fractions[] = {0,     0.5L,         -0.5L,        0.25L,
                                   0.75L, 0.5L - 1e-7L, 0.5L + 1e-7L, noise.next()};
  k += fractions[static_cast<int>(u() * 8)];
  const int e = static_cast<int>(std::clamp<std::int64_t>(sf, -1200, 1200));
  return static_cast<T>(std::ldexp(k, e));
}

template <class T>
void floatToIntegerCase(Input& in, const FloatToInteger& op) {
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 700));
  const int sf = scaleFactor(in);
  const int rndMode = static_cast<int>(in.range(-1, 4));
  const Rounding caller = static_cast<Rounding>(in.index(4));
  Noise noise(in.word());
  const Lane& lane = *op.dst;
  std::vector<T> xs(len);
  for (T& v : xs) v = floatElement<T>(noise, sf, lane);
  auto x = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  auto out = arrayMemoryFor(in, static_cast<std::size_t>(len) * lane.bytes, lane.bytes);
  auto both = arrayMemoryFor(in, len * sizeof(T), sizeof(T));
  std::memcpy(x->data(), xs.data(), len * sizeof(T));
  std::memcpy(both->data(), xs.data(), len * sizeof(T));
  x->seal();
  std::memset(out->data(), 0x5A, out->bytes());

  Call call;
  call.x = x->data();
  call.dst = out->data();
  call.len = len;
  call.rndMode = rndMode;
  call.sf = sf;
  const std::uint32_t csr = mxcsrFor(caller);
  VyxStatus status, statusIn;
  const std::uint32_t after = underRegister(csr, status, [&] { return op.out(call); });
  Call inPlace = call;
  inPlace.x = inPlace.dst = both->data();
  const std::uint32_t afterIn = underRegister(csr, statusIn, [&] { return op.out(inPlace); });
  if (after != csr || afterIn != csr) {
    std::fprintf(stderr, "fuzz: %s sf %d rndMode %d: MXCSR %#x came back as %#x (in place %#x)\n",
                 op.name, sf, rndMode, csr, after, afterIn);
    std::abort();
  }
  require(x->intact() && out->intact() && both->intact(), "a byte outside the arrays changed",
          op.name, len);
  if (lane.bytes == 8 && (rndMode < 0 || rndMode > 2)) {
    require(status == vyxStsModeUnsupported && statusIn == vyxStsModeUnsupported,
            "a mode outside 0 .. 2 was not refused", op.name, status);
    for (std::size_t i = 0; i < out->bytes(); ++i)
      require(out->data()[i] == 0x5A, "a refused call wrote", op.name, i);
    return;
  }
  require(status == vyxStsOk && statusIn == vyxStsOk, "the status is not the header's", op.name,
          status);
  require(sameBytes(out->data(), both->data(), out->bytes()), "in place differs from out of place",
          op.name, len);
  for (int i = 0; i < len; ++i) {
    Wide want[2];
    floatToIntegerResults<T>(op, xs[i], sf, rndMode, want);
    const Wide got = readLane(lane, out->data() + static_cast<std::size_t>(i) * lane.bytes);
    if (got != want[0] && got != want[1]) {
      std::fprintf(
          stderr,
          "fuzz: %s sf %d rndMode %d caller mode %d: element %d of %d, %a: got %lld, want %lld\n",
          op.name, sf, rndMode, static_cast<int>(caller), i, len, static_cast<double>(xs[i]),
          static_cast<long long>(got), static_cast<long long>(want[0]));
      std::abort();
    }
  }
}

// Integers to floats and between the float precisions, in the caller's mode.
struct ToFloat {
  const char* name;
  const Lane* src;  // nullptr: a float source of srcFloatBytes
  int srcFloatBytes;
  bool toDouble;
  Entry out;
};
const ToFloat kToFloat[] = {
    {"Convert_8s32f", &k8s, 0, false, unaryOut<vyxsConvert_8s32f>},
    {"Convert_8u32f", &k8u, 0, false, unaryOut<vyxsConvert_8u32f>},
    {"Convert_16s32f", &k16s, 0, false, unaryOut<vyxsConvert_16s32f>},
    {"Convert_16u32f", &k16u, 0, false, unaryOut<vyxsConvert_16u32f>},
    {"Convert_32s32f", &k32s, 0, false, unaryOut<vyxsConvert_32s32f>},
    {"Convert_32s64f", &k32s, 0, true, unaryOut<vyxsConvert_32s64f>},
    {"Convert_64s64f", &k64s, 0, true, unaryOut<vyxsConvert_64s64f>},
    {"Convert_24s32f", &k24s, 0, false, unaryOut<vyxsConvert_24s32f>},
    {"Convert_24u32f", &k24u, 0, false, unaryOut<vyxsConvert_24u32f>},
    {"Convert_16s32f_Sfs", &k16s, 0, false, unaryOut<vyxsConvert_16s32f_Sfs>},
    {"Convert_32s32f_Sfs", &k32s, 0, false, unaryOut<vyxsConvert_32s32f_Sfs>},
    {"Convert_16s64f_Sfs", &k16s, 0, true, unaryOut<vyxsConvert_16s64f_Sfs>},
    {"Convert_32s64f_Sfs", &k32s, 0, true, unaryOut<vyxsConvert_32s64f_Sfs>},
    {"Convert_32f64f", nullptr, 4, true, unaryOut<vyxsConvert_32f64f>},
    {"Convert_64f32f", nullptr, 8, false, unaryOut<vyxsConvert_64f32f>},
};

template <class T>
bool sameFloat(T a, T b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class D>
D toFloatReference(const ToFloat& op, long double x, std::int64_t sf, Rounding mode) {
  const std::string_view name = op.name;
  if (name == "Convert_64f32f")
    return std::isnan(x)
               ? std::numeric_limits<D>::quiet_NaN()
               : roundedTo<D>(std::clamp<long double>(x, -std::numeric_limits<float>::max(),
                                                      std::numeric_limits<float>::max()),
                              mode);
  if (x == 0) return static_cast<D>(x);
  if (name == "Convert_16s32f_Sfs") {
    const long double m = sf >= 150   ? 0
                          : sf < -127 ? std::numeric_limits<long double>::infinity()
                                      : std::ldexp(1.0L, static_cast<int>(-sf));
    return roundedTo<D>(x * m, mode);
  }
  if (name == "Convert_32s32f_Sfs")
    return roundedTo<D>(std::ldexp(static_cast<long double>(roundedTo<float>(x, mode)),
                                   static_cast<int>(-std::clamp<std::int64_t>(sf, -96, 126))),
                        mode);
  if (name == "Convert_16s64f_Sfs")
    return roundedTo<D>(std::ldexp(x, static_cast<int>(-std::clamp<std::int64_t>(sf, -1008, 1022))),
                        mode);
  if (name == "Convert_32s64f_Sfs")
    return roundedTo<D>(std::ldexp(x, static_cast<int>(-std::clamp<std::int64_t>(sf, -992, 1022))),
                        mode);
  return roundedTo<D>(x, mode);
}

template <class D>
void toFloatCase(Input& in, const ToFloat& op) {
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 700));
  const int sf = scaleFactor(in);
  const Rounding caller = static_cast<Rounding>(in.index(4));
  Noise noise(in.word());
  const int srcBytes = op.src ? op.src->bytes : op.srcFloatBytes;
  std::vector<long double> xs(len);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(len) * srcBytes);
  for (int i = 0; i < len; ++i) {
    std::uint8_t* p = bytes.data() + static_cast<std::size_t>(i) * srcBytes;
    if (op.src) {
      const Wide v = laneValue(*op.src, noise, static_cast<int>((noise.next() + 1) * 2));
      writeLane(*op.src, p, v);
      xs[i] = static_cast<long double>(v);
    } else if (srcBytes == 4) {
      const float v =
          floatElement<float>(noise, static_cast<std::int64_t>(noise.next() * 140), k32s);
      std::memcpy(p, &v, 4);
      xs[i] = v;
    } else {
      const double v =
          floatElement<double>(noise, static_cast<std::int64_t>(noise.next() * 1100), k32s);
      std::memcpy(p, &v, 8);
      xs[i] = v;
    }
  }
  const int srcAlign = srcBytes == 3 ? 1 : srcBytes;
  auto x = arrayMemoryFor(in, bytes.size(), srcAlign);
  auto out = arrayMemoryFor(in, len * sizeof(D), sizeof(D));
  std::memcpy(x->data(), bytes.data(), bytes.size());
  x->seal();
  Call call;
  call.x = x->data();
  call.dst = out->data();
  call.len = len;
  call.sf = sf;
  const std::uint32_t csr = mxcsrFor(caller);
  VyxStatus status;
  const std::uint32_t after = underRegister(csr, status, [&] { return op.out(call); });
  require((after & ~kFlagBits) == csr, "the caller's MXCSR controls came back changed", op.name,
          after);
  require(x->intact() && out->intact(), "a byte outside the arrays changed", op.name, len);
  require(status == vyxStsOk, "the status is not the header's", op.name, status);
  for (int i = 0; i < len; ++i) {
    D got;
    std::memcpy(&got, out->data() + i * sizeof(D), sizeof(D));
    const D want = toFloatReference<D>(op, xs[i], sf, caller);
    if (!sameFloat(got, want)) {
      std::fprintf(stderr,
                   "fuzz: %s sf %d caller mode %d: element %d of %d, %La: got %a, want %a\n",
                   op.name, sf, static_cast<int>(caller), i, len, xs[i], static_cast<double>(got),
                   static_cast<double>(want));
      std::abort();
    }
  }
}

// ---- Half precision ----

long double halfValue(std::uint16_t h) {
  const int exponent = h >> 10 & 31, fraction = h & 1023;
  const long double size =
      exponent == 31  ? (fraction ? std::numeric_limits<long double>::quiet_NaN()
                                  : std::numeric_limits<long double>::infinity())
      : exponent == 0 ? std::ldexp(static_cast<long double>(fraction), -24)
                      : std::ldexp(static_cast<long double>(fraction + 1024), exponent - 25);
  return h >> 15 ? -size : size;
}

// The half of v, rounded toward zero or to nearest with ties to even (NaN: any NaN).
std::uint16_t halfOf(long double v, bool nearestEven) {
  const std::uint16_t sign = std::signbit(v) ? 0x8000 : 0;
  if (std::isnan(v)) return 0x7E00;
  const long double a = std::fabs(v);
  if (std::isinf(a)) return sign | 0x7C00;
  const int e = a < 0x1p-14L ? -14 : std::ilogb(a);
  const long double quantum = std::ldexp(1.0L, e - 10);
  long double n = std::floor(a / quantum);
  const long double rest = a / quantum - n;
  if (nearestEven && (rest > 0.5L || (rest == 0.5L && std::fmod(n, 2) == 1))) n += 1;
  const long double r = n * quantum;
  if (r > 65504) return sign | (nearestEven ? 0x7C00 : 0x7BFF);
  if (r < 0x1p-14L) return sign | static_cast<std::uint16_t>(r * 0x1p24L);
  const int re = std::ilogb(r);
  return sign | static_cast<std::uint16_t>((re + 15) << 10 |
                                           static_cast<int>(std::ldexp(r, 10 - re) - 1024));
}

bool sameHalf(std::uint16_t a, std::uint16_t b) {
  const auto nan = [](std::uint16_t h) { return (h & 0x7C00) == 0x7C00 && (h & 1023); };
  return a == b || (nan(a) && nan(b));
}

// These two take a rndMode and no scale factor.
VyxStatus halfFrom32f(const Call& c) {
  return vyxsConvert_32f16f(static_cast<const Vyx32f*>(c.x), static_cast<Vyx16f*>(c.dst), c.len,
                            c.rndMode);
}
VyxStatus halfFrom16s(const Call& c) {
  return vyxsConvert_16s16f(static_cast<const Vyx16s*>(c.x), static_cast<Vyx16f*>(c.dst), c.len,
                            c.rndMode);
}
const Entry kHalfFrom32f = halfFrom32f;
const Entry kHalfFrom16s = halfFrom16s;
const Entry kHalfTo32f = unaryOut<vyxsConvert_16f32f>;
const Entry kHalfTo16s = unaryOut<vyxsConvert_16f16s_Sfs>;

void halfCase(Input& in) {
  const int form = in.index(4);
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 700));
  const int rndMode = static_cast<int>(in.range(-1, 3));
  const int sf = scaleFactor(in);
  const Rounding caller = static_cast<Rounding>(in.index(4));
  Noise noise(in.word());
  static const char* const kNames[] = {"Convert_32f16f", "Convert_16s16f", "Convert_16f32f",
                                       "Convert_16f16s_Sfs"};
  const char* name = kNames[form];
  const int srcBytes = form == 0 ? 4 : 2, dstBytes = form == 2 ? 4 : 2;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(len) * srcBytes);
  std::vector<long double> xs(len);
  for (int i = 0; i < len; ++i) {
    std::uint8_t* p = bytes.data() + static_cast<std::size_t>(i) * srcBytes;
    if (form == 0) {
      // Singles around the half grid: halves, their midpoints and near them, and the ends.
      const auto h = static_cast<std::uint16_t>((noise.next() + 1) * 32768);
      const long double base = halfValue(h), next = halfValue(static_cast<std::uint16_t>(h + 1));
      const int kind = static_cast<int>((noise.next() + 1) * 3);
      float v = std::isfinite(base) && std::isfinite(next) && kind > 0
                    ? static_cast<float>(kind == 1 ? (base + next) / 2
                                                   : base + (next - base) * (noise.next() + 1) / 2)
                    : static_cast<float>(base);
      if (noise.next() > 0.9) v = static_cast<float>(noise.next() * 1e5);
      std::memcpy(p, &v, 4);
      xs[i] = v;
    } else if (form == 1) {
      const Wide v = laneValue(k16s, noise, static_cast<int>((noise.next() + 1) * 2));
      writeLane(k16s, p, v);
      xs[i] = static_cast<long double>(v);
    } else {
      const auto h = static_cast<std::uint16_t>((noise.next() + 1) * 32768);
      std::memcpy(p, &h, 2);
      xs[i] = halfValue(h);
    }
  }
  auto x = arrayMemoryFor(in, bytes.size(), srcBytes);
  auto out = arrayMemoryFor(in, static_cast<std::size_t>(len) * dstBytes, dstBytes);
  std::memcpy(x->data(), bytes.data(), bytes.size());
  x->seal();
  std::memset(out->data(), 0x5A, out->bytes());
  Call call;
  call.x = x->data();
  call.dst = out->data();
  call.len = len;
  call.rndMode = rndMode;
  call.sf = sf;
  const Entry entries[] = {kHalfFrom32f, kHalfFrom16s, kHalfTo32f, kHalfTo16s};
  const std::uint32_t csr = mxcsrFor(caller);
  VyxStatus status;
  const std::uint32_t after = underRegister(csr, status, [&] { return entries[form](call); });
  // 32f16f raises no flag; the others promise the controls.
  require(form == 0 ? after == csr : (after & ~kFlagBits) == csr,
          "the caller's MXCSR came back changed", name, after);
  require(x->intact() && out->intact(), "a byte outside the arrays changed", name, len);
  const bool refused =
      (form == 0 && rndMode != 0 && rndMode != 1) || (form != 2 && form != 0 && rndMode == 2);
  if (refused) {
    require(status == vyxStsRoundModeUnsupported, "the mode was not refused", name, status);
    for (std::size_t i = 0; i < out->bytes(); ++i)
      require(out->data()[i] == 0x5A, "a refused call wrote", name, i);
    return;
  }
  require(status == vyxStsOk, "the status is not the header's", name, status);
  const bool nearestEven = rndMode == 1;
  for (int i = 0; i < len; ++i) {
    const std::uint8_t* p = out->data() + static_cast<std::size_t>(i) * dstBytes;
    bool ok;
    long long got, want;
    if (form <= 1) {
      std::uint16_t h;
      std::memcpy(&h, p, 2);
      const std::uint16_t wanted = halfOf(xs[i], nearestEven);
      ok = sameHalf(h, wanted);
      got = h;
      want = wanted;
    } else if (form == 2) {
      float f;
      std::memcpy(&f, p, 4);
      ok = sameFloat(f, static_cast<float>(xs[i]));
      got = std::bit_cast<std::uint32_t>(f);
      want = std::bit_cast<std::uint32_t>(static_cast<float>(xs[i]));
    } else {
      const Wide g = readLane(k16s, p);
      const Wide w =
          std::isnan(xs[i]) ? 0
          : std::isinf(xs[i])
              ? (xs[i] < 0 ? k16s.low : k16s.high)
              : toLane(k16s, std::ldexp(xs[i], static_cast<int>(-std::clamp(sf, -200, 200))),
                       nearestEven ? Rounding::nearest : Rounding::towardZero);
      ok = g == w;
      got = static_cast<long long>(g);
      want = static_cast<long long>(w);
    }
    if (!ok) {
      std::fprintf(stderr,
                   "fuzz: %s rndMode %d sf %d: element %d of %d, %La: got %#llx, want %#llx\n",
                   name, rndMode, sf, i, len, xs[i], got, want);
      std::abort();
    }
  }
}

// ---- Mixed types, in-place forms and the double-precision quotients ----

// The in-place forms that have no out-of-place twin, called out of place: the destination
// first takes the operand that the call overwrites.
template <auto F>
VyxStatus constantInOnly(const Call& c) {
  std::memcpy(c.dst, c.x, c.inPlaceBytes);
  return constantIn<F>(c);
}
template <auto F>
VyxStatus binaryInOnly(const Call& c) {
  std::memcpy(c.dst, c.y, c.inPlaceBytes);
  return binaryIn<F>(c);
}

// The double that num 2^shift / den (den > 0) rounds to in the mode, as a long double, for a
// value within double's normal range.
long double roundedToDouble(Wide num, Wide den, int shift, Rounding mode) {
  if (num == 0) return 0;
  // The weight 2^e of the result's last bit: 2^52 <= |num 2^shift / den| 2^-e < 2^53.
  int e = bitWidth(num) + shift - bitWidth(den) - 53;
  for (;;) {
    const int up = shift - e;
    const Wide n = up >= 0 ? num * (Wide(1) << up) : num;
    const Wide d = up >= 0 ? den : den * (Wide(1) << -up);
    const Wide whole = (n < 0 ? -n : n) / d;
    if (whole >= Wide(1) << 53) {
      ++e;
    } else if (whole < Wide(1) << 52) {
      --e;
    } else {
      return std::ldexp(static_cast<long double>(roundQuotient(n, d, mode)), e);
    }
  }
}

// Div_32s and Div_32s16s: y 2^-sf / x formed in double in the caller's mode, then converted in
// that mode and saturated; 0 from kZeroFrom. Both headers' steps, (dividend 2^-sf) / divisor
// and (dividend / divisor) 2^-sf, give the one rounding of the exact quotient, since the
// scaling is exact in double at every scale factor below kZeroFrom. A zero divisor gives the
// end of the range in the dividend's direction and warns.
template <int kZeroFrom>
void divideInDouble(const Operands& e, Wide* out) {
  const Wide divisor = e.x[0], dividend = e.y[0];
  if (divisor == 0) {
    *e.warning = vyxStsWarnZeroDivisor;
    out[0] = dividend > 0 ? e.lane->high : dividend < 0 ? e.lane->low : 0;
    return;
  }
  if (e.sf >= kZeroFrom || dividend == 0) {
    out[0] = 0;
    return;
  }
  // From -70 down every quotient saturates (its magnitude is at least 2^70 / 2^31).
  const int sf = static_cast<int>(std::max<std::int64_t>(e.sf, -70));
  const Wide num = divisor < 0 ? -dividend : dividend, den = divisor < 0 ? -divisor : divisor;
  out[0] = toLane(*e.lane, roundedToDouble(num, den, -sf, e.caller), e.caller);
}

// Div_16sc: the exact numerators P, Q and squared magnitude M of y conj(x) / |x|^2, the factor
// 2^-sf / M rounded to double in the caller's mode, each numerator times it rounded so too, then
// converted in that mode and saturated; 0 from scale factor 33, and (0, 0) for a zero divisor,
// which warns.
void divide16scInSteps(const Operands& e, Wide* out) {
  const Wide re = e.x[0], im = e.x[1];
  const Wide m = re * re + im * im;
  if (m == 0) {
    *e.warning = vyxStsWarnZeroDivisor;
    out[0] = out[1] = 0;
    return;
  }
  if (e.sf >= 33) {
    out[0] = out[1] = 0;
    return;
  }
  const Wide numerators[2] = {e.y[0] * re + e.y[1] * im, e.y[1] * re - e.y[0] * im};
  // From -60 down every nonzero part saturates (it is at least 2^60 / 2^31).
  const int sf = static_cast<int>(std::max<std::int64_t>(e.sf, -60));
  const long double factor = roundedToDouble(1, m, -sf, e.caller);
  int exponent;
  const Wide mantissa = static_cast<Wide>(std::ldexp(std::frexp(factor, &exponent), 53));
  for (int j = 0; j < 2; ++j)
    out[j] = toLane(*e.lane, roundedToDouble(numerators[j] * mantissa, 1, exponent - 53, e.caller),
                    e.caller);
}

// Chosen by a family of their own, so that the kept inputs read as they did.
const IntegerOp kMixedIntegerOps[] = {
    {"Div_32s_Sfs", Shape::binary, &k32s, &k32s, 1, binaryOut<vyxsDiv_32s_Sfs>,
     binaryIn<vyxsDiv_32s_ISfs>, divideInDouble<33>},
    {"Div_32s16s_Sfs", Shape::binary, &k16s, &k16s, 1, binaryOut<vyxsDiv_32s16s_Sfs>, nullptr,
     divideInDouble<32>, nullptr, IntegerOp::Constant::element, false, &k32s},
    {"Div_16sc_Sfs", Shape::binary, &k16s, &k16s, 2, binaryOut<vyxsDiv_16sc_Sfs>,
     binaryIn<vyxsDiv_16sc_ISfs>, divide16scInSteps},
    {"MulC_32s_Sfs_L", Shape::constant, &k32s, &k32s, 1, constantOut<vyxsMulC_32s_Sfs_L>,
     constantIn<vyxsMulC_32s_ISfs_L>, realSfs<times>},
    {"Mul_16u16s_Sfs", Shape::binary, &k16u, &k16s, 1, binaryOut<vyxsMul_16u16s_Sfs>, nullptr,
     realSfs<times>, nullptr, IntegerOp::Constant::element, false, &k16s},
    {"AddC_16s_I", Shape::constant, &k16s, &k16s, 1, constantInOnly<vyxsAddC_16s_I>, nullptr,
     realSfs<plus>},
    {"SubC_16s_I", Shape::constant, &k16s, &k16s, 1, constantInOnly<vyxsSubC_16s_I>, nullptr,
     realSfs<minus>},
    {"MulC_16s_I", Shape::constant, &k16s, &k16s, 1, constantInOnly<vyxsMulC_16s_I>, nullptr,
     realSfs<times>},
    {"Add_16s32s_I", Shape::binary, &k16s, &k32s, 1, binaryInOnly<vyxsAdd_16s32s_I>, nullptr,
     realSfs<plus>, nullptr, IntegerOp::Constant::element, false, &k32s},
    {"Add_16u", Shape::binary, &k16u, &k16u, 1, binaryOut<vyxsAdd_16u>, nullptr, realSfs<plus>},
};

// The processor's single precision product under the register csr (its rounding mode and its
// flush controls), which is what the headers' "rounded to single precision" means under them.
[[gnu::noinline]] float productUnder(float a, float b, std::uint32_t csr) {
  __m128 x = _mm_set_ss(a), y = _mm_set_ss(b);
  const std::uint32_t saved = _mm_getcsr();
  _mm_setcsr(csr & ~kFlagBits);
  asm volatile("" : "+x"(x), "+x"(y));
  __m128 r = _mm_mul_ss(x, y);
  asm volatile("" : "+x"(r));
  _mm_setcsr(saved);
  return _mm_cvtss_f32(r);
}

constexpr std::uint32_t kModeBits = 0x6000;

bool isDenormal(float v) { return v != 0 && std::fabs(v) < std::numeric_limits<float>::min(); }

// MulC_32f16s_Sfs: the factor val 2^-s (s the scale factor limited to -127 .. 126) and its
// product with x, each rounded to single precision to nearest (the caller's flush controls
// apply), clamped and rounded to nearest, ties to even; a NaN gives 32767. A finite val whose
// factor overflows takes val x exactly in double, times 2^-s.
Wide scaledProductTo16s(float x, float val, int sf, std::uint32_t csr) {
  const std::uint32_t nearest = csr & ~kModeBits;
  const int s = std::clamp(sf, -127, 126);
  const float factor = productUnder(val, std::ldexp(1.0f, -s), nearest);
  long double p;
  if (std::isfinite(val) && !std::isfinite(factor)) {
    const bool zeroed = (csr & kDenormalsAreZero) && isDenormal(x);
    p = std::ldexp(static_cast<long double>(val) * (zeroed ? 0.0f : x), -s);
  } else {
    p = productUnder(factor, x, nearest);
  }
  return std::isnan(p) ? 32767 : toLane(k16s, p, Rounding::nearest);
}

// MulC_Low_32f16s: val x rounded to single precision under the caller's register, converted to
// a 32-bit integer in the caller's mode (under denormals-are-zero a denormal product converts
// as a zero), then saturated to 16 bits; a product beyond the 32-bit range, an infinity or a
// NaN gives -32768.
Wide lowProductTo16s(float x, float val, std::uint32_t csr) {
  const float p = productUnder(val, x, csr);
  if (!std::isfinite(p)) return -32768;
  if ((csr & kDenormalsAreZero) && isDenormal(p)) return 0;
  const Wide r = toLane(k64s, p, static_cast<Rounding>(csr >> 13 & 3));
  return r < INT32_MIN || r > INT32_MAX ? -32768 : saturate(k16s, r);
}

// Convert_32f24s_Sfs and 32f24u_Sfs: x 2^-s (s limited to -127 .. 127, 0 from 127 on), rounded
// to nearest with ties to even and saturated; an infinity saturates by its sign, and under the
// caller's denormals-are-zero a denormal element is a zero. The header gives a NaN no value.
bool threeByteResult(const Lane& lane, float x, int sf, std::uint32_t csr, Wide& want) {
  if (std::isnan(x)) return false;
  if (std::isinf(x)) {
    want = x < 0 ? lane.low : lane.high;
  } else if (x == 0 || sf >= 127 || ((csr & kDenormalsAreZero) && isDenormal(x))) {
    want = 0;
  } else {
    want = toLane(lane, std::ldexp(static_cast<long double>(x), -std::max(sf, -127)),
                  Rounding::nearest);
  }
  return true;
}

// A float constant: powers of two, at which the elements' ties stay ties, the specials, and
// values anywhere.
float floatConstant(Input& in, Noise& noise) {
  const int pick = in.index(8);
  using L = std::numeric_limits<float>;
  if (pick == 0) {
    constexpr float kSpecials[] = {
        0.0f,      -0.0f,    L::infinity(),   -L::infinity(), L::quiet_NaN(), L::max(),
        -L::max(), L::min(), L::denorm_min(), 0x1p-130f,      1.5f,           3.0f,
        0.1f,      -1.0f,    0.75f,           0x1.fffffep-1f};
    return kSpecials[in.index(static_cast<int>(std::size(kSpecials)))];
  }
  if (pick < 6) return std::ldexp(in.flip() ? -1.0f : 1.0f, static_cast<int>(in.range(-4, 4)));
  if (pick == 6)
    return std::ldexp(static_cast<float>(noise.next()), static_cast<int>(in.range(-150, 127)));
  return 1.0f;
}

// The float sources: MulC_32f16s_Sfs, MulC_Low_32f16s and the conversions to 3-byte integers,
// under a caller's register drawn with its flush controls and earlier flags; the conversions
// also in place, where the 3-byte destination may be the source.
void floatSourceCase(Input& in) {
  static const char* const kNames[] = {"MulC_32f16s_Sfs", "MulC_Low_32f16s", "Convert_32f24s_Sfs",
                                       "Convert_32f24u_Sfs"};
  const int form = in.index(4);
  const char* name = kNames[form];
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 3000));
  const int sf = form == 1 ? 0 : scaleFactor(in);
  const std::uint32_t csr = callerRegister(in, true);
  Noise noise(in.word());
  // Now and then ordinary data: a finite constant, finite elements of moderate size.
  const bool plain = in.index(4) == 0;
  float val = form < 2 ? floatConstant(in, noise) : 1.0f;
  if (plain && !std::isfinite(val)) val = 1.0f;
  const Lane& lane = form == 2 ? k24s : form == 3 ? k24u : k16s;
  const Lane& range = form == 1 && !plain && in.flip() ? k32s : lane;
  // Ties and near-ties of integers at the scale where the product lands on them.
  int valExponent = 0;
  if (std::isfinite(val) && val != 0) std::frexp(val, &valExponent);
  const std::int64_t at = (form == 1 ? 0 : std::clamp(sf, -127, 127)) - (valExponent - 1);
  std::vector<float> xs(len);
  for (float& v : xs) {
    v = floatElement<float>(noise, at, range);
    if (plain && (!std::isfinite(v) ||
                  std::fabs(v) > std::ldexp(0x1p16f, static_cast<int>(
                                                         std::clamp<std::int64_t>(at, -200, 200)))))
      v = std::ldexp(0.75f, static_cast<int>(std::clamp<std::int64_t>(at, -149, 127)));
  }
  const int dstBytes = lane.bytes;
  const int srcAlign = form < 2 ? 1 : 4;
  auto x = arrayMemoryFor(in, static_cast<std::size_t>(len) * 4, srcAlign);
  auto out = arrayMemoryFor(in, static_cast<std::size_t>(len) * dstBytes, 1);
  auto both = arrayMemoryFor(in, static_cast<std::size_t>(len) * 4, srcAlign);
  std::memcpy(x->data(), xs.data(), xs.size() * 4);
  std::memcpy(both->data(), xs.data(), xs.size() * 4);
  x->seal();
  std::memset(out->data(), 0x5A, out->bytes());

  // Ordinary data (finite, results well inside the destination's range) may raise no invalid,
  // divide-by-zero or overflow flag.
  bool ordinary = std::isfinite(val);
  for (float v : xs) {
    const long double scaled = static_cast<long double>(v) * val *
                               (form == 1 ? 1.0L : std::ldexp(1.0L, -std::clamp(sf, -127, 127)));
    ordinary = ordinary && std::isfinite(v) && std::fabs(scaled) < 0x1p30L;
  }
  const std::uint32_t forbidden = ordinary ? kForbidTraps : kForbidNone;
  // Ordinary data may not trap either, under the caller's exceptions unmasked.
  const std::uint32_t callerCsr = ordinary && in.flip() ? unmasked(csr) : csr;
  auto callWith = [&](const float* src, void* dst) -> VyxStatus {
    switch (form) {
      case 0:
        return vyxsMulC_32f16s_Sfs(src, val, static_cast<Vyx16s*>(dst), len, sf);
      case 1:
        return vyxsMulC_Low_32f16s(src, val, static_cast<Vyx16s*>(dst), len);
      case 2:
        return vyxsConvert_32f24s_Sfs(src, static_cast<Vyx24s*>(dst), len, sf);
      default:
        return vyxsConvert_32f24u_Sfs(src, static_cast<Vyx24u*>(dst), len, sf);
    }
  };
  const auto* source = reinterpret_cast<const float*>(x->data());
  const VyxStatus status =
      callUnder(callerCsr, forbidden, name, [&] { return callWith(source, out->data()); });
  require(status == vyxStsOk, "the status is not the header's", name, status);
  if (form >= 2) {
    const VyxStatus statusIn = callUnder(callerCsr, forbidden, name, [&] {
      return callWith(reinterpret_cast<const float*>(both->data()), both->data());
    });
    require(statusIn == vyxStsOk, "in place, the status is not the header's", name, statusIn);
    require(sameBytes(out->data(), both->data(), out->bytes()),
            "in place differs from out of place", name, len);
    const std::size_t written = static_cast<std::size_t>(len) * dstBytes;
    require(sameBytes(both->data() + written, x->data() + written, both->bytes() - written),
            "in place, a source byte after the results changed", name, len);
  }
  require(x->intact() && out->intact() && both->intact(), "a byte outside the arrays changed", name,
          len);
  for (int i = 0; i < len; ++i) {
    const Wide got = readLane(lane, out->data() + static_cast<std::size_t>(i) * dstBytes);
    Wide want = got;
    const bool stated = form == 0   ? (want = scaledProductTo16s(xs[i], val, sf, csr), true)
                        : form == 1 ? (want = lowProductTo16s(xs[i], val, csr), true)
                                    : threeByteResult(lane, xs[i], sf, csr, want);
    if (stated && got != want) {
      std::fprintf(stderr,
                   "fuzz: %s sf %d MXCSR %#x: element %d of %d, %a times %a: got %lld, want "
                   "%lld\n",
                   name, sf, csr, i, len, static_cast<double>(xs[i]), static_cast<double>(val),
                   static_cast<long long>(got), static_cast<long long>(want));
      std::abort();
    }
  }
}

// Add_16s32f and Sub_16s32f (exact) and Mul_16s32f (the exact product rounded in the caller's
// mode), under a caller's register drawn with its flush controls and earlier flags.
void integerToFloatCase(Input& in) {
  static const char* const kNames[] = {"Add_16s32f", "Sub_16s32f", "Mul_16s32f"};
  const int form = in.index(3);
  const char* name = kNames[form];
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 3000));
  const std::uint32_t csr = callerRegister(in, true);
  Noise noise(in.word());
  std::vector<Wide> xs(len), ys(len);
  for (int i = 0; i < len; ++i) {
    xs[i] = laneValue(k16s, noise, static_cast<int>((noise.next() + 1) * 2));
    ys[i] = laneValue(k16s, noise, static_cast<int>((noise.next() + 1) * 2));
  }
  auto x = arrayMemoryFor(in, static_cast<std::size_t>(len) * 2, 1);
  auto y = arrayMemoryFor(in, static_cast<std::size_t>(len) * 2, 1);
  auto out = arrayMemoryFor(in, static_cast<std::size_t>(len) * 4, 1);
  for (int i = 0; i < len; ++i) {
    writeLane(k16s, x->data() + 2 * i, xs[i]);
    writeLane(k16s, y->data() + 2 * i, ys[i]);
  }
  x->seal();
  y->seal();
  const auto* a = reinterpret_cast<const Vyx16s*>(x->data());
  const auto* b = reinterpret_cast<const Vyx16s*>(y->data());
  auto* dst = reinterpret_cast<Vyx32f*>(out->data());
  const VyxStatus status = callUnder(in.flip() ? unmasked(csr) : csr, kForbidTraps, name, [&] {
    return form == 0   ? vyxsAdd_16s32f(a, b, dst, len)
           : form == 1 ? vyxsSub_16s32f(a, b, dst, len)
                       : vyxsMul_16s32f(a, b, dst, len);
  });
  require(status == vyxStsOk, "the status is not the header's", name, status);
  require(x->intact() && y->intact() && out->intact(), "a byte outside the arrays changed", name,
          len);
  const auto mode = static_cast<Rounding>(csr >> 13 & 3);
  for (int i = 0; i < len; ++i) {
    const Wide exact = form == 0 ? ys[i] + xs[i] : form == 1 ? ys[i] - xs[i] : xs[i] * ys[i];
    const float want = roundedTo<float>(static_cast<long double>(exact), mode);
    const float got = valueOf<float>(out->data() + 4 * i);
    if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(want)) {
      std::fprintf(stderr, "fuzz: %s MXCSR %#x: element %d of %d, %lld and %lld: got %a, want %a\n",
                   name, csr, i, len, static_cast<long long>(xs[i]), static_cast<long long>(ys[i]),
                   static_cast<double>(got), static_cast<double>(want));
      std::abort();
    }
  }
}

// The refusals of the exports above: a null pointer before the length, a length below 1 over
// the whole int range (the _L forms': over the 64-bit range, lengths whose low 32 bits look valid
// among them), every scale factor accepted, nothing written and no flag raised.
struct Refusal {
  const char* name;
  int pointers;
  bool wide;
  VyxStatus (*call)(void* const* p, std::int64_t len, int sf);
};
// clang-format off
const Refusal kRefusals[] = {
    {"Div_16sc_Sfs", 3, false, [](void* const* p, std::int64_t n, int sf) { return vyxsDiv_16sc_Sfs(static_cast<const Vyx16sc*>(p[0]), static_cast<const Vyx16sc*>(p[1]), static_cast<Vyx16sc*>(p[2]), static_cast<int>(n), sf); }},
    {"Div_16sc_ISfs", 2, false, [](void* const* p, std::int64_t n, int sf) { return vyxsDiv_16sc_ISfs(static_cast<const Vyx16sc*>(p[0]), static_cast<Vyx16sc*>(p[1]), static_cast<int>(n), sf); }},
    {"Div_32s_Sfs", 3, false, [](void* const* p, std::int64_t n, int sf) { return vyxsDiv_32s_Sfs(static_cast<const Vyx32s*>(p[0]), static_cast<const Vyx32s*>(p[1]), static_cast<Vyx32s*>(p[2]), static_cast<int>(n), sf); }},
    {"Div_32s_ISfs", 2, false, [](void* const* p, std::int64_t n, int sf) { return vyxsDiv_32s_ISfs(static_cast<const Vyx32s*>(p[0]), static_cast<Vyx32s*>(p[1]), static_cast<int>(n), sf); }},
    {"Div_32s16s_Sfs", 3, false, [](void* const* p, std::int64_t n, int sf) { return vyxsDiv_32s16s_Sfs(static_cast<const Vyx16s*>(p[0]), static_cast<const Vyx32s*>(p[1]), static_cast<Vyx16s*>(p[2]), static_cast<int>(n), sf); }},
    {"MulC_32s_Sfs_L", 2, true, [](void* const* p, std::int64_t n, int sf) { return vyxsMulC_32s_Sfs_L(static_cast<const Vyx32s*>(p[0]), 3, static_cast<Vyx32s*>(p[1]), n, sf); }},
    {"MulC_32s_ISfs_L", 1, true, [](void* const* p, std::int64_t n, int sf) { return vyxsMulC_32s_ISfs_L(3, static_cast<Vyx32s*>(p[0]), n, sf); }},
    {"Mul_16u16s_Sfs", 3, false, [](void* const* p, std::int64_t n, int sf) { return vyxsMul_16u16s_Sfs(static_cast<const Vyx16u*>(p[0]), static_cast<const Vyx16s*>(p[1]), static_cast<Vyx16s*>(p[2]), static_cast<int>(n), sf); }},
    {"MulC_32f16s_Sfs", 2, false, [](void* const* p, std::int64_t n, int sf) { return vyxsMulC_32f16s_Sfs(static_cast<const Vyx32f*>(p[0]), 3.0f, static_cast<Vyx16s*>(p[1]), static_cast<int>(n), sf); }},
    {"MulC_Low_32f16s", 2, false, [](void* const* p, std::int64_t n, int) { return vyxsMulC_Low_32f16s(static_cast<const Vyx32f*>(p[0]), 3.0f, static_cast<Vyx16s*>(p[1]), static_cast<int>(n)); }},
    {"AddC_16s_I", 1, false, [](void* const* p, std::int64_t n, int) { return vyxsAddC_16s_I(3, static_cast<Vyx16s*>(p[0]), static_cast<int>(n)); }},
    {"SubC_16s_I", 1, false, [](void* const* p, std::int64_t n, int) { return vyxsSubC_16s_I(3, static_cast<Vyx16s*>(p[0]), static_cast<int>(n)); }},
    {"MulC_16s_I", 1, false, [](void* const* p, std::int64_t n, int) { return vyxsMulC_16s_I(3, static_cast<Vyx16s*>(p[0]), static_cast<int>(n)); }},
    {"Add_16s32s_I", 2, false, [](void* const* p, std::int64_t n, int) { return vyxsAdd_16s32s_I(static_cast<const Vyx16s*>(p[0]), static_cast<Vyx32s*>(p[1]), static_cast<int>(n)); }},
    {"Add_16u", 3, false, [](void* const* p, std::int64_t n, int) { return vyxsAdd_16u(static_cast<const Vyx16u*>(p[0]), static_cast<const Vyx16u*>(p[1]), static_cast<Vyx16u*>(p[2]), static_cast<int>(n)); }},
    {"Add_16s32f", 3, false, [](void* const* p, std::int64_t n, int) { return vyxsAdd_16s32f(static_cast<const Vyx16s*>(p[0]), static_cast<const Vyx16s*>(p[1]), static_cast<Vyx32f*>(p[2]), static_cast<int>(n)); }},
    {"Sub_16s32f", 3, false, [](void* const* p, std::int64_t n, int) { return vyxsSub_16s32f(static_cast<const Vyx16s*>(p[0]), static_cast<const Vyx16s*>(p[1]), static_cast<Vyx32f*>(p[2]), static_cast<int>(n)); }},
    {"Mul_16s32f", 3, false, [](void* const* p, std::int64_t n, int) { return vyxsMul_16s32f(static_cast<const Vyx16s*>(p[0]), static_cast<const Vyx16s*>(p[1]), static_cast<Vyx32f*>(p[2]), static_cast<int>(n)); }},
    {"Convert_32f24s_Sfs", 2, false, [](void* const* p, std::int64_t n, int sf) { return vyxsConvert_32f24s_Sfs(static_cast<const Vyx32f*>(p[0]), static_cast<Vyx24s*>(p[1]), static_cast<int>(n), sf); }},
    {"Convert_32f24u_Sfs", 2, false, [](void* const* p, std::int64_t n, int sf) { return vyxsConvert_32f24u_Sfs(static_cast<const Vyx32f*>(p[0]), static_cast<Vyx24u*>(p[1]), static_cast<int>(n), sf); }},
};
// clang-format on

void refusalCase(Input& in) {
  const Refusal& r = kRefusals[in.index(static_cast<int>(std::size(kRefusals)))];
  // A valid length with a null pointer, or a bad length with or without one.
  const bool validLength = in.flip();
  constexpr std::int64_t kWideBad[] = {0,
                                       -1,
                                       INT64_MIN,
                                       INT64_MIN + 1,
                                       -(std::int64_t{1} << 32),
                                       -(std::int64_t{1} << 32) + 3,
                                       INT32_MIN,
                                       -(std::int64_t{1} << 40) + 64};
  const std::int64_t len = validLength ? in.range(1, 64)
                           : r.wide    ? kWideBad[in.index(8)]
                                       : badLength(in);
  int nulls = in.byte() & ((1 << r.pointers) - 1);
  if (validLength && nulls == 0) nulls = 1 << in.index(r.pointers);
  const int sf = scaleFactor(in);
  // Room for 64 elements of any type, filled with bytes that no call would write.
  constexpr std::size_t kBytes = 64 * 8;
  std::unique_ptr<Memory> arrays[3];
  void* p[3] = {};
  for (int j = 0; j < r.pointers; ++j) {
    arrays[j] = arrayMemoryFor(in, kBytes, 1);
    std::memset(arrays[j]->data(), 0xA5, kBytes);
    if (!(nulls >> j & 1)) p[j] = arrays[j]->data();
  }
  const VyxStatus status = callUnder(mxcsrFor(Rounding::nearest), kForbidAll, r.name,
                                     [&] { return r.call(p, len, sf); });
  const VyxStatus want = nulls ? vyxStsNullPointer : vyxStsBadSize;
  require(status == want, "the refusal is not the header's", r.name, status);
  for (int j = 0; j < r.pointers; ++j) {
    require(arrays[j]->intact(), "a refused call wrote outside the arrays", r.name, j);
    const std::uint8_t* bytes = arrays[j]->data();
    require(std::all_of(bytes, bytes + kBytes, [](std::uint8_t b) { return b == 0xA5; }),
            "a refused call wrote", r.name, len);
  }
}

}  // namespace

void run(Input& in) {
  // The families after the first eight take the top values of the first byte, and the one
  // after it, 8 + its value mod 6: the kept inputs of the first eight have no such byte, and
  // those of 8 and 9 a second byte of 0 or 1, which read as they did when there were two.
  const int family = static_cast<int>(in.rangeOrWide(0, 7, 8, 13));
  if (family == 9) return overlapCase(in, static_cast<Rounding>(in.index(4)));
  if (family == 11) return floatSourceCase(in);
  if (family == 12) return integerToFloatCase(in);
  if (family == 13) return refusalCase(in);
  if (family < 4 || family == 8 || family == 10) {
    const Rounding caller = static_cast<Rounding>(in.index(4));
    if (family == 10)
      return integerCase(in, caller,
                         kMixedIntegerOps[in.index(static_cast<int>(std::size(kMixedIntegerOps)))],
                         3000, true);
    if (family == 8)
      return integerCase(in, caller,
                         kLaterIntegerOps[in.index(static_cast<int>(std::size(kLaterIntegerOps)))]);
    return integerCase(in, caller, kIntegerOps[in.index(static_cast<int>(std::size(kIntegerOps)))]);
  }
  if (family < 6) {
    const FloatToInteger& op =
        kFloatToInteger[in.index(static_cast<int>(std::size(kFloatToInteger)))];
    return op.isDouble ? floatToIntegerCase<double>(in, op) : floatToIntegerCase<float>(in, op);
  }
  if (family == 6) {
    const ToFloat& op = kToFloat[in.index(static_cast<int>(std::size(kToFloat)))];
    return op.toDouble ? toFloatCase<double>(in, op) : toFloatCase<float>(in, op);
  }
  halfCase(in);
}

}  // namespace vyx::fuzz
