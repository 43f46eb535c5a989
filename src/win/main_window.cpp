/*
 * Runs the main window: a folder tree on the left, a splitter, and on the right a toolbar of rows
 * above the file list, with a status line at the bottom. Open creates the controls, then StartUp
 * loads settings, builds the converter sets and lists the start folder; the buttons start folder
 * listing, inventory reading, previews and conversion runs, whose results come back through
 * callbacks such as ListingDone, RunFinished, PreviewFinished and the RunUi methods. started_ and
 * closed_ make ShutDown and the settings save happen once, and closeAfterRun_ defers a close asked
 * for during a run until that run reports its end. Relayout rebuilds the toolbar's box tree on
 * each call.
 */
#include "win/main_window.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "app/listing.h"
#include "rules/name_rules_csv.h"
#include "ui/file_rows.h"
#include "ui/name_inventory.h"
#include "ui/preview_rows.h"
#include "ui/run_checks.h"
#include "ui/run_summary.h"
#include "ui/window_texts.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"
#include "win/app_files.h"
#include "win/dpi.h"
#include "win/inventory_window.h"
#include "win/layout.h"
#include "win/preview_window.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// A one-shot timer: the progress window shows only if a run still lasts after 500 ms, since EndRun
// kills the timer first for shorter runs.
constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kProgressDelayMs = 500;
// A private message posted by StartUp; its lParam carries a heap string that the handler shows
// once and deletes.
constexpr UINT kShowStartUpWarning = WM_APP + 10;
constexpr int kSplitterWidth = 3;  // at 96 dpi
// Also at 96 dpi; it is the floor for paneWidth_, which is stored unscaled.
constexpr int kSmallestPane = 120;

// ShellExecuteW reports success with a value above 32; smaller values are error codes.
bool OpenWithShell(const std::u16string& path) {
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", Wide(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

// Copies the filter captions for the drop-down list.
std::vector<std::u16string> FilterTexts() {
  return std::vector<std::u16string>(FilterItems().begin(), FilterItems().end());
}

}  // namespace

// run_ gets this window as its RunUi, so the run reports back through Message, Status, Error,
// RunRefused, ShowStatus and FileStarting below; openFile_ starts as OpenWithShell.
MainWindow::MainWindow(AppFiles files, Prompts& prompts)
    : files_(std::move(files)), prompts_(prompts), openFile_(OpenWithShell), run_(static_cast<RunUi&>(*this)) {}

MainWindow::~MainWindow() {
  // A window destroyed without closing (a test's end) still leaves nothing running.
  run_.Cancel();
}

// Controls must exist before StartUp, which applies the settings to them and lists the folder; the
// window is shown only afterwards, already placed.
bool MainWindow::Open(int showCommand) {
  if (!Create(texts::kWindowTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, nullptr, 600, 520)) {
    return false;
  }
  BuildControls();
  StartUp();
  ShowWindow(hwnd(), showCommand);
  folderTree_.RevealSelection();
  UpdateWindow(hwnd());
  return true;
}

void MainWindow::BuildControls() {
  const HWND self = hwnd();
  folderLabel_.Create(self, texts::kFolderCaption, true);
  folderTree_.Create(self);
  folderTree_.onSelect = [this](const std::u16string& folder) { FollowTree(folder); };
  filterLabel_.Create(self, texts::kFilterLabel);
  filterBox_.Create(self, FilterTexts());
  filterBox_.SetNarrowest(60);
  // Changing the filter relists the current folder with the new mask.
  filterBox_.onChoose = [this] { ListFolder(sourceFolder_); };
  settingsButton_.Create(self, texts::kSettingsButton);
  settingsButton_.onClick = [this] { OpenSettings(); };
  inventoryButton_.Create(self, texts::kInventoryButton);
  inventoryButton_.onClick = [this] { ShowInventory(); };
  destinationButton_.Create(self, texts::kDestinationButton);
  destinationButton_.onClick = [this] { ChooseDestination(); };
  destinationField_.Create(self);
  previewButton_.Create(self, texts::kPreviewButton);
  previewButton_.onClick = [this] { StartRun(true); };
  convertButton_.Create(self, texts::kConvertButton);
  convertButton_.onClick = [this] { StartRun(false); };
  noteLabel_.Create(self, texts::kKindsNote);
  kindsLabel_.Create(self, texts::kKindsNoteKinds);
  exitButton_.Create(self, texts::kExitButton);
  exitButton_.onClick = [this] { Close(); };
  fileList_.Create(self);
  fileList_.onOpen = [this] { OpenFirstSelected(); };
  statusLine_.Create(self);
  // The progress window's cancel goes straight to the run.
  progress_.Create(self, [this] { run_.Cancel(); });
  ApplyFonts();
  // Set after ApplyFonts so the small font is the last one this label receives.
  SendMessageW(kindsLabel_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(smallFont()), FALSE);
  tips_.Create(self);
  tips_.Set(previewButton_.hwnd(), texts::kPreviewButtonTip);
}

