#include "jww/record_codec.h"

#include "jww/jww_entities.h"
#include "jww/text_sizes.h"
#include "jww/versions.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr std::uint8_t kPointWithCode = 100;
constexpr std::uint16_t kOwnSolidColor = 10;
constexpr std::uint32_t kLongTimeFlag = 0x80000000;
constexpr std::size_t kLongTimeBytes = 8;

constexpr std::uint8_t kDefaultPenStyle = 1;
constexpr std::uint16_t kDefaultPenColor = 1;
constexpr std::uint16_t kMaxPenWidth = 30000;
constexpr std::uint16_t kMaxLayer = 15;

// Standard pen style for the extended styles 31..62 (index style - 31).
constexpr std::uint8_t kStandardStyle[32] = {1, 4, 3, 6, 8, 8, 2, 5, 7, 6, 6, 8, 8, 17, 17, 1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// Standard pen colour for the extended colours 101..116; 117..356 become 1.
constexpr std::uint16_t kStandardColor[16] = {2, 8, 3, 6, 4, 5, 1, 2, 5, 8, 4, 3, 6, 5, 2, 2};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool IsLineOrArc(AttrKind kind) { return kind == AttrKind::kLine || kind == AttrKind::kEnko; }

std::uint8_t CheckedPenStyle(std::uint8_t style, AttrKind kind) {
  bool ok = true;
  if (IsLineOrArc(kind)) {
    ok = InRange(style, 1, 9) || InRange(style, 11, 19) || InRange(style, 31, 62);
  } else if (kind == AttrKind::kTen) {
    ok = style == 1 || style == kPointWithCode;
  } else if (kind == AttrKind::kMoji) {
    ok = InRange(style, 1, 9);
  }
  return ok ? style : kDefaultPenStyle;
}

std::uint16_t CheckedPenColor(std::uint16_t color, AttrKind kind) {
  if (kind == AttrKind::kBlock || kind == AttrKind::kBlockDef) return color;
  int max_standard = kind == AttrKind::kSolid ? kOwnSolidColor : 9;
  return InRange(color, 1, max_standard) || InRange(color, 101, 356) ? color : kDefaultPenColor;
}

// A text entity's image reference as the FileOutOpt bits ask for it.
std::u16string RewriteImageReference(std::u16string s, std::int32_t opt) {
  static const std::u16string kTempPrefix = u"^@BM%temp%";
  static const std::u16string kPrefix = u"^@BM";
  if ((opt & kOutDropTempInImage) && s.compare(0, kTempPrefix.size(), kTempPrefix) == 0) {
    s = kPrefix + s.substr(kTempPrefix.size());
  }
  if ((opt & kOutImageFileNameOnly) && s.compare(0, kPrefix.size(), kPrefix) == 0) {
    std::size_t comma = s.find(u',');
    if (comma != std::u16string::npos) {
      s = kPrefix + FileNameOf(s.substr(kPrefix.size(), comma - kPrefix.size())) + s.substr(comma);
    }
  }
  return s;
}

}  // namespace

TEntJwwAttr AttrForVersion(const TEntJwwAttr& attr, int ver, AttrKind kind) {
  TEntJwwAttr a = attr;
  if (ver < kSxfVersion) {
    if (IsLineOrArc(kind) && InRange(a.nPenStyle, 31, 62)) a.nPenStyle = kStandardStyle[a.nPenStyle - 31];
    if (static_cast<int>(kind) <= static_cast<int>(AttrKind::kSolid) && InRange(a.nPenColor, 101, 356)) {
      a.nPenColor = a.nPenColor <= 116 ? kStandardColor[a.nPenColor - 101] : 1;
    }
  }
  a.nPenStyle = CheckedPenStyle(a.nPenStyle, kind);
  a.nPenColor = CheckedPenColor(a.nPenColor, kind);
  if (a.nLayer > kMaxLayer) a.nLayer = 0;
  if (a.nGLayer > kMaxLayer) a.nGLayer = 0;
  if (a.nPenWidth > kMaxPenWidth) a.nPenWidth = 0;
  return a;
}

// ---- reading ----

void RecordReader::Read(TEntJwwAttr& attr) {
  ByteReader& in = in_.In();
  attr.lGroup = in.ReadCardinal();
  attr.nPenStyle = in.ReadByte();
  attr.nPenColor = in.ReadWord();
  attr.nPenWidth = ver_ >= kPenWidthVersion ? in.ReadWord() : 0;
  attr.nLayer = in.ReadWord();
  attr.nGLayer = in.ReadWord();
  attr.sFlg = in.ReadWord();
}

