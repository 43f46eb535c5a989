/*
 * Draws the name-rule table in a QTableWidget and routes every edit to the controller. Text edits
 * go through itemChanged, kind and target through per-row pickers, and the row buttons pass the
 * current row. The controller answers by calling ShowRows to rebuild the whole table or ShowRow to
 * refresh one row. showing_ is set across both, so the itemChanged signals these fills raise are
 * not sent back as edits. SetController must be called before the user can edit anything, since
 * every handler calls through controller_.
 */
#include "gui/name_table_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "gui/guarded_combo_box.h"
#include "gui/qt_text.h"

namespace stratomat {
namespace {

QPushButton* MakeButton(const char* name, const char16_t* caption, QWidget* parent) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // With auto-default off, a focused button does not become the one Enter presses.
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

using TextCell = std::pair<NameColumn, const std::u16string*>;
// The four text columns, each with a pointer into row, so the array is usable only while row
// lives. Kind and target are pickers, not text cells, and are not in it.
std::array<TextCell, 4> TextCells(const NameRuleRow& row) {
  return {{{kNameGroup, &row.group}, {kNameLayer, &row.layer}, {kNameNewName, &row.newName}, {kNameScale, &row.scale}}};
}

}  // namespace

NameTablePanel::NameTablePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("nameTablePanel"));
  // The table starts with no rows; ShowRows sets the count.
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
    // Only user edits reach the controller: fills done by ShowRows and ShowRow run with showing_
    // set and are dropped here.
    if (!showing_) controller_->SetText(item->row(), static_cast<NameColumn>(item->column()), ToText(item->text()));
  });

  addButton_ = MakeButton("nameAddButton", texts::kNameAddButton, this);
  // currentRow is -1 when no row is current, and the controller is handed that value as it is.
  connect(addButton_, &QPushButton::clicked, this, [this] { controller_->Add(table_->currentRow()); });
  removeButton_ = MakeButton("nameRemoveButton", texts::kNameRemoveButton, this);
  connect(removeButton_, &QPushButton::clicked, this, [this] { controller_->Remove(table_->currentRow()); });
  upButton_ = MakeButton("nameUpButton", texts::kNameUpButton, this);
  connect(upButton_, &QPushButton::clicked, this, [this] { controller_->MoveUp(table_->currentRow()); });
  downButton_ = MakeButton("nameDownButton", texts::kNameDownButton, this);
  connect(downButton_, &QPushButton::clicked, this, [this] { controller_->MoveDown(table_->currentRow()); });
  importButton_ = MakeButton("nameImportButton", texts::kNameImportButton, this);
  connect(importButton_, &QPushButton::clicked, this, [this] { controller_->ImportCsv(); });
  exportButton_ = MakeButton("nameExportButton", texts::kNameExportButton, this);
  connect(exportButton_, &QPushButton::clicked, this, [this] { controller_->ExportCsv(); });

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

void NameTablePanel::ShowRows(const std::vector<NameRuleRow>& rows, int selected) {
  showing_ = true;
  // Each row's pickers and items are made anew below. setCellWidget and setItem replace whatever
  // the row held before.
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const NameRuleRow& r = rows[static_cast<std::size_t>(row)];
    QComboBox* kind = Picker(NameKindItems(), static_cast<int>(r.kind));
    // row is captured by value, so this handler is tied to its line only until the next ShowRows
    // replaces the picker.
    connect(kind, &QComboBox::activated, this, [this, row](int item) {
      // Focus is read before SetKind, whose redraw can replace this picker. The cell widget is
      // then fetched again rather than reusing the old one.
      const bool focused = table_->cellWidget(row, kNameKind)->hasFocus();
      controller_->SetKind(row, static_cast<NameRowKind>(item));
      // The row's pickers are new: the next arrow key goes on where the last one went.
      if (focused) table_->cellWidget(row, kNameKind)->setFocus(Qt::OtherFocusReason);
    });
    table_->setCellWidget(row, kNameKind, kind);
    // Picker items are one ahead of targets: item 0 stands before the first target. A target of -1
    // shows item 0 and a target of 2 shows item 3. ChooseTarget receives the raw item index.
    QComboBox* target = Picker(NameTargetItems(r.kind), r.target + 1);
    target->setMaxVisibleItems(17);
    connect(target, &QComboBox::activated, this, [this, row](int item) { controller_->ChooseTarget(row, item); });
    table_->setCellWidget(row, kNameTarget, target);
    for (const auto& [column, text] : TextCells(r)) {
      auto* item = new QTableWidgetItem(ToQString(*text));
      // A column that means nothing for the kind cannot be typed into.
      if (!NameColumnUsed(r.kind, column)) item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      table_->setItem(row, column, item);
    }
  }
  // A negative selected leaves no row selected.
  if (selected >= 0) table_->selectRow(selected);
  showing_ = false;
}

void NameTablePanel::ShowRow(int row, const NameRuleRow& shown) {
  // The row's cells and pickers stay: one of them is being edited.
  showing_ = true;
  // qobject_cast gives null when the cell holds no combo box, and the target is then left alone.
  if (auto* target = qobject_cast<QComboBox*>(table_->cellWidget(row, kNameTarget))) {
    if (target->currentIndex() != shown.target + 1) target->setCurrentIndex(shown.target + 1);
  }
  for (const auto& [column, text] : TextCells(shown)) {
    QTableWidgetItem* item = table_->item(row, column);
    // Only cells whose text differs are rewritten; a cell already showing the right text is not
    // touched.
    if (item && item->text() != ToQString(*text)) item->setText(ToQString(*text));
  }
  showing_ = false;
}

}  // namespace stratomat
