#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/settings.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/name_rules_file.h"
#include "util/file_io.h"
#include "util/json.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/run_leftovers.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

constexpr const char* kUsage =
    "usage: stratomat-cli convert [--settings FILE.dat | --name-rules FILE.csv] [--save-version N]\n"
    "                             [--images-beside] [--carry-layer-settings] [--dry-run] [--json]\n"
    "                             [--jobs N] --to DIR [--] FILE...\n";

constexpr const char* kHelp =
    "usage: stratomat-cli convert [--settings FILE.dat | --name-rules FILE.csv] [--save-version N]\n"
    "                             [--images-beside] [--carry-layer-settings] [--dry-run] [--json]\n"
    "                             [--jobs N] --to DIR [--] FILE...\n"
    "Converts each FILE into DIR under the same name with the rules of the settings file\n"
    "(no change without one). A file already in DIR is first kept as a backup: Plan.jww as\n"
    "Plan.BAK; when this run already made Plan.BAK, as Plan.jws.BAK, then Plan.jws(2).BAK ...\n"
    "  --settings FILE.dat  the rules (a 595-line settings file of the window; a file that is\n"
    "                       not one is refused)\n"
    "  --name-rules FILE.csv  rules by layer name instead (a table as `names --csv` starts\n"
    "                       one): each file's own layer and group names decide where its\n"
    "                       entities go; the first row that matches decides, a layer no row\n"
    "                       matches stays (or goes to the 既定 row's target). A table with a\n"
    "                       row that cannot be read is refused, with the row's line. Not\n"
    "                       together with --settings\n"
    "  --save-version N     write drawings and figures in version N: 230, 300, 351, 420, 600\n"
    "                       or 700 (DOS files keep their format). Below 700 a drawing cannot\n"
    "                       hold bound images: one that has them is not written\n"
    "  --images-beside      write such a drawing anyway and save each of its bound images as\n"
    "                       a file beside it, named after the drawing (Plan.jww, a.jpg:\n"
    "                       Plan_a.jpg; stored as in the drawing, a name ending in .gz is\n"
    "                       gzip data); the drawing's texts still refer to the bound image\n"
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
    "                       \"version\" (a number, null for DOS files), \"status\" (converted,\n"
    "                       would convert, unsupported, unreadable, not written, not backed up),\n"
    "                       \"error\" (the cause, only when not converted), \"output\", \"backup\"\n"
    "                       (paths or null), \"moves\" [{\"from\", \"to\" (group-layer in hex, \"0-3\"),\n"
    "                       \"entities\", \"inBlocks\"}], \"warnings\" [text], \"dropped\"\n"
    "                       {\"blockDefinitions\", \"entities\"} (unused block definitions the\n"
    "                       written file leaves out, and the entities in them), \"imagesSaved\"\n"
    "                       [file names beside the output, with --images-beside], with\n"
    "                       --name-rules \"nameMatches\" [{\"from\", \"layerName\", \"groupName\",\n"
    "                       \"ruleLine\" (0: none matched), \"byDefault\", \"to\", \"entities\"}]}]}\n"
    "  --jobs N             read and convert on N threads (default: one per core); files are\n"
    "                       still backed up and written one after another in the order given\n"
    "  --                   ends the options (for a file whose name begins with '-')\n"
    "Moves count the entities that change layer group or layer, each once (a dimension once);\n"
    "inBlocks counts the members of the block definitions the file keeps. A move into a group\n"
    "of another scale is warned about. Block definitions that nothing drawn inserts are left\n"
    "out, as Jw_cad leaves them out on saving; the results say how many, and their entities.\n"
    "Results go to stdout, progress and errors to stderr.\n"
    "Exit status: 0 all converted (or, dry, would be), 1 some not, 2 refused or bad arguments\n"
    "(nothing written).\n";

constexpr int kSaveVersions[] = {230, 300, 351, 420, 600, 700};

// The run's words on the terminal. Progress goes to stderr; the window's Japanese
// status texts are not repeated here.
class ConsoleUi : public RunUi {
 public:
  void ShowMessage(const std::u16string& text) override {
    std::u16string lines = text;
    for (std::size_t p; (p = lines.find(u"\r\n")) != std::u16string::npos;) lines.replace(p, 2, u"\n");
    PrintError(lines + u"\n");
  }
  void SetStatusText(const std::u16string&) override {}
  void DestinationRefused() override {}
  void FileStarting(int index, int total, const std::u16string& name) override {
    PrintError(u"[" + IntToText(index + 1) + u"/" + IntToText(total) + u"] " + DisplayPathText(name) + u"\n");
  }
};

