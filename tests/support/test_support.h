#pragma once

#include <filesystem>
#include <string>

#include "util/byte_writer.h"
#include "util/bytes.h"

namespace stratomat::testing {

// A fresh folder below the system's temporary folder, removed with everything in it
// when the object goes.
class TempDir {
 public:
  TempDir();
  // The same inside parent.
  explicit TempDir(const std::filesystem::path& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Path of a name inside the folder, as the program's text.
  std::u16string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);

// Bytes from a string that may hold any byte values; a literal keeps embedded NULs.
Bytes B(const std::string& s);
template <std::size_t N>
Bytes B(const char (&literal)[N]) {
  return Bytes(literal, literal + N - 1);
}

// Takes the first limit bytes and refuses every write that would pass them, as a full
// disk does.
class LimitedSink : public ByteSink {
 public:
  explicit LimitedSink(std::size_t limit) : limit_(limit) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    if (bytes.size() + size > limit_) return false;
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
  Bytes bytes;

 private:
  std::size_t limit_;
};

// Text as UTF-8, for failure messages.
std::string Utf8(const std::u16string& text);

// Folder of the real Jw_cad files, or empty when this machine has none.
std::filesystem::path CorpusDir();

}  // namespace stratomat::testing
