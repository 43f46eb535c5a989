#include "gui/folder_tree.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "ui/file_rows.h"

namespace stratomat {
namespace {

const QString kFileSystemRoot = QStringLiteral("/");

// Sorts each folder's rows as they arrive, so the order never changes under the mouse.
class NaturalFolderOrder : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    const QString a = left.data(Qt::DisplayRole).toString();
    const QString b = right.data(Qt::DisplayRole).toString();
    const int order = NaturalCompare(ToText(a), ToText(b));
    return order != 0 ? order < 0 : a < b;
  }
};

// One folder icon for every folder. The platform's provider looks each file up in the
// icon theme on the GUI thread, which stalls the window while a run fills a folder the
// tree watches with thousands of files.
class FolderIcons : public QAbstractFileIconProvider {
 public:
  explicit FolderIcons(const QIcon& folder) : folder_(folder) {}
  QIcon icon(IconType) const override { return folder_; }
  QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : QIcon(); }

 private:
  QIcon folder_;
};

}  // namespace

FolderTree::FolderTree(QWidget* parent)
    : QWidget(parent),
      icons_(std::make_unique<FolderIcons>(style()->standardIcon(QStyle::SP_DirIcon))),
      model_(std::make_unique<QFileSystemModel>()),
      order_(std::make_unique<NaturalFolderOrder>()),
      view_(new QTreeView(this)) {
  resize(250, 300);
  model_->setIconProvider(icons_.get());
  model_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  model_->setReadOnly(true);
  order_->setSourceModel(model_.get());
  order_->setDynamicSortFilter(true);
  order_->sort(0, Qt::AscendingOrder);

  view_->setObjectName(QStringLiteral("FolderTreeView"));
  view_->setModel(order_.get());
  view_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) view_->hideColumn(column);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  view_->header()->setStretchLastSection(false);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) { OnSelectionChanged(selected); });

  rescroll_.setSingleShot(true);
  rescroll_.setInterval(0);
  connect(&rescroll_, &QTimer::timeout, this, [this] {
    if (keptInView_.isValid()) {
      view_->scrollTo(keptInView_, keptAtTop_ ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
    }
  });
  const auto rescroll = [this] {
    if (keptInView_.isValid()) rescroll_.start();
  };
  connect(order_.get(), &QAbstractItemModel::rowsInserted, this, rescroll);
  connect(order_.get(), &QAbstractItemModel::layoutChanged, this, rescroll);
  for (const auto before : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved}) {
    connect(order_.get(), before, this, [this] { RememberTopRow(); });
  }
  connect(order_.get(), &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { RememberTopRow(); });
  for (const auto after : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(order_.get(), after, this, [this] { RestoreTopRow(); });
  }
  connect(order_.get(), &QAbstractItemModel::layoutChanged, this, [this] { RestoreTopRow(); });
  const auto userTookOver = [this] {
    if (!selectingByProgram_) keptInView_ = QPersistentModelIndex();
  };
  connect(view_, &QTreeView::expanded, this, userTookOver);
  connect(view_, &QTreeView::collapsed, this, userTookOver);
  connect(view_->verticalScrollBar(), &QScrollBar::actionTriggered, this, userTookOver);
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { RememberTopRow(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

FolderTree::~FolderTree() { view_->setModel(nullptr); }

void FolderTree::RememberTopRow() {
  // Several changes may come before the view is laid out again: the first one's row
  // counts. A view waiting for its layout finds no row; the last one seen stands.
  if (pendingTop_ || keptInView_.isValid()) return;
  const QModelIndex top = view_->indexAt(QPoint(1, 1));
  if (top.isValid()) topRow_ = top;
}

void FolderTree::RestoreTopRow() {
  if (!topRow_.isValid() || keptInView_.isValid() || pendingTop_) return;
  pendingTop_ = true;
  // After the view has laid out the changed rows.
  QTimer::singleShot(0, this, [this] {
    pendingTop_ = false;
    if (!topRow_.isValid() || keptInView_.isValid()) return;
    const int horizontal = view_->horizontalScrollBar()->value();
    view_->scrollTo(topRow_, QAbstractItemView::PositionAtTop);
    view_->horizontalScrollBar()->setValue(horizontal);
  });
}

QString FolderTree::Normalized(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool FolderTree::IsBelowRoot(const QString& path) const {
  if (rootPath_ == kFileSystemRoot) return true;
  return path.startsWith(rootPath_ + QLatin1Char('/'));
}

QModelIndex FolderTree::IndexOf(const QString& path) const { return order_->mapFromSource(model_->index(path)); }

QString FolderTree::PathOf(const QModelIndex& index) const { return model_->filePath(order_->mapToSource(index)); }

void FolderTree::SetRootFolder(const QString& path) {
  if (!path.isEmpty() && path == rootFolder_ && !rootPath_.isEmpty()) return;
  const QString root = path.isEmpty() ? kFileSystemRoot : Normalized(path);
  if (!QFileInfo(root).isDir()) return;

  model_->setRootPath(root);
  if (root == kFileSystemRoot) {
    // The file-system root is itself an item, shown open, like the desktop of a shell tree.
    view_->setRootIndex(QModelIndex());
    view_->expand(IndexOf(root));
  } else {
    view_->setRootIndex(IndexOf(root));
  }
  rootFolder_ = path;
  rootPath_ = root;
  emit RootFolderChanged(path);
}

void FolderTree::OpenBranchesTo(const QModelIndex& index) {
  selectingByProgram_ = true;
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) view_->expand(parent);
  selectingByProgram_ = false;
}

void FolderTree::KeepInView(const QModelIndex& index, bool atTop) {
  keptInView_ = index;
  keptAtTop_ = atTop;
  view_->scrollTo(index, atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void FolderTree::SetSelectFolder(const QString& path) {
  if (path.isEmpty() || rootPath_.isEmpty()) return;
  const QString folder = Normalized(path);
  if (folder == knownSelection_ || !IsBelowRoot(folder) || !QFileInfo(folder).isDir()) return;
  const QModelIndex index = IndexOf(folder);
  if (!index.isValid()) return;

  OpenBranchesTo(index);
  selectingByProgram_ = true;
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  selectingByProgram_ = false;
  knownSelection_ = folder;
  KeepInView(index, false);
}

void FolderTree::RevealFolder(const QString& path) {
  if (path.isEmpty() || rootPath_.isEmpty()) return;
  const QString folder = Normalized(path);
  if (!IsBelowRoot(folder) || !QFileInfo(folder).isDir()) return;
  const QModelIndex index = IndexOf(folder);
  if (!index.isValid()) return;
  OpenBranchesTo(index);
  selectingByProgram_ = true;
  view_->expand(index);
  selectingByProgram_ = false;
  KeepInView(index, true);
}

void FolderTree::OnSelectionChanged(const QItemSelection& selected) {
  if (selectingByProgram_ || selected.indexes().isEmpty()) return;
  keptInView_ = QPersistentModelIndex();
  const QString path = PathOf(selected.indexes().first());
  if (path == knownSelection_) return;
  knownSelection_ = path;
  selectFolder_ = path;
  emit SelectFolderChanged(path);
}

}  // namespace stratomat
