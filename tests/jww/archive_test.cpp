/*
 * Tests the Jw_cad archive reader and writer against hand-written bytes: ANSI and UTF-16 strings
 * with their length prefixes, counts, and object tags whose class and object indices come from one
 * counter. Each write is made through Written and compared byte for byte, then read back with a
 * JwwArchiveReader whose moji_encode flag records meeting a UTF-16 string. The later tests watch a
 * PlainLayout during reading and check its plain flag against WrittenBackAsIs, which works the
 * same answer out in full.
 */
#include "jww/archive.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/test_support.h"
#include "util/code_page.h"

namespace stratomat {
namespace {

using testing::B;

// The flush comes before taking the sink's bytes so that everything written has reached the sink.
Bytes Written(bool unicode, const std::function<void(JwwArchiveWriter&)>& write) {
  MemorySink sink;
  ByteWriter out(sink);
  JwwArchiveWriter archive(out, unicode);
  write(archive);
  out.Flush();
  return sink.bytes;
}

struct StringCase {
  std::u16string text;
  bool unicode;
  Bytes stored;
};

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(JwwArchive, StringsInBothFormsReadAndWriteAsStored) {
  const std::u16string long_ascii(300, u'x');
  const std::u16string long_wide(300, u'字');
  // A length below 255 takes one byte; 300 (0x012C) takes 0xFF and the word 2C 01. The UTF-16 form
  // puts FF FE FF before the same kind of length, which counts code units.
  const std::vector<StringCase> cases = {
      {u"ABC", false,
       B("\x03"
         "ABC")},
      {u"ABC", true,
       B("\xFF\xFE\xFF\x03"
         "A\0B\0C\0")},
      {u"", false, B("\x00")},
      {u"", true, B("\xFF\xFE\xFF\x00")},
      {u"図面", false, B("\x04\x90\x7D\x96\xCA")},
      {long_ascii, false, Concat(B("\xFF\x2C\x01"), Bytes(300, 'x'))},
      {long_wide, true,
       Concat(B("\xFF\xFE\xFF\xFF\x2C\x01"),
              [] {
                Bytes b;
                for (int i = 0; i < 300; ++i) b.insert(b.end(), {0x57, 0x5B});  // U+5B57
                return b;
              }())},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const StringCase& c = cases[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Written(c.unicode, [&](JwwArchiveWriter& a) { a.WriteStr(c.text); }), c.stored);
    // Reading back must consume exactly the stored bytes and set moji_encode only for the UTF-16
    // form.
    ByteReader bytes(c.stored);
    bool moji_encode = false;
    JwwArchiveReader in(bytes, moji_encode);
    EXPECT_EQ(in.ReadStr(), c.text);
    EXPECT_TRUE(bytes.AtEnd());
    EXPECT_EQ(moji_encode, c.unicode);
  }
}

TEST(JwwArchive, StoredTextEndsAtItsFirstNul) {
  for (const Bytes& stored : {B("\x03"
                                "A\0B"),
                              B("\xFF\xFE\xFF\x03"
                                "A\0\0\0C\0")}) {
    ByteReader bytes(stored);
    bool moji_encode = false;
    JwwArchiveReader in(bytes, moji_encode);
    EXPECT_EQ(in.ReadStr(), u"A");
    EXPECT_TRUE(bytes.AtEnd());  // the rest of the stored bytes is consumed
  }
}

TEST(JwwArchive, CleanStringsLoseControlCharacters) {
  // Length 5 covers a, tab, b, CR and LF; the three control characters are dropped.
  Bytes stored =
      B("\x05"
        "a\tb\r\n");
  ByteReader bytes(stored);
  bool moji_encode = false;
  EXPECT_EQ(JwwArchiveReader(bytes, moji_encode).ReadCleanStr(), u"ab");
}

TEST(JwwArchive, LengthWordFFFFIsAnOrdinaryLength) {
  // The byte 0xFF then the word 0xFFFF is read as a length of 65535, not as a mark for a still
  // longer form.
  Bytes stored = Concat(B("\xFF\xFF\xFF"), Bytes(0xFFFF, 'q'));
  ByteReader bytes(stored);
  bool moji_encode = false;
  EXPECT_EQ(JwwArchiveReader(bytes, moji_encode).ReadStr().size(), 0xFFFFu);
}

TEST(JwwArchive, StringsTooLongForJwcadAreRefused) {
  for (bool unicode : {false, true}) {
    // 0xFFFD code units is the longest string accepted in either form; one more throws FormatError
    // while writing.
    EXPECT_NO_THROW(Written(unicode, [](JwwArchiveWriter& a) { a.WriteStr(std::u16string(0xFFFD, u'a')); }));
    EXPECT_THROW(Written(unicode, [](JwwArchiveWriter& a) { a.WriteStr(std::u16string(0xFFFE, u'a')); }), FormatError);
  }
}

TEST(JwwArchive, StringRunningPastTheEndFails) {
  Bytes stored =
      B("\x05"
        "abc");
  ByteReader bytes(stored);
  bool moji_encode = false;
  EXPECT_THROW(JwwArchiveReader(bytes, moji_encode).ReadStr(), FormatError);
}

TEST(JwwArchive, CountsUseTheLongFormFrom65535) {
  // 65534 fits the word; 65535 becomes the word 0xFFFF followed by the 32-bit count 0x0000FFFF.
  EXPECT_EQ(Written(false, [](JwwArchiveWriter& a) { a.WriteCount(65534); }), B("\xFE\xFF"));
  EXPECT_EQ(Written(false, [](JwwArchiveWriter& a) { a.WriteCount(65535); }), B("\xFF\xFF\xFF\xFF\x00\x00"));
  for (std::uint32_t n : {0u, 65534u, 65535u, 70000u}) {
    Bytes stored = Written(false, [&](JwwArchiveWriter& a) { a.WriteCount(n); });
    ByteReader bytes(stored);
    bool moji_encode = false;
    EXPECT_EQ(JwwArchiveReader(bytes, moji_encode).ReadCount(), n);
  }
}

// The first use of a class brings its name and schema; the class and every object then
// take indices from one counter, so class index 5 is referenced as 0x8005.
TEST(JwwArchive, ObjectTagsShareOneCounterWithTheObjects) {
  // A new-class tag is 0xFFFF, the schema 600 stored as 58 02, the name length and the name. The
  // object after a tag takes its index only through the CountObject call that follows.
  Bytes stored = Written(false, [](JwwArchiveWriter& a) {
    a.WriteObjTag(ArchiveClass::kLine, 600);  // class 1, object 2
    a.CountObject();
    a.WriteObjTag(ArchiveClass::kLine, 600);  // object 3
    a.CountObject();
    a.WriteObjTag(ArchiveClass::kTen, 600);  // class 4, object 5
    a.CountObject();
    a.WriteObjTag(ArchiveClass::kTen, 600);
  });
  EXPECT_EQ(stored, B("\xFF\xFF\x58\x02\x08\x00"
                      "CDataSen"
                      "\x01\x80"
                      "\xFF\xFF\x58\x02\x08\x00"
                      "CDataTen"
                      "\x04\x80"));

  ByteReader bytes(stored);
  bool moji_encode = false;
  JwwArchiveReader in(bytes, moji_encode);
  // The reader makes the same CountObject calls so its counter reaches the class indices the
  // writer used.
  for (ArchiveClass expected : {ArchiveClass::kLine, ArchiveClass::kLine, ArchiveClass::kTen, ArchiveClass::kTen}) {
    EXPECT_EQ(in.ReadObjTag(), expected);
    in.CountObject();
  }
}

TEST(JwwArchive, ClassIndicesAbove32766UseTheLongReference) {
  Bytes stored = Written(false, [](JwwArchiveWriter& a) {
    for (int i = 0; i < 39999; ++i) a.CountObject();  // class index 40000 next
    a.WriteObjTag(ArchiveClass::kMoji, 600);
    a.CountObject();
    a.WriteObjTag(ArchiveClass::kMoji, 600);
  });
  // 40000 is 0x9C40, above 0x7FFE, so the second tag is the word 0x7FFF and then 0x80009C40, the
  // last six bytes.
  Bytes tail(stored.end() - 6, stored.end());
  EXPECT_EQ(tail, B("\xFF\x7F\x40\x9C\x00\x80"));

  ByteReader bytes(stored);
  bool moji_encode = false;
  JwwArchiveReader in(bytes, moji_encode);
  for (int i = 0; i < 39999; ++i) in.CountObject();
  EXPECT_EQ(in.ReadObjTag(), ArchiveClass::kMoji);
  in.CountObject();
  EXPECT_EQ(in.ReadObjTag(), ArchiveClass::kMoji);
}

TEST(JwwArchive, TagsNamingNoRegisteredClass) {
  // 0x8005 and the long form 0x80000009 point at indices where no class was defined; the last is a
  // well-formed new class that is reported as kOther.
  Bytes stored =
      B("\x01\x00"
        "\x05\x80"
        "\xFF\x7F\x09\x00\x00\x80"
        "\xFF\xFF\x58\x02\x09\x00"
        "CDataList");
  ByteReader bytes(stored);
  bool moji_encode = false;
  JwwArchiveReader in(bytes, moji_encode);
  EXPECT_EQ(in.ReadObjTag(), ArchiveClass::kNone);  // a plain object reference
  EXPECT_EQ(in.ReadObjTag(), ArchiveClass::kNone);
  EXPECT_EQ(in.ReadObjTag(), ArchiveClass::kNone);
  EXPECT_EQ(in.ReadObjTag(), ArchiveClass::kOther);
}

// Attribute positions come back as noted, whether the step between them fits the short
// entry or not, and a step no position could take marks the layout as not plain.
TEST(JwwArchive, PlainLayoutGivesBackEveryNotedAttribute) {
  // Steps between neighbouring positions are 13, 8191, 1, 8192, 0x12345 and then a jump up to
  // 0x7FFFFFFF.
  PlainLayout layout;
  const std::vector<std::pair<std::size_t, int>> noted = {
      {0, 1}, {13, 8}, {8204, 5}, {8205, 4}, {8205 + 8192, 3}, {8205 + 8192 + 0x12345, 2}, {0x7FFFFFFF, 7}};
  for (const auto& [position, kind] : noted) layout.NoteAttribute(position, kind);
  std::vector<std::pair<std::size_t, int>> visited;
  EXPECT_TRUE(layout.ForEachAttribute([&](std::size_t at, int kind) {
    visited.emplace_back(at, kind);
    return true;
  }));
  EXPECT_EQ(visited, noted);
  EXPECT_EQ(layout.count, noted.size());
  EXPECT_TRUE(layout.plain);
  if constexpr (sizeof(std::size_t) > 4) {
    // Only where size_t is wider than 32 bits: a step of exactly 2^32 from the last position
    // clears plain.
    layout.NoteAttribute(0x7FFFFFFF + (std::size_t{1} << 32), 1);
    EXPECT_FALSE(layout.plain);
  }
}

// Whether the writer would give the text back as it is: the decoding and encoding that
// the layout check spares, done in full.
bool WrittenBackAsIs(const std::u16string& text, const Bytes& again, const Bytes& stored) {
  // A difference after re-encoding, a leading caret, any control character, or the pair ^m or
  // backslash-n anywhere means the text is not written back unchanged.
  if (again != stored || (!text.empty() && text[0] == u'^')) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < 0x20) return false;
    if (i > 0 && ((text[i - 1] == u'^' && text[i] == u'm') || (text[i - 1] == u'\\' && text[i] == u'n'))) {
      return false;
    }
  }
  return true;
}

