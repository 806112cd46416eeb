// The vector layer against results of the AVX-512 instructions recorded on a processor that has
// them (tests/simd/data). Both backends must reproduce every row: the native one is the
// instruction itself, the portable one its model.
//
// Rows of one operation are packed into the lanes of a vector, several to a vector, so that a
// result in the wrong lane shows as well.
#include "instruction_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "simd/ops.h"
#include "support/fp_environment.h"

// The recorded rows, built into the program.
__asm__(
    ".section .rodata\n"
    "vyxFloat32ArithRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/float32_arith.tsv\"\n.byte 0\n"
    "vyxFloat64ArithRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/float64_arith.tsv\"\n.byte 0\n"
    "vyxFlushedArithRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/flushed_arith.tsv\"\n.byte 0\n"
    "vyxConvertRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/convert_same_width.tsv\"\n.byte 0\n"
    "vyxIntegerRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/integer.tsv\"\n.byte 0\n"
    "vyxPermuteRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/permute.tsv\"\n.byte 0\n"
    "vyxSelectRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/select.tsv\"\n.byte 0\n"
    ".text\n");
// The brackets are left empty because the linker supplies the addresses of the labels above. The
// zero byte after each file ends it as a C string, so turning an array into a string_view finds
// its length there; without it the scan would run on into the next file's rows.
extern "C" const char vyxFloat32ArithRows[], vyxFloat64ArithRows[], vyxFlushedArithRows[],
    vyxConvertRows[], vyxIntegerRows[], vyxPermuteRows[], vyxSelectRows[];

namespace {

namespace simd = vyx::simd;
using simd::Rounding;

using vyx::test::Row;
using vyx::test::rowsByOperation;

// Results are compared as these integers and not as floating-point values: +0 and -0 then count as
// different, and a NaN equals another when its sign and payload agree too.
template <class T>
using Bits = simd::UnsignedOf<T>;

// Takes the first kLanes<T> entries of bits, which must hold at least that many, and cuts each to
// the lane's width. The patterns stay integers until the bitCast, so no scalar floating-point step
// can alter a signalling NaN on the way.
template <class T>
simd::Vec<T> fromBits(const std::vector<std::uint64_t>& bits) {
  alignas(64) Bits<T> lanes[simd::kLanes<T>];
  for (int k = 0; k < simd::kLanes<T>; ++k) lanes[k] = static_cast<Bits<T>>(bits[k]);
  return simd::bitCast<T>(simd::load(lanes));
}

// The inverse of fromBits. The lanes are unsigned, so they widen with zeros: a 16-bit lane of -1
// becomes ffff, as the rows write it, and not sixteen f digits.
template <class T>
std::vector<std::uint64_t> toBits(simd::Vec<T> v) {
  alignas(64) Bits<T> lanes[simd::kLanes<T>];
  simd::store(lanes, simd::bitCast<Bits<T>>(v));
  return {lanes, lanes + simd::kLanes<T>};
}

// Runs kernel over the rows in vectors of kLanes<In> rows: input j of lane k is
// rows[k].values[j]. The kernel returns the result bits of each lane.
template <class In>
void checkLanewise(
    const std::string& key, const std::vector<Row>& rows, int inputs,
    const std::function<std::vector<std::uint64_t>(const std::vector<simd::Vec<In>>&)>& kernel) {
  // With 16 lanes and 20 rows, the first pass takes rows 0 to 15 and the second rows 16 to 19 in
  // lanes 0 to 3.
  constexpr int n = simd::kLanes<In>;
  for (std::size_t first = 0; first < rows.size(); first += n) {
    std::vector<simd::Vec<In>> operands;
    for (int j = 0; j < inputs; ++j) {
      std::vector<std::uint64_t> lanes(n);
      // Past the last row its operands are repeated, so that a short last vector still holds valid
      // input in its spare lanes. The results of those lanes are not compared.
      for (int k = 0; k < n; ++k) lanes[k] = rows[std::min(first + k, rows.size() - 1)].values[j];
      operands.push_back(fromBits<In>(lanes));
    }
    // The kernel has to return a value for each lane that holds a row, since result[k] below is
    // not checked against the size. A kernel that widens must therefore join its two halves.
    const auto result = kernel(operands);
    for (int k = 0; k < n && first + k < rows.size(); ++k) {
      const Row& row = rows[first + k];
      // The result follows the operands, so inputs is also its index: a two-operand row has it at
      // values[2]. A wrong count would compare against an operand. A failure leaves this function
      // alone; the caller goes on with its next operation.
      ASSERT_EQ(result[k], row.values[inputs])
          << key << " of " << std::hex << row.values[0] << (inputs > 1 ? " " : "")
          << (inputs > 1 ? row.values[1] : 0) << " in lane " << std::dec << k;
    }
  }
}

// One entry of 0 or 1 for each lane, the form in which the rows record a comparison's result.
template <class T>
std::vector<std::uint64_t> maskBits(simd::Mask<T> m) {
  std::vector<std::uint64_t> bits(simd::kLanes<T>);
  for (int k = 0; k < simd::kLanes<T>; ++k) bits[k] = m.test(k);
  return bits;
}

// A result kept in memory, so that every lane of it is computed.
template <class R>
void keep(const R& r) {
  // The asm emits no instruction. Its memory operand forces the whole of r to be stored, and
  // volatile keeps the statement although nothing uses its result.
  __asm__ volatile("" : : "m"(r) : "memory");
}

// Sets the control register's rounding to r for the life of the scope (flags cleared).
class ControlRounding {
 public:
  // The old value is read in the initializer, before the body replaces it. The bits in extra are
  // added to the new value; the flush tests pass their two mode bits here.
  explicit ControlRounding(Rounding r, std::uint32_t extra = 0) : saved_(_mm_getcsr()) {
    // The rounding field of MXCSR is bits 13 and 14, so the cast relies on the enumerators having
    // the field's own codes: 0 nearest, 1 down, 2 up, 3 toward zero. Rounding up thus sets 0x4000.
    _mm_setcsr(vyx::test::kDefaultMxcsr | extra | (static_cast<std::uint32_t>(r) << 13));
  }
  // Restores the flags along with the modes, so what an operation raised inside the scope is gone
  // afterwards. The kernels compute their return value while the object lives, hence under its
  // rounding.
  ~ControlRounding() { _mm_setcsr(saved_); }

