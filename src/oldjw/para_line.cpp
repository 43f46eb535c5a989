/*
 * Reads and writes the comma-separated header lines. A block is decoded with its zero bytes kept,
 * then split into slots, and each slot is converted by ParaInt, ParaReal or ParaAddress. For
 * writing, ParaLineBuilder collects two texts per value in slot order, and Compose lays the line
 * out in the fixed 200-byte block.
 */
#include "oldjw/para_line.h"

#include "oldjw/old_numbers.h"
#include "oldjw/old_text.h"
#include "util/float_bits.h"
#include "util/text.h"

namespace stratomat {
namespace {

// What the slots are read from: the block followed by zero bytes, in a 256-byte buffer.
constexpr std::size_t kParaBufferSize = 256;

// The value text and its NUL must fit before the blank padding's last byte.
constexpr std::size_t kParaTextRoom = kParaLineSize - 1;

// A slot past the split's count reads as "0". Only the text before a NUL counts, which drops the
// terminator and blank padding that the last slot carries along.
std::u16string SlotText(const std::vector<std::u16string>& para, int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= para.size()) return u"0";
  const std::u16string& text = para[static_cast<std::size_t>(slot)];
  return text.substr(0, text.find(u'\0'));
}

// Digits are put in front, least significant first, and zeros then pad to four. For example, 0x1A
// gives "001A", and a value above 0xFFFF keeps all its digits.
std::u16string Hex4(std::uint32_t value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  do {
    out.insert(out.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  while (out.size() < 4) out.insert(out.begin(), u'0');
  return out;
}

}  // namespace

void SplitPara(const std::u16string& line, int n, std::vector<std::u16string>& para) {
  // Example: n=3 and "1,2" give "1", "2", "0". With n=2, "1,2,3" gives "1" and "2", and "3" is
  // dropped.
  para.assign(n > 0 ? static_cast<std::size_t>(n) : 0, u"0");
  std::u16string rest = line;
  for (std::size_t i = 0; i < para.size(); ++i) {
    std::size_t comma = rest.find(u',');
    if (comma == std::u16string::npos) {
      para[i] = rest;
      return;
    }
    para[i] = rest.substr(0, comma);
    rest.erase(0, comma + 1);
    // A comma at the very end leaves every following slot at "0".
    if (rest.empty()) return;
  }
}

void ReadParaLine(ByteReader& reader, int n, std::vector<std::u16string>& para) {
  const std::uint8_t* block = reader.ReadBytes(kParaLineSize);
  Bytes buffer(kParaBufferSize, 0);
  std::copy(block, block + kParaLineSize, buffer.begin());
  SplitPara(DecodeKeepingNuls(buffer), n, para);
}

std::int32_t ParaInt(const std::vector<std::u16string>& para, int slot) { return TextToInt(SlotText(para, slot)); }

float ParaReal(const std::vector<std::u16string>& para, int slot) { return ToSingle(TextToReal(SlotText(para, slot))); }

std::int32_t ParaAddress(const std::vector<std::u16string>& para, int slot) {
  std::u16string text = SlotText(para, slot);
  std::u16string segment = text.substr(0, 4);
  // A text of five characters or fewer leaves the offset part empty.
  std::u16string offset = text.size() > 5 ? text.substr(5, 4) : u"";
  // Four hexadecimal digits each, so the sum stays far inside the Integer range.
  return TextToInt(u"$" + segment) * 16 + TextToInt(u"$" + offset);
}

void ParaLineBuilder::Int(std::int32_t value) {
  std::u16string text = IntToText(value);
  values_.push_back({text, text});
}

void ParaLineBuilder::Real(float value) {
  std::optional<std::u16string> shortest = ShortestRealText(value);
  if (!shortest) throw FormatError("Header Value Error", 0);
  std::u16string usual = RealToText(value);
  float back = ToSingle(TextToReal(usual));
  // The usual text is kept only when it reads back bit for bit. Otherwise the shortest text fills
  // both places, and Compose's fallback changes nothing for this value.
  if (FloatBits(back) != FloatBits(value)) usual = *shortest;
  values_.push_back({usual, *shortest});
}

void ParaLineBuilder::Address(std::int32_t address, std::int32_t segment) {
  // Example: address 0x1234 with segment 0x120 gives offset 0x34, written "0120:0034".
  auto offset = static_cast<std::uint32_t>(address - segment * 16);
  std::u16string text = Hex4(static_cast<std::uint32_t>(segment)) + u":" + Hex4(offset);
  values_.push_back({text, text});
}

std::u16string ParaLineBuilder::Join(bool shortest) const {
  std::u16string line;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (i > 0) line += u',';
    line += shortest ? values_[i].shortest : values_[i].usual;
  }
  line += u'\0';
  return line;
}

Bytes ParaLineBuilder::Compose() const {
  std::u16string line = Join(false);
  // Text and NUL must fit in 199 bytes, which blanks then pad, because byte 199 holds the line
  // feed. The shortest forms are tried only when the usual ones overflow.
  if (line.size() > kParaTextRoom) line = Join(true);
  if (line.size() > kParaTextRoom) throw FormatError("Header Line Overflow", 0);
  Bytes block(kParaLineSize);
  PutFixTextSp(line, std::span(block).first(kParaTextRoom));
  block[kParaTextRoom] = 0x0A;
  return block;
}

}  // namespace stratomat
