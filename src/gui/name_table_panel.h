#pragma once

#include <QWidget>

#include "ui/name_table.h"

class QPushButton;
class QTableWidget;

namespace stratomat {

// The table of the fifth choice, レイヤ名で: draws a NameTableEditor's rows (a kind and a
// target picker per row, the names as text) and passes each edit on to it, with the
// buttons that add, remove and reorder rows and read or write the CSV.
class NameTablePanel : public QWidget {
  Q_OBJECT

 public:
  explicit NameTablePanel(QWidget* parent = nullptr);

  void Show(const NameRuleTable& table);
  const NameTableEditor& Editor() const { return editor_; }

  QTableWidget* Table() const { return table_; }
  QPushButton* AddButton() const { return addButton_; }
  QPushButton* RemoveButton() const { return removeButton_; }
  QPushButton* UpButton() const { return upButton_; }
  QPushButton* DownButton() const { return downButton_; }
  QPushButton* ImportButton() const { return importButton_; }
  QPushButton* ExportButton() const { return exportButton_; }

 signals:
  // The user changed the table: the fifth choice becomes the chosen one.
  void Edited();

 private:
  void ShowRows(int selected);
  void Act(int (NameTableEditor::*action)(int));
  void ImportCsv();
  void ExportCsv();

  NameTableEditor editor_;
  bool showing_ = false;  // the table is being filled from the editor, not edited
  QTableWidget* table_;
  QPushButton* addButton_;
  QPushButton* removeButton_;
  QPushButton* upButton_;
  QPushButton* downButton_;
  QPushButton* importButton_;
  QPushButton* exportButton_;
};

}  // namespace stratomat
