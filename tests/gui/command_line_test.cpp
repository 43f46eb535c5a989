/*
 * Runs ParseCommandLine over a table of argument lists. Each row gives the expected action kind,
 * the exit code, the start of stdout and a part of stderr. Qt's own options (-platform, -style=,
 * -reverse) still open the window. A bare file name or an unknown option prints to stderr and
 * exits with 2. The version passed in appears in the --version output.
 */
#include "gui/command_line.h"

#include <gtest/gtest.h>

namespace stratomat {
namespace {

TEST(CommandLineTest, HelpAndVersionPrintAndUnknownOptionsAreNamed) {
  const struct {
    std::vector<std::string> args;
    CommandLineAction::Kind kind;
    int exitCode;
    const char* out;  // the start of stdout
    const char* err;  // a part of stderr
  } cases[] = {
      {{}, CommandLineAction::OpenWindow, 0, "", ""},
      {{"-platform", "offscreen"}, CommandLineAction::OpenWindow, 0, "", ""},  // Qt's own
      {{"--help"}, CommandLineAction::PrintAndExit, 0, "Usage: stratomat", ""},
      {{"-platform", "xcb", "--version"}, CommandLineAction::PrintAndExit, 0, "Stratomat 1.2.3\n", ""},
      {{"--verbose"}, CommandLineAction::PrintAndExit, 2, "", "unknown option '--verbose'"},
      {{"plan.jww"}, CommandLineAction::PrintAndExit, 2, "", "stratomat-cli convert"},
      {{"-h"}, CommandLineAction::PrintAndExit, 0, "Usage: stratomat", ""},
      {{"-style=fusion", "-reverse"}, CommandLineAction::OpenWindow, 0, "", ""},
      {{"--help", "-x"}, CommandLineAction::PrintAndExit, 2, "", "unknown option '-x'"},
  };
  for (const auto& c : cases) {
    const CommandLineAction action = ParseCommandLine(c.args, "1.2.3");
    // Labels each case by its last argument, which tells the rows apart.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    EXPECT_EQ(action.kind, c.kind);
    EXPECT_EQ(action.exitCode, c.exitCode);
    // rfind with position 0 checks that out starts with the expected text; an empty expected text
    // matches any output.
    EXPECT_EQ(action.out.rfind(c.out, 0), 0u) << action.out;
    // Finding an empty string always succeeds, so rows with an empty err accept any stderr.
    EXPECT_NE(action.err.find(c.err), std::string::npos) << action.err;
  }
}

}  // namespace
}  // namespace stratomat
