/*
 * Shows a name table's rows in a report list and edits the selected row in a line of pickers and
 * text fields beneath it. NameRowList draws the rows and reports changes of selection.
 * NameTablePanel wires each control to its NameTableController, passing the list's selected index
 * with every edit, and redraws when the controller calls ShowRows or ShowRow. Both classes raise
 * showing_ while they fill controls themselves, so that their own updates are not sent back as
 * user edits. SetController must come before Create, because every handler dereferences
 * controller_.
 */
#include "win/name_table_panel.h"

#include <commctrl.h>

#include "win/dpi.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// The columns edited in free-text fields; kind and target use pickers instead, so loops over text
// fields go through this list and skip those two.
constexpr std::array<NameColumn, 4> kTextColumns{kNameGroup, kNameLayer, kNameNewName, kNameScale};

// The text of one cell. Kind indexes the kind items by its enum value; target is shifted by one,
// so target -1 shows the first item, 0 the second and 2 the fourth. Any other column gives empty
// text.
std::u16string CellOf(const NameRuleRow& row, NameColumn column) {
  switch (column) {
    case kNameKind:
      return NameKindItems()[static_cast<std::size_t>(row.kind)];
    case kNameGroup:
      return row.group;
    case kNameLayer:
      return row.layer;
    case kNameTarget:
      return NameTargetItems(row.kind)[static_cast<std::size_t>(row.target + 1)];
    case kNameNewName:
      return row.newName;
    case kNameScale:
      return row.scale;
    default:
      return {};
  }
}

}  // namespace

bool NameRowList::Create(HWND parent) {
  // Single selection in report view with unsortable headers; if the control cannot be made, no
  // columns are added and false tells the caller.
  if (!CreateControl(parent, WC_LISTVIEWW, u"",
                     WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                     WS_EX_CLIENTEDGE)) {
    return false;
  }
  ListView_SetExtendedListViewStyle(hwnd(), LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_GRIDLINES);
  // One width per column, in 96-dpi units, scaled to the window's dpi when each column is
  // inserted.
  constexpr std::array<int, kNameColumnCount> kWidths{70, 80, 110, 70, 100, 60};
  for (int column = 0; column < kNameColumnCount; ++column) {
    const std::wstring caption = Wide(NameColumnHeadings()[static_cast<std::size_t>(column)]);
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_WIDTH;
    heading.cx = Scale(kWidths[static_cast<std::size_t>(column)], Dpi());
    // LVCOLUMNW takes a non-const pointer; the list copies the caption on insert, so caption only
    // has to live through the call.
    heading.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_InsertColumn(hwnd(), column, &heading);
  }
  return true;
}

void NameRowList::ShowRows(const std::vector<NameRuleRow>& rows, int selected) {
  // Deleting, inserting and selecting items all raise LVN_ITEMCHANGED; the flag keeps onSelect
  // quiet until the list is whole, and the panel then refreshes its fields once.
  showing_ = true;
  ListView_DeleteAllItems(hwnd());
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    // Each line is inserted empty and then filled column by column by ShowRow.
    item.pszText = const_cast<wchar_t*>(L"");
    ListView_InsertItem(hwnd(), &item);
    ShowRow(row, rows[static_cast<std::size_t>(row)]);
  }
  Select(selected);
  showing_ = false;
}

void NameRowList::ShowRow(int row, const NameRuleRow& shown) {
  // Rewrites every column of one line, so a single edited row can be redrawn without rebuilding
  // the list.
  for (int column = 0; column < kNameColumnCount; ++column) {
    std::wstring text = Wide(CellOf(shown, static_cast<NameColumn>(column)));
    ListView_SetItemText(hwnd(), row, column, text.data());
  }
}

// The first selected line, or -1 when none is selected.
int NameRowList::Selected() const { return ListView_GetNextItem(hwnd(), -1, LVNI_SELECTED); }

