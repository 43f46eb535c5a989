#include "oldjw/dos_layout_parts.h"

#include <new>
#include <span>

#include "oldjw/old_text.h"
#include "util/code_page.h"

namespace stratomat {
namespace {

constexpr std::size_t kIdSize = 40;
constexpr std::size_t kCommentSize = 32;

}  // namespace

bool EndsInSignature(ByteSpan head, const std::u16string& signature) {
  return !head.empty() && head.size() < kSignatureSize &&
         signature.rfind(AnsiBytesToText(head.data(), head.size()), 0) == 0;
}

bool HasSignature(ByteSpan head, const std::u16string& signature) {
  std::size_t n = head.size() < kSignatureSize ? head.size() : kSignatureSize;
  return AnsiBytesToText(head.data(), n) == signature;
}

void CheckFileCount(const ByteReader& reader, std::int32_t count, std::size_t record_size) {
  if (count < 0) reader.Fail();
  reader.CheckCount(static_cast<std::uint64_t>(count), record_size);
}

void CheckHeldCount(std::int32_t n, std::size_t held) {
  if (n < 0 || static_cast<std::size_t>(n) > held) throw FormatError("Count Error", 0);
}

IdBlock ReadIdBlock(ByteReader& reader) {
  std::span<const std::uint8_t> block(reader.ReadBytes(kIdBlockSize), kIdBlockSize);
  return {ReadFixText(block.subspan(0, kIdSize)), ReadFixText(block.subspan(kIdSize, kCommentSize)),
          ReadFixText(block.subspan(kIdSize + kCommentSize, kCommentSize))};
}

void WriteIdBlock(ByteWriter& writer, const IdBlock& id) {
  Bytes block(kIdBlockSize, 0x20);  // blanks after the memo lines
  std::span<std::uint8_t> bytes(block);
  PutFixText(id.jwID, bytes.subspan(0, kIdSize));
  PutFixText(id.comment1, bytes.subspan(kIdSize, kCommentSize));
  PutFixText(id.comment2, bytes.subspan(kIdSize + kCommentSize, kCommentSize));
  block[kIdBlockSize - 1] = 0x0A;
  writer.PutBytes(block);
}

}  // namespace stratomat
