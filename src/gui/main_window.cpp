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
#include <utility>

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
#include "ui/file_rows.h"
#include "ui/window_texts.h"

namespace stratomat {
namespace {

bool OpenWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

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

// What the controller shows and asks, in Qt's widgets.
class MainWindow::View final : public MainWindowView {
 public:
  explicit View(MainWindow& window) : window_(window) {}

  void Post(std::function<void()> task) override { window_.calls_->Post(std::move(task)); }

  void ShowControls(const WindowControls& controls) override {
    // The client area's rectangle: unlike a frame position, it comes back exactly on every
    // platform, whatever the window manager adds around it.
    PlaceWindow(&window_, ToQRect(controls.window));
    const int paneWidth = std::clamp(controls.paneWidth, 0, window_.width() / 2);
    window_.splitter_->setSizes(
        {paneWidth, std::max(0, window_.width() - paneWidth - window_.splitter_->handleWidth())});
    window_.filterBox_->setCurrentIndex(controls.filterIndex);
    window_.fileList_->SetColumnWidths(controls.columnWidths);
  }

  WindowControls ReadControls() const override {
    WindowControls controls;
    controls.window = ToScreenRect(window_.normalGeometry());
    controls.paneWidth = window_.treePane_->width();
    controls.filterIndex = window_.filterBox_->currentIndex();
    for (int column = 0; column < kColumnCount; ++column)
      controls.columnWidths[column] = window_.fileList_->columnWidth(column);
    return controls;
  }

  void ShowDestination(const std::u16string& folder) override {
    window_.destinationField_->setText(ToQString(folder));
    window_.destinationField_->setToolTip(window_.destinationField_->text());
  }

  void ShowFolderCaption(const std::u16string& caption) override { window_.folderLabel_->setText(ToQString(caption)); }

  void SelectTreeFolder(const std::u16string& folder) override {
    window_.folderTree_->SetSelectFolder(ToQString(folder));
  }

  void RevealTreeFolder(const std::u16string& folder) override { window_.folderTree_->RevealFolder(ToQString(folder)); }

  std::u16string HomeFolder() const override { return ToText(QDir::homePath()); }

  void ClearList() override { window_.fileList_->clear(); }

  void AddListRows(std::vector<ListRow> rows) override { window_.fileList_->AddRows(rows); }

  void FitListColumns() override { window_.fileList_->FitColumns(); }

  std::vector<std::u16string> SelectedNames() const override { return window_.fileList_->SelectedNames(); }

  void EnableRunButtons(bool enabled) override {
    window_.convertButton_->setEnabled(enabled);
    window_.previewButton_->setEnabled(enabled);
  }

  void EnableInventoryButton(bool enabled) override { window_.inventoryButton_->setEnabled(enabled); }

  void ShowBusy(bool busy) override {
    if (busy) {
      window_.setCursor(Qt::BusyCursor);
    } else {
      window_.unsetCursor();
    }
  }

  void Focus(Control control) override {
    if (control == Control::FileList) {
      window_.fileList_->setFocus();
    } else {
      window_.destinationButton_->setFocus();
    }
  }

  void ShowStatus(const std::u16string& text) override { window_.statusBar_->showMessage(ToQString(text)); }

  void Tell(Notice notice, const std::u16string& text) override {
    switch (notice) {
      case Notice::Message:
        ShowMessageBox(&window_, ToQString(text));
        break;
      case Notice::Warning:
        ShowWarningBox(&window_, ToQString(text));
        break;
      case Notice::Error:
        ShowErrorBox(&window_, ToQString(text));
        break;
    }
  }

  void ErrorSound() override { QApplication::beep(); }

  bool AskYesNo(const std::u16string& question) override { return stratomat::AskYesNo(&window_, ToQString(question)); }

  void ShowSummary(const RunSummary& summary) override {
    ShowSummaryBox(&window_, ToQString(summary.text), ToQString(summary.details), summary.warning);
  }

  void ResetProgress(int total, bool preview) override { window_.progressDialog_->Reset(total, preview); }

  void ShowProgress() override { window_.progressDialog_->show(); }

  void ShowFileProgress(int index, int total, const std::u16string& name) override {
    window_.progressDialog_->ShowFile(index, total, name);
  }

  void CancelProgress() override { window_.progressDialog_->reject(); }

  void HideProgress() override { window_.progressDialog_->hide(); }

  void StartProgressTimer(int ms) override { window_.progressDelay_->start(ms); }

  void StopProgressTimer() override { window_.progressDelay_->stop(); }

  std::optional<std::u16string> ChooseFolder(const std::u16string& title, const std::u16string& startFolder) override {
    const QString folder = QFileDialog::getExistingDirectory(&window_, ToQString(title), ToQString(startFolder));
    if (folder.isEmpty()) return std::nullopt;
    return ToText(folder);
  }

  bool RunSettingsDialog(DialogPlace& place) override {
    window_.settingsDialog_->SetStoredSize(QSize(place.width, place.height));
    const bool stored = window_.settingsDialog_->exec() == QDialog::Accepted;
    place = DialogPlace{window_.settingsDialog_->pos().x(), window_.settingsDialog_->pos().y(),
                        window_.settingsDialog_->StoredSize().width(), window_.settingsDialog_->StoredSize().height()};
    return stored;
  }

