#pragma once

#include <string>

#include "util/bytes.h"

namespace stratomat {

// 8-bit text of every Jw_cad format is code page 932 (Shift-JIS with the NEC and IBM
// extensions), converted by compiled-in tables (util/cp932_tables.h). Characters the
// code page cannot hold become '?'; invalid byte sequences decode to U+30FB.

// Text in code page 932, no terminator. A NUL character is encoded as byte 0.
Bytes TextToAnsiBytes(const std::u16string& text);
// The same into out (replacing its bytes), so that a writer can reuse one buffer.
void TextToAnsiBytes(const std::u16string& text, Bytes& out);

// Number of code page 932 bytes of the text, counted up to its first NUL.
int AnsiByteLength(const std::u16string& text);

// Decodes code page 932 bytes; the text ends before the first NUL.
std::u16string AnsiBytesToText(const std::uint8_t* data, std::size_t size);
inline std::u16string AnsiBytesToText(const Bytes& bytes) {
  return AnsiBytesToText(bytes.data(), bytes.size());
}

// UTF-16LE, two bytes per code unit, no terminator.
Bytes TextToWideBytes(const std::u16string& text);

// Reads UTF-16LE code units (a final odd byte is ignored); ends before the first unit 0.
std::u16string WideBytesToText(const std::uint8_t* data, std::size_t size);
inline std::u16string WideBytesToText(const Bytes& bytes) {
  return WideBytesToText(bytes.data(), bytes.size());
}

// True for the first byte of a two-byte code page 932 character.
inline bool IsLeadByte(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD); }

}  // namespace stratomat
