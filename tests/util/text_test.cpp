/*
 * Tests the text helpers by feeding literal inputs and comparing the results with fixed expected
 * values: blank and control filtering, line-code stripping, case mapping, integer parsing and
 * printing, real-number text, double checks, byte filling and UTF-8 conversion. Some tests set the
 * "C" locale first, and one tries a comma-decimal locale, to show the results do not depend on the
 * locale. The real-number test puts LC_NUMERIC back to "C" so later tests start from it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "support/test_support.h"
#include "util/text.h"

namespace stratomat {
namespace {

TEST(TextFilters, RemoveBlanksDropsBlanksIdeographicSpacesAndControls) {
  EXPECT_EQ(RemoveBlanks(u"a b\tc\u3000d"), u"abcd");
  // Input made only of blanks and line breaks comes back empty, so CR and LF are dropped too.
  EXPECT_EQ(RemoveBlanks(u" \u3000\r\n"), u"");
}

TEST(TextFilters, RemoveControlCharsKeepsBlanks) {
  EXPECT_EQ(RemoveControlChars(u"a b\u3000c\r\n"), u"a b\u3000c");
  // The length argument keeps the embedded NUL, which a plain literal would end at.
  EXPECT_EQ(RemoveControlChars(std::u16string(u"x\0y", 3)), u"xy");
}

TEST(TextFilters, StripLineCodes) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"\t", u" "},
      {u"a^mb\\nc", u"abc"},
      {u"a^Mb", u"a^Mb"},
      {u"a\\Nb", u"a\\Nb"},
      {u"^m", u" "},
      {u"x^", u"x^"},     // a lone code character at the end stays
      {u"^^m", u"^"},
      {u"A B^m C", u"A B C"},
  };
  // Only lowercase codes are stripped, since ^M and \N survive. A tab, or a lone ^m, becomes one
  // space, and in "^^m" the first caret stays.
  for (const Case& c : cases) EXPECT_EQ(StripLineCodes(c.in), c.out);
}

TEST(TextCase, MapsHalfAndFullWidthLettersWhateverTheLocale) {
  // In the "C" locale the C library would leave non-ASCII letters alone, yet fullwidth letters
  // still map below.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(TextToUpper(u"plan.jww ａｂｚ 図"), u"PLAN.JWW ＡＢＺ 図");
  EXPECT_EQ(TextToLower(u"PLAN.JWW ＡＢＺ 図"), u"plan.jww ａｂｚ 図");
  EXPECT_EQ(TextToUpper(u"éßÿ"), u"ÉßŸ");  // ß has no single-unit upper case
  EXPECT_EQ(TextToUpper(u""), u"");
  std::u16string mixed = u"aZ\u0101\u0142\u03C2я";
  // Each unit maps to exactly one unit, so the length is kept; final sigma ς maps to Σ.
  EXPECT_EQ(TextToUpper(mixed).size(), mixed.size());
  EXPECT_EQ(TextToUpper(mixed), u"AZ\u0100\u0141\u03A3Я");
}

TEST(Numbers, TextToInt) {
  struct Case {
    std::u16string text;
    int value;
  } cases[] = {
      {u"12", 12},          {u" 8", 8},          {u"+5", 5},
      {u"-7", -7},          {u"0x10", 16},       {u"$1F", 31},
      {u"x1f", 31},         {u"0X1F", 31},       {u"007", 7},
      {u"-$10", -16},       {u"$FFFFFFFF", -1},  {u"$80000000", std::numeric_limits<int>::min()},
      {u"-2147483648", std::numeric_limits<int>::min()},
      {u"2147483647", 2147483647},
      {u"8 ", 0},           {u"1.5", 0},         {u"", 0},
      {u"   ", 0},          {u"-", 0},           {u"$", 0},
      {u"0x", 0},           {u"2147483648", 0},  {u"-2147483649", 0},
      {u"$100000000", 0},   {u"１２", 0},        {u"12a", 0},
      {u"99999999999999999999", 0},
  };
  // The table shows that a 0x, 0X, x or $ prefix reads hex. Hex wraps into the signed range
  // ($FFFFFFFF gives -1), but decimal beyond the int range gives 0. Trailing text, fullwidth
  // digits and empty input also give 0.
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(Numbers, IntToText) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(-15), u"-15");
  EXPECT_EQ(IntToText(std::numeric_limits<int>::min()), u"-2147483648");
  EXPECT_EQ(IntToText(2147483647), u"2147483647");
}

TEST(Numbers, ShortestRealTextReadsBackWithAPointInEveryLocale) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{100, "100"}, {2.5, "2.5"}, {1.0 / 3, "0.3333333333333333"}, {-0.1, "-0.1"}, {1e300, "1e+300"},
               {std::numeric_limits<double>::infinity(), "?"}, {std::nan(""), "?"}};
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // setlocale returns null for a locale that is not installed, and that locale is skipped
    // instead of failing.
    if (!std::setlocale(LC_NUMERIC, locale)) continue;  // a locale this machine lacks
    for (const auto& c : cases) EXPECT_EQ(ShortestRealText(c.value), c.text) << locale << " " << c.text;
  }
  std::setlocale(LC_NUMERIC, "C");
}

TEST(Values, IsValidDoubleAndFillBytes) {
  EXPECT_TRUE(IsValidDouble(0.0));
  EXPECT_FALSE(IsValidDouble(std::nan("")));
  EXPECT_FALSE(IsValidDouble(-std::numeric_limits<double>::infinity()));

  Bytes buffer(195, 0x11);
  // Only the first 193 bytes are written, the value is returned, and the size is unchanged.
  EXPECT_EQ(FillBytes(0x2E, 193, buffer), 0x2E);
  EXPECT_EQ(buffer[0], 0x2E);
  EXPECT_EQ(buffer[192], 0x2E);
  EXPECT_EQ(buffer[193], 0x11);
  EXPECT_EQ(buffer.size(), 195u);
  // A negative count writes nothing: byte 0 keeps 0x2E.
  FillBytes(0, -3, buffer);
  EXPECT_EQ(buffer[0], 0x2E);
}

TEST(Utf8, RoundTripAndInvalidInput) {
  std::u16string text = u"C:\\図 a\U0001F600";
  bool ok = false;
  EXPECT_EQ(Utf8ToText(TextToUtf8(text), &ok), text);
  EXPECT_TRUE(ok);
  // The ok flag turns false on input that stops partway through a character.
  Utf8ToText("\xE5\x9B", &ok);  // cut inside a character
  EXPECT_FALSE(ok);
  Utf8ToText("\xC0\xAF", &ok);  // over-long form
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace stratomat
