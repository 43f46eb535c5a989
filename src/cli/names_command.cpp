#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/file_summary.h"
#include "app/layer_inventory.h"
#include "app/listing.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

constexpr const char* kNamesHelp =
    "Lists every layer name and layer-group name of the drawings and figures given (a folder:\n"
    "its .jww .jws .jwc .jwk files; with --recursive also those of its subfolders), each with\n"
    "where it occurs (group-layer, most files first), in how many files, and the entities on it.\n"
    "Two names are the same when they are equal after blanks (half- and full-width) at either\n"
    "end are removed; full-width and half-width forms and letter case stay as the file stores\n"
    "them (ｴﾚﾍﾞ and エレベ are two names).\n"
    "Unnamed layers and groups are listed where they hold entities. Figures keep no layer names.\n"
    "--csv writes a name-rules table (UTF-8 with a byte-order mark, for Excel): fill in its\n"
    "移動先グループ and 移動先レイヤ columns (0-F) and give it to convert --name-rules.\n"
    "JSON: {\"layers\": [{\"name\", \"files\", \"entities\", \"places\": [{\"group\", \"layer\",\n"
    "\"files\", \"entities\"}]}], \"groups\": [{\"name\", \"files\", \"entities\", \"places\":\n"
    "[{\"group\", \"files\", \"entities\"}]}]}. Files that cannot be read are named on stderr.\n"
    "Exit status: 0 all read, 1 some could not be read, 2 bad arguments.\n";

constexpr const char16_t* kJwMask = u"*.jww;*.jws;*.jwc;*.jwk";

// The Jw_cad files of a folder in name order, then those of its subfolders (links to
// folders are not followed, so no loop is possible).
void CollectFolder(const std::u16string& folder, bool recursive, std::vector<std::u16string>& files) {
  for (const TFileField& field : FindFiles(folder, kJwMask)) files.push_back(JoinPath(folder, field.name));
  if (!recursive) return;
  std::optional<std::vector<platform::FolderEntry>> entries = platform::FolderEntries(folder);
  if (!entries) return;
  for (const platform::FolderEntry& entry : *entries) {
    if (entry.kind == platform::FolderEntry::Kind::Folder) CollectFolder(JoinPath(folder, entry.name), true, files);
  }
}

std::u16string Text(const std::vector<NameUse>& uses, Language language) {
  std::u16string out;
  bool group_heading = false;
  out += cli_texts::NamesHeading(false, language) + u"\n";
  for (const NameUse& use : uses) {
    if (use.group && !group_heading) {
      out += cli_texts::NamesHeading(true, language) + u"\n";
      group_heading = true;
    }
    out += u"  " + (use.name.empty() ? cli_texts::UnnamedWord(language) : use.name) + u": " +
           cli_texts::NameUseText(use.files, use.entities, language);
    for (const NameUse::Place& place : use.places) {
      out += u" " + PlaceText(use.group, place.code) + u" (" + IntToText(place.files) + u" x, " +
             IntToText(place.entities) + u")";
    }
    out += u"\n";
  }
  return out;
}

nlohmann::ordered_json Json(const std::vector<NameUse>& uses) {
  nlohmann::ordered_json out{{"layers", nlohmann::ordered_json::array()}, {"groups", nlohmann::ordered_json::array()}};
  for (const NameUse& use : uses) {
    nlohmann::ordered_json places = nlohmann::ordered_json::array();
    for (const NameUse::Place& place : use.places) {
      nlohmann::ordered_json p{{"group", use.group ? place.code : place.code / 16}};
      if (!use.group) p["layer"] = place.code % 16;
      p["files"] = place.files;
      p["entities"] = place.entities;
      places.push_back(std::move(p));
    }
    out[use.group ? "groups" : "layers"].push_back(
        {{"name", TextToUtf8(use.name)}, {"files", use.files}, {"entities", use.entities}, {"places", places}});
  }
  return out;
}

}  // namespace

const char* const kNamesUsage = "usage: stratomat-cli names [--recursive] [--json | --csv] [--] DIR|FILE...\n";

int RunNames(const Args& args) {
  ParsedArgs parsed = ParseArgs(args, {{"--recursive", false}, {"--json", false}, {"--csv", false}});
  if (parsed.help) {
    std::fputs(kNamesUsage, stdout);
    std::fputs(kNamesHelp, stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("names", parsed.error, kNamesUsage);
  if (parsed.positional.empty()) return UsageError("names", "no folder or file given", kNamesUsage);
  if (parsed.Has("--json") && parsed.Has("--csv"))
    return UsageError("names", "give --json or --csv, not both", kNamesUsage);
  std::vector<std::u16string> files;
  for (const std::string& a : parsed.positional) {
    const std::u16string path = PathBytesToText(a);
    if (FolderExistsAt(path)) {
      CollectFolder(path, parsed.Has("--recursive"), files);
    } else {
      files.push_back(path);
    }
  }
  LayerInventory inventory;
  int status = 0;
  for (const std::u16string& file : files) {
    FileSummary summary;
    SummaryFailure why;
    if (SummarizeFile(file, summary, &why)) {
      inventory.Add(summary);
    } else {
      status = 1;
      PrintError(DisplayPathText(file) + cli_texts::CannotBeReadText(why, RunLanguage()) + u"\n");
    }
  }
  const std::vector<NameUse> uses = inventory.Uses();
  if (parsed.Has("--csv")) {
    const std::string csv = InventoryCsv(uses);
    std::fwrite(csv.data(), 1, csv.size(), stdout);
  } else if (parsed.Has("--json")) {
    std::fputs((Json(uses).dump(1) + "\n").c_str(), stdout);
  } else {
    Print(Text(uses, RunLanguage()));
  }
  return status;
}

}  // namespace stratomat::cli
