#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/conversion_run.h"
#include "app/ordered_pool.h"
#include "app/settings.h"
#include "rules/conversion_rules.h"
#include "ui/folder_lister.h"
#include "ui/inventory_reading.h"
#include "ui/name_table.h"
#include "ui/window_options.h"
#include "ui/window_session.h"
#include "win/controls.h"
#include "win/file_list_view.h"
#include "win/folder_tree.h"
#include "win/progress_window.h"
#include "win/prompts.h"
#include "win/run_thread.h"
#include "win/settings_dialog.h"
#include "win/tooltips.h"
#include "win/ui_thread_calls.h"
#include "win/window.h"

namespace stratomat::win {

// The main window: the folder tree, the file list of the source folder, the destination
// field and the buttons. It loads the settings when created and saves them when the rules
// change and when it closes; a run goes on a thread of its own, with progress after half a
// second and one summary at the end.
class MainWindow : public Window, private RunUi, private WindowNotices {
 public:
  explicit MainWindow(AppFiles files, Prompts& prompts);
  ~MainWindow() override;

  // Creates, places and shows the window, then loads the settings and lists the folder.
  bool Open(int showCommand = SW_SHOWNORMAL);

  using ConverterFactory = WindowConverters::Factory;
  void SetConverterFactory(ConverterFactory factory) { makeConverters_ = std::move(factory); }
  void SetWorkerCount(int count) { workerCount_ = count; }
  // Opens a listed file with its program; ShellExecuteW unless set.
  void SetFileOpener(std::function<bool(const std::u16string& path)> opener) { openFile_ = std::move(opener); }
  // After the window has closed (the program posts its quit message here).
  std::function<void()> onClosed;

  bool RunInProgress() const { return run_.Running(); }
  // True while the source folder is being read into the list.
  bool Listing() const { return lister_.Listing(); }
  // While the names list (レイヤ名一覧) is being read.
  bool ReadingInventory() const { return inventory_ && inventory_->Reading(); }
  const ConversionRules& Rules() const { return rules_; }
  const NameRuleChoice& Names() const { return names_; }
  const std::u16string& SourceFolder() const { return sourceFolder_; }

  // The controls, as the user sees them.
  FolderTree& folderTree() { return folderTree_; }
  FileListView& fileList() { return fileList_; }
  DropDownList& filterBox() { return filterBox_; }
  ReadOnlyField& destinationField() { return destinationField_; }
  Button& destinationButton() { return destinationButton_; }
  Button& settingsButton() { return settingsButton_; }
  Button& inventoryButton() { return inventoryButton_; }
  Button& previewButton() { return previewButton_; }
  Button& convertButton() { return convertButton_; }
  Button& exitButton() { return exitButton_; }
  Label& folderLabel() { return folderLabel_; }
  StatusLine& statusLine() { return statusLine_; }
  ProgressWindow& progressWindow() { return progress_; }
  // Made when first opened.
  SettingsDialog& settingsDialog() { return *settingsDialog_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  void BuildControls();
  void StartUp();
  void ShutDown();
  void ApplySettings(const Settings& settings);
  Settings CollectSettings() const;
  void SaveSettingsNow();

  void FollowTree(const std::u16string& folder);
  void ListFolder(const std::u16string& folder);
  void ListingDone(bool folderExists, int rowCount);
  void ChooseDestination();
  void OpenSettings();
  void SaveNameTable();
  void ShowInventory();
  void StartRun(bool dryRun);
  void EndRun();
  void RunFinished(const RunReport& report, int total);
  void PreviewFinished(const RunReport& report);
  void OpenFirstSelected();
  void Close();

  void ShowMessage(const std::u16string& text);
  void SetStatusText(const std::u16string& text);

  // RunUi, on the window's thread
  void RunRefused(const RunRefusal& refusal) override;
  void ShowStatus(const RunStatus& status) override;
  void FileStarting(int index, int total, const std::u16string& name) override;

  // The splitter between the tree and the list.
  RECT SplitterRect() const;
  bool StartSplitterDrag(POINT point);

  // WindowNotices: the error box beeps first.
  void Error(const std::u16string& text) override;
  void Message(const std::u16string& text) override;
  void Status(const std::u16string& text) override;

  AppFiles files_;  // read-only for the run when the settings file could not be read at start
  Prompts& prompts_;
  ConverterFactory makeConverters_;
  std::function<bool(const std::u16string&)> openFile_;
  int workerCount_ = DefaultWorkerCount();
  std::u16string sourceFolder_;
  ConversionRules rules_;
  bool carryLayerSettings_ = false;  // kept in the options beside the settings file
  NameRuleChoice names_;             // the fifth choice: its table in a file of its own
  std::string savedNameCsv_;         // the table as its file holds it: written only when changed
  WindowOptions options_;
  std::unique_ptr<WindowConverters> windowConverters_;
  int dialogLeft_ = 0;
  int dialogTop_ = 0;
  int paneWidth_ = 200;  // at 96 dpi
  std::unique_ptr<ConverterSet> converters_;
  std::unique_ptr<ConverterSet> nameConverters_;  // under the fifth choice, for the last run
  RunThread run_;                                 // declared after converters_: ends first
  bool started_ = false;
  bool closed_ = false;
  bool closeAfterRun_ = false;
  bool dragging_ = false;
  int toolbarWidth_ = 0;  // its narrowest, at the last layout

  Label folderLabel_;
  FolderTree folderTree_;
  Label filterLabel_;
  DropDownList filterBox_;
  Button destinationButton_;
  ReadOnlyField destinationField_;
  Label noteLabel_;
  Label kindsLabel_;
  Button settingsButton_;
  Button inventoryButton_;
  Button previewButton_;
  Button convertButton_;
  Button exitButton_;
  FileListView fileList_;
  StatusLine statusLine_;
  ProgressWindow progress_;
  Tooltips tips_;
  std::unique_ptr<SettingsDialog> settingsDialog_;
  // The listing's rows reach the window through these calls; the lister goes first.
  UiThreadCalls listingCalls_;
  FolderLister lister_{[this](std::function<void()> task) { listingCalls_.Post(std::move(task)); },
                       [this](std::vector<ListRow> rows) { fileList_.AddRows(std::move(rows)); },
                       [this](bool folderExists, int rowCount) { ListingDone(folderExists, rowCount); }};
  std::unique_ptr<InventoryReading> inventory_;  // the names list being read, through the same calls
};

}  // namespace stratomat::win