std::u16string StatusWord(const FileResult& result) {
  switch (result.status) {
    case FileResult::Converted:
      return u"converted";
    case FileResult::WouldConvert:
      return u"would convert";
    case FileResult::Unchanged:
      return u"unchanged (the destination already holds the converted bytes; left as it was, no backup)";
    case FileResult::Unsupported:
      return u"not converted: " + Utf8ToText(result.reason);
    case FileResult::ReadFailed:
      return u"not converted: cannot be read: " + Utf8ToText(result.reason);
    case FileResult::WriteFailed:
      return u"not converted: cannot be written: " + Utf8ToText(result.reason);
    case FileResult::BackupFailed:
      return u"not converted: the file already in the destination cannot be backed up: " + Utf8ToText(result.reason);
  }
  return u"";
}

bool IsDosKind(const std::u16string& name) {
  try {
    std::u16string ext = FileExtLower(name);
    return ext == u".jwc" || ext == u".jwk";
  } catch (const InvalidPathError&) {
    return false;
  }
}

std::string JsonPathOrNull(const std::u16string& path) {
  return path.empty() ? "null" : JsonString(DisplayPathText(path));
}

std::string JsonResult(const std::u16string& file, const FileResult& result) {
  std::u16string kind;
  try {
    kind = FileExtLower(result.name);
  } catch (const InvalidPathError&) {
  }
  std::string out = "{\"file\": " + JsonString(DisplayPathText(file)) + ", \"kind\": " + JsonString(kind) +
                    ", \"version\": " + (result.version ? std::to_string(*result.version) : "null") +
                    ", \"status\": \"" + StatusName(result.status) + "\"";
  const bool ok = result.status == FileResult::Converted || result.status == FileResult::WouldConvert ||
                  result.status == FileResult::Unchanged;
  if (!ok) out += ", \"error\": " + JsonString(Utf8ToText(result.reason));
  out += ", \"output\": " + JsonPathOrNull(result.output) + ", \"backup\": " + JsonPathOrNull(result.backup) +
         ", \"moves\": [";
  for (std::size_t i = 0; i < result.moves.size(); ++i) {
    const LayerMove& m = result.moves[i];
    out += std::string(i ? ", " : "") + "{\"from\": \"" + LayerCodeText(m.from) + "\", \"to\": \"" +
           LayerCodeText(m.to) + "\", \"entities\": " + std::to_string(m.entities) +
           ", \"inBlocks\": " + std::to_string(m.inBlocks) + "}";
  }
  out += "], \"warnings\": [";
  for (std::size_t i = 0; i < result.warnings.size(); ++i) {
    out += (i ? ", " : "") + JsonString(Utf8ToText(ScaleWarningText(result.warnings[i])));
  }
  out += "], \"dropped\": {\"blockDefinitions\": " + std::to_string(result.dropped.blockDefinitions) +
         ", \"entities\": " + std::to_string(result.dropped.entities) + "}, \"imagesSaved\": [";
  for (std::size_t i = 0; i < result.imagesSaved.size(); ++i) {
    out += (i ? ", " : "") + JsonString(DisplayPathText(result.imagesSaved[i]));
  }
  out += "]";
  if (!result.nameMatches.empty()) {
    out += ", \"nameMatches\": [";
    for (std::size_t i = 0; i < result.nameMatches.size(); ++i) {
      const NameMatchLine& m = result.nameMatches[i];
      out += std::string(i ? ", " : "") + "{\"from\": \"" + LayerCodeText(m.from) +
             "\", \"layerName\": " + JsonString(m.layerName) + ", \"groupName\": " + JsonString(m.groupName) +
             ", \"ruleLine\": " + std::to_string(m.ruleLine) + ", \"byDefault\": " + (m.byDefault ? "true" : "false") +
             ", \"to\": \"" + LayerCodeText(m.to) + "\", \"entities\": " + std::to_string(m.entities) + "}";
    }
    out += "]";
  }
  return out + "}";
}

// The moves of a dry run, one line per layer pair, under the file's line.
std::u16string MoveLines(const FileResult& result) {
  std::u16string lines;
  for (const LayerMove& m : result.moves) {
    lines += u"  " + Utf8ToText(LayerCodeText(m.from)) + u" → " + Utf8ToText(LayerCodeText(m.to)) + u": " +
             IntToText(m.entities) + u" entities, " + IntToText(m.inBlocks) + u" in blocks\n";
  }
  return lines;
}

// What the written file leaves out and what it saved beside, under the file's line.
std::u16string DropLines(const FileResult& result, bool dry_run) {
  std::u16string lines;
  const Dropped& d = result.dropped;
  if (d.blockDefinitions > 0) {
    lines += u"  left out: " + IntToText(d.blockDefinitions) + u" unused block definition" +
             (d.blockDefinitions == 1 ? u"" : u"s") + u" (" + IntToText(d.entities) + u" entit" +
             (d.entities == 1 ? u"y" : u"ies") + u" in them)\n";
  }
  for (const std::u16string& image : result.imagesSaved) {
    lines += (dry_run ? u"  bound image would be saved beside: " : u"  bound image saved beside: ") +
             DisplayPathText(image) + u"\n";
  }
  return lines;
}

