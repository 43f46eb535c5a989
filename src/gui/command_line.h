#pragma once

#include <string>
#include <vector>

namespace stratomat {

// What the window program does with its command-line arguments (after the program name).
struct CommandLineAction {
  enum Kind { OpenWindow, PrintAndExit };
  Kind kind = OpenWindow;
  std::string out;  // for stdout
  std::string err;  // for stderr
  int exitCode = 0;
};

// --help and --version print and exit 0; anything else that starts with '-' is an
// unknown option (exit 2). Other arguments are left to Qt, which takes its own options
// such as -platform.
CommandLineAction ParseCommandLine(const std::vector<std::string>& args, const std::string& version);

}  // namespace stratomat
