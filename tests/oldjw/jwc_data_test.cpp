/*
 * Tests how TJwcData reads and writes the DOS drawing format, using files that JwcFile assembles
 * section by section. A test builds bytes with Build(), reads them through FileCheck, FileHeaderIn
 * or FileIn, and either inspects the model or compares what the model writes with the bytes it
 * read, or with a second JwcFile edited to match. FullDrawing supplies a drawing with every
 * section filled, so one call exercises every reading path. Failures are checked through
 * LastFailure, which gives a text, a byte offset and a kind. The writer must either produce the
 * whole file or leave the sink empty.
 */
#include "oldjw/jwc_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "model_io.h"
#include "old_file_builder.h"
#include "support/test_support.h"
#include "util/file_io.h"

namespace stratomat {
namespace {

using testing::B;
using testing::JwcFile;
using testing::RawArc;
using testing::RawLine;
using testing::RawMoji;
using testing::RawTen;
using testing::Reads;
using testing::Written;

const std::string kNihongo = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語
const std::string kKabe = "\x95\xc7";                     // 壁
const std::string kIppan = "\x88\xea\x94\xca";            // 一般

// A drawing with every section filled. Coordinates come from `coords`, which for a
// paper size with a dataUnit must survive the scaling both ways.
JwcFile FullDrawing(bool single_scales, int psize, const std::vector<float>& coords) {
  // Going by the ReadsEverySection test, the default id reads with scaleF set and lines starting
  // at 2421. This other id reads as word scales, whose lines start 32 bytes earlier, at 2389.
  JwcFile f;
  if (!single_scales) f.id = "jw_cad(c)data.......a.w.m";
  f.comment1 = kNihongo + " memo";
  // Slot 4 reads back as vtenCount (100). The reader then fills 101 temporary points, numbered 0
  // to 100, which is why the loop below sets 101 of them.
  f.block2[4] = "100";
  f.block2[11] = std::to_string(psize);
  // The index wraps with a modulo, so a coordinate list of any length serves every field.
  auto c = [&](std::size_t i) { return coords[i % coords.size()]; };
  for (std::size_t i = 0; i < 101; ++i) {
    f.vtenX[i] = c(i);
    f.vtenY[i] = c(i + 1);
    f.vtenLay[i] = static_cast<std::uint8_t>(i);
  }
  for (int g = 0; g < 16; ++g) {
    // With single scales group 1 gets 0.5 * 2 = 1.0, and with word scales it gets 101.
    // ReadsEverySection expects exactly these values.
    f.groupScales[g] = single_scales ? 0.5f * static_cast<float>(g + 1) : static_cast<float>(100 + g);
    f.groupSrch[g] = static_cast<std::uint8_t>(g & 1);
  }
  for (int l = 0; l < 256; ++l) {
    // These two values are what the test expects for layer 4: 4 % 3 = 1 for srchF and 4 % 5 = 4
    // for dispF.
    f.laySrch[l] = static_cast<std::uint8_t>(l % 3);
    f.layDisp[l] = static_cast<std::uint8_t>(l % 5);
  }
  // On A3 the second line, taken from c(4) to c(7) = 1036, 0, 259, 518, reads as 840, 0, 210, 420
  // millimetres, because each value is scaled by 420/518.
  f.lines = {{c(0), c(1), c(2), c(3), 1, 2, 0x00, 0, 0, 0},
             {c(4), c(5), c(6), c(7), 9, 6, 0x3A, 1, 2, 3},
             {c(8), c(9), c(10), c(11), 18, 3, 0xFF, 0, 0, 0x80}};
  // Angles are 16.16 fixed-point Integers, so 90 << 16 reads as 90 degrees. The fourth value,
  // 5000, is read as 0.5 in the model.
  f.arcs = {{c(1), c(2), c(3), 5000, 90 << 16, 270 << 16, 0, 2, 1, 0x12, 0, 0, 0},
            {c(4), c(5), c(6), 10000, 0, 360 << 16, -30 * 65536, 11, 4, 0x21, 1, 1, 1}};
  // The texts lie one after another from 0x40000, each followed by a zero byte. The second text
  // therefore starts at 0x40000 + 3, and the area ends after 3 + 7 + 1 + 4 bytes.
  f.SetTexts({"AB", kNihongo, "", "x y"}, 0x40000);
  for (std::size_t i = 0; i < f.texts.size(); ++i) {
    RawMoji& t = f.texts[i];
    t.x1 = c(i);
    t.y1 = c(i + 1);
    t.x2 = c(i + 2);
    t.y2 = c(i + 3);
    t.no = static_cast<std::uint8_t>(i + 1);
    t.lay = static_cast<std::uint8_t>(0x10 * i);
    t.flg2 = 1;
  }
  f.points = {{c(2), c(3), 0x05, 3, 0, 0}, {c(7), c(8), 0xF0, 6, 1, 2}};
  f.layerNames[0] = kKabe;
  f.layerNames[0x3A] = "A-1";
  // This name fills all 8 bytes of a layer name, and the 16-character group name below fills all
  // 16 bytes of a group name. The names table is exactly 256 * 8 + 16 * 16 bytes.
  f.layerNames[255] = "12345678";
  f.groupNames[0] = kIppan;
  f.groupNames[15] = "0123456789ABCDEF";
  return f;
}

// Coordinates that psize 3 (dataUnit 420/518) carries both ways unchanged.
const std::vector<float> kPaperCoords = {0, 259, 518, -518, 1036};
// Any Singles, for paper sizes without a dataUnit.
const std::vector<float> kAnyCoords = {12.345f, -0.001f, 1e6f, 0, 3.0e-39f, -7.5f};

// The first 20 bytes must match exactly, including case, and anything may follow them. A 19-byte
// match fails, and so does a zero byte inside those 20. LastFailure stays empty only when the
// check succeeds.
TEST(JwcCheck, AcceptsOnlyTheExactSignature) {
  struct Case {
    std::string head;
    bool jwc;
  } cases[] = {
      {"jw_cad(c)data.......", true},
      {"jw_cad(c)data.......a.f.m and more", true},
      {std::string("jw_cad(c)data.......\0", 21), true},
      {"jw_cad(c)sym........", false},
      {"JW_CAD(C)DATA.......", false},
      {"jw_cad(c)data......", false},
      {std::string("jw_cad(c)data......\0.", 21), false},
      {"", false},
  };
  for (const Case& c : cases) {
    TJwcData model;
    EXPECT_EQ(model.FileCheck(B(c.head)), c.jwc) << c.head;
    EXPECT_EQ(model.LastFailure().text.empty(), c.jwc);
  }
}

TEST(JwcRead, HeaderAloneFillsOnlyTheHeader) {
  JwcFile f = FullDrawing(true, 3, kPaperCoords);
  // A drawWidth of 0 is replaced by 518 when read, which this test checks through h.drawWidth.
  f.block2[30] = "0";  // drawWidth 0 reads as 518
  f.block3[0] = "2.50";
  Bytes file = f.Build();

  TJwcData model;
  // This is only the first kHeaderSize bytes. FileHeaderIn needs no more, while FileIn on the same
  // prefix fails because the records are missing.
  Bytes header(file.begin(), file.begin() + TJwcData::kHeaderSize);
  ASSERT_TRUE(model.FileHeaderIn(header)) << model.LastFailure().text;
  const TEntJwcHeader& h = model.Enthd;
  EXPECT_EQ(h.comment1, u"日本語 memo");
  EXPECT_EQ(h.comment2, u"memo 2");
  EXPECT_TRUE(h.scaleF);
  EXPECT_EQ(h.lineCount, 3);
  EXPECT_EQ(h.mojiCount, 4);
  EXPECT_EQ(h.vtenCount, 100);
  EXPECT_EQ(h.psize, 3);
  EXPECT_EQ(h.drawWidth, 518);
  EXPECT_EQ(h.penWidth[5], 6);
  EXPECT_EQ(h.mvDist, 2.5f);
  EXPECT_EQ(h.dlinDist[4], 500.0f);
  EXPECT_EQ(h.sBufAdr1, 0x40000);
  // This is the start address plus each text's length and its zero byte: "AB", the six-byte text,
  // "", and "x y".
  EXPECT_EQ(h.sBufAdr2, 0x40000 + 2 + 1 + 6 + 1 + 0 + 1 + 3 + 1);
  EXPECT_EQ(h.hiHi, -23.5f);
  EXPECT_EQ(h.flg25Dm, 5);
  // The ratio is formed in long double and then rounded to float, so the expected value matches
  // the reader's float bit for bit.
  EXPECT_EQ(h.dataUnit, static_cast<float>(420.0L / 518));
  EXPECT_TRUE(h.para.empty());
  EXPECT_TRUE(model.EntLine.empty());
  EXPECT_TRUE(model.EntVten.empty());

  Bytes signature_only = B("jw_cad(c)data.......");
  EXPECT_TRUE(model.FileCheck(signature_only));
  // The signature alone passes FileCheck but is too short for the header, so reading fails with
  // the generic I/O text.
  EXPECT_FALSE(model.FileHeaderIn(signature_only));
  EXPECT_EQ(model.LastFailure().text, "File I/O Error");
  EXPECT_FALSE(model.FileIn(header));
}

// The parameter is true for single (float) group scales and false for word scales, which changes
// the header layout.
class JwcLayout : public ::testing::TestWithParam<bool> {};

TEST_P(JwcLayout, ReadsEverySection) {
  bool single = GetParam();
  JwcFile f = FullDrawing(single, 3, kPaperCoords);
  TJwcData model;
  ASSERT_TRUE(Reads(model, f.Build()));
  EXPECT_EQ(model.Enthd.scaleF, single);
  EXPECT_EQ(f.LinesOffset(), single ? 2421u : 2389u);

  // 259 * 420 / 518 = 210 exactly.
  constexpr float k259 = 210.0f;  // 259 file units at 420 mm over 518 units
  ASSERT_EQ(model.EntVten.size(), 101u);
  EXPECT_EQ(model.EntVten[1].x, k259);
  EXPECT_EQ(model.EntVten[100].lay, 100);
  ASSERT_EQ(model.EntMjtp.size(), 12u);
  EXPECT_EQ(model.EntMjtp[10], (TEntJwcMojiType{5, 70, 70, 5}));
  // Only the first eleven text types are given values in the file, so the twelfth keeps its
  // default.
  EXPECT_EQ(model.EntMjtp[11], TEntJwcMojiType{});
  ASSERT_EQ(model.EntLgrp.size(), 16u);
  EXPECT_EQ(model.EntLgrp[1].scale, single ? 1.0f : 101.0f);
  EXPECT_EQ(model.EntLgrp[1].srchF, 1);
  EXPECT_EQ(model.EntLgrp[2].dispF, 1);
  EXPECT_EQ(model.EntLgrp[3].w_lay, 3);
  EXPECT_EQ(model.EntLgrp[0].name, u"一般");
  EXPECT_EQ(model.EntLgrp[15].name, u"0123456789ABCDEF");
  ASSERT_EQ(model.EntLay.size(), 256u);
  EXPECT_EQ(model.EntLay[4].srchF, 1);
  EXPECT_EQ(model.EntLay[4].dispF, 4);
  EXPECT_EQ(model.EntLay[0].name, u"壁");
  EXPECT_EQ(model.EntLay[0x3A].name, u"A-1");
  EXPECT_EQ(model.EntLay[255].name, u"12345678");

  EXPECT_EQ(model.lineN, 3);
  EXPECT_EQ(model.EntLine[1], (TEntJwcLine{840, 0, k259, 420, 9, 6, 0x3A, 1, 2, 3}));
  EXPECT_EQ(model.arcN, 2);
  EXPECT_EQ(model.EntArc[0], (TEntJwcArc2{k259, 420, -420, 0.5f, 90, 270, 0, 2, 1, 0x12, 0, 0, 0}));
  EXPECT_EQ(model.EntArc[1].et, 360.0f);
  EXPECT_EQ(model.EntArc[1].tt, -30.0f);
  EXPECT_EQ(model.mojiN, 4);
  EXPECT_EQ(model.EntMoji[1].s, u"日本語");
  EXPECT_EQ(model.EntMoji[1].p, 0x40000 + 3);
  EXPECT_EQ(model.EntMoji[2].s, u"");
  EXPECT_EQ(model.EntMoji[3].s, u"x y");
  EXPECT_EQ(model.EntMoji[3].lay, 0x30);
  EXPECT_EQ(model.EntMoji[3].no, 4);
  EXPECT_EQ(model.tenN, 2);
  EXPECT_EQ(model.EntTen[1], (TEntJwcTen{420, -420, 0xF0, 6, 1, 2}));
}

// The round trip must be exact even where the file-to-millimetre scaling does not round-trip, as
// with psize 14 and -2. Values the writer has not seen change go back as the file held them.
TEST_P(JwcLayout, WritesBackByteForByte) {
  bool single = GetParam();
  for (const JwcFile& f : {FullDrawing(single, 3, kPaperCoords), FullDrawing(single, 6, kAnyCoords),
                           FullDrawing(single, 14, {0, 100000, -2})}) {
    Bytes file = f.Build();
    TJwcData model;
    ASSERT_TRUE(Reads(model, file));
    EXPECT_TRUE(Written(model) == file) << "psize " << model.Enthd.psize;
  }
}

INSTANTIATE_TEST_SUITE_P(ScaleForms, JwcLayout, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SingleScales" : "WordScales"; });

TEST(JwcWrite, CoordinatesAndArcValuesGoBackAsTheFileHeldThem) {
  // On A3 at 518 units a millimetre value can stand for two neighbouring file values (14
  // and 13.999999 read alike), and an angle Integer above 2^24 loses its lowest bits in
  // the model's Single.
  JwcFile f;
  f.block2[11] = "3";
  ASSERT_EQ(f.block2[30], "518");
  f.vtenX[1] = 10;
  f.vtenY[1] = 7;
  f.lines = {RawLine{15, 14, 10, -998}};
  // 23292537 is above 2^24, so the model's float cannot hold it exactly. 0x7FFFFFFF pushes the
  // third angle to the Integer limit.
  f.arcs = {RawArc{5, 2.5f, 1.25f, 3333, 23292537, -23292537, 0x7FFFFFFF}};
  f.SetTexts({"A"}, 0x60000);
  f.texts[0].x1 = 3.5f;
  f.texts[0].y1 = 12.75f;
  // The NaN payload and the denormal must both survive the write unchanged, since the record keeps
  // the original bits.
  f.texts[0].x2 = std::bit_cast<float>(0x7F800001u);  // a signalling NaN
  f.texts[0].y2 = std::bit_cast<float>(3u);           // a denormal
  f.points = {RawTen{14, -997.5f}};
  const Bytes file = f.Build();

  TJwcData model;
  ASSERT_TRUE(Reads(model, file));
  EXPECT_TRUE(Written(model) == file);
  const TEntJwcLine line_read = model.EntLine[0];
  const TEntJwcArc2 arc_read = model.EntArc[0];

  // Values changed after reading are converted anew; the others stay as the file held them.
  model.EntLine[0].x2 = 210;
  model.EntArc[0].st = 90;
  model.EntVten[1].y = 420;
  model.EntTen[0].x = 0;
  JwcFile changed = f;
  changed.lines[0].x2 = 259;
  changed.arcs[0].st = 90 << 16;
  changed.vtenY[1] = 518;
  changed.points[0].x = 0;
  EXPECT_TRUE(Written(model) == changed.Build());

  // Records built in memory hold nothing from a file: their values are converted anew.
  TEntJwcLine line;
  line.y1 = line_read.y1;
  TEntJwcArc2 arc;
  arc.h = arc_read.h;
  arc.st = arc_read.st;
  model.EntLine = {line};
  model.EntArc = {arc};
  const Bytes out = Written(model);
  float y1;
  // The line record starts at LinesOffset, and y1 is its second float, at byte 4.
  std::memcpy(&y1, &out[f.LinesOffset() + 4], 4);
  EXPECT_EQ(y1, std::nextafter(14.0f, 0.0f));
  std::int32_t st;
  // The arc follows the single 22-byte line. Its start angle sits at byte 14 and its word at byte
  // 12. The float loses the lowest bit, so 23292537 is written as 23292536.
  std::memcpy(&st, &out[f.LinesOffset() + 22 + 14], 4);
  EXPECT_EQ(st, 23292536);
  std::uint16_t h;
  std::memcpy(&h, &out[f.LinesOffset() + 22 + 12], 2);
  EXPECT_EQ(h, 3333);
}

TEST(JwcRead, DataUnitFollowsThePaperSize) {
  struct Case {
    int psize;
    int drawWidth;
    long double length;  // 0: no dataUnit
  } cases[] = {
      {0, 518, 1189},   {1, 518, 841},  {2, 518, 594},      {3, 518, 420},  {4, 1000, 297},  {5, 518, 0},
      {6, 7, 0},        {7, 518, 0},    {8, 518, 1682},     {9, 518, 2378}, {10, 518, 3364}, {11, 518, 4756},
      {12, 518, 10000}, {13, 3, 50000}, {14, -518, 100000}, {15, 518, 0},   {-1, 518, 0},
  };
  for (const Case& c : cases) {
    JwcFile f;
    f.block2[11] = std::to_string(c.psize);
    f.block2[30] = std::to_string(c.drawWidth);
    TJwcData model;
    ASSERT_TRUE(Reads(model, f.Build()));
    float expected = c.length > 0 ? static_cast<float>(c.length / c.drawWidth) : 1.0f;
    EXPECT_EQ(model.Enthd.dataUnit, expected) << c.psize;
  }

  // A line of 518 units on A3 is 420 mm long.
  JwcFile a3;
  a3.block2[11] = "3";
  a3.lines = {RawLine{0, 0, 518, 0}};
  TJwcData model;
  ASSERT_TRUE(Reads(model, a3.Build()));
  EXPECT_EQ(model.EntLine[0].x2 - model.EntLine[0].x1, 420.0f);
}

// Addresses are written as segment:offset, where the address equals segment * 16 + offset. 393216
// (0x60000) becomes 6000:0000. 393233 (0x60011) becomes 6001:0001, so the first text's offset word
// is 1.
TEST(JwcWrite, LaysOutTextsAsTheWorkedExamplesShow) {
  struct Case {
    std::int32_t sBufAdr1;
    std::string block4_start;
    std::uint16_t first_offset;
  } cases[] = {
      {393216, "6000:0000,6000:0004,", 0},
      {393233, "6001:0001,6001:0005,", 1},
  };
  for (const Case& c : cases) {
    JwcFile source;
    source.SetTexts({"old text"}, 0x12345);
    TJwcData model;
    ASSERT_TRUE(Reads(model, source.Build()));
    model.Enthd.sBufAdr1 = c.sBufAdr1;
    // Two fresh records replace the single read text. The writer lays out "AB" and "" again from
    // the new sBufAdr1, giving an area of 3 + 1 = 4 bytes.
    model.EntMoji = {TEntJwcMoji2{}, TEntJwcMoji2{}};
    model.EntMoji[0].s = u"AB";
    model.EntMoji[0].lay = 0x21;
    model.mojiN = 2;

    JwcFile expected = source;
    expected.texts = {{}, {}};
    expected.texts[0].lay = 0x21;
    expected.texts[0].no = expected.texts[1].no = 0;
    expected.SetTexts({"AB", ""}, static_cast<std::uint32_t>(c.sBufAdr1));
    Bytes file = Written(model);
    EXPECT_TRUE(file == expected.Build());
    // Block 4, which holds the area start and end addresses, begins at file byte 600.
    EXPECT_EQ(std::string(file.begin() + 600, file.begin() + 620), c.block4_start);
    std::size_t records = expected.LinesOffset();
    EXPECT_EQ(file[records + 16], c.first_offset);
    EXPECT_EQ(file[records + 24 + 16], c.first_offset + 3);
    // Byte 19 of a text record is the high byte of the segment word, 0x60 in both cases.
    EXPECT_EQ(file[records + 24 + 19], 0x60);  // segment 6000 or 6001, high byte
    // With no lines or arcs, the text area follows the two 24-byte text records directly.
    EXPECT_EQ(Bytes(file.begin() + records + 48, file.begin() + records + 52), B(std::string("AB\0\0", 4)));
    EXPECT_EQ(model.Enthd.sBufAdr2, c.sBufAdr1 + 4);
  }
}

TEST(JwcWrite, NoTextsMeansNoTextArea) {
  JwcFile f;
  // Start and end are the same address, so the area is empty. 6001:0001 reads as 0x60011.
  f.block4[0] = f.block4[1] = "6001:0001";
  f.arcs = {RawArc{1, 2, 3}};
  f.points = {RawTen{4, 5}};
  Bytes file = f.Build();
  TJwcData model;
  ASSERT_TRUE(Reads(model, file));
  Bytes out = Written(model);
  EXPECT_TRUE(out == file);
  EXPECT_EQ(model.Enthd.sBufAdr2, 0x60011);
  float x;
  // The arc record is 32 bytes, and the point follows it directly with no text area in between.
  std::memcpy(&x, &out[f.LinesOffset() + 32], 4);  // the point right after the arc
  EXPECT_EQ(x, 4.0f);
}

TEST(JwcWrite, NormalisesOnlyWhatTheFormatAllows) {
  JwcFile input = FullDrawing(true, 6, kAnyCoords);
  // Each value set here is outside its valid range (line types 1–9 and 11–18, colours 1–6), and
  // the writer stores 1 in its place.
  input.lines[0].typ = 10;
  input.lines[1].col = 0;
  input.arcs[0].col = 7;
  input.arcs[1].typ = 19;
  input.points[0].col = 0;
  input.mjtpPen[3] = 9;
  input.block2[30] = "0";
  input.block2[25] = "5";
  input.block3[0] = "2.50";
  input.block3[3] = "15.000";
  // The tab ends the text read, leaving "A". A tab inside a layer name is dropped instead, so
  // "a\tb" reads as "ab".
  input.textArea[1] = '\t';  // "A\t" instead of "AB": the tab goes on reading
  input.layerNames[7] = "a\tb";
  input.trailing = "bytes after the names";
  Bytes file = input.Build();
  // These bytes of block 1 are not read, so the writer's output shows none of them.
  std::fill(file.begin() + 110, file.begin() + 150, 'z');  // unread part of block 1

  TJwcData model;
  ASSERT_TRUE(Reads(model, file));
  EXPECT_EQ(model.EntMoji[0].s, u"A");
  EXPECT_EQ(model.EntLay[7].name, u"ab");
  model.EntMoji[3].s = u"x\ty";
  // When written, the "%temp%" part after the "^@BM" prefix is removed. Tabs and line breaks are
  // stripped from texts and names.
  model.EntMoji[2].s = u"^@BM%temp%plan.bmp";
  model.EntLgrp[2].name = u"g\r\n2";

  JwcFile expected = input;
  expected.lines[0].typ = 1;
  expected.lines[1].col = 1;
  expected.arcs[0].col = 1;
  expected.arcs[1].typ = 1;
  expected.points[0].col = 1;
  expected.mjtpPen[3] = 1;
  expected.block2[30] = "518";
  expected.block3[0] = "2.5";
  expected.block3[3] = "15";
  expected.layerNames[7] = "ab";
  expected.groupNames[2] = "g2";
  expected.trailing.clear();
  expected.SetTexts({"A", kNihongo, "^@BMplan.bmp", "xy"}, 0x40000);
  // The expected records keep every input byte except the offset word, which changes because the
  // cleaned texts are shorter.
  for (std::size_t i = 0; i < input.texts.size(); ++i) {
    std::uint16_t offset = expected.texts[i].word16;
    expected.texts[i] = input.texts[i];
    expected.texts[i].word16 = offset;
  }
  EXPECT_TRUE(Written(model) == expected.Build());

  // The model keeps its own values; the prepared texts and cleaned names are stored back.
  EXPECT_EQ(model.EntLine[0].typ, 10);
  EXPECT_EQ(model.EntLine[1].col, 0);
  EXPECT_EQ(model.EntTen[0].col, 0);
  EXPECT_EQ(model.EntMjtp[3].penNo, 9);
  EXPECT_EQ(model.EntMoji[3].s, u"xy");
  EXPECT_EQ(model.EntMoji[2].s, u"^@BMplan.bmp");
  EXPECT_EQ(model.EntLgrp[2].name, u"g2");
}

// "AB\0C\0" occupies offsets 0 to 4. Offset 4 points at C's zero byte and offset 5 at the area's
// end, and both read as empty. Offset 6 lies past the area and -1 lies before it, so both are
// refused.
TEST(JwcRead, TextAddressesMustLieInTheTextArea) {
  // "AB", "C": an area of 5 bytes from 6000:0000.
  struct Case {
    int offset;
    bool reads;
    std::u16string text;
  } cases[] = {
      {0, true, u"AB"}, {1, true, u"B"}, {4, true, u""}, {5, true, u""}, {6, false, u""}, {-1, false, u""},
  };
  for (const Case& c : cases) {
    JwcFile f;
    f.SetTexts({"AB", "C"}, 0x60010);
    f.texts[1].word16 = static_cast<std::uint16_t>(f.texts[0].word16 + c.offset);
    TJwcData model;
    EXPECT_EQ(model.FileIn(f.Build()), c.reads) << c.offset;
    if (c.reads) {
      EXPECT_EQ(model.EntMoji[1].s, c.text);
    } else {
      EXPECT_EQ(model.LastFailure().text, "File I/O Error");
      // The failure is reported just past the two text records, where the text area begins.
      EXPECT_EQ(model.LastFailure().offset, f.LinesOffset() + 2 * 24);
    }
  }
  // Without a text area every text is empty, wherever it points.
  JwcFile none;
  none.SetTexts({"AB"}, 0x60000);
  none.textArea.clear();
  // An end equal to the start leaves an area of zero bytes.
  none.block4[1] = none.block4[0];
  TJwcData model;
  ASSERT_TRUE(Reads(model, none.Build()));
  EXPECT_EQ(model.EntMoji[0].s, u"");
}

TEST(JwcRead, FailsCleanlyWhenCutShortAnywhere) {
  JwcFile f = FullDrawing(false, 3, kPaperCoords);
  Bytes file = f.Build();
  const std::size_t lines = f.LinesOffset();
  const std::size_t arcs = lines + 3 * 22;
  const std::size_t texts = arcs + 2 * 32;
  const std::size_t area = texts + 4 * 24;
  const std::size_t points = area + f.textArea.size();
  const std::size_t names = points + 2 * 12;
  const std::size_t group_names = names + 256 * 8;
  // The file ends right after the group names, so cutting at file.size() - 1 truncates the last
  // name.
  ASSERT_EQ(group_names + 16 * 16, file.size());
  const std::vector<std::size_t> cuts = {0,    20,       199,         399,   799,        800,         1205,
                                         1700, 1800,     2000,        lines, lines + 21, arcs + 1,    texts + 23,
                                         area, area + 3, points + 11, names, names + 8,  group_names, file.size() - 1};
  for (std::size_t cut : cuts) {
    Bytes cut_file(file.begin(), file.begin() + cut);
    TJwcData model;
    EXPECT_FALSE(model.FileIn(cut_file)) << cut;
    EXPECT_EQ(model.LastFailure().text, "File I/O Error") << cut;
    EXPECT_LE(model.LastFailure().offset, cut);
    // A header read needs only the first kHeaderSize bytes, so it succeeds exactly when the cut
    // keeps them all.
    EXPECT_EQ(model.FileHeaderIn(cut_file), cut >= TJwcData::kHeaderSize) << cut;
  }
}

TEST(JwcRead, RefusesCountsTheFileCannotHold) {
  struct Case {
    int slot;
    std::string value;
  } cases[] = {
      {0, "-1"}, {1, "-2147483648"}, {0, "2147483647"}, {2, "100000000"}, {3, "400"},
  };
  for (const Case& c : cases) {
    JwcFile f = FullDrawing(true, 6, kAnyCoords);
    // The counts are written as given rather than taken from the records. Slots 0 to 3 match
    // FullDrawing's 3, 2, 4 and 2 records before one of them is overridden.
    f.counts_from_records = false;
    f.block2[0] = "3";
    f.block2[1] = "2";
    f.block2[2] = "4";
    f.block2[3] = "2";
    f.block2[c.slot] = c.value;
    TJwcData model;
    EXPECT_FALSE(model.FileIn(f.Build())) << c.value;
    EXPECT_EQ(model.LastFailure().text, "File I/O Error");
  }
  JwcFile area_beyond_the_file;
  // The area's end address lies far beyond the file's length, so the read must fail.
  area_beyond_the_file.block4[1] = "FFFF:FFFF";
  TJwcData model;
  EXPECT_FALSE(model.FileIn(area_beyond_the_file.Build()));
}

TEST(JwcWrite, RefusesTextsThatWouldNotReadBack) {
  struct Case {
    std::int32_t sBufAdr1;
    std::size_t text_bytes;  // one text of this many bytes and its zero byte
    bool writes;
  } cases[] = {
      // The end offset FFFF is the last that four digits hold.
      {0x6000F, 65519, true},
      {0x6000F, 65520, false},
      {0x60000, 65534, true},
      {0x60000, 65535, false},
      {0xFFFF0, 10, true},
      // Segment 10FFE, and a negative address.
      {0x10FFEF, 0, false},
      {-16, 0, false},
  };
  for (const Case& c : cases) {
    TJwcData model;
    model.Enthd.jwID = u"jw_cad(c)data.......a.f.m";
    model.Enthd.sBufAdr1 = c.sBufAdr1;
    model.EntMoji.resize(1);
    model.EntMoji[0].s.assign(c.text_bytes, u'x');
    model.mojiN = 1;
    MemorySink sink;
    EXPECT_EQ(model.FileOut(sink), c.writes) << c.sBufAdr1 << " " << c.text_bytes;
    if (c.writes) {
      TJwcData back;
      ASSERT_TRUE(Reads(back, sink.bytes));
      EXPECT_EQ(back.Enthd.sBufAdr1, c.sBufAdr1);
      EXPECT_EQ(back.EntMoji[0].s.size(), c.text_bytes);
    } else {
      // Refusal happens before anything is written, so the sink stays empty.
      EXPECT_EQ(model.LastFailure().text, "Text Area Overflow");
      EXPECT_TRUE(sink.bytes.empty());
    }
  }
}

TEST(JwcWrite, KeepsEveryHeaderValueOrFails) {
  JwcFile f;
  TJwcData model;
  ASSERT_TRUE(Reads(model, f.Build()));
  // Twenty reals without a short decimal form overflow block 3 in their usual form.
  model.Enthd.mvDist = model.Enthd.mtDist = model.Enthd.arLen = model.Enthd.arAng = 0.1f;
  for (float* v : {&model.Enthd.sOfsetXL, &model.Enthd.sOfsetXM, &model.Enthd.sOfsetXR, &model.Enthd.sOfsetYD,
                   &model.Enthd.sOfsetYM, &model.Enthd.sOfsetYT, &model.Enthd.dlinDistB, &model.Enthd.svScrnOX,
                   &model.Enthd.svScrnOY, &model.Enthd.svScrnScl}) {
    *v = 1.0f / 3;
  }
  model.Enthd.dlinDist.fill(-0.7f);
  Bytes out = Written(model);
  TJwcData back;
  ASSERT_TRUE(Reads(back, out));
  EXPECT_TRUE(back.Enthd == model.Enthd);
  EXPECT_EQ(std::string(out.begin() + 400, out.begin() + 416), "0.1,0.1,0.1,0.1,");

  // Integers have no shorter form: a block 2 of large numbers cannot be written.
  model.Enthd.penWidth.fill(-2147483647);
  model.Enthd.curFno = model.Enthd.curMfno = model.Enthd.curMlcol = model.Enthd.curMpcol = -2147483647;
  model.Enthd.drawtime = model.Enthd.wLayNo = model.Enthd.lcol = model.Enthd.ltyp = -2147483647;
  model.Enthd.drawWidth = model.Enthd.flgPthin = model.Enthd.vtenCount = -2147483647;
  MemorySink sink;
  EXPECT_FALSE(model.FileOut(sink));
  EXPECT_EQ(model.LastFailure().text, "Header Line Overflow");
  EXPECT_TRUE(sink.bytes.empty());
}

TEST(JwcWrite, FreshModelWritesAFullDrawing) {
  TJwcData model;
  model.Enthd.jwID = u"jw_cad(c)data.......a.f.m";
  Bytes out = Written(model);
  // Only the id is set, and it selects the single-scale layout. The file is the 2421-byte header
  // with no records, followed by the names.
  EXPECT_EQ(out.size(), 2421u + 256 * 8 + 16 * 16);
  TJwcData back;
  ASSERT_TRUE(Reads(back, out));
  EXPECT_EQ(back.Enthd.psize, 3);
  EXPECT_EQ(back.Enthd.drawWidth, 518);
  EXPECT_EQ(back.Enthd.sBufAdr1, 393216);
  EXPECT_EQ(back.Enthd.dlinDist[4], 100.0f);
  EXPECT_EQ(back.EntVten.size(), 101u);

  // A count larger than the number of records makes FileOut fail with nothing written.
  model.lineN = 1;  // more than the model holds
  MemorySink sink;
  EXPECT_FALSE(model.FileOut(sink));
  EXPECT_TRUE(sink.bytes.empty());
}

TEST(JwcFiles, ReadsAndWritesTheFileBytes) {
  Bytes file = FullDrawing(true, 6, kAnyCoords).Build();
  TJwcData model;
  EXPECT_TRUE(model.FileCheck(file));
  EXPECT_TRUE(model.FileHeaderIn(file));
  EXPECT_EQ(model.Enthd.lineCount, 3);
  ASSERT_TRUE(model.FileIn(file));
  MemorySink out;
  ASSERT_TRUE(model.FileOut(out));
  EXPECT_TRUE(out.bytes == file);

  // A failed read leaves nothing of the file before.
  EXPECT_FALSE(model.FileIn(Bytes(file.begin(), file.begin() + 10)));
  EXPECT_TRUE(model.EntLine.empty());

  ASSERT_TRUE(model.FileIn(file));
  // A sink limited to 1000 bytes cannot hold the file, and the failure is reported as an Io kind.
  testing::LimitedSink full(1000);
  EXPECT_FALSE(model.FileOut(full));
  EXPECT_EQ(model.LastFailure().kind, FailureReason::Kind::Io);
}

}  // namespace
}  // namespace stratomat
