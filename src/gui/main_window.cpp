#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/converters.h"
#include "app/listing.h"
#include "gui/background_run.h"
#include "gui/file_list.h"
#include "gui/folder_tree.h"
#include "gui/message_boxes.h"
#include "gui/preview_dialog.h"
#include "gui/qt_text.h"
#include "gui/run_progress_dialog.h"
#include "gui/run_summary.h"
#include "gui/settings_dialog.h"
#include "gui/window_placement.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr int kPollIntervalMs = 200;
// A run shorter than this ends before its progress would show.
constexpr int kProgressDelayMs = 500;
const QString kFolderCaption = QStringLiteral("参照フォルダ：");
const std::u16string kNoFileSelected = u"ファイルを指示して下さい。";

bool OpenWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The window's options that the settings file has no line for, beside it: "x.dat" keeps
// them in "x.ini".
QString OptionsFile(const AppLocations& locations) {
  return ToQString(ReplaceFileExt(locations.settingsFile, u".ini"));
}

QList<QRect> ScreenAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  return areas;
}

}  // namespace

MainWindow::MainWindow(AppLocations locations, QWidget* parent)
    : QMainWindow(parent), locations_(std::move(locations)), openFile_(OpenWithDesktop) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Stratomat Ver.1.10"));
  BuildControls();
  run_ = std::make_unique<BackgroundRun>(static_cast<RunUi&>(*this));
}

MainWindow::~MainWindow() = default;

bool MainWindow::RunInProgress() const { return run_->Running(); }

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  folderLabel_ = Named(new QLabel(kFolderCaption, client), "Label1");
  // 16 pixels as designed, or what the font needs.
  folderLabel_->setFixedHeight(std::max(16, folderLabel_->minimumSizeHint().height()));
  folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // a long path never widens the window
  folderLabel_->setAutoFillBackground(true);
  folderLabel_->setTextFormat(Qt::PlainText);
  QPalette white = folderLabel_->palette();
  white.setColor(QPalette::Window, Qt::white);
  folderLabel_->setPalette(white);
  column->addWidget(folderLabel_);

  splitter_ = Named(new QSplitter(Qt::Horizontal, client), "Splitter1");
  splitter_->setHandleWidth(3);
  splitter_->setChildrenCollapsible(false);
  treePane_ = Named(new QWidget(splitter_), "Panel1");
  treePane_->setMinimumWidth(120);
  auto* paneLayout = new QVBoxLayout(treePane_);
  paneLayout->setContentsMargins(0, 0, 0, 0);
  folderTree_ = Named(new FolderTree(treePane_), "plExplorerFolderTree1");
  paneLayout->addWidget(folderTree_);

  auto* right = new QWidget(splitter_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  rightLayout->addWidget(BuildToolbar());
  fileList_ = new FileList(right);
  fileList_->setMinimumHeight(120);
  fileList_->viewport()->installEventFilter(this);
  rightLayout->addWidget(fileList_, 1);
  splitter_->addWidget(treePane_);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_, 1);
  setCentralWidget(client);

  statusBar_ = Named(statusBar(), "StatusBar1");
  pollTimer_ = Named(new QTimer(this), "Timer1");
  connect(pollTimer_, &QTimer::timeout, this, [this] { FollowTreeSelection(); });
  progressDelay_ = new QTimer(this);
  progressDelay_->setSingleShot(true);
  progressDelay_->setInterval(kProgressDelayMs);
  connect(progressDelay_, &QTimer::timeout, this, [this] {
    if (RunInProgress()) progressDialog_->show();
  });

  settingsDialog_ = new SettingsDialog(rules_, carryLayerSettings_, this);
  progressDialog_ = new RunProgressDialog(this);
  connect(progressDialog_, &RunProgressDialog::CancelRequested, this, [this] { run_->Cancel(); });

  folderTree_->SetRootFolder(QString());
}

