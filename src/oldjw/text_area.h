#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "oldjw/jwc_types.h"
#include "util/byte_reader.h"
#include "util/byte_writer.h"
#include "util/bytes.h"

namespace stratomat {

// The texts of a drawing or figure: each text's bytes and one zero byte, in record order.

// A text area as read.
class TextArea {
 public:
  // Reads size bytes. Throws FormatError when the file holds fewer.
  TextArea(ByteReader& reader, std::size_t size);

  // The text that begins offset bytes into the area, up to the next zero byte, without
  // control characters. An offset outside the area (only a damaged file holds one) throws
  // FormatError("File I/O Error") rather than losing the text.
  std::u16string TextAt(std::int64_t offset) const;

 private:
  Bytes bytes_;  // the area and one zero byte
  std::size_t start_;
};

// Where the first n texts go when written.
struct TextAreaLayout {
  std::int64_t size = 0;        // bytes of the area
  std::int64_t last_start = 0;  // offset of the last text
};

// Replaces the first n texts by their prepared form (as written) and lays them out.
TextAreaLayout PrepareMojiTexts(std::vector<TEntJwcMoji2>& moji, int n);

// The bytes of a text in the area, its zero byte included.
std::int64_t StoredTextSize(const std::u16string& prepared);

// Writes the first n (prepared) texts as the text area.
void WriteTextArea(ByteWriter& writer, const std::vector<TEntJwcMoji2>& moji, int n);

}  // namespace stratomat
