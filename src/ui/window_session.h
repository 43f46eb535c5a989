#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/settings.h"
#include "rules/name_rules.h"
#include "ui/name_table.h"
#include "ui/window_options.h"

namespace stratomat {

// What every window does the same way around the core, toolkit aside: its settings at
// start and at closing, its converters, the request of a run, and the checks before a
// listed file is opened.

// Loads the settings file at start. Answers the warning to show once after the window
// has appeared (a damaged file moved aside, a file the user cannot write, or one that
// cannot be read now), or empty. A file that exists but cannot be read leaves the
// defaults in force and files read-only for this run: closing must not write the
// defaults over someone's rules that a moment later would read again.
[[nodiscard]] std::u16string LoadWindowSettings(AppFiles& files, Settings& settings, WindowOptions& options);

// Writes the settings file (making its folder) and the options beside it; a read-only
// settings file is left as it is. False when the settings file could not be written:
// the window shows SettingsNotSavedText.
[[nodiscard]] bool SaveWindowSettings(const AppFiles& files, const Settings& settings, const WindowOptions& options);

// The fifth choice's table in its file beside the settings file. savedCsv is the table as
// that file holds it, so only a changed table is written: a file that could not be read
// at start stays as it was until the user changes the table.
// Load answers the warning to add to the start's (empty when read or missing).
[[nodiscard]] std::u16string LoadNameTable(const AppFiles& files, NameRuleTable& table, std::string& savedCsv);
// Save answers the error to show (empty when written or nothing to write); a read-only
// settings file keeps its table file as it is too.
[[nodiscard]] std::u16string SaveNameTable(const AppFiles& files, const NameRuleTable& table, std::string& savedCsv);

// The converters of a window: its own, and a set for each worker of a run.
class WindowConverters {
 public:
  using Factory = std::function<ConverterSet()>;
  // An empty factory means MakeConverterSet.
  explicit WindowConverters(Factory factory) : factory_(std::move(factory)) {}

  // With a name table, each file's layer names decide its rules through it.
  ConverterSet Make(std::shared_ptr<const NameRuleTable> nameRules = nullptr) const;
  RunWorkers Workers(int count, std::shared_ptr<const NameRuleTable> nameRules = nullptr) const;

 private:
  Factory factory_;
};

// At start: bound images once waited in the image work folder between reading and
// writing, so a window killed then left them there. Removes what windows that no longer
// run left, then the folder itself when that empties it; another window's stay.
void ClearImageWorkFolder(const std::u16string& folder);

// All a window does at start before it lists: the settings and the options beside them,
// the fifth choice and its table, and the image work folder cleared. Answers the warnings
// to show once after the window has appeared (a paragraph each), or empty. files may
// turn read-only for the run (see LoadWindowSettings); the window saves through them.
// Rules reset from a damaged file take the fifth choice with them, so that nothing moves
// as the warning says; its table and file stay.
std::u16string StartWindowSession(AppFiles& files, Settings& settings, WindowOptions& options, NameRuleChoice& names,
                                  std::string& savedNameCsv);

// A run of the selected files, as a window starts it: one summary afterwards.
RunRequest WindowRunRequest(const std::u16string& sourceFolder, const std::u16string& destinationFolder,
                            std::vector<std::u16string> selectedNames, bool preview, bool carryLayerSettings);

// How the shared flows speak to the user through a window.
class WindowNotices {
 public:
  virtual ~WindowNotices() = default;
  virtual void Message(const std::u16string& text) = 0;  // a box with OK
  virtual void Error(const std::u16string& text) = 0;    // an error box, with the error sound
  virtual void Status(const std::u16string& text) = 0;   // the status bar
};

// A double-click on the list: opens the first selected file in list order with open
// (true when its program started), or says why not.
void OpenFirstSelected(WindowNotices& notices, const std::u16string& sourceFolder,
                       const std::vector<std::u16string>& selectedNames,
                       const std::function<bool(const std::u16string& path)>& open);

}  // namespace stratomat
