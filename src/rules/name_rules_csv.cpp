/*
 * Reads and writes the name rule table as CSV with a header line. Reading parses the text and
 * finds each column by its header, so columns may come in any order, and the first five are
 * required. Each later row goes to RowReader, which checks it and adds a layer rule, a group rule
 * or the default, or records an error with the row's line and continues. Writing emits the header
 * after a UTF-8 BOM and one row per rule, with scales as plain decimals the reader accepts.
 */
#include "rules/name_rules_csv.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "util/csv.h"
#include "util/file_io.h"
#include "util/text.h"

namespace stratomat {
namespace {

// Digits with at most one decimal point ("100", "2.5"), read the same in every locale and
// rounded as strtod rounds, so that the shortest text of a scale reads back to it.
std::optional<double> PlainDecimal(const std::u16string& text) {
  // Room for every scale ScaleCellText writes, which may round up a digit.
  constexpr std::size_t kMaxChars = 32;
  if (text.size() > kMaxChars) return std::nullopt;
  // Example: "2.5" becomes "2", the locale's point, and "5" before strtod reads it, so a locale
  // whose point is a comma reads it the same. "." alone has no digit and gives nothing, and a
  // second point, a sign or an exponent is rejected.
  const std::string locale_point = std::localeconv()->decimal_point;
  std::string number;
  bool point = false, digits = false;
  for (char16_t c : text) {
    if (c == u'.' && !point) {
      point = true;
      number += locale_point;
    } else if (c >= u'0' && c <= u'9') {
      digits = true;
      number.push_back(static_cast<char>(c));
    } else {
      return std::nullopt;
    }
  }
  return digits ? std::optional<double>(std::strtod(number.c_str(), nullptr)) : std::nullopt;
}

// A scale's digits without an exponent, which the table does not read: the shortest
// that reads back, in full.
std::string PlainRealText(double value) {
  const std::string shortest = ShortestRealText(value);
  // Past 1e32 no text the table reads holds it anyway (32 characters at most).
  if (shortest.find('e') == std::string::npos || !std::isfinite(value) || std::fabs(value) >= 1e32) return shortest;
  char buffer[80];
  // The first fixed-point form that reads back wins; for 1e-05, decimals 0 to 4 give zeros, and 5
  // gives "0.00001". If no form reads back, the 40-decimal one stays. 80 bytes hold a sign, at
  // most 32 integer digits, a point and 40 decimals.
  for (int decimals = 0; decimals <= 40; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  const char point = *std::localeconv()->decimal_point;
  // snprintf writes the locale's point, while the table always uses '.'.
  if (point != '.') std::replace(buffer, buffer + std::strlen(buffer), point, '.');
  return buffer;
}

enum Column {
  kKind,
  kGroup,
  kLayer,
  kTargetGroup,
  kTargetLayer,
  kNewName,
  kScale,
  kWhere,
  kFiles,
  kEntities,
  kColumns
};

constexpr std::array<const char16_t*, kColumns> kHeader = {
    u"種類",       u"グループ", u"レイヤ名", u"移動先グループ", u"移動先レイヤ",
    u"新しい名前", u"縮尺",     u"元の位置", u"ファイル数",     u"図形数"};
// The required columns run from kKind through kTargetLayer, five in all. New name, scale and the
// report columns may be absent.
constexpr int kRequired = kTargetLayer + 1;  // the columns a table cannot do without

constexpr char16_t kLayerKind[] = u"レイヤ";
constexpr char16_t kGroupKind[] = u"グループ";
constexpr char16_t kDefaultKind[] = u"既定";

// 0-9, A-F in either width and case; nothing for an empty field; -2 for anything else.
std::optional<int> HexDigit(const std::u16string& field) {
  // Blanks are removed first, and full-width digits and letters map onto ASCII. The value -2 lets
  // callers tell a bad field from an empty one.
  const std::u16string text = RemoveBlanks(field);
  if (text.empty()) return std::nullopt;
  if (text.size() != 1) return -2;
  char16_t c = text[0];
  if (c >= u'０' && c <= u'９') c = static_cast<char16_t>(c - u'０' + u'0');
  if (c >= u'Ａ' && c <= u'Ｆ') c = static_cast<char16_t>(c - u'Ａ' + u'A');
  if (c >= u'ａ' && c <= u'ｆ') c = static_cast<char16_t>(c - u'ａ' + u'a');
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -2;
}

std::u16string HexText(int value) {
  // Only 0..15 are expected here; for example, 10 gives "A".
  return std::u16string(1, static_cast<char16_t>(value < 10 ? u'0' + value : u'A' + value - 10));
}

class RowReader {
 public:
  RowReader(const std::array<int, kColumns>& at, const CsvRow& row, NameTableRead& out)
      : at_(at), row_(row), out_(out) {}

  void Read() {
    const std::u16string kind = RemoveBlanks(Field(kKind));
    const std::optional<int> group = HexDigit(Field(kTargetGroup));
    const std::optional<int> layer = HexDigit(Field(kTargetLayer));
    // The kind is checked before the targets, so a row with an unknown kind is an error even when
    // both targets are empty.
    if (kind != kLayerKind && kind != kGroupKind && kind != kDefaultKind) {
      return Fail("the kind is not レイヤ, グループ or 既定", u"種類がレイヤ・グループ・既定のどれでもありません");
    }
    // A row written by NameTableRowCsv has both targets empty and is skipped here.
    if (!group && !layer) return;  // a row still to be filled in
    if ((group && *group < 0) || (layer && *layer < 0)) {
      return Fail("a target is not one digit 0-F", u"移動先が0～Fの1文字ではありません");
    }
    // A group row goes to ReadGroupRule, which needs a target group and no target layer.
    if (kind == kGroupKind) return ReadGroupRule(group, layer);
    if (!group || !layer)
      return Fail("the target needs both group and layer", u"移動先のグループとレイヤの両方が必要です");
    const LayerTarget target{*group, *layer};
    if (kind == kDefaultKind) {
      // The first default row stays; each later one only adds an error.
      if (out_.table.defaultTarget) return Fail("a second default row", u"既定の行が2つあります");
      out_.table.defaultTarget = target;
      out_.table.defaultLine = row_.line;
      return;
    }
    // Group scope and pattern are trimmed, while the new name is kept as written.
    out_.table.layers.push_back(
        {CleanName(Field(kGroup)), CleanName(Field(kLayer)), target, Field(kNewName), row_.line});
  }

 private:
  void ReadGroupRule(std::optional<int> group, std::optional<int> layer) {
    if (!group || layer) {
      return Fail("a group row names a target group only", u"グループの行は移動先グループだけを指定します");
    }
    GroupNameRule rule{CleanName(Field(kGroup)), *group, Field(kNewName), std::nullopt, row_.line};
    const std::u16string scale = RemoveBlanks(Field(kScale));
    if (!scale.empty()) {
      const std::optional<double> value = ScaleFromText(scale);
      if (!value) {
        return Fail("the scale is not a positive number", u"縮尺が正の数ではありません");
      }
      rule.scale = *value;
    }
    out_.table.groups.push_back(std::move(rule));
  }

  std::u16string Field(Column c) const {
    const int i = at_[c];
    // A column the header lacks has index -1, and a row shorter than the header also gives empty
    // fields.
    return i >= 0 && static_cast<std::size_t>(i) < row_.fields.size() ? row_.fields[i] : std::u16string();
  }

  void Fail(const std::string& reason, const std::u16string& cause) {
    // Reading goes on after a failure, so one pass reports every bad row.
    out_.errors.push_back({row_.line, reason, cause});
  }

  const std::array<int, kColumns>& at_;
  const CsvRow& row_;
  NameTableRead& out_;
};

}  // namespace

std::optional<double> ScaleFromText(const std::u16string& text) {
  const std::optional<double> value = PlainDecimal(text);
  return value && *value > 0 ? value : std::nullopt;
}

std::u16string ScaleCellText(double scale) {
  const std::string text = PlainRealText(scale);
  return std::u16string(text.begin(), text.end());
}

NameTableRead ReadNameRuleCsv(std::string_view utf8) {
  NameTableRead out;
  const CsvTable csv = ParseCsv(utf8);
  // A CSV that does not parse gives one error and an empty table.
  if (!csv.error.empty()) {
    out.errors.push_back({csv.errorLine, csv.error, u"CSVとして読めません"});
    return out;
  }
  if (csv.rows.empty()) {
    out.errors.push_back({1, "the table is empty (it needs its header line)", u"表が空です（見出しの行が必要です）"});
    return out;
  }
  std::array<int, kColumns> at;
  at.fill(-1);
  const CsvRow& header = csv.rows.front();
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    for (int c = 0; c < kColumns; ++c) {
      // Header cells are compared without blanks. When a name appears twice, its first column is
      // used.
      if (RemoveBlanks(header.fields[i]) == kHeader[c] && at[c] < 0) at[c] = static_cast<int>(i);
    }
  }
  for (int c = 0; c < kRequired; ++c) {
    if (at[c] < 0) {
      out.errors.push_back({header.line, "the header has no column " + TextToUtf8(kHeader[c]),
                            u"見出しに列「" + std::u16string(kHeader[c]) + u"」がありません"});
    }
  }
  // Every missing required column is reported before reading stops.
  if (!out.errors.empty()) return out;
  // Row 0 is the header.
  for (std::size_t r = 1; r < csv.rows.size(); ++r) RowReader(at, csv.rows[r], out).Read();
  return out;
}

std::string NameRuleCsvHeader() {
  std::vector<std::u16string> header(kHeader.begin(), kHeader.end());
  return std::string(kUtf8Bom) + CsvLine(header);
}

std::string NameRuleCsv(const NameRuleTable& table) {
  std::string out = NameRuleCsvHeader();
  // Each line is resized to all ten columns, so its trailing fields are written empty.
  auto line = [&](std::vector<std::u16string> fields) {
    fields.resize(kColumns);
    out += CsvLine(fields);
  };
  for (const LayerNameRule& r : table.layers) {
    line({kLayerKind, r.groupScope, r.pattern, HexText(r.target.lgrp), HexText(r.target.lay), r.newName});
  }
  for (const GroupNameRule& r : table.groups) {
    // The pattern goes in the group column and the target layer stays empty, which is what
    // ReadGroupRule requires when the table is read back.
    line({kGroupKind, r.pattern, u"", HexText(r.targetGroup), u"", r.newName, r.scale ? ScaleCellText(*r.scale) : u""});
  }
  if (table.defaultTarget) {
    line({kDefaultKind, u"", u"", HexText(table.defaultTarget->lgrp), HexText(table.defaultTarget->lay)});
  }
  return out;
}

std::string NameTableRowCsv(const NameTableRow& row) {
  std::vector<std::u16string> fields(kColumns);
  fields[kKind] = row.group ? kGroupKind : kLayerKind;
  fields[kGroup] = row.groupText;
  fields[kLayer] = row.layerName;
  fields[kWhere] = row.where;
  fields[kFiles] = IntToText(row.files);
  // std::to_string gives ASCII digits, which are widened one by one.
  const std::string entities = std::to_string(row.entities);
  fields[kEntities] = std::u16string(entities.begin(), entities.end());
  return CsvLine(fields);
}

bool ReadNameRuleFile(const std::u16string& path, NameTableRead& read, IoError* error) {
  // Far beyond any table a person writes; a larger file is not one.
  constexpr std::uint64_t kMaxTableBytes = 16 * 1024 * 1024;
  const std::optional<std::uint64_t> size = FileSizeOf(path);
  // When the size cannot be learned, the file is still read.
  if (size && *size > kMaxTableBytes) {
    if (error) *error = {IoErrorKind::TooLarge, "larger than a table can be (16 MB)"};
    return false;
  }
  Bytes bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  // The result is true even when the table holds errors, so callers check read.errors.
  read = ReadNameRuleCsv(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace stratomat
