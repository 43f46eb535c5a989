#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which these need.
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <shellapi.h>
// windows.h names ReplaceFileW so; this file defines the portable one.
#undef ReplaceFile

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "util/fault_switch.h"
#include "util/path_text.h"
#include "util/platform.h"
#include "util/random_letters.h"
#include "util/text.h"

namespace stratomat::platform {
namespace {

// Every call takes the text as the UTF-16 it already is (never the ANSI code page).
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
std::u16string Text(const std::wstring& wide) { return std::u16string(wide.begin(), wide.end()); }

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The system's words, in English where the system has them (the command line speaks English).
std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (n == 0) {
    n = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  }
  std::wstring message = n != 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  while (!message.empty() &&
         (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  if (message.empty()) return "Windows error " + std::to_string(code);
  return TextToUtf8(Text(message));
}

IoError FromWindowsError(DWORD code) {
  IoErrorKind kind = IoErrorKind::Other;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NOT_READY:
    case ERROR_DIRECTORY:  // a file where a folder of the path should be
      kind = IoErrorKind::NotFound;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      kind = IoErrorKind::InUse;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
      kind = IoErrorKind::NoAccess;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      kind = IoErrorKind::DiskFull;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      kind = IoErrorKind::Exists;
      break;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_NO_UNICODE_TRANSLATION:
      kind = IoErrorKind::InvalidName;
      break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      kind = IoErrorKind::OutOfMemory;
      break;
    default:
      break;
  }
  return {kind, SystemMessage(code)};
}

IoError LastWindowsError() { return FromWindowsError(GetLastError()); }

bool StartsWith(const std::wstring& text, const wchar_t* start) { return text.rfind(start, 0) == 0; }

// The path in the form that passes MAX_PATH: "\\?\C:\..." or "\\?\UNC\server\share\...".
// The system takes that form as written, so it is first made whole as the system makes
// the short form ("/" read as "\", "." and ".." resolved, a relative path joined to the
// current folder). A device ("\\.\", "CON") stays as it is.
std::wstring SystemPath(const std::u16string& path) {
  const std::wstring wide = Wide(path);
  if (wide.empty() || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\") || StartsWith(wide, L"\\??\\")) {
    return wide;
  }
  std::wstring full(wide.size() + MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return wide;
    const bool fits = length < full.size();
    full.resize(length);  // too small: the length asked for, which counts the final null
    if (fits) break;
  }
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
  if (StartsWith(full, L"\\\\") && !StartsWith(full, L"\\\\.\\")) return L"\\\\?\\UNC" + full.substr(1);
  return full;
}

// The same of a folder, with no separator after it but a drive root's ("C:\\"): the long
// form takes two separators as an empty name.
std::wstring SystemFolderPath(const std::u16string& path) {
  std::wstring folder = SystemPath(path);
  while (folder.size() > 1 && folder.back() == L'\\' && folder[folder.size() - 2] != L':') folder.pop_back();
  return folder;
}

bool IsFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A handle that only reads attributes; it opens folders too.
HANDLE OpenForAttributes(const std::u16string& path) {
  return CreateFileW(SystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Read and write calls take at most a DWORD of bytes; a gigabyte keeps each call modest.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// The folder's access list: full control for the current user alone, inherited by
// everything inside. Empty when the user cannot be determined.
std::wstring PrivateFolderDescriptor() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::wstring descriptor;
  if (size > 0) {
    std::string buffer(size, '\0');
    wchar_t* sid_text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid_text)) {
      descriptor = L"D:P(A;OICI;FA;;;" + std::wstring(sid_text) + L")";
      LocalFree(sid_text);
    }
  }
  CloseHandle(token);
  return descriptor;
}

bool EndsWithSeparator(const std::u16string& path) {
  return !path.empty() && (path.back() == u'\\' || path.back() == u'/');
}

FolderEntry::Kind KindOf(DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FolderEntry::Kind::Link;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FolderEntry::Kind::Folder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return FolderEntry::Kind::Other;
  return FolderEntry::Kind::File;
}

// Replacing or removing a file that another program holds open fails as access denied
// (or as a sharing violation): the file itself is asked whether it is held. Call it
// right after the failed call, whose error it reads.
IoError WhyNotReplaced(const std::wstring& target) {
  const IoError error = LastWindowsError();
  if (error.kind != IoErrorKind::NoAccess) return error;
  HANDLE file = CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return error;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION ? FromWindowsError(ERROR_SHARING_VIOLATION) : error;
}

// The folder above a path of SystemPath's form; empty where none is left to make.
std::wstring ParentFolder(const std::wstring& path) {
  const std::size_t end = path.find_last_not_of(L'\\');
  const std::size_t slash = end == std::wstring::npos ? end : path.find_last_of(L'\\', end);
  if (slash == std::wstring::npos || slash < 4) return {};
  std::wstring parent = path.substr(0, slash);
  // "\\?\C:" is a drive's root, which no one makes.
  if (StartsWith(parent, L"\\\\?\\") && parent.find(L'\\', 4) == std::wstring::npos) return {};
  return parent;
}

// std::filesystem would take the long form apart wrongly, so folders are made and
// removed here one by one.
bool MakeFolderAt(const std::wstring& path, IoError* error) {
  if (CreateDirectoryW(path.c_str(), nullptr)) return true;
  DWORD code = GetLastError();
  if (IsFolder(path)) return true;
  if (code == ERROR_PATH_NOT_FOUND) {
    const std::wstring parent = ParentFolder(path);
    if (!parent.empty()) {
      if (!MakeFolderAt(parent, error)) return false;
      if (CreateDirectoryW(path.c_str(), nullptr)) return true;
      code = GetLastError();
      if (IsFolder(path)) return true;
    }
  }
  if (error) *error = FromWindowsError(code);
  return false;
}

// A link inside (a junction, a symbolic link) goes itself; what it leads to stays.
bool RemoveTreeAt(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      const DWORD attributes = found.dwFileAttributes;
      if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());
      } else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        RemoveDirectoryW(path.c_str());
      } else {
        RemoveTreeAt(path);
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  if (RemoveDirectoryW(folder.c_str())) return true;
  const DWORD code = GetLastError();
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

std::uint64_t SizeOf(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// 100 ns ticks since 1601, floored to the second of the Unix clock.
std::time_t UnixSeconds(const FILETIME& time) {
  constexpr std::int64_t kTicksPerSecond = 10000000;
  constexpr std::int64_t kUnixEpochTicks = 116444736000000000;
  const std::int64_t ticks =
      static_cast<std::int64_t>(SizeOf(time.dwHighDateTime, time.dwLowDateTime)) - kUnixEpochTicks;
  std::int64_t seconds = ticks / kTicksPerSecond;
  if (ticks % kTicksPerSecond < 0) --seconds;
  return static_cast<std::time_t>(seconds);
}

}  // namespace

std::wstring LongPathForm(const std::u16string& path) { return SystemPath(path); }

std::filesystem::path NativePath(const std::u16string& path) { return std::filesystem::path(Wide(path)); }

std::u16string FromNativePath(const std::filesystem::path& path) { return Text(path.native()); }

NativeFile::~NativeFile() {
  if (handle_ != -1) CloseHandle(AsHandle(handle_));
}

bool NativeFile::Fail(IoError error) {
  error_ = std::move(error);
  return false;
}

bool NativeFile::OpenForReading(const std::u16string& path) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Open)) return Fail(*injected);
  const std::wstring wide = SystemPath(path);
  // Opening a folder fails as access denied; say what it is instead.
  if (IsFolder(wide)) return Fail({IoErrorKind::NotAFile, "a folder has that name"});
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail(LastWindowsError());
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return Fail({IoErrorKind::NotAFile, "not a regular file"});
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool NativeFile::CreateNew(const std::u16string& path) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Open)) return Fail(*injected);
  HANDLE h = CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail(LastWindowsError());
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