void RecordReader::Read(TEntJwwLine& line) {
  ByteReader& in = in_.In();
  Read(line.att);
  line.start_x = in.ReadDouble();
  line.start_y = in.ReadDouble();
  line.end_x = in.ReadDouble();
  line.end_y = in.ReadDouble();
}

void RecordReader::Read(TEntJwwEnko& arc) {
  ByteReader& in = in_.In();
  Read(arc.att);
  arc.start_x = in.ReadDouble();
  arc.start_y = in.ReadDouble();
  arc.dHankei = in.ReadDouble();
  arc.radKaishiKaku = in.ReadDouble();
  arc.radEnkoKaku = in.ReadDouble();
  arc.radKatamukiKaku = in.ReadDouble();
  arc.dHenpeiRitsu = in.ReadDouble();
  arc.bZenEnFlg = in.ReadCardinal();
}

void RecordReader::Read(TEntJwwTen& point, double point_scale) {
  ByteReader& in = in_.In();
  Read(point.att);
  point.start_x = in.ReadDouble();
  point.start_y = in.ReadDouble();
  point.bKariten = in.ReadCardinal();
  if (point.att.nPenStyle == kPointWithCode) {
    point.nCode = in.ReadCardinal();
    point.radKaitenKaku = in.ReadDouble();
    point.dBairitsu = in.ReadDouble();
  } else {
    point.nCode = 0;
    point.radKaitenKaku = 0;
    point.dBairitsu = point_scale;
  }
}

void RecordReader::Read(TEntJwwMoji& text) {
  ByteReader& in = in_.In();
  Read(text.att);
  text.start_x = in.ReadDouble();
  text.start_y = in.ReadDouble();
  text.end_x = in.ReadDouble();
  text.end_y = in.ReadDouble();
  text.nMojiShu = in.ReadCardinal();
  text.dSizeX = RepairTextSize(in.ReadDouble());
  text.dSizeY = RepairTextSize(in.ReadDouble());
  text.dKankaku = RepairTextSpacing(in.ReadDouble());
  text.degKakudo = in.ReadDouble();
  text.strFontName = in_.ReadCleanStr();
  text.str = in_.ReadCleanStr();
}

void RecordReader::Read(TEntJwwSunpo& dim) {
  Read(dim.att);
  Read(dim.Sen);
  Read(dim.Moji);
  if (ver_ >= kSxfVersion) {
    dim.bSxfMode = in_.In().ReadWord();
    Read(dim.Ho1);
    Read(dim.Ho2);
    for (TEntJwwTen* point : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) Read(*point, 0.0);
    return;
  }
  // Not stored: auxiliary lines and points on the dimension's own attribute.
  dim.bSxfMode = 0;
  for (TEntJwwLine* line : {&dim.Ho1, &dim.Ho2}) *line = TEntJwwLine{.att = dim.att};
  for (TEntJwwTen* point : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) {
    *point = TEntJwwTen{.att = dim.att};
    point->att.nPenStyle = 0;
  }
}

void RecordReader::Read(TEntJwwSolid& solid) {
  ByteReader& in = in_.In();
  Read(solid.att);
  solid.start_x = in.ReadDouble();
  solid.start_y = in.ReadDouble();
  solid.end_x = in.ReadDouble();
  solid.end_y = in.ReadDouble();
  solid.DPoint2_x = in.ReadDouble();
  solid.DPoint2_y = in.ReadDouble();
  solid.DPoint3_x = in.ReadDouble();
  solid.DPoint3_y = in.ReadDouble();
  solid.Color = solid.att.nPenColor == kOwnSolidColor ? in.ReadCardinal() : 0;
}

void RecordReader::Read(TEntJwwBlock& block) {
  ByteReader& in = in_.In();
  Read(block.att);
  block.DPKijunTen_x = in.ReadDouble();
  block.DPKijunTen_y = in.ReadDouble();
  block.dBairitsuX = in.ReadDouble();
  block.dBairitsuY = in.ReadDouble();
  block.radKaitenKaku = in.ReadDouble();
  block.nNumber = in.ReadCardinal();
}

void RecordReader::ReadHead(TEntJwwBlockDef& def, std::uint32_t position) {
  ByteReader& in = in_.In();
  Read(def.att);
  def.nNumber = in.ReadCardinal();
  def.bRefferd = in.ReadCardinal();
  def.dtime = in.ReadCardinal();
  if (def.dtime >= kLongTimeFlag) {
    in.Skip(kLongTimeBytes);
    def.dtime = position;
  }
  def.strName = in_.ReadCleanStr();
}

// ---- writing ----

