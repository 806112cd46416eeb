// The float decomposition operations against the results the processor's instructions gave,
// row by row (data/*.tsv: op, immediate or rounding, operands and result as bit patterns).
#include "simd/float_decompose.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "instruction_rows.h"
#include "support/fp_environment.h"

// The recorded rows, built into the program so that it runs wherever it is copied (Wine too).
__asm__(
    ".section .rodata\n"
    "vyxIsaFloat32Rows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/float32_decompose.tsv\"\n.byte 0\n"
    "vyxIsaFloat64Rows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/float64_decompose.tsv\"\n.byte 0\n"
    "vyxIsaFlushedRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/flushed_decompose.tsv\"\n.byte 0\n"
    ".text\n");
extern "C" const char vyxIsaFloat32Rows[], vyxIsaFloat64Rows[], vyxIsaFlushedRows[];

namespace {

namespace simd = vyx::simd;

using vyx::test::Row;
using vyx::test::rowsOf;

// "0x1b" or "11".
int immediateOf(std::string_view control) {
  int value = 0;
  if (control.substr(0, 2) == "0x")
    std::from_chars(control.data() + 2, control.data() + control.size(), value, 16);
  else
    std::from_chars(control.data(), control.data() + control.size(), value);
  return value;
}

// Runs f.template operator()<kImmediate>() for the immediate that matches value.
template <int... kImmediates, class F>
bool withImmediate(int value, std::integer_sequence<int, kImmediates...>, F f) {
  return ((value == kImmediates ? (f.template operator()<kImmediates>(), true) : false) || ...);
}
using Sixteen = std::make_integer_sequence<int, 16>;
using RoundScaleImmediates =
    std::integer_sequence<int, 0x00, 0x04, 0x08, 0x09, 0x0a, 0x0b, 0x18, 0x19, 0x1a, 0x1b, 0x28,
                          0x2a, 0x48, 0x4b, 0x88, 0x8b>;
using ClassImmediates = std::integer_sequence<int, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80>;

template <class T>
using Bits = simd::UnsignedOf<T>;

template <class T>
T fromBits(std::uint64_t b) {
  return std::bit_cast<T>(static_cast<Bits<T>>(b));
}

// The operation of a row on vectors that hold its operands in every lane; lane 0 of the result.
template <class T>
std::uint64_t resultOf(const Row& row, bool* known) {
  const auto v = [&](int i) { return simd::broadcast(fromBits<T>(row.values[i])); };
  const auto lane0 = [](simd::Vec<T> r) {
    return static_cast<std::uint64_t>(std::bit_cast<Bits<T>>(simd::extract(r, 0)));
  };
  std::uint64_t out = 0;
  *known = true;
  const std::string_view op = row.op;
  if (op == "getexp") {
    out = lane0(simd::exponentOf(v(0)));
  } else if (op == "getmant") {
    *known = withImmediate(immediateOf(row.control), std::make_integer_sequence<int, 12>{},
                           [&]<int kImm>() { out = lane0(simd::mantissaOf<kImm>(v(0))); });
  } else if (op == "roundscale") {
    *known = withImmediate(immediateOf(row.control), RoundScaleImmediates{},
                           [&]<int kImm>() { out = lane0(simd::roundScale<kImm>(v(0))); });
  } else if (op == "reduce") {
    *known = withImmediate(immediateOf(row.control), RoundScaleImmediates{},
                           [&]<int kImm>() { out = lane0(simd::reduce<kImm>(v(0))); });
  } else if (op == "range") {
    *known = withImmediate(immediateOf(row.control), Sixteen{},
                           [&]<int kImm>() { out = lane0(simd::range<kImm>(v(0), v(1))); });
  } else if (op == "fpclass") {
    *known = withImmediate(immediateOf(row.control), ClassImmediates{},
                           [&]<int kImm>() { out = simd::classify<kImm>(v(0)).test(0) ? 1 : 0; });
  } else if (op == "fixupimm") {
    const auto table = simd::broadcast(static_cast<Bits<T>>(row.values[2]));
    out = lane0(simd::fixup(v(0), v(1), table));
  } else if (op == "scalef") {
    using R = simd::Rounding;
    const std::string_view r = row.control;
    if (r == "rn")
      out = lane0(simd::scaleRounded<R::nearest>(v(0), v(1)));
    else if (r == "rd")
      out = lane0(simd::scaleRounded<R::down>(v(0), v(1)));
    else if (r == "ru")
      out = lane0(simd::scaleRounded<R::up>(v(0), v(1)));
    else if (r == "rz")
      out = lane0(simd::scaleRounded<R::towardZero>(v(0), v(1)));
    else
      out = lane0(simd::scale(v(0), v(1)));
  } else if (op == "rcp14") {
    out = lane0(simd::reciprocalEstimate(v(0)));
  } else if (op == "rsqrt14") {
    out = lane0(simd::reciprocalSqrtEstimate(v(0)));
  } else {
    *known = false;
  }
  return out;
}

// The estimates promise a relative error below 2^-14, not bits: a finite nonzero result is held
// to that bound around the exact value (and a denormal one to its spacing besides), any other to
// the recorded bits.
template <class T>
bool estimateHolds(const Row& row, std::uint64_t got) {
  const T recorded = fromBits<T>(row.values.back()), result = fromBits<T>(got);
  if (!std::isfinite(recorded) || recorded == T(0)) return got == row.values.back();
  const auto x = static_cast<long double>(fromBits<T>(row.values[0]));
  const long double exact = row.op == "rcp14" ? 1.0L / x : 1.0L / std::sqrt(x);
  const auto spacing = static_cast<long double>(std::numeric_limits<T>::denorm_min());
  return std::fabs(static_cast<long double>(result) - exact) <
         0x1p-14L * std::fabs(exact) + spacing;
}

// Each row's result, and no exception flag raised by it: only the scaling by the control
// register's rounding may raise one.
template <class T>
void checkRows(const std::vector<Row>& rows) {
  ASSERT_FALSE(rows.empty());
  int failures = 0;
  for (const Row& row : rows) {
    _mm_setcsr(_mm_getcsr() & ~0x3FU);
    bool known = false;
    const std::uint64_t got = resultOf<T>(row, &known);
    const std::uint32_t flags = _mm_getcsr() & 0x3FU;
    ASSERT_TRUE(known) << row.text;
    const bool holds = row.op == "rcp14" || row.op == "rsqrt14" ? estimateHolds<T>(row, got)
                                                                : got == row.values.back();
    if (!holds && ++failures <= 20) ADD_FAILURE() << row.text << " gave " << std::hex << got;
    const bool mayRaise = row.op == "scalef" && row.control == "-";
    if (!mayRaise && flags != 0 && ++failures <= 20)
      ADD_FAILURE() << row.text << " raised the flags " << std::hex << flags;
  }
  EXPECT_EQ(failures, 0);
}

class FloatDecompose : public vyx::test::FpEnvironmentTest {};

TEST_F(FloatDecompose, SingleMatchesRecordedRows) {
  checkRows<float>(rowsOf(vyxIsaFloat32Rows, ""));
}

TEST_F(FloatDecompose, DoubleMatchesRecordedRows) {
  checkRows<double>(rowsOf(vyxIsaFloat64Rows, ""));
}

// Denormals-are-zero and flush-to-zero change what the operations see and give.
TEST_F(FloatDecompose, FlushedMatchesRecordedRows) {
  _mm_setcsr(0x1F80 | 0x8040);
  const auto single = rowsOf(vyxIsaFlushedRows, "f32 "), twin = rowsOf(vyxIsaFlushedRows, "f64 ");
  checkRows<float>(single);
  checkRows<double>(twin);
}

// The estimates do not follow the control register's rounding either: 1/x of a denormal is
// infinite in every rounding, not the largest value.
TEST_F(FloatDecompose, EstimatesIgnoreTheRegistersRounding) {
  const auto estimates = [](std::vector<Row> rows) {
    std::erase_if(rows, [](const Row& row) { return row.op != "rcp14" && row.op != "rsqrt14"; });
    return rows;
  };
  const auto single = estimates(rowsOf(vyxIsaFloat32Rows, ""));
  const auto twin = estimates(rowsOf(vyxIsaFloat64Rows, ""));
  for (const std::uint32_t rounding : {0x2000U, 0x4000U, 0x6000U}) {
    SCOPED_TRACE(rounding);
    _mm_setcsr(0x1F80 | rounding);
    checkRows<float>(single);
    checkRows<double>(twin);
  }
}

// The results do not follow the control register's rounding, except where the immediate asks.
TEST_F(FloatDecompose, RoundingFieldReachesOnlyImmediateFour) {
  _mm_setcsr(0x1F80 | 0x2000);  // round down
  const auto x = simd::broadcast(2.5f);
  const float nearest = simd::extract(simd::roundScale<0x08>(x), 0);
  const float byRegister = simd::extract(simd::roundScale<0x0C>(simd::broadcast(-2.5f)), 0);
  const float tiny = simd::extract(simd::scaleRounded<simd::Rounding::nearest>(
                                       simd::broadcast(0x1.000002p0f), simd::broadcast(-149.0f)),
                                   0);
  EXPECT_EQ(_mm_getcsr() & 0x3F, 0U);  // also no underflow, precision or denormal flag
  EXPECT_EQ(nearest, 2.0f);
  EXPECT_EQ(byRegister, -3.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(tiny), 1U);
}

}  // namespace
