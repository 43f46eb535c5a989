/*
 * Reads CSV text into rows of UTF-16 fields and writes one row back as a line. ParseCsv walks the
 * bytes once and gathers the current row's fields in UTF-8; end_row converts them and keeps the
 * row at each line break and at the end. The first error stops the walk, so no later row is added.
 */
#include "util/csv.h"

#include "util/text.h"

namespace stratomat {
namespace {

// A blank line leaves exactly one empty field, so it is dropped; a line holding only "," has two
// fields and is kept.
bool IsBlankRow(const std::vector<std::string>& fields) { return fields.size() == 1 && fields[0].empty(); }

}  // namespace

CsvTable ParseCsv(std::string_view text) {
  CsvTable table;
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  std::vector<std::string> fields(1);
  // line also counts the breaks inside quoted fields, and row_line keeps the line where the row
  // began, so an error in a two-line quoted field is reported at its start.
  int line = 1, row_line = 1;
  bool quoted = false, was_quoted = false;
  auto end_row = [&]() {
    if (!IsBlankRow(fields)) {
      CsvRow row{row_line, {}};
      for (const std::string& field : fields) {
        bool ok = true;
        row.fields.push_back(Utf8ToText(field, &ok));
        if (!ok && table.error.empty()) {
          table.errorLine = row_line;
          table.error = "the text is not UTF-8 (save the table as \"CSV UTF-8\")";
        }
      }
      table.rows.push_back(std::move(row));
    }
    fields.assign(1, {});
    row_line = line;
  };
  for (std::size_t i = 0; i < text.size() && table.error.empty(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        fields.back().push_back(c);
      }
    } else if (c == '"' && fields.back().empty() && !was_quoted) {
      quoted = was_quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
      was_quoted = false;
    } else if (c == '\r' || c == '\n') {
      // CR LF counts as one break, not two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      end_row();
      was_quoted = false;
    } else if (was_quoted) {
      table.errorLine = line;
      table.error = "a quoted field goes on after its closing quote";
    } else {
      fields.back().push_back(c);
    }
  }
  if (table.error.empty() && quoted) {
    table.errorLine = row_line;
    table.error = "a quoted field is never closed";
  }
  // Ends a last row that has no closing break; after a closing break, fields holds one empty
  // field, and that blank row is dropped.
  if (table.error.empty()) end_row();
  return table;
}

std::string CsvLine(const std::vector<std::u16string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out.push_back(',');
    const std::string field = TextToUtf8(fields[i]);
    // A field holding a comma, quote, CR or LF is quoted with its inner quotes doubled: a"b
    // becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      out += field;
      continue;
    }
    out.push_back('"');
    for (char c : field) {
      if (c == '"') out.push_back('"');
      out.push_back(c);
    }
    out.push_back('"');
  }
  return out + "\r\n";
}

}  // namespace stratomat
