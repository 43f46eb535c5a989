#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;
class QItemSelection;
class QModelIndex;
class QSortFilterProxyModel;
class QTreeView;

namespace stratomat {

// The folder tree of the left pane: the file system's folders (no files), in natural
// order from the moment they appear, from which the user picks the source folder. The
// tree signals SelectFolderChanged; a folder chosen by the program through SetSelectFolder is
// shown but not reported as the user's choice.
class FolderTree : public QWidget {
  Q_OBJECT

 public:
  explicit FolderTree(QWidget* parent = nullptr);
  ~FolderTree() override;

  // Shows the folders below path, the root shown open; empty means the file-system root.
  // A path that is not an existing folder, or the root already shown, changes nothing.
  void SetRootFolder(const QString& path);
  QString RootFolder() const { return rootFolder_; }

  // Selects an existing folder below the root and opens the branches down to it. An
  // empty or missing path, a path outside the root, or the folder already selected
  // changes nothing. SelectFolder() keeps its value.
  void SetSelectFolder(const QString& path);

  // Opens the branches down to an existing folder below the root and scrolls it to the
  // top, selecting nothing: where the tree starts when no folder is chosen yet.
  void RevealFolder(const QString& path);

  // The folder the user selected last; empty until the user selects one.
  QString SelectFolder() const { return selectFolder_; }

  QTreeView* view() const { return view_; }
  // The view's item of a path (invalid when the path is not in the tree), and back.
  QModelIndex IndexOf(const QString& path) const;
  QString PathOf(const QModelIndex& index) const;

 signals:
  void RootFolderChanged(const QString& path);
  void SelectFolderChanged(const QString& path);

 private:
  void OnSelectionChanged(const QItemSelection& selected);
  void OpenBranchesTo(const QModelIndex& index);
  void KeepInView(const QModelIndex& index, bool atTop);
  static QString Normalized(const QString& path);
  bool IsBelowRoot(const QString& path) const;

  // Destroyed in reverse order: the model's background thread stops before the icons go.
  std::unique_ptr<QAbstractFileIconProvider> icons_;
  std::unique_ptr<QFileSystemModel> model_;
  std::unique_ptr<QSortFilterProxyModel> order_;
  QTreeView* view_;
  QString rootFolder_;      // as given; empty for the file-system root
  QString rootPath_;        // the folder actually shown as root
  QString selectFolder_;    // the user's last choice
  QString knownSelection_;  // the selection the tree shows, by the user or the program
  bool selectingByProgram_ = false;
  // Folders arrive in the background and push the item the program showed out of
  // sight; it is kept in view until the user takes over the tree.
  QPersistentModelIndex keptInView_;
  bool keptAtTop_ = false;
  QTimer rescroll_;
  // Otherwise the row at the top of the view stays there while folders appear or vanish
  // above it, so nothing shifts under the mouse.
  QPersistentModelIndex topRow_;
  bool pendingTop_ = false;  // the row is put back once the view has laid out
  void RememberTopRow();
  void RestoreTopRow();
};

}  // namespace stratomat