void NameRowList::Select(int row) {
  // Index -1 clears selection and focus on every line first; a negative row then leaves nothing
  // selected.
  ListView_SetItemState(hwnd(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row < 0) return;
  ListView_SetItemState(hwnd(), row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Scrolls the chosen row into view when it lies outside the visible part of the list.
  ListView_EnsureVisible(hwnd(), row, FALSE);
}

int NameRowList::Count() const { return ListView_GetItemCount(hwnd()); }

std::u16string NameRowList::CellText(int row, NameColumn column) const {
  // Reads at most 511 characters; a longer cell comes back cut short.
  wchar_t text[512] = {};
  ListView_GetItemText(hwnd(), row, column, text, 512);
  return FromWide(text);
}

// 300 × 80 at 96 dpi, scaled to the window's dpi.
Extent NameRowList::MinSize() const { return {Scale(300, Dpi()), Scale(80, Dpi())}; }

bool NameRowList::OnNotify(const NMHDR* header, LRESULT* /*result*/) {
  // Changes made by ShowRows are skipped while showing_ is set.
  if (header->code != LVN_ITEMCHANGED || showing_) return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Only a change of the selected bit counts; focus or other state changes do not. Moving the
  // selection can notify once for the row losing it and once for the row gaining it.
  if (((change->uOldState ^ change->uNewState) & LVIS_SELECTED) && onSelect) onSelect();
  // Always false, so the notification is never consumed here.
  return false;
}

// fields_ holds one slot per column, but only the four text columns are created and used.
TextField& NameTablePanel::field(NameColumn column) { return fields_[static_cast<std::size_t>(column)]; }

void NameTablePanel::Create(HWND parent) {
  list_.Create(parent);
  // The editor follows the list: each change of selection reloads the fields from the controller's
  // rows.
  list_.onSelect = [this] { ShowSelected(); };
  tips_.Create(parent);
  tips_.Set(list_.hwnd(), texts::kNameTableHint);
  for (int column = 0; column < kNameColumnCount; ++column) {
    labels_[static_cast<std::size_t>(column)].Create(parent, NameColumnHeadings()[static_cast<std::size_t>(column)]);
  }
  // The wheel turning over the dialog scrolls it: a row's kind changes only by a picker
  // the user has clicked or tabbed to.
  kind_.Create(parent, NameKindItems(), true);
  kind_.onChoose = [this] {
    // Nothing chosen (-1) is ignored; otherwise the index is cast straight to the row kind.
    if (kind_.Selected() >= 0) controller_->SetKind(list_.Selected(), static_cast<NameRowKind>(kind_.Selected()));
  };
  // Starts with the Layer kind's targets; ShowSelected swaps in the items for each selected row's
  // kind.
  target_.Create(parent, NameTargetItems(NameRowKind::Layer));
  target_.onChoose = [this] { controller_->ChooseTarget(list_.Selected(), target_.Selected()); };
  target_.onType = [this] {
    // SetItems and Select in ShowSelected can raise typing events; showing_ keeps them from
    // reaching the controller.
    if (!showing_) controller_->TypeTarget(list_.Selected(), target_.Text());
  };
  for (const NameColumn column : kTextColumns) {
    field(column).Create(parent);
    // The column is captured by value so each field reports its own column; SetText during
    // ShowSelected is filtered out by showing_.
    field(column).onChange = [this, column] {
      if (!showing_) controller_->SetText(list_.Selected(), column, field(column).Text());
    };
  }
  add_.Create(parent, texts::kNameAddButton);
  // The selected index goes along as is and may be -1; the controller decides what each action
  // does with it.
  add_.onClick = [this] { controller_->Add(list_.Selected()); };
  remove_.Create(parent, texts::kNameRemoveButton);
  remove_.onClick = [this] { controller_->Remove(list_.Selected()); };
  up_.Create(parent, texts::kNameUpButton);
  up_.onClick = [this] { controller_->MoveUp(list_.Selected()); };
  down_.Create(parent, texts::kNameDownButton);
  down_.onClick = [this] { controller_->MoveDown(list_.Selected()); };
  import_.Create(parent, texts::kNameImportButton);
  import_.onClick = [this] { controller_->ImportCsv(); };
  export_.Create(parent, texts::kNameExportButton);
  export_.onClick = [this] { controller_->ExportCsv(); };
}

std::unique_ptr<LayoutItem> NameTablePanel::Layout() {
  // One cell per column, a label over its editor; the kind and target cells keep their natural
  // width (weight 0), and the text fields share the spare width (weight 1).
  auto editRow = MakeRow(4);
  for (int column = 0; column < kNameColumnCount; ++column) {
    auto cell = MakeColumn(2);
    cell->Add(Item(labels_[static_cast<std::size_t>(column)]));
    if (column == kNameKind) {
      cell->Add(Item(kind_));
    } else if (column == kNameTarget) {
      cell->Add(Item(target_));
    } else {
      cell->Add(Item(field(static_cast<NameColumn>(column)), 40));
    }
    editRow->Add(std::move(cell), column == kNameKind || column == kNameTarget ? 0 : 1);
  }
  // The trailing gap takes the spare width, so the row buttons sit together at the left.
  auto buttons = MakeRow(6);
  buttons->Add(Item(add_)).Add(Item(remove_)).Add(Item(up_)).Add(Item(down_)).Add(Gap(), 1);
  auto column = MakeColumn(4);
  // The list has weight 1 and takes the spare height; the edit row and the buttons keep theirs.
  column->Add(Item(list_), 1).Add(std::move(editRow)).Add(std::move(buttons));
  return column;
}

void NameTablePanel::ShowRows(const std::vector<NameRuleRow>& rows, int selected) {
  list_.ShowRows(rows, selected);
  // After rebuilding, the fields show whatever row the list now has selected.
  ShowSelected();
}

// Redraws only the list line; the fields are not reloaded, since they are where the edit came
// from.
void NameTablePanel::ShowRow(int row, const NameRuleRow& shown) { list_.ShowRow(row, shown); }

void NameTablePanel::ShowSelected() {
  // Set while the fields are filled, so their change handlers do not echo the shown values back as
  // edits.
  showing_ = true;
  const int row = list_.Selected();
  const std::vector<NameRuleRow>& rows = controller_->Editor().Rows();
  // False when nothing is selected or the list's index lies past the editor's rows.
  const bool any = row >= 0 && row < static_cast<int>(rows.size());
  // A default row when none is shown; its kind still picks the target items loaded below.
  const NameRuleRow shown = any ? rows[static_cast<std::size_t>(row)] : NameRuleRow{};
  kind_.Select(any ? static_cast<int>(shown.kind) : -1);
  kind_.SetEnabled(any);
  target_.SetItems(NameTargetItems(shown.kind));
  // A target not yet chosen leaves the field empty to type into.
  target_.Select(any && shown.target >= 0 ? shown.target + 1 : -1);
  target_.SetEnabled(any);
  for (const NameColumn column : kTextColumns) {
    field(column).SetText(any ? CellOf(shown, column) : u"");
    // A column that means nothing for the kind cannot be typed into.
    field(column).SetEnabled(any && NameColumnUsed(shown.kind, column));
  }
  // Remove and the moves need a row; Add stays enabled and gets -1 when nothing is selected.
  remove_.SetEnabled(any);
  up_.SetEnabled(any);
  down_.SetEnabled(any);
  showing_ = false;
}

}  // namespace stratomat::win