 private:
  // The whole control register as the constructor found it, not just its rounding field.
  std::uint32_t saved_;
};

// Calls f once for each rounding, as a template argument, because embedded rounding has to be
// known at compile time. The string is the suffix that the row keys carry for it, as in "add rn".
template <class F>
void forEachRounding(F f) {
  f.template operator()<Rounding::nearest>("rn");
  f.template operator()<Rounding::down>("rd");
  f.template operator()<Rounding::up>("ru");
  f.template operator()<Rounding::towardZero>("rz");
}

// Calls f with the indices as template arguments, from left to right, which is how an immediate
// can run through its values. Each index makes its own instantiation; an empty sequence calls
// nothing.
template <int... kIndices, class F>
void forEachIndex(std::integer_sequence<int, kIndices...>, F f) {
  (f.template operator()<kIndices>(), ...);
}

using Rows = vyx::test::FpEnvironmentTest;

// ---- Floating-point arithmetic ----

template <class T>
void checkFloatArithmetic(const char* recorded) {
  using V = simd::Vec<T>;
  using Operands = std::vector<V>;
  // Grouping leaves the rows as views into the recorded text, so that text must outlive this map.
  // The embedded files last as long as the program.
  const auto rows = rowsByOperation(recorded);
  // Counts a row once for each kernel that runs over it, so a key used by two kernels adds its
  // rows twice.
  int checked = 0;
  // Looks up one key and runs one kernel over its rows. A missing key is a failure, so an
  // operation lost from the data cannot pass unnoticed; the return it causes leaves the lambda
  // alone, and the keys after it are still checked.
  auto check = [&](const std::string& key, int inputs, auto kernel) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    checkLanewise<T>(key, found->second, inputs, kernel);
    checked += static_cast<int>(found->second.size());
  };
  forEachRounding([&]<Rounding kR>(const char* name) {
    const std::string r = name;
    // Embedded rounding, under another rounding in the control register, and the plain
    // operation under the control register's rounding.
    constexpr auto kOther = static_cast<Rounding>((static_cast<int>(kR) + 1) % 4);
    // The control register is set one code further, wrapping at four: up (2) runs under toward
    // zero (3), and toward zero under nearest (0). A form that ignored its own rounding would then
    // miss the inexact rows.
    check("add " + r, 2, [](const Operands& v) {
      ControlRounding mode(kOther);
      return toBits(simd::addRounded<kR>(v[0], v[1]));
    });
    // Sum and product go through named functions here and not through + and *. A compiler may swap
    // the operands of those operators, and where both are NaNs the instruction returns the first,
    // so a swap would change the bits.
    check("add " + r, 2, [](const Operands& v) {
      ControlRounding mode(kR);
      return toBits(simd::addOrdered(v[0], v[1]));
    });
    check("sub " + r, 2, [](const Operands& v) {
      ControlRounding mode(kOther);
      return toBits(simd::subRounded<kR>(v[0], v[1]));
    });
    // Subtraction and division do not commute, so the plain operators serve for them.
    check("sub " + r, 2, [](const Operands& v) {
      ControlRounding mode(kR);
      return toBits(v[0] - v[1]);
    });
    check("mul " + r, 2, [](const Operands& v) {
      ControlRounding mode(kOther);
      return toBits(simd::mulRounded<kR>(v[0], v[1]));
    });
    check("mul " + r, 2, [](const Operands& v) {
      ControlRounding mode(kR);
      return toBits(simd::mulOrdered(v[0], v[1]));
    });
    check("div " + r, 2, [](const Operands& v) {
      ControlRounding mode(kOther);
      return toBits(simd::divRounded<kR>(v[0], v[1]));
    });
    check("div " + r, 2, [](const Operands& v) {
      ControlRounding mode(kR);
      return toBits(v[0] / v[1]);
    });
    // With one input, the recorded result is values[1].
    check("sqrt " + r, 1, [](const Operands& v) {
      ControlRounding mode(kOther);
      return toBits(simd::sqrtRounded<kR>(v[0]));
    });
    check("sqrt " + r, 1, [](const Operands& v) {
      ControlRounding mode(kR);
      return toBits(simd::sqrt(v[0]));
    });
    // Three operands, a, b and c, with the result of a b + c at values[3]. The failure message
    // shows a and b.
    check("fmadd " + r, 3, [](const Operands& v) {
      ControlRounding mode(kOther);
      return toBits(simd::mulAddRounded<kR>(v[0], v[1], v[2]));
    });
    check("fmadd " + r, 3, [](const Operands& v) {
      ControlRounding mode(kR);
      return toBits(simd::mulAdd(v[0], v[1], v[2]));
    });
    // c - (-a) b rounds as a b + c; a NaN a, the first, passes on with its own sign, -a's.
    // Opaque, so that the compiler cannot fold the two negations into the plain fused step.
    check("fmadd " + r, 3, [](const Operands& v) {
      // With a = 2, b = 3, c = 1 this computes 1 - (-2)(3) = 7, the same as 2 * 3 + 1. The select
      // turns the sign back where a is a NaN; a NaN from b or c was never negated and stays as it
      // is.
      const V got = simd::opaque(simd::negMulAddRounded<kR>(simd::opaque(-v[0]), v[1], v[2]));
      return toBits(simd::select(simd::isNaN(v[0]), -got, got));
    });
    // a b - (-c) rounds as a b + c; a NaN c passes on with its own sign, -c's, where a and b
    // are numbers.
    check("fmadd " + r, 3, [](const Operands& v) {
      // With a = 2, b = 3, c = 1 this computes 2 * 3 - (-1) = 7, again the recorded sum.
      const V got = simd::opaque(simd::mulSubRounded<kR>(v[0], v[1], simd::opaque(-v[2])));
      // The order of the selects matters: a NaN in a or b takes precedence over one in c and was
      // not negated, so it must be ruled out before the sign is turned back for c.
      return toBits(simd::select(simd::isNaN(v[0]) | simd::isNaN(v[1]), got,
                                 simd::select(simd::isNaN(v[2]), -got, got)));
    });
  });
  // Minimum, maximum and comparison do not round, so they need no ControlRounding, and their rows
  // have "-" in place of a rounding. The quiet minimum is held to the same rows as min: it may
  // differ in flags but not in bits.
  check("min -", 2, [](const Operands& v) { return toBits(simd::min(v[0], v[1])); });
  check("min -", 2, [](const Operands& v) { return toBits(simd::minQuiet(v[0], v[1])); });
  check("max -", 2, [](const Operands& v) { return toBits(simd::max(v[0], v[1])); });
  // The instruction's predicate has five bits, hence 32 values. The key has it in decimal, and the
  // same number becomes the template argument.
  forEachIndex(std::make_integer_sequence<int, 32>{}, [&]<int kPredicate>() {
    check("cmp " + std::to_string(kPredicate), 2, [](const Operands& v) {
      return maskBits(simd::compare<static_cast<simd::Compare>(kPredicate)>(v[0], v[1]));
    });
  });
  // Guards against a data file that still has its keys but has lost most of its rows, which the
  // comparisons alone would accept.
  EXPECT_GT(checked, 50000);
}

// Both precisions run the same list of keys, so an operation added to checkFloatArithmetic needs
// rows in both files.
TEST_F(Rows, SinglePrecisionArithmetic) { checkFloatArithmetic<float>(vyxFloat32ArithRows); }
TEST_F(Rows, DoublePrecisionArithmetic) { checkFloatArithmetic<double>(vyxFloat64ArithRows); }

