#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QFileSystemModel;
class QItemSelection;
class QTreeView;

namespace stratomat {

// The folder tree of the left pane: the file system's folders (no files), from which the
// user picks the source folder. The owner polls SelectFolder(); a folder chosen by the
// program through SetSelectFolder is shown but not reported as the user's choice.
class TplExplorerFolderTree : public QWidget {
  Q_OBJECT

 public:
  explicit TplExplorerFolderTree(QWidget* parent = nullptr);

  // Shows the folders below path, the root shown open; empty means the file-system root.
  // A path that is not an existing folder, or the root already shown, changes nothing.
  void SetRootFolder(const QString& path);
  QString RootFolder() const { return rootFolder_; }

  // Selects an existing folder below the root and opens the branches down to it. An
  // empty or missing path, a path outside the root, or the folder already selected
  // changes nothing. SelectFolder() keeps its value.
  void SetSelectFolder(const QString& path);

  // The folder the user selected last; empty until the user selects one.
  QString SelectFolder() const { return selectFolder_; }

  // Called around the main window's modal dialog. The tree needs no idle hook of its
  // own on Qt's event loop, so there is nothing to stop.
  void IdleStop() {}
  void IdleRestart() {}

  QTreeView* view() const { return view_; }

 signals:
  void RootFolderChanged(const QString& path);
  void SelectFolderChanged(const QString& path);

 private:
  void OnSelectionChanged(const QItemSelection& selected);
  static QString Normalized(const QString& path);
  bool IsBelowRoot(const QString& path) const;

  QFileSystemModel* model_;
  QTreeView* view_;
  QString rootFolder_;      // as given; empty for the file-system root
  QString rootPath_;        // the folder actually shown as root
  QString selectFolder_;    // the user's last choice
  QString knownSelection_;  // the selection the tree shows, by the user or the program
  bool selectingByProgram_ = false;
  bool keepSelectionInView_ = false;  // until the user acts on the tree
  QTimer scrollToSelection_;
};

}  // namespace stratomat
