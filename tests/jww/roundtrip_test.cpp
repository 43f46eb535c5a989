/*
 * Reads a sample drawing at each version from 222 to 700 and either checks the model field by
 * field or writes it back and compares the bytes. Read reports the failing offset; WriteBack sets
 * the Unicode option when the read found a UTF-16 string, then writes through WrittenBytes. The
 * expected output is a second sample whose options describe the normalisations writing applies,
 * and ByteDiff returns an empty string when both buffers match.
 */
#include <gtest/gtest.h>

#include "jww/byte_diff.h"
#include "jww/jww_data.h"
#include "jww/model_io.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::ByteDiff;
using testing::SampleDrawing;
using testing::SampleOptions;

class JwwRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  // Both image flags are set so the version-700 sample's images are read and kept.
  JwwRoundTrip() { jww.BindImageExp = jww.BindImageExr = true; }

  bool Read(const Bytes& bytes) {
    bool ok = jww.FileInMemory(bytes.data(), bytes.size());
    if (!ok) ADD_FAILURE() << jww.LastFailure().text << " at offset " << jww.LastFailure().offset;
    return ok;
  }

  // Writes as the conversion does: UTF-16 strings when the file held one.
  Bytes WriteBack(int ver) {
    jww.SetFileOutOption(jww.MojiEncode ? kOutUnicode : 0);
    return testing::WrittenBytes(jww, ver);
  }

  TJwwData jww;
};

TEST_P(JwwRoundTrip, ReadsEveryKindOfRecord) {
  const int ver = GetParam();
  ASSERT_TRUE(Read(SampleDrawing({.ver = ver, .one_wide = true, .images = true})));

  EXPECT_EQ(jww.Enthd.jwID, u"JwwData.");
  EXPECT_EQ(jww.Enthd.jwVer, ver);
  EXPECT_EQ(jww.Enthd.strMemo, testing::kSampleMemo);
  EXPECT_EQ(jww.Enthd.nZumen, testing::kSampleZumen);
  EXPECT_EQ(jww.Enthd.adMojiKijunZureY2, testing::kSampleLastHeaderValue);
  EXPECT_EQ(jww.EntLgrp[1].aStrGLayName, u"平面図");
  EXPECT_EQ(jww.EntLay[17].aStrLayName, u"壁");
  EXPECT_TRUE(jww.MojiEncode);

  // From 700 the sample holds one more text, giving 13 objects and 3 texts.
  bool image_text = ver >= 700;
  EXPECT_EQ(jww.Enthd.n1, image_text ? 13 : 12);
  EXPECT_EQ(jww.EntNo.size(), static_cast<std::size_t>(jww.Enthd.n1));
  EXPECT_EQ(jww.EntLine.size(), 2u);
  EXPECT_EQ(jww.EntEnko.size(), 1u);
  EXPECT_EQ(jww.EntTen.size(), 2u);
  EXPECT_EQ(jww.EntMoji.size(), image_text ? 3u : 2u);
  EXPECT_EQ(jww.EntSunpo.size(), 1u);
  EXPECT_EQ(jww.EntSolid.size(), 2u);
  EXPECT_EQ(jww.EntBlock.size(), 2u);
  EXPECT_EQ(jww.EntNo[5], (TEntJwwNo{kEntSunpo, 0}));
  EXPECT_EQ(jww.EntNo[9], (TEntJwwNo{kEntLine, 1}));

  const TEntJwwLine& line = jww.EntLine[0];
  // Pen width 25 is stored only from 351; older versions read 0.
  EXPECT_EQ(line.att, (TEntJwwAttr{7, 2, 3, static_cast<std::uint16_t>(ver >= 351 ? 25 : 0), 1, 2, 0x10}));
  EXPECT_EQ(line.end_x, 100);
  EXPECT_EQ(jww.EntMoji[0].str, testing::kSampleText);
  EXPECT_EQ(jww.EntMoji[0].strFontName, u"ＭＳ ゴシック");
  EXPECT_EQ(jww.EntMoji[1].str, testing::kWideText);
  // Points without their tail: scale 1 in the entity list, 0 among a block's members.
  EXPECT_EQ(jww.EntTen[0].dBairitsu, 1.0);
  EXPECT_EQ(jww.EntTen[1].nCode, 7u);
  EXPECT_EQ(jww.EntTen[1].dBairitsu, 2.0);
  EXPECT_EQ(jww.EntSolid[0].Color, 0x123456u);
  EXPECT_EQ(jww.EntSolid[1].Color, 0u);

  const TEntJwwSunpo& dim = jww.EntSunpo[0];
  EXPECT_EQ(dim.Moji.str, u"100");
  // Below 420 the SXF part comes from the dimension's own attribute: lines take it as it is,
  // points take it with style 0.
  if (ver >= 420) {
    EXPECT_EQ(dim.bSxfMode, 1);
    EXPECT_EQ(dim.Kt2.nCode, 1u);
    EXPECT_EQ(dim.Ho2.start_x, 100);
  } else {
    EXPECT_EQ(dim.bSxfMode, 0);
    EXPECT_EQ(dim.Ho1.att, dim.att);
    TEntJwwAttr point_att = dim.att;
    point_att.nPenStyle = 0;
    EXPECT_EQ(dim.Kt1, (TEntJwwTen{.att = point_att}));
  }

  ASSERT_EQ(jww.EntBlockDef.size(), 3u);
  EXPECT_EQ(jww.Enthd.n2, 3);
  EXPECT_EQ(jww.EntBlockDef[0].strName, u"部品A");
  EXPECT_EQ(jww.EntBlockDef[0].mNo.size(), 3u);
  EXPECT_EQ(jww.EntBlockDef[1].mTen[0].dBairitsu, 0.0);
  EXPECT_EQ(jww.EntBlockDef[1].mSunpo.size(), 1u);
  // Definitions 0 and 1 are referenced, with ref_no equal to their index; definition 2 is
  // unreachable and has ref_no -1.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(jww.EntBlockDef[i].ref_flag, i < 2) << i;
    EXPECT_EQ(jww.EntBlockDef[i].ref_no, i < 2 ? i : -1) << i;
  }
  EXPECT_EQ(jww.EntBlockNum, 2);

  if (ver >= 700) {
    ASSERT_EQ(jww.BindImage.size(), 2u);
    EXPECT_EQ(jww.BindImage[0].Fname, testing::kImageA);
    EXPECT_EQ(jww.BindImage[0].Fsize, testing::kImageASize);
    EXPECT_EQ(jww.BindImage[0].Data, testing::ImageBytes(testing::kImageASize, 1));
  } else {
    EXPECT_TRUE(jww.BindImage.empty());
  }
}

