#include "ratio_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace vyx::bench {

bool RatioReporter::Key::operator<(const Key& other) const {
  const long long bytes = std::atoll(size.c_str()), otherBytes = std::atoll(other.size.c_str());
  return std::tie(caseName, bytes) < std::tie(other.caseName, otherBytes);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.benchmark_name();
    const auto first = name.find('/'), second = name.find('/', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string size = name.substr(second + 1, name.find('/', second + 1) - second - 1);
    seconds_[{name.substr(0, first), size}][name.substr(first + 1, second - first - 1)] =
        run.GetAdjustedRealTime();
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%-24s %12s %-12s %10s\n", "case", "size", "peer", "peer/vyxs");
  for (const auto& [key, times] : seconds_) {
    const auto ours = times.find("vyxs");
    if (ours == times.end()) continue;
    for (const auto& [implementation, seconds] : times) {
      if (implementation == "vyxs") continue;
      std::printf("%-24s %12s %-12s %10.2f\n", key.caseName.c_str(), key.size.c_str(),
                  implementation.c_str(), seconds / ours->second);
    }
  }
}

}  // namespace vyx::bench
