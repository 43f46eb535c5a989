#include "gui/explorer_folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace stratomat {
namespace {

const QString kFileSystemRoot = QStringLiteral("/");

}  // namespace

TplExplorerFolderTree::TplExplorerFolderTree(QWidget* parent)
    : QWidget(parent), model_(new QFileSystemModel(this)), view_(new QTreeView(this)) {
  resize(250, 300);
  model_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  model_->setReadOnly(true);

  view_->setObjectName(QStringLiteral("FolderTreeView"));
  view_->setModel(model_);
  view_->setHeaderHidden(true);
  for (int column = 1; column < model_->columnCount(); ++column) view_->hideColumn(column);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  view_->header()->setStretchLastSection(false);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) { OnSelectionChanged(selected); });
  // Folders arrive in the background and push a selection made by the program out of
  // sight; it is kept in view until the user takes over the tree.
  scrollToSelection_.setSingleShot(true);
  scrollToSelection_.setInterval(0);
  connect(&scrollToSelection_, &QTimer::timeout, this, [this] {
    if (keepSelectionInView_) view_->scrollTo(view_->currentIndex());
  });
  const auto rescroll = [this] {
    if (keepSelectionInView_) scrollToSelection_.start();
  };
  connect(model_, &QFileSystemModel::rowsInserted, this, rescroll);
  connect(model_, &QFileSystemModel::layoutChanged, this, rescroll);
  const auto userTookOver = [this] {
    if (!selectingByProgram_) keepSelectionInView_ = false;
  };
  connect(view_, &QTreeView::expanded, this, userTookOver);
  connect(view_, &QTreeView::collapsed, this, userTookOver);
  connect(view_->verticalScrollBar(), &QScrollBar::actionTriggered, this, userTookOver);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

QString TplExplorerFolderTree::Normalized(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool TplExplorerFolderTree::IsBelowRoot(const QString& path) const {
  if (rootPath_ == kFileSystemRoot) return true;
  return path.startsWith(rootPath_ + QLatin1Char('/'));
}

void TplExplorerFolderTree::SetRootFolder(const QString& path) {
  if (!path.isEmpty() && path == rootFolder_ && !rootPath_.isEmpty()) return;
  const QString root = path.isEmpty() ? kFileSystemRoot : Normalized(path);
  if (!QFileInfo(root).isDir()) return;

  model_->setRootPath(root);
  if (root == kFileSystemRoot) {
    // The file-system root is itself an item, shown open, like the desktop of a shell tree.
    view_->setRootIndex(QModelIndex());
    view_->expand(model_->index(root));
  } else {
    view_->setRootIndex(model_->index(root));
  }
  rootFolder_ = path;
  rootPath_ = root;
  emit RootFolderChanged(path);
}

void TplExplorerFolderTree::SetSelectFolder(const QString& path) {
  if (path.isEmpty() || rootPath_.isEmpty()) return;
  const QString folder = Normalized(path);
  if (folder == knownSelection_ || !IsBelowRoot(folder) || !QFileInfo(folder).isDir()) return;
  const QModelIndex index = model_->index(folder);
  if (!index.isValid()) return;

  selectingByProgram_ = true;
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) view_->expand(parent);
  view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  selectingByProgram_ = false;
  view_->scrollTo(index);
  knownSelection_ = folder;
  keepSelectionInView_ = true;
}

void TplExplorerFolderTree::OnSelectionChanged(const QItemSelection& selected) {
  if (selectingByProgram_ || selected.indexes().isEmpty()) return;
  keepSelectionInView_ = false;
  const QString path = model_->filePath(selected.indexes().first());
  if (path == knownSelection_) return;
  knownSelection_ = path;
  selectFolder_ = path;
  emit SelectFolderChanged(path);
}

}  // namespace stratomat
