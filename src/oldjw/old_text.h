#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace stratomat {

// Fills the field with the text's code page 932 bytes and pads it with zero bytes. A text
// that is too long is cut, never inside a double-byte character.
void PutFixText(const std::u16string& text, std::span<std::uint8_t> field);

// As PutFixText, padded with blanks.
void PutFixTextSp(const std::u16string& text, std::span<std::uint8_t> field);

// A fixed-width text field: its bytes up to the first zero byte, decoded.
std::u16string ReadFixText(std::span<const std::uint8_t> field);

// The form in which both writers store a text entity: control characters removed, and the
// temporary-folder prefix "^@BM%temp%" of an image reference shortened to "^@BM".
std::u16string PrepareMojiText(const std::u16string& text);

// Decodes code page 932 bytes that may hold zero bytes; each zero byte becomes a NUL
// character instead of ending the text.
std::u16string DecodeKeepingNuls(std::span<const std::uint8_t> bytes);

}  // namespace stratomat
