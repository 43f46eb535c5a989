#pragma once

#include <filesystem>
#include <string>

namespace stratomat::testing {

struct CommandResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs stratomat-cli with the arguments (UTF-8, each quoted for the shell: sh, or cmd.exe
// on Windows); env, one "NAME=value", is set for the command alone; in, when given, is
// the folder it runs in. It speaks English unless env sets a Japanese locale.
CommandResult RunCli(const std::string& args, const std::string& env = "", const std::filesystem::path& in = {});

// Quotes one argument for that shell.
std::string Quote(const std::string& arg);
// Quotes a path for that shell, every name intact (on POSIX its bytes, on Windows UTF-8).
std::string QuotePath(const std::filesystem::path& path);

}  // namespace stratomat::testing