// The fused forms with a negated product or addend are the same rounding of other signs.
TEST_F(Rows, FusedFormsAgreeWithTheirSigns) {
  // The exact product is (1 + 2^-23)(1 - 2^-23) = 1 - 2^-46. A fused step keeps that last term,
  // while rounding the product first loses it.
  const auto a = simd::broadcast(1.0f + 0x1p-23f), b = simd::broadcast(1.0f - 0x1p-23f),
             one = simd::broadcast(1.0f);
  // a b - 1 = -2^-46.
  EXPECT_EQ(simd::extract(simd::mulSub(a, b, one), 0), -0x1p-46f);
  // 1 - a b = 2^-46.
  EXPECT_EQ(simd::extract(simd::negMulAdd(a, b, one), 0), 0x1p-46f);
  // -(a b) - (-1) is 1 - a b again, so it has the same value as the line before.
  EXPECT_EQ(simd::extract(simd::negMulSub(a, b, -one), 0), 0x1p-46f);
  // Floats just below 1 are 2^-24 apart, so 1 - 2^-46 is far nearer to 1 than to its neighbour,
  // and the difference is exactly 0. This shows that the operands do tell fused from unfused.
  EXPECT_EQ(simd::extract(a * b - one, 0), 0.0f);  // unfused, the product rounds to 1
}

// The quiet minimum keeps min's rule and leaves the flags alone, for quiet and signalling NaNs.
TEST_F(Rows, QuietMinimumRaisesNoFlag) {
  const auto quiet = simd::broadcast(std::numeric_limits<float>::quiet_NaN());
  const auto signalling = simd::broadcast(std::numeric_limits<double>::signaling_NaN());
  // The six exception flags, bits 0 to 5, are sticky: one left by earlier work would still be set
  // at the check below.
  _mm_setcsr(_mm_getcsr() & ~0x3FU);
  const auto a = simd::minQuiet(quiet, simd::broadcast(1.0f));
  const auto b = simd::minQuiet(simd::broadcast(2.0), signalling);
  // Read before the extractions and isnan, so that the flags are those of the two minimums.
  EXPECT_EQ(_mm_getcsr() & 0x3FU, 0U);
  // Min's rule returns the second operand as soon as either is a NaN: of (NaN, 1) that is 1, and
  // of (2, NaN) the NaN.
  EXPECT_EQ(simd::extract(a, 0), 1.0f);
  EXPECT_TRUE(std::isnan(simd::extract(b, 0)));
}

// The invalid flag, which the rows do not record, as the instructions raise it: for a signalling
// NaN operand of an arithmetic operation or a comparison, behind a quiet one too, and for a quiet
// one where the predicate signals and in a minimum; the forms with embedded rounding raise
// none. The operands in every lane, and every lane of the result kept, so that the compiler
// computes them all, as a kernel does.
TEST_F(Rows, InvalidFlagOfNaNOperands) {
  using V = simd::Vec<float>;
  const float quiet = std::numeric_limits<float>::quiet_NaN();
  const float signalling = std::numeric_limits<float>::signaling_NaN();
  // The two flags say which kinds of NaN the pair contains; both are set when it has one of each.
  struct Operands {
    float a, b;
    bool signalling, quiet;
  };
  // The NaN stands first in some pairs and second in others, so that an operation looking at one
  // operand alone is found out. The last pair has no NaN and must leave the flag down.
  const Operands operands[] = {{signalling, 1.0f, true, false}, {1.0f, signalling, true, false},
                               {quiet, signalling, true, true}, {quiet, 1.0f, false, true},
                               {2.0f, quiet, false, true},      {1.0f, 2.0f, false, false}};
  // The operation is a plain function pointer, so the lambdas below cannot capture; they hand
  // their result to keep instead of returning it.
  struct Case {
    const char* name;
    void (*op)(V, V);
    bool bySignalling, byQuiet;
  };
  // The last two columns say whether a signalling and whether a quiet NaN raises the flag. The
  // predicates less and lessOS order numbers alike and differ in the second column.
  const Case cases[] = {
      {"add", [](V a, V b) { keep(a + b); }, true, false},
      {"sub", [](V a, V b) { keep(a - b); }, true, false},
      {"mul", [](V a, V b) { keep(a * b); }, true, false},
      {"div", [](V a, V b) { keep(a / b); }, true, false},
      {"min", [](V a, V b) { keep(simd::min(a, b)); }, true, true},
      {"addRounded", [](V a, V b) { keep(simd::addRounded<Rounding::nearest>(a, b)); }, false,
       false},
      {"less", [](V a, V b) { keep(simd::less(a, b)); }, true, false},
      {"lessOS", [](V a, V b) { keep(simd::compare<simd::Compare::lessOS>(a, b)); }, true, true}};
  for (const Case& c : cases)
    for (const Operands& o : operands) {
      V a = simd::broadcast(o.a), b = simd::broadcast(o.b);
      // The compiler must assume that this statement changed both vectors, so it cannot work out
      // the operation from the constants at compile time, where no flag would be raised.
      __asm__ volatile("" : "+m"(a), "+m"(b));
      // Cleared once the operands are in place, directly before the operation, so that nothing but
      // the operation can account for a flag.
      _mm_setcsr(_mm_getcsr() & ~0x3FU);
      c.op(a, b);
      // Bit 0 is the invalid flag. Others, such as inexact, may be raised and are not looked at.
      const bool raised = (_mm_getcsr() & 0x01U) != 0;
      // For the pair (quiet, signalling), less is expected to raise the flag because of the second
      // operand; for (quiet, 1) it is not, whereas lessOS and min are.
      EXPECT_EQ(raised, (o.signalling && c.bySignalling) || (o.quiet && c.byQuiet))
          << c.name << " of " << o.a << ", " << o.b;
    }
}

// ---- Flush-to-zero and denormals-are-zero ----

TEST_F(Rows, FlushedArithmetic) {
  // The keys of this file begin with the element type, as in "f32 add -".
  const auto rows = rowsByOperation(vyxFlushedArithRows);
  constexpr std::uint32_t kFlush = 0x8040;  // flush-to-zero and denormals-are-zero
  // The mode is set inside the wrapped kernel, around each vector, so the packing of operands and
  // the comparison of results run with denormals intact. Set for the whole test, it could alter
  // floating-point work outside the kernel.
  auto run = [&]<class T, class In = T>(const std::string& key, int inputs, auto kernel) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    checkLanewise<In>(key, found->second, inputs, [&](const std::vector<simd::Vec<In>>& v) {
      ControlRounding mode(Rounding::nearest, kFlush);
      return kernel(v);
    });
  };
  using F = std::vector<simd::Vec<float>>;
  using D = std::vector<simd::Vec<double>>;
  run.operator()<float>("f32 add -", 2,
                        [](const F& v) { return toBits(simd::addOrdered(v[0], v[1])); });
  run.operator()<float>("f32 mul -", 2,
                        [](const F& v) { return toBits(simd::mulOrdered(v[0], v[1])); });
  // Both minimums must treat denormals alike, so they share a key.
  run.operator()<float>("f32 min -", 2, [](const F& v) { return toBits(simd::min(v[0], v[1])); });
  run.operator()<float>("f32 min -", 2,
                        [](const F& v) { return toBits(simd::minQuiet(v[0], v[1])); });
  run.operator()<float>("f32 sqrt -", 1, [](const F& v) { return toBits(simd::sqrt(v[0])); });
  run.operator()<float>("f32 cmp 1", 2, [](const F& v) {
    return maskBits(simd::compare<simd::Compare::lessOS>(v[0], v[1]));
  });
  run.operator()<float>("f32 cvtps_epi32 -", 1,
                        [](const F& v) { return toBits(simd::convertTo<std::int32_t>(v[0])); });
  run.operator()<double>("f64 add -", 2,
                         [](const D& v) { return toBits(simd::addOrdered(v[0], v[1])); });
  run.operator()<double>("f64 mul -", 2,
                         [](const D& v) { return toBits(simd::mulOrdered(v[0], v[1])); });
  run.operator()<double>("f64 sqrt -", 1, [](const D& v) { return toBits(simd::sqrt(v[0])); });
  // Eight doubles narrow to half a vector of floats. The same input fills both halves, and the
  // first eight results are kept, one for each row.
  run.operator()<double>("f64 cvtpd_ps -", 1, [](const D& v) {
    auto bits = toBits(simd::narrowToFloat(v[0], v[0]));
    bits.resize(8);
    return bits;
  });
}

