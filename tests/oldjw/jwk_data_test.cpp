/*
 * Tests how the figure model reads and writes figure files that the test builder lays out byte by
 * byte. FullFigure gives one file with edge values: a signalling NaN and a denormal in a line,
 * fixed-point arc angles, a double-byte text and an empty text. Each test reads it with Reads and
 * compares Written output against a builder file that has the expected changes applied. The tests
 * cover the signature check, a header-only read, every section, byte-for-byte write-back, the
 * values the writer normalises, and refusals on cut, over-counted or unwritable input.
 */
#include "oldjw/jwk_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "model_io.h"
#include "old_file_builder.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::B;
using testing::JwkFile;
using testing::RawArc;
using testing::RawLine;
using testing::RawTen;
using testing::Reads;
using testing::Written;

// Both sit in the first line's coordinates so that a bit-for-bit comparison can show they survive
// a read; an arithmetic copy could quiet the NaN or flush the denormal.
const float kSignalingNan = std::bit_cast<float>(0x7F800001u);
const float kDenormal = std::bit_cast<float>(0x00000003u);

JwkFile FullFigure() {
  JwkFile f;
  f.comment1 = "\x90\x7d\x96\xca";  // 図面
  f.lines = {{1.5f, -2, kSignalingNan, kDenormal, 2, 3, 0x3A, 1, 2, 3}, {0, 0, 100, 100, 18, 6, 0xFF, 0, 0, 0}};
  // Angles are stored as integers with 16 fractional bits: 90 << 16 reads as 90.0, -65536 as -1.0
  // and 1 as 1/65536, as the read test checks.
  f.arcs = {{10, 20, 5, 5000, 90 << 16, 270 << 16, 0, 1, 2, 0x11, 0, 0, 0},
            {-0.0f, 1e30f, 2, 3333, -65536, 1, 45 << 16, 11, 1, 0x3A, 9, 9, 9}};
  f.points = {{1, 2, 0x3A, 4, 0, 1}};
  // The text area becomes "AB\0", the four Shift-JIS bytes plus a zero, and a lone zero: 3 + 5 + 1
  // = 9 bytes, which is the strSpace checked on reading.
  f.SetTexts({"AB", "\x93\xfa\x96\x7b", ""});
  for (std::size_t i = 0; i < f.texts.size(); ++i) {
    f.texts[i].x1 = static_cast<float>(i);
    f.texts[i].lay = 0x3A;
    f.texts[i].no = static_cast<std::uint8_t>(i);
  }
  return f;
}

// Only the lower-case "sym" signature passes; the "data" signature and the upper-case spelling
// both fail as header errors.
TEST(JwkCheck, AcceptsOnlyTheFigureSignature) {
  TJwkData model;
  EXPECT_TRUE(model.FileCheck(B("jw_cad(c)sym........ and more")));
  EXPECT_FALSE(model.FileCheck(B("jw_cad(c)data.......")));
  EXPECT_FALSE(model.FileCheck(B("JW_CAD(C)SYM........")));
  EXPECT_EQ(model.LastFailure().text, "JWK-Header Error");
  // A file that ends inside the signature was cut, and is said to be, where it ends.
  EXPECT_FALSE(model.FileCheck(B("jw_cad(c)sym")));
  EXPECT_EQ(model.LastFailure().kind, FailureReason::Kind::Truncated);
  EXPECT_EQ(model.LastFailure().offset, 12u);
}

// A header-only read fills the twelve text types from defaults, with entries 0 and 11 left
// default-constructed, and loads no entities. DataFree empties them, and a full read fills them
// again.
TEST(JwkModel, TextTypesComeFromTheDefaultsAndGoWithDataFree) {
  TJwkData model;
  ASSERT_TRUE(model.FileHeaderIn(FullFigure().Build()));
  ASSERT_EQ(model.EntMjtp.size(), 12u);
  EXPECT_EQ(model.EntMjtp[0], TEntJwcMojiType{});
  EXPECT_EQ(model.EntMjtp[1], (TEntJwcMojiType{1, 20, 20, 0}));
  EXPECT_EQ(model.EntMjtp[2], (TEntJwcMojiType{1, 25, 25, 5}));
  EXPECT_EQ(model.EntMjtp[5], (TEntJwcMojiType{3, 50, 50, 10}));
  EXPECT_EQ(model.EntMjtp[10], (TEntJwcMojiType{5, 100, 100, 10}));
  EXPECT_EQ(model.EntMjtp[11], TEntJwcMojiType{});
  EXPECT_EQ(model.Enthd.comment1, u"図面");
  EXPECT_EQ(model.Enthd.lineCount, 2);
  EXPECT_TRUE(model.EntLine.empty());
  model.DataFree();
  EXPECT_TRUE(model.EntMjtp.empty());
  ASSERT_TRUE(Reads(model, FullFigure().Build()));
  EXPECT_EQ(model.EntMjtp.size(), 12u);
}