// Layout may be asked for before BuildControls has made the status line; nothing is moved until it
// exists.
void MainWindow::Relayout() {
  if (!statusLine_.hwnd()) return;
  const UINT d = dpi();
  // The status line places itself first so that its height can be read below.
  SendMessageW(statusLine_.hwnd(), WM_SIZE, 0, 0);
  // Reapplied on each layout, so the label keeps whatever smallFont() currently returns.
  SendMessageW(kindsLabel_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(smallFont()), FALSE);
  RECT client, status;
  GetClientRect(hwnd(), &client);
  GetWindowRect(statusLine_.hwnd(), &status);
  const int statusHeight = status.bottom - status.top;
  const int labelHeight = std::max(Scale(16, d), folderLabel_.MinSize().height);
  MoveWindow(folderLabel_.hwnd(), 0, 0, client.right, labelHeight, TRUE);
  const int bodyTop = labelHeight;
  // Never above bodyTop, so heights stay at zero or more in a very short window.
  const int bodyBottom = std::max(bodyTop, static_cast<int>(client.bottom) - statusHeight);
  // Three rows: the filter, the destination, the note; the buttons in a column on the
  // right. The filter and the destination field take the width the window gives.
  const int first = Unscale(std::max(filterLabel_.MinSize().width, destinationButton_.MinSize().width), d);
  const int runPair = previewButton_.MinSize().width + Scale(4, d) + convertButton_.MinSize().width;
  const int exitPair = inventoryButton_.MinSize().width + Scale(4, d) + exitButton_.MinSize().width;
  // The right column is as wide as the widest of the settings button and the two button pairs;
  // Gap(last, 0) in the run and exit columns forces that width so the three rows line up.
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
  // Kept for WM_GETMINMAXINFO, which builds the window's smallest size from it.
  toolbarWidth_ = rows->MinSize(d).width;
  // The tree gives way first when the window is narrow, down to its narrowest.
  const int pane = std::clamp(
      Scale(paneWidth_, d), Scale(kSmallestPane, d),
      std::max(Scale(kSmallestPane, d), static_cast<int>(client.right) - Scale(kSplitterWidth, d) - toolbarWidth_));
  MoveWindow(folderTree_.hwnd(), 0, bodyTop, pane, bodyBottom - bodyTop, TRUE);
  const int right = pane + Scale(kSplitterWidth, d);
  const int toolbarHeight = rows->MinSize(d).height;
  // The toolbar gets its minimum height across the right side; the file list fills what remains
  // below it.
  rows->Place(RECT{right, bodyTop, client.right, bodyTop + toolbarHeight}, d);
  MoveWindow(fileList_.hwnd(), right, bodyTop + toolbarHeight, std::max(0, static_cast<int>(client.right) - right),
             std::max(0, bodyBottom - bodyTop - toolbarHeight), TRUE);
}

// The tree's screen rectangle is mapped to client coordinates; the splitter is the strip just
// right of it, kSplitterWidth wide at this dpi.
RECT MainWindow::SplitterRect() const {
  RECT tree;
  GetWindowRect(folderTree_.hwnd(), &tree);
  MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&tree), 2);
  return RECT{tree.right, tree.top, tree.right + Scale(kSplitterWidth, dpi()), tree.bottom};
}

