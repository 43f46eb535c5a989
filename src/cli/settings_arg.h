#pragma once

#include <string>

#include "app/settings.h"

namespace stratomat::cli {

// Loads the settings file a command was given. A missing file, or one that is not a
// settings file, refuses the request: the cause goes to stderr and the answer is 2.
// Answers 0 when loaded.
[[nodiscard]] int LoadSettingsArgument(const std::string& command, const std::string& path, Settings& settings);

}  // namespace stratomat::cli