// The operations that no recorded row covers with both bits set, against the rule that the
// recorded ones follow: a denormal operand is read as a zero of its sign (so a minimum or
// maximum returns that zero, of two zeros the second operand, and a compare or conversion sees
// the zero); a result below the normal range after rounding is written as a zero of its sign;
// sign operations and blends move bits and are untouched. Operands, then the result; a
// compare's result is its mask bit.
constexpr const char* kFlushedByTheRule = R"(
max32 - 00000001 3f800000 3f800000
max32 - 00000001 bf800000 00000000
max32 - 807fffff bf800000 80000000
max32 - 00000001 80000001 80000000
max32 - 80000001 00000002 00000000
min64 - 0000000000000001 3ff0000000000000 0000000000000000
min64 - 800fffffffffffff 0000000000000000 0000000000000000
min64 - 3ff0000000000000 8000000000000001 8000000000000000
max64 - 8000000000000001 bff0000000000000 8000000000000000
max64 - 0000000000000001 8000000000000000 8000000000000000
sub32 - 00000003 00000001 00000000
sub32 - 00800001 00800000 00000000
sub32 - 80800001 80800000 80000000
sub32 - 3f800000 00000001 3f800000
div32 - 00000001 3f800000 00000000
div32 - 3f800000 00000001 7f800000
div32 - 3f800000 80000001 ff800000
div32 - 00800000 40000000 00000000
div64 - 0010000000000000 4000000000000000 0000000000000000
fmadd32 - 1c800000 1c800000 00000000 00000000
fmadd32 - 00000001 7f7fffff 00000000 00000000
fmadd32 - 3f800000 3f800000 00000001 3f800000
cmp32 0 00000001 80000000 1
cmp32 0 00000001 00000002 1
cmp32 2 00000002 00000001 1
cmp32 4 00000001 00000000 0
cmp32 13 80000001 00000000 1
cmp32 14 00000001 80000001 0
cmp64 1 8000000000000001 0000000000000000 0
cmp64 0 0000000000000001 8000000000000000 1
cvtps_epi32 ru 00000001 00000000
cvtps_epi32 rd 80000001 00000000
cvtps_epi32 ru 00800000 00000001
cvtps_epu32 ru 00000001 00000000
cvtpd_epi64 rd 8000000000000001 0000000000000000
cvtpd_epu64 ru 0000000000000001 0000000000000000
cvtps_pd - 00000001 0000000000000000
cvtps_pd - 807fffff 8000000000000000
cvtps_pd - 00800000 3810000000000000
roundscale32 ru 00000001 00000000
roundscale32 rd 80000001 80000000
reduce32 rn 00000001 00000000
abs32 - 80000001 00000001
neg32 - 00000001 80000001
blend32 - 00000001 3f800000 00000001
)";

TEST_F(Rows, FlushedByTheRule) {
  // A copy, because the separators are rewritten in place. It has to stay alive and unchanged
  // after parsing: the rows hold views into it.
  std::string table = kFlushedByTheRule;
  // The parser splits at tabs, while the table is written with spaces for reading. Exactly one
  // space may stand between fields, since an empty field would move the operation or its control.
  std::replace(table.begin(), table.end(), ' ', '\t');
  const auto rows = rowsByOperation(table);
  constexpr std::uint32_t kFlush = 0x8040;  // flush-to-zero and denormals-are-zero
  // Compared at the end with the number of rows in the table, so each key has to be run exactly
  // once.
  int checked = 0;
  auto run = [&]<class In>(const std::string& key, int inputs, auto kernel) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    checkLanewise<In>(key, found->second, inputs, [&](const std::vector<simd::Vec<In>>& v) {
      ControlRounding mode(Rounding::nearest, kFlush);
      return kernel(v);
    });
    checked += static_cast<int>(found->second.size());
  };
  using F = std::vector<simd::Vec<float>>;
  using D = std::vector<simd::Vec<double>>;
  // Example: 00000001 against bf800000 is max(+0, -1), so the result is 00000000 and not the
  // denormal that went in.
  run.operator()<float>("max32 -", 2, [](const F& v) { return toBits(simd::max(v[0], v[1])); });
  // Example: 1 against the denormal 8000000000000001 is min(1, -0), which returns the zero with
  // its sign, 8000000000000000.
  run.operator()<double>("min64 -", 2, [](const D& v) { return toBits(simd::min(v[0], v[1])); });
  run.operator()<double>("max64 -", 2, [](const D& v) { return toBits(simd::max(v[0], v[1])); });
  // Example: 00800001 - 00800000 has two normal operands, but their difference is the smallest
  // denormal, so the result is flushed to 00000000.
  run.operator()<float>("sub32 -", 2, [](const F& v) { return toBits(v[0] - v[1]); });
  // Example: 3f800000 / 00000001 becomes 1 / +0, infinity, and the denormal 80000001 as divisor
  // gives minus infinity.
  run.operator()<float>("div32 -", 2, [](const F& v) { return toBits(v[0] / v[1]); });
  run.operator()<double>("div64 -", 2, [](const D& v) { return toBits(v[0] / v[1]); });
  // Example: 1c800000 is 2^-70, whose square, 2^-140, lies below the smallest normal float,
  // 2^-126, and is written as zero.
  run.operator()<float>("fmadd32 -", 3,
                        [](const F& v) { return toBits(simd::mulAdd(v[0], v[1], v[2])); });
  // The predicates that the table uses, for either width. A row with another predicate needs its
  // number added here; until then the count at the end fails.
  forEachIndex(std::integer_sequence<int, 0, 1, 2, 4, 13, 14>{}, [&]<int kPredicate>() {
    const std::string suffix = " " + std::to_string(kPredicate);
    // Not every predicate has rows for both widths, and run treats a missing key as a failure, so
    // the key is looked up first.
    if (rows.contains("cmp32" + suffix))
      run.operator()<float>("cmp32" + suffix, 2, [](const F& v) {
        return maskBits(simd::compare<static_cast<simd::Compare>(kPredicate)>(v[0], v[1]));
      });
    if (rows.contains("cmp64" + suffix))
      run.operator()<double>("cmp64" + suffix, 2, [](const D& v) {
        return maskBits(simd::compare<static_cast<simd::Compare>(kPredicate)>(v[0], v[1]));
      });
  });
  // The rounding is part of the conversion while the control register stays at nearest. The
  // smallest normal, 00800000, rounds up to 1; the denormal 00000001 is read as 0 and stays 0.
  run.operator()<float>("cvtps_epi32 ru", 1, [](const F& v) {
    return toBits(simd::convertTo<std::int32_t, Rounding::up>(v[0]));
  });
  run.operator()<float>("cvtps_epi32 rd", 1, [](const F& v) {
    return toBits(simd::convertTo<std::int32_t, Rounding::down>(v[0]));
  });
  run.operator()<float>("cvtps_epu32 ru", 1, [](const F& v) {
    return toBits(simd::convertTo<std::uint32_t, Rounding::up>(v[0]));
  });
  run.operator()<double>("cvtpd_epi64 rd", 1, [](const D& v) {
    return toBits(simd::convertTo<std::int64_t, Rounding::down>(v[0]));
  });
  run.operator()<double>("cvtpd_epu64 ru", 1, [](const D& v) {
    return toBits(simd::convertTo<std::uint64_t, Rounding::up>(v[0]));
  });
  // Sixteen floats widen to two vectors of eight doubles. Joining them, lower half first, gives
  // one result for each input lane, as checkLanewise expects.
  run.operator()<float>("cvtps_pd -", 1, [](const F& v) {
    auto bits = toBits(simd::widenLower(v[0]));
    const auto upper = toBits(simd::widenUpper(v[0]));
    bits.insert(bits.end(), upper.begin(), upper.end());
    return bits;
  });
  // Immediates: M = 0, the rounding in bits 0-1, no flag.
  run.operator()<float>("roundscale32 ru", 1,
                        [](const F& v) { return toBits(simd::roundScale<0x0A>(v[0])); });
  // The denormal 80000001 is read as -0, so rounding down gives -0 and not -1.
  run.operator()<float>("roundscale32 rd", 1,
                        [](const F& v) { return toBits(simd::roundScale<0x09>(v[0])); });
  run.operator()<float>("reduce32 rn", 1,
                        [](const F& v) { return toBits(simd::reduce<0x08>(v[0])); });
  // Clears the sign bit and nothing else: 80000001 gives 00000001, where an arithmetic operation
  // would have given a zero.
  run.operator()<float>("abs32 -", 1, [](const F& v) { return toBits(simd::abs(v[0])); });
  run.operator()<float>("neg32 -", 1, [](const F& v) { return toBits(-v[0]); });
  // The mask takes the first operand in every lane, so the denormal must come through unchanged.
  run.operator()<float>("blend32 -", 2, [](const F& v) {
    return toBits(simd::select(simd::allLanes<float>(), v[0], v[1]));
  });
  // The raw string opens with a line break before its first row, and each row ends with one, so
  // the breaks less one are the rows. A row that no run call above covers makes the counts differ.
  EXPECT_EQ(checked, static_cast<int>(std::count(table.begin(), table.end(), '\n')) - 1);
}

