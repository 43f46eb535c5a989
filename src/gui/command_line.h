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

// --help and --version print and exit 0; an unknown option or a file named is told
// (exit 2), before --help and --version as QCommandLineParser::process does. Qt's own
// options, such as -platform, are left to Qt.
CommandLineAction ParseCommandLine(const std::vector<std::string>& args, const std::string& version);

}  // namespace stratomat
