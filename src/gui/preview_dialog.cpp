#include "gui/preview_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "gui/qt_text.h"
#include "gui/window_placement.h"

namespace stratomat {
namespace {

// Marks a line that spans the row; the view learns it once its file is opened.
constexpr int kSpannedRole = Qt::UserRole + 1;

struct Marks {
  QIcon failed;
  QIcon warning;
};

// Widest text per column, spanned lines left out: they take the whole row.
using Widths = std::array<int, kPreviewColumnCount>;

// indent: how far the view indents the row's first column, in pixels.
QTreeWidgetItem *ItemOf(const PreviewRow &row, const Marks &marks,
                        const QFontMetrics &metrics, Widths &widths, int indent,
                        int step) {
  auto *item = new QTreeWidgetItem;
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    const QString text = ToQString(row.cells[static_cast<std::size_t>(column)]);
    if (text.isEmpty())
      continue;
    item->setText(column, text);
    if (!row.spanned) {
      widths[static_cast<std::size_t>(column)] =
          std::max(widths[static_cast<std::size_t>(column)],
                   metrics.horizontalAdvance(text) +
                       (column == kPreviewName ? indent : 0));
    }
  }
  for (int column : {kPreviewDrawn, kPreviewInBlocks})
    item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  if (!row.cells[kPreviewOutcome].empty())
    item->setToolTip(kPreviewOutcome, item->text(kPreviewOutcome));
  if (!row.tip.empty())
    item->setToolTip(kPreviewName, ToQString(row.tip));
  if (row.failed) {
    item->setIcon(kPreviewName, marks.failed);
  } else if (row.warning) {
    item->setIcon(kPreviewName, marks.warning);
  }
  if (row.spanned)
    item->setData(kPreviewName, kSpannedRole, true);
  if (!row.children.empty()) {
    QList<QTreeWidgetItem *> children;
    children.reserve(static_cast<qsizetype>(row.children.size()));
    for (const PreviewRow &child : row.children)
      children.append(
          ItemOf(child, marks, metrics, widths, indent + step, step));
    item->addChildren(children);
  }
  return item;
}

} // namespace

PreviewDialog::PreviewDialog(const PreviewTable &table, QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("previewDialog"));
  setWindowTitle(ToQString(texts::kPreviewTitle));

  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("previewRows"));
  QStringList headings;
  for (const std::u16string &heading : table.headings)
    headings << ToQString(heading);
  rows_->setHeaderLabels(headings);
  rows_->headerItem()->setTextAlignment(kPreviewDrawn,
                                        Qt::AlignRight | Qt::AlignVCenter);
  rows_->headerItem()->setTextAlignment(kPreviewInBlocks,
                                        Qt::AlignRight | Qt::AlignVCenter);
  rows_->setRootIsDecorated(true);
  rows_->setUniformRowHeights(true);
  // Thousands of files: the items are made apart from the view and handed to it
  // at once, and the columns measured here, once, rather than by opening every
  // row in the view (which held a preview of 5,070 files for most of a minute).
  QStyle *style = QApplication::style();
  const Marks marks{style->standardIcon(QStyle::SP_MessageBoxCritical),
                    style->standardIcon(QStyle::SP_MessageBoxWarning)};
  const QFontMetrics metrics(rows_->font());
  Widths widths{};
  const int indentation = rows_->indentation();
  QList<QTreeWidgetItem *> items;
  items.reserve(static_cast<qsizetype>(table.rows.size()));
  for (const PreviewRow &row : table.rows)
    items.append(ItemOf(row, marks, metrics, widths, indentation, indentation));
  rows_->addTopLevelItems(items);
  // A line across its row is told to the view when its file opens: telling it
  // of every one up front costs a pass over all rows each.
  connect(rows_, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem *file) {
    for (int i = 0; i < file->childCount(); ++i) {
      QTreeWidgetItem *line = file->child(i);
      if (line->data(kPreviewName, kSpannedRole).toBool() &&
          !line->isFirstColumnSpanned()) {
        line->setFirstColumnSpanned(true);
      }
    }
  });
  // Every column as wide as its heading and its widest text, opened rows
  // included.
  const int margin =
      2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows_) +
           1) +
      4;
  const int icon =
      rows_->iconSize().isValid()
          ? rows_->iconSize().width()
          : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, rows_);
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    int width = widths[static_cast<std::size_t>(column)] + margin;
    // The first column holds the mark before its text.
    if (column == kPreviewName)
      width += icon + margin;
    rows_->setColumnWidth(
        column, std::max(width, rows_->header()->sectionSizeHint(column)));
  }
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
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(convertButton_);
  buttons->addWidget(closeButton_);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  layout->addWidget(rows_, 1);
  layout->addLayout(buttons);
  int columns =
      2 * rows_->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int column = 0; column < rows_->columnCount(); ++column)
    columns += rows_->columnWidth(column);
  const QMargins margins = layout->contentsMargins();
  resize(std::max(640, columns + margins.left() + margins.right()), 400);
}

void PreviewDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    PlaceDialog(this, storedSize_);
}

void PreviewDialog::done(int result) {
  storedSize_ = size();
  QDialog::done(result);
}

} // namespace stratomat
