#pragma once

#include <functional>
#include <string>

#include "util/byte_reader.h"
#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// The scaffolding that the file operations of the drawing and figure models share.

// Runs the body of a file operation: answers true when it returns, false when it throws,
// with the error's short text (and, for a read, the byte offset) in failure.
bool RunFileOperation(FailureReason& failure, const std::function<void()>& body);

// Reads at most max_bytes of the file into out; false, with the reason in failure, when
// it cannot be read.
bool LoadFile(const std::u16string& path, std::size_t max_bytes, Bytes& out, FailureReason& failure);

// Writes a model's bytes through a buffered writer.
using Produce = std::function<void(ByteWriter&)>;

// Where a model's output goes: runs produce and answers whether all bytes arrived, with
// the reason in *error otherwise.
using Emit = std::function<bool(const Produce& produce, std::string* error)>;

// Into a file created or replaced at path; a failed write removes it.
Emit ToFile(const std::u16string& path);
// Into a sink (memory, tests).
Emit ToSink(ByteSink& sink);

// Runs plan (which may refuse the model by throwing, before anything is written), then
// emits produce. False, with the reason in failure, when either fails.
bool RunOutput(FailureReason& failure, const std::function<void()>& plan, const Produce& produce, const Emit& emit);

// Bytes of the signature at the start of both formats.
inline constexpr std::size_t kSignatureSize = 20;

// True when the file's first bytes, decoded up to the first zero byte, are exactly the
// signature (at most kSignatureSize bytes are looked at).
bool HasSignature(const Bytes& head, const std::u16string& signature);

// Throws FormatError("File I/O Error") unless count is 0 or more and that many records
// fit in what is left to read.
void CheckFileCount(const ByteReader& reader, std::int32_t count, std::size_t record_size);

// Throws FormatError unless 0 <= n <= held: a model writes the first n entries of a table.
void CheckHeldCount(std::int32_t n, std::size_t held);

// Block 1 of both formats: identification text, two memo lines, blanks and a line feed.
inline constexpr std::size_t kIdBlockSize = 200;
struct IdBlock {
  std::u16string jwID, comment1, comment2;
};
IdBlock ReadIdBlock(ByteReader& reader);
void WriteIdBlock(ByteWriter& writer, const IdBlock& block);

}  // namespace stratomat
