// The entry that libFuzzer calls, the same for every target: the input as choices, handed to
// the target's run.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vyx::fuzz::Input in(data, size);
  vyx::fuzz::run(in);
  return 0;
}
