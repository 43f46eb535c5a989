#include <cstdint>
#include <cstdio>

#include "app/listing.h"
#include "app/row_order.h"
#include "app/settings.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {

const char* const kListUsage =
    "usage: stratomat-cli list [--filter N] [--sort COLUMN] [--descending] [--json] [--jobs N] [--] DIR\n";

namespace {

constexpr const char* kListHelp =
    "Lists DIR as the window does, by name in natural order (図2 before 図10) unless sorted.\n"
    "  --filter N       the file-kind box: 0 all files, 1 Jw_cad files *.jw?, 2 *.jww, 3 *.jws,\n"
    "                   4 *.jwc, 5 *.jwk, 6 *.jww;*.jws;*.jwc;*.jwk (default 0)\n"
    "  --sort COLUMN    name, kind, memo, modified, size or version (or 0-5), in natural order\n"
    "  --descending     the other way round\n"
    "  --json           {\"files\": [{\"name\", \"kind\", \"memo\", \"modified\", \"size\" (number),\n"
    "                   \"version\" (text: \"700\", \"DOS\" for DOS files; null when not read)}],\n"
    "                   \"status\"}\n"
    "  --jobs N         read the headers on N threads (default: one per core)\n"
    "  --               ends the options\n"
    "The files go to stdout, the status line to stderr.\n"
    "Exit status: 0 listed, 2 no such folder or bad arguments.\n";

const char* const kColumnKeys[kColumnCount] = {"name", "kind", "memo", "modified", "size", "version"};
constexpr int kVersionColumn = 5;

int ColumnIndex(const std::string& text) {
  for (int i = 0; i < kColumnCount; ++i) {
    if (text == kColumnKeys[i] || text == std::to_string(i)) return i;
  }
  return -1;
}

nlohmann::ordered_json JsonRow(const ListRow& row) {
  nlohmann::ordered_json out;
  for (int c = 0; c < kColumnCount; ++c) {
    const std::u16string& cell = row[c];
    if (c == kNameColumn) {
      out[kColumnKeys[c]] = JsonText(DisplayPathText(cell));
    } else if (c == kSizeColumn) {
      std::uint64_t size = 0;  // the column's digits
      for (char16_t digit : cell) {
        if (digit >= u'0' && digit <= u'9') size = size * 10 + static_cast<std::uint64_t>(digit - u'0');
      }
      out[kColumnKeys[c]] = size;
    } else if (c == kVersionColumn && cell.empty()) {
      out[kColumnKeys[c]] = nullptr;  // not read
    } else {
      out[kColumnKeys[c]] = JsonText(cell);
    }
  }
  return out;
}

}  // namespace

int RunList(const Args& args) {
  ParsedArgs parsed = ParseArgs(
      args, {{"--filter", true}, {"--sort", true}, {"--descending", false}, {"--json", false}, {"--jobs", true}});
  if (parsed.help) {
    std::fputs(kListUsage, stdout);
    std::fputs(kListHelp, stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("list", parsed.error, kListUsage);
  if (parsed.positional.size() != 1) return UsageError("list", "give exactly one folder", kListUsage);
  int filter = 0;
  if (const std::string* f = parsed.Value("--filter")) {
    filter = TextToInt(Utf8ToText(*f));
    if (*f != std::to_string(filter) || filter < 0 || filter >= kFilterCount) {
      return UsageError("list", "--filter takes a number from 0 to 6 (not '" + *f + "')", kListUsage);
    }
  }
  SortState sort;  // by name, as the window starts
  if (const std::string* column = parsed.Value("--sort")) {
    sort.column = ColumnIndex(*column);
    if (sort.column < 0) {
      return UsageError("list", "--sort takes a column: name, kind, memo, modified, size, version (or 0-5)",
                        kListUsage);
    }
  }
  const std::optional<int> jobs = JobsOf(parsed);
  if (!jobs) return UsageError("list", kJobsError, kListUsage);
  const bool json = parsed.Has("--json");
  const std::u16string folder = PathBytesToText(parsed.positional[0]);
  sort.descending = parsed.Has("--descending");
  FolderListing listing = ListFolder(folder, FilterMask(filter), *jobs);
  if (!listing.folderExists) {
    PrintError(u"stratomat-cli list: " + cli_texts::NoFolderText(folder, RunLanguage()) + u"\n");
    return 2;
  }
  SortRows(listing.rows, sort);
  const std::u16string status = cli_texts::ListedStatusText(static_cast<int>(listing.rows.size()), RunLanguage());
  if (json) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const ListRow& row : listing.rows) files.push_back(JsonRow(row));
    PrintJson({{"files", files}, {"status", JsonText(status)}});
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