TEST(JwkRead, ReadsEverySection) {
  TJwkData model;
  ASSERT_TRUE(Reads(model, FullFigure().Build()));
  const TEntJwkHeader& h = model.Enthd;
  EXPECT_EQ(h.org_x, 1.5f);
  EXPECT_EQ(h.org_y, -2.0f);
  EXPECT_EQ(h.dispScale, 0.25f);
  EXPECT_EQ(h.strSpace, 3 + 5 + 1);
  EXPECT_EQ(h.scale, 100.0f);
  EXPECT_EQ(model.lineN, 2);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(model.EntLine[0].x2), 0x7F800001u);  // held bit for bit
  EXPECT_EQ(model.EntLine[0].lay, 0x3A);
  EXPECT_EQ(model.arcN, 2);
  EXPECT_EQ(model.EntArc[0].h, 0.5f);
  EXPECT_EQ(model.EntArc[0].st, 90.0f);
  EXPECT_EQ(model.EntArc[0].et, 270.0f);
  EXPECT_EQ(model.EntArc[1].st, -1.0f);
  EXPECT_EQ(model.EntArc[1].et, 1.0f / 65536);
  EXPECT_EQ(model.EntArc[1].tt, 45.0f);
  EXPECT_EQ(model.tenN, 1);
  EXPECT_EQ(model.EntTen[0], (TEntJwcTen{1, 2, 0x3A, 4, 0, 1}));
  EXPECT_EQ(model.mojiN, 3);
  EXPECT_EQ(model.EntMoji[0].s, u"AB");
  EXPECT_EQ(model.EntMoji[1].s, u"日本");
  // The second text starts right after "AB" and its zero byte, at offset 3.
  EXPECT_EQ(model.EntMoji[1].p, 3);
  EXPECT_EQ(model.EntMoji[2].s, u"");
  EXPECT_EQ(model.EntMoji[2].no, 2);
}

TEST(JwkWrite, WritesBackByteForByte) {
  // 23292537 is above 2^24 = 16777216, so identical bytes after the round trip show that the
  // stored integer, not the float, is written back.
  JwkFile wide_angles;  // Integers whose lowest bits the model's Single cannot hold
  wide_angles.arcs = {RawArc{0, 0, 1, 1, 23292537, -23292537, 0x7FFFFFFF}};
  for (const JwkFile& f : {FullFigure(), wide_angles}) {
    Bytes file = f.Build();
    TJwkData model;
    ASSERT_TRUE(Reads(model, file));
    EXPECT_TRUE(Written(model) == file);
  }
}

// Cutting to "AB" and "C" gives a text area of 3 + 2 = 5 bytes. The writer recomputes strSpace and
// each record's offset from the strings it writes.
TEST(JwkWrite, LaysOutTextsAsTheWorkedExampleShows) {
  JwkFile source = FullFigure();
  TJwkData model;
  ASSERT_TRUE(Reads(model, source.Build()));
  model.EntMoji.resize(2);
  model.EntMoji[0].s = u"AB";
  model.EntMoji[1].s = u"C";
  model.mojiN = 2;

  JwkFile expected = source;
  expected.texts.resize(2);
  expected.SetTexts({"AB", "C"});
  Bytes file = Written(model);
  EXPECT_TRUE(file == expected.Build());
  EXPECT_EQ(model.Enthd.strSpace, 5);
  EXPECT_EQ(std::string(file.end() - 5, file.end()), std::string("AB\0C\0", 5));
  // Text records are 24 bytes and the text area comes last, so the second record starts 5 + 24
  // bytes before the end; its bytes 16 to 19 hold offset 3, just past "AB\0".
  std::size_t second_record = file.size() - 5 - 24;
  EXPECT_EQ(Bytes(file.begin() + second_record + 16, file.begin() + second_record + 20), B(std::string("\3\0\0\0", 4)));
}

