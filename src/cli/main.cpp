#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "cli/commands.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat::cli {

void Print(const std::u16string& text) { std::fputs(TextToUtf8(text).c_str(), stdout); }
void PrintError(const std::u16string& text) { std::fputs(TextToUtf8(text).c_str(), stderr); }

Language RunLanguage() {
  static const Language language = platform::UserLanguageIsJapanese() ? Language::Japanese : Language::English;
  return language;
}

namespace {

constexpr const char* kIntro =
    "Usage: stratomat-cli COMMAND [ARGS]\n"
    "Renumbers the layer groups and layers of Jw_cad files (.jww, .jws, .jwc, .jwk).\n"
    "\n"
    "Commands, with every option they take (COMMAND --help tells each option's meaning):\n";

constexpr const char* kOutro =
    "  stratomat-cli --help      this text\n"
    "  stratomat-cli --version   the program version\n"
    "\n"
    "convert converts files into another folder (keeping a file it replaces as .BAK), info tells\n"
    "what a file holds, list lists a folder as the window does, names lists the layer and group\n"
    "names of files (--csv: a table to fill in for convert --name-rules), rules prints or writes a\n"
    "settings file. Rules: --map-all G-L, --map-group S:G-L, --map-layer S:G-L or --map S-T:G-L (all\n"
    "hexadecimal 0-F, '*' in a target keeps the entity's own), or --settings FILE.dat.\n"
    "\n"
    "Every option takes its value as --opt VALUE or --opt=VALUE; -- ends the options. Results go\n"
    "to stdout; progress, files that fail and errors to stderr. Results and causes are in\n"
    "Japanese under a Japanese locale, in English otherwise. Exit status: 0 done, 1 some files\n"
    "failed, 2 refused before anything was written (bad arguments, a missing settings file,\n"
    "folder or destination), 130 stopped by Ctrl-C.\n";

struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* const* usage;
};

constexpr Command kCommands[] = {
    {"convert", RunConvert, &kConvertUsage}, {"info", RunInfo, &kInfoUsage},    {"list", RunList, &kListUsage},
    {"rules", RunRules, &kRulesUsage},       {"names", RunNames, &kNamesUsage},
};

void PrintHelp(FILE* to) {
  std::fputs(kIntro, to);
  for (const Command& command : kCommands) {
    // Each usage as it stands, without its "usage: " word.
    std::string usage = *command.usage;
    for (std::size_t at = 0; (at = usage.find("usage: ", at)) != std::string::npos;) usage.replace(at, 7, "  ");
    for (std::size_t at = 0; (at = usage.find("\n       ", at)) != std::string::npos; ++at) usage.erase(at + 1, 5);
    std::fputs(usage.c_str(), to);
  }
  std::fputs(kOutro, to);
}

}  // namespace
}  // namespace stratomat::cli

int main(int argc, char** argv) {
  using namespace stratomat::cli;
  stratomat::platform::PrepareConsole();
  const Args all = stratomat::platform::CommandLineArguments(argc, argv);
  if (all.empty()) {
    PrintHelp(stderr);
    return 2;
  }
  const std::string& name = all[0];
  if (name == "--help" || name == "-h") {
    PrintHelp(stdout);
    return 0;
  }
  if (name == "--version") {
    std::printf("Stratomat %s\n", STRATOMAT_VERSION);
    return 0;
  }
  Args args(all.begin() + 1, all.end());
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    // Caught here so that the run unwinds: staged files and image folders are removed on
    // the way out, and the files already named stay converted.
    try {
      return command.run(args);
    } catch (const std::bad_alloc&) {
      // Building the text needs a little memory; without it the English line still goes out.
      try {
        PrintError(u"stratomat-cli: " + stratomat::cli_texts::OutOfMemoryText(RunLanguage()) + u"\n");
      } catch (const std::bad_alloc&) {
        std::fputs("stratomat-cli: not enough memory; the run stopped (files already reported are complete)\n", stderr);
      }
    } catch (const std::exception& e) {
      PrintError(u"stratomat-cli: " + stratomat::cli_texts::UnexpectedErrorText(e.what(), RunLanguage()) + u"\n");
    }
    return 1;
  }
  PrintError(u"stratomat-cli: " + stratomat::cli_texts::UnknownCommandText(name, RunLanguage()) + u"\n");
  return 2;
}
