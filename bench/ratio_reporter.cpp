/*
 * Keeps the fastest repetition of each benchmark as the runs come in and turns these times into
 * ratios once all are done. ReportRuns splits a benchmark's name into case, implementation and
 * size and files its time in seconds_; Finalize walks that map. The ratios have to wait for the
 * end, since a peer's runs may be reported before those of "vyxs". The console reporter underneath
 * still prints the usual rows, but is handed one run a benchmark.
 */
#include "ratio_reporter.h"

#include <cpuid.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "float_environment.h"
#include "peer_list.h"

namespace vyx::bench {

namespace {

// A size's arguments as numbers: "65536/31" gives {65536, 31}.
std::vector<long long> arguments(const std::string& size) {
  std::vector<long long> values;
  // atoll stops at the slash, find moves at onto it and ++at steps past it: in "65536/31" the
  // numbers are read from 0 and from 6. An empty text gives {0}, so the result has at least one
  // entry.
  for (std::size_t at = 0;; ++at) {
    values.push_back(std::atoll(size.c_str() + at));
    at = size.find('/', at);
    if (at == std::string::npos) return values;
  }
}

// The processor's brand string, then its family and model, which a virtual machine may be
// the only one to name.
std::string processorName() {
  // Three leaves of four registers give 48 bytes of text. A leaf that the processor lacks leaves
  // its words zero, and the extra byte of brand ends the string even when all 48 are used.
  unsigned words[12] = {};
  for (unsigned leaf = 0; leaf < 3; ++leaf)
    __get_cpuid(0x80000002 + leaf, &words[4 * leaf], &words[4 * leaf + 1], &words[4 * leaf + 2],
                &words[4 * leaf + 3]);
  char brand[sizeof words + 1] = {};
  std::memcpy(brand, words, sizeof words);
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __get_cpuid(1, &eax, &ebx, &ecx, &edx);
  // The extended fields are added to the family but set above the model's low four bits: eax =
  // 0x00A20F10 gives family 15 + 10 = 25 and model 0x21 = 33.
  const unsigned family = (eax >> 8 & 0xF) + (eax >> 20 & 0xFF);
  const unsigned model = (eax >> 4 & 0xF) | (eax >> 12 & 0xF0);
  std::string name = brand;
  // For a blank name both searches give npos: the first erase then clears the string, and npos + 1
  // wraps to 0, a valid position in it.
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  return name + " (family " + std::to_string(family) + ", model " + std::to_string(model) + ")";
}

}  // namespace

bool RatioReporter::Key::operator<(const Key& other) const {
  // Comparing numbers puts "65536/9" before "65536/11", which a comparison of the texts would turn
  // round.
  if (caseName != other.caseName) return caseName < other.caseName;
  return arguments(size) < arguments(other.size);
}

bool RatioReporter::ReportContext(const Context& context) {
  const FloatEnvironment& start = startingEnvironment();
  std::printf(
      "processor: %s\n%s"
      "every case starts with the MXCSR controls 0x%04X and the x87 control word 0x%04X, those "
      "that the program found; a case that leaves other controls is named on stderr and the "
      "starting ones are put back; the half-precision FFT runs under the flush-to-zero and "
      "denormals-are-zero that its Init sets for the thread, as a caller's does, and its case "
      "puts the thread's controls back at its end\n",
      processorName().c_str(), peerList().c_str(), start.mxcsr & kMxcsrControls, start.x87Control);
  return ConsoleReporter::ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  // The reporter runs on the thread of the cases, after the last repetition of each; without
  // interleaving (--benchmark_enable_random_interleaving=false), right after the case's runs.
  if (!runs.empty()) checkEnvironmentAfter(runs.front().benchmark_name());
  const Run* fastest = nullptr;
  for (const Run& run : runs) {
    // A failed run is printed alone and files no time, so the case gets no ratio from it.
    if (run.error_occurred) {
      ConsoleReporter::ReportRuns({run});
      return;
    }
    // Means, deviations and other aggregates come as runs too; a small deviation would otherwise
    // pass for the fastest time.
    if (run.run_type != Run::RT_Iteration) continue;
    if (fastest == nullptr || run.GetAdjustedRealTime() < fastest->GetAdjustedRealTime())
      fastest = &run;
  }
  if (fastest == nullptr) return;
  ConsoleReporter::ReportRuns({*fastest});
  const std::string name = fastest->benchmark_name();
  // In "FilterMedian_32f/vyxs/65536/31" the slashes found are at 16 and 21. A name with fewer than
  // two is printed above but enters no ratio.
  const auto first = name.find('/'), second = name.find('/', first + 1);
  if (first == std::string::npos || second == std::string::npos) return;
  const std::string size = name.substr(second + 1);  // every argument, as "65536/31"
  // The time is in the benchmark's own unit, so the sides of a case must share one for their ratio
  // to hold.
  seconds_[{name.substr(0, first), size}][name.substr(first + 1, second - first - 1)] =
      fastest->GetAdjustedRealTime();
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%-28s %12s %-16s %10s\n", "case", "size", "peer", "peer/vyxs");
  for (const auto& [key, times] : seconds_) {
    const auto ours = times.find("vyxs");
    // Without a time of ours there is nothing to divide by, and the case gets no rows.
    if (ours == times.end()) continue;
    // A peer's roads, "peer.road", and after them the faster one as "peer".
    std::map<std::string, std::pair<int, double>> fastestRoad;
    for (const auto& [implementation, seconds] : times) {
      if (implementation == "vyxs") continue;
      std::printf("%-28s %12s %-16s %10.2f\n", key.caseName.c_str(), key.size.c_str(),
                  implementation.c_str(), seconds / ours->second);
      const auto dot = implementation.find('.');
      if (dot == std::string::npos) continue;
      // A new entry starts with a count of 0 and a time of 0, which would win each minimum, so the
      // first road sets the time outright. With ours at 12, roads at 30 and 24 print 2.50 and
      // 2.00, then the peer's own row 2.00.
      auto& [roads, fastest] = fastestRoad[implementation.substr(0, dot)];
      fastest = roads++ == 0 ? seconds : std::min(fastest, seconds);
    }
    // A single road would only repeat its own row.
    for (const auto& [peer, roadsAndFastest] : fastestRoad)
      if (roadsAndFastest.first > 1)
        std::printf("%-28s %12s %-16s %10.2f\n", key.caseName.c_str(), key.size.c_str(),
                    peer.c_str(), roadsAndFastest.second / ours->second);
  }
}

}  // namespace vyx::bench
