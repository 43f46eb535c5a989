#pragma once

#include <QWidget>

#include "ui/name_table.h"
#include "ui/name_table_controller.h"

class QPushButton;
class QTableWidget;

namespace stratomat {

// The table of the fifth choice, レイヤ名で: draws the rows its NameTableController holds
// (a kind and a target picker per row, the names as text) and passes each edit on to it,
// with the buttons that add, remove and reorder rows and read or write the CSV.
class NameTablePanel : public QWidget, public NameTableView {
  Q_OBJECT

 public:
  explicit NameTablePanel(QWidget* parent = nullptr);
  // controller must outlive the panel.
  void SetController(NameTableController& controller) { controller_ = &controller; }

  const NameTableEditor& Editor() const { return controller_->Editor(); }

  QTableWidget* Table() const { return table_; }
  QPushButton* AddButton() const { return addButton_; }
  QPushButton* RemoveButton() const { return removeButton_; }
  QPushButton* UpButton() const { return upButton_; }
  QPushButton* DownButton() const { return downButton_; }
  QPushButton* ImportButton() const { return importButton_; }
  QPushButton* ExportButton() const { return exportButton_; }

  void ShowRows(const std::vector<NameRuleRow>& rows, int selected) override;
  void ShowRow(int row, const NameRuleRow& shown) override;

 private:
  NameTableController* controller_ = nullptr;
  bool showing_ = false;  // the table is being filled from the controller, not edited
  QTableWidget* table_;
  QPushButton* addButton_;
  QPushButton* removeButton_;
  QPushButton* upButton_;
  QPushButton* downButton_;
  QPushButton* importButton_;
  QPushButton* exportButton_;
};

}  // namespace stratomat