// Three rows: the filter, the destination, the note; the buttons in a column on the
// right. The filter and the destination field take the width the window gives.
QWidget* MainWindow::BuildToolbar() {
  auto* panel = Named(new QWidget, "Panel3");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);

  grid->addWidget(Named(new QLabel(QStringLiteral("ファイルの種類："), panel), "Label2"), 0, 0);
  filterBox_ = Named(new QComboBox(panel), "ComboBox1");
  for (const std::u16string& item : FilterItems()) filterBox_->addItem(ToQString(item));
  filterBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  filterBox_->setMinimumContentsLength(6);
  connect(filterBox_, &QComboBox::activated, this, [this] { ListFolder(preFolder_); });
  grid->addWidget(filterBox_, 0, 1);

  destinationButton_ = Named(new QPushButton(QStringLiteral("保存先フォルダ"), panel), "Button1");
  connect(destinationButton_, &QPushButton::clicked, this, [this] { ChooseDestination(); });
  grid->addWidget(destinationButton_, 1, 0);
  destinationField_ = Named(new QLineEdit(panel), "Edit1");
  destinationField_->setReadOnly(true);
  destinationField_->setFocusPolicy(Qt::ClickFocus);
  grid->addWidget(destinationField_, 1, 1);

  auto* note = new QHBoxLayout;
  note->setSpacing(4);
  note->addWidget(Named(new QLabel(QStringLiteral("※変換対象は"), panel), "Label3"));
  auto* kinds = Named(new QLabel(QStringLiteral("JWW/JWS/JWC/JWK"), panel), "Label4");
  QFont small = kinds->font();
  small.setPixelSize(11);
  kinds->setFont(small);
  note->addWidget(kinds);
  note->addStretch(1);
  grid->addLayout(note, 2, 0, 1, 2);

  auto* settingsButton = Named(new QPushButton(QStringLiteral("変換設定(&S)"), panel), "Button2");
  connect(settingsButton, &QPushButton::clicked, this, [this] { OpenSettings(); });
  grid->addWidget(settingsButton, 0, 2);
  previewButton_ = Named(new QPushButton(QStringLiteral("プレビュー (&P)"), panel), "ButtonP");
  previewButton_->setToolTip(QStringLiteral("選んだファイルで何が移動するかを、書き込まずに表示します"));
  connect(previewButton_, &QPushButton::clicked, this, [this] { PreviewSelected(); });
  convertButton_ = Named(new QPushButton(QStringLiteral("変換 (&T)"), panel), "ButtonT");
  connect(convertButton_, &QPushButton::clicked, this, [this] { ConvertSelected(); });
  auto* runButtons = new QHBoxLayout;
  runButtons->setSpacing(4);
  runButtons->addWidget(previewButton_);
  runButtons->addWidget(convertButton_);
  grid->addLayout(runButtons, 1, 2);
  auto* exitButton = Named(new QPushButton(QStringLiteral("終了 (&X)"), panel), "ButtonX");
  connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
  grid->addWidget(exitButton, 2, 2);

  grid->setColumnStretch(1, 1);
  return panel;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    StartUp();
  }
}

void MainWindow::StartUp() {
  std::error_code ignored;
  std::filesystem::create_directories(ToFsPath(locations_.imageWorkFolder), ignored);
  Settings settings;
  const std::u16string warning = LoadSettingsAtStartUp(locations_.settingsFile, settings);
  ApplySettings(settings);
  LoadOptions();
  // Once, after the window has appeared.
  if (!warning.empty()) QTimer::singleShot(0, this, [this, warning] { ShowMessage(warning); });
  converters_ = std::make_unique<ConverterSet>(MakeConverters(locations_.imageWorkFolder));
  if (FolderExistsAt(preFolder_)) {
    folderTree_->SetSelectFolder(ToQString(preFolder_));
  } else {
    folderTree_->RevealFolder(QDir::homePath());
  }
  folderLabel_->setText(kFolderCaption + ToQString(preFolder_));
  ListFolder(preFolder_);
  StartPolling();
}

void MainWindow::ApplySettings(const Settings& settings) {
  const QRect stored(settings.windowLeft, settings.windowTop, settings.windowWidth, settings.windowHeight);
  // The client area's rectangle: unlike a frame position, it comes back exactly on every
  // platform, whatever the window manager adds around it.
  setGeometry(PlaceOnScreens(stored, ScreenAreas()));
  const int paneWidth = std::max(0, settings.paneWidth);
  splitter_->setSizes({paneWidth, std::max(0, width() - paneWidth - splitter_->handleWidth())});
  preFolder_ = settings.sourceFolder;
  destinationField_->setText(ToQString(settings.destinationFolder));
  destinationField_->setToolTip(destinationField_->text());
  const bool validFilter = settings.filterIndex >= 0 && settings.filterIndex < kFilterCount;
  filterBox_->setCurrentIndex(validFilter ? settings.filterIndex : -1);
  fileList_->SetColumnWidths(settings.columnWidths);
  dialogPosition_ = QPoint(settings.dialogLeft, settings.dialogTop);
  rules_ = settings.rules;
}

