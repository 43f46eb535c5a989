#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "util/byte_writer.h"
#include "util/bytes.h"

namespace stratomat {

// Reads the whole file into out. False, with the reason in *error, when the file cannot
// be opened or read (a folder is not a file).
bool ReadWholeFile(const std::u16string& path, Bytes& out, std::string* error = nullptr);

// Reads at most max_bytes from the start of the file (fewer when it is shorter).
bool ReadFilePrefix(const std::u16string& path, std::size_t max_bytes, Bytes& out, std::string* error = nullptr);

// Size in bytes of the file at path, or nothing when it cannot be examined.
std::optional<std::uint64_t> FileSizeOf(const std::u16string& path);

// Creates the file (replacing one of that name), lets produce write it through a
// buffered writer, then flushes and closes it. Any exception from produce or failed
// write removes the partial file and answers false with the reason in *error.
bool WriteFileOrRemove(const std::u16string& path, const std::function<void(ByteWriter&)>& produce,
                       std::string* error = nullptr);

// Test hook: from now on, every file written through WriteFileOrRemove fails once it
// would pass `bytes` bytes (as on a full disk); nothing restores normal writing.
void InjectWriteFailureAfter(std::optional<std::uint64_t> bytes);

}  // namespace stratomat
