#pragma once

#include <string_view>

namespace stratomat {

// Whether text matches pattern, where "*" stands for any run of characters and "?" for
// any one; every other character stands for itself.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view text);

}  // namespace stratomat
