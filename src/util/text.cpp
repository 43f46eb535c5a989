/*
 * Cleans, case-maps, parses and formats UTF-16 text, and converts it to and from UTF-8, with free
 * functions that keep no state. Case mapping goes one code unit at a time through the fixed tables
 * in LowerOf and UpperOf, so it never depends on the locale. TextToInt reads its hexadecimal
 * digits through HexDigit. FillBytes writes into the caller's buffer; every other function returns
 * a new value.
 */
#include "util/text.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <limits>

namespace stratomat {

bool IsValidDouble(double value) { return std::isfinite(value); }

std::u16string RemoveControlChars(std::u16string text) {
  std::erase_if(text, [](char16_t c) { return c < 0x20; });
  return text;
}

std::u16string RemoveBlanks(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // One test drops the space and every control unit, since all of them are at or below U+0020;
    // U+3000 is the one other blank removed.
    if (c > 0x20 && c != 0x3000) out.push_back(c);
  }
  return out;
}

std::u16string StripLineCodes(const std::u16string& text) {
  if (text.empty()) return text;
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Both two-unit codes are matched before the control test, so "a^mb" gives "ab"; a lone '^'
    // stays as text.
    if (i + 1 < text.size() &&
        ((text[i] == u'^' && text[i + 1] == u'm') || (text[i] == u'\\' && text[i + 1] == u'n'))) {
      i += 2;
      continue;
    }
    if (text[i] >= 0x20) out.push_back(text[i]);
    ++i;
  }
  // A non-empty input made only of codes, such as "^m", comes back as one blank.
  if (out.empty()) out.push_back(u' ');
  return out;
}

namespace {

// Lower-case partner of an upper-case letter, or the unit itself.
char16_t LowerOf(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width A..Z
  // Latin-1 capitals U+00C0 to U+00DE move up by 0x20, skipping the multiplication sign U+00D7.
  if ((c >= 0x00C0 && c <= 0x00DE) && c != 0x00D7) return c + 0x20;
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;  // Greek
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;                  // Cyrillic
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
  if (c >= 0x0100 && c <= 0x017F && c != 0x0130 && c != 0x0131 && c != 0x0138 && c != 0x0149 && c != 0x017F) {
    // Latin Extended-A pairs: even/odd below U+0138, odd/even from U+0139 to U+0148 and U+0179 on.
    bool odd_pairs = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    // Example: U+0100 is even below U+0138, so it maps to U+0101; U+0139 is odd in an odd-paired
    // range, so it maps to U+013A.
    if (odd_pairs ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
  }
  if (c == 0x0178) return 0x00FF;
  return c;
}

char16_t UpperOf(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 0x20;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  if ((c >= 0x00E0 && c <= 0x00FE) && c != 0x00F7) return c - 0x20;
  if (c == 0x00FF) return 0x0178;
  if (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) return c - 0x20;
  // Both sigmas upper-case to U+03A3, which LowerOf maps to U+03C3, so a final sigma does not come
  // back after upper then lower.
  if (c == 0x03C2) return 0x03A3;  // final sigma
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  if (c >= 0x0100 && c <= 0x017F && c != 0x0130 && c != 0x0131 && c != 0x0138 && c != 0x0149 && c != 0x017F) {
    bool odd_pairs = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    if (odd_pairs ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
  }
  return c;
}

}  // namespace

std::u16string TextToUpper(const std::u16string& text) {
  std::u16string out(text);
  for (char16_t& c : out) c = UpperOf(c);
  return out;
}

std::u16string TextToLower(const std::u16string& text) {
  std::u16string out(text);
  for (char16_t& c : out) c = LowerOf(c);
  return out;
}

std::uint8_t FillBytes(std::uint8_t value, int count, Bytes& buffer) {
  // Stops at the buffer's end whatever count says; a count of zero or less writes nothing.
  for (int i = 0; i < count && static_cast<std::size_t>(i) < buffer.size(); ++i) buffer[i] = value;
  return value;
}

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

int TextToInt(const std::u16string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  bool hex = false;
  // The sign comes before the prefix, so "-$FF" gives -255, but "$-FF" gives 0.
  if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return 0;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int d = hex ? HexDigit(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
    if (d < 0) return 0;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
    // Checked after each digit, so the 64-bit value never grows past 32 bits plus one digit and
    // cannot overflow.
    if (value > 0xFFFFFFFFull) return 0;
  }
  if (hex) {
    // Hexadecimal keeps the whole 32-bit pattern: "$FFFFFFFF" gives -1.
    auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // Negating the most negative value keeps it, as 32-bit arithmetic does.
    return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(bits)) : bits;
  }
  if (negative) {
    // Decimal allows one more on the negative side, so "-2147483648" is read and "2147483648"
    // gives 0.
    if (value > 2147483648ull) return 0;
    return static_cast<int>(-static_cast<std::int64_t>(value));
  }
  if (value > 2147483647ull) return 0;
  return static_cast<int>(value);
}

std::u16string IntToText(int value) {
  // Ten digits and a sign at most; the 64-bit copy lets the most negative int be negated without
  // overflow.
  char16_t digits[12];
  int n = 0;
  std::int64_t v = value;
  bool negative = v < 0;
  if (negative) v = -v;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) digits[n++] = u'-';
  return std::u16string(std::make_reverse_iterator(digits + n), std::make_reverse_iterator(digits));
}

std::string TextToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    // A high surrogate followed by a low one forms one code point: D83D DE00 gives U+1F600 and the
    // bytes F0 9F 98 80.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner is written as U+FFFD.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string Utf8ToText(std::string_view utf8, bool* ok) {
  if (ok) *ok = true;
  std::u16string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  // bad() consumes only the lead byte, so each continuation byte after it fails on its own and
  // adds its own U+FFFD.
  auto bad = [&] {
    if (ok) *ok = false;
    out.push_back(u'\uFFFD');
    ++i;
  };
  while (i < utf8.size()) {
    auto b = static_cast<std::uint8_t>(utf8[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // 0xC0, 0xC1 and the continuation bytes 0x80 to 0xBF get -1; 0xF5 and above first land on two
    // extra bytes and are reset on the next line.
    int extra = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (b >= 0xF5) extra = -1;
    // A sequence cut off by the end of the input counts as bad.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      bad();
      continue;
    }
    std::uint32_t c = b & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto t = static_cast<std::uint8_t>(utf8[i + k]);
      if ((t & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
    }
    std::uint32_t min = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    // Overlong forms, values above U+10FFFF and encoded surrogates fail here; E0 80 80 decodes to
    // 0, which is below the 0x800 minimum.
    if (!valid || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      bad();
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::u16string Ascii(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string ShortestRealText(double value) {
  if (!std::isfinite(value)) return "?";
  // snprintf rather than to_chars: the browser build's library has no floating to_chars.
  char buffer[32];
  // Whole numbers below 1e15 print with no exponent; 1e300 is whole too, but it goes through the
  // %g loop and prints as 1e+300.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    // Whole numbers in full: %g would give 1e+02 for 100.
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // Raises the precision until the text reads back as the same double; 2.5 fails at one digit and
  // stops at two. Seventeen digits are enough for any double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  // The window sets the user's locale, whose decimal point may be a comma.
  const char point = *std::localeconv()->decimal_point;
  // strtod reads with the same locale that snprintf wrote with, so the round-trip test above holds
  // before the point is swapped.
  if (point != '.') std::replace(buffer, buffer + std::strlen(buffer), point, '.');
  return buffer;
}

}  // namespace stratomat
