/*
 * Tests the old-format text and number encodings: Shift-JIS fixed-width fields, preparing text for
 * writing, decimal text read and written as long double, rounding to Single, and wrapping to
 * 32-bit integers. It also tests the pen colour and line type checks and the 200-byte
 * comma-separated para line, both read into slots and composed from values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "oldjw/old_numbers.h"
#include "oldjw/old_text.h"
#include "oldjw/para_line.h"
#include "support/test_support.h"
#include "util/text.h"

namespace stratomat {
namespace {

using testing::B;

// 日本語の (five double-byte characters: 10 bytes in Shift-JIS).
const std::u16string kFiveWide = u"日本語の文";
const std::string kFiveWideSjis = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6";

// A double-byte character that would only half fit is left out whole, and the rest of the field is
// padded with zeros or blanks. Width 9 takes four characters (8 bytes) plus one pad. "a" at width
// 4 takes one wide character and then pads, because the next would need bytes 3 and 4. The two
// guard bytes must stay 0xEE, so nothing is written past the width.
TEST(FixText, FillsCutsAtCharacterBoundariesAndPads) {
  struct Case {
    std::u16string text;
    std::size_t width;
    bool blanks;
    std::string expected;
  } cases[] = {
      {u"", 8, false, std::string(8, '\0')},
      {u"", 8, true, std::string(8, ' ')},
      {u"ab", 4, false, std::string("ab\0\0", 4)},
      {u"ab", 4, true, "ab  "},
      {u"abcdef", 4, false, "abcd"},
      {kFiveWide, 8, false, kFiveWideSjis.substr(0, 8)},
      {kFiveWide, 9, false, kFiveWideSjis.substr(0, 8) + std::string(1, '\0')},
      {kFiveWide, 9, true, kFiveWideSjis.substr(0, 8) + " "},
      {u"a" + kFiveWide, 4, false, "a" + kFiveWideSjis.substr(0, 2) + std::string(1, '\0')},
      {u"ｱｲｳ", 2, false, "\xb1\xb2"},  // half-width katakana are single bytes
  };
  for (const Case& c : cases) {
    Bytes field(c.width + 2, 0xEE);  // two guard bytes beyond the field
    std::span<std::uint8_t> target(field.data(), c.width);
    if (c.blanks) {
      PutFixTextSp(c.text, target);
    } else {
      PutFixText(c.text, target);
    }
    EXPECT_EQ(Bytes(field.begin(), field.begin() + c.width), B(c.expected)) << c.width;
    EXPECT_EQ(field[c.width], 0xEE);
    EXPECT_EQ(field[c.width + 1], 0xEE);
  }
}

// Without a zero byte, the whole span is read.
TEST(FixText, ReadsUpToTheFirstZeroByte) {
  EXPECT_EQ(ReadFixText(B(kFiveWideSjis.substr(0, 4) + std::string("\0xyz", 4))), u"日本");
  EXPECT_EQ(ReadFixText(B("abcd")), u"abcd");
}

// Control characters are removed first, so a tab inside "%te\tmp%" still leaves the prefix to
// match. "%temp%" is dropped only right after a leading "^@BM". A full-width space is not a
// control character.
TEST(MojiText, PreparedWithoutControlCharsAndWithTheShortTempPrefix) {
  struct Case {
    std::u16string text, prepared;
  } cases[] = {
      {u"^@BM%temp%plan.bmp", u"^@BMplan.bmp"},
      {u"^@BM%TEMP%plan.bmp", u"^@BM%TEMP%plan.bmp"},  // the prefix is case-sensitive
      {u"^@BM%te\tmp%x", u"^@BMx"},                    // control characters go first
      {u"a\tb\r\nc", u"abc"},
      {u"x^@BM%temp%", u"x^@BM%temp%"},
      {u"全角　空白", u"全角　空白"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrepareMojiText(c.text), c.prepared);
}

// Accepted: leading blanks (not tabs), an optional sign, digits with at most one point and at
// least one digit, and an exponent that has digits. Reading stops at a zero character. Anything
// else, including a trailing blank, inf, nan, hex or an overflowing 1e5000, gives 0.
TEST(Numbers, TextToRealAcceptsOnlyPlainDecimals) {
  struct Case {
    std::u16string text;
    long double value;
  } cases[] = {
      {u"1.5", 1.5L}, {u"1,5", 0},     {u"1E-6", 1e-6L},   {u"12 ", 0},         {u"", 0},    {u"  -2.25", -2.25L},
      {u"+3", 3},     {u".5", 0.5L},   {u"5.", 5},         {u"1.2.3", 0},       {u".", 0},   {u"e5", 0},
      {u"2e", 0},     {u"2e+3", 2000}, {u"2.5E-1", 0.25L}, {u"1.5\0xyz", 1.5L}, {u"inf", 0}, {u"nan", 0},
      {u"0x10", 0},   {u"1e5000", 0},  {u"- 1", 0},        {u"\t1", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToReal(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
  // Extended precision: the text is not rounded to double on the way.
  EXPECT_EQ(TextToReal(u"0.1"), 0.1L);
}

// Fifteen significant digits with trailing zeros dropped. The exponent form appears once the
// exponent is below -5 or at least 15: 0.00001 stays plain, 0.0000099 becomes 9.9E-6, and
// 1234567890123456 rounds to 1.23456789012346E15. The exponent has no plus sign or padding.
TEST(Numbers, RealToTextGivesTheGeneralFormWithFifteenDigits) {
  struct Case {
    long double value;
    std::u16string text;
  } cases[] = {
      {1.0L, u"1"},
      {5.0L, u"5"},
      {0.5L, u"0.5"},
      {static_cast<long double>(0.1f), u"0.100000001490116"},
      {-23.5L, u"-23.5"},
      {0, u"0"},
      {1000, u"1000"},
      {static_cast<long double>(1e-6f), u"9.99999997475243E-7"},
      {0.00001L, u"0.00001"},
      {0.0000099L, u"9.9E-6"},
      {123456789012345.0L, u"123456789012345"},
      {1234567890123456.0L, u"1.23456789012346E15"},
      {1e20L, u"1E20"},
      {-1.5e-10L, u"-1.5E-10"},
      {static_cast<long double>(183.15f), u"183.149993896484"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealToText(c.value), c.text) << static_cast<double>(c.value);
  }
}

// Each text is the shortest that reads back to the same bits, including -0 and the smallest
// denormal. Infinity is written as 4E38, which is above the largest Single and so rounds back to
// infinity. NaN has no text.
TEST(Numbers, ShortestRealTextReadsBackToTheSameSingle) {
  struct Case {
    float value;
    std::u16string text;
  } cases[] = {
      {0.1f, u"0.1"},
      {183.15f, u"183.15"},
      {100000000.0f, u"1E8"},
      {1e-6f, u"1E-6"},
      {-0.0f, u"-0"},
      {std::numeric_limits<float>::infinity(), u"4E38"},
      {-std::numeric_limits<float>::infinity(), u"-4E38"},
      {std::numeric_limits<float>::denorm_min(), u"1E-45"},
  };
  for (const Case& c : cases) {
    auto text = ShortestRealText(c.value);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ToSingle(TextToReal(*text))), std::bit_cast<std::uint32_t>(c.value));
  }
  EXPECT_FALSE(ShortestRealText(std::numeric_limits<float>::quiet_NaN()).has_value());
  // Every usual form reads back too.
  for (float v : {0.1f, 1.0f / 3, 3.4028235e38f, 1.17549435e-38f, 123456.789f, -7.7e-7f}) {
    EXPECT_EQ(ToSingle(TextToReal(RealToText(v))), v);
  }
}

// Half a unit in the last place of the largest Single is 2^103. Adding 2^102 rounds back down,
// while adding exactly 2^103 is a tie; since the largest Single's mantissa is odd, rounding to
// even carries it to infinity.
TEST(Numbers, ToSingleRoundsBeyondTheRangeAsTheHardwareDoes) {
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(ToSingle(static_cast<long double>(kMax) + 0x1p102L), kMax);
  EXPECT_TRUE(std::isinf(ToSingle(static_cast<long double>(kMax) + 0x1p103L)));
  EXPECT_TRUE(std::isinf(ToSingle(-1e39L)));
  EXPECT_EQ(ToSingle(0.1L), 0.1f);
}

// The nearest integer keeps only its value modulo 2^32: -1 becomes 0xFFFFFFFF and 2^32 + 5 becomes
// 5. Infinity and NaN have no such value and throw FormatError.
TEST(Numbers, NearestIntegerLowBitsRoundsTiesToEvenAndWraps) {
  EXPECT_EQ(NearestIntegerLowBits(2.5L), 2u);
  EXPECT_EQ(NearestIntegerLowBits(3.5L), 4u);
  EXPECT_EQ(NearestIntegerLowBits(-1.0L), 0xFFFFFFFFu);
  EXPECT_EQ(NearestIntegerLowBits(0x1p32L + 5), 5u);
  EXPECT_EQ(NearestIntegerLowBits(1e30L), static_cast<std::uint32_t>(std::fmod(1e30L, 0x1p32L)));
  EXPECT_THROW(NearestIntegerLowBits(std::numeric_limits<long double>::infinity()), FormatError);
  EXPECT_THROW(NearestIntegerLowBits(std::numeric_limits<long double>::quiet_NaN()), FormatError);
}

// Pen colours 1 to 6 are kept and line types 1 to 9 and 11 to 18 are kept; anything else becomes
// 1. The wide check does not cut 0x0103 to its low byte 3, so it gives 1.
TEST(Numbers, AttributeChecksReplaceInvalidValuesByOne) {
  for (int v = 0; v < 256; ++v) {
    auto b = static_cast<std::uint8_t>(v);
    std::uint8_t expected_color = (v >= 1 && v <= 6) ? b : 1;
    std::uint8_t expected_type = ((v >= 1 && v <= 9) || (v >= 11 && v <= 18)) ? b : 1;
    EXPECT_EQ(CheckPenColor(b), expected_color);
    EXPECT_EQ(CheckPenColorW(b), expected_color);
    std::uint8_t color = b, type = b;
    CheckLineAttr(color, type);
    EXPECT_EQ(color, expected_color);
    EXPECT_EQ(type, expected_type) << v;
  }
  EXPECT_EQ(CheckPenColorW(0x0103), 1);
}

// Slots with nothing behind them become "0", including an empty tail after a final comma, but an
// empty first slot stays empty. Extra values are dropped, and a zero character stays inside its
// slot.
TEST(ParaLine, SplitsIntoSlots) {
  struct Case {
    std::u16string line;
    int n;
    std::vector<std::u16string> slots;
  } cases[] = {
      {u"3,5,0", 5, {u"3", u"5", u"0", u"0", u"0"}},
      {u"3,5,", 5, {u"3", u"5", u"0", u"0", u"0"}},  // nothing after the last comma
      {u"1,2,3,4", 2, {u"1", u"2"}},
      {u",x", 3, {u"", u"x", u"0"}},
      {std::u16string(u"7\0  ,8", 6), 2, {std::u16string(u"7\0  ", 4), u"8"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> para;
    SplitPara(c.line, c.n, para);
    EXPECT_EQ(para, c.slots);
  }
}

// The line is 199 bytes and a newline, consumed exactly, and 199 bytes alone throw. Addresses are
// segment * 16 + offset: 0x6001 * 16 + 1 = 0x60011 and 0x0002 * 16 + 0 = 0x20. A slot that reads
// as no number gives 0.
TEST(ParaLine, ReadsSlotsOfEachKind) {
  Bytes block = testing::B(std::string("3, 5,3 ,2.50,abc,6001:0001,0002:0,7\0,8,9", 40));
  block.resize(199, ' ');
  block.push_back('\n');
  ByteReader reader(block);
  std::vector<std::u16string> para;
  ReadParaLine(reader, 12, para);
  EXPECT_EQ(reader.Position(), kParaLineSize);
  EXPECT_EQ(ParaInt(para, 0), 3);
  EXPECT_EQ(ParaInt(para, 1), 5);  // a leading blank is skipped
  EXPECT_EQ(ParaInt(para, 2), 0);  // a trailing one is not
  EXPECT_EQ(ParaReal(para, 3), 2.5f);
  EXPECT_EQ(ParaReal(para, 4), 0.0f);
  EXPECT_EQ(ParaAddress(para, 5), 0x60011);
  EXPECT_EQ(ParaAddress(para, 6), 0x20);  // a short offset gives what its characters give
  EXPECT_EQ(ParaInt(para, 7), 7);         // the last value ends at its NUL
  // The NUL does not end the line: what follows it still fills slots.
  EXPECT_EQ(ParaInt(para, 8), 8);
  EXPECT_EQ(ParaInt(para, 9), 0);
  EXPECT_EQ(ParaInt(para, 11), 0);

  ByteReader short_reader(block.data(), 199);
  EXPECT_THROW(ReadParaLine(short_reader, 12, para), FormatError);
}

// 0x4000 * 16 + 0x2BC = 0x402BC, and 0xFFFF0 + 0xFFFF = 0x10FFEF. Any character separates the two
// parts, and only four offset digits count. "60" alone is segment 0x60, giving 0x600. A segment
// with non-hex characters counts as 0, so "zz00:0010" gives 0x10.
TEST(ParaLine, AddressSlotsTakeFourDigitsAroundTheSeparator) {
  struct Case {
    std::u16string slot;
    std::int32_t address;
  } cases[] = {
      {u"6000:0000", 0x60000}, {u"4000:02bc", 0x402BC},  {u"FFFF:FFFF", 0x10FFEF}, {u"6000-0004", 0x60004},
      {u"60", 0x600},          {u"6000:00045", 0x60004}, {u"zz00:0010", 0x10},     {u"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParaAddress({c.slot}, 0), c.address) << std::string(c.slot.begin(), c.slot.end());
  }
}

// A composed block is 200 bytes ending in a newline, with only blanks between the text's zero byte
// and that newline.
std::string ComposedText(const ParaLineBuilder& builder) {
  Bytes block = builder.Compose();
  EXPECT_EQ(block.size(), kParaLineSize);
  EXPECT_EQ(block.back(), 0x0A);
  auto nul = std::find(block.begin(), block.end(), 0);
  EXPECT_TRUE(std::all_of(nul + 1, block.end() - 1, [](std::uint8_t b) { return b == ' '; }));
  return std::string(block.begin(), nul);
}

// The segment is given and the offset is what remains: 0x60004 - 0x60000 = 4, and 0x12445 - 0x100
// = 0x12345, written with all five digits.
TEST(ParaLine, ComposesValuesWithTheirUsualForms) {
  ParaLineBuilder b;
  b.Int(-7);
  b.Real(0.1f);
  b.Real(5.0f);
  b.Address(0x60004, 0x6000);
  b.Address(0x100 + 0x12345, 0x10);
  b.Real(std::numeric_limits<float>::infinity());  // "INF" would read back as 0
  EXPECT_EQ(ComposedText(b), "-7,0.100000001490116,5,6000:0004,0010:12345,4E38");

  ParaLineBuilder nan;
  EXPECT_THROW(nan.Real(std::numeric_limits<float>::quiet_NaN()), FormatError);
}

TEST(ParaLine, ShortensRealsOnlyWhenTheLineWouldOverflow) {
  // 11 reals of 17 characters and 10 commas: 197 characters and the NUL fit exactly.
  ParaLineBuilder fits;
  for (int i = 0; i < 11; ++i) fits.Real(0.1f);
  EXPECT_EQ(ComposedText(fits).size(), 197u);

  // The extra ",1" would bring the text to 199 characters, so every real falls back to its
  // shortest form.
  ParaLineBuilder shortened;
  for (int i = 0; i < 11; ++i) shortened.Real(0.1f);
  shortened.Int(1);
  std::string text = ComposedText(shortened);
  EXPECT_EQ(text, "0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,1");

  // Integers have no shorter form: 17 of 11 characters and 16 commas need 204 bytes.
  ParaLineBuilder too_long;
  // "-2147483648" has 11 characters: 17 * 11 + 16 = 203, plus the zero byte, is too long, and
  // integers cannot be shortened, so Compose throws.
  for (int i = 0; i < 17; ++i) too_long.Int(-2147483647 - 1);
  EXPECT_THROW(too_long.Compose(), FormatError);
}

}  // namespace
}  // namespace stratomat
