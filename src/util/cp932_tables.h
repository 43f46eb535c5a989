#pragma once

#include <cstdint>

// Code page 932 as glibc converts it (NEC and IBM extensions included), compiled in.
// The tables are written by scripts/gen_cp932_table.py; each is two-level, a byte
// selecting a page of 256 entries, and an entry of 0 means "no character".
namespace stratomat::cp932 {

extern const char16_t kDecodeSingle[256];
extern const std::uint8_t kDecodePageOfLead[256];
extern const char16_t kDecodeDouble[][256];
extern const std::uint8_t kEncodePageOfHigh[256];
extern const std::uint16_t kEncode[][256];

// Code unit of a byte that is a character on its own, or 0.
inline char16_t DecodeSingle(std::uint8_t b) { return kDecodeSingle[b]; }

// Code unit of a lead and trail byte, or 0 (always for a byte that is no lead byte).
inline char16_t DecodeDouble(std::uint8_t lead, std::uint8_t trail) {
  return kDecodeDouble[kDecodePageOfLead[lead]][trail];
}

// Code of a code unit above U+007F: a value below 0x100 is one byte, any other is
// lead << 8 | trail; 0 when the code page cannot hold it.
inline std::uint16_t Encode(char16_t c) { return kEncode[kEncodePageOfHigh[c >> 8]][c & 0xFF]; }

}  // namespace stratomat::cp932
