#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "util/bytes.h"
#include "util/paths.h"

namespace stratomat::fuzz {

// A private folder for the files a target reads and writes, made once per process.
inline const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("stratomat-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

inline std::u16string WorkFile(const std::string& name) { return FromFsPath(WorkFolder() / name); }

inline void WriteInput(const std::u16string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) std::abort();
}

// A finding: the target's own check failed.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

}  // namespace stratomat::fuzz
