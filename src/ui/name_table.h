#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/name_rules.h"

namespace stratomat {

// The table editor of the fifth choice, レイヤ名で: rows a user adds, fills, reorders and
// removes, each a rule by layer name, by group name, or the default target. Windows draw
// the rows and pass on what the user types and picks; only a table without problems
// leaves the editor.
enum class NameRowKind { Layer, Group, Default };

struct NameRuleRow {
  NameRowKind kind = NameRowKind::Layer;
  std::u16string group;  // layer rows: the group scope (empty, 0-F, or a name); group rows: the name pattern
  std::u16string layer;  // layer rows: the name pattern ("*", "?")
  // Layer and default rows: the layer code (group * 16 + layer); group rows: the group;
  // -1 until picked.
  int target = -1;
  std::u16string newName;
  std::u16string scale;  // group rows: the denominator ("100" for 1/100); empty keeps it
  // The target of the other sort (a group for layer and default rows, a layer code for
  // group rows), kept while the kind is changed so that changing it back restores it.
  int keptTarget = -1;
  bool operator==(const NameRuleRow&) const = default;
};

enum NameColumn { kNameKind, kNameGroup, kNameLayer, kNameTarget, kNameNewName, kNameScale, kNameColumnCount };

// The headings over the columns, and the items of the kind picker (NameRowKind order).
const std::vector<std::u16string>& NameColumnHeadings();
const std::vector<std::u16string>& NameKindItems();
// The target picker's items: "（未指定）", then "0-0" … "F-F" for layer and default rows
// or "0" … "F" for group rows; item = target + 1.
const std::vector<std::u16string>& NameTargetItems(NameRowKind kind);
// The item a target typed whole names: "2-3", "23", "２－３", "b" for a group row; 0
// (none) for anything that is not a whole target of the kind, such as "2" or "2-" on
// the way to "2-3".
int NameTargetItemOf(NameRowKind kind, const std::u16string& text);
// Whether a column means something for a kind (the scale only for group rows).
bool NameColumnUsed(NameRowKind kind, NameColumn column);

class NameTableEditor {
 public:
  // Rule lines in the table become row numbers: layer rules, group rules, the default.
  void Show(const NameRuleTable& table);
  const std::vector<NameRuleRow>& Rows() const { return rows_; }

  // Each answers the row to select afterwards (-1: none).
  int Add(int selected);  // a layer row below the selected one, or at the end
  int Remove(int row);
  int MoveUp(int row);
  int MoveDown(int row);

  // A target that no longer fits is put aside and comes back with its kind: an arrow key
  // or the wheel passing over the kind costs nothing.
  void SetKind(int row, NameRowKind kind);
  void SetText(int row, NameColumn column, const std::u16string& text);
  void ChooseTarget(int row, int item);
  void TypeTarget(int row, const std::u16string& text);

  // One line per problem ("3行目：移動先を選んでください"); empty when the table is whole.
  std::vector<std::u16string> Problems() const;
  // The rows as rules, each carrying its row number (1 for the first) as its line.
  // Only meaningful without problems.
  NameRuleTable Table() const;

  // A name-rules CSV replaces the rows, or changes nothing and answers why not (its bad
  // lines by number).
  std::u16string Import(std::string_view utf8);

 private:
  std::vector<NameRuleRow> rows_;
};

// What a window holds of the fifth choice: whether it is chosen (in place of the four
// modes, which keep their rules) and its table.
struct NameRuleChoice {
  bool chosen = false;
  NameRuleTable table;
};

// Where the window keeps its name table: beside the settings file ("x.dat" keeps it in
// "x_names.csv"), never inside it.
std::u16string NameTableFileBeside(const std::u16string& settingsFile);

// Reads a name-rules CSV. False with the reason in Japanese (the file's bad lines by
// number) when it cannot be read or holds a bad row; table is then left as it was.
[[nodiscard]] bool ReadNameTableFile(const std::u16string& path, NameRuleTable& table, std::u16string* problem);
// Writes the table as CSV, durably; false when it could not be written.
[[nodiscard]] bool WriteNameTableFile(const std::u16string& path, const NameRuleTable& table);

namespace texts {
inline constexpr char16_t kByNamesCaption[] = u"レイヤ名で";
inline constexpr char16_t kNameAddButton[] = u"行を追加";
inline constexpr char16_t kNameRemoveButton[] = u"行を削除";
inline constexpr char16_t kNameUpButton[] = u"上へ";
inline constexpr char16_t kNameDownButton[] = u"下へ";
inline constexpr char16_t kNameImportButton[] = u"CSV読込...";
inline constexpr char16_t kNameExportButton[] = u"CSV保存...";
inline constexpr char16_t kNameCsvKind[] = u"レイヤ名の規則 (CSV)";
inline constexpr char16_t kNameImportTitle[] = u"レイヤ名の規則を読み込む";
inline constexpr char16_t kNameExportTitle[] = u"レイヤ名の規則を保存";
inline constexpr char16_t kNameExportFileName[] = u"レイヤ名の規則.csv";
inline constexpr char16_t kNameTableHint[] =
    u"ファイルごとに、そのレイヤ名・グループ名で移動先を決めます。上の行から順に調べ、最初に一致した行で移動します。名"
    u"前には * と ? が使えます。";
inline constexpr char16_t kNameTableEmpty[] =
    u"レイヤ名の規則がありません。変換設定の「レイヤ名で」で規則を追加してください。";
inline constexpr char16_t kInventoryButton[] = u"レイヤ名一覧";
inline constexpr char16_t kInventoryTitle[] = u"選択したファイルのレイヤ名";
}  // namespace texts

// The table kept beside the settings file could not be read at start: the window keeps
// the file as it is and starts with an empty table.
std::u16string NameTableNotLoadedText(const std::u16string& path, const std::u16string& problem);
std::u16string NameTableNotSavedText(const std::u16string& path);
std::u16string NameTableProblemsText(const std::vector<std::u16string>& problems);

}  // namespace stratomat
