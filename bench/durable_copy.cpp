// A second floor for conversions, which make every file durable: copies each file into
// DIR as plainly as possible, but flushed to disk before it takes its name, and the
// folder flushed after. With --one-flush, the floor of a batch: every file copied, then
// one flush of the file system (and the folder).
//   bench_durable_copy [--one-flush] DIR FILE...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CopyDurably(const std::string& src, const std::string& dir, std::vector<char>& buffer, bool flush) {
  const std::string name = src.substr(src.find_last_of('/') + 1);
  const std::string temp = dir + "/" + name + ".tmp";
  int in = open(src.c_str(), O_RDONLY);
  if (in < 0) return false;
  int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  bool ok = out >= 0;
  for (ssize_t n; ok && (n = read(in, buffer.data(), buffer.size())) > 0;)
    ok = WriteAll(out, buffer.data(), static_cast<std::size_t>(n));
  close(in);
  ok = ok && (!flush || fsync(out) == 0);
  if (out >= 0) close(out);
  ok = ok && rename(temp.c_str(), (dir + "/" + name).c_str()) == 0;
  if (!flush) return ok;
  int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ok = ok && folder >= 0 && fsync(folder) == 0;
  if (folder >= 0) close(folder);
  return ok;
}

}  // namespace

// Every file of the copies' file system on disk, and the folder's names.
bool FlushAll(const std::string& dir) {
  int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  bool ok = folder >= 0 && syncfs(folder) == 0 && fsync(folder) == 0;
  if (folder >= 0) close(folder);
  return ok;
}

int main(int argc, char** argv) {
  const bool one_flush = argc > 1 && std::string(argv[1]) == "--one-flush";
  const int first = one_flush ? 2 : 1;
  if (argc < first + 2) {
    std::fputs("usage: bench_durable_copy [--one-flush] DIR FILE...\n", stderr);
    return 2;
  }
  const std::string dir = argv[first];
  std::vector<char> buffer(1 << 20);
  int failed = 0;
  for (int i = first + 1; i < argc; ++i) failed += CopyDurably(argv[i], dir, buffer, !one_flush) ? 0 : 1;
  if (one_flush && !FlushAll(dir)) ++failed;
  if (failed > 0) {
    std::fprintf(stderr, "bench_durable_copy: %d files could not be copied\n", failed);
    return 1;
  }
  return 0;
}
