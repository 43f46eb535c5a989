#include <cstdio>

#include "app/file_summary.h"
#include "cli/commands.h"
#include "util/json.h"
#include "rules/conversion_rules.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

std::string Optional(const std::optional<int>& v) { return v ? std::to_string(*v) : "null"; }

std::string Json(const std::u16string& path, const FileSummary& s) {
  std::string out = "{\"file\": " + JsonString(path) + ", \"kind\": " + JsonString(s.kind) +
                    ", \"version\": " + JsonString(s.version) + ", \"memo\": " + JsonString(s.memo) +
                    ", \"entities\": {";
  for (std::size_t i = 0; i < s.entities.size(); ++i) {
    out += (i ? ", \"" : "\"") + s.entities[i].first + "\": " + std::to_string(s.entities[i].second);
  }
  out += "}, \"blockDefinitions\": " + Optional(s.blockDefinitions) +
         ", \"reachableBlockDefinitions\": " + Optional(s.reachableBlockDefinitions) +
         ", \"boundImages\": " + Optional(s.boundImages) + ", \"layers\": [";
  bool first = true;
  for (int code = 0; code < 256; ++code) {
    if (s.attributesPerLayer[code] == 0) continue;
    out += std::string(first ? "" : ", ") + "{\"group\": " + std::to_string(code / 16) +
           ", \"layer\": " + std::to_string(code % 16) +
           ", \"attributes\": " + std::to_string(s.attributesPerLayer[code]) + "}";
    first = false;
  }
  return out + "]}";
}

std::u16string Text(const std::u16string& path, const FileSummary& s) {
  std::u16string out = path + u"\n  kind: " + s.kind + u"\n  version: " + s.version + u"\n  memo: " + s.memo +
                       u"\n  entities:";
  for (const auto& [kind, count] : s.entities) out += u" " + Utf8ToText(kind) + u" " + IntToText(count) + u",";
  if (!s.entities.empty()) out.pop_back();
  if (s.blockDefinitions) {
    out += u"\n  block definitions: " + IntToText(*s.blockDefinitions) + u" (reachable " +
           IntToText(*s.reachableBlockDefinitions) + u")";
  }
  if (s.boundImages) out += u"\n  bound images: " + IntToText(*s.boundImages);
  out += u"\n  attributes per layer group and layer:";
  for (int code = 0; code < 256; ++code) {
    if (s.attributesPerLayer[code] == 0) continue;
    out += u"\n    レイヤグループ" + RuleValueText(code / 16) + u" レイヤ" + RuleValueText(code % 16) + u": " +
           IntToText(s.attributesPerLayer[code]);
  }
  return out + u"\n";
}

}  // namespace

int RunInfo(const Args& args) {
  bool json = false;
  std::vector<std::u16string> files;
  for (const std::string& a : args) {
    if (a == "--json") {
      json = true;
    } else if (!a.empty() && a[0] == '-') {
      PrintError(u"usage: stratomat-cli info [--json] FILE...\n");
      return 2;
    } else {
      files.push_back(Utf8ToText(a));
    }
  }
  if (files.empty()) {
    PrintError(u"usage: stratomat-cli info [--json] FILE...\n");
    return 2;
  }
  int status = 0;
  std::string json_out = "[";
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileSummary summary;
    std::string error;
    bool ok = SummarizeFile(files[i], summary, &error);
    if (!ok) status = 1;
    if (json) {
      json_out += (i ? ",\n " : "") + (ok ? Json(files[i], summary)
                                          : "{\"file\": " + JsonString(files[i]) +
                                                ", \"error\": " + JsonString(Utf8ToText(error)) + "}");
    } else if (ok) {
      Print(Text(files[i], summary));
    } else {
      Print(files[i] + u"\n  cannot be read: " + Utf8ToText(error) + u"\n");
    }
  }
  if (json) std::fputs((json_out + "]\n").c_str(), stdout);
  return status;
}

}  // namespace stratomat::cli
