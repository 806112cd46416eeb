// The trap handler that runs the half-precision instructions where the processor lacks them:
// its decoding of the assembler's encodings and its work on a signal frame's registers, in
// every build; and, in a native build on Linux, the ten shipped operations run through it (or
// by the processor, where it has them) against the model, bit for bit.
#include "support/half_trap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "simd/ops.h"
#include "support/fp_environment.h"

// The ten as the assembler encodes them, registers from every bank; then forms the handler
// must not take: two complex ones whose destination is a source, a single-precision add, a
// masked, a 256-bit, a memory and a rounding-override form. Six bytes each; the assembler
// refuses the first two, written as bytes.
__asm__(
    ".section .rodata\n"
    "vyxHalfEncodings:\n"
    "vaddph %zmm1, %zmm0, %zmm2\n"
    "vsubph %zmm31, %zmm17, %zmm9\n"
    "vmulph %zmm8, %zmm23, %zmm30\n"
    "vfmadd231ph %zmm16, %zmm15, %zmm7\n"
    "vfnmadd231ph %zmm3, %zmm24, %zmm19\n"
    "vfmsub231ph %zmm27, %zmm5, %zmm12\n"
    "vfmulcph %zmm4, %zmm20, %zmm11\n"
    "vfcmulcph %zmm13, %zmm6, %zmm25\n"
    "vfmaddcph %zmm29, %zmm10, %zmm18\n"
    "vfcmaddcph %zmm14, %zmm26, %zmm1\n"
    ".byte 0x62, 0xF6, 0x66, 0x48, 0xD6, 0xDA\n"  // vfmulcph %zmm2, %zmm3, %zmm3
    ".byte 0x62, 0xF6, 0x5F, 0x48, 0x56, 0xED\n"  // vfcmaddcph %zmm5, %zmm4, %zmm5
    "vaddps %zmm1, %zmm0, %zmm2\n"
    "vaddph %zmm1, %zmm0, %zmm2{%k1}\n"
    "vaddph %ymm1, %ymm0, %ymm2\n"
    "vaddph (%rax), %zmm0, %zmm2\n"
    "vaddph {rn-sae}, %zmm1, %zmm0, %zmm2\n"
    ".byte 0xC3\n"
    ".text\n");
extern "C" const unsigned char vyxHalfEncodings[];

