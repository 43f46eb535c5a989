#include "gui/file_list.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/qt_text.h"

namespace stratomat {
namespace {

// Fitted columns are never wider than these, so one long name or memo leaves the rest
// in sight; the tooltip shows the whole text.
constexpr int kWidestFittedName = 320;
constexpr int kWidestFittedColumn = 200;

// Draws the cell borders of a report-style list.
class GridLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

// A row that sorts with the listing's own comparison, the same as the command line's.
class FileRowItem : public QTreeWidgetItem {
 public:
  explicit FileRowItem(const ListRow& row) : row_(row) {
    for (int column = 0; column < kColumnCount; ++column) setText(column, ToQString(row[column]));
    // A name that is not UTF-8 shows decoded from code page 932 and runs under its bytes.
    setText(kNameColumn, ToQString(ShownName(row)));
    setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    setToolTip(kNameColumn, text(kNameColumn));
    if (!row[kMemoColumn].empty()) setToolTip(kMemoColumn, text(kMemoColumn));
  }

  const std::u16string& Name() const { return row_[kNameColumn]; }

  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : kNameColumn;
    return CompareRows(row_, static_cast<const FileRowItem&>(other).row_, SortState{column, false}) < 0;
  }

 private:
  ListRow row_;
};

}  // namespace

FileList::FileList(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("fileList"));
  setColumnCount(kColumnCount);
  QStringList captions;
  for (int column = 0; column < kColumnCount; ++column) captions << ToQString(ColumnCaption(column));
  setHeaderLabels(captions);
  headerItem()->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new GridLineDelegate(this));
  setTextElideMode(Qt::ElideMiddle);  // both the start and the extension of a name stay
  // Sorting follows SortState on header clicks rather than the view's own toggling.
  setSortingEnabled(false);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(true);
  header()->setStretchLastSection(false);
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  ApplySort();
}

void FileList::ShowRows(const std::vector<ListRow>& rows) {
  clear();
  AddRows(rows);
  FitColumns();
}

void FileList::AddRows(const std::vector<ListRow>& rows) {
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const ListRow& row : rows) items << new FileRowItem(row);
  addTopLevelItems(items);
  ApplySort();
}

void FileList::SortByColumn(int column) {
  sort_.ColumnClick(column);
  ApplySort();
}

void FileList::ApplySort() {
  const Qt::SortOrder order = sort_.descending ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (sort_.column >= 0) sortItems(sort_.column, order);
  header()->setSortIndicator(sort_.column, order);
}

std::vector<std::u16string> FileList::SelectedNames() const {
  std::vector<std::u16string> names;
  for (int row = 0; row < topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = topLevelItem(row);
    if (item->isSelected()) names.push_back(static_cast<const FileRowItem*>(item)->Name());
  }
  return names;
}

void FileList::SetColumnWidths(const std::array<int, kColumnCount>& widths) {
  for (int column = 0; column < kColumnCount; ++column) {
    setColumnWidth(column, std::max(widths[column], header()->sectionSizeHint(column)));
  }
}

void FileList::FitColumns() {
  for (int column = 0; column < kColumnCount; ++column) {
    // Room for the caption and the sort arrow, even in an empty list.
    const int caption = header()->sectionSizeHint(column);
    const int contents = sizeHintForColumn(column);
    const int widest = column == kNameColumn ? kWidestFittedName : kWidestFittedColumn;
    setColumnWidth(column, std::min(std::max(caption, contents), std::max(caption, widest)));
  }
}

}  // namespace stratomat
