#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace stratomat {

// Strict decimal number: leading blanks, an optional sign, digits with at most one '.',
// an optional exponent ('E' or 'e', optional sign, digits), then the end of the text or a
// NUL. Computed in extended precision; 0 for any other text or a value out of range.
long double TextToReal(const std::u16string& text);

// Decimal text with at most 15 significant digits, no trailing zeros, '.' as the decimal
// point; the exponent form ("1.5E-6", "2E20") below 0.00001 or beyond 15 integer digits.
// Infinities and NaN give "INF", "-INF" and "NAN", which TextToReal does not read back.
std::u16string RealToText(long double value);

// The shortest text that TextToReal reads back to the same Single (bit for bit); none for
// NaN.
std::optional<std::u16string> ShortestRealText(float value);

// Rounds an extended value to Single, to nearest, ties to even; beyond the Single range
// it gives an infinity as the hardware does.
float ToSingle(long double value);

// Low 32 bits of the nearest integer (ties to even). Throws FormatError for a value that
// is not finite.
std::uint32_t NearestIntegerLowBits(long double value);

// A colour number is valid when it is 1 to 6, a line type when it is 1 to 9 or 11 to 18;
// the writers write 1 instead of an invalid value.
std::uint8_t CheckPenColor(std::uint8_t color);
std::uint16_t CheckPenColorW(std::uint16_t color);
void CheckLineAttr(std::uint8_t& color, std::uint8_t& line_type);

}  // namespace stratomat
