/*
 * Converts between model text and the code page 932 byte fields of the old formats: it writes and
 * reads fixed-width fields, prepares text entities for storage, and decodes byte runs while
 * keeping their zero bytes.
 */
#include "oldjw/old_text.h"

#include <algorithm>

#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {
namespace {

// The whole field is filled first, so every byte after a shortened text is padding. Example: with
// a 2-byte field and the bytes 'a', lead, trail, 'a' goes to byte 0, the lead byte at k=1 has no
// room for its trail, and byte 1 keeps the fill.
void PutFixTextFilled(const std::u16string& text, std::span<std::uint8_t> field, std::uint8_t fill) {
  std::fill(field.begin(), field.end(), fill);
  Bytes bytes = TextToAnsiBytes(text);
  std::size_t b = std::min(field.size(), bytes.size());
  std::size_t k = 0;
  while (k < b) {
    if (IsLeadByte(bytes[k])) {
      if (k + 1 >= b) break;  // only the first half would fit
      field[k] = bytes[k];
      field[k + 1] = bytes[k + 1];
      k += 2;
    } else {
      field[k] = bytes[k];
      ++k;
    }
  }
}

}  // namespace

void PutFixText(const std::u16string& text, std::span<std::uint8_t> field) { PutFixTextFilled(text, field, 0x00); }

void PutFixTextSp(const std::u16string& text, std::span<std::uint8_t> field) { PutFixTextFilled(text, field, 0x20); }

std::u16string ReadFixText(std::span<const std::uint8_t> field) { return AnsiBytesToText(field.data(), field.size()); }

std::u16string PrepareMojiText(const std::u16string& text) {
  static const std::u16string kTempPrefix = u"^@BM%temp%";
  std::u16string prepared = RemoveControlChars(text);
  // The prefix is 10 characters, so erasing 6 from position 4 drops "%temp%" and leaves "^@BM".
  if (prepared.starts_with(kTempPrefix)) prepared.erase(4, 6);
  return prepared;
}

std::u16string DecodeKeepingNuls(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  std::size_t start = 0;
  // i runs one past the end so that the piece after the last zero byte is decoded too. For
  // example, {x, 0, y} gives "x", NUL, "y".
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == 0) {
      text += AnsiBytesToText(bytes.data() + start, i - start);
      if (i < bytes.size()) text.push_back(u'\0');
      start = i + 1;
    }
  }
  return text;
}

}  // namespace stratomat
