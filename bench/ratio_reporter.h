// Prints, after the usual output, one line per case and size: the peer's time divided by ours.
//
// Benchmarks are named <case>/<implementation>/<size>, where the size is the benchmark's
// arguments, one or more; the implementation "vyxs" is ours and every other one a peer. A peer
// that a user may reach by two roads names them "peer.road"; a row "peer" then gives the faster.
// Rows come in order of case, then of the arguments' values. Of a benchmark's repetitions, the row
// shown and the time in the ratio are those of the fastest; the statistics over repetitions are not
// shown.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vyx::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Heads the output with the processor's name and the list of peers (peer_list.h).
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Key {
    std::string caseName, size;
    bool operator<(const Key& other) const;
  };
  std::map<Key, std::map<std::string, double>> seconds_;  // by implementation
};

}  // namespace vyx::bench
