// Plans built in memory of exactly the sizes that their queries report: the plan at a 64-byte
// boundary, as the commit gives it, the init and work buffers fenced. The spec bytes past what
// an aligned plan may use (the reported size less its 64 bytes of slack) are marked, and
// `untouched` says whether Init left them alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/fenced.h"
#include "transform/dft/dft_plan.h"

namespace vyx::test {

template <class Plan>
struct PlanMemory {
  dft::DftSizes sizes{};
  VyxStatus status;
  std::vector<std::uint8_t> spec;
  Fenced<std::uint8_t> init, work;
  const Plan* plan = nullptr;
  bool untouched = false;

  // query(&sizes) and build(plan memory, init memory or null) return statuses.
  template <class Query, class Build>
  PlanMemory(Query query, Build build)
      : status(query(&sizes)),
        init(static_cast<std::size_t>(std::max<std::int64_t>(sizes.init, 1))),
        work(static_cast<std::size_t>(std::max<std::int64_t>(sizes.work, 1))) {
    if (status != vyxStsOk) return;
    spec.assign(static_cast<std::size_t>(sizes.spec) + 64, std::uint8_t{0xa5});
    const std::size_t offset = (64 - (reinterpret_cast<std::uintptr_t>(spec.data()) & 63)) & 63;
    std::uint8_t* memory = spec.data() + offset;
    status = build(memory, sizes.init ? init.data() : nullptr);
    plan = reinterpret_cast<const Plan*>(memory);
    const auto end = spec.begin() + static_cast<std::ptrdiff_t>(offset + sizes.spec - 64);
    untouched = std::all_of(end, spec.end(), [](std::uint8_t b) { return b == 0xa5; });
  }
  std::uint8_t* workArea() const { return sizes.work ? work.data() : nullptr; }
};

}  // namespace vyx::test
