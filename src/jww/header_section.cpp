/*
 * Reads and writes a drawing's header section through one description of its field order,
 * HeaderRows, run with FieldReader on read and FieldWriter on write. Version thresholds inside
 * HeaderRows decide which fields exist, so both directions skip the same ones. FieldReader fills
 * the model and derives values such as the line-width mode and the split print value. FieldWriter
 * clamps or replaces values in the bytes only and leaves the model as it is. ReadDrawingHead
 * checks the magic and the version, then reads the section with that stored version.
 */
#include "jww/header_section.h"

#include <cstdlib>

#include "jww/text_sizes.h"
#include "jww/versions.h"
#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {
namespace {

// Reserved blocks are skipped on read and refilled with their fill byte on write, so whatever
// bytes the file held there are not kept.
constexpr std::size_t kReserved1Bytes = 56;
constexpr std::uint8_t kReserved1Fill = 0x20;
constexpr std::size_t kReserved2Bytes = 4;
constexpr std::uint8_t kReserved2Fill = 0x00;
constexpr std::int32_t kMaxRgb = 0xFFFFFF;
constexpr std::int32_t kWhite = 0xFFFFFF;
// From this index on, an extended pen's print colour is written as its screen colour, and an
// extended line type needs a valid segment count.
constexpr int kFirstUserPen = 17;  // extended pens and line types the user defines

// A table entry; a model that never read a header is written with empty entries.
template <class T>
T& At(std::vector<T>& table, int i) {
  // Indexes without a bounds check. Only the reader's non-const path reaches it, after
  // ReadHeaderSection has sized every table.
  return table[static_cast<std::size_t>(i)];
}
template <class T>
const T& At(const std::vector<T>& table, int i) {
  // The writer's path returns one shared default entry for an index past the table's end, so a
  // model with short or empty tables still writes every row.
  static const T kEmpty{};
  return static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : kEmpty;
}

bool IsUserLineTypeSegment(std::int32_t n) { return n == 2 || n == 4 || n == 6 || n == 8; }

// The prefix followed by IntToText(i), for example "Color_3" for i = 3.
std::u16string IndexedName(const char* prefix, int i) { return Ascii(prefix) + IntToText(i); }

// The section in file order, for both directions. Io reads into the fields or writes
// them; where the writer repairs a value or the reader derives one, Io has its own
// operation for it.
template <class Io, class Data>
void HeaderRows(Io& io, Data& d, int ver) {
  auto& h = d.Enthd;
  io.RawStr(h.strMemo);
  io.Int(h.nZumen);
  io.Int(h.nWriteGLay);
  // Each group row is followed by its 16 layer rows, so layer l of group g is entry g*16+l: group
  // 2, layer 5 is entry 37 of the 256.
  for (int g = 0; g < kLayerGroupCount; ++g) {
    auto& group = At(d.EntLgrp, g);
    io.Int(group.anGLay);
    io.Int(group.anWriteLay);
    io.Dbl(group.adScale);
    io.Int(group.anGLayProtect);
    for (int l = 0; l < 16; ++l) {
      auto& layer = At(d.EntLay, g * 16 + l);
      io.Int(layer.aanLay);
      io.Int(layer.aanLayProtect);
    }
  }
  io.Reserved(kReserved1Bytes, kReserved1Fill);
  for (auto* v : {&h.lnSunpou1, &h.lnSunpou2, &h.lnSunpou3, &h.lnSunpou4, &h.lnSunpou5}) io.Int(*v);
  io.Reserved(kReserved2Bytes, kReserved2Fill);
  // Has its own operation: the reader derives the line-width mode from it, and the writer limits
  // it for older versions.
  io.MaxDrawWid(h, ver);
  for (auto* v : {&h.DPPrtGenten_x, &h.DPPrtGenten_y, &h.dPrtBairitsu}) io.Dbl(*v);
  io.Int(h.nPrtSet);
  io.Int(h.nMemoriMode);
  for (auto* v : {&h.dMemoriHyoujiMin, &h.dMemoriX, &h.dMemoriY, &h.DpMemoriKjTen_x, &h.DpMemoriKjTen_y}) io.Dbl(*v);
  for (int i = 0; i < kLayerCount; ++i) io.CleanStr(At(d.EntLay, i).aStrLayName);
  for (int g = 0; g < kLayerGroupCount; ++g) io.CleanStr(At(d.EntLgrp, g).aStrGLayName);
  io.Dbl(h.dKageLevel);
  io.Dbl(h.dKageIdo);
  io.Int(h.nKage9_15JiFlg);
  io.Dbl(h.dKabeKageLevel);
  // Fields a version lacks are neither read nor written. On read they keep whatever the header
  // held before.
  if (ver >= kSkyMapVersion) {
    io.Dbl(h.dTenkuuZuLevel);
    io.Dbl(h.dTenkuuZuEnkoR);
  }
  io.Int(h.nMMTani3D);
  for (auto* v :
       {&h.dBairitsu, &h.DPGenten_x, &h.DPGenten_y, &h.dHanniBairitsu, &h.DPHanniGenten_x, &h.DPHanniGenten_y}) {
    io.Dbl(*v);
  }
  // Eight zoom jumps, each with a layer group, from kZoomGroupVersion on; four without a group
  // before it. The arrays must hold eight.
  int zooms = ver >= kZoomGroupVersion ? 8 : 4;
  for (int i = 0; i < zooms; ++i) {
    io.Dbl(h.dZoomJumpBairitsu[i]);
    io.Dbl(h.DPZoomJumpGenten_x[i]);
    io.Dbl(h.DPZoomJumpGenten_y[i]);
    if (ver >= kZoomGroupVersion) io.Int(h.nZoomJumpGLay[i]);
  }
  if (ver >= kZoomGroupVersion) {
    for (auto* v : {&h.dDm11, &h.dDm12, &h.dDm13}) io.Dbl(*v);
    io.Int(h.lnDm1);
    for (auto* v : {&h.dDm21, &h.dDm22, &h.dMojiBG}) io.Dbl(*v);
    io.Int(h.nMojiBG);
  }
  for (auto& v : h.adFukusenSuuchi) io.Dbl(v);
  io.Dbl(h.dRyougawaFukusenTomeDe);
  for (int i = 0; i < kPenCount; ++i) {
    auto& pen = At(d.EntCol, i);
    io.Rgb(pen.aPenColor);
    io.LimitedInt(pen.anPenWidth, 1, 16);
  }
  for (int i = 0; i < kPenCount; ++i) {
    auto& pen = At(d.EntCol, i);
    // Pen 0's print colour is read as stored but always written as kWhite, whatever the model
    // holds.
    if (i == 0) {
      io.IntStoredAs(pen.aPrtPenColor, kWhite);  // the paper
    } else {
      io.Rgb(pen.aPrtPenColor);
    }
    // The print width is limited to 1..500 and the point radius to 0.1..10, on write only.
    io.LimitedInt(pen.anPrtPenWidth, 1, 500);
    io.LimitedDbl(pen.adPrtTenHankei, 0.1, 10.0);
  }
  for (int i = 0; i < kLineTypeCount; ++i) io.LineType(At(d.EntLtp1, i));
  for (int i = 0; i < kRandomLineCount; ++i) {
    auto& t = At(d.EntLtp2, i);
    for (auto* v : {&t.alLType, &t.anRandSenWide, &t.anTokushuSenPich, &t.anPrtRandSenWide, &t.anPrtTokushuSenPich}) {
      io.Int(*v);
    }
  }
  for (int i = 0; i < kDoubleLineTypeCount; ++i) io.LineType(At(d.EntLtp3, i));
  for (auto* v : {&h.nDrawGamenTen, &h.nDrawPrtTen, &h.nBitMapFirstDraw, &h.nGyakuDraw, &h.nGyakuSearch, &h.nColorPrint,
                  &h.nLayJunPrint, &h.nColJunPrint, &h.nPrtRenzoku, &h.nPrtKyoutsuuGray}) {
    io.Int(*v);
  }
  io.PrintValue(h, ver);
  if (ver >= kEyePointVersion) {
    for (auto* v : {&h.lnDrawTime, &h.nEyeInit, &h.dEye_H_Ichi_1, &h.dEye_H_Ichi_2, &h.dEye_H_Ichi_3}) io.Int(*v);
    for (auto* v : {&h.dEye_Z_Ichi_1, &h.dEye_Y_Ichi_1, &h.dEye_Z_Ichi_2, &h.dEye_Y_Ichi_2, &h.dEye_V_Ichi_3}) {
      io.Dbl(*v);
    }
  }
  if (ver >= kDimensionSetVersion) {
    for (auto* v : {&h.dSenNagasaSnpou, &h.dBoxSunpouX, &h.dBoxSunpouY, &h.dEnHankeiSnpou}) io.Dbl(*v);
  }
  if (ver >= kSolidColorVersion) {
    io.Int(h.nSolidNinniColor);
    io.Int(h.SolidColor);
  }
  // Extended pens take two passes in file order: first every colour and width, then every name and
  // print setting.
  if (ver >= kSxfVersion) {
    for (int i = 0; i < kExtendedPenCount; ++i) {
      auto& pen = At(d.EntColS, i);
      io.Int(pen.aPenColor);
      io.Int(pen.anPenWidth);
    }
    for (int i = 0; i < kExtendedPenCount; ++i) {
      auto& pen = At(d.EntColS, i);
      io.TableName(pen.astrUDColorName, IndexedName("Color_", i));
      if (i >= kFirstUserPen) {
        io.IntStoredAs(pen.aPrtPenColor, pen.aPenColor);
      } else {
        io.Int(pen.aPrtPenColor);
      }
      io.Int(pen.anPrtPenWidth);
      io.Dbl(pen.adPrtTenHankei);
    }
    // Both passes decide replacement with the same IsReplaced test, so a replaced type's pattern
    // and its name row stay consistent.
    for (int i = 0; i < kExtendedLineTypeCount; ++i) io.ExtendedLineType(At(d.EntLtpS, i), i);
    for (int i = 0; i < kExtendedLineTypeCount; ++i) io.UserLineType(At(d.EntLtpS, i), i);
  }
  // Text sizes are repaired on read by RepairTextSize and limited on write by LimitTextSize.
  for (int i = 0; i < kTextTypeCount; ++i) {
    auto& t = At(d.EntMoj, i);
    io.TextSize(t.adMojiX);
    io.TextSize(t.adMojiY);
    io.TextSpacing(t.adMojiD);
    io.Int(t.anMojiCol);
  }
  io.TextSize(h.dMojiSizeX);
  io.TextSize(h.dMojiSizeY);
  io.TextSpacing(h.dMojiKankaku);
  io.Int(h.nMojiColor);
  io.Int(h.nMojiShu);
  io.Dbl(h.dMojiSeiriGyouKan);
  io.Dbl(h.dMojiSeiriSuu);
  io.Int(h.nMojiKijunZureOn);
  for (auto* v : {&h.adMojiKijunZureX0, &h.adMojiKijunZureX1, &h.adMojiKijunZureX2, &h.adMojiKijunZureY0,
                  &h.adMojiKijunZureY1, &h.adMojiKijunZureY2}) {
    io.Dbl(*v);
  }
}

class FieldReader {
 public:
  explicit FieldReader(JwwArchiveReader& in) : ar_(in), in_(in.In()) {}

