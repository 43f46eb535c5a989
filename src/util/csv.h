#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated tables as spreadsheets write them: UTF-8 with or without a byte-order
// mark, fields quoted with '"' where they hold a comma, a quote or a line break.
namespace stratomat {

struct CsvRow {
  int line = 0;  // where the row starts, from 1
  std::vector<std::u16string> fields;
};

struct CsvTable {
  std::vector<CsvRow> rows;  // blank lines left out
  // Set when the text could not be read: the line it failed on and why (in English).
  int errorLine = 0;
  std::string error;
};

CsvTable ParseCsv(std::string_view utf8);

// One row as a line ending in "\r\n", the way spreadsheets on Windows expect.
std::string CsvLine(const std::vector<std::u16string>& fields);

// What a table file starts with, so that a spreadsheet reads it as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace stratomat
