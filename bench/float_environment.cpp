/*
 * Reads and loads the calling thread's MXCSR and x87 control word, and undoes what a case changed
 * in them. keepStartingEnvironment has to run before checkEnvironmentAfter: until then starting is
 * all zeros, and loading that would unmask the floating-point exceptions.
 */
#include "float_environment.h"

#include <xmmintrin.h>

#include <cstdio>

namespace vyx::bench {

namespace {

// Set by keepStartingEnvironment, which main calls before the first case.
FloatEnvironment starting;

}  // namespace

FloatEnvironment currentFloatEnvironment() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return {_mm_getcsr(), word};
}

void loadFloatEnvironment(const FloatEnvironment& environment) {
  _mm_setcsr(environment.mxcsr);
  __asm__ volatile("fldcw %0" : : "m"(environment.x87Control));
}

void keepStartingEnvironment() { starting = currentFloatEnvironment(); }

const FloatEnvironment& startingEnvironment() { return starting; }

void checkEnvironmentAfter(const std::string& caseName) {
  const FloatEnvironment now = currentFloatEnvironment();
  // The mask drops the sticky exception flags: a case that merely raises inexact, 0x1F80 to
  // 0x1FA0, compares equal, as both give 0x1F80.
  if ((now.mxcsr & kMxcsrControls) == (starting.mxcsr & kMxcsrControls) &&
      now.x87Control == starting.x87Control)
    return;
  std::fprintf(stderr,
               "environment: %s left MXCSR 0x%04X and the x87 control word 0x%04X, where it "
               "found 0x%04X and 0x%04X; put back\n",
               caseName.c_str(), now.mxcsr, now.x87Control, starting.mxcsr, starting.x87Control);
  loadFloatEnvironment(starting);
}

}  // namespace vyx::bench
