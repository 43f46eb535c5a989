#include <cstdio>

#include "app/file_summary.h"
#include "app/move_report.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "util/json.h"
#include "util/path_text.h"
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
         ", \"blockMembers\": " + Optional(s.blockMembers) +
         ", \"reachableBlockMembers\": " + Optional(s.reachableBlockMembers) +
         ", \"boundImages\": " + Optional(s.boundImages) + ", \"layers\": [";
  bool first = true;
  for (int code = 0; code < 256; ++code) {
    if (s.attributesPerLayer[code] == 0) continue;
    out += std::string(first ? "" : ", ") + "{\"group\": " + std::to_string(code / 16) +
           ", \"layer\": " + std::to_string(code % 16) +
           ", \"attributes\": " + std::to_string(s.attributesPerLayer[code]) + "}";
    first = false;
  }
  out += "], \"layerNames\": ";
  if (s.layerNames.empty()) {
    out += "null";
  } else {
    out += "[";
    for (std::size_t i = 0; i < s.layerNames.size(); ++i) out += (i ? ", " : "") + JsonString(s.layerNames[i]);
    out += "]";
  }
  out += ", \"groups\": ";
  if (s.groups.empty()) return out + "null}";
  out += "[";
  for (std::size_t i = 0; i < s.groups.size(); ++i) {
    out += std::string(i ? ", " : "") + "{\"name\": " + JsonString(s.groups[i].name) +
           ", \"scale\": " + JsonNumber(s.groups[i].scale) + "}";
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
           IntToText(*s.reachableBlockDefinitions) + u"), holding " + IntToText(*s.blockMembers) +
           u" entities (reachable " + IntToText(*s.reachableBlockMembers) + u")";
  }
  if (s.boundImages) out += u"\n  bound images: " + IntToText(*s.boundImages);
  out += u"\n  attributes per layer group and layer:";
  for (int code = 0; code < 256; ++code) {
    if (s.attributesPerLayer[code] == 0) continue;
    out += u"\n    レイヤグループ" + RuleValueText(code / 16) + u" レイヤ" + RuleValueText(code % 16) + u": " +
           IntToText(s.attributesPerLayer[code]);
  }
  if (!s.groups.empty()) out += u"\n  layer groups (name, scale) and named layers:";
  for (std::size_t g = 0; g < s.groups.size(); ++g) {
    out += u"\n    レイヤグループ" + RuleValueText(static_cast<int>(g)) + u": 「" + s.groups[g].name + u"」 " +
           Utf8ToText(ScaleText(s.groups[g].scale));
    for (std::size_t l = 0; l < 16 && g * 16 + l < s.layerNames.size(); ++l) {
      const std::u16string& name = s.layerNames[g * 16 + l];
      if (!name.empty()) out += u"\n      レイヤ" + RuleValueText(static_cast<int>(l)) + u": 「" + name + u"」";
    }
  }
  return out + u"\n";
}

}  // namespace

constexpr const char* kUsage = "usage: stratomat-cli info [--json] [--] FILE...\n";
constexpr const char* kInfoHelp =
    "Reads each FILE whole (a .BAK by its content) and prints its kind, version, memo, entities per\n"
    "kind, block definitions (all and reachable) and the entities in them, bound images and the\n"
    "attributes the conversion maps on each layer group and layer. JSON: one object per file with\n"
    "the keys file, kind, version, memo, entities {kind: count}, blockDefinitions,\n"
    "reachableBlockDefinitions, blockMembers, reachableBlockMembers (entities in all and in the\n"
    "reachable definitions; a conversion leaves out the others), boundImages (null where the\n"
    "kind has none), layers [{group, layer, attributes}], layerNames\n"
    "(256 names, group by group; null where the kind stores none), groups (16 x {name, scale},\n"
    "scale as the denominator: 100 is 1/100; null where the kind stores none); or file and\n"
    "error. Exit status: 0 all read, 1 some could not be read (the cause goes to stderr).\n";

int RunInfo(const Args& args) {
  ParsedArgs parsed = ParseArgs(args, {{"--json", false}});
  if (parsed.help) {
    std::fputs(kUsage, stdout);
    std::fputs(kInfoHelp, stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("info", parsed.error, kUsage);
  if (parsed.positional.empty()) return UsageError("info", "no FILE given", kUsage);
  const bool json = parsed.Has("--json");
  std::vector<std::u16string> files;
  for (const std::string& a : parsed.positional) files.push_back(PathBytesToText(a));
  int status = 0;
  std::string json_out = "[";
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileSummary summary;
    std::string error;
    bool ok = SummarizeFile(files[i], summary, &error);
    if (!ok) status = 1;
    if (json) {
      json_out += (i ? ",\n " : "") + (ok ? Json(DisplayPathText(files[i]), summary)
                                          : "{\"file\": " + JsonString(DisplayPathText(files[i])) +
                                                ", \"error\": " + JsonString(Utf8ToText(error)) + "}");
    } else if (ok) {
      Print(Text(DisplayPathText(files[i]), summary));
    } else {
      Print(DisplayPathText(files[i]) + u"\n");
      PrintError(DisplayPathText(files[i]) + u": cannot be read: " + Utf8ToText(error) + u"\n");
    }
  }
  if (json) std::fputs((json_out + "]\n").c_str(), stdout);
  return status;
}

}  // namespace stratomat::cli
