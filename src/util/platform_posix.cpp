/*
 * POSIX side of the platform calls: each path text becomes its own bytes through PathTextToBytes,
 * each failure is mapped from errno to an IoError kind, and many operations first ask the test
 * fault switch whether to fail. NativeFile holds a file descriptor in handle_ (-1 when closed),
 * remembers the size learned while opening, and counts the bytes written for the injected
 * disk-full check. Replacing a file is a rename followed by an fsync of the target's folder.
 * Interrupts set one atomic flag that the rest of the program reads.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "util/fault_switch.h"
#include "util/path_text.h"
#include "util/platform.h"

namespace stratomat::platform {
namespace {

IoError FromErrno(int code) {
  IoErrorKind kind = IoErrorKind::Other;
  // Several codes fold into one kind (ENOENT and ENOTDIR are both NotFound); an unlisted code
  // stays Other, and the text is always strerror's text for the code.
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      kind = IoErrorKind::NotFound;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      kind = IoErrorKind::NoAccess;
      break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      kind = IoErrorKind::DiskFull;
      break;
    case EISDIR:
      kind = IoErrorKind::NotAFile;
      break;
    case EEXIST:
      kind = IoErrorKind::Exists;
      break;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL:
      kind = IoErrorKind::InvalidName;
      break;
    case ENOMEM:
      kind = IoErrorKind::OutOfMemory;
      break;
    default:
      break;
  }
  return {kind, std::strerror(code)};
}

// Kept bytes (U+DC00 + byte) go back as themselves, so a code page 932 name reaches the system
// under its own bytes.
std::string Bytes(const std::u16string& path) { return PathTextToBytes(path); }

// The folder that holds path ("." for a bare name).
std::string FolderOf(const std::string& path) {
  // "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the folder's entries durable; the error when that cannot be done.
std::optional<IoError> SyncFolder(const std::string& folder) {
  // The injected fault comes first, so a test sees the failure without any folder being opened.
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Flush)) return injected;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  std::optional<IoError> error;
  // Apart from EINVAL, an fsync failure is kept as the error; the descriptor is closed either way.
  if (::fsync(fd) != 0 && errno != EINVAL) error = FromErrno(errno);  // some file systems cannot sync folders
  ::close(fd);
  return error;
}

}  // namespace

std::filesystem::path NativePath(const std::u16string& path) { return std::filesystem::path(Bytes(path)); }

std::u16string FromNativePath(const std::filesystem::path& path) { return PathBytesToText(path.native()); }

NativeFile::~NativeFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool NativeFile::Fail(IoError error) {
  error_ = std::move(error);
  return false;
}

bool NativeFile::OpenForReading(const std::u16string& path) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Open)) return Fail(*injected);
  int fd = ::open(Bytes(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(FromErrno(errno));
  struct stat st;
  // fstat on the open descriptor examines the very file opened, not a name that could change
  // meanwhile; on any failure handle_ stays as it was.
  if (::fstat(fd, &st) != 0) {
    const IoError error = FromErrno(errno);  // st holds nothing to look at
    ::close(fd);
    return Fail(error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(IoError{IoErrorKind::NotAFile, "not a regular file"});
  }
  handle_ = fd;
  // Size() then answers from this value without another status call.
  openedSize_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool NativeFile::CreateNew(const std::u16string& path) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Open)) return Fail(*injected);
  // O_EXCL makes creation fail with EEXIST (Exists) when the name is taken, even by a link; the
  // process umask narrows 0666.
  int fd = ::open(Bytes(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(FromErrno(errno));
  handle_ = fd;
  // Cleared so that Size() asks the system, since this file grows while it is written.
  openedSize_.reset();
  return true;
}

std::optional<std::uint64_t> NativeFile::Size() {
  if (openedSize_) return openedSize_;
  struct stat st;
  if (::fstat(static_cast<int>(handle_), &st) != 0) {
    Fail(FromErrno(errno));
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(st.st_size);
}

std::int64_t NativeFile::Read(std::uint8_t* data, std::size_t size) {
  while (true) {
    // A read cut short by a signal (EINTR) is repeated; any other error gives -1 with the reason
    // kept.
    ssize_t n = ::read(static_cast<int>(handle_), data, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    Fail(FromErrno(errno));
    return -1;
  }
}

bool NativeFile::WriteAll(const std::uint8_t* data, std::size_t size) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Write)) return Fail(*injected);
  // The disk-full check is asked about the running total including this call: after 100 written
  // bytes, a 50-byte write asks about 150.
  if (std::optional<IoError> full = InjectedDiskFull(written_ + size)) return Fail(*full);
  written_ += size;
  // write may take fewer bytes than asked, so the loop advances past each part taken; a return of
  // 0 is treated as ENOSPC, so the loop cannot spin without progress.
  while (size > 0) {
    ssize_t n = ::write(static_cast<int>(handle_), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail(FromErrno(n < 0 ? errno : ENOSPC));
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool NativeFile::CopyTimesFrom(const std::u16string& source) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Copy)) return Fail(*injected);
  struct stat st;
  if (::stat(Bytes(source).c_str(), &st) != 0) return Fail(FromErrno(errno));
  // stat follows links, so a linked source gives its target's access and modification times,
  // copied with their nanoseconds.
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::futimens(static_cast<int>(handle_), times) != 0) return Fail(FromErrno(errno));
  return true;
}

bool NativeFile::Sync() {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Flush)) return Fail(*injected);
  // EINVAL is let through here, as in SyncFolder.
  if (::fsync(static_cast<int>(handle_)) != 0 && errno != EINVAL) return Fail(FromErrno(errno));
  return true;
}

bool NativeFile::CanSyncFileSystem() {
#ifdef __linux__
  return true;
#else
  return false;
#endif
}

bool NativeFile::SyncFileSystem() {
#ifdef __linux__
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Flush)) return Fail(*injected);
  if (::syncfs(static_cast<int>(handle_)) != 0) return Fail(FromErrno(errno));
  return true;
#else
  return Fail({IoErrorKind::Other, "no file-system flush here"});
#endif
}

bool NativeFile::Close() {
  if (handle_ < 0) return true;
  int fd = static_cast<int>(handle_);
  // handle_ becomes -1 before close, so a second Close answers true and a failed close is never
  // retried on a descriptor number that may be reused.
  handle_ = -1;
  openedSize_.reset();
  if (::close(fd) != 0) return Fail(FromErrno(errno));
  return true;
}

bool MoveInPlace(const std::u16string& from, const std::u16string& to, IoError* error) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Rename)) {
    if (error) *error = *injected;
    return false;
  }
  if (std::rename(Bytes(from).c_str(), Bytes(to).c_str()) != 0) {
    if (error) *error = FromErrno(errno);
    return false;
  }
  return true;
}

bool FlushFolder(const std::u16string& folder, IoError* error) {
  std::optional<IoError> unsynced = SyncFolder(Bytes(folder));
  if (unsynced && error) *error = *unsynced;
  return !unsynced;
}

bool ReplaceFile(const std::u16string& from, const std::u16string& to, IoError* error) {
  // The folder synced is the target's, so a move between folders flushes only the destination
  // folder.
  if (!MoveInPlace(from, to, error)) return false;
  // The new file has its name, but a crash could still undo that: not durable, not done.
  if (std::optional<IoError> unsynced = SyncFolder(FolderOf(Bytes(to)))) {
    if (error) *error = *unsynced;
    return false;
  }
  return true;
}

bool RemoveFile(const std::u16string& path, IoError* error) {
  auto fail = [&](IoError why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (std::optional<IoError> injected = InjectedFault(FaultKind::Remove)) return fail(*injected);
  std::string native = Bytes(path);
  struct stat st;
  // lstat, not stat: a link is removed itself, even one leading to a folder, while a real folder
  // is refused as NotAFile before unlink.
  if (::lstat(native.c_str(), &st) != 0) return fail(FromErrno(errno));
  if (S_ISDIR(st.st_mode)) return fail({IoErrorKind::NotAFile, "a folder has that name"});
  if (::unlink(native.c_str()) != 0) return fail(FromErrno(errno));
  return true;
}

bool MakeFolders(const std::u16string& path, IoError* error) {
  if (std::optional<IoError> injected = InjectedFault(FaultKind::MakeFolder)) {
    if (error) *error = *injected;
    return false;
  }
  std::error_code code;
  // create_directories succeeds when the folder already exists; a failure's value goes to
  // FromErrno as an errno code.
  std::filesystem::create_directories(std::filesystem::path(Bytes(path)), code);
  if (!code) return true;
  if (error) *error = FromErrno(code.value());
  return false;
}

bool RemoveFolderTree(const std::u16string& path) {
  if (InjectedFault(FaultKind::Remove)) return false;
  std::error_code error;
  // remove_all removes links inside the tree without following them, and a missing path gives no
  // error.
  std::filesystem::remove_all(std::filesystem::path(Bytes(path)), error);
  return !error;
}

// rmdir refuses a folder that still holds entries, so only an empty one goes.
bool RemoveEmptyFolder(const std::u16string& path) { return ::rmdir(Bytes(path).c_str()) == 0; }

std::optional<std::vector<FolderEntry>> FolderEntries(const std::u16string& folder) {
  const std::string native = Bytes(folder);
  DIR* dir = ::opendir(native.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<FolderEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // lstat on folder + "/" + name reports a link as Link; facts is filled for every kind, and
    // ofThisUser compares the owner with the effective user id.
    if (::lstat((native + "/" + name).c_str(), &st) != 0) continue;  // gone meanwhile
    FolderEntry found;
    found.name = PathBytesToText(name);
    found.kind = S_ISREG(st.st_mode)   ? FolderEntry::Kind::File
                 : S_ISDIR(st.st_mode) ? FolderEntry::Kind::Folder
                 : S_ISLNK(st.st_mode) ? FolderEntry::Kind::Link
                                       : FolderEntry::Kind::Other;
    found.facts = {static_cast<std::uint64_t>(st.st_size), st.st_mtime};
    found.ofThisUser = st.st_uid == ::geteuid();
    entries.push_back(std::move(found));
  }
  ::closedir(dir);
  return entries;
}

std::uint64_t CurrentProcessId() { return static_cast<std::uint64_t>(::getpid()); }

std::u16string MachineAndUser() {
  char host[256] = {};
  // The last byte stays zero so a cut name is still terminated; on failure the host part is empty,
  // giving ":1000" for user id 1000.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
  const std::string text = std::string(host) + ":" + std::to_string(::geteuid());
  // Each char is copied to one code unit, not decoded as UTF-8.
  return std::u16string(text.begin(), text.end());
}

bool IsProcessRunning(std::uint64_t id) {
  // Ids 0 or above INT32_MAX answer false before kill; signal 0 only checks, and any error but
  // ESRCH (EPERM for another user's process) counts as running.
  if (id == 0 || id > static_cast<std::uint64_t>(INT32_MAX)) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

bool IsSameFolderOnDisk(const std::u16string& a, const std::u16string& b) {
  struct stat sa, sb;
  // stat follows links, so a link and the folder it leads to compare equal by device and inode; a
  // missing path answers false.
  if (::stat(Bytes(a).c_str(), &sa) != 0 || ::stat(Bytes(b).c_str(), &sb) != 0) return false;
  return S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<std::u16string> CreatePrivateFolder(const std::u16string& parent, const std::u16string& prefix,
                                                  IoError* error) {
  std::string pattern = Bytes(parent);
  // Parent "/tmp" and prefix "p" give "/tmp/pXXXXXX"; mkdtemp replaces the six X's in place and
  // creates the folder with mode 0700.
  if (pattern.empty() || pattern.back() != '/') pattern.push_back('/');
  pattern += Bytes(prefix) + "XXXXXX";
  if (std::optional<IoError> injected = InjectedFault(FaultKind::MakeFolder)) {
    if (error) *error = *injected;
    return std::nullopt;
  }
  if (::mkdtemp(pattern.data()) == nullptr) {
    if (error) *error = FromErrno(errno);
    return std::nullopt;
  }
  return PathBytesToText(pattern);
}

void PreferLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // Only whole large pages inside the range; the rest keeps small ones.
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  // Begin rounds up and end rounds down to 2 MiB: data at 0x1000 with size 8 MiB advises
  // 0x200000..0x800000, 6 MiB in all.
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLargePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

std::optional<PlainFileFacts> PlainFileFactsAt(const std::u16string& path) {
  struct stat st;
  // lstat: a link answers nothing here, while FileFactsThroughLinks uses stat and follows it.
  if (::lstat(Bytes(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return PlainFileFacts{static_cast<std::uint64_t>(st.st_size), st.st_mtime};
}

std::optional<PlainFileFacts> FileFactsThroughLinks(const std::u16string& path) {
  struct stat st;
  if (::stat(Bytes(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return PlainFileFacts{static_cast<std::uint64_t>(st.st_size), st.st_mtime};
}

bool IsFolderAt(const std::u16string& path) {
  struct stat st;
  return ::stat(Bytes(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnlyFile(const std::u16string& path) {
  // A file nobody may write is read-only as its owner meant it, even to root.
  const std::string native = Bytes(path);
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return false;
  // Read-only when no write bit is set at all, or when access refuses this user; a failed stat, a
  // missing file among them, answers false.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.c_str(), W_OK) != 0;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  return local;
}

void PrepareConsole() {}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // Skips argv[0] when it is there; with argc 0 the range is empty.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

PathParts SplitPath(const std::u16string& path) {
  // Only '/' splits here: "/a" gives folder "/" and name "a", and "a" gives an empty folder.
  const std::size_t slash = path.rfind(u'/');
  if (slash == std::u16string::npos) return {u"", path};
  return {slash == 0 ? u"/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool UserLanguageIsJapanese() {
  // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=ja_JP answers
  // false.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return std::strncmp(value, "ja", 2) == 0;
  }
  return false;
}

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set inside a signal handler");

void OnInterrupt(int signal_number) {
  // exchange returns the old value, so the first signal only sets the flag and the second restores
  // the default action and raises the signal again.
  if (g_interrupted.exchange(true)) {
    // The second: ending at once is what the user asks for now.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
  }
}

}  // namespace

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads and writes in progress go on
  // Only SIGINT and SIGTERM are caught; since interrupted calls resume, the program learns of a
  // request only by calling InterruptRequested.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool InterruptRequested() { return g_interrupted.load(); }

}  // namespace stratomat::platform
