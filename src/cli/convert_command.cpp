#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/settings.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/name_rules_file.h"
#include "cli/rule_options.h"
#include "cli/settings_arg.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/file_io.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat::cli {

const char* const kConvertUsage =
    "usage: stratomat-cli convert [--settings FILE.dat | --name-rules FILE.csv | RULE OPTIONS]\n"
    "                             [--save-version N]\n"
    "                             [--images-beside] [--carry-layer-settings] [--dry-run] [--json]\n"
    "                             [--jobs N] --to DIR [--] FILE...\n"
    "       RULE OPTIONS: [--mode M] [--map-all G-L] [--map-group S:G-L]... [--map-layer S:G-L]...\n"
    "                     [--map S-T:G-L]...\n";

namespace {

constexpr const char* kHelp =
    "Converts each FILE into DIR under the same name with the rules of the settings file or of\n"
    "the rule options (no change without either). A file already in DIR is first kept as a\n"
    "backup of its own: Plan.jww as Plan.BAK, Plan.jws as Plan.jws.BAK (.jwc, .jwk alike); a\n"
    "name this run writes already is skipped: Plan.jww.BAK, then Plan.jww(2).BAK ... A file\n"
    "whose destination already holds exactly what it would write is left alone (unchanged).\n"
    "  --settings FILE.dat  the rules of a settings file (see below; a missing file, or one that\n"
    "                       is not a settings file, is refused)\n"
    "  --name-rules FILE.csv  rules by layer name instead (a table as `names --csv` starts\n"
    "                       one): each file's own layer and group names decide where its\n"
    "                       entities go; the first row that matches decides, a layer no row\n"
    "                       matches stays (or goes to the 既定 row's target). A table with a\n"
    "                       row that cannot be read is refused, with the row's line. Not\n"
    "                       together with --settings or the rule options\n"
    "%s"
    "  --save-version N     write drawings and figures in version N: 230, 300, 351, 420, 600\n"
    "                       or 700 (DOS files keep their format). Below 700 a drawing cannot\n"
    "                       hold bound images: one that has them is not written\n"
    "  --images-beside      write such a drawing anyway and save each of its bound images as\n"
    "                       a file beside it, named after the drawing (Plan.jww, a.jpg:\n"
    "                       Plan_a.jpg; stored as in the drawing, a name ending in .gz is\n"
    "                       gzip data); the drawing's texts still refer to the bound image.\n"
    "                       An earlier file of such a name is kept as a backup (Plan_a.jpg.BAK);\n"
    "                       a name another file of the run takes fails the drawing\n"
    "  --to DIR             the destination folder; it must exist and differ from every\n"
    "                       source folder\n"
    "  --carry-layer-settings  a layer (group) whose entities all come from one other layer\n"
    "                       (group) takes its name, display state and protection (and the\n"
    "                       group's scale and write layer); one left empty loses its name.\n"
    "                       Figures carry only group scales; DOS figures (.jwk) keep none,\n"
    "                       so each move between their groups is warned of\n"
    "  --dry-run            read every file and apply the rules in memory only: no output, no\n"
    "                       backup, no image files; --to may then be left out\n"
    "  --json               results as JSON on stdout: {\"files\": [{\"file\", \"kind\" (\".jww\"...),\n"
    "                       \"version\" (text: \"700\", \"DOS\" for DOS files; null when not read),\n"
    "                       \"status\" (converted, would convert, unchanged, unsupported, unreadable,\n"
    "                       not written, not backed up, stopped), \"error\" (the cause, only when\n"
    "                       not converted), \"output\", \"backup\" (paths or null), \"moves\"\n"
    "                       [{\"from\", \"to\" (group-layer in hex, \"0-3\"), \"entities\",\n"
    "                       \"inBlocks\"}], \"warnings\" [text], \"dropped\"\n"
    "                       {\"blockDefinitions\", \"entities\"} (unused block definitions the\n"
    "                       written file leaves out, and the entities in them), \"imagesSaved\"\n"
    "                       [file names beside the output, with --images-beside],\n"
    "                       \"imageBackups\" [where earlier files at those names are kept], with\n"
    "                       --name-rules \"nameMatches\" [{\"from\", \"layerName\", \"groupName\",\n"
    "                       \"ruleLine\" (0: none matched), \"byDefault\", \"to\", \"entities\"}]}]}\n"
    "  --jobs N             read and convert on N threads (default: one per core); files are\n"
    "                       still backed up and written one after another in the order given\n"
    "  --                   ends the options (for a file whose name begins with '-')\n"
    "Moves count the entities that change layer group or layer, each once (a dimension once);\n"
    "inBlocks counts the members of the block definitions the file keeps. A move into a group\n"
    "of another scale is warned about. Block definitions that nothing drawn inserts are left\n"
    "out, as Jw_cad leaves them out on saving; the results say how many, and their entities.\n"
    "%s"
    "Results go to stdout; progress, files not converted and errors to stderr. Ctrl-C stops\n"
    "the run after the file being written (a second Ctrl-C at once) and names the files not\n"
    "converted.\n"
    "Exit status: 0 all converted (or, dry, would be), 1 some not, 2 refused or bad arguments\n"
    "(nothing written), 130 stopped by Ctrl-C.\n";

// The run's words on the terminal. Progress goes to stderr; the window's status texts
// are not repeated here. The run's own refusal comes only after the command's checks
// passed (a folder changed in between), in the window's words.
class ConsoleUi : public RunUi {
 public:
  void RunRefused(const RunRefusal& refusal) override {
    std::u16string lines = ja::RunRefusalText(refusal);
    for (std::size_t p; (p = lines.find(u"\r\n")) != std::u16string::npos;) lines.replace(p, 2, u"\n");
    PrintError(lines + u"\n");
  }
  void ShowStatus(const RunStatus&) override {}
  void FileStarting(int index, int total, const std::u16string& name) override {
    PrintError(u"[" + IntToText(index + 1) + u"/" + IntToText(total) + u"] " + DisplayPathText(name) + u"\n");
  }
  bool CancelRequested() override { return platform::InterruptRequested(); }
};

bool IsConverted(const FileResult& result) {
  return result.status == FileResult::Converted || result.status == FileResult::WouldConvert ||
         result.status == FileResult::Unchanged;
}

std::u16string StatusWord(const FileResult& result, bool dry_run, Language language) {
  if (result.status == FileResult::Unchanged) return cli_texts::UnchangedWord(language);
  if (IsConverted(result)) return cli_texts::ConvertedWord(dry_run, language);
  return cli_texts::NotConvertedWord(result, language);
}

bool IsDosKind(const std::u16string& name) {
  const std::optional<std::u16string> ext = FileExtLower(name);
  return ext == u".jwc" || ext == u".jwk";
}

std::u16string KindOf(const std::u16string& name) { return FileExtLower(name).value_or(u""); }

nlohmann::ordered_json JsonPathOrNull(const std::u16string& path) {
  if (path.empty()) return nullptr;
  return JsonText(DisplayPathText(path));
}

// As info and list name it: "700", "DOS" for a DOS file that was read, null when not read.
nlohmann::ordered_json JsonVersion(const FileResult& result) {
  if (result.version) return std::to_string(*result.version);
  const bool read = result.status != FileResult::ReadFailed && result.status != FileResult::Unsupported;
  return read && IsDosKind(result.name) ? nlohmann::ordered_json("DOS") : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json JsonResult(const std::u16string& file, const FileResult& result) {
  nlohmann::ordered_json out;
  out["file"] = JsonText(file);
  out["kind"] = JsonText(KindOf(result.name));
  out["version"] = JsonVersion(result);
  out["status"] = StatusName(result.status);
  if (!IsConverted(result)) out["error"] = en::CauseText(result.cause);
  out["output"] = JsonPathOrNull(result.output);
  out["backup"] = JsonPathOrNull(result.backup);
  out["moves"] = nlohmann::ordered_json::array();
  for (const LayerMove& m : result.moves) {
    out["moves"].push_back({{"from", LayerCodeText(m.from)},
                            {"to", LayerCodeText(m.to)},
                            {"entities", m.entities},
                            {"inBlocks", m.inBlocks}});
  }
  out["warnings"] = nlohmann::ordered_json::array();
  for (const ScaleWarning& w : result.warnings) out["warnings"].push_back(en::ScaleWarningText(w));
  out["dropped"] = {{"blockDefinitions", result.dropped.blockDefinitions}, {"entities", result.dropped.entities}};
  out["imagesSaved"] = nlohmann::ordered_json::array();
  for (const std::u16string& image : result.imagesSaved) out["imagesSaved"].push_back(JsonText(DisplayPathText(image)));
  out["imageBackups"] = nlohmann::ordered_json::array();
  for (const std::u16string& backup : result.imageBackups)
    out["imageBackups"].push_back(JsonText(DisplayPathText(backup)));
  if (!result.nameMatches.empty()) {
    out["nameMatches"] = nlohmann::ordered_json::array();
    for (const NameMatchLine& m : result.nameMatches) {
      out["nameMatches"].push_back({{"from", LayerCodeText(m.from)},
                                    {"layerName", JsonText(m.layerName)},
                                    {"groupName", JsonText(m.groupName)},
                                    {"ruleLine", m.ruleLine},
                                    {"byDefault", m.byDefault},
                                    {"to", LayerCodeText(m.to)},
                                    {"entities", m.entities}});
    }
  }
  return out;
}

// The lines under a file's line: moves (dry run), what the written file leaves out, the
// images saved beside it, the warnings.
std::u16string DetailLines(const FileResult& result, bool dry_run, Language language) {
  std::u16string lines;
  if (dry_run) {
    for (const LayerMove& m : result.moves) {
      lines +=
          cli_texts::MoveLine(LayerCodeText(m.from), LayerCodeText(m.to), m.entities, m.inBlocks, language) + u"\n";
    }
  }
  if (IsConverted(result)) {
    if (result.dropped.blockDefinitions > 0) {
      lines +=
          cli_texts::LeftOutLine(result.dropped.blockDefinitions, result.dropped.entities, dry_run, language) + u"\n";
    }
    for (const std::u16string& image : result.imagesSaved) {
      lines += cli_texts::ImageBesideLine(DisplayPathText(image), dry_run, language) + u"\n";
    }
  }
  for (const ScaleWarning& w : result.warnings) {
    lines += cli_texts::WarningLine(cli_texts::ScaleWarningText(w, language), language) + u"\n";
  }
  return lines;
}

// One request per source folder, in the order the folders first appear; given holds each
// request's files as they were given, for the results.
std::vector<RunRequest> GroupByFolder(const std::vector<std::u16string>& files, const std::u16string& destination,
                                      std::vector<std::vector<std::u16string>>& given) {
  std::vector<RunRequest> requests;
  for (const std::u16string& file : files) {
    platform::PathParts parts = platform::SplitPath(file);
    const std::u16string folder = parts.folder.empty() ? u"." : parts.folder;
    auto it =
        std::find_if(requests.begin(), requests.end(), [&](const RunRequest& r) { return r.sourceFolder == folder; });
    if (it == requests.end()) {
      requests.push_back(RunRequest{folder, destination, {}});
      given.emplace_back();
      it = requests.end() - 1;
    }
    it->names.push_back(parts.name);
    given[static_cast<std::size_t>(it - requests.begin())].push_back(file);
  }
  return requests;
}

// Everything that can refuse the request, before anything is written. Empty when fine.
std::u16string RefusalOf(const std::vector<RunRequest>& requests, const std::vector<std::vector<std::u16string>>& given,
                         const std::u16string& destination) {
  if (!FolderExistsAt(destination)) {
    return cli_texts::NoDestinationText(destination, RunLanguage());
  }
  IoError error;
  if (!requests.empty() && !requests.front().options.dryRun && !CanCreateFileIn(destination, &error)) {
    return cli_texts::DestinationNotWritableText(destination, error, RunLanguage());
  }
  std::vector<std::u16string> seen;
  for (std::size_t q = 0; q < requests.size(); ++q) {
    const RunRequest& request = requests[q];
    if (IsSameFolder(request.sourceFolder, destination)) {
      return cli_texts::DestinationIsSourceText(destination, given[q].front(), RunLanguage());
    }
    for (const std::u16string& name : request.names) {
      std::u16string key = TextToUpper(name);
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
        return cli_texts::SameNameTwiceText(name, RunLanguage());
      }
      seen.push_back(key);
    }
  }
  return {};
}

}  // namespace

