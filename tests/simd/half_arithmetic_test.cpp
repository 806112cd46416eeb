// The half-precision arithmetic against exact arithmetic. A half is an integer times 2^-24, so
// a*b + c is exact as an integer times 2^-48 in __int128; the reference rounds that once to
// half. Every half meets a table of boundary operands; random triples drive the fused and the
// complex forms, whose two roundings per part the reference composes as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "simd/ops.h"
#include "support/fp_environment.h"
#include "support/half_trap.h"

namespace {

namespace simd = vyx::simd;
using Half = std::uint16_t;
using HalfVec = simd::Vec<Half>;

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 Uint128;

constexpr Half kSign = 0x8000, kInfinity = 0x7C00, kDefaultNaN = 0xFE00;

bool isNaN(Half h) { return (h & 0x7FFF) > kInfinity; }
bool isInfinite(Half h) { return (h & 0x7FFF) == kInfinity; }
bool isZero(Half h) { return (h & 0x7FFF) == 0; }
bool isNegative(Half h) { return (h & kSign) != 0; }

// |h| as an integer times 2^-24 (finite h).
std::int64_t magnitudeOf(Half h) {
  const int exponent = (h >> 10) & 31;
  const std::int64_t fraction = h & 1023;
  return exponent == 0 ? fraction : (1024 + fraction) << (exponent - 1);
}

// The half nearest to sign * magnitude * 2^-48, ties to even, 65520 and above to infinity.
Half roundToHalf(bool negative, Uint128 magnitude) {
  const Half sign = negative ? kSign : 0;
  // The half's last place, 2^-24 below 2^-13 and then one bit per binade.
  int shift = 24;
  const int width = 128 - (magnitude >> 64 != 0 ? std::countl_zero(std::uint64_t(magnitude >> 64))
                                                : 64 + std::countl_zero(std::uint64_t(magnitude)));
  if (width > 35) shift = width - 11;
  if (shift > 70) return sign | kInfinity;
  Uint128 units = magnitude >> shift;
  const Uint128 rest = magnitude - (units << shift), halfway = (Uint128)1 << (shift - 1);
  if (rest > halfway || (rest == halfway && (units & 1) != 0)) ++units;
  const std::int64_t value = std::int64_t(units << (shift - 24));  // times 2^-24
  if (value >= std::int64_t{65536} << 24) return sign | kInfinity;
  if (value < 1024) return Half(sign | value);
  const int top = 63 - std::countl_zero(std::uint64_t(value));
  return Half(sign | (top - 9) << 10 | ((value >> (top - 10)) - 1024));
}

// rn(a*b + c), exactly; NaN operands give some NaN.
Half exactFused(Half a, Half b, Half c) {
  if (isNaN(a) || isNaN(b) || isNaN(c)) return kDefaultNaN;
  const bool productNegative = isNegative(a) != isNegative(b);
  if (isInfinite(a) || isInfinite(b)) {
    if (isZero(a) || isZero(b)) return kDefaultNaN;
    if (isInfinite(c) && isNegative(c) != productNegative) return kDefaultNaN;
    return Half((productNegative ? kSign : 0) | kInfinity);
  }
  if (isInfinite(c)) return c;
  const Int128 product = (Int128)magnitudeOf(a) * magnitudeOf(b) * (productNegative ? -1 : 1);
  const Int128 addend = ((Int128)magnitudeOf(c) << 24) * (isNegative(c) ? -1 : 1);
  const Int128 sum = product + addend;
  if (sum == 0) {
    // An exact zero: -0 only from two negative zeros.
    const bool negative = product == 0 && addend == 0 && productNegative && isNegative(c);
    return negative ? kSign : 0;
  }
  return roundToHalf(sum < 0, (Uint128)(sum < 0 ? -sum : sum));
}

Half negate(Half h) { return Half(h ^ kSign); }

// The exact reference of every form, lane by lane.
using Op = vyx::test::HalfInstruction;

Half exactHalf(Op::Operation op, Half a, Half b, Half c) {
  switch (op) {
    case Op::plus:
      return exactFused(a, 0x3C00, b);
    case Op::minus:
      return exactFused(a, 0x3C00, negate(b));
    case Op::mul:
      return exactFused(a, b, kSign);
    case Op::mulAdd:
      return exactFused(a, b, c);
    case Op::negMulAdd:
      return exactFused(negate(a), b, c);
    default:
      return exactFused(a, b, negate(c));
  }
}

// re = rn(rn(c.re + a.re*b.re) -+ a.im*b.im), im = rn(rn(c.im + a.im*b.re) +- a.re*b.im), with
// the inner steps the bare products where there is no c.
std::array<Half, 2> exactComplex(Op::Operation op, const Half* a, const Half* b, const Half* c) {
  const bool conjugate = op == Op::complexMulConj || op == Op::complexMulAddConj;
  const bool withAddend = op == Op::complexMulAdd || op == Op::complexMulAddConj;
  const Half innerRe = withAddend ? exactFused(a[0], b[0], c[0]) : exactFused(a[0], b[0], kSign);
  const Half innerIm = withAddend ? exactFused(a[1], b[0], c[1]) : exactFused(a[1], b[0], kSign);
  if (conjugate) return {exactFused(a[1], b[1], innerRe), exactFused(negate(a[0]), b[1], innerIm)};
  return {exactFused(negate(a[1]), b[1], innerRe), exactFused(a[0], b[1], innerIm)};
}

constexpr Op::Operation kAllOps[] = {Op::plus,          Op::minus,
                                     Op::mul,           Op::mulAdd,
                                     Op::negMulAdd,     Op::mulSub,
                                     Op::complexMul,    Op::complexMulConj,
                                     Op::complexMulAdd, Op::complexMulAddConj};
constexpr bool isComplex(Op::Operation op) { return op >= Op::complexMul; }

// The layer's operation on 32 lanes. A native build on a processor without the instructions
// runs their model instead: the code its kernels meet there through the trap.
void operate(Op::Operation op, const Half* a, const Half* b, const Half* c, Half* got) {
#if VYX_SIMD_NATIVE
  static const bool byProcessor = vyx::test::processorHasHalfArithmetic();
  if (!byProcessor) {
    std::copy_n(c, 32, got);
    vyx::test::runHalfInstruction(op, a, b, got);
    return;
  }
#endif
  simd::store(got, vyx::test::runHalfOperation(op, simd::load(a), simd::load(b), simd::load(c)));
}

// Runs op on 32 lanes and compares each with the reference: bit for bit, NaN for NaN.
void check(Op::Operation op, const Half* a, const Half* b, const Half* c) {
  alignas(64) Half got[32];
  operate(op, a, b, c, got);
  for (int k = 0; k < 32; k += 2) {
    const std::array<Half, 2> want =
        isComplex(op) ? exactComplex(op, a + k, b + k, c + k)
                      : std::array<Half, 2>{exactHalf(op, a[k], b[k], c[k]),
                                            exactHalf(op, a[k + 1], b[k + 1], c[k + 1])};
    for (int part = 0; part < 2; ++part) {
      const int lane = k + part;
      if (isNaN(want[part])) {
        ASSERT_TRUE(isNaN(got[lane])) << "op " << int(op) << " lane " << lane << std::hex << ": "
                                      << a[lane] << " " << b[lane] << " " << c[lane];
      } else {
        ASSERT_EQ(got[lane], want[part])
            << "op " << int(op) << " lane " << lane << std::hex << ": a " << a[k] << "," << a[k + 1]
            << " b " << b[k] << "," << b[k + 1] << " c " << c[k] << "," << c[k + 1];
      }
    }
  }
}

// Operands where rounding and the special cases turn: zeros, the subnormal ends, the normal
// ends, one and its neighbours, the overflow edge, infinities and NaNs.
constexpr Half kBoundaries[] = {0x0000, 0x8000, 0x0001, 0x8001, 0x03FF, 0x83FF, 0x0400, 0x8400,
                                0x3C00, 0xBC00, 0x3C01, 0xBBFF, 0x3800, 0x4000, 0x7BFF, 0xFBFF,
                                0x7BFE, 0x1400, 0x7C00, 0xFC00, 0x7E00, 0x7D01};

using HalfArithmetic = vyx::test::FpEnvironmentTest;

// Every half as each operand of each form, beside each boundary operand.
TEST_F(HalfArithmetic, EveryHalfAgainstBoundaryOperands) {
  alignas(64) Half every[32], boundary[32], third[32];
  for (const Half fixed : kBoundaries) {
    for (int k = 0; k < 32; ++k) boundary[k] = fixed;
    for (std::uint32_t start = 0; start < 65536; start += 32) {
      for (int k = 0; k < 32; ++k) {
        every[k] = Half(start + k);
        third[k] = kBoundaries[(start / 32 + k) % std::size(kBoundaries)];
      }
      for (const Op::Operation op : kAllOps) {
        check(op, every, boundary, third);
        check(op, boundary, every, third);
        if (op == Op::mulAdd || op == Op::negMulAdd || op == Op::mulSub || op == Op::complexMulAdd)
          check(op, third, boundary, every);
      }
    }
  }
}

// Halves with exponents near each other, so that sums cancel and round at every bit, and now
// and then any pattern at all.
std::vector<Half> randomHalves(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Half> values(count);
  for (auto& value : values) {
    const std::uint64_t bits = random();
    if (bits % 8 == 0) {
      value = Half(bits >> 16);
    } else {
      const int exponent = 8 + int((bits >> 3) % 16);
      value = Half((bits >> 8 & 1) << 15 | exponent << 10 | (bits >> 20 & 1023));
    }
  }
  return values;
}

TEST_F(HalfArithmetic, RandomTriples) {
  constexpr std::size_t kCount = 32 * 4096;
  const auto a = randomHalves(kCount, 1), b = randomHalves(kCount, 2), c = randomHalves(kCount, 3);
  for (std::size_t i = 0; i < kCount; i += 32)
    for (const Op::Operation op : kAllOps) check(op, &a[i], &b[i], &c[i]);
  // Single precision rounded to half would miss some of them: the triples reach the sums
  // that round twice.
  int doubleRounded = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    const float single = std::fma(simd::model::halfToFloat(a[i]), simd::model::halfToFloat(b[i]),
                                  simd::model::halfToFloat(c[i]));
    const Half narrowed =
        Half(_mm_extract_epi16(_mm_cvtps_ph(_mm_set_ss(single), _MM_FROUND_TO_NEAREST_INT), 0));
    doubleRounded += !isNaN(narrowed) && narrowed != exactFused(a[i], b[i], c[i]);
  }
  EXPECT_GT(doubleRounded, 0);
}

