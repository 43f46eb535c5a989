/*
 * Path helpers that treat '\' and '/' alike when picking out names and extensions, screen out
 * characters a Windows path may not hold, and pass the file and folder checks to the platform
 * layer. A path with such a character answers empty or false before any system call is made.
 */
#include "util/paths.h"

#include "util/platform.h"
#include "util/text.h"

namespace stratomat {

// Each code unit is tested on its own, so one control character anywhere (a tab, 0x09) makes the
// whole path invalid.
bool HasInvalidPathChar(const std::u16string& path) {
  for (char16_t c : path) {
    if (c < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|') return true;
  }
  return false;
}

std::u16string FileNameOf(const std::u16string& path) {
  if (HasInvalidPathChar(path)) return {};
  // ':' counts as a separator so that a drive prefix drops away: "C:a.txt" gives "a.txt".
  std::size_t pos = path.find_last_of(u"\\/:");
  if (pos == std::u16string::npos) return path;
  return path.substr(pos + 1);
}

std::u16string FileExtLower(const std::u16string& path) {
  if (HasInvalidPathChar(path)) throw InvalidPathError();
  // Walks back from the end; a separator met before any dot means the last element has no
  // extension, so "a.b/c" gives empty while "c.TXT" gives ".txt".
  for (std::size_t i = path.size(); i-- > 0;) {
    if (path[i] == u'.') return TextToLower(path.substr(i));
    if (path[i] == u'\\' || path[i] == u'/') break;
  }
  return {};
}

std::u16string ReplaceFileExt(const std::u16string& path, const std::u16string& ext) {
  // A dot is used only when it comes after every separator: "a.b\c" with ".x" gives "a.b\c.x", and
  // "c.old" gives "c.x".
  std::size_t pos = path.find_last_of(u".\\/:");
  if (pos != std::u16string::npos && path[pos] == u'.') return path.substr(0, pos) + ext;
  return path + ext;
}

namespace {

bool Usable(const std::u16string& path) {
  // Refuses an empty path, one that RemoveBlanks leaves empty, or an invalid one, before anything
  // reaches the file system.
  return !path.empty() && !RemoveBlanks(path).empty() && !HasInvalidPathChar(path);
}

}  // namespace

bool FileExistsAt(const std::u16string& path) {
  if (path.empty() || HasInvalidPathChar(path)) return false;
  // A plain regular file answers in one call; only when that fails are links followed, and a link
  // then counts only if its target can also be opened for reading.
  if (platform::PlainFileFactsAt(path)) return true;
  if (!platform::FileFactsThroughLinks(path)) return false;
  platform::NativeFile file;
  return file.OpenForReading(path);
}

bool DeleteFileSafe(const std::u16string& path) {
  if (!Usable(path)) return false;
  return platform::RemoveFile(path);
}

bool FolderExistsAt(const std::u16string& path) {
  if (path.empty() || HasInvalidPathChar(path)) return false;
  return platform::IsFolderAt(path);
}

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  // On POSIX '\\' is an ordinary character of a name.
  const bool ends_with_separator =
      !folder.empty() && (folder.back() == kPathSeparator || (kPathSeparator == u'\\' && folder.back() == u'/'));
  // On Windows "C:\d/" with "f" gives "C:\d/f" and "C:\d" gives "C:\d\f"; on POSIX a folder ending
  // in '\' still gets a '/' added.
  if (ends_with_separator) return folder + name;
  return folder + kPathSeparator + name;
}

std::filesystem::path ToFsPath(const std::u16string& path) { return platform::NativePath(path); }

std::u16string FromFsPath(const std::filesystem::path& path) { return platform::FromNativePath(path); }

}  // namespace stratomat
