/*
 * Tests the record codec record by record: WrittenRecord writes one record through ByteWriter,
 * JwwArchiveWriter and RecordWriter, and ReadRecord reads it back through ByteReader,
 * JwwArchiveReader and RecordReader and requires every byte to be consumed. With these it checks
 * byte sizes per version, round trips, how AttrForVersion adjusts style, colour, width and layers
 * per version and kind, how text sizes are repaired, and the skipping of a long time stamp in a
 * definition head. Whole drawings written to versions 400 and 300 show dimensions split into
 * objects and pen widths dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jww/jww_data.h"
#include "jww/record_codec.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"

namespace stratomat {
namespace {

// Writes one record (without its tag) in version ver.
template <class T>
Bytes WrittenRecord(int ver, const T& record) {
  // The writer gets an empty definition list for its block numbers; Flush runs before the bytes
  // are returned so all written output reaches the sink.
  MemorySink sink;
  ByteWriter out(sink);
  JwwArchiveWriter archive(out, false);
  std::vector<TEntJwwBlockDef> no_defs;
  BlockNumbers numbers(no_defs);
  RecordWriter writer(archive, ver, 0, numbers);
  writer.Write(record);
  out.Flush();
  return sink.bytes;
}

// Extra arguments go straight to Read, as the point test passes a scale of 1.0.
template <class T, class... Extra>
T ReadRecord(int ver, const Bytes& bytes, Extra... extra) {
  ByteReader in(bytes);
  bool moji_encode = false;
  JwwArchiveReader archive(in, moji_encode);
  RecordReader reader(archive, ver);
  T record;
  reader.Read(record, extra...);
  // Requiring the end makes a reader that takes fewer bytes than were written fail.
  EXPECT_TRUE(in.AtEnd());
  return record;
}

// Group, width, layers and flag are fixed; only style and colour vary between records.
TEntJwwAttr Attr(std::uint8_t style, std::uint16_t color) {
  return TEntJwwAttr{
      .lGroup = 9, .nPenStyle = style, .nPenColor = color, .nPenWidth = 12, .nLayer = 3, .nGLayer = 4, .sFlg = 0x20};
}

TEST(JwwRecords, RecordSizesFollowTheVersionAndTheConditionalTails) {
  TEntJwwTen coded{.att = Attr(100, 1)};
  TEntJwwSolid own_color{.att = Attr(1, 10)};
  using Sizes = std::pair<std::size_t, std::size_t>;  // version 351, version 350
  // Every record is two bytes shorter at 350 than at 351, the pen width that ReadRecord's callers
  // zero below 351.
  auto sizes = [](const auto& record) {
    return std::pair(WrittenRecord(351, record).size(), WrittenRecord(350, record).size());
  };
  EXPECT_EQ(sizes(TEntJwwLine{.att = Attr(1, 1)}), Sizes(47, 45));
  EXPECT_EQ(sizes(TEntJwwEnko{.att = Attr(1, 1)}), Sizes(75, 73));
  EXPECT_EQ(sizes(TEntJwwTen{.att = Attr(1, 1)}), Sizes(35, 33));
  // A point of style 100 is 20 bytes longer than one of style 1: the tail is written only for that
  // style.
  EXPECT_EQ(sizes(coded), Sizes(55, 53));
  EXPECT_EQ(sizes(TEntJwwMoji{.att = Attr(1, 1)}), Sizes(83 + 2, 81 + 2));
  EXPECT_EQ(sizes(TEntJwwSolid{.att = Attr(1, 2)}), Sizes(79, 77));
  // A solid of colour 10 is four bytes longer than one of colour 2: only then is its own Color
  // written.
  EXPECT_EQ(sizes(own_color), Sizes(83, 81));
  EXPECT_EQ(sizes(TEntJwwBlock{.att = Attr(1, 1)}), Sizes(59, 57));
  // Dimension: attribute, complete line and text records, and the SXF part from 420.
  TEntJwwSunpo dim{.att = Attr(1, 1)};
  EXPECT_EQ(sizes(dim), Sizes(15 + 47 + 85, 13 + 45 + 83));
  // From 420 the SXF part adds 2 bytes, two 47-byte lines and four 35-byte points: 147 + 2 + 94 +
  // 140 = 383 bytes.
  EXPECT_EQ(WrittenRecord(420, dim).size(), 15 + 47 + 85 + 2 + 2 * 47 + 4 * 35u);
}

TEST(JwwRecords, EveryRecordReadsBackAsWritten) {
  TEntJwwLine line{Attr(2, 3), 1, 2, 3, 4};
  TEntJwwEnko arc{Attr(5, 6), 1, 2, 3, 0.1, 0.2, 0.3, 0.5, 1};
  TEntJwwTen point{
      .att = Attr(100, 2), .start_x = 1, .start_y = 2, .bKariten = 1, .nCode = 4, .radKaitenKaku = 0.5, .dBairitsu = 3};
  TEntJwwMoji text{.att = Attr(1, 7),
                   .start_x = 1,
                   .nMojiShu = 2,
                   .dSizeX = 2.5,
                   .dSizeY = 3.5,
                   .dKankaku = 0.25,
                   .degKakudo = 90,
                   .strFontName = u"ＭＳ 明朝",
                   .str = u"寸法 100"};
  TEntJwwSunpo dim{.att = Attr(1, 1),
                   .Sen = line,
                   .Moji = text,
                   .bSxfMode = 2,
                   .Ho1 = line,
                   .Ho2 = line,
                   .Te1 = point,
                   .Te2 = point,
                   .Kt1 = point,
                   .Kt2 = point};
  TEntJwwSolid solid{Attr(1, 10), 1, 2, 3, 4, 5, 6, 7, 8, 0xABCDEF};
  TEntJwwBlock block{Attr(1, 1), 1, 2, 0.5, 0.5, 0.25, 0};
  for (int ver : {350, 600}) {
    SCOPED_TRACE(ver);
    // Below 351 a record comes back with pen width 0, since those versions do not store it.
    auto seen = [&](auto record) {  // what a file of this version can hold
      if (ver < 351) record.att.nPenWidth = 0;
      return record;
    };
    EXPECT_EQ(ReadRecord<TEntJwwLine>(ver, WrittenRecord(ver, line)), seen(line));
    EXPECT_EQ(ReadRecord<TEntJwwEnko>(ver, WrittenRecord(ver, arc)), seen(arc));
    // Point has style 100, so its tail is written and its scale of 3 comes back instead of the 1.0
    // passed in.
    EXPECT_EQ(ReadRecord<TEntJwwTen>(ver, WrittenRecord(ver, point), 1.0), seen(point));
    EXPECT_EQ(ReadRecord<TEntJwwMoji>(ver, WrittenRecord(ver, text)), seen(text));
    EXPECT_EQ(ReadRecord<TEntJwwSolid>(ver, WrittenRecord(ver, solid)), seen(solid));
    EXPECT_EQ(ReadRecord<TEntJwwBlock>(ver, WrittenRecord(ver, block)), seen(block));
  }
  // The dimension is checked at 600 only, where its SXF mode and auxiliary records are stored
  // whole.
  EXPECT_EQ(ReadRecord<TEntJwwSunpo>(600, WrittenRecord(600, dim)), dim);
}

struct AttrCase {
  int ver;
  AttrKind kind;
  std::uint8_t style;
  std::uint16_t color;
  std::uint8_t want_style;
  std::uint16_t want_color;
};

TEST(JwwRecords, AttributesAreWrittenValidForTheVersion) {
  const AttrCase cases[] = {
      {400, AttrKind::kLine, 44, 103, 17, 3},  // extended to standard below 420
      {400, AttrKind::kEnko, 36, 116, 8, 2},    {400, AttrKind::kLine, 50, 117, 1, 1},
      {400, AttrKind::kMoji, 1, 200, 1, 1},     {400, AttrKind::kTen, 1, 356, 1, 1},
      {400, AttrKind::kBlock, 1, 200, 1, 200},                                         // insertions are not checked
      {600, AttrKind::kLine, 44, 103, 44, 103}, {600, AttrKind::kLine, 10, 10, 1, 1},  // invalid in every version
      {600, AttrKind::kLine, 63, 357, 1, 1},    {600, AttrKind::kTen, 5, 2, 1, 2},
      {600, AttrKind::kTen, 100, 2, 100, 2},    {600, AttrKind::kMoji, 11, 0, 1, 1},
      {600, AttrKind::kSolid, 0, 10, 0, 10},  // a solid's own colour; its style unchecked
      {600, AttrKind::kSunpo, 0, 10, 0, 1},     {400, AttrKind::kBlockDef, 0, 0, 0, 0},
  };
  // Each case runs through AttrForVersion; the kind matters, for instance colour 10 stays for a
  // solid but becomes 1 for a dimension at 600.
  for (const AttrCase& c : cases) {
    TEntJwwAttr a = AttrForVersion(Attr(c.style, c.color), c.ver, c.kind);
    EXPECT_EQ(a.nPenStyle, c.want_style) << c.ver << " kind " << static_cast<int>(c.kind) << " style " << +c.style;
    EXPECT_EQ(a.nPenColor, c.want_color) << c.ver << " kind " << static_cast<int>(c.kind) << " color " << c.color;
  }
  // Width 30001, layer 16 and group layer 300 are each set to 0, even for a block whose style and
  // colour are not checked.
  TEntJwwAttr out_of_range{.nPenWidth = 30001, .nLayer = 16, .nGLayer = 300};
  TEntJwwAttr fixed = AttrForVersion(out_of_range, 600, AttrKind::kBlock);
  EXPECT_EQ(fixed.nLayer, 0);
  EXPECT_EQ(fixed.nGLayer, 0);
  EXPECT_EQ(fixed.nPenWidth, 0);
}

TEST(JwwRecords, TextSizesAreRepairedOnReadingAndLimitedOnWriting) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  TEntJwwMoji text{.att = Attr(1, 1), .dSizeX = -4.0, .dSizeY = 0.0, .dKankaku = -1.5};
  // A size comes back as its magnitude with zero raised to 1e-10, while a negative spacing is kept
  // as it was.
  TEntJwwMoji back = ReadRecord<TEntJwwMoji>(600, WrittenRecord(600, text));
  EXPECT_EQ(back.dSizeX, 4.0);
  EXPECT_EQ(back.dSizeY, 1e-10);
  EXPECT_EQ(back.dKankaku, -1.5);
  text.dSizeX = 1e12;
  // A size of 1e12 comes back as 1e10.
  EXPECT_EQ(ReadRecord<TEntJwwMoji>(600, WrittenRecord(600, text)).dSizeX, 1e10);

  text.dSizeX = nan;
  text.dSizeY = inf;
  text.dKankaku = nan;
  // A NaN width becomes 3, an infinite height 1e10 and a NaN spacing 0.
  back = ReadRecord<TEntJwwMoji>(600, WrittenRecord(600, text));
  EXPECT_EQ(back.dSizeX, 3.0);
  EXPECT_EQ(back.dSizeY, 1e10);
  EXPECT_EQ(back.dKankaku, 0.0);
}

TEST(JwwRecords, LongTimeStampIsSkippedAndReplacedByThePosition) {
  testing::ArchiveBuilder b(600);
  // The bytes between number 42 and the name form the long time stamp; ReadHead must skip all of
  // them, as AtEnd confirms.
  b.Attr({}).Card(42).Card(1).Card(0x80000005).Fill(8, 0xEE).Str(u"部品");
  ByteReader in(b.bytes);
  bool moji_encode = false;
  JwwArchiveReader archive(in, moji_encode);
  TEntJwwBlockDef def;
  // The 3 passed in becomes dtime in place of the skipped stamp.
  RecordReader(archive, 600).ReadHead(def, 3);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(def.nNumber, 42u);
  EXPECT_EQ(def.dtime, 3u);
  EXPECT_EQ(def.strName, u"部品");
}

// A dimension with an SXF part written below 420 is followed by its auxiliary lines
// and points as objects of their own; the last two points are temporary.
TEST(JwwRecords, SxfDimensionsBecomeSevenObjectsBelow420) {
  TJwwData jww;
  Bytes input = testing::SampleDrawing({.ver = 600});
  ASSERT_TRUE(jww.FileInMemory(input.data(), input.size()));
  // Copies are taken before writing so the re-read model can be compared with the original.
  const TEntJwwSunpo dim = jww.EntSunpo[0];
  const TEntJwwLine extended_line = jww.EntLine[1];
  MemorySink sink;
  ASSERT_TRUE(jww.FileOut(sink, 400));

  TJwwData old;
  ASSERT_TRUE(old.FileInMemory(sink.bytes.data(), sink.bytes.size())) << old.LastFailure().text;
  EXPECT_EQ(old.Enthd.jwVer, 400);
  // The sample's one SXF dimension adds six objects: two lines and four points.
  EXPECT_EQ(old.Enthd.n1, 12 + 6);
  const std::vector<TEntJwwNo> order(old.EntNo.begin() + 5, old.EntNo.begin() + 12);
  EXPECT_EQ(order,
            (std::vector<TEntJwwNo>{
                {kEntSunpo, 0}, {kEntLine, 1}, {kEntLine, 2}, {kEntTen, 2}, {kEntTen, 3}, {kEntTen, 4}, {kEntTen, 5}}));
  EXPECT_EQ(old.EntLine[1].start_y, dim.Ho1.start_y);
  EXPECT_EQ(old.EntLine[2].end_x, dim.Ho2.end_x);
  // Te2 stays a real point while Kt1 and Kt2 come back temporary.
  EXPECT_EQ(old.EntTen[3].bKariten, 0u);
  EXPECT_EQ(old.EntTen[4].bKariten, 1u);
  EXPECT_EQ(old.EntTen[5].bKariten, 1u);
  EXPECT_EQ(old.EntTen[5].nCode, dim.Kt2.nCode);
  // The extended line of version 600 comes out in standard style and colour.
  EXPECT_EQ(old.EntLine[3].att.nPenStyle, 6);
  EXPECT_EQ(old.EntLine[3].att.nPenColor, 1);
  EXPECT_EQ(old.EntLine[3].end_x, extended_line.end_x);
  // Definition 1's dimension has no SXF mode and stays one object.
  EXPECT_EQ(old.EntBlockDef[1].mNo.size(), 3u);
}

TEST(JwwRecords, AttributesBelow351HaveNoPenWidth) {
  TJwwData jww;
  Bytes input = testing::SampleDrawing({.ver = 600});
  ASSERT_TRUE(jww.FileInMemory(input.data(), input.size()));
  MemorySink sink;
  // Version 300 is below 351, so pen width is lost while layers, texts and the last header value
  // survive.
  ASSERT_TRUE(jww.FileOut(sink, 300));
  TJwwData old;
  ASSERT_TRUE(old.FileInMemory(sink.bytes.data(), sink.bytes.size())) << old.LastFailure().text;
  EXPECT_EQ(old.EntLine[0].att.nPenWidth, 0);
  EXPECT_EQ(old.EntLine[0].att.nLayer, jww.EntLine[0].att.nLayer);
  EXPECT_EQ(old.EntMoji[0].str, jww.EntMoji[0].str);
  EXPECT_EQ(old.Enthd.adMojiKijunZureY2, testing::kSampleLastHeaderValue);
}

}  // namespace
}  // namespace stratomat
