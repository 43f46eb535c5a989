#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/listing.h"
#include "ui/name_inventory.h"
#include "ui/placement.h"
#include "ui/preview_rows.h"
#include "ui/run_summary.h"

namespace stratomat {

// The controls whose state the settings file keeps, as the window holds them.
struct WindowControls {
  ScreenRect window;     // the client area, placed where the screens allow
  int paneWidth = 200;   // the folder tree's
  int filterIndex = -1;  // -1: no item chosen
  std::array<int, kColumnCount> columnWidths{};
  bool operator==(const WindowControls&) const = default;
};

// A dialog's last size and place, as the options and the settings file keep them.
struct DialogPlace {
  int left = 0;
  int top = 0;
  int width = 0;  // 0 until the user has had it open
  int height = 0;
};

// What the main window's controller asks of the window it drives: each toolkit shows,
// asks and lays out in its own way. Every call is on the window's thread, except Post.
class MainWindowView {
 public:
  enum class Notice { Message, Warning, Error };
  enum class Control { FileList, DestinationButton };

  virtual ~MainWindowView() = default;

  // Runs a task on the window's thread later, from any thread; tasks still queued when
  // the window goes are dropped.
  virtual void Post(std::function<void()> task) = 0;

  virtual void ShowControls(const WindowControls& controls) = 0;
  virtual WindowControls ReadControls() const = 0;
  virtual void ShowDestination(const std::u16string& folder) = 0;
  virtual void ShowFolderCaption(const std::u16string& caption) = 0;
  // The tree selects folder (and tells the controller once it has); Reveal only brings
  // folder into sight, where the toolkit can.
  virtual void SelectTreeFolder(const std::u16string& folder) = 0;
  virtual void RevealTreeFolder(const std::u16string& folder) = 0;
  virtual std::u16string HomeFolder() const = 0;

  virtual void ClearList() = 0;
  virtual void AddListRows(std::vector<ListRow> rows) = 0;
  virtual void FitListColumns() = 0;
  // Captions of the selected rows, in list order.
  virtual std::vector<std::u16string> SelectedNames() const = 0;

  virtual void EnableRunButtons(bool enabled) = 0;
  virtual void EnableInventoryButton(bool enabled) = 0;
  virtual void ShowBusy(bool busy) = 0;
  virtual void Focus(Control control) = 0;
  virtual void ShowStatus(const std::u16string& text) = 0;
  // A modal box with OK.
  virtual void Tell(Notice notice, const std::u16string& text) = 0;
  virtual void ErrorSound() = 0;
  virtual bool AskYesNo(const std::u16string& question) = 0;
  virtual void ShowSummary(const RunSummary& summary) = 0;

  // The progress of a run, hidden until ShowProgress; its キャンセル calls the
  // controller's CancelRun.
  virtual void ResetProgress(int total, bool preview) = 0;
  virtual void ShowProgress() = 0;
  virtual void ShowFileProgress(int index, int total, const std::u16string& name) = 0;
  // As if its キャンセル was pressed.
  virtual void CancelProgress() = 0;
  virtual void HideProgress() = 0;
  // Once, after ms, the controller's ProgressTimerFired.
  virtual void StartProgressTimer(int ms) = 0;
  virtual void StopProgressTimer() = 0;

  virtual std::optional<std::u16string> ChooseFolder(const std::u16string& title,
                                                     const std::u16string& startFolder) = 0;
  // Modal over the settings the controller holds, opened at place's size; place then
  // says where and how large it was. True when OK stored what was chosen.
  virtual bool RunSettingsDialog(DialogPlace& place) = 0;
  // Modal, at size (its left and top unused); true when its 変換 was pressed.
  virtual bool ShowPreview(const PreviewTable& table, DialogPlace& size) = 0;
  virtual void ShowInventory(const InventoryTable& table) = 0;
  // With the program the desktop has for the file's kind; true when it started.
  virtual bool OpenFile(const std::u16string& path) = 0;
  virtual bool Visible() const = 0;
  // Closes the window as its close box does.
  virtual void Close() = 0;
};

}  // namespace stratomat