// ---- Conversions between floats and integers of one width ----

TEST_F(Rows, ConversionsOfOneWidth) {
  const auto rows = rowsByOperation(vyxConvertRows);
  auto check = [&]<class In>(const std::string& key, auto kernel) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    checkLanewise<In>(key, found->second, 1, kernel);
  };
  using F = std::vector<simd::Vec<float>>;
  using D = std::vector<simd::Vec<double>>;
  using I32 = std::vector<simd::Vec<std::int32_t>>;
  using U32 = std::vector<simd::Vec<std::uint32_t>>;
  using I64 = std::vector<simd::Vec<std::int64_t>>;
  using U64 = std::vector<simd::Vec<std::uint64_t>>;
  // Some conversions take their rounding as a template argument and others from the control
  // register; the signed single-precision one is tried both ways against the same rows.
  forEachRounding([&]<Rounding kR>(const char* name) {
    const std::string r = name;
    check.operator()<float>("cvtps_epi32 " + r, [](const F& v) {
      return toBits(simd::convertTo<std::int32_t, kR>(v[0]));
    });
    check.operator()<float>("cvtps_epi32 " + r, [](const F& v) {
      ControlRounding mode(kR);
      return toBits(simd::convertTo<std::int32_t>(v[0]));
    });
    check.operator()<float>("cvtps_epu32 " + r, [](const F& v) {
      return toBits(simd::convertTo<std::uint32_t, kR>(v[0]));
    });
    check.operator()<double>("cvtpd_epi64 " + r, [](const D& v) {
      return toBits(simd::convertTo<std::int64_t, kR>(v[0]));
    });
    check.operator()<double>("cvtpd_epu64 " + r, [](const D& v) {
      ControlRounding mode(kR);
      return toBits(simd::convertTo<std::uint64_t>(v[0]));
    });
    check.operator()<std::int32_t>(
        "cvtepi32_ps " + r, [](const I32& v) { return toBits(simd::convertTo<float, kR>(v[0])); });
    // The unsigned sources have their own rows: a lane with its top bit set is a large number here
    // and a negative one in the signed conversion.
    check.operator()<std::uint32_t>("cvtepu32_ps " + r, [](const U32& v) {
      ControlRounding mode(kR);
      return toBits(simd::convertTo<float>(v[0]));
    });
    check.operator()<std::int64_t>("cvtepi64_pd " + r, [](const I64& v) {
      ControlRounding mode(kR);
      return toBits(simd::convertTo<double>(v[0]));
    });
    check.operator()<std::uint64_t>(
        "cvtepu64_pd " + r, [](const U64& v) { return toBits(simd::convertTo<double, kR>(v[0])); });
    // Rows go in eight at a time, one for each double, so the lower eight of the narrowed floats
    // are the ones to compare.
    check.operator()<double>("cvtpd_ps " + r, [](const D& v) {
      ControlRounding mode(kR);
      auto bits = toBits(simd::narrowToFloat(v[0], v[0]));
      bits.resize(8);
      return bits;
    });
  });
  // Truncation has a fixed direction, so its rows carry "-" and appear once, outside the loop over
  // roundings.
  check.operator()<float>("cvttps_epi32 -",
                          [](const F& v) { return toBits(simd::truncateTo<std::int32_t>(v[0])); });
  check.operator()<float>("cvttps_epu32 -",
                          [](const F& v) { return toBits(simd::truncateTo<std::uint32_t>(v[0])); });
  check.operator()<double>("cvttpd_epi64 -",
                           [](const D& v) { return toBits(simd::truncateTo<std::int64_t>(v[0])); });
  check.operator()<double>(
      "cvttpd_epu64 -", [](const D& v) { return toBits(simd::truncateTo<std::uint64_t>(v[0])); });
  // The masked truncation keeps the rows' results in its lanes and 0 in the others.
  const simd::Mask<double> alternate = simd::maskOf<double>(0x5A);
  // The mask 0x5A is 01011010 in binary, so lanes 1, 3, 4 and 6 are converted and the others must
  // be 0.
  check.operator()<double>("cvttpd_epi64 -", [&](const D& v) {
    const auto kept = toBits(simd::truncateTo<std::int64_t>(v[0]));
    auto got = toBits(simd::truncateToMasked<std::int64_t>(alternate, v[0]));
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(got[k], alternate.test(k) ? kept[k] : 0U) << k;
      // After its own check, each lane gets the unmasked result. Without this, checkLanewise would
      // compare the zeroed lanes with their rows and fail.
      got[k] = kept[k];
    }
    return got;
  });
  // The rows hold single precision lanes, of which widenLower reads the lower half.
  const auto& widen = rows.at("cvtps_pd -");
  // The rows are taken one at a time, each broadcast, so that any lane of the lower half can stand
  // for it; lane 3 is read.
  for (const Row& row : widen) {
    const auto v = simd::broadcast(std::bit_cast<float>(static_cast<std::uint32_t>(row.values[0])));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(simd::extract(simd::widenLower(v), 3)), row.values[1])
        << std::hex << row.values[0];
  }
}

