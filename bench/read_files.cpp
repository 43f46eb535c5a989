// The floor of the batch and listing figures: reads the files named (or every file of the
// folders named) whole, or only their first --prefix bytes, as plainly as the system allows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Answers the bytes read, or -1.
long long ReadFile(const char* path, std::size_t limit, std::vector<char>& buffer) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  std::setvbuf(file, nullptr, _IONBF, 0);
  long long total = 0;
  while (static_cast<std::size_t>(total) < limit) {
    std::size_t want = std::min(buffer.size(), limit - static_cast<std::size_t>(total));
    std::size_t n = std::fread(buffer.data(), 1, want, file);
    if (n == 0) break;
    total += static_cast<long long>(n);
  }
  std::fclose(file);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t limit = static_cast<std::size_t>(-1);
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--prefix") == 0) {
    limit = std::strtoull(argv[2], nullptr, 10);
    first = 3;
  }
  std::vector<char> buffer(1 << 20);
  long long bytes = 0;
  int failed = 0;
  auto one = [&](const std::string& path) {
    long long n = ReadFile(path.c_str(), limit, buffer);
    if (n < 0) ++failed;
    else bytes += n;
  };
  for (int i = first; i < argc; ++i) {
    std::error_code ec;
    if (std::filesystem::is_directory(argv[i], ec)) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec)) one(entry.path().string());
    } else {
      one(argv[i]);
    }
  }
  if (failed > 0) {
    std::fprintf(stderr, "bench_read_files: %d files could not be read\n", failed);
    return 1;
  }
  std::printf("%lld bytes\n", bytes);
  return 0;
}
