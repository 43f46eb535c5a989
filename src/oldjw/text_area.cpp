/*
 * Holds a text area as read and hands out its texts by offset under a byte budget. It also lays
 * out and writes the texts of text records, each stored as its code page 932 bytes and one zero
 * byte. WriteTextArea writes the texts that PrepareMojiTexts prepared, using the byte counts its
 * layout used.
 */
#include "oldjw/text_area.h"

#include <algorithm>
#include <cstring>

#include "oldjw/old_text.h"
#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {
namespace {

// One segment: what texts that share bytes may take beyond the area.
constexpr std::size_t kOverlapSlack = 64 * 1024;

}  // namespace

TextArea::TextArea(ByteReader& reader, std::size_t size)
    : start_(reader.Position()), budget_(size + 1 + kOverlapSlack) {
  const std::uint8_t* area = reader.ReadBytes(size);
  bytes_.assign(area, area + size);
  // The added zero ends a last text that the area leaves open, so a search from any offset finds a
  // zero inside bytes_.
  bytes_.push_back(0);
}

std::u16string TextArea::TextAt(std::int64_t offset) {
  // An offset equal to the area's size is accepted and reads the added zero as an empty text.
  if (offset < 0 || static_cast<std::uint64_t>(offset) >= bytes_.size()) throw FormatError(kFileIoError, start_);
  const std::size_t at = static_cast<std::size_t>(offset);
  const std::uint8_t* text = bytes_.data() + at;
  // The search stops at the budget, so that no text is looked at further than it may run.
  const void* end = std::memchr(text, 0, std::min(bytes_.size() - at, budget_));
  if (end == nullptr) throw FormatError(kFileIoError, start_ + at);
  const std::size_t stored = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - text) + 1;
  // Example: a 5-byte area starts with a budget of 65542, and reading a 3-byte text leaves 65539.
  // Overlapping texts draw the budget down faster than the area's size.
  budget_ -= stored;
  return RemoveControlChars(AnsiBytesToText(text, stored));
}

std::int64_t StoredTextSize(const std::u16string& prepared) { return AnsiByteLength(prepared) + 1; }

TextAreaLayout PrepareMojiTexts(std::vector<TEntJwcMoji2>& moji, int n) {
  TextAreaLayout layout;
  for (int i = 0; i < n; ++i) {
    moji[i].s = PrepareMojiText(moji[i].s);
    // last_start is taken before the text's size is added. With n of 0, both values stay 0.
    layout.last_start = layout.size;
    layout.size += StoredTextSize(moji[i].s);
  }
  return layout;
}

void WriteTextArea(ByteWriter& writer, const std::vector<TEntJwcMoji2>& moji, int n) {
  for (int i = 0; i < n; ++i) {
    Bytes text = TextToAnsiBytes(moji[i].s);
    // resize makes the bytes written equal the count the layout used, padding with zeros when the
    // encoding is shorter.
    text.resize(static_cast<std::size_t>(StoredTextSize(moji[i].s)) - 1);
    text.push_back(0);
    writer.PutBytes(text);
  }
}

}  // namespace stratomat