// The exception flags of the float to integer conversions, in both backends as the
// instructions raise them: invalid for a NaN or a value whose rounding leaves the integer's
// range, else inexact for a value that the rounding changed; the forms rounded as told raise
// nothing.
template <class I, class F>
std::uint32_t flagsOfConversion(F x, bool truncate) {
  // Bits 0 and 5 of MXCSR.
  constexpr std::uint32_t kInvalid = 0x01, kInexact = 0x20;
  // Handled first because a NaN compares false with both bounds below and would pass for a value
  // in range.
  if (std::isnan(x)) return kInvalid;
  // An 80-bit long double holds every 64-bit integer exactly, which a double does not: there the
  // largest int64 would become 2^63, and an input of 2^63 would seem to fit. nearbyint follows the
  // current rounding mode, by default ties to even, so 2.5 becomes 2.
  const long double r = truncate ? std::trunc(static_cast<long double>(x))
                                 : std::nearbyint(static_cast<long double>(x));
  // The rounded value is tested, not x. For an unsigned target -0.4 rounds to zero and fits, while
  // -0.6 rounds to -1 and is invalid; truncated, -0.6 becomes zero and fits as well.
  if (r < static_cast<long double>(std::numeric_limits<I>::min()) ||
      r > static_cast<long double>(std::numeric_limits<I>::max()))
    return kInvalid;
  // For 2.5 the integer is 2, so the conversion was inexact; for 2 nothing is raised.
  return r != x ? kInexact : 0;
}

template <class I, class F>
void checkConversionFlags() {
  using L = std::numeric_limits<F>;
  // Chosen around the edges of the four integer types: 2^31 is too large for int32 but fits
  // uint32, -2^31 is the lowest int32, 2^63 is too large for int64 but fits uint64, and 2^64 fits
  // neither.
  const F values[] = {F(0),          -F(0),          F(2),           F(2.5),
                      F(-2.5),       F(-0.4),        F(-0.6),        F(-1),
                      F(0x1p31),     F(-0x1p31),     F(0x1p32),      F(0x1p63),
                      F(-0x1p63),    F(0x1p64),      L::max(),       L::denorm_min(),
                      L::infinity(), -L::infinity(), L::quiet_NaN(), L::signaling_NaN()};
  for (const F x : values) {
    // The flags that convert raises, the vector passed through memory the compiler cannot see
    // into between the asm statements, which keep their order.
    auto flagsOf = [x](auto convert) {
      std::uint32_t csr;
      __asm__ volatile("stmxcsr %0" : "=m"(csr));
      // Clears the flags and keeps the rounding and the other modes, so the conversion runs as it
      // would outside the test.
      csr &= ~0x3FU;
      __asm__ volatile("ldmxcsr %0" : : "m"(csr));
      auto v = simd::broadcast(x);
      // Makes the value unknown to the compiler after the flags are cleared, so the conversion can
      // be neither done at compile time nor moved ahead of the clearing.
      __asm__ volatile("" : "+m"(v));
      auto r = convert(v);
      // Needs the finished result in memory, which holds the conversion before the reading of the
      // flags that follows.
      __asm__ volatile("" : : "m"(r));
      __asm__ volatile("stmxcsr %0" : "=m"(csr));
      return csr & 0x3FU;
    };
    EXPECT_EQ(flagsOf([](auto v) { return simd::convertTo<I>(v); }),
              (flagsOfConversion<I>(x, false)))
        << "rounded " << x;
    EXPECT_EQ(flagsOf([](auto v) { return simd::truncateTo<I>(v); }),
              (flagsOfConversion<I>(x, true)))
        << "truncated " << x;
    // Even a NaN or a value out of range must leave the flags down here, unlike in the two forms
    // above.
    EXPECT_EQ(flagsOf([](auto v) { return simd::convertTo<I, Rounding::nearest>(v); }), 0U)
        << "rounded as told " << x;
    // The empty mask converts no lane, and a lane that is left out must not raise a flag for what
    // it holds.
    EXPECT_EQ(flagsOf([](auto v) { return simd::truncateToMasked<I>(simd::Mask<F>{}, v); }), 0U)
        << "truncated in no lane " << x;
  }
}

// Each integer type is paired with the floating-point type of its own width, as in the conversion
// rows.
TEST_F(Rows, ConversionFlagsAreTheInstructions) {
  checkConversionFlags<std::int32_t, float>();
  checkConversionFlags<std::uint32_t, float>();
  checkConversionFlags<std::int64_t, double>();
  checkConversionFlags<std::uint64_t, double>();
}

// ---- Integer products and shifts ----