// A NaN operand passes on quieted, the first of the fused step's operands; an invalid
// operation gives the default NaN. Flushing and denormals-are-zero change nothing.
TEST_F(HalfArithmetic, NaNsAndTheControlRegister) {
  struct Case {
    Op::Operation op;
    Half a, b, c, want;
  };
  const Case cases[] = {
      {Op::plus, 0x7D01, 0x7E02, 0, 0x7F01},
      {Op::plus, 0x3C00, 0xFD03, 0, 0xFF03},
      {Op::mul, 0x7C00, 0x0000, 0, kDefaultNaN},
      {Op::minus, 0x7C00, 0x7C00, 0, kDefaultNaN},
      {Op::mulAdd, 0x3C00, 0x7E05, 0x7E06, 0x7E05},
      {Op::mulAdd, 0x7C00, 0x3C00, 0xFC00, kDefaultNaN},
      {Op::mulSub, 0x7C00, 0x3C00, 0x7C00, kDefaultNaN},
  };
  for (const Case& row : cases) {
    alignas(64) Half a[32], b[32], c[32], got[32];
    for (int k = 0; k < 32; ++k) a[k] = row.a, b[k] = row.b, c[k] = row.c;
    operate(row.op, a, b, c, got);
    for (const Half lane : got)
      ASSERT_EQ(lane, row.want) << int(row.op) << std::hex << " " << row.a;
  }
  // Subnormal operands and results stay under flush-to-zero and denormals-are-zero.
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x8040);
  alignas(64) Half tiny[32], one[32], half[32];
  for (int k = 0; k < 32; ++k) tiny[k] = Half(k + 1), one[k] = 0x3C00, half[k] = 0x3800;
  for (const Op::Operation op : kAllOps) {
    check(op, tiny, one, tiny);
    check(op, tiny, half, tiny);
  }
}

}  // namespace
