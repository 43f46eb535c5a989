#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/main_window_controller.h"
#include "win/controls.h"
#include "win/file_list_view.h"
#include "win/folder_tree.h"
#include "win/progress_window.h"
#include "win/prompts.h"
#include "win/settings_dialog.h"
#include "win/tooltips.h"
#include "win/ui_thread_calls.h"
#include "win/window.h"

namespace stratomat::win {

// The main window: the folder tree, the file list of the source folder, the destination
// field and the buttons, laid out and drawn with Win32. What it does is the shared
// controller's; the window shows what the controller says and passes on what the user
// does.
class MainWindow : public Window {
 public:
  explicit MainWindow(AppFiles files, Prompts& prompts);
  ~MainWindow() override;

  // Creates, places and shows the window, then loads the settings and lists the folder.
  bool Open(int showCommand = SW_SHOWNORMAL);

  using ConverterFactory = WindowConverters::Factory;
  void SetConverterFactory(ConverterFactory factory) { controller_.SetConverterFactory(std::move(factory)); }
  void SetWorkerCount(int count) { controller_.SetWorkerCount(count); }
  // Opens a listed file with its program; ShellExecuteW unless set.
  void SetFileOpener(std::function<bool(const std::u16string& path)> opener) { openFile_ = std::move(opener); }
  // After the window has closed (the program posts its quit message here).
  std::function<void()> onClosed;

  bool RunInProgress() const { return controller_.RunInProgress(); }
  // True while the source folder is being read into the list.
  bool Listing() const { return controller_.Listing(); }
  // While the names list (レイヤ名一覧) is being read.
  bool ReadingInventory() const { return controller_.ReadingInventory(); }
  const ConversionRules& Rules() const { return controller_.Rules(); }
  const NameRuleChoice& Names() const { return controller_.Names(); }
  const std::u16string& SourceFolder() const { return controller_.SourceFolder(); }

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

  // The splitter between the tree and the list.
  RECT SplitterRect() const;
  bool StartSplitterDrag(POINT point);

  void Close();

  Prompts& prompts_;
  std::function<bool(const std::u16string&)> openFile_;
  int paneWidth_ = 200;  // at 96 dpi
  bool busy_ = false;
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
  // The one way tasks of other threads reach the window; it outlives the controller,
  // whose threads post to it.
  UiThreadCalls calls_;
  class View;
  std::unique_ptr<View> view_;
  MainWindowController controller_;
};

}  // namespace stratomat::win
