#include <fftw3.h>

#include <chrono>

#include "fftw_plans.h"

namespace vyx::bench {

// VYXS_FFTW_WISDOM is a path stem in the build folder (bench/CMakeLists.txt). Wisdom holds for
// the processor that gathered it: a build folder moved to another machine is best planned
// afresh, by removing the two files.
const char* fftwWisdomFile(bool doublePrecision) {
  return doublePrecision ? VYXS_FFTW_WISDOM "_double" : VYXS_FFTW_WISDOM "_single";
}

// A missing file is the first run's: FFTW then plans from nothing.
void readFftwWisdom() {
  fftwf_import_wisdom_from_filename(fftwWisdomFile(false));
  fftw_import_wisdom_from_filename(fftwWisdomFile(true));
}

void writeFftwWisdom() {
  fftwf_export_wisdom_to_filename(fftwWisdomFile(false));
  fftw_export_wisdom_to_filename(fftwWisdomFile(true));
}

void keepFftwWisdom() {
  static auto written = std::chrono::steady_clock::now();
  const auto now = std::chrono::steady_clock::now();
  if (now - written < std::chrono::seconds(10)) return;
  writeFftwWisdom();
  written = now;
}

}  // namespace vyx::bench
