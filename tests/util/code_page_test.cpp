#include <gtest/gtest.h>

#include "support/test_support.h"
#include "util/code_page.h"

namespace stratomat {
namespace {

using testing::B;

TEST(CodePage, AnsiLengthsCountShiftJisBytesUpToTheFirstNul) {
  struct Case {
    std::u16string text;
    int bytes;
  } cases[] = {
      {u"", 0},        {u"abc", 3},     {u"図面Ａ", 6},
      {u"ｱｲ", 2},      // half-width katakana are one byte each
      {std::u16string(u"ab\0cd", 5), 2},  // counted up to the NUL only
      {u"\U0001F600", 1},               // not in the code page: one replacement byte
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

TEST(CodePage, DecodesUpToTheFirstNul) {
  EXPECT_EQ(AnsiBytesToText(B(std::string("A\0B", 3))), u"A");
  EXPECT_EQ(AnsiBytesToText(B("\x90\x7D\x96\xCA")), u"図面");
  EXPECT_EQ(AnsiBytesToText(B("\xB1")), u"ｱ");
  EXPECT_EQ(AnsiBytesToText(Bytes{}), u"");
  // A lead byte at the very end is broken input, not a crash.
  EXPECT_EQ(AnsiBytesToText(B("A\x82")), u"A\u30FB");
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