namespace {

namespace simd = vyx::simd;
namespace model = simd::model;
using vyx::test::HalfInstruction;
using Half = std::uint16_t;
using I = HalfInstruction;

constexpr HalfInstruction kDecoded[] = {
    {I::plus, 2, 0, 1},
    {I::minus, 9, 17, 31},
    {I::mul, 30, 23, 8},
    {I::mulAdd, 7, 15, 16},
    {I::negMulAdd, 19, 24, 3},
    {I::mulSub, 12, 5, 27},
    {I::complexMul, 11, 20, 4},
    {I::complexMulConj, 25, 6, 13},
    {I::complexMulAdd, 18, 10, 29},
    {I::complexMulAddConj, 1, 26, 14},
    {I::complexMul, 3, 3, 2},
    {I::complexMulAddConj, 5, 4, 5},
};
constexpr int kUndecodable = 5;
const unsigned char* encoding(int k) {
  return vyxHalfEncodings + vyx::test::kHalfInstructionLength * k;
}

// The model's result for one instruction: a the first source, b the second, c the
// destination before.
std::array<Half, 32> modelResult(I::Operation operation, const Half* a, const Half* b,
                                 const Half* c) {
  std::array<Half, 32> r;
  std::copy(c, c + 32, r.begin());
  vyx::test::runHalfInstruction(operation, a, b, r.data());
  return r;
}

// Halves of every kind: mostly moderate values, now and then any pattern.
std::vector<Half> randomHalves(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<Half> values(count);
  for (auto& value : values) {
    const std::uint64_t bits = random();
    value = bits % 8 == 0
                ? Half(bits >> 16)
                : Half((bits >> 8 & 1) << 15 | (8 + (bits >> 3) % 16) << 10 | (bits >> 20 & 1023));
  }
  return values;
}

TEST(HalfTrap, DecodesTheAssemblersEncodings) {
  for (int k = 0; k < int(std::size(kDecoded)); ++k) {
    HalfInstruction got{};
    ASSERT_TRUE(vyx::test::decodeHalfInstruction(encoding(k), got)) << k;
    EXPECT_EQ(got.operation, kDecoded[k].operation) << k;
    EXPECT_EQ(got.destination, kDecoded[k].destination) << k;
    EXPECT_EQ(got.source1, kDecoded[k].source1) << k;
    EXPECT_EQ(got.source2, kDecoded[k].source2) << k;
  }
  for (int k = int(std::size(kDecoded)); k < int(std::size(kDecoded)) + kUndecodable; ++k) {
    HalfInstruction got{};
    EXPECT_FALSE(vyx::test::decodeHalfInstruction(encoding(k), got)) << k;
  }
  ASSERT_EQ(*encoding(int(std::size(kDecoded)) + kUndecodable), 0xC3) << "six bytes each";
}

// A signal frame's registers, laid out as the standard XSAVE format does: the low 128 bits
// of zmm0 to 15 at byte 160, the next 128 at upperYmm, the upper 256 at upperZmm, zmm16 to 31
// at highZmm; the bitmap at byte 512 says which parts hold more than zeros.
constexpr vyx::test::XsaveLayout kLayout = {576, 1152, 1664};
constexpr std::size_t kAreaBytes = 2688;

void writeRegister(unsigned char* area, int n, const Half* halves) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(halves);
  if (n >= 16) {
    std::memcpy(area + kLayout.highZmm + 64 * (n - 16), bytes, 64);
    return;
  }
  std::memcpy(area + 160 + 16 * n, bytes, 16);
  std::memcpy(area + kLayout.upperYmm + 16 * n, bytes + 16, 16);
  std::memcpy(area + kLayout.upperZmm + 32 * n, bytes + 32, 32);
}

std::array<Half, 32> readRegister(const unsigned char* area, int n) {
  std::array<Half, 32> halves;
  auto* bytes = reinterpret_cast<unsigned char*>(halves.data());
  if (n >= 16) {
    std::memcpy(bytes, area + kLayout.highZmm + 64 * (n - 16), 64);
  } else {
    std::memcpy(bytes, area + 160 + 16 * n, 16);
    std::memcpy(bytes + 16, area + kLayout.upperYmm + 16 * n, 16);
    std::memcpy(bytes + 32, area + kLayout.upperZmm + 32 * n, 32);
  }
  return halves;
}

using HalfTrapFrame = vyx::test::FpEnvironmentTest;

// Each instruction changes its destination register to the model's result and nothing else;
// the refused ones change nothing at all.
TEST_F(HalfTrapFrame, RunsEachInstructionOnTheFramesRegisters) {
  const std::vector<Half> values = randomHalves(32 * 32 * std::size(kDecoded), 7);
  for (int k = 0; k < int(std::size(kDecoded)); ++k) {
    std::vector<unsigned char> area(kAreaBytes, 0xA5);
    const std::uint64_t present = 0xC6;  // the four parts
    std::memcpy(&area[512], &present, sizeof present);
    for (int n = 0; n < 32; ++n) writeRegister(area.data(), n, &values[(k * 32 + n) * 32]);
    std::vector<unsigned char> want = area;
    const HalfInstruction& row = kDecoded[k];
    const bool refused = k >= 10;
    if (!refused) {
      const auto a = readRegister(area.data(), row.source1),
                 b = readRegister(area.data(), row.source2),
                 c = readRegister(area.data(), row.destination);
      writeRegister(want.data(), row.destination,
                    modelResult(row.operation, a.data(), b.data(), c.data()).data());
    }
    EXPECT_EQ(vyx::test::emulateHalfInstruction(encoding(k), area.data(), kLayout),
              refused ? 0 : vyx::test::kHalfInstructionLength)
        << k;
    EXPECT_TRUE(area == want) << k;
  }
  // A part that the bitmap marks as zeros reads as zeros, whatever its bytes, and is marked
  // as held once written: here zmm0 and zmm1, summed into zmm2, all in parts left unmarked.
  std::vector<unsigned char> area(kAreaBytes, 0x7C);
  std::memset(&area[512], 0, 64);
  ASSERT_EQ(vyx::test::emulateHalfInstruction(encoding(0), area.data(), kLayout),
            vyx::test::kHalfInstructionLength);
  std::uint64_t present;
  std::memcpy(&present, &area[512], sizeof present);
  EXPECT_EQ(present & 0xC6, 0xC6U);
  for (int n = 0; n < 32; ++n)
    for (const Half lane : readRegister(area.data(), n)) ASSERT_EQ(lane, 0) << n;
}

