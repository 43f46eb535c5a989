/*
 * Builds and drives the main window: the folder tree on the left picks the source folder, whose
 * files a lister streams into the list on the right, while toolbar buttons start previews,
 * conversions and name inventories that report back through callbacks. Settings are loaded once,
 * on the first show, and written on close or when the settings dialog is accepted. While a run is
 * going, closing is put off: closeAfterRun_ marks the wish and EndRun closes the window when the
 * run ends. The progress dialog appears only if a run outlasts a half-second delay.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>
#include <utility>

#include "app/converters.h"
#include "app/listing.h"
#include "gui/background_run.h"
#include "gui/file_list.h"
#include "gui/folder_tree.h"
#include "gui/inventory_dialog.h"
#include "gui/message_boxes.h"
#include "gui/preview_dialog.h"
#include "gui/qt_text.h"
#include "gui/run_progress_dialog.h"
#include "gui/settings_dialog.h"
#include "gui/ui_thread_calls.h"
#include "gui/window_placement.h"
#include "rules/name_rules_csv.h"
#include "ui/file_rows.h"
#include "ui/folder_lister.h"
#include "ui/inventory_reading.h"
#include "ui/name_inventory.h"
#include "ui/preview_rows.h"
#include "ui/run_checks.h"
#include "ui/run_summary.h"
#include "ui/window_texts.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

// A run shorter than this ends before its progress would show.
constexpr int kProgressDelayMs = 500;

// Default for openFile_; the result tells whether the desktop accepted the launch.
bool OpenWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

// Names the widget and returns the same pointer, so a widget can be made, named and stored in one
// expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A button that Enter presses when it has the focus, as in a dialog.
QPushButton* MakeButton(const char* name, const char16_t* caption, QWidget* parent) {
  auto* button = Named(new QPushButton(ToQString(caption), parent), name);
  button->setAutoDefault(true);
  return button;
}

// The focus shows on the tree and the list as a frame: the style's own mark on the
// current row is too faint to find.
const QString kFocusFrame = QStringLiteral("QTreeView:focus { border: 2px solid palette(highlight); }");

}  // namespace

// BuildControls must come first, since the BackgroundRun made next and every later step use the
// widgets it creates; the run gets this window through its RunUi interface. Settings are not read
// here but on the first show.
MainWindow::MainWindow(AppFiles files, QWidget* parent)
    : QMainWindow(parent), files_(std::move(files)), openFile_(OpenWithDesktop) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(ToQString(texts::kWindowTitle));
  BuildControls();
  run_ = std::make_unique<BackgroundRun>(static_cast<RunUi&>(*this));
}

MainWindow::~MainWindow() = default;

// The single test behind every run guard here: closing, StartRun and the progress delay.
bool MainWindow::RunInProgress() const { return run_->Running(); }

// Lays out the folder caption on top and, below it, a splitter with the tree pane on the left and
// the toolbar over the file list on the right, then wires the tree, the lister, the progress delay
// and the dialogs.
void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  folderLabel_ = Named(new QLabel(ToQString(texts::kFolderCaption), client), "sourceFolderLabel");
  // 16 pixels as designed, or what the font needs.
  folderLabel_->setFixedHeight(std::max(16, folderLabel_->minimumSizeHint().height()));
  folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // a long path never widens the window
  folderLabel_->setAutoFillBackground(true);
  folderLabel_->setTextFormat(Qt::PlainText);
  // With auto-fill on, the palette's window colour paints the label's background white.
  QPalette white = folderLabel_->palette();
  white.setColor(QPalette::Window, Qt::white);
  folderLabel_->setPalette(white);
  column->addWidget(folderLabel_);

  splitter_ = Named(new QSplitter(Qt::Horizontal, client), "splitter");
  splitter_->setHandleWidth(3);
  // Together with the 120-pixel minimum widths, neither pane can be dragged shut.
  splitter_->setChildrenCollapsible(false);
  treePane_ = Named(new QWidget(splitter_), "treePane");
  treePane_->setMinimumWidth(120);
  auto* paneLayout = new QVBoxLayout(treePane_);
  paneLayout->setContentsMargins(0, 0, 0, 0);
  folderTree_ = Named(new FolderTree(treePane_), "folderTree");
  folderTree_->view()->setStyleSheet(kFocusFrame);
  paneLayout->addWidget(folderTree_);

  auto* right = new QWidget(splitter_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  rightLayout->addWidget(BuildToolbar());
  fileList_ = new FileList(right);
  fileList_->setStyleSheet(kFocusFrame);
  fileList_->setMinimumHeight(120);
  // Filtering the viewport rather than the list lets double-clicks on the empty area below the
  // rows reach eventFilter too.
  fileList_->viewport()->installEventFilter(this);
  rightLayout->addWidget(fileList_, 1);
  splitter_->addWidget(treePane_);
  splitter_->addWidget(right);
  // Window resizes go to the right side; the tree pane keeps its width.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_, 1);
  setCentralWidget(client);

  statusBar_ = Named(statusBar(), "statusBar");
  // The signal's argument is ignored; FollowTreeSelection reads SelectFolder(), which holds only
  // the user's choices, so a folder selected by the program does not start a new listing.
  connect(folderTree_, &FolderTree::SelectFolderChanged, this, [this] { FollowTreeSelection(); });
  listingCalls_ = new UiThreadCalls(this);
  // The lister gets three callbacks: one that hands its tasks to listingCalls_ (the same queue the
  // inventory reading uses), one that appends rows to the list, and one that reports the end of a
  // listing.
  lister_ =
      std::make_unique<FolderLister>([this](std::function<void()> task) { listingCalls_->Post(std::move(task)); },
                                     [this](std::vector<ListRow> rows) { fileList_->AddRows(rows); },
                                     [this](bool folderExists, int rowCount) { ListingDone(folderExists, rowCount); });
  // StartRun starts this single-shot timer and EndRun stops it; if it fires, the dialog shows only
  // while the run is still going, so a run ending within 500 ms shows none.
  progressDelay_ = new QTimer(this);
  progressDelay_->setSingleShot(true);
  progressDelay_->setInterval(kProgressDelayMs);
  connect(progressDelay_, &QTimer::timeout, this, [this] {
    if (RunInProgress()) progressDialog_->show();
  });

  // Made once and reused by every OpenSettings; it is built before StartUp has filled rules_,
  // carryLayerSettings_ and names_.
  settingsDialog_ = new SettingsDialog(rules_, carryLayerSettings_, names_, this);
  progressDialog_ = new RunProgressDialog(this);
  connect(progressDialog_, &RunProgressDialog::CancelRequested, this, [this] { run_->Cancel(); });

  // An empty path roots the tree at the file-system root; the source folder is selected later, in
  // StartUp.
  folderTree_->SetRootFolder(QString());
}

// Three rows: the filter, the destination, the note; the buttons in a column on the
// right. The filter and the destination field take the width the window gives.
QWidget* MainWindow::BuildToolbar() {
  // Made without a parent; BuildControls adds it to the right column's layout, which takes
  // ownership.
  auto* panel = Named(new QWidget, "toolbar");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);

  grid->addWidget(Named(new QLabel(ToQString(texts::kFilterLabel), panel), "filterLabel"), 0, 0);
  filterBox_ = Named(new QComboBox(panel), "filterBox");
  // The item positions are the filter indices that ApplySettings checks against kFilterCount and
  // FilterMask turns into a mask.
  for (const std::u16string& item : FilterItems()) filterBox_->addItem(ToQString(item));
  filterBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  filterBox_->setMinimumContentsLength(6);
  // activated fires only on a user's pick, not on setCurrentIndex, so restoring the saved filter
  // in ApplySettings does not relist.
  connect(filterBox_, &QComboBox::activated, this, [this] { ListFolder(sourceFolder_); });
  grid->addWidget(filterBox_, 0, 1);

  destinationButton_ = MakeButton("destinationButton", texts::kDestinationButton, panel);
  connect(destinationButton_, &QPushButton::clicked, this, [this] { ChooseDestination(); });
  grid->addWidget(destinationButton_, 1, 0);
  destinationField_ = Named(new QLineEdit(panel), "destinationField");
  // Read-only and skipped by Tab: the field changes only through ChooseDestination or the saved
  // settings.
  destinationField_->setReadOnly(true);
  destinationField_->setFocusPolicy(Qt::ClickFocus);
  grid->addWidget(destinationField_, 1, 1);

  auto* note = new QHBoxLayout;
  note->setSpacing(4);
  note->addWidget(Named(new QLabel(ToQString(texts::kKindsNote), panel), "kindsNote"));
  auto* kinds = Named(new QLabel(ToQString(texts::kKindsNoteKinds), panel), "kindsNoteKinds");
  QFont small = kinds->font();
  small.setPixelSize(11);
  kinds->setFont(small);
  note->addWidget(kinds);
  note->addStretch(1);
  // The note spans the label and field columns.
  grid->addLayout(note, 2, 0, 1, 2);

  settingsButton_ = MakeButton("settingsButton", texts::kSettingsButton, panel);
  connect(settingsButton_, &QPushButton::clicked, this, [this] { OpenSettings(); });
  inventoryButton_ = MakeButton("inventoryButton", texts::kInventoryButton, panel);
  connect(inventoryButton_, &QPushButton::clicked, this, [this] { ShowInventory(); });
  auto* settingsButtons = new QHBoxLayout;
  settingsButtons->setSpacing(4);
  settingsButtons->addWidget(settingsButton_);
  settingsButtons->addWidget(inventoryButton_);
  grid->addLayout(settingsButtons, 0, 2);
  previewButton_ = MakeButton("previewButton", texts::kPreviewButton, panel);
  previewButton_->setToolTip(ToQString(texts::kPreviewButtonTip));
  connect(previewButton_, &QPushButton::clicked, this, [this] { PreviewSelected(); });
  convertButton_ = MakeButton("convertButton", texts::kConvertButton, panel);
  connect(convertButton_, &QPushButton::clicked, this, [this] { ConvertSelected(); });
  auto* runButtons = new QHBoxLayout;
  runButtons->setSpacing(4);
  runButtons->addWidget(previewButton_);
  runButtons->addWidget(convertButton_);
  grid->addLayout(runButtons, 1, 2);
  exitButton_ = MakeButton("exitButton", texts::kExitButton, panel);
  // close() goes through closeEvent, so the run check and the saving of settings apply to this
  // button as well.
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
  grid->addWidget(exitButton_, 2, 2);

  // Only the field column stretches; labels and buttons keep their natural width.
  grid->setColumnStretch(1, 1);
  return panel;
}

// StartUp runs on the first show only; shown_ also marks that the settings were loaded, which
// closeEvent requires before writing them back.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    StartUp();
  }
}

void MainWindow::StartUp() {
  Settings settings;
  // The session start yields the settings and a warning text; options_ and names_ are read right
  // after it.
  const std::u16string warning = StartWindowSession(files_, settings, options_, names_, savedNameCsv_);
  ApplySettings(settings);
  carryLayerSettings_ = options_.carryLayerSettings;
  settingsDialog_->SetStoredSize(QSize(options_.settingsDialogWidth, options_.settingsDialogHeight));
  // Once, after the window has appeared.
  if (!warning.empty()) QTimer::singleShot(0, this, [this, warning] { ShowWarningBox(this, ToQString(warning)); });
  // Converters exist only from here on; before this, StartRun returns at its converters_ check.
  windowConverters_ = std::make_unique<WindowConverters>(makeConverters_);
  converters_ = std::make_unique<ConverterSet>(windowConverters_->Make());
  // A first start lists the home folder rather than nothing at all.
  if (RemoveBlanks(sourceFolder_).empty()) sourceFolder_ = ToText(QDir::homePath());
  // An existing folder is selected in the tree without being reported as the user's choice, so
  // FollowTreeSelection does not list it a second time; otherwise the tree only opens down to the
  // home folder.
  if (FolderExistsAt(sourceFolder_)) {
    folderTree_->SetSelectFolder(ToQString(sourceFolder_));
  } else {
    folderTree_->RevealFolder(QDir::homePath());
  }
  folderLabel_->setText(ToQString(texts::kFolderCaption) + ToQString(sourceFolder_));
  // Lists the stored path even when it is missing, so the list and status reflect it either way.
  ListFolder(sourceFolder_);
}

void MainWindow::ApplySettings(const Settings& settings) {
  // The client area's rectangle: unlike a frame position, it comes back exactly on every
  // platform, whatever the window manager adds around it.
  PlaceWindow(this, QRect(settings.windowLeft, settings.windowTop, settings.windowWidth, settings.windowHeight));
  // The pane takes at most half the window: a 1000-pixel window with a stored width of 700 gets
  // 500, and the right side 1000 - 500 - 3 = 497; a negative stored width becomes 0.
  const int paneWidth = std::clamp(settings.paneWidth, 0, width() / 2);
  splitter_->setSizes({paneWidth, std::max(0, width() - paneWidth - splitter_->handleWidth())});
  sourceFolder_ = settings.sourceFolder;
  destinationField_->setText(ToQString(settings.destinationFolder));
  destinationField_->setToolTip(destinationField_->text());
  const bool validFilter = settings.filterIndex >= 0 && settings.filterIndex < kFilterCount;
  // An out-of-range stored index leaves the box with no item chosen (index -1).
  filterBox_->setCurrentIndex(validFilter ? settings.filterIndex : -1);
  fileList_->SetColumnWidths(settings.columnWidths);
  dialogPosition_ = QPoint(settings.dialogLeft, settings.dialogTop);
  rules_ = settings.rules;
}

// Mirrors ApplySettings field by field, so what is saved is what the next start restores.
Settings MainWindow::CollectSettings() const {
  Settings settings;
  // normalGeometry gives the restored rectangle, so a maximized or minimized window still saves a
  // usable size.
  const QRect placed = normalGeometry();
  settings.windowLeft = placed.left();
  settings.windowTop = placed.top();
  settings.windowWidth = placed.width();
  settings.windowHeight = placed.height();
  settings.paneWidth = treePane_->width();
  settings.sourceFolder = sourceFolder_;
  settings.destinationFolder = ToText(destinationField_->text());
  settings.filterIndex = filterBox_->currentIndex();
  for (int column = 0; column < kColumnCount; ++column) settings.columnWidths[column] = fileList_->columnWidth(column);
  settings.dialogLeft = dialogPosition_.x();
  settings.dialogTop = dialogPosition_.y();
  settings.rules = rules_;
  return settings;
}

// Copies the state kept outside Settings (the carry flag, the names choice, the settings dialog's
// size) into options_ before both are written; a failed save is only reported.
void MainWindow::SaveSettingsNow() {
  options_.carryLayerSettings = carryLayerSettings_;
  options_.byNames = names_.chosen;
  const QSize settingsSize = settingsDialog_->StoredSize();
  options_.settingsDialogWidth = settingsSize.width();
  options_.settingsDialogHeight = settingsSize.height();
  if (!SaveWindowSettings(files_, CollectSettings(), options_)) {
    ShowErrorBox(this, ToQString(SettingsNotSavedText(files_.settingsFile)));
  }
}

// During a run the first close asks; if confirmed, closeAfterRun_ is set, the progress dialog is
// rejected and this close is ignored. EndRun later calls close() again, which arrives here with no
// run and goes on to save. A repeated close while waiting skips the question.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (RunInProgress()) {
    // The window closes once the file being converted is complete.
    if (closeAfterRun_ || AskToStopAndQuit()) {
      closeAfterRun_ = true;
      SetStatusText(texts::kQuittingAfterFile);
      progressDialog_->reject();
    }
    event->ignore();
    return;
  }
  // Only a window that loaded the settings may write them back.
  if (shown_ && !closed_) {
    // closed_ keeps ShutDown to one call even if close events arrive again.
    closed_ = true;
    ShutDown();
  }
  event->accept();
}

bool MainWindow::AskToStopAndQuit() { return AskYesNo(this, ToQString(texts::kExitDuringRunQuestion)); }

// The lister stops and the converter sets are released before the settings are written.
void MainWindow::ShutDown() {
  lister_->Stop();
  converters_.reset();
  nameConverters_.reset();
  SaveSettingsNow();
}

void MainWindow::FollowTreeSelection() {
  const std::u16string folder = ToText(folderTree_->SelectFolder());
  // An empty choice or the folder already shown is ignored, so picking the same folder again never
  // relists it.
  if (!folder.empty() && folder != sourceFolder_) {
    folderLabel_->setText(ToQString(texts::kFolderCaption) + ToQString(folder));
    sourceFolder_ = folder;
    ListFolder(folder);
  }
}

void MainWindow::ListFolder(const std::u16string& folder) {
  // The list empties before the headers are read, so it never shows another folder's
  // files under this folder's name; the rows come in as they are read.
  fileList_->clear();
  SetStatusText(texts::kSearching);
  lister_->Start(folder, FilterMask(filterBox_->currentIndex()), workerCount_);
}

bool MainWindow::Listing() const { return lister_->Listing(); }

// Columns are fitted only for an existing folder; the row count goes into the status text.
void MainWindow::ListingDone(bool folderExists, int rowCount) {
  if (folderExists) {
    fileList_->FitColumns();
    SetStatusText(ListedStatusText(rowCount));
  } else {
    SetStatusText(texts::kSourceFolderMissing);
  }
}

void MainWindow::ChooseDestination() {
  // The dialog starts in the destination if it exists, else in the source folder if that exists,
  // else in the home folder.
  QString start = destinationField_->text();
  if (!FolderExistsAt(ToText(start))) {
    start = FolderExistsAt(sourceFolder_) ? ToQString(sourceFolder_) : QDir::homePath();
  }
  const QString folder = QFileDialog::getExistingDirectory(this, ToQString(texts::kDestinationDialogTitle), start);
  // Cancelling the dialog returns an empty path and leaves the field as it was.
  if (folder.isEmpty()) return;
  destinationField_->setText(folder);
  destinationField_->setToolTip(folder);
}

void MainWindow::OpenSettings() {
  const int answer = settingsDialog_->exec();
  // Kept whatever the answer, so a cancelled dialog still remembers where it was moved.
  dialogPosition_ = settingsDialog_->pos();
  // The rules reach the disk at once, so no later failure can lose them.
  if (answer == QDialog::Accepted) {
    SaveSettingsNow();
    SaveNameTable();
  }
}

void MainWindow::SaveNameTable() {
  // Qualified so the free function is called, not this member of the same name, which would
  // otherwise hide it.
  if (const std::u16string error = stratomat::SaveNameTable(files_, names_.table, savedNameCsv_); !error.empty()) {
    ShowErrorBox(this, ToQString(error));
  }
}

void MainWindow::ShowInventory() {
  const std::vector<std::u16string> names = fileList_->SelectedNames();
  if (names.empty()) {
    ShowMessage(texts::kNoFileSelected);
    fileList_->setFocus();
    return;
  }
  // The files are read off the window's thread: over many files or a slow drive the
  // window stays alive, and closing it stops the reading after its current file.
  const QString before = statusBar_->currentMessage();
  // The button stays disabled until the result arrives, so this button cannot replace a reading
  // still in progress.
  inventory_ = std::make_unique<InventoryReading>(
      [this](std::function<void()> task) { listingCalls_->Post(std::move(task)); },
      [this](int read, int total) { SetStatusText(InventoryReadingText(read, total)); },
      [this, before](InventoryTable table) {
        unsetCursor();
        inventoryButton_->setEnabled(true);
        statusBar_->showMessage(before);
        // Shown from the event loop, once the reading has let go of its result.
        QTimer::singleShot(0, this, [this, table = std::move(table)] {
          // The window may have closed or been hidden while the files were read; then no dialog is
          // shown.
          if (closed_ || !isVisible()) return;
          InventoryDialog dialog(table, this);
          dialog.exec();
        });
      });
  inventoryButton_->setEnabled(false);
  setCursor(Qt::BusyCursor);
  SetStatusText(InventoryReadingText(0, static_cast<int>(names.size())));
  inventory_->Start(sourceFolder_, names);
}

bool MainWindow::ReadingInventory() const { return inventory_ && inventory_->Reading(); }

void MainWindow::ConvertSelected() {
  // Conversion and preview share StartRun; only the callback differs, and the preview's ignores
  // the total.
  StartRun(false, [this](const RunReport& report, int total) { RunFinished(report, total); });
}

void MainWindow::PreviewSelected() {
  StartRun(true, [this](const RunReport& report, int) { PreviewFinished(report); });
}

void MainWindow::StartRun(bool dryRun, std::function<void(const RunReport&, int total)> done) {
  // Nothing happens before StartUp has made the converters or while a run is going.
  if (!converters_ || RunInProgress()) return;
  RunRequest request = WindowRunRequest(sourceFolder_, ToText(destinationField_->text()), fileList_->SelectedNames(),
                                        dryRun, carryLayerSettings_);
  // With names chosen, the start is checked against the name table; otherwise against the rules,
  // taking dry runs into account.
  const RunStart start =
      names_.chosen ? CheckNameRunStart(request.names, names_.table) : CheckRunStart(request.names, rules_, dryRun);
  if (start.step == RunStart::Refuse) {
    ShowMessage(start.message);
    // A refusal is shown both as a message and in the status bar.
    SetStatusText(start.message);
    if (start.focusList) fileList_->setFocus();
    return;
  }
  if (start.step == RunStart::AskFirst && !AskYesNo(this, ToQString(start.message))) return;
  const int total = static_cast<int>(request.names.size());
  // Both buttons stay disabled, and the busy cursor stays, until EndRun.
  convertButton_->setEnabled(false);
  previewButton_->setEnabled(false);
  setCursor(Qt::BusyCursor);
  // Prepared now but shown only if progressDelay_ fires while the run lasts.
  progressDialog_->Reset(total, dryRun);
  progressDelay_->start();
  // Under the fifth choice each file's names decide its rules, through the table as it
  // is when the run starts.
  std::shared_ptr<const NameRuleTable> table;
  if (names_.chosen) {
    // The run uses a copy of the table, so changes made later do not reach a running run;
    // nameConverters_ is rebuilt from it for each such run and kept as a member so it lives on
    // after Start returns.
    table = std::make_shared<const NameRuleTable>(names_.table);
    nameConverters_ = std::make_unique<ConverterSet>(windowConverters_->Make(table));
  }
  run_->Start(std::move(request), table ? *nameConverters_ : *converters_, rules_,
              windowConverters_->Workers(workerCount_, table),
              [this, done = std::move(done), total](const RunReport& report, const std::u16string& stopped) {
                if (!stopped.empty()) ShowMessage(stopped);
                done(report, total);
              });
}

// Undoes everything StartRun set; returns false when a close was waiting, in which case the window
// closes and the caller must show no result.
bool MainWindow::EndRun() {
  progressDelay_->stop();
  progressDialog_->hide();
  unsetCursor();
  convertButton_->setEnabled(true);
  previewButton_->setEnabled(true);
  if (!closeAfterRun_) return true;
  close();
  return false;
}

void MainWindow::RunFinished(const RunReport& report, int total) {
  // A refused run, or one ended by a pending close, shows no summary.
  if (!EndRun() || report.refused) return;
  const RunSummary summary = SummarizeRun(report, total);
  ShowSummaryBox(this, ToQString(summary.text), ToQString(summary.details), summary.warning);
}

void MainWindow::PreviewFinished(const RunReport& report) {
  if (!EndRun() || report.refused) return;
  // A cancelled preview only updates the status bar; no table is shown.
  if (report.cancelled) {
    SetStatusText(texts::kPreviewCancelled);
    return;
  }
  const PreviewTable table = MakePreviewTable(report);
  SetStatusText(table.status);
  PreviewDialog preview(table, this);
  // The stored size goes in and the size on closing comes back into options_, which the next save
  // writes.
  preview.SetStoredSize(QSize(options_.previewDialogWidth, options_.previewDialogHeight));
  const int answer = preview.exec();
  options_.previewDialogWidth = preview.StoredSize().width();
  options_.previewDialogHeight = preview.StoredSize().height();
  // The selection cannot change while the preview is open, so 変換 converts what it shows.
  if (answer == QDialog::Accepted) ConvertSelected();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A double-click anywhere in the list counts, below the last row too; it acts once the
  // list has updated its selection.
  if (watched == fileList_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // Deferred with a zero delay so the list has updated its selection first.
    QTimer::singleShot(0, this, [this] { OpenFirstSelected(); });
  }
  // The event is passed on, not consumed, so the list still handles the double-click itself.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OpenFirstSelected() {
  // Qualified to reach the free function of the same name; it receives this window, the source
  // folder, the selected names and an opener that wraps openFile_.
  stratomat::OpenFirstSelected(*this, sourceFolder_, fileList_->SelectedNames(),
                               [this](const std::u16string& path) { return openFile_(ToQString(path)); });
}

void MainWindow::Message(const std::u16string& text) { ShowMessage(text); }

void MainWindow::Status(const std::u16string& text) { SetStatusText(text); }

void MainWindow::Error(const std::u16string& text) {
  // An error beeps before its box, unlike plain messages.
  QApplication::beep();
  ShowErrorBox(this, ToQString(text));
}

void MainWindow::ShowMessage(const std::u16string& text) { ShowMessageBox(this, ToQString(text)); }

void MainWindow::SetStatusText(const std::u16string& text) { statusBar_->showMessage(ToQString(text)); }

void MainWindow::RunRefused(const RunRefusal& refusal) {
  ShowMessage(ja::RunRefusalText(refusal));
  // After a refusal the focus goes to the destination button.
  destinationButton_->setFocus();
}

void MainWindow::ShowStatus(const RunStatus& status) { SetStatusText(ja::RunStatusText(status)); }

void MainWindow::FileStarting(int index, int total, const std::u16string& name) {
  progressDialog_->ShowFile(index, total, name);
}

}  // namespace stratomat
