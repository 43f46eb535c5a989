/*
 * Backs the name-rule table of the fifth choice: fixed headings and picker items, turning typed
 * targets into picker items, and which columns each row kind uses. NameTableEditor keeps rows as
 * edited texts plus a target code. Show fills the rows from rules, the edit calls ignore rows out
 * of range and answer which row to select, Problems checks the rows, and Table turns them back
 * into rules numbered by row. The file helpers read and write the table as CSV beside the settings
 * file and word the messages about it.
 */
#include "ui/name_table.h"

#include <algorithm>

#include "rules/name_rules_csv.h"
#include "texts/texts_ja.h"
#include "util/file_io.h"
#include "util/io_error.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

// Item 0 means unspecified, so item = code + 1. Layer codes 0 to 255 read as group digit, then
// layer digit: code 35 gives "2-3". Group items are the 16 single digits.
std::vector<std::u16string> TargetItems(bool layers) {
  std::vector<std::u16string> items{u"（未指定）"};
  for (int code = 0; code < (layers ? 256 : 16); ++code) {
    items.push_back(layers ? std::u16string{kHex[code / 16], u'-', kHex[code % 16]} : std::u16string(1, kHex[code]));
  }
  return items;
}

std::u16string LineText(int line, const std::u16string& what) { return IntToText(line) + u"行目：" + what; }

// An empty answer means the read had no bad lines; callers treat it as success.
std::u16string ReadProblems(const NameTableRead& read) {
  if (read.errors.empty()) return u"";
  std::vector<std::u16string> lines;
  for (const NameTableError& e : read.errors) lines.push_back(LineText(e.line, e.cause));
  return NameTableProblemsText(lines);
}

}  // namespace

const std::vector<std::u16string>& NameColumnHeadings() {
  static const std::vector<std::u16string> headings{u"種類",   u"グループ",   u"レイヤ名",
                                                    u"移動先", u"新しい名前", u"縮尺"};
  return headings;
}

const std::vector<std::u16string>& NameKindItems() {
  static const std::vector<std::u16string> items{u"レイヤ", u"グループ", u"既定"};
  return items;
}

const std::vector<std::u16string>& NameTargetItems(NameRowKind kind) {
  static const std::vector<std::u16string> layers = TargetItems(true), groups = TargetItems(false);
  return kind == NameRowKind::Group ? groups : layers;
}

// Normalizes first: full-width ASCII becomes ASCII, dash look-alikes become '-', blanks are
// dropped and lowercase becomes uppercase. So "２－３" becomes "2-3".
int NameTargetItemOf(NameRowKind kind, const std::u16string& text) {
  std::u16string plain;
  for (char16_t c : text) {
    if (c >= u'！' && c <= u'～') c = static_cast<char16_t>(c - u'！' + u'!');  // full width
    if (c == u'−' || c == u'‐' || c == u'ー' || c == u'ｰ') c = u'-';            // what an IME may make of "-"
    if (c == u' ' || c == u'\u3000' || c == u'\t') continue;
    plain.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c);
  }
  const auto digit = [](char16_t c) {
    const char16_t* found = std::char_traits<char16_t>::find(kHex, 16, c);
    return found ? static_cast<int>(found - kHex) : -1;
  };
  // A group row needs exactly one hex digit: "b" becomes "B", which is item 11 + 1 = 12.
  if (kind == NameRowKind::Group) return plain.size() == 1 && digit(plain[0]) >= 0 ? digit(plain[0]) + 1 : 0;
  // The dash is optional, so "2-3" and "23" both become "23", which is item 2 * 16 + 3 + 1 = 36.
  if (plain.size() == 3 && plain[1] == u'-') plain.erase(1, 1);
  if (plain.size() != 2 || digit(plain[0]) < 0 || digit(plain[1]) < 0) return 0;
  return digit(plain[0]) * 16 + digit(plain[1]) + 1;
}

bool NameColumnUsed(NameRowKind kind, NameColumn column) {
  switch (column) {
    case kNameGroup:
      return kind != NameRowKind::Default;
    case kNameLayer:
      return kind == NameRowKind::Layer;
    case kNameNewName:
      return kind != NameRowKind::Default;
    case kNameScale:
      return kind == NameRowKind::Group;
    default:
      return true;
  }
}

