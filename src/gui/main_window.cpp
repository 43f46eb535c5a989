#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/converters.h"
#include "gui/explorer_folder_tree.h"
#include "gui/message_boxes.h"
#include "gui/qt_text.h"
#include "gui/settings_dialog.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr int kPollIntervalMs = 200;
constexpr int kSizeColumn = 4;
const QString kFolderCaption = QStringLiteral("参照フォルダ：");

// Draws the cell borders of a report-style list.
class GridLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

ListRow RowOf(const QTreeWidgetItem* item) {
  ListRow row;
  for (int column = 0; column < kColumnCount; ++column) row[column] = ToText(item->text(column));
  return row;
}

bool OpenWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TForm1::TForm1(AppLocations locations, QWidget* parent)
    : QMainWindow(parent), locations_(std::move(locations)), openFile_(OpenWithDesktop) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Stratomat Ver.1.10"));
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Label1_ = Named(new QLabel(kFolderCaption, client), "Label1");
  Label1_->setFixedHeight(16);
  Label1_->setAutoFillBackground(true);
  QPalette white = Label1_->palette();
  white.setColor(QPalette::Window, Qt::white);
  Label1_->setPalette(white);
  column->addWidget(Label1_);

  Splitter1_ = Named(new QSplitter(Qt::Horizontal, client), "Splitter1");
  Splitter1_->setHandleWidth(3);
  Splitter1_->setChildrenCollapsible(false);
  Panel1_ = Named(new QWidget(Splitter1_), "Panel1");
  auto* paneLayout = new QVBoxLayout(Panel1_);
  paneLayout->setContentsMargins(0, 0, 0, 0);
  plExplorerFolderTree1_ = Named(new TplExplorerFolderTree(Panel1_), "plExplorerFolderTree1");
  paneLayout->addWidget(plExplorerFolderTree1_);

  auto* right = new QWidget(Splitter1_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  rightLayout->addWidget(CreatePanel3());
  CreateListView1();
  rightLayout->addWidget(ListView1_);
  Splitter1_->addWidget(Panel1_);
  Splitter1_->addWidget(right);
  Splitter1_->setStretchFactor(0, 0);
  Splitter1_->setStretchFactor(1, 1);
  column->addWidget(Splitter1_, 1);
  setCentralWidget(client);

  StatusBar1_ = Named(statusBar(), "StatusBar1");
  Timer1_ = Named(new QTimer(this), "Timer1");
  connect(Timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });

  Form2_ = new TForm2(rules_, this);

  plExplorerFolderTree1_->SetRootFolder(QString());
  plExplorerFolderTree1_->SetSelectFolder(QString());
}

