#pragma once

#include <string>

namespace stratomat {

// A JSON string literal (quotes included) of the text, as UTF-8.
std::string JsonString(const std::u16string& text);

// A JSON number in its shortest exact form; null for NaN and infinities, which JSON lacks.
std::string JsonNumber(double value);

}  // namespace stratomat
