#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/conversion_run.h"
#include "app/ordered_pool.h"
#include "app/settings.h"
#include "rules/conversion_rules.h"
#include "ui/folder_lister.h"
#include "ui/inventory_reading.h"
#include "ui/main_window_view.h"
#include "ui/name_table.h"
#include "ui/run_thread.h"
#include "ui/window_options.h"
#include "ui/window_session.h"

namespace stratomat {

// What the main window decides, for either toolkit: the settings at start and at closing,
// the listing of the source folder, the destination, the settings dialog, the names list,
// a run or a preview with its checks, progress and summary, and closing during a run. The
// window forwards what the user does to it and shows what it says through the view.
// Every call is on the window's thread.
class MainWindowController : private RunUi, private WindowNotices {
 public:
  // A run shorter than this ends before its progress would show.
  static constexpr int kProgressDelayMs = 500;

  MainWindowController(AppFiles files, MainWindowView& view);
  ~MainWindowController() override;
  MainWindowController(const MainWindowController&) = delete;
  MainWindowController& operator=(const MainWindowController&) = delete;

  // Before Start: the converters' factory (MakeConverterSet unless set), and how many
  // files are read and converted side by side (one per core unless set).
  void SetConverterFactory(WindowConverters::Factory factory) { makeConverters_ = std::move(factory); }
  void SetWorkerCount(int count) { workerCount_ = count; }

  // Once the window is there: loads the settings, shows them and lists the source folder.
  void Start();
  // What the user does.
  void TreeFolderChosen(const std::u16string& folder);
  void FilterChosen();
  void ChooseDestination();
  void OpenSettings();
  void ShowInventory();
  void Preview();
  void Convert();
  void CancelRun();
  void OpenFirstSelected();
  void ProgressTimerFired();
  // The user or the program asks the window to close; true when it may, its settings
  // saved. During a run it asks first and closes once the current file is done.
  bool CloseRequested();

  bool RunInProgress() const { return run_.Running(); }
  bool Listing() const { return lister_.Listing(); }
  bool ReadingInventory() const { return inventory_ && inventory_->Reading(); }
  const std::u16string& SourceFolder() const { return sourceFolder_; }
  const std::u16string& Destination() const { return destination_; }
  // The settings the settings dialog edits in place.
  ConversionRules& Rules() { return rules_; }
  bool& CarryLayerSettings() { return carryLayerSettings_; }
  NameRuleChoice& Names() { return names_; }
  const ConversionRules& Rules() const { return rules_; }
  const NameRuleChoice& Names() const { return names_; }

 private:
  // How a run ended, kept while the window asks whether to quit.
  struct RunEnd {
    RunReport report;
    std::u16string stopped;
    bool preview = false;
    int total = 0;
  };

  void ApplySettings(const Settings& settings);
  Settings CollectSettings() const;
  void SaveSettingsNow();
  void SaveNameTable();
  void ShutDown();
  void ListFolder(const std::u16string& folder);
  void ListingDone(bool folderExists, int rowCount);
  void StartRun(bool preview);
  void RunEnded(RunEnd end);
  // Ends what every run shows and says the rest; false when the window is to close instead.
  bool FinishRun(const RunEnd& end);
  // Runs task on the window's thread later, unless the controller is gone by then.
  void Later(std::function<void()> task);
  void RunFinished(const RunReport& report, int total);
  void PreviewFinished(const RunReport& report);

  void ShowMessage(const std::u16string& text);
  void SetStatusText(const std::u16string& text);

  // RunUi, on the window's thread.
  void RunRefused(const RunRefusal& refusal) override;
  void ShowStatus(const RunStatus& status) override;
  void FileStarting(int index, int total, const std::u16string& name) override;
  // WindowNotices.
  void Message(const std::u16string& text) override;
  void Error(const std::u16string& text) override;
  void Status(const std::u16string& text) override;

  AppFiles files_;  // read-only for the run when the settings file could not be read at start
  MainWindowView& view_;
  WindowConverters::Factory makeConverters_;
  int workerCount_ = DefaultWorkerCount();
  std::u16string sourceFolder_;  // the folder the list shows
  std::u16string destination_;
  std::u16string status_;  // as last shown
  ConversionRules rules_;
  bool carryLayerSettings_ = false;  // kept beside the settings file, not in its 595 lines
  NameRuleChoice names_;             // the fifth choice: its table in a file of its own
  std::string savedNameCsv_;         // the table as its file holds it: written only when changed
  WindowOptions options_;            // as loaded, for what the window does not hold itself
  DialogPlace settingsDialog_;       // where the settings file and the options keep it
  std::unique_ptr<WindowConverters> windowConverters_;
  std::unique_ptr<ConverterSet> converters_;      // from Start to the closing
  std::unique_ptr<ConverterSet> nameConverters_;  // under the fifth choice, for the last run
  bool started_ = false;
  bool closed_ = false;
  bool closeAfterRun_ = false;
  bool askingToQuit_ = false;
  bool progressDue_ = false;  // the delay passed while the question was open
  std::optional<RunEnd> endedWhileAsked_;
  FolderLister lister_;
  std::unique_ptr<InventoryReading> inventory_;  // the names list being read, from its first use
  RunThread run_;                                // declared after converters_: ends first
  std::shared_ptr<MainWindowController*> self_ = std::make_shared<MainWindowController*>(this);
};

}  // namespace stratomat
