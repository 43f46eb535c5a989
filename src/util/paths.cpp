#include "util/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/text.h"

namespace stratomat {

bool HasInvalidPathChar(const std::u16string& path) {
  for (char16_t c : path) {
    if (c < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|') return true;
  }
  return false;
}

std::u16string FileNameOf(const std::u16string& path) {
  if (HasInvalidPathChar(path)) return {};
  std::size_t pos = path.find_last_of(u"\\/:");
  if (pos == std::u16string::npos) return path;
  return path.substr(pos + 1);
}

std::u16string FileExtLower(const std::u16string& path) {
  if (HasInvalidPathChar(path)) throw InvalidPathError();
  for (std::size_t i = path.size(); i-- > 0;) {
    if (path[i] == u'.') return TextToLower(path.substr(i));
    if (path[i] == u'\\' || path[i] == u'/') break;
  }
  return {};
}

std::u16string ReplaceFileExt(const std::u16string& path, const std::u16string& ext) {
  std::size_t pos = path.find_last_of(u".\\/:");
  if (pos != std::u16string::npos && path[pos] == u'.') return path.substr(0, pos) + ext;
  return path + ext;
}

namespace {

bool Usable(const std::u16string& path) {
  return !path.empty() && !RemoveBlanks(path).empty() && !HasInvalidPathChar(path);
}

}  // namespace

bool FileExistsAt(const std::u16string& path) {
  if (path.empty() || HasInvalidPathChar(path)) return false;
  std::string native = TextToUtf8(path);
  struct stat st;
  if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  struct stat lst;
  if (lstat(native.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
  }
  return true;
}

bool DeleteFileSafe(const std::u16string& path) {
  if (!Usable(path)) return false;
  std::string native = TextToUtf8(path);
  struct stat st;
  if (lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(native.c_str()) == 0;
}

bool FolderExistsAt(const std::u16string& path) {
  if (path.empty()) return false;
  struct stat st;
  return stat(TextToUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (!folder.empty() && folder.back() == kPathSeparator) return folder + name;
  return folder + kPathSeparator + name;
}

std::filesystem::path ToFsPath(const std::u16string& path) { return std::filesystem::path(TextToUtf8(path)); }

std::u16string FromFsPath(const std::filesystem::path& path) { return Utf8ToText(path.native()); }

}  // namespace stratomat