Settings MainWindow::CollectSettings() const {
  Settings settings;
  const QRect placed = normalGeometry();
  settings.windowLeft = placed.left();
  settings.windowTop = placed.top();
  settings.windowWidth = placed.width();
  settings.windowHeight = placed.height();
  settings.paneWidth = treePane_->width();
  settings.sourceFolder = preFolder_;
  settings.destinationFolder = ToText(destinationField_->text());
  settings.filterIndex = filterBox_->currentIndex();
  for (int column = 0; column < kColumnCount; ++column) settings.columnWidths[column] = fileList_->columnWidth(column);
  settings.dialogLeft = dialogPosition_.x();
  settings.dialogTop = dialogPosition_.y();
  settings.rules = rules_;
  return settings;
}

void MainWindow::SaveSettingsNow() {
  std::error_code ignored;
  std::filesystem::create_directories(ToFsPath(locations_.settingsFile).parent_path(), ignored);
  SaveOptions();
  if (SaveSettings(locations_.settingsFile, CollectSettings())) return;
  ShowErrorBox(this, QStringLiteral("設定ファイルを保存できませんでした。\nファイル：%1\n"
                                    "このフォルダに書き込めるか、ディスクに空きがあるか確かめて下さい。")
                         .arg(ToQString(locations_.settingsFile)));
}

void MainWindow::LoadOptions() {
  const QSettings options(OptionsFile(locations_), QSettings::IniFormat);
  carryLayerSettings_ = options.value(QStringLiteral("carryLayerSettings"), false).toBool();
}

void MainWindow::SaveOptions() {
  QSettings options(OptionsFile(locations_), QSettings::IniFormat);
  options.setValue(QStringLiteral("carryLayerSettings"), carryLayerSettings_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (RunInProgress()) {
    // The window closes once the file being converted is complete.
    closeAfterRun_ = true;
    progressDialog_->reject();
    event->ignore();
    return;
  }
  // Only a window that loaded the settings may write them back.
  if (shown_ && !closed_) {
    closed_ = true;
    ShutDown();
  }
  event->accept();
}

void MainWindow::ShutDown() {
  pollTimer_->stop();
  converters_.reset();
  std::error_code ignored;  // a work folder stays when it is not empty
  for (int w = 0; w < workerCount_; ++w) std::filesystem::remove(ToFsPath(WorkerImageFolder(w)), ignored);
  std::filesystem::remove(ToFsPath(locations_.imageWorkFolder), ignored);
  SaveSettingsNow();
}

ConverterSet MainWindow::MakeConverters(const std::u16string& imageWorkFolder) const {
  return makeConverters_ ? makeConverters_(imageWorkFolder) : MakeConverterSet(imageWorkFolder);
}

std::u16string MainWindow::WorkerImageFolder(int worker) const {
  return locations_.imageWorkFolder + u"w" + IntToText(worker + 1) + u"/";
}

void MainWindow::StartPolling() { pollTimer_->start(kPollIntervalMs); }

void MainWindow::FollowTreeSelection() {
  pollTimer_->stop();
  const std::u16string folder = ToText(folderTree_->SelectFolder());
  if (!folder.empty() && folder != preFolder_) {
    folderLabel_->setText(kFolderCaption + ToQString(folder));
    preFolder_ = folder;
    ListFolder(folder);
  }
  StartPolling();
}

void MainWindow::ListFolder(const std::u16string& folder) {
  pollTimer_->stop();
  // The list empties before the headers are read, so it never shows another folder's
  // files under this folder's name.
  fileList_->clear();
  SetStatusText(SearchingStatusText());
  // Painted at once: reading the headers keeps the event loop waiting.
  folderLabel_->repaint();
  fileList_->repaint();
  statusBar_->repaint();
  const FolderListing listing = stratomat::ListFolder(folder, filterBox_->currentIndex(), workerCount_);
  if (listing.folderExists) {
    fileList_->ShowRows(listing.rows);
    SetStatusText(ListedStatusText(static_cast<int>(listing.rows.size())));
  }
  StartPolling();
}

void MainWindow::ChooseDestination() {
  QString start = destinationField_->text();
  if (!FolderExistsAt(ToText(start))) start = FolderExistsAt(preFolder_) ? ToQString(preFolder_) : QDir::homePath();
  const QString folder = QFileDialog::getExistingDirectory(
      this, QStringLiteral("変換後のファイルを保存するフォルダを指定して下さい"), start);
  if (folder.isEmpty()) return;
  destinationField_->setText(folder);
  destinationField_->setToolTip(folder);
}

void MainWindow::OpenSettings() {
  pollTimer_->stop();
  const int answer = settingsDialog_->exec();
  dialogPosition_ = settingsDialog_->pos();
  // The rules reach the disk at once, so no later failure can lose them.
  if (answer == QDialog::Accepted) SaveSettingsNow();
  StartPolling();
}

void MainWindow::ConvertSelected() {
  StartRun(false, [this](const RunReport& report, int total) { RunFinished(report, total); });
}

void MainWindow::PreviewSelected() {
  StartRun(true, [this](const RunReport& report, int) { PreviewFinished(report); });
}

void MainWindow::StartRun(bool dryRun, std::function<void(const RunReport&, int total)> done) {
  if (!converters_ || RunInProgress()) return;
  RunRequest request;
  request.sourceFolder = preFolder_;
  request.destinationFolder = ToText(destinationField_->text());
  request.names = fileList_->SelectedNames();
  request.summaryByCaller = true;
  request.options.dryRun = dryRun;
  request.options.carryLayerSettings = carryLayerSettings_;
  if (request.names.empty()) {
    ShowMessage(kNoFileSelected);
    SetStatusText(kNoFileSelected);
    fileList_->setFocus();
    return;
  }
  const int total = static_cast<int>(request.names.size());
  convertButton_->setEnabled(false);
  previewButton_->setEnabled(false);
  setCursor(Qt::BusyCursor);
  progressDialog_->Reset(total, dryRun);
  progressDelay_->start();
  // Called on the run's thread, which makes each worker's converters as the run starts.
  RunWorkers workers{workerCount_, [this](int w) {
                       const std::u16string folder = WorkerImageFolder(w);
                       std::error_code ignored;
                       std::filesystem::create_directories(ToFsPath(folder), ignored);
                       return MakeConverters(folder);
                     }};
  run_->Start(std::move(request), *converters_, rules_, std::move(workers),
              [done = std::move(done), total](const RunReport& report) { done(report, total); });
}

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
  if (!EndRun() || report.refused) return;
  const RunSummary summary = SummarizeRun(report, total);
  ShowSummaryBox(this, ToQString(summary.text), ToQString(summary.details), summary.warning);
}

