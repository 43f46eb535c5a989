/*
 * Exercises TJwsData's reading and writing of .jws figures built by SampleFigure, comparing
 * written bytes with ByteDiff, which yields an empty string on a match. Reads go through
 * FileInMemory with an explicit size, so a figure can be cut short at any byte. Writes go through
 * WrittenBytes or a sink, with the version to write given on each call.
 */
#include <gtest/gtest.h>

#include "jws/jws_data.h"
#include "jws/sample_figure.h"
#include "jww/byte_diff.h"
#include "jww/model_io.h"
#include "support/test_support.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::ArchiveBuilder;
using testing::B;
using testing::ByteDiff;
using testing::SampleFigure;
using testing::SampleOptions;

// The size may be smaller than the buffer, which the cut-short tests use.
bool Reads(TJwsData& jws, const Bytes& bytes, std::size_t size) { return jws.FileInMemory(bytes.data(), size); }

Bytes Written(TJwsData& jws, int ver) { return testing::WrittenBytes(jws, ver); }

class JwsRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(JwsRoundTrip, ReadsTheHeaderAndTheSharedLists) {
  const int ver = GetParam();
  TJwsData jws;
  Bytes bytes = SampleFigure({.ver = ver, .one_wide = true}, 0xAB);
  ASSERT_TRUE(Reads(jws, bytes, bytes.size())) << jws.LastFailure().text;
  EXPECT_EQ(jws.Enthd.jwID, u"JwsData");
  EXPECT_EQ(jws.Enthd.jwVer, ver);
  EXPECT_EQ(jws.Enthd.BasePoint_x, testing::kFigureBaseX);
  EXPECT_EQ(jws.Enthd.dmy06, -6);
  EXPECT_EQ(jws.Enthd.dmy16, 7.5);
  EXPECT_EQ(jws.Enthd.My2, testing::kFigureMy2);
  ASSERT_EQ(jws.EntLgrp.size(), 16u);
  for (int g = 0; g < 16; ++g) {
    EXPECT_EQ(jws.EntLgrp[g], (TEntJwwLayerGroup{.anGLay = 2, .adScale = g * 0.5 + 1}));
  }
  EXPECT_EQ(jws.Enthd.n1, 12);
  EXPECT_EQ(jws.EntLine.size(), 2u);
  EXPECT_EQ(jws.EntTen[0].dBairitsu, 1.0);
  EXPECT_EQ(jws.EntMoji[1].str, testing::kWideText);
  EXPECT_TRUE(jws.MojiEncode);
  // SXF mode reads as 1 only from version 420 on.
  EXPECT_EQ(jws.EntSunpo[0].bSxfMode, ver >= 420 ? 1 : 0);
  EXPECT_EQ(jws.EntBlockDef.size(), 3u);
  // Three definitions are read while the count says two; the extra one is the unreachable
  // definition, which is not written back.
  EXPECT_EQ(jws.EntBlockNum, 2);
}

// Written back: "JwsData" and 193 dots, bytes 200..451 as read, the lists as for
// drawings; a figure of version 300 comes back as 351.
TEST_P(JwsRoundTrip, WritesItsOwnVersionBack) {
  const int ver = GetParam();
  // Version 300 is written as 351, every other version as read.
  const int written = ver == 300 ? 351 : ver;
  TJwsData jws;
  Bytes bytes = SampleFigure({.ver = ver, .one_wide = true}, 0xAB);
  ASSERT_TRUE(Reads(jws, bytes, bytes.size()));
  // A figure read with wide text is written in Unicode, so the expected figure has all strings
  // wide.
  jws.SetFileOutOption(jws.MojiEncode ? kOutUnicode : 0);
  Bytes expected = SampleFigure({.ver = written, .all_wide = true, .unreachable_def = false, .pen_width = ver >= 351});
  EXPECT_EQ(ByteDiff(Written(jws, ver), expected), "");

  if (ver == 300) return;
  Bytes ansi = SampleFigure({.ver = ver, .unreachable_def = false});
  ASSERT_TRUE(Reads(jws, ansi, ansi.size()));
  // A narrow-text figure without the unreachable definition writes back byte for byte.
  EXPECT_EQ(ByteDiff(Written(jws, ver), ansi), "");
}

