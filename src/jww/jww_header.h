#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace stratomat {

// Settings tables of a drawing. The reader gives each its fixed number of entries.

// Layer of a layer group; entry group * 16 + layer.
struct TEntJwwLayer {
  std::int32_t aanLay = 0;
  std::int32_t aanLayProtect = 0;
  std::u16string aStrLayName;
  bool operator==(const TEntJwwLayer&) const = default;
};

// Standard pen 0..9.
struct TEntJwwColorNo {
  std::int32_t aPenColor = 0;  // RGB
  std::int32_t anPenWidth = 0;
  std::int32_t aPrtPenColor = 0;  // RGB for printing
  std::int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0;  // printed point radius
  bool operator==(const TEntJwwColorNo&) const = default;
};

struct TEntJwwLineTypeNo {
  std::int32_t alLType = 0;  // dash bit pattern
  std::int32_t anTokushuSenUintDot = 0;
  std::int32_t anTokushuSenPich = 0;
  std::int32_t anPrtTokushuSenPich = 0;
  bool operator==(const TEntJwwLineTypeNo&) const = default;
};

struct TEntJwwRandomLineNo {
  std::int32_t alLType = 0;
  std::int32_t anRandSenWide = 0;
  std::int32_t anTokushuSenPich = 0;
  std::int32_t anPrtRandSenWide = 0;
  std::int32_t anPrtTokushuSenPich = 0;
  bool operator==(const TEntJwwRandomLineNo&) const = default;
};

// Extended pen 0..256 (from version 420).
struct TEntJwwColorExNo {
  std::int32_t aPenColor = 0;
  std::int32_t anPenWidth = 0;
  std::u16string astrUDColorName;
  std::int32_t aPrtPenColor = 0;
  std::int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0;
  bool operator==(const TEntJwwColorExNo&) const = default;
};

// Extended line type 0..32 (from version 420).
struct TEntJwwLineTypeExNo {
  std::int32_t alLType = 0;
  std::int32_t anTokushuSenUintDot = 0;
  std::int32_t anTokushuSenPich = 0;
  std::int32_t anPrtTokushuSenPich = 0;
  std::u16string astrUDLTypeName;
  std::int32_t anUDLTypeSegment = 0;
  std::array<double, 10> aadUDLTypePitch{};  // pitches 1..10
  bool operator==(const TEntJwwLineTypeExNo&) const = default;
};

// Header of a drawing. 1.0 and -1 are the only defaults other than 0 and empty.
struct TEntJwwHeader {
  std::u16string jwID;  // "JwwData." after reading or writing
  std::int32_t jwVer = 0;
  std::u16string strMemo;  // may hold CR LF
  std::int32_t nZumen = 0;
  std::int32_t nWriteGLay = 0;
  std::int32_t lnSunpou1 = 0, lnSunpou2 = 0, lnSunpou3 = 0, lnSunpou4 = 0, lnSunpou5 = 0;
  std::int32_t nMaxDrawWid = 0;  // as stored
  bool bSenHaba100 = false;      // derived from nMaxDrawWid on reading
  std::int32_t nMaxDrawWidBak = 0;  // derived from nMaxDrawWid on reading
  double DPPrtGenten_x = 0, DPPrtGenten_y = 0;
  double dPrtBairitsu = 1.0;
  std::int32_t nPrtSet = 0, nMemoriMode = 0;
  double dMemoriHyoujiMin = 1.0, dMemoriX = 1.0, dMemoriY = 1.0;
  double DpMemoriKjTen_x = 0, DpMemoriKjTen_y = 0;
  double dKageLevel = 0, dKageIdo = 0;
  std::int32_t nKage9_15JiFlg = 0;
  double dKabeKageLevel = 0, dTenkuuZuLevel = 0, dTenkuuZuEnkoR = 0;
  std::int32_t nMMTani3D = 0;
  double dBairitsu = 1.0;
  double DPGenten_x = 0, DPGenten_y = 0;
  double dHanniBairitsu = 1.0;
  double DPHanniGenten_x = 0, DPHanniGenten_y = 0;
  // Zoom registrations 1..8 at indices 0..7.
  std::array<double, 8> dZoomJumpBairitsu{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  std::array<double, 8> DPZoomJumpGenten_x{};
  std::array<double, 8> DPZoomJumpGenten_y{};
  std::array<std::int32_t, 8> nZoomJumpGLay{-1, -1, -1, -1, -1, -1, -1, -1};
  double dDm11 = 0, dDm12 = 0, dDm13 = 0;
  std::int32_t lnDm1 = 0;
  double dDm21 = 0, dDm22 = 0;
  double dMojiBG = 0;
  std::int32_t nMojiBG = 0;
  std::array<double, 10> adFukusenSuuchi{};
  double dRyougawaFukusenTomeDe = 0;
  std::int32_t nDrawGamenTen = 0, nDrawPrtTen = 0, nBitMapFirstDraw = 0, nGyakuDraw = 0, nGyakuSearch = 0,
               nColorPrint = 0, nLayJunPrint = 0, nColJunPrint = 0, nPrtRenzoku = 0, nPrtKyoutsuuGray = 0,
               nPrtDispOnlyNonDraw = 0, nPrtDpi = 0;
  std::int32_t lnDrawTime = 0;
  std::int32_t nEyeInit = 0;
  std::int32_t dEye_H_Ichi_1 = 0, dEye_H_Ichi_2 = 0, dEye_H_Ichi_3 = 0;  // integers despite the prefix
  double dEye_Z_Ichi_1 = 0, dEye_Y_Ichi_1 = 0, dEye_Z_Ichi_2 = 0, dEye_Y_Ichi_2 = 0, dEye_V_Ichi_3 = 0;
  double dSenNagasaSnpou = 0, dBoxSunpouX = 0, dBoxSunpouY = 0, dEnHankeiSnpou = 0;
  std::int32_t nSolidNinniColor = 0, SolidColor = 0;
  double dMojiSizeX = 0, dMojiSizeY = 0, dMojiKankaku = 0;
  std::int32_t nMojiColor = 0, nMojiShu = 0;
  double dMojiSeiriGyouKan = 0, dMojiSeiriSuu = 0;
  std::int32_t nMojiKijunZureOn = 0;
  double adMojiKijunZureX0 = 0, adMojiKijunZureX1 = 0, adMojiKijunZureX2 = 0;
  double adMojiKijunZureY0 = 0, adMojiKijunZureY1 = 0, adMojiKijunZureY2 = 0;
  std::int32_t n1 = 0;  // entities announced by the file
  std::int32_t n2 = 0;  // block definitions announced by the file
  bool operator==(const TEntJwwHeader&) const = default;
};

}  // namespace stratomat
