#include <cstdio>

#include "app/file_summary.h"
#include "app/move_report.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "texts/texts_en.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

nlohmann::ordered_json Optional(const std::optional<int>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Json(const std::u16string& path, const FileSummary& s) {
  nlohmann::ordered_json out;
  out["file"] = JsonText(path);
  out["kind"] = JsonText(s.kind);
  out["version"] = JsonText(s.version);
  out["memo"] = JsonText(s.memo);
  out["entities"] = nlohmann::ordered_json::object();
  for (const auto& [kind, count] : s.entities) out["entities"][kind] = count;
  out["blockDefinitions"] = Optional(s.blockDefinitions);
  out["reachableBlockDefinitions"] = Optional(s.reachableBlockDefinitions);
  out["blockMembers"] = Optional(s.blockMembers);
  out["reachableBlockMembers"] = Optional(s.reachableBlockMembers);
  out["boundImages"] = Optional(s.boundImages);
  out["layers"] = nlohmann::ordered_json::array();
  for (int code = 0; code < 256; ++code) {
    if (s.attributesPerLayer[code] == 0) continue;
    out["layers"].push_back({{"group", code / 16}, {"layer", code % 16}, {"attributes", s.attributesPerLayer[code]}});
  }
  out["layerNames"] = nullptr;
  if (!s.layerNames.empty()) {
    out["layerNames"] = nlohmann::ordered_json::array();
    for (const std::u16string& name : s.layerNames) out["layerNames"].push_back(JsonText(name));
  }
  out["groups"] = nullptr;
  if (!s.groups.empty()) {
    out["groups"] = nlohmann::ordered_json::array();
    for (const FileSummary::Group& g : s.groups)
      out["groups"].push_back({{"name", JsonText(g.name)}, {"scale", g.scale}});
  }
  return out;
}

std::u16string Text(const std::u16string& path, const FileSummary& s, Language language) {
  using cli_texts::InfoLabel;
  const std::u16string colon = u": ";
  std::u16string out = path + u"\n  " + InfoLabel("kind", language) + colon + s.kind + u"\n  " +
                       InfoLabel("version", language) + colon + s.version + u"\n  " + InfoLabel("memo", language) +
                       colon + s.memo + u"\n  " + InfoLabel("entities", language) + u":";
  for (const auto& [kind, count] : s.entities) out += u" " + Utf8ToText(kind) + u" " + IntToText(count) + u",";
  if (!s.entities.empty()) out.pop_back();
  if (s.blockDefinitions) {
    out += u"\n  " + InfoLabel("block definitions", language) + colon + IntToText(*s.blockDefinitions) + u" (" +
           InfoLabel("reachable", language) + u" " + IntToText(*s.reachableBlockDefinitions) + u"), " +
           InfoLabel("holding", language) + u" " + IntToText(*s.blockMembers) + u" (" +
           InfoLabel("reachable", language) + u" " + IntToText(*s.reachableBlockMembers) + u")";
  }
  if (s.boundImages) out += u"\n  " + InfoLabel("bound images", language) + colon + IntToText(*s.boundImages);
  out += u"\n  " + InfoLabel("attributes per layer group and layer", language) + u":";
  for (int code = 0; code < 256; ++code) {
    if (s.attributesPerLayer[code] == 0) continue;
    out += u"\n    " + cli_texts::LayerGroupWord(code / 16, language) + u" " +
           cli_texts::LayerWord(code % 16, language) + colon + IntToText(s.attributesPerLayer[code]);
  }
  if (!s.groups.empty()) out += u"\n  " + InfoLabel("layer groups (name, scale) and named layers", language) + u":";
  for (std::size_t g = 0; g < s.groups.size(); ++g) {
    out += u"\n    " + cli_texts::LayerGroupWord(static_cast<int>(g), language) + u": 「" + s.groups[g].name + u"」 " +
           Utf8ToText(ScaleText(s.groups[g].scale));
    for (std::size_t l = 0; l < 16 && g * 16 + l < s.layerNames.size(); ++l) {
      const std::u16string& name = s.layerNames[g * 16 + l];
      if (!name.empty())
        out += u"\n      " + cli_texts::LayerWord(static_cast<int>(l), language) + u": 「" + name + u"」";
    }
  }
  return out + u"\n";
}

constexpr const char* kInfoHelp =
    "Reads each FILE whole (a .BAK by its content) and prints its kind, version, memo, entities per\n"
    "kind, block definitions (all and reachable) and the entities in them, bound images and the\n"
    "attributes the conversion maps on each layer group and layer.\n"
    "  --json   one object per file with the keys file, kind (\".jww\"...), version (text: \"700\",\n"
    "           \"DOS\" for DOS files), memo, entities {kind: count}, blockDefinitions,\n"
    "           reachableBlockDefinitions, blockMembers, reachableBlockMembers (entities in all and\n"
    "           in the reachable definitions; a conversion leaves out the others), boundImages (null\n"
    "           where the kind has none), layers [{group, layer, attributes}], layerNames (256\n"
    "           names, group by group; null where the kind stores none), groups (16 x {name,\n"
    "           scale}, scale as the denominator: 100 is 1/100; null where the kind stores none);\n"
    "           or file, kind, version (null) and error\n"
    "  --       ends the options\n"
    "A file that cannot be read is named on stderr with its cause.\n"
    "Exit status: 0 all read, 1 some could not be read.\n";

}  // namespace

const char* const kInfoUsage = "usage: stratomat-cli info [--json] [--] FILE...\n";

int RunInfo(const Args& args) {
  ParsedArgs parsed = ParseArgs(args, {{"--json", false}});
  if (parsed.help) {
    std::fputs(kInfoUsage, stdout);
    std::fputs(kInfoHelp, stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("info", parsed.error, kInfoUsage);
  if (parsed.positional.empty()) return UsageError("info", "no FILE given", kInfoUsage);
  const bool json = parsed.Has("--json");
  const Language language = RunLanguage();
  int status = 0;
  nlohmann::ordered_json documents = nlohmann::ordered_json::array();
  for (const std::string& arg : parsed.positional) {
    const std::u16string file = PathBytesToText(arg);
    const std::u16string shown = DisplayPathText(file);
    FileSummary summary;
    SummaryFailure why;
    if (!SummarizeFile(file, summary, &why)) {
      status = 1;
      PrintError(shown + cli_texts::CannotBeReadText(why, language) + u"\n");
      if (json) {
        documents.push_back({{"file", JsonText(shown)},
                             {"kind", JsonText(summary.kind)},
                             {"version", nullptr},
                             {"error", en::SummaryFailureText(why)}});
      }
    } else if (json) {
      documents.push_back(Json(shown, summary));
    } else {
      Print(Text(shown, summary, language));
    }
  }
  if (json) PrintJson(documents);
  return status;
}

}  // namespace stratomat::cli
