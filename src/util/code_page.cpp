#include "util/code_page.h"

#include <cstring>

#include "util/cp932_tables.h"

namespace stratomat {
namespace {

constexpr char16_t kUndecodable = u'\u30FB';
constexpr std::uint8_t kUnencodable = '?';

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Encodes the character at text[i] into out (room for two bytes), advances i past it
// and returns the number of bytes written.
std::size_t EncodeNext(const std::u16string& text, std::size_t& i, std::uint8_t* out) {
  char16_t c = text[i++];
  if (c < 0x80) {
    out[0] = static_cast<std::uint8_t>(c);
    return 1;
  }
  if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
    // Nothing outside the BMP is in the code page; a pair is one lost character.
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i])) ++i;
    out[0] = kUnencodable;
    return 1;
  }
  std::uint16_t code = cp932::Encode(c);
  if (code == 0) {
    out[0] = kUnencodable;
    return 1;
  }
  if (code < 0x100) {
    out[0] = static_cast<std::uint8_t>(code);
    return 1;
  }
  out[0] = static_cast<std::uint8_t>(code >> 8);
  out[1] = static_cast<std::uint8_t>(code & 0xFF);
  return 2;
}

}  // namespace

Bytes TextToAnsiBytes(const std::u16string& text) {
  Bytes out;
  TextToAnsiBytes(text, out);
  return out;
}

void TextToAnsiBytes(const std::u16string& text, Bytes& out) {
  out.resize(text.size() * 2);
  std::size_t size = 0;
  for (std::size_t i = 0; i < text.size();) size += EncodeNext(text, i, out.data() + size);
  out.resize(size);
}

int AnsiByteLength(const std::u16string& text) {
  std::size_t size = 0;
  std::uint8_t scratch[2];
  for (std::size_t i = 0; i < text.size() && text[i] != u'\0';) size += EncodeNext(text, i, scratch);
  return static_cast<int>(size);
}

std::u16string AnsiBytesToText(const std::uint8_t* data, std::size_t size) {
  const void* nul = size == 0 ? nullptr : std::memchr(data, 0, size);
  std::size_t len = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - data) : size;
  // Decoded into a buffer first, so that the text takes no more room than it needs.
  constexpr std::size_t kStackUnits = 256;
  char16_t stack[kStackUnits];
  std::u16string heap;
  if (len > kStackUnits) heap.resize(len);
  char16_t* out = len > kStackUnits ? heap.data() : stack;
  std::size_t units = 0;
  std::size_t pos = 0;
  while (pos < len) {
    std::uint8_t b = data[pos];
    char16_t c = cp932::DecodeSingle(b);
    std::size_t taken = 1;
    if (c == 0 && pos + 1 < len) {
      c = cp932::DecodeDouble(b, data[pos + 1]);
      taken = 2;
    }
    if (c == 0) {
      // One replacement for the bad byte, and for its trail byte when it is a lead byte.
      c = kUndecodable;
      taken = (IsLeadByte(b) && pos + 1 < len) ? 2 : 1;
    }
    out[units++] = c;
    pos += taken;
  }
  return std::u16string(out, units);
}

Bytes TextToWideBytes(const std::u16string& text) {
  Bytes out(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    out[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
  return out;
}

std::u16string WideBytesToText(const std::uint8_t* data, std::size_t size) {
  std::u16string out;
  out.reserve(size / 2);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

}  // namespace stratomat