// Layer rules come first, then group rules, then the default. This order fixes the row numbers
// that Table later gives as lines. Layer targets are packed as lgrp * 16 + lay.
void NameTableEditor::Show(const NameRuleTable& table) {
  rows_.clear();
  for (const LayerNameRule& rule : table.layers) {
    rows_.push_back({NameRowKind::Layer, rule.groupScope, rule.pattern, rule.target.lgrp * 16 + rule.target.lay,
                     rule.newName, u""});
  }
  for (const GroupNameRule& rule : table.groups) {
    rows_.push_back({NameRowKind::Group, rule.pattern, u"", rule.targetGroup, rule.newName,
                     rule.scale ? ScaleCellText(*rule.scale) : u""});
  }
  if (table.defaultTarget) {
    rows_.push_back(
        {NameRowKind::Default, u"", u"", table.defaultTarget->lgrp * 16 + table.defaultTarget->lay, u"", u""});
  }
}

int NameTableEditor::Add(int selected) {
  // Inserts just below a valid selection, otherwise appends; the new row's index is the one to
  // select.
  const int at =
      selected >= 0 && selected < static_cast<int>(rows_.size()) ? selected + 1 : static_cast<int>(rows_.size());
  rows_.insert(rows_.begin() + at, NameRuleRow{});
  return at;
}

int NameTableEditor::Remove(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return -1;
  rows_.erase(rows_.begin() + row);
  // The row that moved up into the removed row's place stays selected; if the last row was
  // removed, the new last row is selected, and -1 means the table is now empty.
  return std::min(row, static_cast<int>(rows_.size()) - 1);
}

int NameTableEditor::MoveUp(int row) {
  if (row <= 0 || row >= static_cast<int>(rows_.size())) return row;
  std::swap(rows_[row - 1], rows_[row]);
  return row - 1;
}

int NameTableEditor::MoveDown(int row) {
  if (row < 0 || row + 1 >= static_cast<int>(rows_.size())) return row;
  std::swap(rows_[row], rows_[row + 1]);
  return row + 1;
}

void NameTableEditor::SetKind(int row, NameRowKind kind) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  NameRuleRow& r = rows_[row];
  if (r.kind == kind) return;
  // A layer code is not a group number, nor the other way round.
  if ((r.kind == NameRowKind::Group) != (kind == NameRowKind::Group)) std::swap(r.target, r.keptTarget);
  r.kind = kind;
}

void NameTableEditor::SetText(int row, NameColumn column, const std::u16string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  NameRuleRow& r = rows_[row];
  switch (column) {
    case kNameGroup:
      r.group = text;
      break;
    case kNameLayer:
      r.layer = text;
      break;
    case kNameNewName:
      r.newName = text;
      break;
    case kNameScale:
      // The kind and target columns are ignored here; SetKind and ChooseTarget handle them.
      r.scale = RemoveBlanks(text);
      break;
    default:
      break;
  }
}

void NameTableEditor::ChooseTarget(int row, int item) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const int count = static_cast<int>(NameTargetItems(rows_[row].kind).size());
  // Item 0 or any item out of range leaves the row unpicked (-1).
  rows_[row].target = item >= 0 && item < count ? item - 1 : -1;
}

void NameTableEditor::TypeTarget(int row, const std::u16string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // An unfinished entry such as "2-" maps to item 0, so the target stays unpicked until the text
  // is whole.
  ChooseTarget(row, NameTargetItemOf(rows_[row].kind, text));
}

