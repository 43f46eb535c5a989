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
  // FormatError("File I/O Error") rather than losing the text. So does a text that would
  // take the texts read so far beyond the area and one 64 KB segment more: only texts
  // that overlap (a damaged file) take more than the area, and unbounded, the records of
  // a few MB that share one long run take hours and more memory than a machine has. No
  // writer could lay such texts out again anyway.
  std::u16string TextAt(std::int64_t offset);

 private:
  Bytes bytes_;  // the area and one zero byte
  std::size_t start_;
  std::size_t budget_;  // bytes, zero bytes included, the texts still to read may take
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
