#include "util/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/format_error.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

std::optional<std::uint64_t> g_write_limit;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string ErrnoText() { return std::strerror(errno); }

class FileSink : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    if (g_write_limit && written_ + size > *g_write_limit) {
      errno = ENOSPC;
      return false;
    }
    while (size > 0) {
      ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<std::size_t>(n);
      written_ += static_cast<std::uint64_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  std::uint64_t written_ = 0;
};

bool ReadFd(int fd, std::size_t max_bytes, Bytes& out, std::string* error) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    SetError(error, ErrnoText());
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    SetError(error, "not a file");
    return false;
  }
  std::size_t want = static_cast<std::uint64_t>(st.st_size) < max_bytes ? static_cast<std::size_t>(st.st_size)
                                                                         : max_bytes;
  out.resize(want);
  std::size_t got = 0;
  while (got < want) {
    ssize_t n = ::read(fd, out.data() + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, ErrnoText());
      return false;
    }
    if (n == 0) break;  // the file shrank while we read it
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

bool ReadFileBytes(const std::u16string& path, std::size_t max_bytes, Bytes& out, std::string* error) {
  out.clear();
  int fd = ::open(TextToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, ErrnoText());
    return false;
  }
  bool ok = false;
  try {
    ok = ReadFd(fd, max_bytes, out, error);
  } catch (const std::bad_alloc&) {
    SetError(error, "out of memory");
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool ReadWholeFile(const std::u16string& path, Bytes& out, std::string* error) {
  return ReadFileBytes(path, SIZE_MAX, out, error);
}

bool ReadFilePrefix(const std::u16string& path, std::size_t max_bytes, Bytes& out, std::string* error) {
  return ReadFileBytes(path, max_bytes, out, error);
}

std::optional<std::uint64_t> FileSizeOf(const std::u16string& path) {
  struct stat st;
  if (stat(TextToUtf8(path).c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool WriteFileOrRemove(const std::u16string& path, const std::function<void(ByteWriter&)>& produce,
                       std::string* error) {
  std::string native = TextToUtf8(path);
  int fd = HasInvalidPathChar(path) ? -1 : ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, HasInvalidPathChar(path) ? "invalid path" : ErrnoText());
    return false;
  }
  bool ok = false;
  try {
    FileSink sink(fd);
    ByteWriter writer(sink);
    produce(writer);
    writer.Flush();
    ok = true;
  } catch (const std::exception& e) {
    SetError(error, e.what());
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, ErrnoText());
    ok = false;
  }
  if (!ok && FileExistsAt(path)) DeleteFileSafe(path);
  return ok;
}

void InjectWriteFailureAfter(std::optional<std::uint64_t> bytes) { g_write_limit = bytes; }

}  // namespace stratomat
