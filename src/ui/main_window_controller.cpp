/*
 * Drives the main window through MainWindowView: Start loads settings and lists the source folder,
 * tree and filter choices relist through lister_, ShowInventory reads names through an
 * InventoryReading, and StartRun hands a checked request to run_, which answers through the RunUi
 * methods at the end. sourceFolder_, destination_, rules_, names_ and options_ are shared by these
 * paths and written back by SaveSettingsNow. askingToQuit_, closeAfterRun_, endedWhileAsked_ and
 * progressDue_ make a run end or a progress tick that comes while the quit question is open wait
 * for its answer.
 */
#include "ui/main_window_controller.h"

#include <utility>
#include <vector>

#include "ui/file_rows.h"
#include "ui/run_checks.h"
#include "texts/texts_ja.h"
#include "ui/window_texts.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {

using Notice = MainWindowView::Notice;
using Control = MainWindowView::Control;

// Both workers post through view_.Post, so their callbacks run on the window's thread; run_
// reports to this object as its RunUi.
MainWindowController::MainWindowController(AppFiles files, MainWindowView& view)
    : files_(std::move(files)),
      view_(view),
      lister_([this](std::function<void()> task) { view_.Post(std::move(task)); },
              [this](std::vector<ListRow> rows) { view_.AddListRows(std::move(rows)); },
              [this](bool folderExists, int rowCount) { ListingDone(folderExists, rowCount); }),
      run_([this](std::function<void()> task) { view_.Post(std::move(task)); }, static_cast<RunUi&>(*this)) {}

MainWindowController::~MainWindowController() = default;

void MainWindowController::Start() {
  Settings settings;
  const std::u16string warning = StartWindowSession(files_, settings, options_, names_, savedNameCsv_);
  ApplySettings(settings);
  // Kept in members because SaveSettingsNow copies them back into options_ before writing.
  carryLayerSettings_ = options_.carryLayerSettings;
  settingsDialog_.width = options_.settingsDialogWidth;
  settingsDialog_.height = options_.settingsDialogHeight;
  // Once, after the window has appeared.
  if (!warning.empty()) Later([this, warning] { view_.Tell(Notice::Warning, warning); });
  // Made only after the settings are loaded; StartRun does nothing while converters_ is null.
  windowConverters_ = std::make_unique<WindowConverters>(makeConverters_);
  converters_ = std::make_unique<ConverterSet>(windowConverters_->Make());
  started_ = true;
  // A first start lists the home folder rather than nothing at all.
  if (RemoveBlanks(sourceFolder_).empty()) sourceFolder_ = view_.HomeFolder();
  // sourceFolder_ first, so the tree's selection does not list it a second time.
  if (FolderExistsAt(sourceFolder_)) {
    view_.SelectTreeFolder(sourceFolder_);
  } else {
    view_.RevealTreeFolder(view_.HomeFolder());
  }
  view_.ShowFolderCaption(texts::kFolderCaption + sourceFolder_);
  ListFolder(sourceFolder_);
}

void MainWindowController::ApplySettings(const Settings& settings) {
  WindowControls controls;
  controls.window = {settings.windowLeft, settings.windowTop, settings.windowWidth, settings.windowHeight};
  controls.paneWidth = settings.paneWidth;
  // A stored index outside 0 to kFilterCount - 1 reaches the view as -1.
  const bool validFilter = settings.filterIndex >= 0 && settings.filterIndex < kFilterCount;
  controls.filterIndex = validFilter ? settings.filterIndex : -1;
  controls.columnWidths = settings.columnWidths;
  view_.ShowControls(controls);
  sourceFolder_ = settings.sourceFolder;
  destination_ = settings.destinationFolder;
  view_.ShowDestination(destination_);
  settingsDialog_.left = settings.dialogLeft;
  settingsDialog_.top = settings.dialogTop;
  rules_ = settings.rules;
}