QWidget* TForm1::CreatePanel3() {
  auto* panel = Named(new QWidget, "Panel3");
  panel->setFixedHeight(80);

  auto* label2 = Named(new QLabel(QStringLiteral("ファイルの種類："), panel), "Label2");
  label2->move(5, 5);
  ComboBox1_ = Named(new QComboBox(panel), "ComboBox1");
  for (const std::u16string& item : FilterItems()) ComboBox1_->addItem(ToQString(item));
  ComboBox1_->setGeometry(107, 2, 198, 21);
  connect(ComboBox1_, &QComboBox::activated, this, [this] { ComboBox1Select(); });

  Button1_ = Named(new QPushButton(QStringLiteral("保存先フォルダ"), panel), "Button1");
  Button1_->setGeometry(2, 27, 105, 25);
  connect(Button1_, &QPushButton::clicked, this, [this] { BrowseForFolder1Execute(); });
  Edit1_ = Named(new QLineEdit(panel), "Edit1");
  Edit1_->setReadOnly(true);
  Edit1_->setFocusPolicy(Qt::ClickFocus);
  Edit1_->setGeometry(2, 52, 303, 21);

  auto* button2 = Named(new QPushButton(QStringLiteral("変換設定(&S)"), panel), "Button2");
  button2->setGeometry(311, 2, 106, 36);
  connect(button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  Named(new QLabel(QStringLiteral("※変換対象は"), panel), "Label3")->move(312, 40);
  auto* label4 = Named(new QLabel(QStringLiteral("JWW/JWS/JWC/JWK"), panel), "Label4");
  QFont small = label4->font();
  small.setPixelSize(11);
  label4->setFont(small);
  label4->move(315, 58);

  auto* buttonT = Named(new QPushButton(QStringLiteral("変換 (&T)"), panel), "ButtonT");
  buttonT->setGeometry(423, 2, 106, 46);
  connect(buttonT, &QPushButton::clicked, this, [this] { ButtonTClick(); });
  auto* buttonX = Named(new QPushButton(QStringLiteral("終了 (&X)"), panel), "ButtonX");
  buttonX->setGeometry(423, 51, 106, 25);
  connect(buttonX, &QPushButton::clicked, this, &QWidget::close);
  for (QLabel* label : panel->findChildren<QLabel*>()) label->adjustSize();
  return panel;
}

void TForm1::CreateListView1() {
  ListView1_ = Named(new QTreeWidget, "ListView1");
  ListView1_->setColumnCount(kColumnCount);
  QStringList captions;
  for (int column = 0; column < kColumnCount; ++column) captions << ToQString(ColumnCaption(column));
  ListView1_->setHeaderLabels(captions);
  ListView1_->headerItem()->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  ListView1_->setRootIsDecorated(false);
  ListView1_->setItemsExpandable(false);
  ListView1_->setUniformRowHeights(true);
  ListView1_->setAllColumnsShowFocus(true);
  ListView1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1_->setItemDelegate(new GridLineDelegate(ListView1_));
  // The list sorts only through ListView1Compare, on header clicks.
  ListView1_->setSortingEnabled(false);
  ListView1_->header()->setSectionsClickable(true);
  ListView1_->header()->setSortIndicatorShown(false);
  ListView1_->header()->setStretchLastSection(false);
  for (int column = 0; column < kColumnCount; ++column) ListView1_->setColumnWidth(column, 80);
  connect(ListView1_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { ListView1ColumnClick(column); });
  ListView1_->viewport()->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TForm1::FormShow() {
  std::error_code ignored;
  std::filesystem::create_directories(ToFsPath(locations_.imageWorkFolder), ignored);
  Settings settings;
  const std::u16string warning = LoadSettingsAtStartUp(locations_.settingsFile, settings);
  ApplySettings(settings);
  // Once, after the window has appeared.
  if (!warning.empty()) QTimer::singleShot(0, this, [this, warning] { ShowMessage(warning); });
  converters_ = std::make_unique<ConverterSet>(MakeConverterSet(locations_.imageWorkFolder));
  plExplorerFolderTree1_->SetSelectFolder(ToQString(preFolder_));
  sort_ = SortState{};
  Label1_->setText(kFolderCaption + ToQString(preFolder_));
  ListFolder(preFolder_);
  StartTimer1();
}

void TForm1::ApplySettings(const Settings& settings) {
  move(settings.windowLeft, settings.windowTop);
  resize(settings.windowWidth, settings.windowHeight);
  const int paneWidth = std::max(0, settings.paneWidth);
  Splitter1_->setSizes({paneWidth, std::max(0, settings.windowWidth - paneWidth - Splitter1_->handleWidth())});
  preFolder_ = settings.sourceFolder;
  Edit1_->setText(ToQString(settings.destinationFolder));
  const bool validFilter = settings.filterIndex >= 0 && settings.filterIndex < kFilterCount;
  ComboBox1_->setCurrentIndex(validFilter ? settings.filterIndex : -1);
  for (int column = 0; column < kColumnCount; ++column) {
    ListView1_->setColumnWidth(column, std::max(0, settings.columnWidths[column]));
  }
  Form2_->move(settings.dialogLeft, settings.dialogTop);
  rules_ = settings.rules;
}

Settings TForm1::CollectSettings() const {
  Settings settings;
  settings.windowLeft = pos().x();
  settings.windowTop = pos().y();
  settings.windowWidth = width();
  settings.windowHeight = height();
  settings.paneWidth = Panel1_->width();
  settings.sourceFolder = preFolder_;
  settings.destinationFolder = ToText(Edit1_->text());
  settings.filterIndex = ComboBox1_->currentIndex();
  for (int column = 0; column < kColumnCount; ++column) {
    settings.columnWidths[column] = ListView1_->columnWidth(column);
  }
  settings.dialogLeft = Form2_->pos().x();
  settings.dialogTop = Form2_->pos().y();
  settings.rules = rules_;
  return settings;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Only a window that loaded the settings may write them back.
  if (shown_ && !closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
}

void TForm1::FormClose() {
  Timer1_->stop();
  converters_.reset();
  std::error_code ignored;  // the work folder stays when it is not empty
  std::filesystem::remove(ToFsPath(locations_.imageWorkFolder), ignored);
  std::filesystem::create_directories(ToFsPath(locations_.settingsFile).parent_path(), ignored);
  SaveSettings(locations_.settingsFile, CollectSettings());
}

void TForm1::StartTimer1() { Timer1_->start(kPollIntervalMs); }

void TForm1::Timer1Timer() {
  Timer1_->stop();
  const std::u16string folder = ToText(plExplorerFolderTree1_->SelectFolder());
  if (!folder.empty() && folder != preFolder_) {
    Label1_->setText(kFolderCaption + ToQString(folder));
    ListFolder(folder);
    preFolder_ = folder;
  }
  StartTimer1();
}

void TForm1::ListFolder(const std::u16string& folder) {
  Timer1_->stop();
  SetStatusText(SearchingStatusText());
  ListView1_->clear();
  const FolderListing listing = stratomat::ListFolder(folder, ComboBox1_->currentIndex());
  if (!listing.folderExists) {
    StartTimer1();
    return;
  }
  QList<QTreeWidgetItem*> items;
  for (const ListRow& row : listing.rows) {
    auto* item = new QTreeWidgetItem;
    for (int column = 0; column < kColumnCount; ++column) item->setText(column, ToQString(row[column]));
    item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    items << item;
  }
  ListView1_->addTopLevelItems(items);
  SetStatusText(ListedStatusText(static_cast<int>(listing.rows.size())));
  StartTimer1();
}

void TForm1::ComboBox1Select() { ListFolder(preFolder_); }

void TForm1::BrowseForFolder1Execute() {
  const QString folder = QFileDialog::getExistingDirectory(
      this, QStringLiteral("変換後のファイルを保存するフォルダを指定して下さい"), Edit1_->text());
  if (!folder.isEmpty()) Edit1_->setText(folder);
}

void TForm1::Button2Click() {
  Timer1_->stop();
  plExplorerFolderTree1_->IdleStop();
  Form2_->exec();
  plExplorerFolderTree1_->IdleRestart();
  StartTimer1();
}

void TForm1::ButtonTClick() {
  if (!converters_) return;
  RunRequest request;
  request.sourceFolder = preFolder_;
  request.destinationFolder = ToText(Edit1_->text());
  for (int row = 0; row < ListView1_->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = ListView1_->topLevelItem(row);
    if (item->isSelected()) request.names.push_back(ToText(item->text(0)));
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RunConversion(request, *converters_, rules_, *this);
  QApplication::restoreOverrideCursor();
}

void TForm1::ListView1ColumnClick(int column) {
  sort_.ColumnClick(column);
  std::vector<std::pair<ListRow, QTreeWidgetItem*>> rows;
  const QList<QTreeWidgetItem*> selected = ListView1_->selectedItems();
  QTreeWidgetItem* current = ListView1_->currentItem();
  while (ListView1_->topLevelItemCount() > 0) {
    QTreeWidgetItem* item = ListView1_->takeTopLevelItem(0);
    rows.emplace_back(RowOf(item), item);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [this](const auto& a, const auto& b) { return ListView1Compare(a.first, b.first, sort_) < 0; });
  for (const auto& row : rows) ListView1_->addTopLevelItem(row.second);
  if (current) ListView1_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // A double-click anywhere in the list counts, below the last row too; it acts once the
  // list has updated its selection.
  if (watched == ListView1_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    QTimer::singleShot(0, this, [this] { ListView1DblClick(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::ListView1DblClick() {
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
  const QTreeWidgetItem* first = nullptr;
  for (int row = 0; row < ListView1_->topLevelItemCount() && !first; ++row) {
    if (ListView1_->topLevelItem(row)->isSelected()) first = ListView1_->topLevelItem(row);
  }
  const std::u16string noFile = u"ファイルを指示して下さい。";
  if (!first) {
    ShowMessage(noFile);
    SetStatusText(noFile);
    return;
  }
  if (first->text(0).isEmpty()) {
    SetStatusText(noFile);
    return;
  }
  const std::u16string path = JoinPath(preFolder_, ToText(first->text(0)));
  if (openFile_(ToQString(path))) SetStatusText(u"ファイル「" + path + u"」");
}

void TForm1::ShowMessage(const std::u16string& text) { ShowMessageBox(this, ToQString(text)); }

void TForm1::SetStatusText(const std::u16string& text) {
  StatusBar1_->showMessage(ToQString(text));
  StatusBar1_->repaint();
}

void TForm1::FocusDestinationButton() { Button1_->setFocus(); }

}  // namespace stratomat
