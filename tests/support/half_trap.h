// The vector layer's half-precision instructions on a processor that lacks them.
//
// The ten instructions of simd/half_arithmetic.h trap as invalid opcodes there. A SIGILL
// handler decodes each in the one form the layer writes it (512 bits, register operands, no
// mask, no rounding override), runs it through the layer's model on the registers that the
// signal frame holds, and resumes after it; so a native build's shipped kernels run on any
// AVX-512 processor and must give the model's bits. A complex instruction whose destination
// is a source is refused, as the processor refuses it: the program then dies of the signal,
// as it does for any other invalid opcode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simd/vector.h"

namespace vyx::test {

// One of the ten, with Intel's operands: destination, first source, second source (the
// operand that the conjugating forms conjugate). The fused forms add to their destination.
struct HalfInstruction {
  enum Operation {
    plus,
    minus,
    mul,
    mulAdd,
    negMulAdd,
    mulSub,
    complexMul,
    complexMulConj,
    complexMulAdd,
    complexMulAddConj,
  };
  Operation operation;
  int destination, source1, source2;
};

inline constexpr int kHalfInstructionLength = 6;

// The instruction at code, if it is one of the ten in the layer's form.
bool decodeHalfInstruction(const unsigned char* code, HalfInstruction& instruction);

// The instruction through the model on 32 halves; destination holds the addend on entry.
void runHalfInstruction(HalfInstruction::Operation operation, const std::uint16_t* source1,
                        const std::uint16_t* source2, std::uint16_t* destination);

// The vector layer's operation that emits the instruction, on a, b and c in the roles above.
simd::Vec<std::uint16_t> runHalfOperation(HalfInstruction::Operation operation,
                                          simd::Vec<std::uint16_t> a, simd::Vec<std::uint16_t> b,
                                          simd::Vec<std::uint16_t> c);

// Where the upper parts of the vector registers lie in an XSAVE area of the standard format:
// bits 128 to 255 of registers 0 to 15, bits 256 to 511 of registers 0 to 15, registers 16 to
// 31 whole. Bits 0 to 127 of registers 0 to 15 lie at byte 160.
struct XsaveLayout {
  std::size_t upperYmm, upperZmm, highZmm;
};

// The processor's layout, from its state-component enumeration.
XsaveLayout processorXsaveLayout();

// Runs the instruction at code on the registers of an XSAVE area and returns its length; 0,
// touching nothing, where it is not one of the ten or the processor would refuse it.
int emulateHalfInstruction(const unsigned char* code, unsigned char* xsave,
                           const XsaveLayout& layout);

// Whether the processor runs the ten itself.
bool processorHasHalfArithmetic();

#if defined(__linux__)
// Where the processor lacks them, installs the handler. Returns processorHasHalfArithmetic().
bool installHalfArithmeticTrap();
#endif

}  // namespace vyx::test
