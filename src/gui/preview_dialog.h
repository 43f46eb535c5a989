#pragma once

#include <QDialog>
#include <QSize>

#include "ui/preview_rows.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace stratomat {

// What a run would do, before anything is written: draws the shared preview table, one
// row per selected file with the entities it would move, expandable per layer pair,
// files that cannot be converted and moves into a group of another scale marked.
// Accepting it (its 変換 button) asks the window to convert the same files.
class PreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PreviewDialog(const PreviewTable& table, QWidget* parent = nullptr);

  QTreeWidget* Rows() const { return rows_; }
  QLabel* Summary() const { return summary_; }
  QPushButton* ConvertButton() const { return convertButton_; }
  QPushButton* CloseButton() const { return closeButton_; }

  // The size to open at (the last one); none for the default.
  void SetStoredSize(const QSize& size) { storedSize_ = size; }
  QSize StoredSize() const { return storedSize_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QTreeWidget* rows_;
  QLabel* summary_;
  QPushButton* convertButton_;
  QPushButton* closeButton_;
  QSize storedSize_;
};

}  // namespace stratomat
