#include "gui/preview_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/qt_text.h"
#include "gui/window_placement.h"

namespace stratomat {
namespace {

QTreeWidgetItem* ItemOf(const PreviewRow& row) {
  auto* item = new QTreeWidgetItem;
  for (int column = 0; column < kPreviewColumnCount; ++column) item->setText(column, ToQString(row.cells[column]));
  for (int column : {kPreviewDrawn, kPreviewInBlocks})
    item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  item->setToolTip(kPreviewOutcome, item->text(kPreviewOutcome));
  if (!row.tip.empty()) item->setToolTip(kPreviewName, ToQString(row.tip));
  QStyle* style = QApplication::style();
  if (row.failed) {
    item->setIcon(kPreviewName, style->standardIcon(QStyle::SP_MessageBoxCritical));
  } else if (row.warning) {
    item->setIcon(kPreviewName, style->standardIcon(QStyle::SP_MessageBoxWarning));
  }
  for (const PreviewRow& child : row.children) item->addChild(ItemOf(child));
  return item;
}

}  // namespace

PreviewDialog::PreviewDialog(const PreviewTable& table, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("previewDialog"));
  setWindowTitle(ToQString(texts::kPreviewTitle));

  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("previewRows"));
  QStringList headings;
  for (const std::u16string& heading : table.headings) headings << ToQString(heading);
  rows_->setHeaderLabels(headings);
  rows_->headerItem()->setTextAlignment(kPreviewDrawn, Qt::AlignRight | Qt::AlignVCenter);
  rows_->headerItem()->setTextAlignment(kPreviewInBlocks, Qt::AlignRight | Qt::AlignVCenter);
  rows_->setRootIsDecorated(true);
  rows_->setUniformRowHeights(true);
  for (const PreviewRow& row : table.rows) {
    QTreeWidgetItem* item = ItemOf(row);
    rows_->addTopLevelItem(item);
    for (int i = 0; i < item->childCount(); ++i) {
      if (row.children[static_cast<std::size_t>(i)].spanned) item->child(i)->setFirstColumnSpanned(true);
    }
  }
  // Every column as wide as its heading and its widest text, opened rows included.
  rows_->expandAll();
  for (int column = 0; column < rows_->columnCount(); ++column) rows_->resizeColumnToContents(column);
  rows_->collapseAll();
  rows_->header()->setStretchLastSection(false);

  summary_ = new QLabel(ToQString(table.summary), this);
  summary_->setObjectName(QStringLiteral("previewSummary"));
  summary_->setWordWrap(true);

  convertButton_ = new QPushButton(ToQString(texts::kPreviewConvert), this);
  convertButton_->setObjectName(QStringLiteral("previewConvertButton"));
  convertButton_->setEnabled(table.canConvert);
  connect(convertButton_, &QPushButton::clicked, this, &QDialog::accept);
  closeButton_ = new QPushButton(ToQString(texts::kPreviewClose), this);
  closeButton_->setObjectName(QStringLiteral("previewCloseButton"));
  closeButton_->setDefault(true);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(convertButton_);
  buttons->addWidget(closeButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(rows_, 1);
  layout->addLayout(buttons);
  int columns = 2 * rows_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int column = 0; column < rows_->columnCount(); ++column) columns += rows_->columnWidth(column);
  const QMargins margins = layout->contentsMargins();
  resize(std::max(640, columns + margins.left() + margins.right()), 400);
}

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) PlaceDialog(this, storedSize_);
}

void PreviewDialog::done(int result) {
  storedSize_ = size();
  QDialog::done(result);
}

}  // namespace stratomat
