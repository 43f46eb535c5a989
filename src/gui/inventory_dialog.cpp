/*
 * Shows an InventoryTable as a dialog: the table's headings label the tree's columns, each table
 * row becomes one flat tree row, and the summary sits below as selectable, wrapped text above a
 * single close button. The table is only read while the dialog is built; afterwards the tree and
 * label are reached through Rows() and Summary().
 */
#include "gui/inventory_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "ui/name_table.h"
#include "ui/preview_rows.h"

namespace stratomat {

InventoryDialog::InventoryDialog(const InventoryTable& table, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("inventoryDialog"));
  setWindowTitle(ToQString(texts::kInventoryTitle));
  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("inventoryRows"));
  // The rows never have children, so the branch column is dropped.
  rows_->setRootIsDecorated(false);
  rows_->setColumnCount(kInventoryColumnCount);
  QStringList headings;
  for (const std::u16string& heading : table.headings) headings << ToQString(heading);
  rows_->setHeaderLabels(headings);
  for (const auto& row : table.rows) {
    auto* item = new QTreeWidgetItem(rows_);
    // Each row is read for exactly kInventoryColumnCount cells, whatever its own length, so every
    // row must hold at least that many.
    for (int column = 0; column < kInventoryColumnCount; ++column) item->setText(column, ToQString(row[column]));
    item->setTextAlignment(kInventoryFiles, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kInventoryEntities, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Done after every row exists, so the widths fit the longest text in each column.
  rows_->header()->resizeSections(QHeaderView::ResizeToContents);
  summary_ = new QLabel(ToQString(table.summary), this);
  summary_->setObjectName(QStringLiteral("inventorySummary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(this);
  // The only button has the reject role, so it ends the dialog the same way Escape does.
  QPushButton* close = buttons->addButton(ToQString(texts::kPreviewClose), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("inventoryCloseButton"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rows_, 1);
  layout->addWidget(summary_);
  layout->addWidget(buttons);
  resize(640, 420);
}

}  // namespace stratomat
