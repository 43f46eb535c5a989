#pragma once

#include <QDialog>

#include "ui/name_inventory.h"

class QLabel;
class QTreeWidget;

namespace stratomat {

// The names the selected files give their layers and groups: draws the shared inventory
// table, sorted by name, then the most used first.
class InventoryDialog : public QDialog {
  Q_OBJECT

 public:
  InventoryDialog(const InventoryTable& table, QWidget* parent = nullptr);

  QTreeWidget* Rows() const { return rows_; }
  QLabel* Summary() const { return summary_; }

 private:
  QTreeWidget* rows_;
  QLabel* summary_;
};

}  // namespace stratomat