// Capture makes mouse moves keep arriving while dragging, even outside the window.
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
    // Gives the folder caption label a white background; the stock brush is never freed.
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
      // Only when the cursor is over the main window itself rather than a child, within 2 pixels
      // of the splitter horizontally.
      if (reinterpret_cast<HWND>(wParam) == hwnd() && point.x >= splitter.left - 2 && point.x <= splitter.right + 2) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      // Elsewhere, during a run, the busy-but-usable cursor shows that work goes on.
      if (RunInProgress()) {
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
      }
      break;
    }
    case WM_LBUTTONDOWN:
      // Client coordinates are cast to short so negative positions keep their sign.
      if (StartSplitterDrag(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))})) return 0;
      break;
    case WM_MOUSEMOVE:
      if (dragging_) {
        // The mouse x, unscaled to 96 dpi, becomes the stored width, floored at the smallest pane;
        // Relayout applies the upper limit.
        paneWidth_ = std::max(kSmallestPane, Unscale(static_cast<short>(LOWORD(lParam)), dpi()));
        Relayout();
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        // On WM_CAPTURECHANGED the capture is already gone, so it is released only on button up.
        if (message == WM_LBUTTONUP) ReleaseCapture();
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kProgressTimer) {
        // Killed at the first tick so it fires only once per run.
        KillTimer(hwnd(), kProgressTimer);
        if (RunInProgress()) {
          RECT owner, own;
          GetWindowRect(hwnd(), &owner);
          GetWindowRect(progress_.hwnd(), &own);
          // Centres the progress window on the main window. Example: owner from 100 to 700 and
          // progress 200 wide gives x = (100 + 700 - 200) / 2 = 300.
          SetWindowPos(progress_.hwnd(), nullptr, (owner.left + owner.right - (own.right - own.left)) / 2,
                       (owner.top + owner.bottom - (own.bottom - own.top)) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        }
        return 0;
      }
      break;
    case kShowStartUpWarning: {
      // Takes ownership of the string StartUp posted and deletes it after showing it.
      auto* text = reinterpret_cast<std::u16string*>(lParam);
      ShowMessage(*text);
      delete text;
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // The tree at its narrowest beside the whole toolbar, and a few rows of the list.
      RECT frame{0, 0, Scale(kSmallestPane + kSplitterWidth, dpi()) + toolbarWidth_, Scale(320, dpi())};
      // Turns the client size into an outer window size for this dpi, since ptMinTrackSize covers
      // the whole frame.
      AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi());
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
      return 0;
    }
    case WM_CLOSE:
      // Routed through Close, so a run in progress is asked about and settings are saved before
      // the window goes.
      Close();
      return 0;
    case WM_DESTROY:
      // main posts the quit message from here.
      if (onClosed) onClosed();
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void MainWindow::StartUp() {
  Settings settings;
  // StartWindowSession fills settings, options_, names_ and savedNameCsv_ and returns a warning
  // text, empty when there is nothing to report.
  const std::u16string warning = StartWindowSession(files_, settings, options_, names_, savedNameCsv_);
  ApplySettings(settings);
  carryLayerSettings_ = options_.carryLayerSettings;
  // Once, after the window has appeared.
  if (!warning.empty()) {
    // A heap copy, because the local warning is gone by the time the message arrives.
    PostMessageW(hwnd(), kShowStartUpWarning, 0, reinterpret_cast<LPARAM>(new std::u16string(warning)));
  }
  // Converters are built before started_ is set, and StartRun refuses to run without them.
  windowConverters_ = std::make_unique<WindowConverters>(makeConverters_);
  converters_ = std::make_unique<ConverterSet>(windowConverters_->Make());
  started_ = true;
  // A first start lists the home folder rather than nothing at all.
  if (RemoveBlanks(sourceFolder_).empty()) sourceFolder_ = KnownFolderPath(FOLDERID_Profile);
  // sourceFolder_ first, so the tree's selection does not list it a second time.
  if (FolderExistsAt(sourceFolder_)) folderTree_.SelectFolder(sourceFolder_);
  folderLabel_.SetText(texts::kFolderCaption + sourceFolder_);
  ListFolder(sourceFolder_);
}

