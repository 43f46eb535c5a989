#pragma once

#include <cstdint>
#include <cstring>

namespace stratomat {

// The bits of a Single and back, for comparing values bit for bit (std::bit_cast is
// missing from the standard library of the web build).
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float FloatFromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace stratomat
