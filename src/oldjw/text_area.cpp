#include "oldjw/text_area.h"

#include "oldjw/old_text.h"
#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {

TextArea::TextArea(ByteReader& reader, std::size_t size) : start_(reader.Position()) {
  const std::uint8_t* area = reader.ReadBytes(size);
  bytes_.assign(area, area + size);
  bytes_.push_back(0);
}

std::u16string TextArea::TextAt(std::int64_t offset) const {
  if (offset < 0 || static_cast<std::uint64_t>(offset) >= bytes_.size()) throw FormatError(kFileIoError, start_);
  std::size_t at = static_cast<std::size_t>(offset);
  return RemoveControlChars(AnsiBytesToText(bytes_.data() + at, bytes_.size() - at));
}

std::int64_t StoredTextSize(const std::u16string& prepared) { return AnsiByteLength(prepared) + 1; }

TextAreaLayout PrepareMojiTexts(std::vector<TEntJwcMoji2>& moji, int n) {
  TextAreaLayout layout;
  for (int i = 0; i < n; ++i) {
    moji[i].s = PrepareMojiText(moji[i].s);
    layout.last_start = layout.size;
    layout.size += StoredTextSize(moji[i].s);
  }
  return layout;
}

void WriteTextArea(ByteWriter& writer, const std::vector<TEntJwcMoji2>& moji, int n) {
  for (int i = 0; i < n; ++i) {
    Bytes text = TextToAnsiBytes(moji[i].s);
    text.resize(static_cast<std::size_t>(StoredTextSize(moji[i].s)) - 1);
    text.push_back(0);
    writer.PutBytes(text);
  }
}

}  // namespace stratomat