// The mirror of ApplySettings: geometry, filter and column widths come from the view, folders,
// dialog place and rules from members.
Settings MainWindowController::CollectSettings() const {
  const WindowControls controls = view_.ReadControls();
  Settings settings;
  settings.windowLeft = controls.window.left;
  settings.windowTop = controls.window.top;
  settings.windowWidth = controls.window.width;
  settings.windowHeight = controls.window.height;
  settings.paneWidth = controls.paneWidth;
  settings.sourceFolder = sourceFolder_;
  settings.destinationFolder = destination_;
  settings.filterIndex = controls.filterIndex;
  settings.columnWidths = controls.columnWidths;
  settings.dialogLeft = settingsDialog_.left;
  settings.dialogTop = settingsDialog_.top;
  settings.rules = rules_;
  return settings;
}

void MainWindowController::SaveSettingsNow() {
  options_.carryLayerSettings = carryLayerSettings_;
  options_.byNames = names_.chosen;
  options_.settingsDialogWidth = settingsDialog_.width;
  options_.settingsDialogHeight = settingsDialog_.height;
  // A failed write is reported with the settings file's path, and the window stays as it is.
  if (!SaveWindowSettings(files_, CollectSettings(), options_)) {
    view_.Tell(Notice::Error, SettingsNotSavedText(files_.settingsFile));
  }
}

void MainWindowController::SaveNameTable() {
  // The free function of the same name; a non-empty result is its error text.
  if (const std::u16string error = stratomat::SaveNameTable(files_, names_.table, savedNameCsv_); !error.empty()) {
    view_.Tell(Notice::Error, error);
  }
}

// Returns true when the window may close now. During a run, a yes makes the window wait: the
// progress is cancelled, the run ends, FinishRun returns false because closeAfterRun_ is set,
// RunEnded calls view_.Close and this method is asked again with no run under way.
bool MainWindowController::CloseRequested() {
  if (RunInProgress() || endedWhileAsked_) {
    if (!closeAfterRun_) {
      askingToQuit_ = true;
      closeAfterRun_ = view_.AskYesNo(texts::kExitDuringRunQuestion);
      askingToQuit_ = false;
      // A progress tick that came during the question is shown now, if the run still goes on.
      if (std::exchange(progressDue_, false) && RunInProgress()) view_.ShowProgress();
      // A run that ended while the question was open ends now as the answer says.
      if (endedWhileAsked_) {
        const RunEnd end = std::move(*endedWhileAsked_);
        endedWhileAsked_.reset();
        // FinishRun returns true when the window is to stay open; then the close is refused.
        if (FinishRun(end)) return false;
      }
      if (!closeAfterRun_) return false;
    }
    if (RunInProgress()) {
      // The window closes once the file being converted is complete.
      SetStatusText(texts::kQuittingAfterFile);
      view_.CancelProgress();
      return false;
    }
  }
  // Only a window that loaded the settings may write them back.
  if (started_ && !closed_) {
    // Set first, so a second close request does not shut down and save twice.
    closed_ = true;
    ShutDown();
  }
  return true;
}

void MainWindowController::ShutDown() {
  // Stopped first: Stop joins the listing thread, so no listing task is left running when the
  // settings are written.
  lister_.Stop();
  converters_.reset();
  nameConverters_.reset();
  SaveSettingsNow();
}

void MainWindowController::TreeFolderChosen(const std::u16string& folder) {
  // Does nothing before Start or for the folder already listed; Start's own tree selection would
  // otherwise list it twice.
  if (!started_ || folder.empty() || folder == sourceFolder_) return;
  view_.ShowFolderCaption(texts::kFolderCaption + folder);
  sourceFolder_ = folder;
  ListFolder(folder);
}

void MainWindowController::FilterChosen() { ListFolder(sourceFolder_); }

void MainWindowController::ListFolder(const std::u16string& folder) {
  // The list empties before the headers are read, so it never shows another folder's
  // files under this folder's name; the rows come in as they are read.
  view_.ClearList();
  SetStatusText(texts::kSearching);
  // The filter is read from the view each time, which is how FilterChosen applies a new filter;
  // Start stops the listing before it, so no earlier folder's rows arrive after ClearList.
  lister_.Start(folder, FilterMask(view_.ReadControls().filterIndex), workerCount_);
}

