#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/name_rules.h"
#include "util/io_error.h"

// A table of name rules as a file of its own: CSV in UTF-8 with a byte-order mark, under a
// header line that names its columns in Japanese, so that a spreadsheet opens, edits and
// saves it. Columns (any order; the last three only inform, as `names --csv` fills them):
//   種類          レイヤ, グループ or 既定 (the default target)
//   グループ      layer rows: the group scope (empty for any, 0-F, or a group name
//                 pattern); group rows: the group name pattern
//   レイヤ名      layer rows: the layer name pattern ("*", "?")
//   移動先グループ, 移動先レイヤ   0-F; a row with both empty is not a rule yet
//   新しい名前    optional: the name the target takes
//   縮尺          group rows, optional: the target group's scale (100 for 1/100)
//   元の位置, ファイル数, 図形数
namespace stratomat {

struct NameTableError {
  int line = 0;
  std::string reason;    // English, for the command line
  std::u16string cause;  // Japanese, for the window and the page
};

struct NameTableRead {
  NameRuleTable table;
  std::vector<NameTableError> errors;  // any error refuses the whole table
};

[[nodiscard]] NameTableRead ReadNameRuleCsv(std::string_view utf8);

// A table file read whole and then as ReadNameRuleCsv; a file over 16 MB is no table a
// person wrote and is not read. False with the cause when the file cannot be read.
[[nodiscard]] bool ReadNameRuleFile(const std::u16string& path, NameTableRead& read, IoError* error);

// The file's first line (with the byte-order mark) and one line per rule.
std::string NameRuleCsvHeader();
std::string NameRuleCsv(const NameRuleTable& table);

// A group's scale as the table holds it: a positive plain decimal ("100" for 1/100,
// "2.5"), read alike in every locale; nothing for any other text.
std::optional<double> ScaleFromText(const std::u16string& text);
std::u16string ScaleCellText(double scale);

// One row as names --csv writes it: a layer or group still without its target.
struct NameTableRow {
  bool group = false;
  std::u16string groupText;  // scope or group name
  std::u16string layerName;
  std::u16string where;  // the group-layers it is found on ("0-F 2-8")
  int files = 0;
  long long entities = 0;
};
std::string NameTableRowCsv(const NameTableRow& row);

}  // namespace stratomat
