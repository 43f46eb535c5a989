#pragma once

#include <cstdint>
#include <vector>

namespace stratomat {

// A byte buffer owned by its caller; functions that return one replace it whole.
using Bytes = std::vector<std::uint8_t>;

}  // namespace stratomat