// Called through lister_'s Done callback, after the last batch of rows.
void MainWindowController::ListingDone(bool folderExists, int rowCount) {
  if (folderExists) {
    view_.FitListColumns();
    SetStatusText(ListedStatusText(rowCount));
  } else {
    SetStatusText(texts::kSourceFolderMissing);
  }
}

void MainWindowController::ChooseDestination() {
  std::u16string start = destination_;
  // The chooser opens in the first folder of destination, source and home that exists.
  if (!FolderExistsAt(start)) start = FolderExistsAt(sourceFolder_) ? sourceFolder_ : view_.HomeFolder();
  const std::optional<std::u16string> folder = view_.ChooseFolder(texts::kDestinationDialogTitle, start);
  // A cancelled or empty answer keeps the destination as it was.
  if (!folder || folder->empty()) return;
  destination_ = *folder;
  view_.ShowDestination(destination_);
}

void MainWindowController::OpenSettings() {
  // The rules reach the disk at once, so no later failure can lose them.
  if (view_.RunSettingsDialog(settingsDialog_)) {
    SaveSettingsNow();
    SaveNameTable();
  }
}

void MainWindowController::ShowInventory() {
  const std::vector<std::u16string> names = view_.SelectedNames();
  if (names.empty()) {
    ShowMessage(texts::kNoFileSelected);
    view_.Focus(Control::FileList);
    return;
  }
  // The files are read off the window's thread: over many files or a slow drive the
  // window stays alive, and closing it stops the reading after its current file.
  inventory_ = std::make_unique<InventoryReading>(
      [this](std::function<void()> task) { view_.Post(std::move(task)); },
      [this](int read, int total) { SetStatusText(InventoryReadingText(read, total)); },
      [this, before = status_](InventoryTable table) {
        view_.ShowBusy(false);
        view_.EnableInventoryButton(true);
        SetStatusText(before);
        // Shown from the event loop, once the reading has let go of its result.
        Later([this, table = std::move(table)] {
          // A table that arrives after the window has closed or been hidden is not shown.
          if (closed_ || !view_.Visible()) return;
          view_.ShowInventory(table);
        });
      });
  view_.EnableInventoryButton(false);
  view_.ShowBusy(true);
  // Shown at once as 0 of the selected count, since the reading never posts a report of zero.
  SetStatusText(InventoryReadingText(0, static_cast<int>(names.size())));
  inventory_->Start(sourceFolder_, names);
}

void MainWindowController::Preview() { StartRun(true); }

void MainWindowController::Convert() { StartRun(false); }

void MainWindowController::CancelRun() { run_.Cancel(); }

void MainWindowController::StartRun(bool preview) {
  // Does nothing before Start or while a run is under way.
  if (!converters_ || RunInProgress()) return;
  RunRequest request =
      WindowRunRequest(sourceFolder_, destination_, view_.SelectedNames(), preview, carryLayerSettings_);
  const RunStart start =
      names_.chosen ? CheckNameRunStart(request.names, names_.table) : CheckRunStart(request.names, rules_, preview);
  if (start.step == RunStart::Refuse) {
    ShowMessage(start.message);
    SetStatusText(start.message);
    if (start.focusList) view_.Focus(Control::FileList);
    return;
  }
  // A declined question ends here with no button or progress changed.
  if (start.step == RunStart::AskFirst && !view_.AskYesNo(start.message)) return;
  const int total = static_cast<int>(request.names.size());
  view_.EnableRunButtons(false);
  view_.ShowBusy(true);
  view_.ResetProgress(total, preview);
  // The progress window appears only through ProgressTimerFired, after kProgressDelayMs.
  view_.StartProgressTimer(kProgressDelayMs);
  // Under the fifth choice each file's names decide its rules, through the table as it
  // is when the run starts.
  std::shared_ptr<const NameRuleTable> table;
  if (names_.chosen) {
    // A copy, so changes to names_.table during the run do not reach it; the converters made from
    // it are held in nameConverters_ so they outlive this call.
    table = std::make_shared<const NameRuleTable>(names_.table);
    nameConverters_ = std::make_unique<ConverterSet>(windowConverters_->Make(table));
  }
  run_.Start(std::move(request), table ? *nameConverters_ : *converters_, rules_,
             windowConverters_->Workers(workerCount_, table),
             [this, preview, total](const RunReport& report, const std::u16string& stopped) {
               // total is the count of names at the start, used by RunFinished.
               RunEnded(RunEnd{report, stopped, preview, total});
             });
}