TEST_F(Rows, IntegerProductsAndShifts) {
  const auto rows = rowsByOperation(vyxIntegerRows);
  auto check = [&]<class In>(const std::string& key, auto kernel) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    checkLanewise<In>(key, found->second, 2, kernel);
  };
  using W = std::vector<simd::Vec<std::int16_t>>;
  using UW = std::vector<simd::Vec<std::uint16_t>>;
  using Q = std::vector<simd::Vec<std::int64_t>>;
  using UQ = std::vector<simd::Vec<std::uint64_t>>;
  // The rows hold 64-bit operands, since this product reads the lower 32 bits of each 64-bit lane
  // and fills the whole lane. Hence the vectors are packed as 64-bit lanes and recast for the
  // call.
  check.operator()<std::int64_t>("mul_epi32 -", [](const Q& v) {
    return toBits(
        simd::mulEven(simd::bitCast<std::int32_t>(v[0]), simd::bitCast<std::int32_t>(v[1])));
  });
  check.operator()<std::uint64_t>("mul_epu32 -", [](const UQ& v) {
    return toBits(
        simd::mulEven(simd::bitCast<std::uint32_t>(v[0]), simd::bitCast<std::uint32_t>(v[1])));
  });
  // The upper 16 bits of the 32-bit product: 4000 times 4000 is 10000000, which gives 1000.
  check.operator()<std::int16_t>("mulhi_epi16 -",
                                 [](const W& v) { return toBits(simd::mulHigh(v[0], v[1])); });
  check.operator()<std::uint16_t>("mulhi_epu16 -",
                                  [](const UW& v) { return toBits(simd::mulHigh(v[0], v[1])); });
  // The product is shifted right by 15 with rounding: 4000 times 4000 is 10000000, and with 4000
  // added and the shift done it gives 2000, twice what mulhi returns.
  check.operator()<std::int16_t>(
      "mulhrs_epi16 -", [](const W& v) { return toBits(simd::mulHighRounded(v[0], v[1])); });
  check.operator()<std::int64_t>("mullo_epi64 -", [](const Q& v) { return toBits(v[0] * v[1]); });
  // Each lane has its own count here. The instructions do not wrap a count that reaches the lane's
  // width: a left or logical right shift then gives 0 and an arithmetic one copies of the sign.
  // The rotation below does take its count modulo 64.
  check.operator()<std::uint16_t>(
      "sllv_epi16 -", [](const UW& v) { return toBits(simd::shiftLeftEach(v[0], v[1])); });
  check.operator()<std::uint64_t>(
      "sllv_epi64 -", [](const UQ& v) { return toBits(simd::shiftLeftEach(v[0], v[1])); });
  check.operator()<std::int16_t>(
      "srav_epi16 -", [](const W& v) { return toBits(simd::shiftRightEach(v[0], v[1])); });
  check.operator()<std::int64_t>(
      "srav_epi64 -", [](const Q& v) { return toBits(simd::shiftRightEach(v[0], v[1])); });
  check.operator()<std::uint16_t>(
      "srlv_epi16 -", [](const UW& v) { return toBits(simd::shiftRightEach(v[0], v[1])); });
  check.operator()<std::uint64_t>(
      "rolv_epi64 -", [](const UQ& v) { return toBits(simd::rotateLeftEach(v[0], v[1])); });
  // One count for every lane: the rows were taken eight at a time, a vector of their a and the
  // first row's b as the count.
  check.operator()<std::int64_t>("sra_epi64 -", [](const Q& v) {
    return toBits(simd::shiftRight(v[0], static_cast<std::uint64_t>(simd::extract(v[1], 0))));
  });
}

// ---- Permutes: each row lists, for each result element, the index of its source ----

template <class T>
simd::Vec<T> sourceIndices(int first) {
  // Lane k holds the number first + k, so after a permute each lane names the place it came from.
  // In floating-point lanes these are bit patterns to be moved, not values to compute with.
  alignas(64) Bits<T> lanes[simd::kLanes<T>];
  for (int k = 0; k < simd::kLanes<T>; ++k) lanes[k] = static_cast<Bits<T>>(first + k);
  return simd::bitCast<T>(simd::load(lanes));
}

// T is named by the caller, so an operation whose result does not convert to a vector of T fails
// to compile.
template <class T>
std::vector<std::uint64_t> permuted(simd::Vec<T> v) {
  return toBits(v);
}

TEST_F(Rows, Permutes) {
  // This file is in decimal, hence the base of 10; read as hexadecimal, a lane index of 10 would
  // become 16.
  const auto rows = rowsByOperation(vyxPermuteRows, 10);
  // These rows have no operands, so values is the whole result and is compared in one piece, from
  // the first row of the key.
  auto expect = [&](const std::string& key, const std::vector<std::uint64_t>& got) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    EXPECT_EQ(got, found->second.front().values) << key;
  };
  // The lanes of a count from 0 and those of b go on from kLanes<T>, so an index tells the two
  // sources apart. Operations without an immediate are recorded under "0".
  auto both = [&]<class T>(const std::string& name, auto op) {
    const auto a = sourceIndices<T>(0), b = sourceIndices<T>(simd::kLanes<T>);
    expect(name + " 0", permuted<T>(op(a, b)));
  };
  // Works within blocks of 128 bits: the first block of the result is 0 16 1 17, the lower halves
  // of the two sources interleaved.
  both.operator()<float>("unpacklo_ps", [](auto a, auto b) { return simd::unpackLow(a, b); });
  both.operator()<float>("unpackhi_ps", [](auto a, auto b) { return simd::unpackHigh(a, b); });
  both.operator()<double>("unpacklo_pd", [](auto a, auto b) { return simd::unpackLow(a, b); });
  both.operator()<double>("unpackhi_pd", [](auto a, auto b) { return simd::unpackHigh(a, b); });
  both.operator()<std::uint8_t>("unpacklo_epi8",
                                [](auto a, auto b) { return simd::unpackLow(a, b); });
  both.operator()<std::uint8_t>("unpackhi_epi8",
                                [](auto a, auto b) { return simd::unpackHigh(a, b); });
  both.operator()<std::uint16_t>("unpacklo_epi16",
                                 [](auto a, auto b) { return simd::unpackLow(a, b); });
  both.operator()<std::uint16_t>("unpackhi_epi16",
                                 [](auto a, auto b) { return simd::unpackHigh(a, b); });
  both.operator()<std::uint32_t>("unpacklo_epi32",
                                 [](auto a, auto b) { return simd::unpackLow(a, b); });
  both.operator()<std::uint32_t>("unpackhi_epi32",
                                 [](auto a, auto b) { return simd::unpackHigh(a, b); });
  both.operator()<std::uint64_t>("unpacklo_epi64",
                                 [](auto a, auto b) { return simd::unpackLow(a, b); });
  both.operator()<std::uint64_t>("unpackhi_epi64",
                                 [](auto a, auto b) { return simd::unpackHigh(a, b); });
  // The operations on one source ignore b. The even lanes are doubled, giving 0 0 2 2; the next
  // line doubles the odd ones, giving 1 1 3 3.
  both.operator()<float>("moveldup_ps", [](auto a, auto) { return simd::duplicateReal(a); });
  both.operator()<float>("movehdup_ps", [](auto a, auto) { return simd::duplicateImag(a); });
  both.operator()<double>("movedup_pd", [](auto a, auto) { return simd::duplicateReal(a); });
  // The immediate is a template argument so that it can serve both as part of the key, in decimal,
  // and, where the caller repeats it, as the operation's own constant.
  auto withImmediate = [&]<class T, int kImm>(const char* name, auto op) {
    const auto a = sourceIndices<T>(0), b = sourceIndices<T>(simd::kLanes<T>);
    expect(std::string(name) + " " + std::to_string(kImm), permuted<T>(op(a, b)));
  };
  // The immediate selects the row; the operation takes none. From the low end, the two-bit fields
  // of 0xB1 are 1, 0, 3, 2: neighbours change places.
  withImmediate.operator()<float, 0xB1>("permute_ps",
                                        [](auto a, auto) { return simd::swapRealImag(a); });
  // One bit for each lane here: the ones and zeros of 0x55 alternate, so each pair takes its upper
  // lane first and then its lower one.
  withImmediate.operator()<double, 0x55>("permute_pd",
                                         [](auto a, auto) { return simd::swapRealImag(a); });
  // With each bit set, both lanes of a pair take the upper one.
  withImmediate.operator()<double, 0xFF>("permute_pd",
                                         [](auto a, auto) { return simd::duplicateImag(a); });
  forEachIndex(std::make_integer_sequence<int, 16>{}, [&]<int kCount>() {
    withImmediate.operator()<std::uint32_t, kCount>(
        "alignr_epi32", [](auto a, auto b) { return simd::alignLanes<kCount>(a, b); });
    // A vector has eight 64-bit lanes, so the larger counts do not apply to them; if constexpr
    // keeps those forms from being instantiated at all.
    if constexpr (kCount < 8)
      withImmediate.operator()<std::uint64_t, kCount>(
          "alignr_epi64", [](auto a, auto b) { return simd::alignLanes<kCount>(a, b); });
  });
  // The operation shifts a pair of 16-byte blocks, 32 bytes together, so a count up to 31 still
  // leaves at least one byte of them in the result.
  forEachIndex(std::make_integer_sequence<int, 32>{}, [&]<int kBytes>() {
    withImmediate.operator()<std::uint8_t, kBytes>(
        "alignr_epi8", [](auto a, auto b) { return simd::alignBytesInBlocks<kBytes>(a, b); });
  });
  // Four fields of two bits choose the blocks of 128 bits, the lower two from a and the upper two
  // from b. For 0xE4 the doubles are 0 1 2 3 12 13 14 15.
  forEachIndex(std::make_integer_sequence<int, 256>{}, [&]<int kSelect>() {
    withImmediate.operator()<double, kSelect>(
        "shuffle_f64x2", [](auto a, auto b) { return simd::shuffleBlocks<kSelect>(a, b); });
    withImmediate.operator()<float, kSelect>(
        "shuffle_f32x4", [](auto a, auto b) { return simd::shuffleBlocks<kSelect>(a, b); });
  });
}