// A folder of its own for the bound images of drawings, removed afterwards. Without one,
// drawings that hold images fail with that cause; others still convert.
class ImageWorkFolder {
 public:
  ImageWorkFolder() {
    IoError error;
    std::optional<std::u16string> temp = platform::TemporaryFolder();
    std::optional<std::u16string> made;
    if (temp) {
      RemoveLeftoversOfEndedRuns(*temp);
      made = platform::CreatePrivateFolder(*temp, WorkFolderPrefix(), &error);
    }
    if (made) {
      path_ = *made;
    } else {
      PrintError(u"stratomat-cli convert: warning: no work folder for bound images in " +
                 DisplayPathText(temp.value_or(u"?")) + u" (" + Utf8ToText(IoErrorText(error)) +
                 u"); drawings that hold images will not be converted. Set TMPDIR (on Windows TMP) to a "
                 u"writable folder.\n");
    }
  }
  ~ImageWorkFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(ToFsPath(path_), ec);
  }
  // Empty when there is none: the converters then refuse to extract images.
  std::u16string Text() const { return path_.empty() ? path_ : path_ + kPathSeparator; }

 private:
  std::u16string path_;
};

// One request per source folder, in the order the folders first appear.
std::vector<RunRequest> GroupByFolder(const std::vector<std::u16string>& files, const std::u16string& destination) {
  std::vector<RunRequest> requests;
  for (const std::u16string& file : files) {
    std::filesystem::path p = ToFsPath(file);
    std::u16string folder = FromFsPath(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."));
    std::u16string name = FromFsPath(p.filename());
    auto it =
        std::find_if(requests.begin(), requests.end(), [&](const RunRequest& r) { return r.sourceFolder == folder; });
    if (it == requests.end()) {
      requests.push_back(RunRequest{folder, destination, {}, true});
      it = requests.end() - 1;
    }
    it->names.push_back(name);
  }
  return requests;
}

// Everything that can refuse the request, before anything is written. Empty when fine.
std::u16string RefusalOf(const std::vector<RunRequest>& requests, const std::u16string& destination) {
  if (!FolderExistsAt(destination)) {
    return u"no destination folder at " + DisplayPathText(destination) + u" (create it first)";
  }
  IoError error;
  if (!requests.empty() && !requests.front().options.dryRun && !CanCreateFileIn(destination, &error)) {
    return u"cannot write into the destination folder " + DisplayPathText(destination) + u" (" +
           Utf8ToText(IoErrorText(error)) + u"); choose a folder you can write to";
  }
  std::vector<std::u16string> seen;
  for (const RunRequest& request : requests) {
    if (IsSameFolder(request.sourceFolder, destination)) {
      return u"the destination " + DisplayPathText(destination) + u" is the source folder of " +
             DisplayPathText(JoinPath(request.sourceFolder, request.names.front())) +
             u"; choose another destination (source files are never written)";
    }
    for (const std::u16string& name : request.names) {
      std::u16string key = TextToUpper(name);
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
        return u"two files named " + DisplayPathText(name) +
               u" would be written into the same destination; "
               u"convert them in separate runs";
      }
      seen.push_back(key);
    }
  }
  return {};
}

}  // namespace