void MainWindowController::ProgressTimerFired() {
  // Shown over the open question it would take the input the question waits for.
  if (askingToQuit_) {
    progressDue_ = true;
    return;
  }
  if (RunInProgress()) view_.ShowProgress();
}

void MainWindowController::RunEnded(RunEnd end) {
  // The question whether to quit is answered first.
  if (askingToQuit_) {
    endedWhileAsked_ = std::move(end);
    return;
  }
  // FinishRun returns false when the user chose to quit, so the window closes now.
  if (!FinishRun(end)) view_.Close();
}

bool MainWindowController::FinishRun(const RunEnd& end) {
  // Run on every end, so the buttons come back even for a refused or stopped run.
  view_.StopProgressTimer();
  view_.HideProgress();
  view_.ShowBusy(false);
  view_.EnableRunButtons(true);
  if (!end.stopped.empty()) ShowMessage(end.stopped);
  if (closeAfterRun_) return false;
  // A refused run has already shown its reason through RunRefused, so no summary or preview
  // follows.
  if (end.report.refused) return true;
  if (end.preview) {
    PreviewFinished(end.report);
  } else {
    RunFinished(end.report, end.total);
  }
  return true;
}

void MainWindowController::RunFinished(const RunReport& report, int total) {
  view_.ShowSummary(SummarizeRun(report, total));
}

void MainWindowController::PreviewFinished(const RunReport& report) {
  if (report.cancelled) {
    SetStatusText(texts::kPreviewCancelled);
    return;
  }
  const PreviewTable table = MakePreviewTable(report);
  SetStatusText(table.status);
  DialogPlace size{0, 0, options_.previewDialogWidth, options_.previewDialogHeight};
  const bool convert = view_.ShowPreview(table, size);
  // The size the user gave the preview is kept in options_ and written at the next
  // SaveSettingsNow.
  options_.previewDialogWidth = size.width;
  options_.previewDialogHeight = size.height;
  // The selection cannot change while the preview is open, so 変換 converts what it shows.
  if (convert) StartRun(false);
}

void MainWindowController::Later(std::function<void()> task) {
  // self_ is held weakly: a task that runs after the controller is gone is skipped.
  view_.Post([self = std::weak_ptr<MainWindowController*>(self_), task = std::move(task)] {
    if (self.lock()) task();
  });
}

void MainWindowController::OpenFirstSelected() {
  stratomat::OpenFirstSelected(*this, sourceFolder_, view_.SelectedNames(),
                               [this](const std::u16string& path) { return view_.OpenFile(path); });
}

void MainWindowController::ShowMessage(const std::u16string& text) { view_.Tell(Notice::Message, text); }

void MainWindowController::SetStatusText(const std::u16string& text) {
  // Kept so that ShowInventory can restore it when the reading ends.
  status_ = text;
  view_.ShowStatus(text);
}

void MainWindowController::RunRefused(const RunRefusal& refusal) {
  // Refused before any file: a progress window shown now would cover the message.
  view_.StopProgressTimer();
  view_.HideProgress();
  ShowMessage(ja::RunRefusalText(refusal));
  // The destination button takes the focus, so the next step is to choose another folder.
  view_.Focus(Control::DestinationButton);
}

void MainWindowController::ShowStatus(const RunStatus& status) { SetStatusText(ja::RunStatusText(status)); }

void MainWindowController::FileStarting(int index, int total, const std::u16string& name) {
  view_.ShowFileProgress(index, total, name);
}

void MainWindowController::Message(const std::u16string& text) { ShowMessage(text); }

void MainWindowController::Error(const std::u16string& text) {
  view_.ErrorSound();
  view_.Tell(Notice::Error, text);
}

void MainWindowController::Status(const std::u16string& text) { SetStatusText(text); }

}  // namespace stratomat