  // The writer's limits are not applied on read: out-of-range values stay in the model exactly as
  // stored.
  void Int(std::int32_t& v) { v = in_.ReadInt(); }
  void Dbl(double& v) { v = in_.ReadDouble(); }
  void RawStr(std::u16string& s) { s = ar_.ReadStr(); }
  void CleanStr(std::u16string& s) { s = ar_.ReadCleanStr(); }
  // The fallback is ignored here, so a blank name stays blank in the model.
  void TableName(std::u16string& s, const std::u16string&) { s = ar_.ReadCleanStr(); }
  void Reserved(std::size_t n, std::uint8_t) { in_.Skip(n); }
  void Rgb(std::int32_t& v) { Int(v); }
  void IntStoredAs(std::int32_t& v, std::int32_t) { Int(v); }
  void LimitedInt(std::int32_t& v, std::int32_t, std::int32_t) { Int(v); }
  void LimitedDbl(double& v, double, double) { Dbl(v); }
  void TextSize(double& v) { v = RepairTextSize(in_.ReadDouble()); }
  void TextSpacing(double& v) { v = RepairTextSpacing(in_.ReadDouble()); }

  void LineType(TEntJwwLineTypeNo& t) {
    for (auto* v : {&t.alLType, &t.anTokushuSenUintDot, &t.anTokushuSenPich, &t.anPrtTokushuSenPich}) Int(*v);
  }
  void ExtendedLineType(TEntJwwLineTypeExNo& t, int) {
    for (auto* v : {&t.alLType, &t.anTokushuSenUintDot, &t.anTokushuSenPich, &t.anPrtTokushuSenPich}) Int(*v);
  }
  void UserLineType(TEntJwwLineTypeExNo& t, int) {
    t.astrUDLTypeName = ar_.ReadCleanStr();
    Int(t.anUDLTypeSegment);
    for (double& pitch : t.aadUDLTypePitch) Dbl(pitch);
  }