// Pen colour 9, line type 19 and point colour 7 are written as 1, "1.50" as "1.5" and a scale of
// "0" as "1". Bytes after the text area are dropped. The 'q' bytes at 104 to 198 are not carried
// over either, since the expected file is built without them. The model keeps its own attribute
// values, but the prepared text replaces the stored one.
TEST(JwkWrite, NormalisesOnlyWhatTheFormatAllows) {
  JwkFile input = FullFigure();
  input.lines[1].col = 9;
  input.lines[1].typ = 19;
  input.points[0].col = 7;
  input.block2[4] = "1.50";
  input.block2[8] = "0";
  input.textArea[0] = '\x01';      // a control character goes on reading
  input.texts[1].word18 = 0x1234;  // not read: the offset is bytes 16 and 17 alone
  input.trailing = "after the text area";
  Bytes file = input.Build();
  std::fill(file.begin() + 104, file.begin() + 199, 'q');

  TJwkData model;
  ASSERT_TRUE(Reads(model, file));
  EXPECT_EQ(model.Enthd.scale, 1.0f);
  EXPECT_EQ(model.EntMoji[1].s, u"日本");
  model.EntMoji[2].s = u"^@BM%temp%a\tb.bmp";

  JwkFile expected = input;
  expected.lines[1].col = 1;
  expected.lines[1].typ = 1;
  expected.points[0].col = 1;
  expected.block2[4] = "1.5";
  expected.block2[8] = "1";
  expected.trailing.clear();
  // The control character read into the first text is dropped on writing, leaving "B". "%temp%"
  // and the tab go from the third text.
  expected.SetTexts({"B", "\x93\xfa\x96\x7b", "^@BMab.bmp"});
  EXPECT_TRUE(Written(model) == expected.Build());
  EXPECT_EQ(model.EntLine[1].col, 9);
  EXPECT_EQ(model.EntLine[1].typ, 19);
  EXPECT_EQ(model.EntTen[0].col, 7);
  EXPECT_EQ(model.EntMoji[2].s, u"^@BMab.bmp");
}

// Zero, tiny, negative and unparsable scales all read as 1, and so does a para line with no ninth
// slot.
TEST(JwkRead, SmallOrMissingScaleReadsAsOne) {
  for (std::string scale : {"0", "1e-14", "-3", "junk"}) {
    JwkFile f;
    f.block2[8] = scale;
    TJwkData model;
    ASSERT_TRUE(Reads(model, f.Build()));
    EXPECT_EQ(model.Enthd.scale, 1.0f) << scale;
  }
  JwkFile missing;
  missing.block2.resize(8);
  TJwkData model;
  ASSERT_TRUE(Reads(model, missing.Build()));
  EXPECT_EQ(model.Enthd.scale, 1.0f);
  Bytes out = Written(model);
  // The header's para line starts at byte 200. With the slot restored, it holds the nine values, a
  // zero byte and blank padding.
  EXPECT_EQ(std::string(out.begin() + 200, out.begin() + 226), std::string("0,0,0,0,1.5,-2,0.25,0,1\0  ", 26));
}

// 400 header bytes plus one 22-byte line and one 32-byte arc: 454 bytes. The stale 12-byte text
// area and its size slot are not carried over.
TEST(JwkWrite, WithoutTextsTheFileEndsAfterTheRecords) {
  JwkFile f;
  f.lines = {RawLine{1, 2, 3, 4}};
  f.arcs = {RawArc{1, 2, 3}};
  f.block2[7] = "12";  // a stale area size is rewritten
  f.textArea = std::string(12, 'z');
  TJwkData model;
  ASSERT_TRUE(Reads(model, f.Build()));
  Bytes out = Written(model);
  EXPECT_EQ(out.size(), 400u + 22 + 32);
  EXPECT_EQ(model.Enthd.strSpace, 0);
}

