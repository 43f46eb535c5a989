#include "win/main_window.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "ui/file_rows.h"
#include "ui/window_texts.h"
#include "win/app_files.h"
#include "win/dpi.h"
#include "win/inventory_window.h"
#include "win/layout.h"
#include "win/preview_window.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr UINT_PTR kProgressTimer = 1;
constexpr int kSplitterWidth = 3;  // at 96 dpi
constexpr int kSmallestPane = 120;

bool OpenWithShell(const std::u16string& path) {
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

std::vector<std::u16string> FilterTexts() {
  return std::vector<std::u16string>(FilterItems().begin(), FilterItems().end());
}

}  // namespace

// What the controller shows and asks, in Win32's windows.
class MainWindow::View final : public MainWindowView {
 public:
  explicit View(MainWindow& window) : window_(window) {}

  void Post(std::function<void()> task) override { window_.calls_.Post(std::move(task)); }

  void ShowControls(const WindowControls& controls) override {
    PlaceWindow(window_.hwnd(), controls.window);
    window_.paneWidth_ = std::max(kSmallestPane, controls.paneWidth);
    window_.filterBox_.Select(controls.filterIndex);
    window_.fileList_.SetColumnWidths(controls.columnWidths);
    window_.Relayout();
  }

  WindowControls ReadControls() const override {
    WindowControls controls;
    controls.window = WindowPlace(window_.hwnd());
    controls.paneWidth = window_.paneWidth_;
    controls.filterIndex = const_cast<DropDownList&>(window_.filterBox_).Selected();
    controls.columnWidths = const_cast<FileListView&>(window_.fileList_).ColumnWidths();
    return controls;
  }

  void ShowDestination(const std::u16string& folder) override {
    window_.destinationField_.SetText(folder);
    window_.tips_.Set(window_.destinationField_.hwnd(), folder);
  }

  void ShowFolderCaption(const std::u16string& caption) override { window_.folderLabel_.SetText(caption); }

  void SelectTreeFolder(const std::u16string& folder) override { window_.folderTree_.SelectFolder(folder); }

  // The tree shows its drives from the start; a folder not selected needs no bringing into sight.
  void RevealTreeFolder(const std::u16string&) override {}

  std::u16string HomeFolder() const override { return KnownFolderPath(FOLDERID_Profile); }

  void ClearList() override { window_.fileList_.Clear(); }

  void AddListRows(std::vector<ListRow> rows) override { window_.fileList_.AddRows(std::move(rows)); }

  void FitListColumns() override { window_.fileList_.FitColumns(); }

  std::vector<std::u16string> SelectedNames() const override {
    return const_cast<FileListView&>(window_.fileList_).SelectedNames();
  }

  void EnableRunButtons(bool enabled) override {
    window_.convertButton_.SetEnabled(enabled);
    window_.previewButton_.SetEnabled(enabled);
  }

  void EnableInventoryButton(bool enabled) override { window_.inventoryButton_.SetEnabled(enabled); }

  void ShowBusy(bool busy) override { window_.busy_ = busy; }

  void Focus(Control control) override {
    if (control == Control::FileList) {
      window_.fileList_.Focus();
    } else {
      window_.destinationButton_.Focus();
    }
  }

  void ShowStatus(const std::u16string& text) override { window_.statusLine_.SetStatus(text); }

  // The start-up warning comes in a message box, as it always has in this window.
  void Tell(Notice notice, const std::u16string& text) override {
    if (notice == Notice::Error) {
      window_.prompts_.Error(window_.hwnd(), text);
    } else {
      window_.prompts_.Message(window_.hwnd(), text);
    }
  }

  void ErrorSound() override { MessageBeep(MB_ICONERROR); }

  bool AskYesNo(const std::u16string& question) override { return window_.prompts_.AskYesNo(window_.hwnd(), question); }

  void ShowSummary(const RunSummary& summary) override {
    window_.prompts_.Summary(window_.hwnd(),
                             SummaryBox{texts::kWindowTitle, summary.text, summary.details, summary.warning});
  }

  void ResetProgress(int total, bool preview) override { window_.progress_.Reset(total, preview); }

