#include "app/listing.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/ordered_pool.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat {

namespace {

bool MatchesOneMask(const std::u16string& n, const std::u16string& m) {
  // Iterative wildcard match with backtracking to the last '*'.
  std::size_t i = 0, j = 0, star = std::u16string::npos, mark = 0;
  while (i < n.size()) {
    if (j < m.size() && (m[j] == u'?' || m[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < m.size() && m[j] == u'*') {
      star = j++;
      mark = i;
    } else if (star != std::u16string::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < m.size() && m[j] == u'*') ++j;
  return j == m.size();
}

}  // namespace

bool MatchesMask(const std::u16string& name, const std::u16string& mask) {
  const std::u16string n = TextToLower(name);
  const std::u16string masks = TextToLower(mask);
  for (std::size_t start = 0; start <= masks.size();) {
    const std::size_t end = std::min(masks.find(u';', start), masks.size());
    if (MatchesOneMask(n, masks.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

namespace {

std::u16string TwoDigits(int v) {
  std::u16string s = IntToText(v);
  return s.size() < 2 ? u"0" + s : s;
}

std::time_t ToTimeT(std::filesystem::file_time_type time) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // This library (the web build's) has no file_clock::to_sys; its file clock counts from
  // the Unix epoch, as system_clock does.
  return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
#else
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
#endif
}

// The names of the folder's regular files (by their directory entries) that match the
// mask, in directory order.
std::vector<std::u16string> FindFileNames(const std::u16string& folder, const std::u16string& mask) {
  namespace fs = std::filesystem;
  std::vector<std::u16string> names;
  std::error_code ec;
  fs::directory_iterator it(platform::NativePath(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Names that are not UTF-8 keep their bytes, so they can be opened again as they are.
    std::u16string name = platform::FromNativePath(it->path().filename());
    std::error_code entry_ec;
    if (MatchesMask(name, mask) && it->is_regular_file(entry_ec)) names.push_back(std::move(name));
  }
  return names;
}

// A linked file's facts, taken through the link.
std::optional<platform::PlainFileFacts> LinkedFileFacts(const std::u16string& path) {
  namespace fs = std::filesystem;
  if (!FileExistsAt(path)) return std::nullopt;
  std::error_code ec;
  const fs::path native = platform::NativePath(path);
  std::uintmax_t size = fs::file_size(native, ec);
  if (ec) return std::nullopt;
  fs::file_time_type modified = fs::last_write_time(native, ec);
  if (ec) return std::nullopt;
  return platform::PlainFileFacts{size, ToTimeT(modified)};
}

// The fields of one file found; nothing when it cannot be examined (it went meanwhile).
std::optional<TFileField> FileFieldOf(const std::u16string& folder, const std::u16string& name) {
  std::u16string path = JoinPath(folder, name);
  if (path.empty() || HasInvalidPathChar(path)) return std::nullopt;
  // One call for a plain file, which nearly every listed file is.
  std::optional<platform::PlainFileFacts> facts = platform::PlainFileFactsAt(path);
  if (!facts) facts = LinkedFileFacts(path);
  if (!facts) return std::nullopt;
  std::tm local = platform::LocalTime(facts->modified);
  TFileField field;
  field.name = name;
  field.size = static_cast<std::int64_t>(facts->size);
  field.date = IntToText(local.tm_year + 1900) + u"/" + TwoDigits(local.tm_mon + 1) + u"/" + TwoDigits(local.tm_mday);
  field.time = TwoDigits(local.tm_hour) + u":" + TwoDigits(local.tm_min) + u":" + TwoDigits(local.tm_sec);
  return field;
}

}  // namespace

std::vector<TFileField> FindFiles(const std::u16string& folder, const std::u16string& mask) {
  std::vector<TFileField> found;
  for (const std::u16string& name : FindFileNames(folder, mask)) {
    if (std::optional<TFileField> field = FileFieldOf(folder, name)) found.push_back(std::move(*field));
  }
  return found;
}

FolderListing ListFolder(const std::u16string& folder, const std::u16string& mask, int workers) {
  FolderListing listing;
  if (!FolderExistsAt(folder)) return listing;
  listing.folderExists = true;
  const std::vector<std::u16string> names = FindFileNames(folder, mask);
  // A file's fields and its header, read on a worker.
  using Found = std::pair<std::optional<TFileField>, FileInfo>;
  auto examine = [&](int, std::size_t i) {
    Found found{FileFieldOf(folder, names[i]), {}};
    if (found.first) found.second = ReadFileInfo(JoinPath(folder, names[i]));
    return found;
  };
  std::optional<OrderedPool<Found>> pool;
  // Enough files ahead that no worker waits for the rows to be made.
  if (workers > 1 && names.size() > 1) pool.emplace(names.size(), workers, 64, examine);
  listing.rows.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto [file, info] = pool ? pool->TakeNext() : examine(0, i);
    if (!file) continue;
    // A name Windows could not hold has no kind to show.
    std::u16string kind = FileExtLower(file->name).value_or(u"");
    std::string size = std::to_string(file->size);
    listing.rows.push_back(ListRow{file->name, kind, std::move(info.memo), file->date + u" " + file->time,
                                   std::u16string(size.begin(), size.end()), std::move(info.version)});
  }
  return listing;
}

std::u16string RepeatText(const std::u16string& text, int count) {
  std::u16string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

}  // namespace stratomat
