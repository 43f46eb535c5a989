#include "util/code_page.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace stratomat {
namespace {

using testing::B;

TEST(CodePage, AnsiLengthsCountShiftJisBytesUpToTheFirstNul) {
  struct Case {
    std::u16string text;
    int bytes;
  } cases[] = {
      {u"", 0},
      {u"abc", 3},
      {u"図面Ａ", 6},
      {u"ｱｲ", 2},                         // half-width katakana are one byte each
      {std::u16string(u"ab\0cd", 5), 2},  // counted up to the NUL only
      {u"\U0001F600", 1},                 // not in the code page: one replacement byte
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiByteLength(c.text), c.bytes) << std::string(c.text.begin(), c.text.end());
}

TEST(CodePage, EncodesShiftJisAndKeepsEmbeddedNul) {
  EXPECT_EQ(TextToAnsiBytes(u"図"), B("\x90\x7D"));
  EXPECT_EQ(TextToAnsiBytes(u"Aあ"), B("A\x82\xA0"));
  EXPECT_EQ(TextToAnsiBytes(std::u16string(u"a\0b", 3)), B(std::string("a\0b", 3)));
  EXPECT_TRUE(TextToAnsiBytes(u"").empty());
  EXPECT_EQ(TextToAnsiBytes(u"€é"), B("??"));  // outside code page 932
}

TEST(CodePage, ReplacesWhatCannotBeEncoded) {
  struct Case {
    std::u16string text;
    Bytes bytes;
  } cases[] = {
      {u"a€あ", B("a?\x82\xA0")},
      {u"\U0001F600x", B("?x")},                  // a surrogate pair is one character
      {std::u16string{0xD800, u'x'}, B("?x")},    // lone high surrogate
      {std::u16string{0xDC00, 0xD800}, B("??")},  // reversed pair: two lone halves
      {u"¥‾", B("\\~")},                          // mapped one way onto ASCII
      {u"\uFF5E\u301C", B("\x81\x60\x81\x60")},   // two characters share one code
      {u"\uE000", B("\xF0\x40")},                 // user-defined area
  };
  for (const Case& c : cases) EXPECT_EQ(TextToAnsiBytes(c.text), c.bytes) << testing::Utf8(c.text);
}

TEST(CodePage, ReplacesInvalidBytesWithOneMiddleDotEach) {
  struct Case {
    Bytes bytes;
    std::u16string text;
  } cases[] = {
      {B("\xA0"
         "A"),
       u"\u30FBA"},  // never a character, alone
      {B("\xFF"
         "A"),
       u"\u30FBA"},
      {B("\x81\x20"
         "B"),
       u"\u30FBB"},  // a lead byte takes its bad trail byte along
      {B("\x85\x40"
         "B"),
       u"\u30FBB"},  // lead byte of an empty row
      {B("\x80"
         "A"),
       u"\u30FB"},  // 0x80 and 0xFD count as lead bytes too
      {B("\xFD"
         "AB"),
       u"\u30FBB"},
      {B("A\x82"), u"A\u30FB"},    // a lead byte at the very end
      {B("\xF0\x40"), u"\uE000"},  // user-defined area
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiBytesToText(c.bytes), c.text) << testing::Utf8(c.text);
}

TEST(CodePage, DecodesUpToTheFirstNul) {
  EXPECT_EQ(AnsiBytesToText(B(std::string("A\0B", 3))), u"A");
  EXPECT_EQ(AnsiBytesToText(B("\x90\x7D\x96\xCA")), u"図面");
  EXPECT_EQ(AnsiBytesToText(B("\xB1")), u"ｱ");
  EXPECT_EQ(AnsiBytesToText(Bytes{}), u"");
}

TEST(CodePage, RoundTripsEveryDoubleByteCharacterItDecodes) {
  int round_trips = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      Bytes in{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
      std::u16string text = AnsiBytesToText(in);
      if (text == u"\u30FB" && in != B("\x81\x45")) continue;
      ASSERT_EQ(text.size(), 1u);
      // A few characters have two codes in the table; both must decode to one that
      // encodes back to a valid code of the same character.
      EXPECT_EQ(AnsiBytesToText(TextToAnsiBytes(text)), text);
      ++round_trips;
    }
  }
  EXPECT_GT(round_trips, 7000);
}

TEST(CodePage, WideBytes) {
  EXPECT_EQ(TextToWideBytes(u"AB"), B(std::string("A\0B\0", 4)));
  EXPECT_EQ(WideBytesToText(B(std::string("A\0B\0\0", 5))), u"AB");
  EXPECT_EQ(WideBytesToText(B(std::string("A\0\0\0C\0", 6))), u"A");
  EXPECT_EQ(WideBytesToText(B(std::string("\x3F\x56", 2))), u"\u563F");
}

}  // namespace
}  // namespace stratomat
