/*
 * Checks how a drawing's header and its pen, text, layer and extended tables are read and written.
 * Sample reads a generated sample of a given version. Reread writes a model to memory in a version
 * and reads those bytes into a fresh model, so each test sees what that version's file keeps. The
 * pen table test also checks that the model written from keeps its own values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "jww/jww_data.h"
#include "jww/sample_drawing.h"
#include "util/text.h"

namespace stratomat {
namespace {

TJwwData Sample(int ver) {
  TJwwData jww;
  Bytes bytes = testing::SampleDrawing({.ver = ver});
  EXPECT_TRUE(jww.FileInMemory(bytes.data(), bytes.size()));
  return jww;
}

// The model as a file of version ver shows it: written, then read again.
TJwwData Reread(TJwwData& jww, int ver) {
  MemorySink sink;
  EXPECT_TRUE(jww.FileOut(sink, ver)) << jww.LastFailure().text;
  TJwwData back;
  EXPECT_TRUE(back.FileInMemory(sink.bytes.data(), sink.bytes.size())) << back.LastFailure().text;
  return back;
}

TEST(JwwHeader, FreshModelHasTheDefaults) {
  TJwwData jww;
  const TEntJwwHeader& h = jww.Enthd;
  for (double v : {h.dPrtBairitsu, h.dMemoriHyoujiMin, h.dMemoriX, h.dMemoriY, h.dBairitsu, h.dHanniBairitsu}) {
    EXPECT_EQ(v, 1.0);
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(h.dZoomJumpBairitsu[i], 1.0);
    EXPECT_EQ(h.nZoomJumpGLay[i], -1);
  }
  EXPECT_EQ(h.jwVer, 0);
  EXPECT_TRUE(h.jwID.empty());
  EXPECT_EQ(h.nPrtDpi, 0);
  EXPECT_TRUE(jww.EntLay.empty());
}

TEST(JwwHeader, FourZoomRegistrationsBefore231KeepTheOtherDefaults) {
  // Version 230 stores four zoom factors and no zoom groups: factors 4 to 7 keep 1.0 and every
  // group keeps -1, while 231 reads group 7 as 7.
  TJwwData jww = Sample(230);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(jww.Enthd.nZoomJumpGLay[i], -1) << i;
  for (int i = 4; i < 8; ++i) EXPECT_EQ(jww.Enthd.dZoomJumpBairitsu[i], 1.0) << i;
  EXPECT_NE(jww.Enthd.dZoomJumpBairitsu[3], 1.0);
  EXPECT_EQ(jww.EntColS.size(), 257u);  // zero-filled below 420
  EXPECT_EQ(jww.EntColS[5], TEntJwwColorExNo{});
  EXPECT_EQ(Sample(231).Enthd.nZoomJumpGLay[7], 7);
}

TEST(JwwHeader, LineWidthModeIsDerivedFromMaxDrawWid) {
  struct Case {
    std::int32_t stored;
    bool sen_haba_100;
    std::int32_t bak;
  };
  // In these cases: from -401 down, the backup is the value plus 400 (-450 gives -50); from -201
  // to -250 it is minus the value minus 200 (-250 gives 50); -350 and -101 give -100; -100 and 5
  // leave bSenHaba100 false and are their own backup.
  const Case cases[] = {{-450, true, -50},  {-401, true, -1},   {-500, true, -100},  {-250, true, 50}, {-201, true, 1},
                        {-350, true, -100}, {-101, true, -100}, {-100, false, -100}, {5, false, 5}};
  TJwwData jww = Sample(600);
  for (const Case& c : cases) {
    jww.Enthd.nMaxDrawWid = c.stored;
    TJwwData back = Reread(jww, 600);
    EXPECT_EQ(back.Enthd.nMaxDrawWid, c.stored);
    EXPECT_EQ(back.Enthd.bSenHaba100, c.sen_haba_100) << c.stored;
    EXPECT_EQ(back.Enthd.nMaxDrawWidBak, c.bak) << c.stored;
  }
  jww.Enthd.nMaxDrawWid = -450;
  // Written as 420, -450 comes back as -101, while 600 keeps it.
  EXPECT_EQ(Reread(jww, 420).Enthd.nMaxDrawWid, -101);
  EXPECT_EQ(Reread(jww, 600).Enthd.nMaxDrawWid, -450);
}

// From 600, nPrtDpi and nPrtDispOnlyNonDraw are read from one stored number. A dpi of 0 is written
// as 1 there, while 500 keeps 0 and the flag still reads 1.
TEST(JwwHeader, PrintResolutionSharesOneValueFrom600) {
  TJwwData jww = Sample(600);
  EXPECT_EQ(jww.Enthd.nPrtDpi, 6);  // stored 61
  EXPECT_EQ(jww.Enthd.nPrtDispOnlyNonDraw, 1);
  jww.Enthd.nPrtDpi = 0;
  TJwwData back = Reread(jww, 600);  // stores 11
  EXPECT_EQ(back.Enthd.nPrtDpi, 1);
  EXPECT_EQ(back.Enthd.nPrtDispOnlyNonDraw, 1);
  back = Reread(jww, 500);  // stores 1
  EXPECT_EQ(back.Enthd.nPrtDpi, 0);
  EXPECT_EQ(back.Enthd.nPrtDispOnlyNonDraw, 1);
}

TEST(JwwHeader, PenTablesAreWrittenWithinTheirLimits) {
  TJwwData jww = Sample(600);
  const TJwwData model = jww;
  // Each change below puts one value outside what the writer keeps. The expectations after Reread
  // show what is written for each.
  jww.EntCol[0].aPrtPenColor = 0x000000;
  jww.EntCol[1].aPenColor = -5;
  jww.EntCol[1].anPenWidth = 0;
  jww.EntCol[2].anPenWidth = 20;
  jww.EntCol[3].aPrtPenColor = 0x1000000;
  jww.EntCol[3].anPrtPenWidth = 900;
  jww.EntCol[4].adPrtTenHankei = 0.05;
  jww.EntCol[5].adPrtTenHankei = 12.5;
  jww.EntMoj[0].adMojiX = -2.5;
  jww.EntMoj[1].adMojiY = std::numeric_limits<double>::quiet_NaN();
  jww.Enthd.dMojiSizeY = 0;
  TJwwData back = Reread(jww, 600);
  EXPECT_EQ(back.EntCol[0].aPrtPenColor, 0xFFFFFF);  // the paper stays white
  EXPECT_EQ(back.EntCol[1].aPenColor, 0);
  EXPECT_EQ(back.EntCol[1].anPenWidth, 1);
  EXPECT_EQ(back.EntCol[2].anPenWidth, 16);
  EXPECT_EQ(back.EntCol[3].aPrtPenColor, 0);
  EXPECT_EQ(back.EntCol[3].anPrtPenWidth, 500);
  EXPECT_EQ(back.EntCol[4].adPrtTenHankei, 0.1);
  EXPECT_EQ(back.EntCol[5].adPrtTenHankei, 10.0);
  // A negative text width is written as its magnitude.
  EXPECT_EQ(back.EntMoj[0].adMojiX, 2.5);
  EXPECT_EQ(back.EntMoj[1].adMojiY, 3.0);  // not a number: repaired on reading
  EXPECT_EQ(back.Enthd.dMojiSizeY, 1e-10);
  // Only the bytes written are repaired.
  EXPECT_EQ(jww.EntCol[1].anPenWidth, 0);
  EXPECT_EQ(jww.EntMoj[0].adMojiX, -2.5);
}

TEST(JwwHeader, ExtendedTablesAreNamedAndCompletedWhenWritten) {
  TJwwData jww = Sample(300);  // no extended tables: all zero-filled
  TJwwData back = Reread(jww, 420);
  // Written as 420 from a 300 drawing, pens are named Color_ plus their index. Line types 0 to 16
  // get -1, LType_ names and no segments.
  EXPECT_EQ(back.EntColS[0].astrUDColorName, u"Color_0");
  EXPECT_EQ(back.EntColS[256].astrUDColorName, u"Color_256");
  for (int i = 0; i <= 16; ++i) {
    EXPECT_EQ(back.EntLtpS[i].alLType, -1) << i;
    EXPECT_EQ(back.EntLtpS[i].astrUDLTypeName, u"LType_" + IntToText(i));
    EXPECT_EQ(back.EntLtpS[i].anUDLTypeSegment, 0);
  }
  // Entry 32 comes back as this whole record rather than zero-filled.
  TEntJwwLineTypeExNo replaced{.alLType = static_cast<std::int32_t>(0xC3C3C3C3),
                               .anTokushuSenUintDot = 8,
                               .anTokushuSenPich = 1,
                               .anPrtTokushuSenPich = 8,
                               .astrUDLTypeName = u"LType_32",
                               .anUDLTypeSegment = 2,
                               .aadUDLTypePitch = {1.0, 1.0}};
  EXPECT_EQ(back.EntLtpS[32], replaced);

  // A blank name is replaced, any other kept; pens from 17 print in their screen colour.
  TJwwData v600 = Sample(600);
  // Space, tab and ideographic space together count as blank.
  v600.EntColS[18].astrUDColorName = u" \t　";
  v600.EntColS[18].aPrtPenColor = 0x123;
  v600.EntLtpS[20].anUDLTypeSegment = 6;
  // The trailing ^m is dropped on writing; the rest of the name and the segment count stay.
  v600.EntLtpS[20].astrUDLTypeName = u"点線^m";
  back = Reread(v600, 600);
  EXPECT_EQ(back.EntColS[18].astrUDColorName, u"Color_18");
  EXPECT_EQ(back.EntColS[18].aPrtPenColor, v600.EntColS[18].aPenColor);
  EXPECT_EQ(back.EntColS[3].astrUDColorName, u"赤");
  EXPECT_EQ(back.EntLtpS[20].astrUDLTypeName, u"点線");
  EXPECT_EQ(back.EntLtpS[20].anUDLTypeSegment, 6);
}

TEST(JwwHeader, MemoKeepsItsLineBreakAndNamesLoseLineCodes) {
  TJwwData jww = Sample(600);
  // A layer name ending in a backslash and n loses those two characters, while the memo keeps its
  // line break.
  jww.EntLay[0].aStrLayName = u"通り芯\\n";
  jww.EntLgrp[2].aStrGLayName = u"^m";
  TJwwData back = Reread(jww, 600);
  EXPECT_EQ(back.Enthd.strMemo, testing::kSampleMemo);
  EXPECT_EQ(back.EntLay[0].aStrLayName, u"通り芯");
  EXPECT_EQ(back.EntLgrp[2].aStrGLayName, u" ");  // emptied by the filter: one blank
  EXPECT_EQ(back.EntLgrp[3].aStrGLayName, u"");   // empty stays empty
}

}  // namespace
}  // namespace stratomat
