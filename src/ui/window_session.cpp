/*
 * Handles the window session's start and end: loading the settings file, the window options and
 * the name table with warnings for the user, saving them unless the settings file is read-only,
 * building converter sets, and checking a request before opening a file. StartWindowSession loads
 * settings and options first, then settles the fifth choice, then reads the name table, then
 * clears the image work folder, and joins every warning into one text. SaveNameTable compares the
 * table's CSV with savedCsv, so LoadNameTable must have filled savedCsv first.
 */
#include "ui/window_session.h"

#include "app/converters.h"
#include "app/name_rule_converter.h"
#include "rules/name_rules_csv.h"
#include "ui/name_table.h"
#include "ui/window_texts.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/run_leftovers.h"
#include "util/text.h"

namespace stratomat {

namespace {

std::u16string LoadSettingsAndOptions(AppFiles& files, Settings& settings, WindowOptions& options,
                                      SettingsLoad& found) {
  // A later warning replaces an earlier one here, except the not-written note below, which is
  // appended.
  std::u16string warning = files.settingsReadOnly ? SettingsReadOnlyText(files.settingsFile) : u"";
  if (const std::optional<DamagedSettings> damaged = LoadSettingsAtStartUp(files.settingsFile, settings, &found)) {
    warning = ja::DamagedSettingsText(*damaged);
  }
  if (found.outcome == SettingsLoad::Unreadable) {
    // An unreadable file is marked read-only, so closing does not write over a file that may still
    // be good.
    files.settingsReadOnly = true;
    warning = SettingsUnreadableText(files.settingsFile, found.error);
  }
  // A damaged file that could not be moved aside is said to stay as it is: closing must
  // not write the defaults over it.
  if (found.outcome == SettingsLoad::NotSettings && FileExistsAt(files.settingsFile) && !files.settingsReadOnly) {
    files.settingsReadOnly = true;
    warning += u"\r\n" + std::u16string(texts::kDamagedSettingsNotWritten);
  }
  // Options are loaded whatever the settings outcome, from the file beside the settings file.
  options = LoadWindowOptions(OptionsFileBeside(files.settingsFile));
  return warning;
}

}  // namespace

std::u16string LoadWindowSettings(AppFiles& files, Settings& settings, WindowOptions& options) {
  SettingsLoad found;
  // The load outcome is dropped here; only StartWindowSession needs it.
  return LoadSettingsAndOptions(files, settings, options, found);
}

bool SaveWindowSettings(const AppFiles& files, const Settings& settings, const WindowOptions& options) {
  // Read-only counts as success, since there is nothing to report.
  if (files.settingsReadOnly) return true;
  // A folder that cannot be made fails the saving below, which says why.
  (void)platform::MakeFolders(FromFsPath(ToFsPath(files.settingsFile).parent_path()));
  const bool saved = SaveSettings(files.settingsFile, settings);
  // A failure here costs only the dialogs' sizes and the check box, which the settings
  // file's own message already covers.
  (void)SaveWindowOptions(OptionsFileBeside(files.settingsFile), options);
  // Only the settings file's outcome is reported.
  return saved;
}

std::u16string LoadNameTable(const AppFiles& files, NameRuleTable& table, std::string& savedCsv) {
  const std::u16string path = NameTableFileBeside(files.settingsFile);
  std::u16string problem;
  std::u16string warning;
  // A missing table file is no problem and gives no warning.
  if (FileExistsAt(path) && !ReadNameTableFile(path, table, &problem)) warning = NameTableNotLoadedText(path, problem);
  // Records the table as it now stands, so a table left unchanged is not rewritten at close.
  savedCsv = NameRuleCsv(table);
  return warning;
}

std::u16string SaveNameTable(const AppFiles& files, const NameRuleTable& table, std::string& savedCsv) {
  std::string csv = NameRuleCsv(table);
  // An unchanged table, or a read-only settings file, writes nothing and reports nothing.
  if (csv == savedCsv || files.settingsReadOnly) return u"";
  const std::u16string path = NameTableFileBeside(files.settingsFile);
  if (!WriteNameTableFile(path, table)) return NameTableNotSavedText(path);
  // savedCsv moves on only after a successful write, so a failed write is tried again at the next
  // save.
  savedCsv = std::move(csv);
  return u"";
}

ConverterSet WindowConverters::Make(std::shared_ptr<const NameRuleTable> nameRules) const {
  // A factory, when set, replaces the default converter set; the name rules are added either way.
  return WithNameRules(factory_ ? factory_() : MakeConverterSet(), std::move(nameRules));
}

RunWorkers WindowConverters::Workers(int count, std::shared_ptr<const NameRuleTable> nameRules) const {
  // Each worker builds its own converter set; the lambda holds this, so this object must outlive
  // the workers' use, and the worker index is ignored.
  return RunWorkers{count, [this, nameRules](int) { return Make(nameRules); }};
}

void ClearImageWorkFolder(const std::u16string& folder) {
  // An empty path means there is no work folder to clear.
  if (folder.empty()) return;
  RemoveLeftoversOfEndedRuns(folder);
  // The folder goes only once it is empty after the leftovers are removed.
  platform::RemoveEmptyFolder(folder);
}

std::u16string StartWindowSession(AppFiles& files, Settings& settings, WindowOptions& options, NameRuleChoice& names,
                                  std::string& savedNameCsv) {
  SettingsLoad found;
  std::u16string warning = LoadSettingsAndOptions(files, settings, options, found);
  names.chosen = options.byNames;
  // With a damaged settings file the fifth choice is turned off, and the warning names the table
  // file.
  if (found.outcome == SettingsLoad::NotSettings && names.chosen) {
    names.chosen = false;
    warning += u"\r\n" + ByNamesSetAsideText(NameTableFileBeside(files.settingsFile));
  }
  if (const std::u16string table = LoadNameTable(files, names.table, savedNameCsv); !table.empty()) {
    // A blank line sets the table's warning apart from the others; it stands alone when nothing
    // came before it.
    warning += (warning.empty() ? u"" : u"\n\n") + table;
  }
  ClearImageWorkFolder(files.imageWorkFolder);
  return warning;
}

RunRequest WindowRunRequest(const std::u16string& sourceFolder, const std::u16string& destinationFolder,
                            std::vector<std::u16string> selectedNames, bool preview, bool carryLayerSettings) {
  RunRequest request;
  request.sourceFolder = sourceFolder;
  request.destinationFolder = destinationFolder;
  request.names = std::move(selectedNames);
  request.options.dryRun = preview;
  request.options.carryLayerSettings = carryLayerSettings;
  return request;
}

void OpenFirstSelected(WindowNotices& notices, const std::u16string& sourceFolder,
                       const std::vector<std::u16string>& selectedNames,
                       const std::function<bool(const std::u16string& path)>& open) {
  std::u16string refusal;
  if (RemoveBlanks(sourceFolder).empty()) {
    // A blank source folder is the only refusal shown as an error; the others go out as a message,
    // and every refusal also goes to the status.
    notices.Error(texts::kNoSourceFolder);
    refusal = texts::kNoSourceFolder;
  } else if (!FolderExistsAt(sourceFolder)) {
    refusal = texts::kSourceFolderMissing;
  } else if (selectedNames.empty()) {
    refusal = texts::kNoFileSelected;
  } else if (selectedNames.front().empty()) {
    notices.Status(texts::kNoFileSelected);
    return;
  }
  if (!refusal.empty()) {
    if (refusal != texts::kNoSourceFolder) notices.Message(refusal);
    notices.Status(refusal);
    return;
  }
  const std::u16string path = JoinPath(sourceFolder, selectedNames.front());
  // When open returns false, the status is left as it was.
  if (open(path)) notices.Status(OpenedStatusText(path));
}

}  // namespace stratomat