void MainWindow::ApplySettings(const Settings& settings) {
  PlaceWindow(hwnd(), ScreenRect{settings.windowLeft, settings.windowTop, settings.windowWidth, settings.windowHeight});
  // The same floor as a splitter drag, so a small or missing stored width still leaves a usable
  // tree.
  paneWidth_ = std::max(kSmallestPane, settings.paneWidth);
  sourceFolder_ = settings.sourceFolder;
  destinationField_.SetText(settings.destinationFolder);
  tips_.Set(destinationField_.hwnd(), settings.destinationFolder);
  // A stored index outside the filter range selects nothing (-1).
  const bool validFilter = settings.filterIndex >= 0 && settings.filterIndex < kFilterCount;
  filterBox_.Select(validFilter ? settings.filterIndex : -1);
  fileList_.SetColumnWidths(settings.columnWidths);
  dialogLeft_ = settings.dialogLeft;
  dialogTop_ = settings.dialogTop;
  rules_ = settings.rules;
  // Needed because paneWidth_ has changed.
  Relayout();
}

Settings MainWindow::CollectSettings() const {
  Settings settings;
  const ScreenRect placed = WindowPlace(hwnd());
  settings.windowLeft = placed.left;
  settings.windowTop = placed.top;
  settings.windowWidth = placed.width;
  settings.windowHeight = placed.height;
  settings.paneWidth = paneWidth_;
  settings.sourceFolder = sourceFolder_;
  // The accessors here are not const, so const_cast lets this const method read them.
  settings.destinationFolder = const_cast<ReadOnlyField&>(destinationField_).Text();
  settings.filterIndex = const_cast<DropDownList&>(filterBox_).Selected();
  settings.columnWidths = const_cast<FileListView&>(fileList_).ColumnWidths();
  settings.dialogLeft = dialogLeft_;
  settings.dialogTop = dialogTop_;
  settings.rules = rules_;
  return settings;
}

// The carry choice and the names choice live in members and are copied into options_ only when
// saving.
void MainWindow::SaveSettingsNow() {
  options_.carryLayerSettings = carryLayerSettings_;
  options_.byNames = names_.chosen;
  if (!SaveWindowSettings(files_, CollectSettings(), options_)) {
    prompts_.Error(hwnd(), SettingsNotSavedText(files_.settingsFile));
  }
}

void MainWindow::Close() {
  // During a run the user is asked once; a second Close skips the question, and RunFinished or
  // PreviewFinished call Close again when the run ends.
  if (RunInProgress()) {
    // The window closes once the file being converted is complete.
    if (closeAfterRun_ || prompts_.AskYesNo(hwnd(), texts::kExitDuringRunQuestion)) {
      closeAfterRun_ = true;
      SetStatusText(texts::kQuittingAfterFile);
      progress_.RequestCancel();
    }
    return;
  }
  // closed_ makes ShutDown run at most once; before StartUp has finished there is nothing to save.
  if (started_ && !closed_) {
    closed_ = true;
    ShutDown();
  }
  DestroyWindow(hwnd());
}

void MainWindow::ShutDown() {
  // Listing stops and the converter sets are dropped before the settings are saved.
  lister_.Stop();
  converters_.reset();
  nameConverters_.reset();
  SaveSettingsNow();
}

void MainWindow::FollowTree(const std::u16string& folder) {
  // Ignores selections before start-up, empty ones and the folder already listed, so no folder is
  // listed twice in a row.
  if (!started_ || folder.empty() || folder == sourceFolder_) return;
  folderLabel_.SetText(texts::kFolderCaption + folder);
  sourceFolder_ = folder;
  ListFolder(folder);
}

void MainWindow::ListFolder(const std::u16string& folder) {
  // The list empties before the headers are read, so it never shows another folder's
  // files under this folder's name; the rows come in as they are read.
  fileList_.Clear();
  SetStatusText(texts::kSearching);
  // The mask follows the filter's current selection; workerCount_ sets how many readers the lister
  // uses.
  lister_.Start(folder, FilterMask(filterBox_.Selected()), workerCount_);
}

void MainWindow::ListingDone(bool folderExists, int rowCount) {
  if (folderExists) {
    // Columns are fitted only when the folder existed; a missing folder only changes the status.
    fileList_.FitColumns();
    SetStatusText(ListedStatusText(rowCount));
  } else {
    SetStatusText(texts::kSourceFolderMissing);
  }
}

