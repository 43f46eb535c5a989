#pragma once

#include <QMainWindow>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>

#include "app/conversion_run.h"
#include "app/ordered_pool.h"
#include "app/settings.h"
#include "rules/conversion_rules.h"
#include "ui/name_table.h"
#include "ui/window_options.h"
#include "ui/window_session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QWidget;

namespace stratomat {

class BackgroundRun;
class FileList;
class FolderLister;
class InventoryReading;
class UiThreadCalls;
class FolderTree;
class RunProgressDialog;
class SettingsDialog;

// The main window: the folder tree, the file list of the source folder, the destination
// field and the Convert, Settings and Exit buttons. It follows the tree's selection
// every 200 ms, loads the settings file when first shown and saves it when the rules
// change and when it closes, and owns the converters (and their models) in between.
// A conversion runs on a worker thread, with progress after half a second and one
// summary at the end. What it shows and asks comes from the shared window layer.
class MainWindow : public QMainWindow, private RunUi, private WindowNotices {
  Q_OBJECT

 public:
  explicit MainWindow(AppFiles files, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens a listed file with the desktop's program for its kind; true when started.
  using FileOpener = std::function<bool(const QString& path)>;
  void SetFileOpener(FileOpener opener) { openFile_ = std::move(opener); }

  // Makes the converters when the window is first shown (MakeConverterSet unless set).
  using ConverterFactory = WindowConverters::Factory;
  void SetConverterFactory(ConverterFactory factory) { makeConverters_ = std::move(factory); }

  // Files read side by side in a listing and converted side by side in a run (default:
  // one per core).
  void SetWorkerCount(int count) { workerCount_ = count; }

  bool RunInProgress() const;

  // The controls a user works with, for tests and for the keyboard's order.
  FolderTree* Tree() const { return folderTree_; }
  FileList* List() const { return fileList_; }
  QComboBox* FilterBox() const { return filterBox_; }
  QLineEdit* DestinationField() const { return destinationField_; }
  QPushButton* DestinationButton() const { return destinationButton_; }
  QPushButton* SettingsButton() const { return settingsButton_; }
  QPushButton* InventoryButton() const { return inventoryButton_; }
  QPushButton* PreviewButton() const { return previewButton_; }
  QPushButton* ConvertButton() const { return convertButton_; }
  QPushButton* ExitButton() const { return exitButton_; }
  QLabel* SourceFolderLabel() const { return folderLabel_; }
  QWidget* TreePane() const { return treePane_; }
  QStatusBar* StatusBar() const { return statusBar_; }
  // True while a folder is being listed.
  bool Listing() const;
  // While the names list (レイヤ名一覧) is being read.
  bool ReadingInventory() const;
  SettingsDialog* SettingsWindow() const { return settingsDialog_; }
  RunProgressDialog* ProgressDialog() const { return progressDialog_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildToolbar();
  void StartUp();
  void ShutDown();
  void ApplySettings(const Settings& settings);
  Settings CollectSettings() const;
  void SaveSettingsNow();

  void FollowTreeSelection();
  void ListFolder(const std::u16string& folder);
  void ListingDone(bool folderExists, int rowCount);
  void ChooseDestination();
  void OpenSettings();
  void SaveNameTable();
  void ShowInventory();
  void ConvertSelected();
  void PreviewSelected();
  // Starts a run of the selected files, or says that none is selected.
  void StartRun(bool dryRun, std::function<void(const RunReport&, int total)> done);
  // Asks whether to stop the run after its current file and quit; true to quit.
  bool AskToStopAndQuit();
  // Ends what every run shows; false when the window closes instead.
  bool EndRun();
  void RunFinished(const RunReport& report, int total);
  void PreviewFinished(const RunReport& report);
  void OpenFirstSelected();

  // WindowNotices
  void Message(const std::u16string& text) override;
  void Error(const std::u16string& text) override;
  void Status(const std::u16string& text) override;

  void ShowMessage(const std::u16string& text);
  void SetStatusText(const std::u16string& text);

  // RunUi, on the GUI thread
  void RunRefused(const RunRefusal& refusal) override;
  void ShowStatus(const RunStatus& status) override;
  void FileStarting(int index, int total, const std::u16string& name) override;

  AppFiles files_;  // read-only for the run when the settings file could not be read at start
  FileOpener openFile_;
  ConverterFactory makeConverters_;
  int workerCount_ = DefaultWorkerCount();
  std::u16string sourceFolder_;  // the folder the list shows
  ConversionRules rules_;
  bool carryLayerSettings_ = false;                     // kept beside the settings file, not in its 595 lines
  NameRuleChoice names_;                                // the fifth choice: its table in a file of its own
  std::string savedNameCsv_;                            // the table as its file holds it: written only when changed
  std::unique_ptr<WindowConverters> windowConverters_;  // from the first showing
  WindowOptions options_;                               // as loaded, for what the window does not hold itself
  QPoint dialogPosition_;                         // where the settings dialog was last, as the settings file keeps it
  std::unique_ptr<ConverterSet> converters_;      // from the first showing to the closing
  std::unique_ptr<ConverterSet> nameConverters_;  // under the fifth choice, for the last run
  std::unique_ptr<BackgroundRun> run_;            // declared after converters_: ends first
  bool shown_ = false;
  bool closed_ = false;
  bool closeAfterRun_ = false;

  QLabel* folderLabel_;
  QSplitter* splitter_;
  QWidget* treePane_;
  FolderTree* folderTree_;
  QComboBox* filterBox_;
  QPushButton* destinationButton_;
  QLineEdit* destinationField_;
  QPushButton* settingsButton_;
  QPushButton* inventoryButton_;
  QPushButton* convertButton_;
  QPushButton* previewButton_;
  QPushButton* exitButton_;
  FileList* fileList_;
  QStatusBar* statusBar_;
  UiThreadCalls* listingCalls_;  // the listing's rows reach the window through these
  std::unique_ptr<FolderLister> lister_;
  std::unique_ptr<InventoryReading> inventory_;  // the names list being read, from its first use
  QTimer* progressDelay_;
  SettingsDialog* settingsDialog_;
  RunProgressDialog* progressDialog_;
};

}  // namespace stratomat
