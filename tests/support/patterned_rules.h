#pragma once

#include "rules/conversion_rules.h"

namespace stratomat::testing {

// Every table filled with values -1..15 that differ from entry to entry, in the 1:1 mode.
inline ConversionRules PatternedRules() {
  ConversionRules rules;
  rules.mode = ByGroupAndLayer;
  rules.allRule = {1, 2};
  for (int i = 0; i < 16; ++i) {
    rules.groupRules[i] = {i, 15 - i};
    rules.layerRules[i] = {(i + 3) % 16, i % 2 == 0 ? -1 : i};
  }
  for (int k = 0; k < 256; ++k) rules.pairRules[k] = {(k / 16 + k) % 17 - 1, k % 17 - 1};
  return rules;
}

}  // namespace stratomat::testing
