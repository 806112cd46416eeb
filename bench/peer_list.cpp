/*
 * Builds the text that tells a reader which peer libraries the benchmark ran against and how each
 * was called. One array holds an entry per peer or group of plain loops, and a loop joins the
 * entries under a heading into a single string. Library versions come partly from calls and
 * variables of the linked libraries and partly from header macros fixed at compile time, so the
 * two kinds can differ if a shared library is replaced after the build. The call descriptions are
 * fixed text and must be edited by hand when a case changes.
 */
#include "peer_list.h"

#include <cblas.h>
#include <fftw3.h>
#include <gnu/libc-version.h>
#include <hwy/highway.h>
#include <liquid/liquid.h>
#include <sleef.h>
#include <soxr.h>
#include <volk/constants.h>
#include <volk/volk.h>

#include "fftw_plans.h"
#include "plain_loops.h"
#include "vector_math_loops.h"

namespace vyx::bench {

namespace {

// Returns a string so that "text" + number(3) concatenates; "text" + 3 would move the pointer
// three characters on.
std::string number(int value) { return std::to_string(value); }

}  // namespace

std::string peerList() {
  // Entries that join a literal to a C string start with std::string, since two char pointers
  // cannot be added.
  const std::string lines[] = {
      std::string("fftw: ") + fftw_version + ", every plan FFTW_PATIENT, its wisdom kept in " +
          fftwWisdomFile(false) +
          " and _double; split data by its split plan (fftw.split) and by its interleaved plan "
          "with the data interleaved and split again (fftw.interleave); the DCT by its real FFT "
          "with Makhoul's reordering (fftw.makhoul) and by REDFT10 (fftw.redft10)",
      std::string("liquid: liquid-dsp ") + liquid_libversion() +
          ", firfilt_rrrf_execute_block (liquid.firfilt), fftfilt_rrrf_execute in blocks of the "
          "smallest power of two from 64 that holds the taps (liquid.fftfilt), "
          "rresamp_rrrf_execute_block, iirfilt_rrrf_execute_block",
      std::string("soxr: ") + soxr_version() + ", soxr_process at SOXR_MQ",
      "sleef: SLEEF " + number(SLEEF_VERSION_MAJOR) + "." + number(SLEEF_VERSION_MINOR) + "." +
          number(SLEEF_VERSION_PATCHLEVEL) + ", its *_avx512f functions on 16 or 8 lanes",
      std::string("libmvec: glibc ") + gnu_get_libc_version() +
          ", `#pragma omp simd` loops over <math.h> that call its _ZGVeN16v and _ZGVeN8v "
          "functions, " +
          vector_math::compiledWith(),
      std::string("openblas: ") + openblas_get_config() + ", cblas_ssum and cblas_sdot",
      "hwy_vqsort: Highway " + number(HWY_MAJOR) + "." + number(HWY_MINOR) + "." +
          number(HWY_PATCH) + ", hwy::Sorter with hwy::SortAscending",
      std::string("volk: VOLK ") + volk_version() + ", its dispatcher (machine " +
          volk_get_machine() + "), aligned arrays",
      std::string("loop, network, sorted_window: plain loops (plain_loops.h), ") +
          loops::compiledWith(),
      "std_sort, partial_sort_copy, upper_bound: libstdc++, GCC " __VERSION__,
      "peak: independent vector multiply-adds in registers (multiply_add_peak.h)",
  };
  std::string list =
      "peers, each with its version and how it is called; where a peer has two "
      "roads (peer.road), the row \"peer\" reads the faster:\n";
  // Each entry ends in its own newline, so the returned text does too.
  for (const std::string& line : lines) list += "  " + line + "\n";
  return list;
}

}  // namespace vyx::bench
