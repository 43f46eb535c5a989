#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace stratomat {

// A byte buffer owned by its caller; functions that return one replace it whole.
using Bytes = std::vector<std::uint8_t>;
// Bytes the caller holds, read but not kept.
using ByteSpan = std::span<const std::uint8_t>;

}  // namespace stratomat
