#pragma once

#include <string>

namespace stratomat {

// A JSON string literal (quotes included) of the text, as UTF-8.
std::string JsonString(const std::u16string& text);

}  // namespace stratomat
