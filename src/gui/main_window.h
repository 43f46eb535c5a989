#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "ui/main_window_controller.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QWidget;

namespace stratomat {

class FileList;
class UiThreadCalls;
class FolderTree;
class RunProgressDialog;
class SettingsDialog;

// The main window: the folder tree, the file list of the source folder, the destination
// field and the Convert, Settings and Exit buttons, laid out and drawn with Qt. What it
// does is the shared controller's; the window shows what the controller says and passes
// on what the user does.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(AppFiles files, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens a listed file with the desktop's program for its kind; true when started.
  using FileOpener = std::function<bool(const QString& path)>;
  void SetFileOpener(FileOpener opener) { openFile_ = std::move(opener); }

  // Makes the converters when the window is first shown (MakeConverterSet unless set).
  using ConverterFactory = WindowConverters::Factory;
  void SetConverterFactory(ConverterFactory factory) { controller_->SetConverterFactory(std::move(factory)); }

  // Files read side by side in a listing and converted side by side in a run (default:
  // one per core).
  void SetWorkerCount(int count) { controller_->SetWorkerCount(count); }

  bool RunInProgress() const { return controller_->RunInProgress(); }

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
  bool Listing() const { return controller_->Listing(); }
  // While the names list (レイヤ名一覧) is being read.
  bool ReadingInventory() const { return controller_->ReadingInventory(); }
  SettingsDialog* SettingsWindow() const { return settingsDialog_; }
  RunProgressDialog* ProgressDialog() const { return progressDialog_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildToolbar();

  FileOpener openFile_;
  bool shown_ = false;
  UiThreadCalls* calls_;  // the one way tasks of other threads reach the window
  class View;
  std::unique_ptr<View> view_;
  std::unique_ptr<MainWindowController> controller_;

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
  QTimer* progressDelay_;
  SettingsDialog* settingsDialog_;
  RunProgressDialog* progressDialog_;
};

}  // namespace stratomat
