#pragma once

#include <functional>
#include <string>

#include "util/byte_reader.h"
#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// The parts of the layout both DOS formats share: the signature, the identification
// block and the checks of record counts.

// Bytes of the signature at the start of both formats.
inline constexpr std::size_t kSignatureSize = 20;

// True when the file's first bytes, decoded up to the first zero byte, are exactly the
// signature (at most kSignatureSize bytes are looked at).
bool HasSignature(ByteSpan head, const std::u16string& signature);
// True when the file ends inside its signature: a cut file, not one of another kind.
bool EndsInSignature(ByteSpan head, const std::u16string& signature);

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
