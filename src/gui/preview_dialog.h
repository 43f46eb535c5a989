#pragma once

#include <QDialog>

#include "app/conversion_run.h"

class QTreeWidget;

namespace stratomat {

// What a run would do, before anything is written: one row per selected file with the
// entities it would move, expandable per layer pair, files with moves into a group of
// another scale marked. Accepting it (its 変換 button) asks the window to convert the
// same files.
class PreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PreviewDialog(const RunReport& report, QWidget* parent = nullptr);

  QTreeWidget* Rows() const { return rows_; }

 private:
  QTreeWidget* rows_;
};

}  // namespace stratomat