bool ReadsPlain(const Bytes& stored) {
  ByteReader bytes(stored);
  bool moji_encode = false;
  JwwArchiveReader in(bytes, moji_encode);
  PlainLayout layout;
  // Watching starts before the read, so plain reflects this one string alone.
  in.WatchLayout(&layout);
  in.ReadStr();
  return layout.plain;
}

// Every one- and two-byte string in both forms, and the line codes, keep the layout plain
// exactly when they decode to a text that is written back as the same bytes.
TEST(JwwArchive, PlainStringsAreThoseWrittenBackAsStored) {
  // Besides every one- and two-byte string, the samples place ^m and backslash-n at and after the
  // start, end on a caret or backslash, and hold three-byte strings.
  std::vector<Bytes> ansi = {B("^m"), B("a^m"),       B("\\n"),       B("a\\n"),   B("a^"),
                             B("\\"), B("\x83\x5Cn"), B("\x83\x5Em"), B("ab\x81"), B("\x81\x45\x81")};
  for (int b = 0; b < 256; ++b) {
    ansi.push_back(Bytes{static_cast<std::uint8_t>(b)});
    for (int t = 0; t < 256; ++t) ansi.push_back(Bytes{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(t)});
  }
  int plain = 0;
  for (const Bytes& bytes : ansi) {
    const std::u16string text = AnsiBytesToText(bytes);
    const bool expected = WrittenBackAsIs(text, TextToAnsiBytes(text), bytes);
    Bytes stored{static_cast<std::uint8_t>(bytes.size())};
    stored.insert(stored.end(), bytes.begin(), bytes.end());
    ASSERT_EQ(ReadsPlain(stored), expected) << ::testing::PrintToString(bytes);
    plain += expected ? 1 : 0;
  }
  EXPECT_GT(plain, 7000);  // the two-byte characters
  for (int unit = 0; unit < 0x10000; ++unit) {
    const Bytes bytes{static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)};
    const std::u16string text = WideBytesToText(bytes);
    // Each 16-bit unit is stored as a UTF-16 string of length 1; when decoding does not give
    // exactly one unit, the expected bytes are left empty, so the case counts as not plain.
    const bool expected = WrittenBackAsIs(text, text.size() == 1 ? bytes : Bytes(), bytes);
    ASSERT_EQ(ReadsPlain(Concat(B("\xFF\xFE\xFF\x01"), bytes)), expected) << unit;
  }
  // A caret matters only before m: ^m clears plain while m^ keeps it.
  EXPECT_FALSE(ReadsPlain(B("\xFF\xFE\xFF\x02^\0m\0")));
  EXPECT_TRUE(ReadsPlain(B("\xFF\xFE\xFF\x02m\0^\0")));
}

