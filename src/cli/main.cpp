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

namespace {

constexpr const char* kHelp =
    "Usage: stratomat-cli COMMAND [ARGS]\n"
    "Renumbers the layer groups and layers of Jw_cad files (.jww, .jws, .jwc, .jwk).\n"
    "\n"
    "Commands:\n"
    "  convert [--settings FILE.dat] [--save-version N] [--images-beside] --to DIR FILE...\n"
    "                     convert the files into DIR with the rules of the settings file\n"
    "                     (no change without one); an existing file in DIR is kept as .BAK.\n"
    "                     --save-version writes drawings and figures in version N (230, 300,\n"
    "                     351, 420, 600 or 700); below 700 a drawing with bound images fails\n"
    "                     unless --images-beside saves them as files beside it.\n"
    "                     Results name the unused block definitions each file leaves out.\n"
    "                     A file whose converted bytes equal the destination's is left as it\n"
    "                     is (unchanged, no backup); a read-only destination file is not\n"
    "                     replaced.\n"
    "                     Exit status: 0 all converted, 1 some not, 2 refused or bad arguments.\n"
    "  info [--json] FILE...\n"
    "                     kind, version, memo, entities per kind, block definitions (all and\n"
    "                     reachable), bound images, and the attributes the conversion maps on\n"
    "                     each layer group and layer. JSON: one object per file with the keys\n"
    "                     file, kind, version, memo, entities {kind: count}, blockDefinitions,\n"
    "                     reachableBlockDefinitions, blockMembers, reachableBlockMembers,\n"
    "                     boundImages (null where the kind has none), layers [{group, layer,\n"
    "                     attributes}]; or file and error.\n"
    "                     Exit status: 0 all read, 1 some could not be read.\n"
    "  list [--filter N] [--sort COLUMN] [--descending] [--json] DIR\n"
    "                     list DIR as the window does: filter 0-6 as the file-kind box,\n"
    "                     COLUMN one of name, kind, memo, modified, size, version (default\n"
    "                     name, in natural order).\n"
    "                     JSON: {\"files\": [{\"name\", \"kind\", \"memo\", \"modified\",\n"
    "                     \"size\" (number), \"version\"}], \"status\"}\n"
    "  names [--recursive] [--json | --csv] DIR|FILE...\n"
    "                     every layer and layer-group name of the files, where it occurs, in\n"
    "                     how many files and with how many entities; --csv writes a table that,\n"
    "                     once its target columns are filled in, is a name-rules file.\n"
    "  rules FILE.dat     print the conversion mode and the active table of a settings file\n"
    "  COMMAND --help     the options of one command\n"
    "  --help             show this text\n"
    "  --version          show the program version\n";

struct Command {
  const char* name;
  int (*run)(const Args&);
};

constexpr Command kCommands[] = {
    {"rules", RunRules},
    {"convert", RunConvert},
    {"list", RunList},
    {"info", RunInfo},
    {"names", RunNames},
};

}  // namespace
}  // namespace stratomat::cli

int main(int argc, char** argv) {
  using namespace stratomat::cli;
  stratomat::platform::PrepareConsole();
  const Args all = stratomat::platform::CommandLineArguments(argc, argv);
  if (all.empty()) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  const std::string& name = all[0];
  if (name == "--help" || name == "-h") {
    std::fputs(kHelp, stdout);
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
      std::fputs("stratomat-cli: not enough memory; the run stopped (files already reported are complete)\n", stderr);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "stratomat-cli: unexpected error: %s; the run stopped (files already reported are complete)\n",
                   e.what());
    }
    return 1;
  }
  std::fprintf(stderr, "stratomat-cli: unknown command '%s' (see stratomat-cli --help)\n", name.c_str());
  return 2;
}