// With strSpace 5, offsets 0 to 5 read, and 5 points at the end of the area. The failure offset is
// 400 + 2 * 24, just past the two text records, because the file has no lines, arcs or points.
TEST(JwkRead, TextOffsetsMustLieInTheTextArea) {
  struct Case {
    std::uint16_t offset;
    bool reads;
  } cases[] = {{0, true}, {5, true}, {6, false}, {0xFFFF, false}};
  for (const Case& c : cases) {
    JwkFile f;
    f.SetTexts({"AB", "C"});  // strSpace 5
    f.texts[1].word16 = c.offset;
    TJwkData model;
    EXPECT_EQ(model.FileIn(f.Build()), c.reads) << c.offset;
    if (!c.reads) {
      EXPECT_EQ(model.LastFailure().offset, 400u + 2 * 24);
    }
  }
  // Without a text area the texts are empty.
  JwkFile none;
  none.SetTexts({"AB"});
  none.textArea.clear();
  none.block2[7] = "0";
  TJwkData model;
  ASSERT_TRUE(Reads(model, none.Build()));
  EXPECT_EQ(model.EntMoji[0].s, u"");
}

TEST(JwkRead, FailsCleanlyWhenCutShortOrOverCounted) {
  Bytes file = FullFigure().Build();
  // Lines take 22 bytes, arcs 32, points 12 and texts 24, and the text area holds 9 bytes. The
  // cuts fall on each side of the header, the para line and each section boundary.
  const std::size_t arcs = 400 + 2 * 22, points = arcs + 2 * 32, texts = points + 12, area = texts + 3 * 24;
  ASSERT_EQ(area + 9, file.size());
  for (std::size_t cut : {std::size_t{0}, std::size_t{199}, std::size_t{200}, std::size_t{399}, std::size_t{400},
                          arcs - 1, arcs + 31, points + 11, texts + 23, area, file.size() - 1}) {
    TJwkData model;
    EXPECT_FALSE(model.FileIn(Bytes(file.begin(), file.begin() + cut))) << cut;
    EXPECT_EQ(model.LastFailure().text, "File I/O Error");
    // A header-only read succeeds exactly when the full header is present, whatever follows it.
    EXPECT_EQ(model.FileHeaderIn(Bytes(file.begin(), file.begin() + cut)), cut >= TJwkData::kHeaderSize);
  }
  for (int slot : {0, 1, 2, 3}) {
    for (std::string count : {"-1", "2147483647"}) {
      JwkFile f = FullFigure();
      // The builder writes the four count slots as given instead of deriving them from the
      // records. A count of -1 or 2147483647 in any slot must fail the read.
      f.counts_from_records = false;
      f.block2[0] = "2";
      f.block2[1] = "2";
      f.block2[2] = "1";
      f.block2[3] = "3";
      f.block2[static_cast<std::size_t>(slot)] = count;
      TJwkData model;
      EXPECT_FALSE(model.FileIn(f.Build())) << slot << " " << count;
    }
  }
}

TEST(JwkWrite, RefusesTextsBeyondTheReachOfTheirOffsets) {
  // The second text's offset is first_text + 1. For 65534 that is 65535, which fits in the 16-bit
  // field; for 65535 it is 65536, so the write is refused before any byte reaches the sink.
  for (std::size_t first_text : {std::size_t{65534}, std::size_t{65535}}) {
    TJwkData model;
    model.EntMoji.resize(2);
    model.EntMoji[0].s.assign(first_text, u'x');  // with its zero byte the next starts at first_text + 1
    model.EntMoji[1].s = u"last";
    model.mojiN = 2;
    MemorySink sink;
    bool fits = first_text + 1 <= 0xFFFF;
    EXPECT_EQ(model.FileOut(sink), fits);
    if (fits) {
      TJwkData back;
      ASSERT_TRUE(Reads(back, sink.bytes));
      EXPECT_EQ(back.EntMoji[1].s, u"last");
    } else {
      EXPECT_EQ(model.LastFailure().text, "Text Area Overflow");
      EXPECT_TRUE(sink.bytes.empty());
    }
  }
}

TEST(JwkWrite, RefusesValuesThatHaveNoStoredForm) {
  TJwkData model;
  ASSERT_TRUE(Reads(model, FullFigure().Build()));
  model.EntArc[1].st = std::numeric_limits<float>::quiet_NaN();
  MemorySink sink;
  EXPECT_FALSE(model.FileOut(sink));
  EXPECT_EQ(model.LastFailure().text, "Value Error");

  // The arc is put right first, so the second refusal can only come from the header.
  model.EntArc[1].st = 0;
  model.Enthd.org_x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(model.FileOut(sink));
  EXPECT_EQ(model.LastFailure().text, "Header Value Error");
}

}  // namespace
}  // namespace stratomat
