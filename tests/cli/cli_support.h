#pragma once

#include <string>

namespace stratomat::testing {

struct CommandResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs stratomat-cli with the arguments (each quoted for the shell: sh, or cmd.exe on
// Windows); env is put before the command on POSIX (e.g. "TMPDIR=/nowhere").
CommandResult RunCli(const std::string& args, const std::string& env = "");

// Quotes one argument for that shell.
std::string Quote(const std::string& arg);

}  // namespace stratomat::testing
