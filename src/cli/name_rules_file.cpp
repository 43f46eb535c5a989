#include "cli/name_rules_file.h"

#include "app/move_report.h"
#include "cli/commands.h"
#include "rules/name_rules_csv.h"
#include "util/file_io.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat::cli {
std::shared_ptr<const NameRuleTable> LoadNameRulesFile(const std::string& command, const std::u16string& path) {
  const std::u16string where = u"stratomat-cli " + Utf8ToText(command) + u": " + DisplayPathText(path);
  NameTableRead read;
  IoError error;
  if (!ReadNameRuleFile(path, read, &error)) {
    PrintError(where + u": " + cli_texts::NameTableUnreadableText(error, RunLanguage()) + u"\n");
    return nullptr;
  }
  for (const NameTableError& e : read.errors) {
    const std::u16string cause = RunLanguage() == Language::English ? Utf8ToText(e.reason) : e.cause;
    PrintError(where + u":" + IntToText(e.line) + u": " + cause + u"\n");
  }
  if (!read.errors.empty()) {
    PrintError(where + u": " + cli_texts::NameTableRefusedText(RunLanguage()) + u"\n");
    return nullptr;
  }
  return std::make_shared<const NameRuleTable>(read.table);
}

std::u16string NameMatchLines(const std::vector<NameMatchLine>& matches) {
  std::u16string lines;
  for (const NameMatchLine& m : matches) {
    std::u16string name = m.layerName.empty() ? u"(unnamed)" : m.layerName;
    if (!m.groupName.empty()) name = m.groupName + u"/" + name;
    lines += u"  " + Utf8ToText(LayerCodeText(m.from)) + u" " + name + u": ";
    if (m.ruleLine == 0) {
      lines += u"no rule matched, stays (" + IntToText(m.entities) + u" entities)\n";
      continue;
    }
    lines += (m.byDefault ? u"default (line " : u"rule line ") + IntToText(m.ruleLine) +
             (m.byDefault ? u") → " : u" → ") + Utf8ToText(LayerCodeText(m.to)) + u" (" + IntToText(m.entities) +
             u" entities)\n";
  }
  return lines;
}

}  // namespace stratomat::cli
