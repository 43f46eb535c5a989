#include "gui/name_table_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/guarded_combo_box.h"
#include "gui/message_boxes.h"
#include "gui/qt_text.h"

namespace stratomat {
namespace {

QPushButton* MakeButton(const char* name, const char16_t* caption, QWidget* parent) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The wheel turning over the table scrolls it: a row's kind or target changes only by
// a picker the user has clicked or tabbed to.
QComboBox* Picker(const std::vector<std::u16string>& items, int current) {
  auto* box = new GuardedComboBox;
  for (const std::u16string& item : items) box->addItem(ToQString(item));
  box->setCurrentIndex(current);
  return box;
}

QString CsvFilter() { return ToQString(texts::kNameCsvKind) + QStringLiteral(" (*.csv);;") + QStringLiteral("* (*)"); }

}  // namespace

NameTablePanel::NameTablePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("nameTablePanel"));
  table_ = new QTableWidget(0, kNameColumnCount, this);
  table_->setObjectName(QStringLiteral("nameTable"));
  QStringList headings;
  for (const std::u16string& heading : NameColumnHeadings()) headings << ToQString(heading);
  table_->setHorizontalHeaderLabels(headings);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(kNameKind, 80);
  table_->setColumnWidth(kNameTarget, 90);
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (showing_) return;
    editor_.SetText(item->row(), static_cast<NameColumn>(item->column()), ToText(item->text()));
    emit Edited();
  });

  addButton_ = MakeButton("nameAddButton", texts::kNameAddButton, this);
  connect(addButton_, &QPushButton::clicked, this, [this] { Act(&NameTableEditor::Add); });
  removeButton_ = MakeButton("nameRemoveButton", texts::kNameRemoveButton, this);
  connect(removeButton_, &QPushButton::clicked, this, [this] { Act(&NameTableEditor::Remove); });
  upButton_ = MakeButton("nameUpButton", texts::kNameUpButton, this);
  connect(upButton_, &QPushButton::clicked, this, [this] { Act(&NameTableEditor::MoveUp); });
  downButton_ = MakeButton("nameDownButton", texts::kNameDownButton, this);
  connect(downButton_, &QPushButton::clicked, this, [this] { Act(&NameTableEditor::MoveDown); });
  importButton_ = MakeButton("nameImportButton", texts::kNameImportButton, this);
  connect(importButton_, &QPushButton::clicked, this, [this] { ImportCsv(); });
  exportButton_ = MakeButton("nameExportButton", texts::kNameExportButton, this);
  connect(exportButton_, &QPushButton::clicked, this, [this] { ExportCsv(); });

  // The CSV buttons are placed by the dialog, beside the choice's caption.
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {addButton_, removeButton_, upButton_, downButton_}) buttons->addWidget(button);
  buttons->addStretch(1);
  table_->setToolTip(ToQString(texts::kNameTableHint));
  table_->setMinimumHeight(40);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
}

void NameTablePanel::Show(const NameRuleTable& table) {
  editor_.Show(table);
  ShowRows(editor_.Rows().empty() ? -1 : 0);
}

void NameTablePanel::ShowRows(int selected) {
  showing_ = true;
  const std::vector<NameRuleRow>& rows = editor_.Rows();
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const NameRuleRow& r = rows[row];
    QComboBox* kind = Picker(NameKindItems(), static_cast<int>(r.kind));
    connect(kind, &QComboBox::activated, this, [this, row](int item) {
      const bool focused = table_->cellWidget(row, kNameKind)->hasFocus();
      editor_.SetKind(row, static_cast<NameRowKind>(item));
      ShowRows(row);
      // The row's pickers are new: the next arrow key goes on where the last one went.
      if (focused) table_->cellWidget(row, kNameKind)->setFocus(Qt::OtherFocusReason);
      emit Edited();
    });
    table_->setCellWidget(row, kNameKind, kind);
    QComboBox* target = Picker(NameTargetItems(r.kind), r.target + 1);
    target->setMaxVisibleItems(17);
    connect(target, &QComboBox::activated, this, [this, row](int item) {
      editor_.ChooseTarget(row, item);
      emit Edited();
    });
    table_->setCellWidget(row, kNameTarget, target);
    const std::array<std::pair<NameColumn, const std::u16string*>, 4> texts{
        {{kNameGroup, &r.group}, {kNameLayer, &r.layer}, {kNameNewName, &r.newName}, {kNameScale, &r.scale}}};
    for (const auto& [column, text] : texts) {
      auto* item = new QTableWidgetItem(ToQString(*text));
      // A column that means nothing for the kind cannot be typed into.
      if (!NameColumnUsed(r.kind, column)) item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      table_->setItem(row, column, item);
    }
  }
  if (selected >= 0) table_->selectRow(selected);
  showing_ = false;
}

void NameTablePanel::Act(int (NameTableEditor::*action)(int)) {
  const int selected = (editor_.*action)(table_->currentRow());
  ShowRows(selected);
  emit Edited();
}

void NameTablePanel::ImportCsv() {
  const QString path =
      QFileDialog::getOpenFileName(this, ToQString(texts::kNameImportTitle), QDir::homePath(), CsvFilter());
  if (path.isEmpty()) return;
  NameRuleTable table;
  std::u16string problem;
  if (!ReadNameTableFile(ToText(path), table, &problem)) {
    ShowErrorBox(this, ToQString(problem));
    return;
  }
  Show(table);
  emit Edited();
}

void NameTablePanel::ExportCsv() {
  const std::vector<std::u16string> problems = editor_.Problems();
  if (!problems.empty()) {
    ShowErrorBox(this, ToQString(NameTableProblemsText(problems)));
    return;
  }
  QFileDialog chooser(this, ToQString(texts::kNameExportTitle), QDir::homePath(), CsvFilter());
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setDefaultSuffix(QStringLiteral("csv"));
  chooser.selectFile(ToQString(texts::kNameExportFileName));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const QString path = chooser.selectedFiles().first();
  if (!WriteNameTableFile(ToText(path), editor_.Table())) {
    ShowErrorBox(this, ToQString(NameTableNotSavedText(ToText(path))));
  }
}

}  // namespace stratomat