void MainWindow::ChooseDestination() {
  // The dialog starts at the destination if it exists, else at the source folder, else at the
  // user's profile folder.
  std::u16string start = destinationField_.Text();
  if (!FolderExistsAt(start)) {
    start = FolderExistsAt(sourceFolder_) ? sourceFolder_ : KnownFolderPath(FOLDERID_Profile);
  }
  const std::optional<std::u16string> folder = prompts_.ChooseFolder(hwnd(), texts::kDestinationDialogTitle, start);
  // A cancelled dialog leaves the field and its tip unchanged.
  if (!folder) return;
  destinationField_.SetText(*folder);
  tips_.Set(destinationField_.hwnd(), *folder);
}

void MainWindow::OpenSettings() {
  // The dialog is made on first use and kept for later openings.
  if (!settingsDialog_) {
    settingsDialog_ = std::make_unique<SettingsDialog>(rules_, carryLayerSettings_, names_, prompts_);
    if (!settingsDialog_->Create(hwnd())) return;
  }
  // The stored size goes in and the size the user left comes back, whether or not the rules were
  // stored.
  Extent size{options_.settingsDialogWidth, options_.settingsDialogHeight};
  const bool stored = settingsDialog_->RunModal(hwnd(), size);
  options_.settingsDialogWidth = size.width;
  options_.settingsDialogHeight = size.height;
  RECT place;
  GetWindowRect(settingsDialog_->hwnd(), &place);
  dialogLeft_ = place.left;
  dialogTop_ = place.top;
  // The rules reach the disk at once, so no later failure can lose them.
  if (stored) {
    SaveSettingsNow();
    SaveNameTable();
  }
}

void MainWindow::SaveNameTable() {
  // An empty error text means the table was saved.
  if (const std::u16string error = stratomat::SaveNameTable(files_, names_.table, savedNameCsv_); !error.empty()) {
    prompts_.Error(hwnd(), error);
  }
}

void MainWindow::ShowInventory() {
  const std::vector<std::u16string> names = fileList_.SelectedNames();
  if (names.empty()) {
    ShowMessage(texts::kNoFileSelected);
    fileList_.Focus();
    return;
  }
  // The files are read off the window's thread: over many files or a slow drive the
  // window stays alive, and closing it stops the reading after its current file.
  const std::u16string before = statusLine_.Status();
  inventory_ = std::make_unique<InventoryReading>(
      [this](std::function<void()> task) { listingCalls_.Post(std::move(task)); },
      [this](int read, int total) { SetStatusText(InventoryReadingText(read, total)); },
      [this, before](InventoryTable table) {
        // The button stays disabled while a reading runs, so only one reading runs at a time.
        inventoryButton_.SetEnabled(true);
        SetStatusText(before);
        // Shown from the message loop, once the reading has let go of its result.
        listingCalls_.Post([this, table = std::move(table)] {
          // Skipped if the window closed or was hidden while the reading finished.
          if (closed_ || !IsWindowVisible(hwnd())) return;
          InventoryWindow window;
          if (!window.Create(hwnd(), table)) return;
          window.RunModal(hwnd());
        });
      });
  inventoryButton_.SetEnabled(false);
  SetStatusText(InventoryReadingText(0, static_cast<int>(names.size())));
  inventory_->Start(sourceFolder_, names);
}

