// The floating-point environment of the thread that runs the cases: the controls of MXCSR
// (bits 6 to 15: denormals-are-zero, the exception masks, the rounding, flush-to-zero) and the
// x87 control word. Every case should start in the one that main found: a case that leaves
// flush-to-zero set, say, would time every case after it with the controls of its own call.
#pragma once

#include <cstdint>
#include <string>

namespace vyx::bench {

// The controls of MXCSR: bits 6 to 15, above its six exception flags.
inline constexpr std::uint32_t kMxcsrControls = 0xFFC0;

struct FloatEnvironment {
  std::uint32_t mxcsr;
  std::uint16_t x87Control;
};

FloatEnvironment currentFloatEnvironment();

// Loads the environment whole, MXCSR's flags with it.
void loadFloatEnvironment(const FloatEnvironment& environment);

// Puts back at the end of a case the environment that the case found: for a case whose calls
// change the thread's controls as they document (the half-precision FFT's Init sets
// flush-to-zero and denormals-are-zero for the thread), so that its own calls run as a
// caller's would and no case after it does.
class KeptFloatEnvironment {
 public:
  KeptFloatEnvironment() : found_(currentFloatEnvironment()) {}
  ~KeptFloatEnvironment() { loadFloatEnvironment(found_); }
  KeptFloatEnvironment(const KeptFloatEnvironment&) = delete;
  KeptFloatEnvironment& operator=(const KeptFloatEnvironment&) = delete;

 private:
  FloatEnvironment found_;
};

// Records the thread's environment as the one that every case starts in.
void keepStartingEnvironment();
const FloatEnvironment& startingEnvironment();

// After the case named: where the thread's controls differ from the starting ones, prints the
// case's name and both environments to stderr and puts the starting one back.
void checkEnvironmentAfter(const std::string& caseName);

}  // namespace vyx::bench