std::optional<std::uint64_t> NativeFile::Size() {
  if (openedSize_) return openedSize_;  // not learned on opening here: the handle is asked
  LARGE_INTEGER size;
  if (!GetFileSizeEx(AsHandle(handle_), &size)) {
    Fail(LastWindowsError());
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::int64_t NativeFile::Read(std::uint8_t* data, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(AsHandle(handle_), data, static_cast<DWORD>(std::min(size, kMaxChunk)), &got, nullptr)) {
    Fail(LastWindowsError());
    return -1;
  }
  return got;
}

bool NativeFile::WriteAll(const std::uint8_t* data, std::size_t size) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Write)) return Fail(*injected);
  if (std::optional<IoError> full = InjectedDiskFull(written_ + size)) return Fail(*full);
  written_ += size;
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle_), data, static_cast<DWORD>(std::min(size, kMaxChunk)), &written, nullptr)) {
      return Fail(LastWindowsError());
    }
    if (written == 0) return Fail(FromWindowsError(ERROR_DISK_FULL));
    data += written;
    size -= written;
  }
  return true;
}

bool NativeFile::CopyTimesFrom(const std::u16string& source) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Copy)) return Fail(*injected);
  HANDLE from = OpenForAttributes(source);
  if (from == INVALID_HANDLE_VALUE) return Fail(LastWindowsError());
  FILETIME created, accessed, written;
  bool ok = GetFileTime(from, &created, &accessed, &written);
  IoError error = ok ? IoError{} : LastWindowsError();
  CloseHandle(from);
  if (!ok) return Fail(error);
  if (!SetFileTime(AsHandle(handle_), &created, &accessed, &written)) return Fail(LastWindowsError());
  return true;
}