  // The line-width mode derived from nMaxDrawWid.
  void MaxDrawWid(TEntJwwHeader& h, int) {
    std::int32_t w = in_.ReadInt();
    h.nMaxDrawWid = w;
    h.bSenHaba100 = false;
    h.nMaxDrawWidBak = w;
    // Values above -101 leave the 1/100 mode off, with the backup equal to w. For example, -450
    // gives 400-450 = -50, -250 gives 250-200 = 50, and -150 gives -100.
    if (w > -101) return;
    h.bSenHaba100 = true;
    if (w >= -500 && w <= -401) {
      h.nMaxDrawWidBak = 400 - std::abs(w);
    } else if (w >= -300 && w <= -201) {
      h.nMaxDrawWidBak = std::abs(w) - 200;
    } else {
      h.nMaxDrawWidBak = -100;
    }
  }

  // Print resolution and print flag share one value in every version.
  void PrintValue(TEntJwwHeader& h, int) {
    std::int32_t p = in_.ReadInt();
    // For example, 3601 gives nPrtDpi 360 and flag 1. Division truncates toward zero, so -13 gives
    // -1 and -3.
    h.nPrtDpi = p / 10;
    h.nPrtDispOnlyNonDraw = p % 10;
  }

 private:
  JwwArchiveReader& ar_;
  ByteReader& in_;
};

class FieldWriter {
 public:
  explicit FieldWriter(JwwArchiveWriter& out) : aw_(out), out_(out.Out()) {}

