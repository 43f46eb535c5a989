/*
 * Converts between decimal text and numbers, and checks pen attributes. TextToReal parses strictly
 * into extended precision. ToDecimal turns a value into significant digits and an exponent, which
 * FixedForm and ExponentForm lay out as plain or exponent text. RealToText uses 15 digits;
 * ShortestRealText raises the digit count until the text reads back through TextToReal and
 * ToSingle to the same Single bits. ToSingle and NearestIntegerLowBits round without undefined
 * conversions, and the Check functions replace invalid colours and line types with 1.
 */
#include "oldjw/old_numbers.h"

#include <cfloat>
#include <cmath>
#include <string_view>

#include "util/float_bits.h"
#include "util/format_error.h"
#include "util/real_chars.h"

namespace stratomat {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A finite nonzero value rounded to `digits` significant digits: the digits without
// trailing zeros and the decimal exponent of the first one.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// A trace for 0.0000015 at 3 digits, taking the text as "1.50e-06": the digits become "150", the
// exponent -6, and the trailing zero goes, leaving "15".
Decimal ToDecimal(long double value, int digits) {
  const std::string text = ScientificText(value, digits - 1);
  Decimal d;
  std::size_t i = 0;
  if (text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; text[i] != 'e'; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  ++i;
  // The character after 'e' is taken as the exponent's sign and is skipped by the loop below
  // whether it is '+' or '-'.
  bool negative_exponent = text[i] == '-';
  int exponent = 0;
  for (++i; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
  d.exponent = negative_exponent ? -exponent : exponent;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Three cases, traced: digits "15" with exponent -6 give "0.0000015"; "12" with exponent 3 give
// "1200"; "12345" with exponent 1 give "12.345".
std::string FixedForm(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += d.digits;
  } else if (d.exponent + 1 >= n) {
    out += d.digits;
    out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
  } else {
    out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1));
    out += '.';
    out += d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
  }
  return out;
}

// Digits "15" with exponent -6 give "1.5E-6"; one digit with exponent 20 gives "2E20".
std::string ExponentForm(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  out += 'E';
  out += std::to_string(d.exponent);
  return out;
}

// Bits are compared rather than values, so -0 and 0 count as different.
bool ReadsBackTo(const std::string& text, float value) {
  return FloatBits(ToSingle(TextToReal(Widen(text)))) == FloatBits(value);
}

}  // namespace

long double TextToReal(const std::u16string& text) {
  // The text ends at its first NUL, so a slot padded with NULs reads only up to the padding.
  std::size_t end = text.find(u'\0');
  if (end == std::u16string::npos) end = text.size();
  std::size_t i = 0;
  while (i < end && text[i] == u' ') ++i;
  std::string ascii;
  if (i < end && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') ascii.push_back('-');
    ++i;
  }
  int mantissa_digits = 0;
  bool point = false;
  for (; i < end && (IsDigit(text[i]) || (text[i] == u'.' && !point)); ++i) {
    if (text[i] == u'.') {
      point = true;
    } else {
      ++mantissa_digits;
    }
    ascii.push_back(static_cast<char>(text[i]));
  }
  // Text with no mantissa digit, such as "", "." or "-", reads as 0.
  if (mantissa_digits == 0) return 0;
  if (i < end && (text[i] == u'E' || text[i] == u'e')) {
    ascii.push_back('e');
    ++i;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
    int exponent_digits = 0;
    for (; i < end && IsDigit(text[i]); ++i, ++exponent_digits) ascii.push_back(static_cast<char>(text[i]));
    // An 'E' with no digits after it, as in "1E", reads as 0.
    if (exponent_digits == 0) return 0;
  }
  // Anything left over, even a trailing blank as in "1.5 ", makes the whole text read as 0.
  if (i != end) return 0;
  long double value = 0;
  if (!ParseRealText(ascii, value)) return 0;
  return value;
}

std::u16string RealToText(long double value) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value < 0 ? u"-INF" : u"INF";
  if (value == 0) return std::signbit(value) ? u"-0" : u"0";
  Decimal d = ToDecimal(value, 15);
  // The fixed form covers exponents -5 to 14: 0.00001 gives "0.00001", but 0.000001 gives "1E-6"
  // and 1e15 gives "1E15".
  bool fixed = d.exponent >= -5 && d.exponent < 15;
  return Widen(fixed ? FixedForm(d) : ExponentForm(d));
}

std::optional<std::u16string> ShortestRealText(float value) {
  if (std::isnan(value)) return std::nullopt;
  // ToSingle turns 4E38 into an infinity because it lies beyond FLT_MAX plus half a unit, while
  // 3E38 is still finite.
  if (std::isinf(value)) {
    // The smallest one-digit values that round beyond the largest Single.
    return value < 0 ? u"-4E38" : u"4E38";
  }
  if (value == 0) return std::signbit(value) ? u"-0" : u"0";
  for (int digits = 1; digits <= 17; ++digits) {  // nine always suffice for a Single
    Decimal d = ToDecimal(value, digits);
    std::string fixed = FixedForm(d);
    std::string exponent = ExponentForm(d);
    // When both forms are the same length, the fixed form is chosen. For 0.1f the first pass
    // compares "0.1" with "1E-1", and "0.1" reads back to the same Single.
    const std::string& shorter = exponent.size() < fixed.size() ? exponent : fixed;
    if (ReadsBackTo(shorter, value)) return Widen(shorter);
  }
  return std::nullopt;
}

float ToSingle(long double value) {
  // Converting a value beyond the Single range is undefined in C++, so it is done here as
  // the hardware rounds: up to half a unit above the largest Single still rounds down.
  constexpr long double kLimit = static_cast<long double>(FLT_MAX) + 0x1p103L;
  if (value >= kLimit) return INFINITY;
  if (value <= -kLimit) return -INFINITY;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

std::uint32_t NearestIntegerLowBits(long double value) {
  if (!std::isfinite(value)) throw FormatError("Value Error", 0);
  // nearbyint follows the current rounding mode, whose default rounds ties to even: 2.5 gives 2.
  long double n = std::nearbyint(value);
  long double low = std::fmod(n, 0x1p32L);  // exact; negative for negative n
  // fmod keeps the sign, so -1 becomes 2^32 - 1, the two's complement low bits.
  if (low < 0) low += 0x1p32L;
  return static_cast<std::uint32_t>(low);
}

// Any colour outside 1 to 6, 0 included, becomes 1.
std::uint8_t CheckPenColor(std::uint8_t color) { return color >= 1 && color <= 6 ? color : 1; }

std::uint16_t CheckPenColorW(std::uint16_t color) { return color >= 1 && color <= 6 ? color : 1; }

void CheckLineAttr(std::uint8_t& color, std::uint8_t& line_type) {
  color = CheckPenColor(color);
  // Line types 0, 10 and anything above 18 become 1; the colour is checked on its own.
  bool valid_type = (line_type >= 1 && line_type <= 9) || (line_type >= 11 && line_type <= 18);
  if (!valid_type) line_type = 1;
}

}  // namespace stratomat