bool NativeFile::Sync() {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Flush)) return Fail(*injected);
  if (!FlushFileBuffers(AsHandle(handle_))) return Fail(LastWindowsError());
  return true;
}

// Windows has no flush of a whole volume that an ordinary user may call: each file is
// flushed on its own.
bool NativeFile::CanSyncFileSystem() { return false; }

bool NativeFile::SyncFileSystem() { return Fail({IoErrorKind::Other, "no file-system flush here"}); }

bool NativeFile::Close() {
  if (handle_ == -1) return true;
  HANDLE h = AsHandle(handle_);
  handle_ = -1;
  if (!CloseHandle(h)) return Fail(LastWindowsError());
  return true;
}

bool MoveInPlace(const std::u16string& from, const std::u16string& to, IoError* error) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Rename)) {
    if (error) *error = *injected;
    return false;
  }
  const std::wstring target = SystemPath(to);
  // Write-through returns only once the move is on disk: the folder needs no flush of its own.
  if (!MoveFileExW(SystemPath(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    if (error) *error = WhyNotReplaced(target);
    return false;
  }
  return true;
}

bool FlushFolder(const std::u16string&, IoError*) { return true; }

bool ReplaceFile(const std::u16string& from, const std::u16string& to, IoError* error) {
  return MoveInPlace(from, to, error);
}

bool RemoveFile(const std::u16string& path, IoError* error) {
  auto fail = [&](IoError why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Remove)) return fail(*injected);
  const std::wstring wide = SystemPath(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail(LastWindowsError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail({IoErrorKind::NotAFile, "a folder has that name"});
  if (!DeleteFileW(wide.c_str())) return fail(WhyNotReplaced(wide));
  return true;
}

bool MakeFolders(const std::u16string& path, IoError* error) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::MakeFolder)) {
    if (error) *error = *injected;
    return false;
  }
  return MakeFolderAt(SystemFolderPath(path), error);
}

bool RemoveFolderTree(const std::u16string& path) {
  if (InjectedFault(FaultKind::Remove)) return false;
  const std::wstring folder = SystemFolderPath(path);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return DeleteFileW(folder.c_str()) != 0;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return RemoveDirectoryW(folder.c_str()) != 0;
  return RemoveTreeAt(folder);
}

bool RemoveEmptyFolder(const std::u16string& path) { return RemoveDirectoryW(SystemPath(path).c_str()) != 0; }