// Rows are numbered from 1, and one row can give several problems.
std::vector<std::u16string> NameTableEditor::Problems() const {
  std::vector<std::u16string> problems;
  bool defaultSeen = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const NameRuleRow& r = rows_[i];
    const int line = static_cast<int>(i) + 1;
    if (r.kind == NameRowKind::Layer && CleanName(r.layer).empty()) {
      problems.push_back(LineText(line, u"レイヤ名を入力してください（どの名前にも一致させるには *）"));
    }
    if (r.kind == NameRowKind::Group && CleanName(r.group).empty()) {
      problems.push_back(LineText(line, u"グループ名を入力してください"));
    }
    if (r.target < 0) problems.push_back(LineText(line, u"移動先を選んでください"));
    if (r.kind == NameRowKind::Group && !r.scale.empty() && !ScaleFromText(r.scale)) {
      problems.push_back(LineText(line, u"縮尺は正の数で入力してください（1/100 なら 100）"));
    }
    if (r.kind == NameRowKind::Default) {
      // Every default row after the first is reported.
      if (defaultSeen) problems.push_back(LineText(line, u"既定の行は1つだけです"));
      defaultSeen = true;
    }
  }
  return problems;
}

NameRuleTable NameTableEditor::Table() const {
  NameRuleTable table;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const NameRuleRow& r = rows_[i];
    const int line = static_cast<int>(i) + 1;
    // Rows without a target are skipped, so this is only complete when Problems is empty.
    if (r.target < 0) continue;
    switch (r.kind) {
      case NameRowKind::Layer:
        table.layers.push_back(
            {CleanName(r.group), CleanName(r.layer), {r.target / 16, r.target % 16}, r.newName, line});
        break;
      case NameRowKind::Group: {
        GroupNameRule rule{CleanName(r.group), r.target, r.newName, std::nullopt, line};
        rule.scale = ScaleFromText(r.scale);
        table.groups.push_back(std::move(rule));
        break;
      }
      case NameRowKind::Default:
        // Only the first default row counts.
        if (!table.defaultTarget) {
          table.defaultTarget = LayerTarget{r.target / 16, r.target % 16};
          table.defaultLine = line;
        }
        break;
    }
  }
  return table;
}

std::u16string NameTableEditor::Import(std::string_view utf8) {
  const NameTableRead read = ReadNameRuleCsv(utf8);
  const std::u16string problems = ReadProblems(read);
  // The rows change only when the CSV had no bad lines.
  if (problems.empty()) Show(read.table);
  return problems;
}

// "dir/x.dat" gives "dir/x_names.csv"; a name without a dot keeps all of it as the stem.
std::u16string NameTableFileBeside(const std::u16string& settingsFile) {
  const std::u16string name = FileNameOf(settingsFile);
  const std::size_t dot = name.rfind(u'.');
  const std::u16string stem = dot == std::u16string::npos ? name : name.substr(0, dot);
  return settingsFile.substr(0, settingsFile.size() - name.size()) + stem + u"_names.csv";
}

bool ReadNameTableFile(const std::u16string& path, NameRuleTable& table, std::u16string* problem) {
  NameTableRead read;
  IoError error;
  if (!ReadNameRuleFile(path, read, &error)) {
    *problem = u"読み込めません（" + ja::IoErrorText(error) + u"）";
    return false;
  }
  *problem = ReadProblems(read);
  // On bad lines, table is left untouched and the caller gets the numbered lines.
  if (!problem->empty()) return false;
  table = std::move(read.table);
  return true;
}

bool WriteNameTableFile(const std::u16string& path, const NameRuleTable& table) {
  const std::string csv = NameRuleCsv(table);
  // The CSV bytes go out as they are; the result of ReplaceFileDurably is the answer.
  return ReplaceFileDurably(
      path, [&](ByteWriter& out) { out.PutBytes(reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()); });
}

std::u16string NameTableNotLoadedText(const std::u16string& path, const std::u16string& problem) {
  return u"レイヤ名の規則のファイル " + DisplayPathText(path) + u" を読み込めませんでした。\n" + problem +
         u"\nファイルはそのままにして、規則のない状態で始めます。";
}

std::u16string NameTableNotSavedText(const std::u16string& path) {
  return u"レイヤ名の規則を " + DisplayPathText(path) + u" に保存できませんでした。書き込める場所か確かめてください。";
}

std::u16string NameTableProblemsText(const std::vector<std::u16string>& problems) {
  // The heading says nothing was changed; each problem follows on its own line.
  std::u16string text = u"レイヤ名の規則に直すところがあります（何も変えていません）：";
  for (const std::u16string& p : problems) text += u"\n" + p;
  return text;
}

}  // namespace stratomat