  void Int(std::int32_t v) { out_.PutInt(v); }
  void Dbl(double v) { out_.PutDouble(v); }
  void RawStr(const std::u16string& s) { aw_.WriteStr(s); }
  void CleanStr(const std::u16string& s) { aw_.WriteStr(StripLineCodes(s)); }
  // A name left blank by the filter is written as fallback.
  void TableName(const std::u16string& s, const std::u16string& fallback) {
    std::u16string name = StripLineCodes(s);
    aw_.WriteStr(RemoveBlanks(name).empty() ? fallback : name);
  }
  void Reserved(std::size_t n, std::uint8_t fill) { out_.PutFill(n, fill); }
  // A colour outside 0..kMaxRgb, a negative one included, is written as 0.
  void Rgb(std::int32_t v) { Int(v >= 0 && v <= kMaxRgb ? v : 0); }
  void IntStoredAs(std::int32_t, std::int32_t stored) { Int(stored); }
  // For example, a pen width of 0 is written as 1, and 20 as 16 when the limits are 1..16.
  void LimitedInt(std::int32_t v, std::int32_t lo, std::int32_t hi) { Int(v < lo ? lo : (v > hi ? hi : v)); }
  // A value that is no number is left as it is.
  void LimitedDbl(double v, double lo, double hi) { Dbl(v < lo ? lo : (v > hi ? hi : v)); }
  void TextSize(double v) { Dbl(LimitTextSize(v)); }
  // Spacing is written unchanged; only reading repairs it.
  void TextSpacing(double v) { Dbl(v); }

  void LineType(const TEntJwwLineTypeNo& t) {
    for (std::int32_t v : {t.alLType, t.anTokushuSenUintDot, t.anTokushuSenPich, t.anPrtTokushuSenPich}) Int(v);
  }
  // User line types 17..32 need a segment count of 2, 4, 6 or 8; others are replaced by
  // a plain dashed type. A pattern of 0 is written as -1 (solid).
  void ExtendedLineType(const TEntJwwLineTypeExNo& t, int i) {
    if (IsReplaced(t, i)) {
      // A replaced type gets these fixed pattern, dot, pitch and print-pitch values in place of
      // the model's.
      for (std::int32_t v : {static_cast<std::int32_t>(0xC3C3C3C3), 8, 1, 8}) Int(v);
      return;
    }
    Int(t.alLType == 0 ? -1 : t.alLType);
    for (std::int32_t v : {t.anTokushuSenUintDot, t.anTokushuSenPich, t.anPrtTokushuSenPich}) Int(v);
  }
  void UserLineType(const TEntJwwLineTypeExNo& t, int i) {
    std::u16string fallback = IndexedName("LType_", i);
    if (IsReplaced(t, i)) {
      aw_.WriteStr(fallback);
      // The replacement has two segments: ten pitches, the first two 1.0 and the rest 0.0.
      Int(2);
      for (int p = 0; p < 10; ++p) Dbl(p < 2 ? 1.0 : 0.0);
      return;
    }
    TableName(t.astrUDLTypeName, fallback);
    Int(t.anUDLTypeSegment);
    for (double pitch : t.aadUDLTypePitch) Dbl(pitch);
  }

