#include "ui/name_table_edit.h"

#include <vector>

namespace stratomat {
namespace {

bool InRange(int value) { return value >= 0 && value <= 15; }

// The editor's row of the index-th rule of a kind, or -1.
int RowOf(const NameTableEditor& editor, NameRowKind kind, int index) {
  const std::vector<NameRuleRow>& rows = editor.Rows();
  int seen = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].kind == kind && seen++ == index) return static_cast<int>(row);
  }
  return -1;
}

int TargetItem(NameRowKind kind, int group, int layer) {
  return (kind == NameRowKind::Group ? group : group * 16 + layer) + 1;
}

// The table takes the editor's rows only when they make a whole table.
bool TakeBack(const NameTableEditor& editor, NameRuleTable& table) {
  if (!editor.Problems().empty()) return false;
  table = editor.Table();
  return true;
}

}  // namespace

bool RemoveNameRule(NameRuleTable& table, NameRowKind kind, int index) {
  NameTableEditor editor;
  editor.Show(table);
  const int row = RowOf(editor, kind, index);
  if (row < 0) return false;
  editor.Remove(row);
  return TakeBack(editor, table);
}

bool MoveNameRule(NameRuleTable& table, NameRowKind kind, int index, int by) {
  NameTableEditor editor;
  editor.Show(table);
  int row = RowOf(editor, kind, index);
  if (row < 0 || RowOf(editor, kind, index + by) < 0) return false;
  for (; by < 0; ++by) row = editor.MoveUp(row);
  for (; by > 0; --by) row = editor.MoveDown(row);
  return TakeBack(editor, table);
}

bool SetNameRuleTarget(NameRuleTable& table, NameRowKind kind, int index, int group, int layer) {
  if (!InRange(group) || (kind != NameRowKind::Group && !InRange(layer))) return false;
  NameTableEditor editor;
  editor.Show(table);
  const int row = RowOf(editor, kind, index);
  if (row < 0) return false;
  editor.ChooseTarget(row, TargetItem(kind, group, layer));
  return TakeBack(editor, table);
}

bool AddLayerNameRule(NameRuleTable& table, const std::u16string& pattern, int group, int layer) {
  if (!InRange(group) || !InRange(layer)) return false;
  NameTableEditor editor;
  editor.Show(table);
  const int row = editor.Add(-1);
  editor.SetText(row, kNameLayer, pattern);
  editor.ChooseTarget(row, TargetItem(NameRowKind::Layer, group, layer));
  return TakeBack(editor, table);
}

}  // namespace stratomat
