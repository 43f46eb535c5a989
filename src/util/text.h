#pragma once

#include <string>
#include <string_view>

#include "util/bytes.h"

namespace stratomat {

// True unless the value is NaN or an infinity.
bool IsValidDouble(double value);

// Drops every code unit below U+0020.
std::u16string RemoveControlChars(std::u16string text);

// Drops blanks, ideographic spaces (U+3000) and control characters anywhere in the text.
std::u16string RemoveBlanks(const std::u16string& text);

// Drops the line codes "^m" and "\n" (case-sensitive) and control characters; a text
// left empty becomes one blank, except that an empty input stays empty.
std::u16string StripLineCodes(const std::u16string& text);

// Case mapping of half-width and full-width Latin letters and the common European
// alphabets; independent of the process locale and never changes the length.
std::u16string TextToUpper(const std::u16string& text);
std::u16string TextToLower(const std::u16string& text);

// Sets bytes 0..count-1 of the buffer to value; never resizes it. REQUIRES: the buffer
// holds at least count bytes.
std::uint8_t FillBytes(std::uint8_t value, int count, Bytes& buffer);

// Strict decimal or hexadecimal ('$', 'x', 'X', '0x', '0X') conversion; 0 on any error.
int TextToInt(const std::u16string& text);

// Shortest decimal form, with a minus sign for negative values.
std::u16string IntToText(int value);

// The shortest text that reads back as the same finite number (100, 2.5, 1e+300), with
// "." as the decimal point whatever the locale; "?" for infinities and NaN.
std::string ShortestRealText(double value);

// UTF-8 at the edges of the program (paths, the console, the settings file's folders).
std::string TextToUtf8(const std::u16string& text);
// Invalid UTF-8 sets *ok to false (when given) and decodes the bad bytes as U+FFFD.
std::u16string Utf8ToText(std::string_view utf8, bool* ok = nullptr);

// Plain ASCII literal to text, for the system's own messages and magic strings.
std::u16string Ascii(std::string_view ascii);

}  // namespace stratomat