void MainWindow::PreviewFinished(const RunReport& report) {
  if (!EndRun() || report.refused) return;
  if (report.cancelled) {
    SetStatusText(u"プレビューを中止しました。");
    return;
  }
  int convertible = 0;
  for (const FileResult& file : report.files) convertible += file.status == FileResult::WouldConvert;
  SetStatusText(u"プレビュー：" + IntToText(static_cast<int>(report.files.size())) + u"個のファイルのうち" +
                IntToText(convertible) + u"個を変換できます。");
  PreviewDialog preview(report, this);
  // The selection cannot change while the preview is open, so 変換 converts what it shows.
  if (preview.exec() == QDialog::Accepted) ConvertSelected();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A double-click anywhere in the list counts, below the last row too; it acts once the
  // list has updated its selection.
  if (watched == fileList_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    QTimer::singleShot(0, this, [this] { OpenFirstSelected(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OpenFirstSelected() {
  if (RemoveBlanks(preFolder_).empty()) {
    const std::u16string text = u"参照フォルダを指定して下さい。";
    QApplication::beep();
    ShowErrorBox(this, ToQString(text));
    SetStatusText(text);
    return;
  }
  if (!FolderExistsAt(preFolder_)) {
    const std::u16string text = u"参照フォルダが存在しません。";
    ShowMessage(text);
    SetStatusText(text);
    return;
  }
  const std::vector<std::u16string> selected = fileList_->SelectedNames();
  if (selected.empty()) {
    ShowMessage(kNoFileSelected);
    SetStatusText(kNoFileSelected);
    return;
  }
  if (selected.front().empty()) {
    SetStatusText(kNoFileSelected);
    return;
  }
  const std::u16string path = JoinPath(preFolder_, selected.front());
  if (openFile_(ToQString(path))) SetStatusText(u"ファイル「" + DisplayPathText(path) + u"」");
}

void MainWindow::ShowMessage(const std::u16string& text) { ShowMessageBox(this, ToQString(text)); }

void MainWindow::SetStatusText(const std::u16string& text) { statusBar_->showMessage(ToQString(text)); }

void MainWindow::FocusDestinationButton() { destinationButton_->setFocus(); }

void MainWindow::FileStarting(int index, int total, const std::u16string& name) {
  progressDialog_->ShowFile(index, total, name);
}

}  // namespace stratomat