// The normalisations seen here: the unreachable definition left out, the unreferenced
// image dropped, and every string in UTF-16 form once one was.
TEST_P(JwwRoundTrip, WritesItsOwnVersionBack) {
  const int ver = GetParam();
  SampleOptions in{.ver = ver, .one_wide = true, .images = true};
  ASSERT_TRUE(Read(SampleDrawing(in)));
  SampleOptions out = in;
  // The expected output has every string wide, the unreachable definition gone and only the
  // referenced image kept.
  out.all_wide = true;
  out.unreachable_def = false;
  out.referenced_image_only = true;
  EXPECT_EQ(ByteDiff(WriteBack(ver), SampleDrawing(out)), "");
}

TEST_P(JwwRoundTrip, AnsiDrawingComesBackIdentical) {
  const int ver = GetParam();
  // The input has no wide string and nothing the writer drops, so its bytes must come back
  // unchanged.
  SampleOptions in{.ver = ver, .unreachable_def = false, .images = true, .referenced_image_only = true};
  Bytes input = SampleDrawing(in);
  ASSERT_TRUE(Read(input));
  EXPECT_FALSE(jww.MojiEncode);
  EXPECT_EQ(ByteDiff(WriteBack(ver), input), "");
}

INSTANTIATE_TEST_SUITE_P(Versions, JwwRoundTrip, ::testing::Values(222, 230, 300, 351, 420, 600, 700));

}  // namespace
}  // namespace stratomat
