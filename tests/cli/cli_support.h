#pragma once

#include <string>

namespace stratomat::testing {

struct CommandResult {
  int status = -1;
  std::string out;  // standard output
};

// Runs stratomat-cli with the arguments (each quoted for the shell: sh, or cmd.exe on
// Windows); standard error is dropped.
CommandResult RunCli(const std::string& args);

// Quotes one argument for that shell.
std::string Quote(const std::string& arg);

}  // namespace stratomat::testing
