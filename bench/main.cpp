#include <benchmark/benchmark.h>

#include <vector>

#include "fftw_plans.h"
#include "float_environment.h"
#include "ratio_reporter.h"

int main(int argc, char** argv) {
  // A shared machine's speed can change for seconds at a time, and a row's two sides run apart.
  // So by default every benchmark runs in short repetitions interleaved at random with all the
  // others', and the reporter keeps each one's fastest: a slow spell then weighs on neither side
  // of a ratio. Every repetition runs the iteration count that the first one chose, so each
  // benchmark first warms up: a slow first call (its buffers' pages touched for the first time,
  // or a machine short of memory) then sizes no benchmark to a single cold iteration. Flags
  // given on the command line come after these and override them.
  char repetitions[] = "--benchmark_repetitions=7";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char minTime[] = "--benchmark_min_time=0.1";
  char warmUp[] = "--benchmark_min_warmup_time=0.05";
  std::vector<char*> arguments{argv[0], repetitions, interleaving, minTime, warmUp};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  vyx::bench::keepStartingEnvironment();
  vyx::bench::readFftwWisdom();
  vyx::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  vyx::bench::writeFftwWisdom();
  benchmark::Shutdown();
  return 0;
}