int RunConvert(const Args& args) {
  ParsedArgs parsed = ParseArgs(args, {{"--settings", true},
                                       {"--name-rules", true},
                                       {"--save-version", true},
                                       {"--to", true},
                                       {"--dry-run", false},
                                       {"--json", false},
                                       {"--carry-layer-settings", false},
                                       {"--images-beside", false},
                                       {"--jobs", true}});
  if (parsed.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("convert", parsed.error, kUsage);
  const bool dry_run = parsed.Has("--dry-run");
  const bool json = parsed.Has("--json");
  const std::string* to = parsed.Value("--to");
  if (to != nullptr && to->empty()) return UsageError("convert", "--to DIR is empty", kUsage);
  if (to == nullptr && !dry_run) return UsageError("convert", "--to DIR is missing", kUsage);
  if (parsed.positional.empty()) return UsageError("convert", "no FILE to convert", kUsage);

  const std::optional<int> jobs = JobsOf(parsed);
  if (!jobs) return UsageError("convert", kJobsError, kUsage);

  int save_version = 0;
  if (const std::string* v = parsed.Value("--save-version")) {
    save_version = TextToInt(Utf8ToText(*v));
    if (std::find(std::begin(kSaveVersions), std::end(kSaveVersions), save_version) == std::end(kSaveVersions)) {
      return UsageError(
          "convert", "--save-version takes a version Jw_cad writes: 230, 300, 351, 420, 600 or 700 (not '" + *v + "')",
          kUsage);
    }
  }

  if (parsed.Value("--settings") && parsed.Value("--name-rules")) {
    return UsageError("convert", "--settings and --name-rules cannot be combined in one run: give one of them", kUsage);
  }
  std::shared_ptr<const NameRuleTable> name_rules;
  if (const std::string* n = parsed.Value("--name-rules")) {
    name_rules = LoadNameRulesFile("convert", PathBytesToText(*n));
    if (!name_rules) return 2;
  }

  Settings settings;
  if (const std::string* s = parsed.Value("--settings")) {
    const std::u16string path = PathBytesToText(*s);
    if (!FileExistsAt(path)) {
      PrintError(u"stratomat-cli convert: no settings file at " + DisplayPathText(path) + u"\n");
      return 2;
    }
    SettingsLoad load = LoadSettings(path, settings);
    if (load.outcome != SettingsLoad::Loaded) {
      PrintError(u"stratomat-cli convert: " + DisplayPathText(path) + u" is not a usable settings file: " +
                 Utf8ToText(load.problem) + u". Nothing was converted.\n");
      return 2;
    }
  }

  if (parsed.Has("--carry-layer-settings")) settings.carryLayerSettings = true;

  const std::u16string destination = to ? PathBytesToText(*to) : u"";
  std::vector<std::u16string> files;
  for (const std::string& a : parsed.positional) files.push_back(PathBytesToText(a));
  std::vector<RunRequest> requests = GroupByFolder(files, destination);
  for (RunRequest& request : requests) {
    request.options = {dry_run, settings.carryLayerSettings, parsed.Has("--images-beside")};
  }
  std::u16string refusal = to ? RefusalOf(requests, destination) : u"";
  if (!refusal.empty()) {
    PrintError(u"stratomat-cli convert: " + refusal + u". Nothing was converted.\n");
    return 2;
  }

  // A dry run extracts no image, so it needs no work folder; each worker has its own.
  std::size_t file_count = files.size();
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(*jobs), file_count));
  // Folder 0 serves the run's own converters, folder w + 1 worker w.
  std::vector<std::unique_ptr<ImageWorkFolder>> images;
  if (!dry_run) {
    for (int f = 0; f < (workers > 1 ? workers + 1 : 1); ++f) images.push_back(std::make_unique<ImageWorkFolder>());
  }
  auto image_folder = [&](int f) { return images.empty() ? u"" : images[static_cast<std::size_t>(f)]->Text(); };
  ConverterSet converters = MakeConverterSet(image_folder(0), save_version, name_rules);
  RunWorkers run_workers{workers,
                         [&](int w) { return MakeConverterSet(image_folder(w + 1), save_version, name_rules); }};
  ConsoleUi ui;
  RunReport report = RunConversion(requests, converters, settings.rules, ui, run_workers);
  if (report.refused) return 2;
  bool all_converted = true;
  std::string json_files;
  std::size_t r = 0;
  for (const RunRequest& request : requests) {
    for (std::size_t i = 0; i < request.names.size() && r < report.files.size(); ++i, ++r) {
      const FileResult& result = report.files[r];
      const std::u16string file = JoinPath(request.sourceFolder, result.name);
      const bool ok = result.status == FileResult::Converted || result.status == FileResult::WouldConvert ||
                      result.status == FileResult::Unchanged;
      if (!ok) all_converted = false;
      if (json) {
        json_files += (json_files.empty() ? "" : ",\n  ") + JsonResult(file, result);
        continue;
      }
      std::u16string line = DisplayPathText(file) + u": " + StatusWord(result);
      if (ok && !result.output.empty()) {
        line += u" → " + DisplayPathText(result.output);
        if (save_version != 0 && IsDosKind(result.name))
          line += u" (kept in its DOS format; --save-version applies to .jww and .jws)";
      }
      if (!result.backup.empty()) {
        line += (dry_run ? u" (earlier file would be kept as " : u" (earlier file kept as ") +
                DisplayPathText(result.backup) + u")";
      }
      line += u"\n";
      line += NameMatchLines(result.nameMatches);
      if (dry_run) line += MoveLines(result);
      if (ok) line += DropLines(result, dry_run);
      for (const ScaleWarning& w : result.warnings) line += u"  warning: " + Utf8ToText(ScaleWarningText(w)) + u"\n";
      Print(line);
    }
  }
  if (json) std::fputs(("{\"files\": [" + json_files + "]}\n").c_str(), stdout);
  return all_converted ? 0 : 1;
}

}  // namespace stratomat::cli