void RecordWriter::Write(const TEntJwwAttr& attr, AttrKind kind) {
  ByteWriter& out = out_.Out();
  TEntJwwAttr a = AttrForVersion(attr, ver_, kind);
  out.PutCardinal(a.lGroup);
  out.PutByte(a.nPenStyle);
  out.PutWord(a.nPenColor);
  if (ver_ >= kPenWidthVersion) out.PutWord(a.nPenWidth);
  out.PutWord(a.nLayer);
  out.PutWord(a.nGLayer);
  out.PutWord(a.sFlg);
}

void RecordWriter::Write(const TEntJwwLine& line) {
  ByteWriter& out = out_.Out();
  Write(line.att, AttrKind::kLine);
  out.PutDouble(line.start_x);
  out.PutDouble(line.start_y);
  out.PutDouble(line.end_x);
  out.PutDouble(line.end_y);
}

void RecordWriter::Write(const TEntJwwEnko& arc) {
  ByteWriter& out = out_.Out();
  Write(arc.att, AttrKind::kEnko);
  out.PutDouble(arc.start_x);
  out.PutDouble(arc.start_y);
  out.PutDouble(arc.dHankei);
  out.PutDouble(arc.radKaishiKaku);
  out.PutDouble(arc.radEnkoKaku);
  out.PutDouble(arc.radKatamukiKaku);
  out.PutDouble(arc.dHenpeiRitsu);
  out.PutCardinal(arc.bZenEnFlg);
}

void RecordWriter::Write(const TEntJwwTen& point) {
  ByteWriter& out = out_.Out();
  Write(point.att, AttrKind::kTen);
  out.PutDouble(point.start_x);
  out.PutDouble(point.start_y);
  out.PutCardinal(point.bKariten);
  if (point.att.nPenStyle == kPointWithCode) {
    out.PutCardinal(point.nCode);
    out.PutDouble(point.radKaitenKaku);
    out.PutDouble(point.dBairitsu);
  }
}

void RecordWriter::Write(const TEntJwwMoji& text, bool in_dimension) {
  ByteWriter& out = out_.Out();
  Write(text.att, AttrKind::kMoji);
  out.PutDouble(text.start_x);
  out.PutDouble(text.start_y);
  out.PutDouble(text.end_x);
  out.PutDouble(text.end_y);
  out.PutCardinal(text.nMojiShu);
  out.PutDouble(LimitTextSize(text.dSizeX));
  out.PutDouble(LimitTextSize(text.dSizeY));
  out.PutDouble(text.dKankaku);
  out.PutDouble(text.degKakudo);
  out_.WriteStr(StripLineCodes(text.strFontName));
  std::u16string str = StripLineCodes(text.str);
  out_.WriteStr(in_dimension ? str : RewriteImageReference(std::move(str), opt_));
}

void RecordWriter::Write(const TEntJwwSunpo& dim) {
  Write(dim.att, AttrKind::kSunpo);
  Write(dim.Sen);
  Write(dim.Moji, true);
  if (ver_ < kSxfVersion) return;
  out_.Out().PutWord(dim.bSxfMode);
  Write(dim.Ho1);
  Write(dim.Ho2);
  for (const TEntJwwTen* point : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) Write(*point);
}

void RecordWriter::Write(const TEntJwwSolid& solid) {
  ByteWriter& out = out_.Out();
  Write(solid.att, AttrKind::kSolid);
  out.PutDouble(solid.start_x);
  out.PutDouble(solid.start_y);
  out.PutDouble(solid.end_x);
  out.PutDouble(solid.end_y);
  out.PutDouble(solid.DPoint2_x);
  out.PutDouble(solid.DPoint2_y);
  out.PutDouble(solid.DPoint3_x);
  out.PutDouble(solid.DPoint3_y);
  if (solid.att.nPenColor == kOwnSolidColor) out.PutCardinal(solid.Color);
}

void RecordWriter::Write(const TEntJwwBlock& block) {
  ByteWriter& out = out_.Out();
  Write(block.att, AttrKind::kBlock);
  out.PutDouble(block.DPKijunTen_x);
  out.PutDouble(block.DPKijunTen_y);
  out.PutDouble(block.dBairitsuX);
  out.PutDouble(block.dBairitsuY);
  out.PutDouble(block.radKaitenKaku);
  out.PutCardinal(numbers_.Change(block.nNumber));
}

void RecordWriter::WriteHead(const TEntJwwBlockDef& def) {
  ByteWriter& out = out_.Out();
  Write(def.att, AttrKind::kBlockDef);
  out.PutCardinal(numbers_.Change(def.nNumber));
  out.PutCardinal(def.bRefferd);
  out.PutCardinal(def.dtime);
  out_.WriteStr(StripLineCodes(def.strName));
}

}  // namespace stratomat