INSTANTIATE_TEST_SUITE_P(Versions, JwsRoundTrip, ::testing::Values(230, 300, 351, 420, 600, 700));

TEST(JwsFigure, VersionWrittenFollowsTheFigureRules) {
  TJwsData jws;
  Bytes bytes = SampleFigure({.ver = 600});
  ASSERT_TRUE(Reads(jws, bytes, bytes.size()));
  // A version below 230 is raised to 230 and 300 becomes 351; any other version is written as
  // asked, as 301 shows.
  for (auto [asked, stored] : {std::pair{229, 230}, {220, 230}, {230, 230}, {300, 351}, {301, 301}, {700, 700}}) {
    Bytes out = Written(jws, asked);
    EXPECT_EQ(ByteReader(out.data() + 200, 4).ReadInt(), stored) << asked;
    TJwsData back;
    EXPECT_TRUE(Reads(back, out, out.size())) << asked;
    EXPECT_EQ(back.EntLine.size(), stored >= 420 ? 2u : 4u);  // SXF lines as objects of their own
  }
  EXPECT_EQ(jws.Enthd.jwVer, 600);  // the model keeps the version read
}

TEST(JwsFigure, EmptyFigureIs456Bytes) {
  TJwsData jws;
  ArchiveBuilder b(600);
  testing::FigureHeader(b);
  // A figure header followed by two zero counts, the smallest figure that reads.
  b.Count(0).Count(0);
  ASSERT_TRUE(Reads(jws, b.bytes, b.bytes.size()));
  EXPECT_EQ(Written(jws, 600), b.bytes);
  EXPECT_EQ(b.bytes.size(), 456u);
}

TEST(JwsFigure, CutShortFailsCleanly) {
  Bytes bytes = SampleFigure({.ver = 600});
  TJwsData jws;
  // Before My2: the header fails.
  for (std::size_t cut : {0u, 100u, 204u, 300u, 444u}) {
    EXPECT_FALSE(jws.FileHeaderInMemory(bytes.data(), cut)) << cut;
    EXPECT_FALSE(Reads(jws, bytes, cut)) << cut;
    // From byte 204 on, the magic and version have been seen, so the failure is reported as an I/O
    // error.
    if (cut >= 204) {
      EXPECT_EQ(jws.LastFailure().text, "File I/O Error") << cut;
    }
  }
  // Inside My2: the header counts as read, the figure fails for want of its entity count.
  for (std::size_t cut : {445u, 451u}) {
    EXPECT_TRUE(jws.FileHeaderInMemory(bytes.data(), cut)) << cut;
    EXPECT_FALSE(Reads(jws, bytes, cut)) << cut;
    EXPECT_EQ(jws.LastFailure().text, "File I/O Error");
  }
  // Every cut past the header fails the same way, up to the full size, which reads.
  for (std::size_t cut = 452; cut < bytes.size(); ++cut) {
    ASSERT_FALSE(Reads(jws, bytes, cut)) << cut;
    EXPECT_EQ(jws.LastFailure().text, "File I/O Error");
  }
  EXPECT_TRUE(Reads(jws, bytes, bytes.size()));
}

TEST(JwsFigure, HeaderErrorsAreNamed) {
  TJwsData jws;
  Bytes drawing = testing::SampleDrawing({.ver = 600});
  EXPECT_FALSE(Reads(jws, drawing, drawing.size()));
  EXPECT_EQ(jws.LastFailure().text, "JWS-Header Error");
  for (int ver : {229, 701}) {
    Bytes bytes = SampleFigure({.ver = ver});
    EXPECT_FALSE(Reads(jws, bytes, bytes.size()));
    EXPECT_EQ(jws.LastFailure().text, "JWS-Version Error");
  }
}

