#pragma once

#include <cmath>

#include "util/text.h"

namespace stratomat {

// Text widths and heights (of text entities and of the header's text types).

// On reading: a width or height that is not a finite number becomes 3.0.
inline double RepairTextSize(double v) { return IsValidDouble(v) ? v : 3.0; }
// On reading: a spacing that is not a finite number becomes 0.
inline double RepairTextSpacing(double v) { return IsValidDouble(v) ? v : 0.0; }

// On writing: the absolute value, kept within 1e-10..1e10.
inline double LimitTextSize(double v) {
  double a = std::fabs(v);
  if (a < 1e-10) return 1e-10;
  if (a > 1e10) return 1e10;
  return a;
}

}  // namespace stratomat