// A string met again is known to be kept; one of the same length is not taken for it.
TEST(JwwArchive, StringsMetAgainKeepTheLayoutAsTheyDid) {
  // Strings are read in a row under one layout. The first case only repeats its first two strings;
  // the second and third end on strings as long as a known one, ^m and x with a control byte, and
  // still clear plain.
  const std::vector<std::pair<Bytes, bool>> cases = {
      {B("\x02\x83\x5C\x02xy\x02\x83\x5C\x02xy\x02\x83\x5C"), true},
      {B("\x02\x83\x5C\x02xy\x02\x83\x5C\x02^m"), false},
      {B("\x02\x83\x5C\x02xy\x02\x83\x5C\x02x\x01"), false},
      {B("\x02\x83\x5C\x02xy\x02zz\x02\x85\x40"), false},
  };
  for (const auto& [stored, plain] : cases) {
    SCOPED_TRACE(::testing::PrintToString(stored));
    ByteReader bytes(stored);
    bool moji_encode = false;
    JwwArchiveReader in(bytes, moji_encode);
    PlainLayout layout;
    in.WatchLayout(&layout);
    while (!bytes.AtEnd()) in.ReadStr();
    EXPECT_EQ(layout.plain, plain);
  }
}

}  // namespace
}  // namespace stratomat
