#include <cstdio>

#include "app/listing.h"
#include "cli/commands.h"
#include "util/json.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

constexpr const char16_t* kUsage =
    u"usage: stratomat-cli list [--filter N] [--sort COLUMN] [--descending] [--json] DIR\n";

const char* const kColumnKeys[kColumnCount] = {"name", "kind", "memo", "modified", "size", "version"};

int ColumnIndex(const std::string& text) {
  for (int i = 0; i < kColumnCount; ++i) {
    if (text == kColumnKeys[i] || text == std::to_string(i)) return i;
  }
  return -1;
}

}  // namespace

int RunList(const Args& args) {
  int filter = 0;
  SortState sort;
  bool descending = false, json = false;
  std::u16string folder;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool has_value = i + 1 < args.size();
    if (a == "--filter" && has_value) {
      filter = TextToInt(Utf8ToText(args[++i]));
    } else if (a == "--sort" && has_value) {
      sort.Sort1 = ColumnIndex(args[++i]);
      if (sort.Sort1 < 0) {
        PrintError(u"stratomat-cli: --sort takes a column: name, kind, memo, modified, size, version (or 0-5)\n");
        return 2;
      }
    } else if (a == "--descending") {
      descending = true;
    } else if (a == "--json") {
      json = true;
    } else if (folder.empty() && !a.empty() && a[0] != '-') {
      folder = Utf8ToText(a);
    } else {
      PrintError(kUsage);
      return 2;
    }
  }
  if (folder.empty()) {
    PrintError(kUsage);
    return 2;
  }
  sort.Sort2 = descending ? 1 : 0;
  FolderListing listing = ListFolder(folder, filter);
  if (!listing.folderExists) {
    PrintError(u"stratomat-cli: no folder at " + folder + u"\n");
    Print(SearchingStatusText() + u"\n");
    return 1;
  }
  SortRows(listing.rows, sort);
  const std::u16string status = ListedStatusText(static_cast<int>(listing.rows.size()));
  if (json) {
    std::string out = "{\"files\": [";
    for (std::size_t r = 0; r < listing.rows.size(); ++r) {
      out += r == 0 ? "\n  {" : ",\n  {";
      for (int c = 0; c < kColumnCount; ++c) {
        out += std::string(c == 0 ? "" : ", ") + "\"" + kColumnKeys[c] + "\": ";
        out += c == 4 ? TextToUtf8(listing.rows[r][c]) : JsonString(listing.rows[r][c]);
      }
      out += "}";
    }
    out += "\n], \"status\": " + JsonString(status) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  for (const ListRow& row : listing.rows) {
    std::u16string line;
    for (int c = 0; c < kColumnCount; ++c) line += (c == 0 ? u"" : u"\t") + row[c];
    Print(line + u"\n");
  }
  Print(status + u"\n");
  return 0;
}

}  // namespace stratomat::cli
