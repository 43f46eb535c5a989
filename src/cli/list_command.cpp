#include <cstdio>

#include "app/listing.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "ui/file_rows.h"
#include "ui/window_texts.h"
#include "util/json.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

constexpr const char* kUsage =
    "usage: stratomat-cli list [--filter N] [--sort COLUMN] [--descending] [--json] [--jobs N] [--] DIR\n";
constexpr const char* kListHelp =
    "Lists DIR as the window does. --filter 0-6 as the file-kind box (0 all files, 1 Jw_cad files\n"
    "*.jw?, 2 *.jww, 3 *.jws, 4 *.jwc, 5 *.jwk, 6 *.jww;*.jws;*.jwc;*.jwk); COLUMN one of name,\n"
    "kind, memo, modified, size, version (default: name, in natural order as the window sorts).\n"
    "--jobs N reads the headers on N threads (default: one per core).\n"
    "The files go to stdout, the status line to stderr.\n";

const char* const kColumnKeys[kColumnCount] = {"name", "kind", "memo", "modified", "size", "version"};

int ColumnIndex(const std::string& text) {
  for (int i = 0; i < kColumnCount; ++i) {
    if (text == kColumnKeys[i] || text == std::to_string(i)) return i;
  }
  return -1;
}

}  // namespace

int RunList(const Args& args) {
  ParsedArgs parsed = ParseArgs(
      args, {{"--filter", true}, {"--sort", true}, {"--descending", false}, {"--json", false}, {"--jobs", true}});
  if (parsed.help) {
    std::fputs(kUsage, stdout);
    std::fputs(kListHelp, stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("list", parsed.error, kUsage);
  if (parsed.positional.size() != 1) return UsageError("list", "give exactly one folder", kUsage);
  int filter = 0;
  if (const std::string* f = parsed.Value("--filter")) {
    filter = TextToInt(Utf8ToText(*f));
    if (*f != std::to_string(filter) || filter < 0 || filter >= kFilterCount) {
      return UsageError("list", "--filter takes a number from 0 to 6 (not '" + *f + "')", kUsage);
    }
  }
  SortState sort;
  if (const std::string* column = parsed.Value("--sort")) {
    sort.column = ColumnIndex(*column);
    if (sort.column < 0) {
      return UsageError("list", "--sort takes a column: name, kind, memo, modified, size, version (or 0-5)", kUsage);
    }
  }
  const std::optional<int> jobs = JobsOf(parsed);
  if (!jobs) return UsageError("list", kJobsError, kUsage);
  const bool json = parsed.Has("--json");
  const std::u16string folder = PathBytesToText(parsed.positional[0]);
  sort.descending = parsed.Has("--descending");
  FolderListing listing = ListFolder(folder, FilterMask(filter), *jobs);
  if (!listing.folderExists) {
    PrintError(u"stratomat-cli list: no folder at " + DisplayPathText(folder) + u"\n");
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
        const std::u16string cell = c == 0 ? DisplayPathText(listing.rows[r][c]) : listing.rows[r][c];
        out += c == 4 ? TextToUtf8(cell) : JsonString(cell);
      }
      out += "}";
    }
    out += "\n], \"status\": " + JsonString(status) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
  }
  for (const ListRow& row : listing.rows) {
    std::u16string line;
    for (int c = 0; c < kColumnCount; ++c) line += (c == 0 ? u"" : u"\t") + (c == 0 ? DisplayPathText(row[c]) : row[c]);
    Print(line + u"\n");
  }
  PrintError(status + u"\n");
  return 0;
}

}  // namespace stratomat::cli
