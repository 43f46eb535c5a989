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

const std::array<std::u16string, kFilterCount>& FilterItems() {
  static const std::array<std::u16string, kFilterCount> items = {
      u"ALL Files (*.*)",
      u"Jw_cad ファイル (*.jw?)",
      u"Jw_cad 図面ファイル (*.jww)",
      u"Jw_cad 図形ファイル (*.jws)",
      u"JW_CAD 図面ファイル (*.jwc)",
      u"JW_CAD 図形ファイル (*.jwk)",
  };
  return items;
}

std::u16string FilterMask(int index) {
  static const char16_t* const masks[kFilterCount] = {u"*", u"*.jw?", u"*.jww", u"*.jws", u"*.jwc", u"*.jwk"};
  if (index < 0 || index >= kFilterCount) return u"*";
  return masks[index];
}

bool MatchesMask(const std::u16string& name, const std::u16string& mask) {
  const std::u16string n = TextToLower(name);
  const std::u16string m = TextToLower(mask);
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

std::u16string ColumnCaption(int column) {
  static const char16_t* const captions[kColumnCount] = {u"ファイル名", u"種類",   u"図面メモ",
                                                         u"更新日時",   u"サイズ", u"Ver."};
  return column >= 0 && column < kColumnCount ? captions[column] : u"";
}

FolderListing ListFolder(const std::u16string& folder, int filterIndex, int workers) {
  FolderListing listing;
  if (!FolderExistsAt(folder)) return listing;
  listing.folderExists = true;
  const std::vector<std::u16string> names = FindFileNames(folder, FilterMask(filterIndex));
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
    std::u16string kind;
    try {
      kind = FileExtLower(file->name);
    } catch (const InvalidPathError&) {
      // A name Windows could not hold has no kind to show.
    }
    std::string size = std::to_string(file->size);
    listing.rows.push_back(ListRow{file->name, kind, std::move(info.memo), file->date + u" " + file->time,
                                   std::u16string(size.begin(), size.end()), std::move(info.version)});
  }
  return listing;
}

std::u16string ListedStatusText(int count) { return u"ファイル検索しました（ファイル数：" + IntToText(count) + u"）"; }

std::u16string SearchingStatusText() { return u"ファイル検索中です"; }

void SortState::ColumnClick(int column) {
  Sort2 = column == Sort1 ? 1 - Sort2 : 0;
  Sort1 = column;
}

std::u16string RepeatText(const std::u16string& text, int count) {
  std::u16string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

namespace {

// The value of a digit, ASCII or full-width; -1 for any other code unit.
int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

// Full-width digits sort among the ASCII digits, and letters ignore ASCII case.
char16_t SortKey(char16_t c) {
  const int digit = DigitValue(c);
  if (digit >= 0) return static_cast<char16_t>(u'0' + digit);
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
}

// The digit run of text from *i, by value: leading zeros skipped, then its
// significant digits. Advances *i past the run.
std::u16string SignificantDigits(const std::u16string& text, std::size_t* i) {
  while (*i < text.size() && DigitValue(text[*i]) == 0) ++*i;
  std::u16string digits;
  for (; *i < text.size() && DigitValue(text[*i]) >= 0; ++*i) digits += SortKey(text[*i]);
  return digits;
}

}  // namespace

int NaturalCompare(const std::u16string& a, const std::u16string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (DigitValue(a[i]) >= 0 && DigitValue(b[j]) >= 0) {
      const std::u16string x = SignificantDigits(a, &i);
      const std::u16string y = SignificantDigits(b, &j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (x != y) return x < y ? -1 : 1;
      continue;
    }
    const char16_t x = SortKey(a[i++]), y = SortKey(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int ListView1Compare(const ListRow& row1, const ListRow& row2, const SortState& sort) {
  if (sort.Sort1 < 0 || sort.Sort1 >= kColumnCount) return 0;
  const int order = NaturalCompare(row1[sort.Sort1], row2[sort.Sort1]);
  return sort.Sort2 == 0 ? order : -order;
}

void SortRows(std::vector<ListRow>& rows, const SortState& sort) {
  if (sort.Sort1 < 0) return;
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const ListRow& a, const ListRow& b) { return ListView1Compare(a, b, sort) < 0; });
}

}  // namespace stratomat
