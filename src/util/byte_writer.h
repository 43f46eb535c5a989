/*
 * Writes little-endian values through a buffer into a ByteSink, whose one Write answers whether
 * every byte was taken; MemorySink appends them to a Bytes. ByteWriter copies each value into its
 * buffer and hands that buffer to the sink when it is full or on Flush. The destructor does not
 * flush, so the caller must call Flush before the sink's bytes are complete.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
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
  // The buffer holds at least 16 bytes, so any single value of up to 8 bytes fits after one Flush;
  // a requested size of 4 becomes 16.
  explicit ByteWriter(ByteSink& sink, std::size_t buffer_size = 1 << 16)
      : sink_(sink), buffer_(new std::uint8_t[buffer_size < 16 ? 16 : buffer_size]),
        capacity_(buffer_size < 16 ? 16 : buffer_size) {}
  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  void PutByte(std::uint8_t v) {
    if (used_ == capacity_) Flush();
    buffer_[used_++] = v;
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
    // A block that does not fit first flushes the buffer. A block as large as the whole buffer
    // then goes straight to the sink: with capacity 16, 20 bytes are emitted without copying,
    // while 10 bytes are copied.
    if (size > capacity_ - used_) {
      Flush();
      if (size >= capacity_) {
        Emit(data, size);
        return;
      }
    }
    if (size > 0) std::memcpy(buffer_.get() + used_, data, size);
    used_ += size;
  }
  void PutBytes(const Bytes& bytes) { PutBytes(bytes.data(), bytes.size()); }
  void PutFill(std::size_t count, std::uint8_t value) {
    for (std::size_t i = 0; i < count; ++i) PutByte(value);
  }

  // Hands the buffered bytes to the sink.
  void Flush() {
    if (used_ > 0) Emit(buffer_.get(), used_);
    used_ = 0;
  }

  // Includes the bytes still held in the buffer that the sink has not yet seen.
  std::uint64_t BytesWritten() const { return written_ + used_; }

 private:
  void Emit(const std::uint8_t* data, std::size_t size) {
    // written_ grows only after the sink takes the bytes, so after a throw it counts just what
    // reached the sink.
    if (!sink_.Write(data, size)) throw WriteError(kFileIoError);
    written_ += size;
  }

  ByteSink& sink_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::uint64_t written_ = 0;
};

}  // namespace stratomat