  void ShowProgress() override {
    RECT owner, own;
    GetWindowRect(window_.hwnd(), &owner);
    GetWindowRect(window_.progress_.hwnd(), &own);
    SetWindowPos(window_.progress_.hwnd(), nullptr, (owner.left + owner.right - (own.right - own.left)) / 2,
                 (owner.top + owner.bottom - (own.bottom - own.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }

  void ShowFileProgress(int index, int total, const std::u16string& name) override {
    window_.progress_.ShowFile(index, total, name);
  }

  void CancelProgress() override { window_.progress_.RequestCancel(); }

  void HideProgress() override { ShowWindow(window_.progress_.hwnd(), SW_HIDE); }

  void StartProgressTimer(int ms) override { SetTimer(window_.hwnd(), kProgressTimer, static_cast<UINT>(ms), nullptr); }

  void StopProgressTimer() override { KillTimer(window_.hwnd(), kProgressTimer); }

  std::optional<std::u16string> ChooseFolder(const std::u16string& title, const std::u16string& startFolder) override {
    return window_.prompts_.ChooseFolder(window_.hwnd(), title, startFolder);
  }

  bool RunSettingsDialog(DialogPlace& place) override {
    if (!window_.settingsDialog_) {
      window_.settingsDialog_ =
          std::make_unique<SettingsDialog>(window_.controller_.Rules(), window_.controller_.CarryLayerSettings(),
                                           window_.controller_.Names(), window_.prompts_);
      if (!window_.settingsDialog_->Create(window_.hwnd())) return false;
    }
    Extent size{place.width, place.height};
    const bool stored = window_.settingsDialog_->RunModal(window_.hwnd(), size);
    RECT frame;
    GetWindowRect(window_.settingsDialog_->hwnd(), &frame);
    place = DialogPlace{frame.left, frame.top, size.width, size.height};
    return stored;
  }

  bool ShowPreview(const PreviewTable& table, DialogPlace& size) override {
    PreviewWindow preview;
    if (!preview.Create(window_.hwnd(), table)) return false;
    Extent extent{size.width, size.height};
    const bool convert = preview.RunModal(window_.hwnd(), extent);
    size.width = extent.width;
    size.height = extent.height;
    return convert;
  }

  void ShowInventory(const InventoryTable& table) override {
    InventoryWindow window;
    if (!window.Create(window_.hwnd(), table)) return;
    window.RunModal(window_.hwnd());
  }

  bool OpenFile(const std::u16string& path) override { return window_.openFile_(path); }

  bool Visible() const override { return IsWindowVisible(window_.hwnd()) != FALSE; }

  void Close() override { window_.Close(); }

 private:
  MainWindow& window_;
};

MainWindow::MainWindow(AppFiles files, Prompts& prompts)
    : prompts_(prompts),
      openFile_(OpenWithShell),
      view_(std::make_unique<View>(*this)),
      controller_(std::move(files), *view_) {}

// A window destroyed without closing (a test's end) still leaves nothing running: the
// controller stops its run and its listing.
MainWindow::~MainWindow() = default;

bool MainWindow::Open(int showCommand) {
  if (!Create(texts::kWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, nullptr, 600, 520)) {
    return false;
  }
  BuildControls();
  controller_.Start();
  ShowWindow(hwnd(), showCommand);
  folderTree_.RevealSelection();
  UpdateWindow(hwnd());
  return true;
}

void MainWindow::BuildControls() {
  const HWND self = hwnd();
  folderLabel_.Create(self, texts::kFolderCaption, true);
  folderTree_.Create(self);
  folderTree_.onSelect = [this](const std::u16string& folder) { controller_.TreeFolderChosen(folder); };
  filterLabel_.Create(self, texts::kFilterLabel);
  filterBox_.Create(self, FilterTexts());
  filterBox_.SetNarrowest(60);
  filterBox_.onChoose = [this] { controller_.FilterChosen(); };
  settingsButton_.Create(self, texts::kSettingsButton);
  settingsButton_.onClick = [this] { controller_.OpenSettings(); };
  inventoryButton_.Create(self, texts::kInventoryButton);
  inventoryButton_.onClick = [this] { controller_.ShowInventory(); };
  destinationButton_.Create(self, texts::kDestinationButton);
  destinationButton_.onClick = [this] { controller_.ChooseDestination(); };
  destinationField_.Create(self);
  previewButton_.Create(self, texts::kPreviewButton);
  previewButton_.onClick = [this] { controller_.Preview(); };
  convertButton_.Create(self, texts::kConvertButton);
  convertButton_.onClick = [this] { controller_.Convert(); };
  noteLabel_.Create(self, texts::kKindsNote);
  kindsLabel_.Create(self, texts::kKindsNoteKinds);
  exitButton_.Create(self, texts::kExitButton);
  exitButton_.onClick = [this] { Close(); };
  fileList_.Create(self);
  fileList_.onOpen = [this] { controller_.OpenFirstSelected(); };
  statusLine_.Create(self);
  progress_.Create(self, [this] { controller_.CancelRun(); });
  ApplyFonts();
  SendMessageW(kindsLabel_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(smallFont()), FALSE);
  tips_.Create(self);
  tips_.Set(previewButton_.hwnd(), texts::kPreviewButtonTip);
}

void MainWindow::Relayout() {
  if (!statusLine_.hwnd()) return;
  const UINT d = dpi();
  SendMessageW(statusLine_.hwnd(), WM_SIZE, 0, 0);
  SendMessageW(kindsLabel_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(smallFont()), FALSE);
  RECT client, status;
  GetClientRect(hwnd(), &client);
  GetWindowRect(statusLine_.hwnd(), &status);
  const int statusHeight = status.bottom - status.top;
  const int labelHeight = std::max(Scale(16, d), folderLabel_.MinSize().height);
  MoveWindow(folderLabel_.hwnd(), 0, 0, client.right, labelHeight, TRUE);
  const int bodyTop = labelHeight;
  const int bodyBottom = std::max(bodyTop, static_cast<int>(client.bottom) - statusHeight);
  // Three rows: the filter, the destination, the note; the buttons in a column on the
  // right. The filter and the destination field take the width the window gives.
  const int first = Unscale(std::max(filterLabel_.MinSize().width, destinationButton_.MinSize().width), d);
  const int runPair = previewButton_.MinSize().width + Scale(4, d) + convertButton_.MinSize().width;
  const int exitPair = inventoryButton_.MinSize().width + Scale(4, d) + exitButton_.MinSize().width;
  const int last = Unscale(std::max({settingsButton_.MinSize().width, exitPair, runPair}), d);
  auto runButtons = MakeRow(4);
  runButtons->Add(Item(previewButton_), 1).Add(Item(convertButton_), 1);
  auto rows = MakeColumn(4, 4);
  auto filterRow = MakeRow(6);
  filterRow->Add(Item(filterLabel_, first)).Add(Item(filterBox_), 1).Add(Item(settingsButton_, last));
  auto destinationRow = MakeRow(6);
  auto runColumn = MakeColumn();
  runColumn->Add(Gap(last, 0)).Add(std::move(runButtons), 1);
  destinationRow->Add(Item(destinationButton_, first)).Add(Item(destinationField_), 1).Add(std::move(runColumn));
  auto noteRow = MakeRow(6);
  auto note = MakeRow(4);
  note->Add(Item(noteLabel_)).Add(Item(kindsLabel_)).Add(Gap(), 1);
  auto exitButtons = MakeRow(4);
  exitButtons->Add(Item(inventoryButton_), 1).Add(Item(exitButton_), 1);
  auto exitColumn = MakeColumn();
  exitColumn->Add(Gap(last, 0)).Add(std::move(exitButtons), 1);
  noteRow->Add(std::move(note), 1).Add(std::move(exitColumn));
  rows->Add(std::move(filterRow)).Add(std::move(destinationRow)).Add(std::move(noteRow));
  toolbarWidth_ = rows->MinSize(d).width;
  // The tree gives way first when the window is narrow, down to its narrowest.
  const int pane = std::clamp(
      Scale(paneWidth_, d), Scale(kSmallestPane, d),
      std::max(Scale(kSmallestPane, d), static_cast<int>(client.right) - Scale(kSplitterWidth, d) - toolbarWidth_));
  MoveWindow(folderTree_.hwnd(), 0, bodyTop, pane, bodyBottom - bodyTop, TRUE);
  const int right = pane + Scale(kSplitterWidth, d);
  const int toolbarHeight = rows->MinSize(d).height;
  rows->Place(RECT{right, bodyTop, client.right, bodyTop + toolbarHeight}, d);
  MoveWindow(fileList_.hwnd(), right, bodyTop + toolbarHeight, std::max(0, static_cast<int>(client.right) - right),
             std::max(0, bodyBottom - bodyTop - toolbarHeight), TRUE);
}

RECT MainWindow::SplitterRect() const {
  RECT tree;
  GetWindowRect(folderTree_.hwnd(), &tree);
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&tree), 2);
  return RECT{tree.right, tree.top, tree.right + Scale(kSplitterWidth, dpi()), tree.bottom};
}

bool MainWindow::StartSplitterDrag(POINT point) {
  const RECT splitter = SplitterRect();
  // A little wider than drawn, so it can be caught.
  if (point.x < splitter.left - 2 || point.x > splitter.right + 2 || point.y < splitter.top ||
      point.y > splitter.bottom) {
    return false;
  }
  dragging_ = true;
  SetCapture(hwnd());
  return true;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == folderLabel_.hwnd()) {
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      }
      break;
    case WM_SETCURSOR: {
      POINT point;
      GetCursorPos(&point);
      ScreenToClient(hwnd(), &point);
      const RECT splitter = SplitterRect();
      if (reinterpret_cast<HWND>(wParam) == hwnd() && point.x >= splitter.left - 2 && point.x <= splitter.right + 2) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      if (busy_) {
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN:
      if (StartSplitterDrag(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))})) return 0;
      break;
    case WM_MOUSEMOVE:
      if (dragging_) {
        paneWidth_ = std::max(kSmallestPane, Unscale(static_cast<short>(LOWORD(lParam)), dpi()));
        Relayout();
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kProgressTimer) {
        KillTimer(hwnd(), kProgressTimer);
        controller_.ProgressTimerFired();
        return 0;
      }
      break;
    case WM_GETMINMAXINFO: {
      // The tree at its narrowest beside the whole toolbar, and a few rows of the list.
      RECT frame{0, 0, Scale(kSmallestPane + kSplitterWidth, dpi()) + toolbarWidth_, Scale(320, dpi())};
      AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi());
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      if (onClosed) onClosed();
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void MainWindow::Close() {
  if (controller_.CloseRequested()) DestroyWindow(hwnd());
}

}  // namespace stratomat::win
