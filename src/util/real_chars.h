#pragma once

#include <string>
#include <string_view>

namespace stratomat {

// Extended-precision numbers to and from text, as std::to_chars and std::from_chars
// give them; where the standard library lacks those for long double (the web build) or
// reads them through double (mingw), C's own conversions stand in, in the "C" locale
// that program never leaves.

// Scientific form with `precision` digits after the point, as "-1.25e+03".
std::string ScientificText(long double value, int precision);

// Reads the whole text: an optional '-', digits with an optional '.', an optional
// exponent. False when it does not read all of it or the value is out of range.
bool ParseRealText(std::string_view text, long double& value);

}  // namespace stratomat