#if !VYX_SIMD_NATIVE
// Here the layer's operations are the model: the handler runs each instruction as the
// operation that emits it.
TEST_F(HalfTrapFrame, RunsEachInstructionAsItsOperation) {
  const auto a = randomHalves(32 * 64, 4), b = randomHalves(32 * 64, 5),
             c = randomHalves(32 * 64, 6);
  for (int op = 0; op < 10; ++op) {
    const auto operation = static_cast<I::Operation>(op);
    for (std::size_t i = 0; i < a.size(); i += 32) {
      alignas(64) Half want[32];
      simd::store(want, vyx::test::runHalfOperation(operation, simd::load(&a[i]), simd::load(&b[i]),
                                                    simd::load(&c[i])));
      const auto got = modelResult(operation, &a[i], &b[i], &c[i]);
      for (int k = 0; k < 32; ++k) ASSERT_EQ(got[k], want[k]) << op << " " << k;
    }
  }
}
#endif

#if VYX_SIMD_NATIVE && defined(__linux__)
using HalfTrapNative = vyx::test::FpEnvironmentTest;

// The shipped assembly, through the handler or by the processor, gives the model's bits; a
// processor may pick another NaN where several meet.
TEST_F(HalfTrapNative, ShippedOperationsGiveTheModelsBits) {
  const bool byProcessor = vyx::test::installHalfArithmeticTrap();
  constexpr std::size_t kVectors = 512;
  const auto a = randomHalves(32 * kVectors, 1), b = randomHalves(32 * kVectors, 2),
             c = randomHalves(32 * kVectors, 3);
  for (int op = 0; op < 10; ++op) {
    const auto operation = static_cast<I::Operation>(op);
    for (std::size_t i = 0; i < a.size(); i += 32) {
      alignas(64) Half got[32];
      simd::store(got, vyx::test::runHalfOperation(operation, simd::load(&a[i]), simd::load(&b[i]),
                                                   simd::load(&c[i])));
      const auto want = modelResult(operation, &a[i], &b[i], &c[i]);
      for (int k = 0; k < 32; ++k) {
        const bool bothNaN = (got[k] & 0x7FFF) > 0x7C00 && (want[k] & 0x7FFF) > 0x7C00;
        if (byProcessor && bothNaN) continue;
        ASSERT_EQ(got[k], want[k]) << "operation " << op << " vector " << i / 32 << " lane " << k;
      }
    }
  }
}

// As the processor does, the handler refuses a complex destination that is a source.
TEST(HalfTrapNativeDeathTest, RefusesAComplexDestinationThatIsASource) {
  EXPECT_EXIT(
      {
        vyx::test::installHalfArithmeticTrap();
        // vfmulcph %zmm1, %zmm0, %zmm0, which the assembler refuses.
        __asm__ volatile(".byte 0x62, 0xF6, 0x7E, 0x48, 0xD6, 0xC1" ::: "xmm0");
        std::exit(0);
      },
      testing::KilledBySignal(SIGILL), "");
}
#endif

}  // namespace