std::optional<std::vector<FolderEntry>> FolderEntries(const std::u16string& folder) {
  std::wstring pattern = SystemFolderPath(folder);
  if (pattern.empty() || pattern.back() != L'\\') pattern.push_back(L'\\');
  pattern.push_back(L'*');
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<FolderEntry> entries;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry entry;
    entry.name = Text(name);
    entry.kind = KindOf(found.dwFileAttributes);
    entry.facts = {SizeOf(found.nFileSizeHigh, found.nFileSizeLow), UnixSeconds(found.ftLastWriteTime)};
    entries.push_back(std::move(entry));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::uint64_t CurrentProcessId() { return GetCurrentProcessId(); }

std::u16string MachineAndUser() {
  wchar_t host[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD host_size = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(host, &host_size)) host_size = 0;
  wchar_t user[257] = {};
  DWORD user_size = 257;
  if (!GetUserNameW(user, &user_size)) user_size = 1;
  std::u16string text(reinterpret_cast<const char16_t*>(host), host_size);
  text += u':';
  text.append(reinterpret_cast<const char16_t*>(user), user_size - 1);
  return text;
}

bool IsProcessRunning(std::uint64_t id) {
  if (id == 0 || id > 0xFFFFFFFFu) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

bool IsSameFolderOnDisk(const std::u16string& a, const std::u16string& b) {
  BY_HANDLE_FILE_INFORMATION info[2];
  const std::u16string* paths[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    HANDLE h = OpenForAttributes(*paths[i]);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, &info[i]);
    CloseHandle(h);
    if (!ok) return false;
  }
  return (info[0].dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

std::optional<std::u16string> CreatePrivateFolder(const std::u16string& parent, const std::u16string& prefix,
                                                  IoError* error) {
  std::u16string base = parent;
  if (!EndsWithSeparator(base)) base.push_back(u'\\');
  base += prefix;
  SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  std::wstring descriptor = PrivateFolderDescriptor();
  PSECURITY_DESCRIPTOR owned = nullptr;
  if (!descriptor.empty() &&
      ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor.c_str(), SDDL_REVISION_1, &owned, nullptr)) {
    security.lpSecurityDescriptor = owned;
  }
  std::optional<std::u16string> made;
  IoError failure;
  if (std::optional<IoError> injected = InjectedFault(FaultKind::MakeFolder)) {
    if (owned != nullptr) LocalFree(owned);
    if (error) *error = *injected;
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 100 && !made; ++attempt) {
    std::u16string candidate = base + RandomLetters(8);
    if (CreateDirectoryW(SystemPath(candidate).c_str(), &security)) {
      made = candidate;
      break;
    }
    failure = LastWindowsError();
    if (failure.kind != IoErrorKind::Exists) break;
  }
  if (owned != nullptr) LocalFree(owned);
  if (!made && error) *error = failure;
  return made;
}

std::optional<PlainFileFacts> PlainFileFactsAt(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (KindOf(data.dwFileAttributes) != FolderEntry::Kind::File) return std::nullopt;
  return PlainFileFacts{SizeOf(data.nFileSizeHigh, data.nFileSizeLow), UnixSeconds(data.ftLastWriteTime)};
}

std::optional<PlainFileFacts> FileFactsThroughLinks(const std::u16string& path) {
  // Opening without FILE_FLAG_OPEN_REPARSE_POINT follows the links.
  HANDLE file = CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return std::nullopt;
  return PlainFileFacts{SizeOf(info.nFileSizeHigh, info.nFileSizeLow), UnixSeconds(info.ftLastWriteTime)};
}

bool IsFolderAt(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsReadOnlyFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

namespace {

UINT g_console_code_page = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(g_console_code_page); }

}  // namespace

void PrepareConsole() {
  // The console keeps its code page after the program ends; the shell gets its own back.
  g_console_code_page = GetConsoleOutputCP();
  if (g_console_code_page != 0 && g_console_code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    std::atexit(RestoreConsoleCodePage);
  }
  // Output is UTF-8 with "\n" line ends, byte for byte as on other platforms, whether it
  // goes to a console, a pipe or a file.
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

void PreferLargePages(void*, std::size_t) {
  // Large pages on Windows need a privilege ordinary users lack; small pages it is.
}

std::vector<std::string> CommandLineArguments(int, char**) {
  // The narrow argv went through the ANSI code page and lost every name it cannot hold.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(PathTextToBytes(Text(wide[i])));
  LocalFree(wide);
  return args;
}

PathParts SplitPath(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  const bool drive = path.size() >= 2 && path[1] == u':';
  if (slash == std::u16string::npos) {
    // "C:plan.jww" is relative to the drive's current folder.
    return drive ? PathParts{path.substr(0, 2) + u".", path.substr(2)} : PathParts{u"", path};
  }
  const bool root = slash == 0 || (drive && slash == 2);
  return {path.substr(0, root ? slash + 1 : slash), path.substr(slash + 1)};
}

bool UserLanguageIsJapanese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

namespace {

std::atomic<bool> g_interrupted{false};

// Runs on a thread of its own. FALSE passes the event on, which ends the process.
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  return g_interrupted.exchange(true) ? FALSE : TRUE;
}

}  // namespace

void CatchInterrupts() { SetConsoleCtrlHandler(OnConsoleControl, TRUE); }

bool InterruptRequested() { return g_interrupted.load(); }

}  // namespace stratomat::platform
