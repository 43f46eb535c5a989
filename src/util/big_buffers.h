#pragma once

#include <cstddef>
#include <vector>

#include "util/platform.h"

namespace stratomat {

// Buffers from this size on ask for large pages: a drawing of a million entities fills
// hundreds of megabytes, and with small pages most of that time goes to page faults.
inline constexpr std::size_t kBigBufferBytes = std::size_t{4} << 20;

// Room for n elements, with large pages behind a big buffer; nothing is written yet.
template <class T>
void ReserveBig(std::vector<T>& v, std::size_t n) {
  v.reserve(n);
  if (n * sizeof(T) >= kBigBufferBytes) platform::PreferLargePages(v.data(), n * sizeof(T));
}

}  // namespace stratomat
