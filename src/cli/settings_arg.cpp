#include "cli/settings_arg.h"

#include "cli/commands.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {

int LoadSettingsArgument(const std::string& command, const std::string& path_bytes, Settings& settings) {
  const std::u16string path = PathBytesToText(path_bytes);
  const std::u16string prefix = u"stratomat-cli " + Utf8ToText(command) + u": ";
  if (!FileExistsAt(path)) {
    PrintError(prefix + cli_texts::NoSettingsFileText(path, RunLanguage()) + u"\n");
    return 2;
  }
  SettingsLoad load = LoadSettings(path, settings);
  if (load.outcome != SettingsLoad::Loaded) {
    PrintError(prefix + cli_texts::UnusableSettingsText(path, load.problem, load.badLine, RunLanguage()) + u"\n");
    return 2;
  }
  return 0;
}

}  // namespace stratomat::cli
