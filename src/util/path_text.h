#pragma once

#include <string>
#include <string_view>

namespace stratomat {

// File names on POSIX are bytes, mostly UTF-8. Names unpacked from Windows archives are
// often code page 932 bytes instead; they must still be listed, shown and converted
// under exactly the same bytes. Such a byte travels through the text as the lone code
// unit U+DC00 + byte, which no valid text holds.

// UTF-8 decoding that keeps every byte that is not valid UTF-8 as U+DC00 + byte.
std::u16string PathBytesToText(std::string_view bytes);
// The reverse: UTF-8, with each kept byte written back as itself.
std::string PathTextToBytes(const std::u16string& text);

// True when the text holds kept bytes.
bool HasKeptBytes(const std::u16string& text);

// The text for people: a name holding kept bytes is read as code page 932 (each byte
// that cannot be decoded shows as U+FFFD); any other text stays as it is.
std::u16string DisplayPathText(const std::u16string& text);

}  // namespace stratomat