// ---- Data-dependent permutes, compress and expand, byte shuffles, ternary logic ----

TEST_F(Rows, Selections) {
  // Unlike the permute rows, these are read as hexadecimal, indices included.
  const auto rows = rowsByOperation(vyxSelectRows);
  // The key includes the description of the operands that the file has in its first column, so it
  // must match that text to the letter.
  auto each = [&](const std::string& key, auto check) {
    const auto found = rows.find(key);
    ASSERT_NE(found, rows.end()) << key;
    for (const Row& row : found->second) check(row);
  };
  // Copies count values from position first on. The row must be long enough, as the range is not
  // checked.
  auto part = [](const Row& row, int first, int count) {
    return std::vector<std::uint64_t>(row.values.begin() + first,
                                      row.values.begin() + first + count);
  };
  const auto a = sourceIndices<std::uint32_t>(0), b = sourceIndices<std::uint32_t>(16);
  // Sixteen indices, then the sixteen lanes they select.
  each("permutexvar_epi32 idx a -", [&](const Row& row) {
    const auto index = fromBits<std::uint32_t>(part(row, 0, 16));
    EXPECT_EQ(toBits(simd::permute(a, index)), part(row, 16, 16));
  });
  // The lower four bits of an index choose the lane and the next one the source: 19 means lane 3
  // of b, which holds 19.
  each("permutex2var_epi32 a idx b -", [&](const Row& row) {
    const auto index = fromBits<std::uint32_t>(part(row, 0, 16));
    EXPECT_EQ(toBits(simd::permute2(a, index, b)), part(row, 16, 16));
  });
  each("permutexvar_epi16 idx w=0..31 -", [&](const Row& row) {
    const auto index = fromBits<std::uint16_t>(part(row, 0, 32));
    EXPECT_EQ(toBits(simd::permute(sourceIndices<std::uint16_t>(0), index)), part(row, 32, 32));
  });
  // For these rows the control column is the mask, so each mask makes a key of its own, and the
  // map is searched by prefix. The space after op keeps a longer name from matching.
  auto masked = [&](const std::string& op, auto check) {
    int found = 0;
    for (const auto& [key, list] : rows)
      if (key.rfind(op + " ", 0) == 0)
        for (const Row& row : list) {
          // The sources are the fixed a and b, so a row contains nothing but its result.
          check(simd::maskOf<std::uint32_t>(std::stoull(std::string(row.control), nullptr, 16)),
                row.values);
          ++found;
        }
    // Without this, a name that matches no key would run no check and pass.
    EXPECT_GT(found, 0) << op;
  };
  // The selected lanes of a move to the bottom, and the places above them keep b's. Mask 5 gives 0
  // 2, then 18 19 and so on up to 31.
  masked("mask_compress_epi32 src=b a", [&](auto m, const auto& result) {
    EXPECT_EQ(toBits(simd::compress(a, m, b)), result) << std::hex << m.bits;
  });
  // As above with zeros for b: mask 5 gives 0 2 and then zeros.
  masked("maskz_compress_epi32 a", [&](auto m, const auto& result) {
    EXPECT_EQ(toBits(simd::compress(a, m, simd::zero<std::uint32_t>())), result)
        << std::hex << m.bits;
  });
  // The reverse: the lowest lanes of b go, in order, to the places that the mask selects. Mask 5
  // gives 16 0 17 0 and zeros after that. Since b counts from 16, no lane taken from it looks like
  // a cleared one.
  masked("maskz_expand_epi32 b", [&](auto m, const auto& result) {
    EXPECT_EQ(toBits(simd::expand(b, m)), result) << std::hex << m.bits;
  });
  // An index reaches within its own block of 16 bytes by its lower four bits, and one with the top
  // bit set gives 0. In the second block, index 3 therefore gives byte 19.
  each("shuffle_epi8 bytes=0..63 idx -", [&](const Row& row) {
    const auto index = fromBits<std::uint8_t>(part(row, 0, 64));
    EXPECT_EQ(toBits(simd::shuffleBytes(sourceIndices<std::uint8_t>(0), index)), part(row, 64, 64));
  });
  // Each input byte repeated through the lane.
  const auto f0 = simd::broadcast<std::uint32_t>(0xF0F0F0F0),
             cc = simd::broadcast<std::uint32_t>(0xCCCCCCCC),
             aa = simd::broadcast<std::uint32_t>(0xAAAAAAAA);
  // The results by table number, which this file's control column has in decimal. Bit j of F0, CC
  // and AA spells j in binary (bit 5 is 1, 0, 1), so the three inputs go through all eight
  // combinations in every byte.
  std::map<int, std::uint64_t> truth;
  for (const auto& [key, list] : rows)
    if (key.rfind("ternarylogic_epi32", 0) == 0)
      for (const Row& row : list) truth[std::stoi(std::string(row.control))] = row.values[0];
  // Has to stop the test here: the lookup below would quietly add a 0 for a table that is not in
  // the map.
  ASSERT_EQ(truth.size(), 256U);
  forEachIndex(std::make_integer_sequence<int, 256>{}, [&]<int kTable>() {
    // The inputs are the same in every lane, so one lane is enough to compare.
    EXPECT_EQ(simd::extract(simd::ternaryLogic<kTable>(f0, cc, aa), 7), truth[kTable]) << kTable;
  });
}

}  // namespace
