#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// Where a ByteWriter's bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Answers false when not all bytes were taken.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
};

// Collects the bytes in memory (tests, fuzzing, and callers that want a buffer).
class MemorySink : public ByteSink {
 public:
  bool Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
  Bytes bytes;
};

// Little-endian buffered writer. A failed write of the sink throws WriteError.
class ByteWriter {
 public:
  explicit ByteWriter(ByteSink& sink, std::size_t buffer_size = 1 << 16) : sink_(sink) {
    buffer_.reserve(buffer_size);
  }
  ~ByteWriter() = default;
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  void PutByte(std::uint8_t v) {
    if (buffer_.size() == buffer_.capacity()) Flush();
    buffer_.push_back(v);
  }
  void PutWord(std::uint16_t v) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    PutBytes(b, 2);
  }
  void PutCardinal(std::uint32_t v) {
    std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    PutBytes(b, 4);
  }
  void PutInt(std::int32_t v) { PutCardinal(static_cast<std::uint32_t>(v)); }
  void PutDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    PutBytes(b, 8);
  }
  void PutSingle(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutCardinal(bits);
  }
  void PutBytes(const std::uint8_t* data, std::size_t size) {
    if (size > buffer_.capacity() - buffer_.size()) {
      Flush();
      if (size >= buffer_.capacity()) {
        Emit(data, size);
        return;
      }
    }
    buffer_.insert(buffer_.end(), data, data + size);
  }
  void PutBytes(const Bytes& bytes) { PutBytes(bytes.data(), bytes.size()); }
  void PutFill(std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) PutByte(value);
  }

  // Hands the buffered bytes to the sink.
  void Flush() {
    if (!buffer_.empty()) Emit(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

  std::uint64_t BytesWritten() const { return written_ + buffer_.size(); }

 private:
  void Emit(const std::uint8_t* data, std::size_t size) {
    if (!sink_.Write(data, size)) throw WriteError(kFileIoError);
    written_ += size;
  }

  ByteSink& sink_;
  Bytes buffer_;
  std::uint64_t written_ = 0;
};

}  // namespace stratomat
