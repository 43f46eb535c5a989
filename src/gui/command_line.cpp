#include "gui/command_line.h"

namespace stratomat {
namespace {

constexpr const char* kUsage =
    "Usage: stratomat [--help | --version] [Qt options]\n"
    "Opens the Stratomat window, which renumbers the layer groups and layers of Jw_cad\n"
    "files (.jww, .jws, .jwc, .jwk) and writes the converted files into another folder.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the program version\n"
    "\n"
    "Qt's own options (such as -platform offscreen) are passed on to Qt.\n"
    "The settings are kept in ~/.config/Stratomat/stratomat.dat when the program is\n"
    "installed, or beside the program when it runs from a folder of its own.\n"
    "For the command line, see stratomat-cli --help.\n";

// Qt's options that take a value in the next argument.
bool IsQtOptionWithValue(const std::string& arg) {
  for (const char* option :
       {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qmljsdebugger", "-style", "-stylesheet",
        "-session", "-display", "-title", "-geometry", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon", "-name"}) {
    if (arg == option) return true;
  }
  return false;
}

bool IsQtOption(const std::string& arg) {
  if (IsQtOptionWithValue(arg)) return true;
  for (const char* option : {"-reverse", "-nograb", "-dograb", "-sync", "-widgetcount", "-testability"}) {
    if (arg == option) return true;
  }
  return arg.rfind("-style=", 0) == 0 || arg.rfind("-stylesheet=", 0) == 0;
}

}  // namespace

CommandLineAction ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
  CommandLineAction action;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      return {CommandLineAction::PrintAndExit, kUsage, "", 0};
    }
    if (arg == "--version") {
      return {CommandLineAction::PrintAndExit, "Stratomat " + version + "\n", "", 0};
    }
    if (IsQtOption(arg)) {
      if (IsQtOptionWithValue(arg)) ++i;
      continue;
    }
    if (!arg.empty() && arg[0] == '-') {
      return {CommandLineAction::PrintAndExit, "",
              "stratomat: unknown option '" + arg + "'; see stratomat --help for the options\n", 2};
    }
    return {CommandLineAction::PrintAndExit, "",
            "stratomat: unexpected argument '" + arg +
                "'; the window takes no files (use stratomat-cli convert for a command-line run)\n",
            2};
  }
  return action;
}

}  // namespace stratomat