  bool ShowPreview(const PreviewTable& table, DialogPlace& size) override {
    PreviewDialog preview(table, &window_);
    preview.SetStoredSize(QSize(size.width, size.height));
    const bool convert = preview.exec() == QDialog::Accepted;
    size.width = preview.StoredSize().width();
    size.height = preview.StoredSize().height();
    return convert;
  }

  void ShowInventory(const InventoryTable& table) override {
    InventoryDialog dialog(table, &window_);
    dialog.exec();
  }

  bool OpenFile(const std::u16string& path) override { return window_.openFile_(ToQString(path)); }

  bool Visible() const override { return window_.isVisible(); }

  void Close() override { window_.close(); }

 private:
  MainWindow& window_;
};

MainWindow::MainWindow(AppFiles files, QWidget* parent)
    : QMainWindow(parent),
      openFile_(OpenWithDesktop),
      calls_(new UiThreadCalls(this)),
      view_(std::make_unique<View>(*this)),
      controller_(std::make_unique<MainWindowController>(std::move(files), *view_)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(ToQString(texts::kWindowTitle));
  BuildControls();
}

MainWindow::~MainWindow() = default;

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
  QPalette white = folderLabel_->palette();
  white.setColor(QPalette::Window, Qt::white);
  folderLabel_->setPalette(white);
  column->addWidget(folderLabel_);

  splitter_ = Named(new QSplitter(Qt::Horizontal, client), "splitter");
  splitter_->setHandleWidth(3);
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
  fileList_->viewport()->installEventFilter(this);
  rightLayout->addWidget(fileList_, 1);
  splitter_->addWidget(treePane_);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_, 1);
  setCentralWidget(client);

  statusBar_ = Named(statusBar(), "statusBar");
  connect(folderTree_, &FolderTree::SelectFolderChanged, this,
          [this] { controller_->TreeFolderChosen(ToText(folderTree_->SelectFolder())); });
  progressDelay_ = new QTimer(this);
  progressDelay_->setSingleShot(true);
  connect(progressDelay_, &QTimer::timeout, this, [this] { controller_->ProgressTimerFired(); });

  settingsDialog_ =
      new SettingsDialog(controller_->Rules(), controller_->CarryLayerSettings(), controller_->Names(), this);
  progressDialog_ = new RunProgressDialog(this);
  connect(progressDialog_, &RunProgressDialog::CancelRequested, this, [this] { controller_->CancelRun(); });

  folderTree_->SetRootFolder(QString());
}

// Three rows: the filter, the destination, the note; the buttons in a column on the
// right. The filter and the destination field take the width the window gives.
QWidget* MainWindow::BuildToolbar() {
  auto* panel = Named(new QWidget, "toolbar");
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);

  grid->addWidget(Named(new QLabel(ToQString(texts::kFilterLabel), panel), "filterLabel"), 0, 0);
  filterBox_ = Named(new QComboBox(panel), "filterBox");
  for (const std::u16string& item : FilterItems()) filterBox_->addItem(ToQString(item));
  filterBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  filterBox_->setMinimumContentsLength(6);
  connect(filterBox_, &QComboBox::activated, this, [this] { controller_->FilterChosen(); });
  grid->addWidget(filterBox_, 0, 1);

  destinationButton_ = MakeButton("destinationButton", texts::kDestinationButton, panel);
  connect(destinationButton_, &QPushButton::clicked, this, [this] { controller_->ChooseDestination(); });
  grid->addWidget(destinationButton_, 1, 0);
  destinationField_ = Named(new QLineEdit(panel), "destinationField");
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
  grid->addLayout(note, 2, 0, 1, 2);

  settingsButton_ = MakeButton("settingsButton", texts::kSettingsButton, panel);
  connect(settingsButton_, &QPushButton::clicked, this, [this] { controller_->OpenSettings(); });
  inventoryButton_ = MakeButton("inventoryButton", texts::kInventoryButton, panel);
  connect(inventoryButton_, &QPushButton::clicked, this, [this] { controller_->ShowInventory(); });
  auto* settingsButtons = new QHBoxLayout;
  settingsButtons->setSpacing(4);
  settingsButtons->addWidget(settingsButton_);
  settingsButtons->addWidget(inventoryButton_);
  grid->addLayout(settingsButtons, 0, 2);
  previewButton_ = MakeButton("previewButton", texts::kPreviewButton, panel);
  previewButton_->setToolTip(ToQString(texts::kPreviewButtonTip));
  connect(previewButton_, &QPushButton::clicked, this, [this] { controller_->Preview(); });
  convertButton_ = MakeButton("convertButton", texts::kConvertButton, panel);
  connect(convertButton_, &QPushButton::clicked, this, [this] { controller_->Convert(); });
  auto* runButtons = new QHBoxLayout;
  runButtons->setSpacing(4);
  runButtons->addWidget(previewButton_);
  runButtons->addWidget(convertButton_);
  grid->addLayout(runButtons, 1, 2);
  exitButton_ = MakeButton("exitButton", texts::kExitButton, panel);
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
  grid->addWidget(exitButton_, 2, 2);

  grid->setColumnStretch(1, 1);
  return panel;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    controller_->Start();
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (controller_->CloseRequested()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A double-click anywhere in the list counts, below the last row too; it acts once the
  // list has updated its selection.
  if (watched == fileList_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    calls_->Post([this] { controller_->OpenFirstSelected(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace stratomat
