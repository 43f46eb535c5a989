#pragma once

#include <string>

namespace stratomat {

// count letters from a-z and 0-9, different in every thread and process: the part of a
// temporary name that keeps two writers apart.
std::u16string RandomLetters(int count);

}  // namespace stratomat
