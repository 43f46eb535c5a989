#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace stratomat {

// The short error texts of the file operations. They explain a false answer to the
// conversion report and the command line; they are never shown as they stand.
inline constexpr const char* kFileIoError = "File I/O Error";

// Raised inside a file operation and caught by the operation itself, which answers false.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& text, std::size_t offset) : std::runtime_error(text), offset_(offset) {}
  // Byte offset in the file at which the problem was met.
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// A write that did not reach the file (disk full, file gone, no access).
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& text) : std::runtime_error(text) {}
};

// Why the last file operation of a model answered false.
struct FailureReason {
  std::string text;        // short error text, empty after success
  std::size_t offset = 0;  // byte offset for read errors

  void Clear() {
    text.clear();
    offset = 0;
  }
};

}  // namespace stratomat
