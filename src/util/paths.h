#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stratomat {

// Both '\' and '/' separate path elements in these helpers: names inside drawings and
// settings come from Windows.

// True when the path holds a character that a Windows path may not hold
// (U+0000..U+001F, '"', '<', '>', '|').
bool HasInvalidPathChar(const std::u16string& path);

// The part after the last '\', '/' or ':'; empty for an invalid path.
std::u16string FileNameOf(const std::u16string& path);

// The extension of the last path element, dot included, lower-cased (empty when it has
// none); nothing for an invalid path.
std::optional<std::u16string> FileExtLower(const std::u16string& path);

// The path with the extension of its last element replaced by ext (appended when it has
// none). '\', '/' and ':' end an element.
std::u16string ReplaceFileExt(const std::u16string& path, const std::u16string& ext);

// True when a file (not a folder) exists at the path; a link counts when its target file
// can be opened.
bool FileExistsAt(const std::u16string& path);

// Deletes the file; false, leaving everything as it was, when it was not deleted. A
// refusal other than a missing file is tried twice more, a little later.
bool DeleteFileSafe(const std::u16string& path);

// True when a folder exists at the path.
bool FolderExistsAt(const std::u16string& path);

// This platform's path separator, for joining folder and file names. Windows takes '/'
// as well, but shows people '\\'.
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

// Folder + separator + name, without doubling a separator the folder already ends with
// (on Windows either one).
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);

// Conversion at the file-system boundary (UTF-8 bytes on POSIX, UTF-16 on Windows).
std::filesystem::path ToFsPath(const std::u16string& path);
std::u16string FromFsPath(const std::filesystem::path& path);

}  // namespace stratomat
