#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "util/io_error.h"

namespace stratomat {

// The short error texts of the file operations. They explain a false answer to the
// conversion report and the command line; they are never shown as they stand.
inline constexpr const char* kFileIoError = "File I/O Error";

// Raised inside a file operation and caught by the operation itself, which answers false.
class FormatError : public std::runtime_error {
 public:
  FormatError(const std::string& text, std::size_t offset, bool truncated = false)
      : std::runtime_error(text), offset_(offset), truncated_(truncated) {}
  // Byte offset in the file at which the problem was met.
  std::size_t offset() const { return offset_; }
  // True when the data ended where more was needed.
  bool truncated() const { return truncated_; }

 private:
  std::size_t offset_;
  bool truncated_;
};

// A write (or a file the operation needed) that did not reach the disk.
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& text, IoError io = {}) : std::runtime_error(text), io_(std::move(io)) {}
  const IoError& io() const { return io_; }

 private:
  IoError io_;
};

// Why the last file operation of a model answered false.
struct FailureReason {
  enum class Kind {
    None,
    Io,            // the file system refused (io says why; text names what, if anything)
    Empty,         // the file holds no bytes at all
    WrongKind,     // not a file of the model's kind or of a version it reads
    Truncated,     // the data ends before what it declares
    Damaged,       // a value that cannot be right, at offset
    Unwritable,    // the model holds a value the format written cannot store
    ImagesUnheld,  // the version written (text) cannot hold the drawing's count bound images
    OutOfMemory,
  };
  Kind kind = Kind::None;
  std::string text;        // short error text, empty after success
  std::size_t offset = 0;  // byte offset for read errors
  int count = 0;           // the images of ImagesUnheld
  IoError io;

  void Clear() { *this = FailureReason{}; }
  static FailureReason Of(Kind kind, std::string text) {
    FailureReason reason;
    reason.kind = kind;
    reason.text = std::move(text);
    return reason;
  }
  // The file system refused, for the reason io gives.
  static FailureReason OfIo(IoError io) {
    FailureReason reason;
    reason.kind = Kind::Io;
    reason.io = std::move(io);
    return reason;
  }
};

// The cause for the command line, in English ("the file ends early at byte 1234 …").
std::string DescribeFailure(const FailureReason& failure);

}  // namespace stratomat
