#pragma once

#include <algorithm>
#include <string>

#include "util/bytes.h"

namespace stratomat::testing {

// Empty when equal; otherwise where two byte strings first differ, for test messages
// that do not dump whole files.
inline std::string ByteDiff(const Bytes& actual, const Bytes& expected) {
  if (actual == expected) return {};
  std::size_t n = std::min(actual.size(), expected.size());
  std::size_t i = std::mismatch(actual.begin(), actual.begin() + n, expected.begin()).first - actual.begin();
  std::string at = "sizes " + std::to_string(actual.size()) + " / " + std::to_string(expected.size()) +
                   ", first difference at offset " + std::to_string(i);
  if (i < n) at += ": " + std::to_string(actual[i]) + " instead of " + std::to_string(expected[i]);
  return at;
}

}  // namespace stratomat::testing
