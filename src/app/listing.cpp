#include "app/listing.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "app/ordered_pool.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"
#include "util/wildcard.h"

namespace stratomat {

bool MatchesMask(const std::u16string& name, const std::u16string& mask) {
  const std::u16string n = TextToLower(name);
  const std::u16string masks = TextToLower(mask);
  for (std::size_t start = 0; start <= masks.size();) {
    const std::size_t end = std::min(masks.find(u';', start), masks.size());
    if (WildcardMatch(std::u16string_view(masks).substr(start, end - start), n)) return true;
    start = end + 1;
  }
  return false;
}

namespace {

std::u16string TwoDigits(int v) {
  std::u16string s = IntToText(v);
  return s.size() < 2 ? u"0" + s : s;
}

// A file found: its name and its facts, from one status call (two for a link).
struct FoundFile {
  std::u16string name;
  platform::PlainFileFacts facts;
};

// The folder's regular files that match the mask, in directory order; a link counts as
// the file it leads to.
std::vector<FoundFile> FindFileFacts(const std::u16string& folder, const std::u16string& mask) {
  using Kind = platform::FolderEntry::Kind;
  std::vector<FoundFile> found;
  std::optional<std::vector<platform::FolderEntry>> entries = platform::FolderEntries(folder);
  if (!entries) return found;
  for (platform::FolderEntry& entry : *entries) {
    if (!MatchesMask(entry.name, mask)) continue;
    // A name that could not be opened again is not offered.
    const std::u16string path = JoinPath(folder, entry.name);
    if (HasInvalidPathChar(path)) continue;
    std::optional<platform::PlainFileFacts> facts;
    if (entry.kind == Kind::File) facts = entry.facts;
    if (entry.kind == Kind::Link) facts = platform::FileFactsThroughLinks(path);
    if (facts) found.push_back({std::move(entry.name), *facts});
  }
  return found;
}

TFileField FileFieldOf(const FoundFile& file) {
  std::tm local = platform::LocalTime(file.facts.modified);
  TFileField field;
  field.name = file.name;
  field.size = static_cast<std::int64_t>(file.facts.size);
  field.date = IntToText(local.tm_year + 1900) + u"/" + TwoDigits(local.tm_mon + 1) + u"/" + TwoDigits(local.tm_mday);
  field.time = TwoDigits(local.tm_hour) + u":" + TwoDigits(local.tm_min) + u":" + TwoDigits(local.tm_sec);
  return field;
}

}  // namespace

std::vector<TFileField> FindFiles(const std::u16string& folder, const std::u16string& mask) {
  std::vector<TFileField> fields;
  for (const FoundFile& file : FindFileFacts(folder, mask)) fields.push_back(FileFieldOf(file));
  return fields;
}

bool ListFolderRows(const std::u16string& folder, const std::u16string& mask, int workers,
                    const std::function<bool(ListRow&& row)>& take) {
  if (!FolderExistsAt(folder)) return false;
  const std::vector<FoundFile> files = FindFileFacts(folder, mask);
  // A row is made whole on a worker: its fields and its header.
  std::vector<FileInfoReader> readers(static_cast<std::size_t>(std::max(workers, 1)));
  auto examine = [&](int worker, std::size_t i) {
    const TFileField file = FileFieldOf(files[i]);
    FileInfo info = readers[static_cast<std::size_t>(worker)].Read(JoinPath(folder, files[i].name));
    // A name Windows could not hold has no kind to show.
    std::u16string kind = FileExtLower(file.name).value_or(u"");
    const std::string size = std::to_string(file.size);
    return ListRow{file.name,
                   std::move(kind),
                   std::move(info.memo),
                   file.date + u" " + file.time,
                   std::u16string(size.begin(), size.end()),
                   std::move(info.version)};
  };
  std::optional<OrderedPool<ListRow>> pool;
  // Enough files ahead that no worker waits for the rows to be taken.
  if (workers > 1 && files.size() > 1) pool.emplace(files.size(), workers, 64, examine);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!take(pool ? pool->TakeNext() : examine(0, i))) break;
  }
  return true;
}

FolderListing ListFolder(const std::u16string& folder, const std::u16string& mask, int workers) {
  FolderListing listing;
  listing.folderExists = ListFolderRows(folder, mask, workers, [&](ListRow&& row) {
    listing.rows.push_back(std::move(row));
    return true;
  });
  return listing;
}

}  // namespace stratomat
