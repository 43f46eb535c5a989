#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "util/io_error.h"

// The calls into the operating system, each platform in a file of its own
// (platform_posix.cpp, platform_windows.cpp). Everything else in the core stays portable.
namespace stratomat::platform {

// A path as the file system takes it. On POSIX, names are bytes: a byte that is not part
// of valid UTF-8 travels through the text as the code unit U+DC00 + byte, so a name
// unpacked from a Windows archive (code page 932 bytes) is opened under exactly its
// own bytes. On Windows names are UTF-16 already.
std::filesystem::path NativePath(const std::u16string& path);
std::u16string FromNativePath(const std::filesystem::path& path);

#ifdef _WIN32
// The form in which every file call here gives Windows a path, which takes it past
// MAX_PATH: "\\?\C:\..." or "\\?\UNC\server\share\..." of the full path, made whole as
// Windows makes it; a device ("\\.\", "CON") as it is.
std::wstring LongPathForm(const std::u16string& path);
#endif

// An open file; closed when destroyed. Every failure keeps its IoError.
class NativeFile {
 public:
  NativeFile() = default;
  ~NativeFile();
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // Opens an existing regular file for reading (a folder is NotAFile).
  [[nodiscard]] bool OpenForReading(const std::u16string& path);
  // Creates a new file for writing; fails (Exists) when the name is taken.
  [[nodiscard]] bool CreateNew(const std::u16string& path);

  [[nodiscard]] std::optional<std::uint64_t> Size();
  // Bytes read into data (0 at the end), or -1 on failure.
  [[nodiscard]] std::int64_t Read(std::uint8_t* data, std::size_t size);
  [[nodiscard]] bool WriteAll(const std::uint8_t* data, std::size_t size);
  // Gives the file the access and modification (and, where kept, creation) times of
  // the file at source.
  [[nodiscard]] bool CopyTimesFrom(const std::u16string& source);
  // Makes the data durable before the file is put in place.
  [[nodiscard]] bool Sync();
  // Makes every file of the file system that holds this one durable in one call, where
  // the system has such a call; false (with nothing to show for it) elsewhere, and the
  // caller then syncs each file.
  [[nodiscard]] bool SyncFileSystem();
  // Whether SyncFileSystem can succeed on this system at all.
  static bool CanSyncFileSystem();
  [[nodiscard]] bool Close();

  IoError LastError() const { return error_; }

 private:
  bool Fail(IoError error);
  std::intptr_t handle_ = -1;
  // Of a file opened for reading, as learned while opening it: a listing then costs one
  // status call less per file.
  std::optional<std::uint64_t> openedSize_;
  // Bytes given to WriteAll so far, against which the tests' fault switch fills the disk.
  std::uint64_t written_ = 0;
  IoError error_;
};

// Puts from in place of to in one step (replacing a file there) and makes the change
// durable (the folder is flushed as well). False, with the reason in *error, when either
// step fails: after a failed flush the file may already carry its new name.
[[nodiscard]] bool ReplaceFile(const std::u16string& from, const std::u16string& to, IoError* error);

// ReplaceFile in two steps, for a batch that names many files and flushes their folder
// once: MoveInPlace gives the new name (durable at once where the system writes the
// move through, as on Windows), FlushFolder makes the names of a folder durable.
[[nodiscard]] bool MoveInPlace(const std::u16string& from, const std::u16string& to, IoError* error);
[[nodiscard]] bool FlushFolder(const std::u16string& folder, IoError* error);

// Removes a file (never a folder); false, with the reason in *error, when it stays.
[[nodiscard]] bool RemoveFile(const std::u16string& path, IoError* error = nullptr);

// Creates the folder and any missing folders above it; true when it exists afterwards.
[[nodiscard]] bool MakeFolders(const std::u16string& path, IoError* error = nullptr);

// Removes a folder with everything in it; a link inside is removed, never followed.
[[nodiscard]] bool RemoveFolderTree(const std::u16string& path);
// Removes a folder only when it is empty; false when it stays.
bool RemoveEmptyFolder(const std::u16string& path);

// This process's id, and whether a process of that id runs now. One that cannot be
// examined counts as running: what it made is left alone.
std::uint64_t CurrentProcessId();
bool IsProcessRunning(std::uint64_t id);
// This machine's name and this user's, as one text: a process id only means something
// on the machine that gave it, and a shared folder is seen by several.
std::u16string MachineAndUser();

// True when both paths name one existing folder on disk (links, "..", case of a
// case-insensitive file system).
bool IsSameFolderOnDisk(const std::u16string& a, const std::u16string& b);

// Creates a new folder, readable only by this user, named prefix + random letters
// inside parent; answers its path.
[[nodiscard]] std::optional<std::u16string> CreatePrivateFolder(const std::u16string& parent,
                                                                const std::u16string& prefix, IoError* error);

// Asks for large memory pages behind [data, data + size), before the memory is first
// written, so that filling a big buffer takes far fewer page faults. Only a hint: where
// the system has no such pages it does nothing.
void PreferLargePages(void* data, std::size_t size);

// The size and modification time of a plain regular file, learned in one call; nothing
// for anything else (a folder, a link, a device, a missing name), which callers look at
// their own way.
struct PlainFileFacts {
  std::uint64_t size = 0;
  std::time_t modified = 0;
};
std::optional<PlainFileFacts> PlainFileFactsAt(const std::u16string& path);

// The same of the regular file a path leads to, through any links.
std::optional<PlainFileFacts> FileFactsThroughLinks(const std::u16string& path);

// True when the path leads to a folder, through any links.
bool IsFolderAt(const std::u16string& path);

// What a folder holds, without "." and "..", each learned with one status call (so a
// listing costs one per file); nothing when the folder cannot be read.
struct FolderEntry {
  enum class Kind { File, Folder, Link, Other };
  std::u16string name;
  Kind kind = Kind::Other;  // of the entry itself: a link is never followed
  PlainFileFacts facts;     // of a File
  bool ofThisUser = true;   // where a folder is shared (/tmp), whose the entry is
};
[[nodiscard]] std::optional<std::vector<FolderEntry>> FolderEntries(const std::u16string& folder);

// True when an existing file may not be written by this user (its write permission or
// its read-only attribute), false for a writable or missing file.
bool IsReadOnlyFile(const std::u16string& path);

// The local calendar time of a moment.
std::tm LocalTime(std::time_t when);

// Makes the console show UTF-8 text (a no-op where it already does) and keeps standard
// output and error byte for byte as written ("\n" stays "\n").
void PrepareConsole();

// The program's arguments after its own name, each in the bytes PathBytesToText reads:
// argv as it is on POSIX; on Windows the UTF-16 command line, so that every name
// survives whatever the code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// A path as this platform separates it: the folder (the root kept: "/", "C:\\"; empty
// when the path names none) and the name after the last separator.
struct PathParts {
  std::u16string folder;
  std::u16string name;
};
PathParts SplitPath(const std::u16string& path);

// True when the user's language is Japanese (on POSIX the first of LC_ALL, LC_MESSAGES
// and LANG that is set; on Windows the user's interface language).
bool UserLanguageIsJapanese();

// From now on the first Ctrl-C (or a request to terminate: SIGTERM, the console's
// Ctrl-Break) only asks the program to stop, which InterruptRequested answers; the
// second ends the process at once.
void CatchInterrupts();
bool InterruptRequested();

}  // namespace stratomat::platform
