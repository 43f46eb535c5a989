/*
 * Tests reading drawings from memory through TJwwData: cuts at many offsets, header and version
 * errors, unknown class names, declared counts too large for the input, long lists, and what a
 * failed read leaves behind. Inputs come from SampleDrawing, or from DrawingWith with an
 * ArchiveBuilder writing the lists by hand, and are read through Reads; some are written back with
 * FileOut and read again to compare. Several tests reuse one TJwwData across reads, so their
 * checks also require each read to replace what the previous one left. The JwwFiles fixture covers
 * FileCheck, FileHeaderIn, FileIn and write failures.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "jww/jww_data.h"
#include "jww/model_io.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::ArchiveBuilder;
using testing::B;
using testing::DrawingWith;
using testing::SampleDrawing;

// Reads only the first size bytes of the buffer, so a size below bytes.size() stands for a file
// cut at that point.
bool Reads(TJwwData& jww, const Bytes& bytes, std::size_t size) { return jww.FileInMemory(bytes.data(), size); }

TEST(JwwReader, DrawingCutShortAnywhereFailsCleanly) {
  for (int ver : {351, 600}) {
    SCOPED_TRACE(ver);
    Bytes bytes = SampleDrawing({.ver = ver});
    std::size_t lists = testing::SampleListsOffset(ver);
    TJwwData jww;
    // Cuts step by 97 before the lists offset and by 1 from there on, so every cut inside the
    // lists is tried while the header is only sampled; cut 0 is empty input. With lists at 1000,
    // say, cuts run 0, 97, ..., 970, then 1067, 1068 and on.
    for (std::size_t cut = 0; cut < bytes.size(); cut += cut < lists ? 97 : 1) {
      ASSERT_FALSE(Reads(jww, bytes, cut)) << "cut at " << cut;
      EXPECT_FALSE(jww.LastFailure().text.empty());
      if (cut >= lists) {
        // Past the header every cut reports the same I/O text, and EntNo must still match Enthd.n1
        // after the failed read.
        EXPECT_EQ(jww.LastFailure().text, "File I/O Error");
        EXPECT_EQ(jww.EntNo.size(), static_cast<std::size_t>(jww.Enthd.n1));
      }
    }
    // The whole buffer must still read after all those failed reads on the same model.
    EXPECT_TRUE(Reads(jww, bytes, bytes.size()));
  }
}

// A version-700 drawing that ends right after its block definitions has no images.
TEST(JwwReader, Version700WithoutImageSectionHasNoImages) {
  Bytes bytes = SampleDrawing({.ver = 700});
  bytes.erase(bytes.end() - 4, bytes.end());  // the image count
  TJwwData jww;
  // Both image flags are set, yet the read still succeeds with no images: the missing section
  // counts as the end of the file.
  jww.BindImageExp = jww.BindImageExr = true;
  ASSERT_TRUE(Reads(jww, bytes, bytes.size())) << jww.LastFailure().text;
  EXPECT_TRUE(jww.BindImage.empty());
  EXPECT_EQ(jww.EntBlockDef.size(), 3u);
  EXPECT_FALSE(Reads(jww, bytes, bytes.size() + 2));  // a cut image count is damage
}

TEST(JwwReader, HeaderErrorsAreNamed) {
  Bytes bytes = SampleDrawing({.ver = 600});
  TJwwData jww;
  Bytes wrong_magic = bytes;
  // Only one byte of the magic changes, so only the identifier check can fail.
  wrong_magic[2] = 's';
  EXPECT_FALSE(Reads(jww, wrong_magic, wrong_magic.size()));
  EXPECT_EQ(jww.LastFailure().text, "JWW-Header Error");
  // 219 and 701 lie just outside the 220 to 700 range that FileCheck accepts below.
  for (std::int32_t ver : {219, 701}) {
    Bytes b = DrawingWith(ver, [](ArchiveBuilder&) {});
    EXPECT_FALSE(Reads(jww, b, b.size()));
    EXPECT_EQ(jww.LastFailure().text, "JWW-Version Error");
  }
  // Five bytes are too few for the header; this cut reports the header error, not the I/O error
  // that cuts past the header give.
  EXPECT_FALSE(Reads(jww, bytes, 5));
  EXPECT_EQ(jww.LastFailure().text, "JWW-Header Error");
}

TEST(JwwReader, UnknownClassNamesFailTheRead) {
  const std::string long_name(300, 'C');
  struct Case {
    const char* what;
    std::function<void(ArchiveBuilder&)> lists;
  };
  // Each case supplies only the lists; DrawingWith adds the rest of a version-600 drawing, so the
  // failure comes from the lists.
  const Case cases[] = {
      {"in the entity list", [](ArchiveBuilder& b) { b.Count(1).Object("CDataFoo").LineRec({}, 0, 0, 1, 1); }},
      {"over-long name", [&](ArchiveBuilder& b) { b.Count(1).Object(long_name).LineRec({}, 0, 0, 1, 1); }},
      {"among a definition's members",
       [](ArchiveBuilder& b) {
         // An empty entity list, then one definition with one member whose class follows.
         b.Count(0).Count(1).BlockDef({}, 0, 0, u"x", 1);
         b.Object("CDataKreis").LineRec({}, 0, 0, 1, 1);
       }},
      {"a member referring to the definition class",
       [](ArchiveBuilder& b) {
         b.Count(0).Count(1).BlockDef({}, 0, 0, u"x", 1);
         b.Word(0x8001).LineRec({}, 0, 0, 1, 1);
       }},
  };
  for (const Case& c : cases) {
    Bytes bytes = DrawingWith(600, c.lists);
    TJwwData jww;
    EXPECT_FALSE(Reads(jww, bytes, bytes.size())) << c.what;
    EXPECT_EQ(jww.LastFailure().text, "File I/O Error") << c.what;
  }
}

// A tag that names no registered class is passed over and not counted.
TEST(JwwReader, TagsNamingNoClassAreSkipped) {
  Bytes bytes = DrawingWith(600, [](ArchiveBuilder& b) {
    // The count is 2 while the list holds more tags than that; the read must end with exactly two
    // lines, so the other tags are neither read as entities nor counted.
    b.Count(2).Word(0x0001).Line({}, 0, 0, 1, 1).Word(0x8063).Word(0x8001).LineRec({}, 2, 2, 3, 3);
    b.Count(0);
  });
  TJwwData jww;
  ASSERT_TRUE(Reads(jww, bytes, bytes.size())) << jww.LastFailure().text;
  ASSERT_EQ(jww.EntLine.size(), 2u);
  // An end_x of 3 shows the second line is the LineRec after the skipped tags.
  EXPECT_EQ(jww.EntLine[1].end_x, 3.0);
}

// Declared counts and sizes are checked against the bytes left before anything is
// allocated for them.
TEST(JwwReader, CountsThatCannotFitFailAtOnce) {
  struct Case {
    const char* what;
    std::function<void(ArchiveBuilder&)> lists;
  };
  const Case cases[] = {
      {"entity count", [](ArchiveBuilder& b) { b.Count(0xFFFFFFFF).Line({}, 0, 0, 1, 1); }},
      {"entity count just too big",
       [](ArchiveBuilder& b) {
         // The list declares three entities but holds two, and the following zero cannot complete
         // a third, so the count fails.
         b.Count(3).Line({}, 0, 0, 1, 1).Line({}, 0, 0, 1, 1);
         b.Count(0);
       }},
      {"definition count", [](ArchiveBuilder& b) { b.Count(0).Count(0x7FFFFFFF).BlockDef({}, 0, 0, u"", 0); }},
      {"member count", [](ArchiveBuilder& b) { b.Count(0).Count(1).BlockDef({}, 0, 0, u"", 0xFFFFFFF0); }},
      {"string length",
       [](ArchiveBuilder& b) {
         b.Count(1).Object("CDataMoji").LineRec({}, 0, 0, 0, 0).Card(0).Dbl(3).Dbl(3).Dbl(0).Dbl(0);
         // The font name's length prefix is followed by only 100 bytes.
         b.Byte(0xFF).Word(0xF000).Fill(100, 'a');  // the font name
       }},
      {"image count", [](ArchiveBuilder& b) { b.Count(0).Count(0).Int(0x7FFFFFFF).Byte(0).Int(0); }},
      {"negative image count", [](ArchiveBuilder& b) { b.Count(0).Count(0).Int(-1); }},
      {"image size", [](ArchiveBuilder& b) { b.Count(0).Count(0).Int(1).Str(u"a.png").Int(0x7FFFFFFF).Int(0); }},
  };
  for (const Case& c : cases) {
    Bytes bytes = DrawingWith(700, c.lists);
    TJwwData jww;
    jww.BindImageExr = true;
    // Each case must fail within 500 ms and leave EntNo's capacity no larger than the input, so a
    // huge count is rejected before any matching loop or allocation.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Reads(jww, bytes, bytes.size())) << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << c.what;
    EXPECT_EQ(jww.LastFailure().text, "File I/O Error") << c.what;
    EXPECT_LE(jww.EntNo.capacity(), bytes.size()) << c.what;
  }
}

// Long lists are counted before they are read; the counting must leave the reader
// where it was, classes registered inside the list included.
TEST(JwwReader, LongListsReadAndWriteBackExactly) {
  // 9000 entities, a third each of lines, points and texts, plus one definition with 9000 solid
  // members.
  const std::uint32_t n = 9000;
  // bad: the object number that names an unknown class, if any.
  auto drawing = [&](std::uint32_t bad) {
    return DrawingWith(600, [&](ArchiveBuilder& b) {
      b.Count(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        // At index bad an unknown class takes the entity's place; drawing(n) has no such index
        // since i never reaches n.
        if (i == bad) b.Object("CDataBad").LineRec({}, 0, 0, 0, 0);
        if (i == bad) continue;
        if (i % 3 == 0) b.Line({}, i, 0, i, 1);
        if (i % 3 == 1) b.Point({.att = {.style = 1}, .x = 1.0 * i});
        // The text length cycles through 0 to 6 extra characters, so records differ in size.
        if (i % 3 == 2) b.Text({.text = u"文字" + std::u16string(i % 7, u'x')});
      }
      b.Count(1).BlockDef({}, 0, 0, u"big", n);
      for (std::uint32_t i = 0; i < n; ++i) b.Solid({.color = static_cast<std::uint16_t>(i % 2 ? 10 : 2)}, i);
    });
  };
  Bytes bytes = drawing(n);
  TJwwData jww;
  ASSERT_TRUE(Reads(jww, bytes, bytes.size())) << jww.LastFailure().text;
  EXPECT_EQ(jww.EntLine.size(), 3000u);
  EXPECT_EQ(jww.EntTen.size(), 3000u);
  EXPECT_EQ(jww.EntMoji.size(), 3000u);
  // 8999 is 3 times 2999 plus 2, so the last entity is text 2999, and 8999 % 7 is 4, so it ends
  // with four x's.
  EXPECT_EQ(jww.EntMoji[2999].str, u"文字" + std::u16string(8999 % 7, u'x'));
  EXPECT_EQ(jww.EntNo[8999], (TEntJwwNo{kEntMoji, 2999}));
  EXPECT_EQ(jww.EntBlockDef[0].mSolid.size(), 9000u);
  // Each solid's Color is its index i, passed as Solid's second argument.
  EXPECT_EQ(jww.EntBlockDef[0].mSolid[8999].Color, 8999u);

  MemorySink sink;
  ASSERT_TRUE(jww.FileOut(sink, 600));
  TJwwData back;
  ASSERT_TRUE(Reads(back, sink.bytes, sink.bytes.size()));
  EXPECT_EQ(back.EntNo, jww.EntNo);
  EXPECT_EQ(back.EntMoji, jww.EntMoji);
  EXPECT_TRUE(back.EntBlockDef.empty());  // nothing inserts it

  // The unknown class at index 5000 fails the read after the 5000 entities before it, which stay
  // in the model.
  Bytes damaged = drawing(5000);
  EXPECT_FALSE(Reads(jww, damaged, damaged.size()));
  EXPECT_EQ(jww.LastFailure().text, "File I/O Error");
  EXPECT_EQ(jww.EntLine.size() + jww.EntTen.size() + jww.EntMoji.size(), 5000u);
}

// After a failure past the header the model keeps what was read, block tree included.
TEST(JwwReader, FailedReadKeepsWhatWasRead) {
  Bytes bytes = SampleDrawing({.ver = 600});
  TJwwData jww;
  // Dropping the last three bytes fails the read after the entity and definition lists are in
  // place.
  ASSERT_FALSE(Reads(jww, bytes, bytes.size() - 3));
  EXPECT_EQ(jww.EntLine.size(), 2u);
  EXPECT_EQ(jww.EntBlockDef.size(), 3u);
  EXPECT_EQ(jww.EntBlockNum, 2);
}

class JwwFiles : public testing::ModelFileTest<TJwwData> {
 protected:
  TJwwData& jww = model;
};

// FileCheck must decide from the magic and a four-byte version alone; head writes nothing after
// them.
TEST_F(JwwFiles, FileCheckLooksAtMagicAndVersionOnly) {
  struct Case {
    Bytes bytes;
    bool ok;
  };
  auto head = [](const char* magic, std::int32_t ver) {
    ArchiveBuilder b(600);
    b.Raw(magic).Int(ver);
    return b.bytes;
  };
  // Versions 220 to 700 pass; the last case has only two bytes after the magic.
  const Case cases[] = {{head("JwwData.", 219), false}, {head("JwwData.", 220), true},  {head("JwwData.", 700), true},
                        {head("JwwData.", 701), false}, {head("JwsData.", 600), false}, {B("JwwData.\x58\x02"), false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(jww.FileCheck(cases[i].bytes), cases[i].ok) << i;
  }
}

TEST_F(JwwFiles, HeaderInReadsTheHeaderOnly) {
  // FileHeaderIn fills the header and the 256 layers from a full drawing but leaves the entity
  // lists and block number untouched.
  ASSERT_TRUE(jww.FileHeaderIn(SampleDrawing({.ver = 600})));
  EXPECT_EQ(jww.Enthd.jwVer, 600);
  EXPECT_EQ(jww.Enthd.strMemo, testing::kSampleMemo);
  EXPECT_EQ(jww.EntLay.size(), 256u);
  EXPECT_TRUE(jww.EntNo.empty());
  EXPECT_TRUE(jww.EntLine.empty());
  EXPECT_EQ(jww.EntBlockNum, 0);

  // A header of over 64 KB: 256 layer names of 250 bytes.
  Bytes big = SampleDrawing({.ver = 600, .layer_name_length = 250});
  // Confirms the sample's header really exceeds 64 KB, so the read covers a header past that size.
  ASSERT_GT(testing::SampleListsOffset(600) + 256 * 250, 64u * 1024);
  ASSERT_TRUE(jww.FileHeaderIn(big)) << jww.LastFailure().text;
  EXPECT_EQ(jww.EntLay[255].aStrLayName, std::u16string(250, u'n'));
  EXPECT_EQ(jww.Enthd.adMojiKijunZureY2, testing::kSampleLastHeaderValue);

  // Cut at 70000 bytes, FileHeaderIn fails with the I/O error, not the header error.
  Bytes cut(big.begin(), big.begin() + 70000);
  EXPECT_FALSE(jww.FileHeaderIn(cut));
  EXPECT_EQ(jww.LastFailure().text, "File I/O Error");
}

TEST_F(JwwFiles, FileInReadsAFileThatFileOutWritesBack) {
  // The unreachable definition is dropped on writing, so only a sample without it can come back
  // byte for byte.
  Bytes input = SampleDrawing({.ver = 600, .unreachable_def = false});
  ASSERT_TRUE(jww.FileIn(input));
  MemorySink out;
  ASSERT_TRUE(jww.FileOut(out, 600));
  EXPECT_EQ(out.bytes, input);
}

TEST_F(JwwFiles, SinkThatRefusesFailsTheWrite) {
  Bytes input = SampleDrawing({.ver = 600});
  ASSERT_TRUE(jww.FileInMemory(input.data(), input.size()));
  // The write into the limited sink fails as Io, and a later write into MemorySink succeeds, so
  // the failure leaves the model writable.
  testing::LimitedSink full(1000);
  EXPECT_FALSE(jww.FileOut(full, 600));
  EXPECT_EQ(jww.LastFailure().kind, FailureReason::Kind::Io);
  MemorySink room;
  EXPECT_TRUE(jww.FileOut(room, 600));
}

// A text longer than the format stores fails the write as the drawing's fault, not the disk's.
TEST_F(JwwFiles, TextTooLongForTheFormatIsAFormatFailure) {
  Bytes input = SampleDrawing({.ver = 600});
  ASSERT_TRUE(jww.FileIn(input));
  // Layer 3's name gets 0xFFFE characters, too long for the format, so the failure kind is
  // Unwritable and not Io.
  jww.EntLay[3].aStrLayName = std::u16string(0xFFFE, u'a');
  MemorySink room;
  EXPECT_FALSE(jww.FileOut(room, 600));
  EXPECT_EQ(jww.LastFailure().kind, FailureReason::Kind::Unwritable);
  EXPECT_EQ(jww.LastFailure().text, "String Length Error");
}

TEST(JwwModel, DataFreeKeepsTheOwnersImageSettings) {
  TJwwData jww;
  jww.BindImageExp = jww.BindImageExr = true;
  // one_wide makes MojiEncode true after the read, so its reset by DataFree can be seen.
  Bytes bytes = testing::SampleDrawing({.ver = 600, .one_wide = true});
  ASSERT_TRUE(jww.FileInMemory(bytes.data(), bytes.size()));
  jww.SetFileOutOption(32);
  jww.DataFree();
  EXPECT_TRUE(jww.BindImageExp && jww.BindImageExr);
  EXPECT_FALSE(jww.MojiEncode);
  EXPECT_EQ(jww.FileOutOpt, 0);
  EXPECT_TRUE(jww.EntBlockDef.empty());
  EXPECT_TRUE(jww.EntLay.empty());
  EXPECT_EQ(jww.Enthd, TEntJwwHeader());

  // SetFileOutOption takes 63 but leaves 64 and -1 as 0.
  for (std::int32_t n : {64, -1}) {
    jww.SetFileOutOption(n);
    EXPECT_EQ(jww.FileOutOpt, 0);
  }
  jww.SetFileOutOption(63);
  EXPECT_EQ(jww.FileOutOpt, 63);
}

}  // namespace
}  // namespace stratomat