  void MaxDrawWid(const TEntJwwHeader& h, int ver) {
    // For versions up to kMaxDrawWidLimitVersion, values below -101 are written as -101. For
    // example, -450 becomes -101 while the model keeps -450.
    Int(ver <= kMaxDrawWidLimitVersion && h.nMaxDrawWid < -101 ? -101 : h.nMaxDrawWid);
  }

  void PrintValue(const TEntJwwHeader& h, int ver) {
    // Older versions store the flag alone, and the resolution is dropped. The reader splits every
    // version's value the same way, so a lone flag from 0 to 9 reads back with nPrtDpi 0.
    if (ver < kPrintDpiVersion) {
      Int(h.nPrtDispOnlyNonDraw);
      return;
    }
    // A resolution of 0 or less is written as 1: flag 1 with nPrtDpi 0 gives 11, which reads back
    // as resolution 1 and flag 1.
    std::int32_t dpi = h.nPrtDpi <= 0 ? 1 : h.nPrtDpi;
    // Wrapping arithmetic: only a model changed in memory could overflow here.
    Int(static_cast<std::int32_t>(static_cast<std::uint32_t>(h.nPrtDispOnlyNonDraw) +
                                  10u * static_cast<std::uint32_t>(dpi)));
  }

 private:
  static bool IsReplaced(const TEntJwwLineTypeExNo& t, int i) {
    return i >= kFirstUserPen && !IsUserLineTypeSegment(t.anUDLTypeSegment);
  }

  JwwArchiveWriter& aw_;
  ByteWriter& out_;
};

}  // namespace

void ReadHeaderSection(JwwArchiveReader& in, TJwwData& d) {
  // Every table is replaced by default entries of its full size, so earlier contents are discarded
  // and the unchecked At stays in range.
  d.EntLgrp.assign(kLayerGroupCount, {});
  d.EntLay.assign(kLayerCount, {});
  d.EntCol.assign(kPenCount, {});
  d.EntLtp1.assign(kLineTypeCount, {});
  d.EntLtp2.assign(kRandomLineCount, {});
  d.EntLtp3.assign(kDoubleLineTypeCount, {});
  d.EntColS.assign(kExtendedPenCount, {});
  d.EntLtpS.assign(kExtendedLineTypeCount, {});
  d.EntMoj.assign(kTextTypeCount, {});
  FieldReader io(in);
  // Uses the version already in the model: ReadDrawingHead stores it first, and any other caller
  // must set jwVer before this.
  HeaderRows(io, d, d.Enthd.jwVer);
}

void WriteHeaderSection(JwwArchiveWriter& out, int ver, const TJwwData& d) {
  FieldWriter io(out);
  HeaderRows(io, d, ver);
}

void ReadDrawingHead(JwwArchiveReader& in, TJwwData& d) {
  Bytes magic(kJwwMagicBytes, 0);
  // At a short file ReadUpTo may return fewer bytes. The buffer is trimmed to those, so the
  // comparison below sees only real bytes.
  magic.resize(in.In().ReadUpTo(magic.data(), kJwwMagicBytes));
  d.Enthd.jwID = AnsiBytesToText(magic);
  if (d.Enthd.jwID != Ascii(kJwwMagic)) in.In().Fail("JWW-Header Error");
  d.Enthd.jwVer = in.In().ReadInt();
  // The range is checked before the section is read, because HeaderRows's field layout depends on
  // this version.
  if (d.Enthd.jwVer < kJwwMinVersion || d.Enthd.jwVer > kJwwMaxVersion) in.In().Fail("JWW-Version Error");
  ReadHeaderSection(in, d);
}

void WriteDrawingHead(JwwArchiveWriter& out, int ver, TJwwData& d) {
  // The model's ID is set to match the magic written, whatever it held before.
  d.Enthd.jwID = Ascii(kJwwMagic);
  out.Out().PutBytes(reinterpret_cast<const std::uint8_t*>(kJwwMagic), kJwwMagicBytes);
  out.Out().PutInt(ver);
  WriteHeaderSection(out, ver, d);
}

}  // namespace stratomat