void MainWindow::StartRun(bool dryRun) {
  // Nothing runs before StartUp has built converters, or while another run is going.
  if (!converters_ || RunInProgress()) return;
  RunRequest request =
      WindowRunRequest(sourceFolder_, destinationField_.Text(), fileList_.SelectedNames(), dryRun, carryLayerSettings_);
  const RunStart start =
      names_.chosen ? CheckNameRunStart(request.names, names_.table) : CheckRunStart(request.names, rules_, dryRun);
  if (start.step == RunStart::Refuse) {
    ShowMessage(start.message);
    SetStatusText(start.message);
    if (start.focusList) fileList_.Focus();
    return;
  }
  // AskFirst runs only if the user answers yes.
  if (start.step == RunStart::AskFirst && !prompts_.AskYesNo(hwnd(), start.message)) return;
  const int total = static_cast<int>(request.names.size());
  convertButton_.SetEnabled(false);
  previewButton_.SetEnabled(false);
  progress_.Reset(total, dryRun);
  // Starts the delay after which the progress window appears if the run is still going.
  SetTimer(hwnd(), kProgressTimer, kProgressDelayMs, nullptr);
  // Under the fifth choice each file's names decide its rules, through the table as it
  // is when the run starts.
  std::shared_ptr<const NameRuleTable> table;
  if (names_.chosen) {
    // A fresh converter set is built from this copy on every name-based run.
    table = std::make_shared<const NameRuleTable>(names_.table);
    nameConverters_ = std::make_unique<ConverterSet>(windowConverters_->Make(table));
  }
  run_.Start(std::move(request), table ? *nameConverters_ : *converters_, rules_,
             windowConverters_->Workers(workerCount_, table),
             [this, total, dryRun](const RunReport& report, const std::u16string& stopped) {
               // A non-empty stopped text is shown before the result is handled.
               if (!stopped.empty()) ShowMessage(stopped);
               if (dryRun) {
                 PreviewFinished(report);
               } else {
                 RunFinished(report, total);
               }
             });
}

void MainWindow::EndRun() {
  // The timer is killed in case the run ended before the progress window appeared.
  KillTimer(hwnd(), kProgressTimer);
  ShowWindow(progress_.hwnd(), SW_HIDE);
  convertButton_.SetEnabled(true);
  previewButton_.SetEnabled(true);
}

void MainWindow::RunFinished(const RunReport& report, int total) {
  EndRun();
  // A close deferred during the run happens now, before any summary.
  if (closeAfterRun_) {
    Close();
    return;
  }
  // A refused run ends with no summary.
  if (report.refused) return;
  const RunSummary summary = SummarizeRun(report, total);
  prompts_.Summary(hwnd(), SummaryBox{texts::kWindowTitle, summary.text, summary.details, summary.warning});
}

void MainWindow::PreviewFinished(const RunReport& report) {
  EndRun();
  if (closeAfterRun_) {
    Close();
    return;
  }
  if (report.refused) return;
  // A cancelled preview reports only in the status line; no preview window opens.
  if (report.cancelled) {
    SetStatusText(texts::kPreviewCancelled);
    return;
  }
  const PreviewTable table = MakePreviewTable(report);
  SetStatusText(table.status);
  PreviewWindow preview;
  if (!preview.Create(hwnd(), table)) return;
  Extent size{options_.previewDialogWidth, options_.previewDialogHeight};
  // RunModal reports whether the user chose to convert; the size left is remembered in options_.
  const bool convert = preview.RunModal(hwnd(), size);
  options_.previewDialogWidth = size.width;
  options_.previewDialogHeight = size.height;
  // The selection cannot change while the preview is open, so 変換 converts what it shows.
  if (convert) StartRun(false);
}

void MainWindow::OpenFirstSelected() {
  // Opening goes through openFile_, so the same call path serves whatever opener is set.
  stratomat::OpenFirstSelected(*this, sourceFolder_, fileList_.SelectedNames(),
                               [this](const std::u16string& path) { return openFile_(path); });
}

void MainWindow::Message(const std::u16string& text) { ShowMessage(text); }

void MainWindow::Status(const std::u16string& text) { SetStatusText(text); }

// The error sound comes before the error prompt.
void MainWindow::Error(const std::u16string& text) {
  MessageBeep(MB_ICONERROR);
  prompts_.Error(hwnd(), text);
}

void MainWindow::ShowMessage(const std::u16string& text) { prompts_.Message(hwnd(), text); }

void MainWindow::SetStatusText(const std::u16string& text) { statusLine_.SetStatus(text); }

void MainWindow::RunRefused(const RunRefusal& refusal) {
  ShowMessage(ja::RunRefusalText(refusal));
  // Focus moves to the destination button after a refusal.
  destinationButton_.Focus();
}

void MainWindow::ShowStatus(const RunStatus& status) { SetStatusText(ja::RunStatusText(status)); }

void MainWindow::FileStarting(int index, int total, const std::u16string& name) {
  // Updates the progress window, whether or not it is shown yet.
  progress_.ShowFile(index, total, name);
}

}  // namespace stratomat::win
