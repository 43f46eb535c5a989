/*
 * Shared helpers for the fuzz targets. Targets get a path from WorkFile, fill it with WriteInput
 * and pass it to a loader; the work folder is created on the first WorkFile call. Finding reports
 * a failed check and aborts.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "util/bytes.h"
#include "util/paths.h"
#include "util/platform.h"

namespace stratomat::fuzz {

// A private folder for the files a target reads and writes, made once per process.
inline const std::filesystem::path& WorkFolder() {
  // The static initialiser runs once per process. Without a folder no target can work, so creation
  // failure aborts.
  static const std::filesystem::path folder = [] {
    std::optional<std::u16string> made = platform::CreatePrivateFolder(
        platform::FromNativePath(std::filesystem::temp_directory_path()), u"stratomat-fuzz-", nullptr);
    if (!made) {
      std::fputs("no work folder in the temporary folder\n", stderr);
      std::abort();
    }
    return platform::NativePath(*made);
  }();
  return folder;
}

inline std::u16string WorkFile(const std::string& name) { return FromFsPath(WorkFolder() / name); }

inline void WriteInput(const std::u16string& path, const std::uint8_t* data, std::size_t size) {
  // Truncation keeps a shorter input from leaving the tail of the previous one.
  std::ofstream out(ToFsPath(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A failed flush aborts rather than letting the target load stale bytes.
  if (!out.flush()) std::abort();
}

// A finding: the target's own check failed.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  // abort makes the fuzzer treat the check as a crash and keep the input.
  std::abort();
}

}  // namespace stratomat::fuzz
