#include "support/half_trap.h"

#include <cpuid.h>

#include <cstring>
#include <initializer_list>

#include "simd/half_arithmetic.h"
#include "vyxcore.h"

#if defined(__linux__)
#include <signal.h>
#include <ucontext.h>
#endif

namespace vyx::test {

namespace {

namespace model = simd::model;
using Half = std::uint16_t;

// (map, prefix, opcode) of each operation: map 5 holds the plain arithmetic, map 6 the fused
// (prefix 66) and the complex forms (F3 plain, F2 conjugating).
struct Encoding {
  int map, prefix, opcode;
};
constexpr Encoding kEncodings[] = {
    {5, 0, 0x58}, {5, 0, 0x5C}, {5, 0, 0x59}, {6, 1, 0xB8}, {6, 1, 0xBC},
    {6, 1, 0xBA}, {6, 2, 0xD6}, {6, 3, 0xD6}, {6, 2, 0x56}, {6, 3, 0x56},
};

bool isComplex(HalfInstruction::Operation operation) {
  return operation >= HalfInstruction::complexMul;
}

// XSAVE components: the SSE registers, the upper halves of ymm0 to 15, the upper halves of
// zmm0 to 15, zmm16 to 31; and the header word that marks which hold other than zeros.
constexpr std::size_t kLowXmm = 160, kStateBitmap = 512;
constexpr int kComponents[] = {1, 2, 6, 7};
constexpr std::size_t kComponentBytes[] = {256, 256, 512, 1024};

std::size_t componentOffset(int component, const XsaveLayout& layout) {
  switch (component) {
    case 1:
      return kLowXmm;
    case 2:
      return layout.upperYmm;
    case 6:
      return layout.upperZmm;
    default:
      return layout.highZmm;
  }
}

// The 64 bytes of register n, gathered from or scattered to its pieces.
template <bool kStore>
void moveRegister(unsigned char* xsave, const XsaveLayout& layout, int n, Half* halves) {
  auto* bytes = reinterpret_cast<unsigned char*>(halves);
  const auto move = [&](std::size_t offset, std::size_t to, std::size_t size) {
    if constexpr (kStore)
      std::memcpy(xsave + offset, bytes + to, size);
    else
      std::memcpy(bytes + to, xsave + offset, size);
  };
  if (n >= 16) return move(layout.highZmm + 64 * std::size_t(n - 16), 0, 64);
  move(kLowXmm + 16 * std::size_t(n), 0, 16);
  move(layout.upperYmm + 16 * std::size_t(n), 16, 16);
  move(layout.upperZmm + 32 * std::size_t(n), 32, 32);
}

}  // namespace

bool decodeHalfInstruction(const unsigned char* code, HalfInstruction& instruction) {
  // EVEX: 62, then R X B R' 0 m m m, then W v v v v 1 p p, then z L' L b V' a a a (R, X, B,
  // R', v and V' inverted), the opcode and ModRM.
  if (code[0] != 0x62 || (code[1] & 0x08) != 0 || (code[2] & 0x84) != 0x04) return false;
  if (code[3] != 0x48 && code[3] != 0x40) return false;  // 512 bits, no mask, z, b
  if ((code[5] & 0xC0) != 0xC0) return false;            // register operands
  const int map = code[1] & 7, prefix = code[2] & 3;
  for (int k = 0; k < 10; ++k) {
    if (kEncodings[k].map != map || kEncodings[k].prefix != prefix ||
        kEncodings[k].opcode != code[4])
      continue;
    const int inverted1 = ~code[1], inverted2 = ~code[2], inverted3 = ~code[3];
    instruction.operation = static_cast<HalfInstruction::Operation>(k);
    instruction.destination =
        (code[5] >> 3 & 7) | (inverted1 >> 7 & 1) << 3 | (inverted1 >> 4 & 1) << 4;
    instruction.source2 = (code[5] & 7) | (inverted1 >> 5 & 1) << 3 | (inverted1 >> 6 & 1) << 4;
    instruction.source1 = (inverted2 >> 3 & 15) | (inverted3 >> 3 & 1) << 4;
    return true;
  }
  return false;
}

void runHalfInstruction(HalfInstruction::Operation operation, const Half* a, const Half* b,
                        Half* c) {
  using I = HalfInstruction;
  for (int k = 0; k < 32; k += 2) {
    if (isComplex(operation)) {
      const model::ComplexHalf x{a[k], a[k + 1]}, y{b[k], b[k + 1]}, z{c[k], c[k + 1]};
      const model::ComplexHalf r =
          operation == I::complexMul       ? model::complexHalfMul(x, y)
          : operation == I::complexMulConj ? model::complexHalfMulConj(x, y)
          : operation == I::complexMulAdd  ? model::complexHalfMulAdd(x, y, z)
                                           : model::complexHalfMulAddConj(x, y, z);
      c[k] = r.re, c[k + 1] = r.im;
      continue;
    }
    for (int lane = k; lane < k + 2; ++lane) {
      switch (operation) {
        case I::plus:
          c[lane] = model::halfAdd(a[lane], b[lane]);
          break;
        case I::minus:
          c[lane] = model::halfSub(a[lane], b[lane]);
          break;
        case I::mul:
          c[lane] = model::halfMul(a[lane], b[lane]);
          break;
        case I::mulAdd:
          c[lane] = model::halfMulAdd(a[lane], b[lane], c[lane]);
          break;
        case I::negMulAdd:
          c[lane] = model::halfNegMulAdd(a[lane], b[lane], c[lane]);
          break;
        default:
          c[lane] = model::halfMulSub(a[lane], b[lane], c[lane]);
          break;
      }
    }
  }
}

simd::Vec<Half> runHalfOperation(HalfInstruction::Operation operation, simd::Vec<Half> a,
                                 simd::Vec<Half> b, simd::Vec<Half> c) {
  using I = HalfInstruction;
  switch (operation) {
    case I::plus:
      return simd::halfAdd(a, b);
    case I::minus:
      return simd::halfSub(a, b);
    case I::mul:
      return simd::halfMul(a, b);
    case I::mulAdd:
      return simd::halfMulAdd(a, b, c);
    case I::negMulAdd:
      return simd::halfNegMulAdd(a, b, c);
    case I::mulSub:
      return simd::halfMulSub(a, b, c);
    case I::complexMul:
      return simd::complexHalfMul(a, b);
    case I::complexMulConj:
      return simd::complexHalfMulConj(a, b);
    case I::complexMulAdd:
      return simd::complexHalfMulAdd(a, b, c);
    default:
      return simd::complexHalfMulAddConj(a, b, c);
  }
}

XsaveLayout processorXsaveLayout() {
  unsigned int offsets[8] = {}, size = 0, unused = 0;
  for (const int component : {2, 6, 7})
    __cpuid_count(0x0D, component, size, offsets[component], unused, unused);
  return {offsets[2], offsets[6], offsets[7]};
}

int emulateHalfInstruction(const unsigned char* code, unsigned char* xsave,
                           const XsaveLayout& layout) {
  HalfInstruction instruction;
  if (!decodeHalfInstruction(code, instruction)) return 0;
  if (isComplex(instruction.operation) && (instruction.destination == instruction.source1 ||
                                           instruction.destination == instruction.source2))
    return 0;
  // A component that the area marks as zeros may hold anything: make it hold the zeros.
  std::uint64_t present;
  std::memcpy(&present, xsave + kStateBitmap, sizeof present);
  for (int k = 0; k < 4; ++k) {
    if ((present >> kComponents[k] & 1) != 0) continue;
    std::memset(xsave + componentOffset(kComponents[k], layout), 0, kComponentBytes[k]);
    present |= std::uint64_t{1} << kComponents[k];
  }
  std::memcpy(xsave + kStateBitmap, &present, sizeof present);
  alignas(64) Half source1[32], source2[32], destination[32];
  moveRegister<false>(xsave, layout, instruction.source1, source1);
  moveRegister<false>(xsave, layout, instruction.source2, source2);
  moveRegister<false>(xsave, layout, instruction.destination, destination);
  runHalfInstruction(instruction.operation, source1, source2, destination);
  moveRegister<true>(xsave, layout, instruction.destination, destination);
  return kHalfInstructionLength;
}

bool processorHasHalfArithmetic() { return ownGetFeature(vyxFeatureAvx512Fp16) != 0; }

#if defined(__linux__)
namespace {

XsaveLayout trapLayout;

// The frame's floating-point state is an XSAVE area where its reserved bytes say so.
constexpr std::size_t kFrameMagicOffset = 464;
constexpr std::uint32_t kFrameMagic = 0x46505853;

void onInvalidOpcode(int, siginfo_t*, void* context) {
  auto* frame = static_cast<ucontext_t*>(context);
  auto& rip = frame->uc_mcontext.gregs[REG_RIP];
  auto* xsave = reinterpret_cast<unsigned char*>(frame->uc_mcontext.fpregs);
  std::uint32_t magic;
  std::memcpy(&magic, xsave + kFrameMagicOffset, sizeof magic);
  const int length =
      magic != kFrameMagic
          ? 0
          : emulateHalfInstruction(reinterpret_cast<const unsigned char*>(rip), xsave, trapLayout);
  // Anything else runs again without the handler, and ends the program as it would have.
  if (length == 0) signal(SIGILL, SIG_DFL);
  rip += length;
}

}  // namespace

bool installHalfArithmeticTrap() {
  if (processorHasHalfArithmetic()) return true;
  trapLayout = processorXsaveLayout();
  struct sigaction action {};
  action.sa_sigaction = onInvalidOpcode;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGILL, &action, nullptr);
  return false;
}
#endif

}  // namespace vyx::test
