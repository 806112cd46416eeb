// The direction of a transform: forward takes exp(-2 pi i n k / N), inverse exp(+2 pi i n k / N).
#pragma once

namespace vyx::radix {

enum class Direction : int { forward, inverse };

}  // namespace vyx::radix