int RunConvert(const Args& args) {
  std::vector<CommandOption> options = {
      {"--settings", true}, {"--name-rules", true}, {"--save-version", true},          {"--to", true},
      {"--dry-run", false}, {"--json", false},      {"--carry-layer-settings", false}, {"--images-beside", false},
      {"--jobs", true}};
  options.insert(options.end(), RuleCommandOptions().begin(), RuleCommandOptions().end());
  ParsedArgs parsed = ParseArgs(args, options);
  if (parsed.help) {
    std::fputs(kConvertUsage, stdout);
    std::printf(kHelp, kRuleOptionsHelp, kSettingsLayoutHelp);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("convert", parsed.error, kConvertUsage);
  const bool dry_run = parsed.Has("--dry-run");
  const bool json = parsed.Has("--json");
  const std::string* to = parsed.Value("--to");
  if (to != nullptr && to->empty()) return UsageError("convert", "--to DIR is empty", kConvertUsage);
  if (to == nullptr && !dry_run) return UsageError("convert", "--to DIR is missing", kConvertUsage);
  if (parsed.positional.empty()) return UsageError("convert", "no FILE to convert", kConvertUsage);

  const std::optional<int> jobs = JobsOf(parsed);
  if (!jobs) return UsageError("convert", kJobsError, kConvertUsage);

  int save_version = 0;
  if (const std::string* v = parsed.Value("--save-version")) {
    save_version = TextToInt(Utf8ToText(*v));
    if (std::find(std::begin(kSaveVersions), std::end(kSaveVersions), save_version) == std::end(kSaveVersions)) {
      return UsageError(
          "convert", "--save-version takes a version Jw_cad writes: 230, 300, 351, 420, 600 or 700 (not '" + *v + "')",
          kConvertUsage);
    }
  }

  if ((parsed.Value("--settings") || HasRuleOptions(parsed)) && parsed.Value("--name-rules")) {
    return UsageError("convert",
                      "--name-rules cannot be combined with --settings or rule options in one run: give one of them",
                      kConvertUsage);
  }
  std::shared_ptr<const NameRuleTable> name_rules;
  if (const std::string* n = parsed.Value("--name-rules")) {
    name_rules = LoadNameRulesFile("convert", PathBytesToText(*n));
    if (!name_rules) return 2;
  }

  Settings settings;
  if (HasRuleOptions(parsed)) {
    if (parsed.Value("--settings") != nullptr) {
      return UsageError("convert", "give the rules by --settings or by rule options, not both", kConvertUsage);
    }
    std::string error;
    std::optional<ConversionRules> rules = RulesFromOptions(parsed, &error);
    if (!rules) return UsageError("convert", error, kConvertUsage);
    settings.rules = *rules;
  } else if (const std::string* s = parsed.Value("--settings")) {
    if (int refused = LoadSettingsArgument("convert", *s, settings)) return refused;
  }

  if (parsed.Has("--carry-layer-settings")) settings.carryLayerSettings = true;

  const std::u16string destination = to ? PathBytesToText(*to) : u"";
  std::vector<std::u16string> files;
  for (const std::string& a : parsed.positional) files.push_back(PathBytesToText(a));
  std::vector<std::vector<std::u16string>> given;
  std::vector<RunRequest> requests = GroupByFolder(files, destination, given);
  for (RunRequest& request : requests) {
    request.options = {dry_run, settings.carryLayerSettings, parsed.Has("--images-beside")};
  }
  std::u16string refusal = to ? RefusalOf(requests, given, destination) : u"";
  if (!refusal.empty()) {
    PrintError(u"stratomat-cli convert: " + refusal + cli_texts::NothingConvertedEnding(RunLanguage()) + u"\n");
    return 2;
  }

  std::size_t file_count = files.size();
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(*jobs), file_count));
  // From here Ctrl-C stops after the file being written; staged files are removed on the
  // way out.
  platform::CatchInterrupts();
  ConverterSet converters = MakeConverterSet(save_version, name_rules);
  RunWorkers run_workers{workers, [&](int) { return MakeConverterSet(save_version, name_rules); }};
  ConsoleUi ui;
  RunReport report = RunConversion(requests, converters, settings.rules, ui, run_workers);
  if (report.refused) return 2;
  const Language language = RunLanguage();
  bool all_converted = true;
  nlohmann::ordered_json json_files = nlohmann::ordered_json::array();
  std::vector<std::u16string> stopped;
  std::size_t r = 0;
  for (std::size_t q = 0; q < requests.size(); ++q) {
    for (const std::u16string& file : given[q]) {
      if (r >= report.files.size()) {
        stopped.push_back(file);
        continue;
      }
      const FileResult& result = report.files[r++];
      const bool ok = IsConverted(result);
      if (!ok) all_converted = false;
      const std::u16string line = DisplayPathText(file) + u": " + StatusWord(result, dry_run, language);
      if (json) {
        json_files.push_back(JsonResult(DisplayPathText(file), result));
        if (!ok) PrintError(line + u"\n");
        continue;
      }
      if (!ok) {
        PrintError(line + u"\n" + DetailLines(result, dry_run, language));
        continue;
      }
      std::u16string text = line;
      if (!result.output.empty()) {
        text += u" → " + DisplayPathText(result.output);
        if (save_version != 0 && IsDosKind(result.name)) text += cli_texts::DosFormatKeptNote(language);
      }
      if (!result.backup.empty()) text += cli_texts::BackupNote(DisplayPathText(result.backup), dry_run, language);
      for (const std::u16string& backup : result.imageBackups) {
        text += cli_texts::BackupNote(DisplayPathText(backup), dry_run, language);
      }
      Print(text + u"\n" + NameMatchLines(result.nameMatches) + DetailLines(result, dry_run, language));
    }
  }
  for (const std::u16string& file : stopped) {
    PrintError(DisplayPathText(file) + u": " + cli_texts::StoppedWord(language) + u"\n");
    if (json) {
      json_files.push_back({{"file", JsonText(DisplayPathText(file))},
                            {"kind", JsonText(KindOf(file))},
                            {"version", nullptr},
                            {"status", "stopped"},
                            {"error", TextToUtf8(cli_texts::StoppedWord(Language::English))}});
    }
  }
  if (json) PrintJson({{"files", json_files}});
  if (report.cancelled) {
    PrintError(cli_texts::StoppedSummary(static_cast<int>(stopped.size()), language) + u"\n");
    return 130;
  }
  return all_converted ? 0 : 1;
}

}  // namespace stratomat::cli
