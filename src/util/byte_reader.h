#pragma once

#include <cstdint>
#include <cstring>

#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// Little-endian reader over bytes in memory. Every read is bounds-checked: a read past
// the end throws FormatError("File I/O Error") and consumes nothing.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const Bytes& bytes) : ByteReader(bytes.data(), bytes.size()) {}
  explicit ByteReader(ByteSpan bytes) : ByteReader(bytes.data(), bytes.size()) {}

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ == size_; }

  std::uint8_t ReadByte() { return *Take(1); }
  std::uint16_t ReadWord() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  std::uint32_t ReadCardinal() {
    const std::uint8_t* p = Take(4);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadCardinal()); }
  double ReadDouble() {
    const std::uint8_t* p = Take(8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  float ReadSingle() {
    std::uint32_t bits = ReadCardinal();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // The next n bytes; the pointer stays valid as long as the underlying buffer.
  const std::uint8_t* ReadBytes(std::size_t n) { return Take(n); }
  void Skip(std::size_t n) { Take(n); }

  // Copies up to n bytes into dst; answers how many there were. Never throws.
  std::size_t ReadUpTo(std::uint8_t* dst, std::size_t n) {
    std::size_t got = n < Remaining() ? n : Remaining();
    if (got > 0) std::memcpy(dst, data_ + pos_, got);
    pos_ += got;
    return got;
  }

  // Throws unless `count` elements of at least `min_bytes_each` bytes fit in what is
  // left. Call before allocating for a count read from the file.
  void CheckCount(std::uint64_t count, std::size_t min_bytes_each) const {
    if (min_bytes_each == 0) min_bytes_each = 1;
    if (count > Remaining() / min_bytes_each) FailTruncated();
  }

  [[noreturn]] void Fail(const char* text = kFileIoError) const { throw FormatError(text, pos_); }
  // The data ends where more bytes were needed: reported at its end, where it was cut.
  [[noreturn]] void FailTruncated() const { throw FormatError(kFileIoError, size_, true); }

 private:
  const std::uint8_t* Take(std::size_t n) {
    if (n > Remaining()) FailTruncated();
    const std::uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace stratomat