TEST(JwsFigure, FreshAndFreedModelsAreEmpty) {
  TJwsData jws;
  EXPECT_EQ(jws.Enthd, TEntJwsHeader());
  EXPECT_TRUE(jws.EntLgrp.empty());
  Bytes bytes = SampleFigure({.ver = 600, .one_wide = true});
  ASSERT_TRUE(Reads(jws, bytes, bytes.size()));
  // A nonzero output option, so that DataFree's reset of FileOutOpt is visible.
  jws.SetFileOutOption(32);
  jws.DataFree();
  EXPECT_EQ(jws.Enthd, TEntJwsHeader());
  EXPECT_TRUE(jws.EntBlockDef.empty());
  EXPECT_TRUE(jws.EntNo.empty());
  EXPECT_FALSE(jws.MojiEncode);
  EXPECT_EQ(jws.FileOutOpt, 0);
}

// Any damage to the lists gives a clean answer; what reads also writes and reads again.
TEST(JwsFigure, DamagedListsNeverBreakTheReader) {
  const Bytes bytes = SampleFigure({.ver = 600, .one_wide = true});
  for (std::size_t at = 452; at < bytes.size(); ++at) {
    // Three damages per byte: both extremes and a flip of its top and bottom bits.
    for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(bytes[at] ^ 0x81)}) {
      Bytes damaged = bytes;
      damaged[at] = value;
      TJwsData jws;
      // Damage the reader rejects counts as a clean answer; only figures that read go on to be
      // written.
      if (!Reads(jws, damaged, damaged.size())) continue;
      MemorySink sink;
      if (!jws.FileOut(sink, 600)) continue;  // e.g. a string too long for the format
      TJwsData back;
      EXPECT_TRUE(Reads(back, sink.bytes, sink.bytes.size())) << at << " " << +value;
    }
  }
}

class JwsFiles : public testing::ModelFileTest<TJwsData> {
 protected:
  TJwsData& jws = model;
};

TEST_F(JwsFiles, FileCheckLooksAtMagicAndVersionOnly) {
  struct Case {
    Bytes bytes;
    bool ok;
  };
  // Builds just the magic, filler up to byte 200 and a 4-byte version; the filler byte varies to
  // show it is not checked.
  auto head = [](const char* magic, std::int32_t ver, std::uint8_t filler) {
    ArchiveBuilder b(600);
    b.Raw(magic).Fill(200 - std::string(magic).size(), filler).Int(ver);
    return b.bytes;
  };
  Bytes short_file = head("JwsData", 600, '.');
  // One byte short of the version.
  short_file.pop_back();
  // Versions 230 and 700 pass with any filler; 229, 701, a drawing's magic and a cut version fail.
  const Case cases[] = {{head("JwsData", 229, '.'), false},  {head("JwsData", 230, 0), true},
                        {head("JwsData", 700, 0xFF), true},  {head("JwsData", 701, '.'), false},
                        {head("JwwData.", 600, '.'), false}, {short_file, false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(jws.FileCheck(cases[i].bytes), cases[i].ok) << i;
  }
}

TEST_F(JwsFiles, HeaderInReadsTheHeaderOnly) {
  ASSERT_TRUE(jws.FileHeaderIn(SampleFigure({.ver = 420})));
  EXPECT_EQ(jws.Enthd.jwVer, 420);
  // Layer groups come from the header, but no entity list is read.
  EXPECT_EQ(jws.Enthd.n1, 0);
  EXPECT_EQ(jws.Enthd.n2, 0);
  EXPECT_EQ(jws.EntLgrp.size(), 16u);
  EXPECT_TRUE(jws.EntLine.empty());
  EXPECT_EQ(jws.EntBlockNum, 0);
}

TEST_F(JwsFiles, WritesBackWhatItReadAndFailsOnASinkThatRefuses) {
  Bytes input = SampleFigure({.ver = 600, .unreachable_def = false});
  ASSERT_TRUE(jws.FileIn(input));
  MemorySink out;
  ASSERT_TRUE(jws.FileOut(out, 600));
  EXPECT_EQ(out.bytes, input);
  // A sink limited to 500 bytes cannot hold the figure, so FileOut returns false.
  testing::LimitedSink full(500);
  EXPECT_FALSE(jws.FileOut(full, 600));
  EXPECT_EQ(jws.LastFailure().kind, FailureReason::Kind::Io);
}

}  // namespace
}  // namespace stratomat
