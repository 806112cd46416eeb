// The head of the table: each peer of the benchmark, its version, and how its cases call it.
#pragma once

#include <string>

namespace vyx::bench {

std::string peerList();

}  // namespace vyx::bench
