/*
 * Encodes and decodes entity records through one field list per record kind, shared by both
 * directions. Each Fields template is instantiated either with FieldReader or with FieldWriter.
 * FieldReader fills a mutable record and marks the archive layout as not plain when a value would
 * not be written back unchanged. FieldWriter writes a const record: it repairs attributes through
 * AttrForVersion, limits text sizes, renumbers block references and rewrites image references.
 * RecordReader and RecordWriter build a fresh Io for each record. AttrAt and PutAttr reuse
 * AttrFields for a lone attribute.
 */
#include "jww/record_codec.h"

#include <cstring>

#include "jww/jww_entities.h"
#include "jww/text_sizes.h"
#include "jww/versions.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

// A point of style 100 stores a tail of code, rotation and scale.
constexpr std::uint8_t kPointWithCode = 100;
// A solid of colour 10 stores its own Color.
constexpr std::uint16_t kOwnSolidColor = 10;
// A dtime with the top bit set marks the long form; the reader then skips 8 more bytes.
constexpr std::uint32_t kLongTimeFlag = 0x80000000;
constexpr std::size_t kLongTimeBytes = 8;

// Substitutes for out-of-range styles and colours.
constexpr std::uint8_t kDefaultPenStyle = 1;
constexpr std::uint16_t kDefaultPenColor = 1;
// Larger pen widths, and layers or groups above 15, are stored as 0.
constexpr std::uint16_t kMaxPenWidth = 30000;
constexpr std::uint16_t kMaxLayer = 15;

// Standard pen style for the extended styles 31..62 (index style - 31).
constexpr std::uint8_t kStandardStyle[32] = {1, 4, 3, 6, 8, 8, 2, 5, 7, 6, 6, 8, 8, 17, 17, 1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  1,  1};
// Standard pen colour for the extended colours 101..116; 117..356 become 1.
constexpr std::uint16_t kStandardColor[16] = {2, 8, 3, 6, 4, 5, 1, 2, 5, 8, 4, 3, 6, 5, 2, 2};

// Inclusive at both ends.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool IsLineOrArc(AttrKind kind) { return kind == AttrKind::kLine || kind == AttrKind::kEnko; }

// Lines and arcs allow styles 1..9, 11..19 and 31..62, points allow 1 or 100, texts allow 1..9,
// and other kinds keep any style. Example: line style 10 becomes 1, point style 2 becomes 1.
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

// Insertions and definitions keep their colour. Solids allow 1..10, other kinds 1..9, and every
// checked kind also allows 101..356. Example: a line of colour 10 gets 1, a solid keeps 10.
std::uint16_t CheckedPenColor(std::uint16_t color, AttrKind kind) {
  if (kind == AttrKind::kBlock || kind == AttrKind::kBlockDef) return color;
  int max_standard = kind == AttrKind::kSolid ? kOwnSolidColor : 9;
  return InRange(color, 1, max_standard) || InRange(color, 101, 356) ? color : kDefaultPenColor;
}

// A text entity's image reference as the FileOutOpt bits ask for it.
std::u16string RewriteImageReference(std::u16string s, std::int32_t opt) {
  static const std::u16string kTempPrefix = u"^@BM%temp%";
  static const std::u16string kPrefix = u"^@BM";
  // Example: with bit 8, "^@BM%temp%name" becomes "^@BMname".
  if ((opt & kOutDropTempInImage) && s.compare(0, kTempPrefix.size(), kTempPrefix) == 0) {
    s = kPrefix + s.substr(kTempPrefix.size());
  }
  // The path runs from the prefix to the first comma and is cut to its FileNameOf; text without a
  // comma is left alone. When both bits are set, the temp prefix is dropped first.
  if ((opt & kOutImageFileNameOnly) && s.compare(0, kPrefix.size(), kPrefix) == 0) {
    std::size_t comma = s.find(u',');
    if (comma != std::u16string::npos) {
      s = kPrefix + FileNameOf(s.substr(kPrefix.size(), comma - kPrefix.size())) + s.substr(comma);
    }
  }
  return s;
}

}  // namespace

// Returns a repaired copy, and the input is unchanged. Below kSxfVersion, extended line and arc
// styles 31..62 map through kStandardStyle (style 33 takes entry 2). Extended colours map through
// kStandardColor for kinds declared up to kSolid in AttrKind, and 117..356 become 1.
TEntJwwAttr AttrForVersion(const TEntJwwAttr& attr, int ver, AttrKind kind) {
  TEntJwwAttr a = attr;
  if (ver < kSxfVersion) {
    if (IsLineOrArc(kind) && InRange(a.nPenStyle, 31, 62)) a.nPenStyle = kStandardStyle[a.nPenStyle - 31];
    if (static_cast<int>(kind) <= static_cast<int>(AttrKind::kSolid) && InRange(a.nPenColor, 101, 356)) {
      a.nPenColor = a.nPenColor <= 116 ? kStandardColor[a.nPenColor - 101] : 1;
    }
  }
  // The range checks apply at every version, after the mapping, so a mapped value is checked too.
  a.nPenStyle = CheckedPenStyle(a.nPenStyle, kind);
  a.nPenColor = CheckedPenColor(a.nPenColor, kind);
  if (a.nLayer > kMaxLayer) a.nLayer = 0;
  if (a.nGLayer > kMaxLayer) a.nGLayer = 0;
  // Example: width 40000 is stored as 0, width 30000 stays.
  if (a.nPenWidth > kMaxPenWidth) a.nPenWidth = 0;
  return a;
}

namespace {

// Each record in file order, for both directions. Io reads into the fields or writes
// them; Rec<T> is T for reading and const T for writing. Where the writer repairs a value
// or the reader derives one, Io has its own operation for it; Default sets a field the
// file does not store (reading only).
template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwLine>& line) {
  // Every record starts with its attribute; the fields follow in file order.
  io.Attr(line.att, AttrKind::kLine);
  for (auto* v : {&line.start_x, &line.start_y, &line.end_x, &line.end_y}) io.Dbl(*v);
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwEnko>& arc) {
  io.Attr(arc.att, AttrKind::kEnko);
  for (auto* v : {&arc.start_x, &arc.start_y, &arc.dHankei, &arc.radKaishiKaku, &arc.radEnkoKaku, &arc.radKatamukiKaku,
                  &arc.dHenpeiRitsu}) {
    io.Dbl(*v);
  }
  io.Card(arc.bZenEnFlg);
}

// point_scale: dBairitsu of a point stored without its tail.
template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwTen>& point, double point_scale) {
  io.Attr(point.att, AttrKind::kTen);
  io.Dbl(point.start_x);
  io.Dbl(point.start_y);
  io.Card(point.bKariten);
  // The writer tests the record's own style rather than the repaired one. That agrees with what it
  // stores: 100 survives the check, and every other style is written as some other value, with no
  // tail in either direction.
  if (point.att.nPenStyle == kPointWithCode) {
    io.Card(point.nCode);
    io.Dbl(point.radKaitenKaku);
    io.Dbl(point.dBairitsu);
  } else {
    io.Default(point.nCode, 0u);
    io.Default(point.radKaitenKaku, 0.0);
    // Entity points take the caller's scale; dimension points take 0.
    io.Default(point.dBairitsu, point_scale);
  }
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwMoji>& text, bool in_dimension) {
  io.Attr(text.att, AttrKind::kMoji);
  for (auto* v : {&text.start_x, &text.start_y, &text.end_x, &text.end_y}) io.Dbl(*v);
  io.Card(text.nMojiShu);
  // The reader repairs sizes and the writer passes them through LimitTextSize.
  io.TextSize(text.dSizeX);
  io.TextSize(text.dSizeY);
  io.TextSpacing(text.dKankaku);
  io.Dbl(text.degKakudo);
  io.Str(text.strFontName);
  // in_dimension matters only when writing; reading treats every text alike.
  io.Text(text.str, in_dimension);
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwSunpo>& dim) {
  io.Attr(dim.att, AttrKind::kSunpo);
  Fields(io, dim.Sen);
  Fields(io, dim.Moji, true);
  // Files from kSxfVersion on store the SXF part after the text.
  if (io.Ver() >= kSxfVersion) {
    io.Word(dim.bSxfMode);
    Fields(io, dim.Ho1);
    Fields(io, dim.Ho2);
    for (auto* point : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) Fields(io, *point, 0.0);
    return;
  }
  // Not stored: auxiliary lines and points on the dimension's own attribute.
  io.Default(dim.bSxfMode, std::uint16_t{0});
  for (auto* line : {&dim.Ho1, &dim.Ho2}) io.Default(*line, TEntJwwLine{.att = dim.att});
  TEntJwwTen point{.att = dim.att};
  point.att.nPenStyle = 0;
  for (auto* p : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) io.Default(*p, point);
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwSolid>& solid) {
  io.Attr(solid.att, AttrKind::kSolid);
  for (auto* v : {&solid.start_x, &solid.start_y, &solid.end_x, &solid.end_y, &solid.DPoint2_x, &solid.DPoint2_y,
                  &solid.DPoint3_x, &solid.DPoint3_y}) {
    io.Dbl(*v);
  }
  // CheckedPenColor keeps 10 for solids, so the stored colour and the presence of Color agree.
  if (solid.att.nPenColor == kOwnSolidColor) {
    io.Card(solid.Color);
  } else {
    io.Default(solid.Color, 0u);
  }
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwwBlock>& block) {
  io.Attr(block.att, AttrKind::kBlock);
  for (auto* v :
       {&block.DPKijunTen_x, &block.DPKijunTen_y, &block.dBairitsuX, &block.dBairitsuY, &block.radKaitenKaku}) {
    io.Dbl(*v);
  }
  // The writer stores the number Change gives; the reader keeps the number as stored.
  io.BlockNumber(block.nNumber);
}

// The definition's fields before its members; position counts from 1.
template <class Io>
void HeadFields(const Io& io, typename Io::template Rec<TEntJwwBlockDef>& def, std::uint32_t position) {
  // position feeds Time only, which takes it as dtime when the time is in the long form.
  io.Attr(def.att, AttrKind::kBlockDef);
  io.BlockNumber(def.nNumber);
  io.Card(def.bRefferd);
  io.Time(def.dtime, position);
  io.Str(def.strName);
}

// The attribute's fields, for both directions.
template <class Io, class Attr>
void AttrFields(const Io& io, Attr& a) {
  // 4 + 1 + 2 + 2 + 2 + 2 bytes, plus 2 for the pen width from kPenWidthVersion: 13 or 15 bytes,
  // as AttrBytes gives.
  io.Card(a.lGroup);
  io.Byte(a.nPenStyle);
  io.Word(a.nPenColor);
  if (io.Ver() >= kPenWidthVersion) io.Word(a.nPenWidth);
  io.Word(a.nLayer);
  io.Word(a.nGLayer);
  io.Word(a.sFlg);
}

// A bitwise comparison, so -0.0 differs from 0.0 and a NaN matches the same NaN bits.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class FieldReader {
 public:
  template <class T>
  using Rec = T;

  FieldReader(JwwArchiveReader& in, int ver) : ar_(in), in_(in.In()), ver_(ver) {}
  int Ver() const { return ver_; }

  void Byte(std::uint8_t& v) const { v = in_.ReadByte(); }
  void Word(std::uint16_t& v) const { v = in_.ReadWord(); }
  void Card(std::uint32_t& v) const { v = in_.ReadCardinal(); }
  void Dbl(double& v) const { v = in_.ReadDouble(); }
  void Str(std::u16string& s) const { s = ar_.ReadCleanStr(); }
  void Text(std::u16string& s, bool) const { Str(s); }
  // Marks the layout not plain when writing the repaired size back through LimitTextSize would not
  // reproduce the stored bits.
  void TextSize(double& v) const {
    const double stored = in_.ReadDouble();
    v = RepairTextSize(stored);
    if (ar_.Layout() && !SameBits(LimitTextSize(v), stored)) ar_.NotPlain();
  }
  // The writer stores spacing as it is, so any change the repair made marks the layout not plain.
  void TextSpacing(double& v) const {
    const double stored = in_.ReadDouble();
    v = RepairTextSpacing(stored);
    if (ar_.Layout() && !SameBits(v, stored)) ar_.NotPlain();
  }
  void BlockNumber(std::uint32_t& v) const { Card(v); }
  template <class T, class U>
  void Default(T& v, const U& value) const {
    v = value;
  }
  void Attr(TEntJwwAttr& a, AttrKind kind) const {
    // Taken before the fields, so the layout records where the attribute starts.
    const std::size_t position = in_.Position();
    // Files older than kPenWidthVersion do not store a width, which leaves this 0.
    a.nPenWidth = 0;
    AttrFields(*this, a);
    if (PlainLayout* layout = ar_.Layout()) {
      // Not plain when the writer's repair would store something other than what was read.
      if (!(AttrForVersion(a, ver_, kind) == a)) layout->plain = false;
      layout->NoteAttribute(position, static_cast<int>(kind));
    }
  }
  // A time stored in the long form reads as the definition's position.
  void Time(std::uint32_t& v, std::uint32_t position) const {
    // Example: the third definition, when its time is in the long form, gets dtime 3, and the
    // writer later stores 3 in the short form.
    Card(v);
    if (v < kLongTimeFlag) return;
    ar_.NotPlain();
    in_.Skip(kLongTimeBytes);
    v = position;
  }

 private:
  JwwArchiveReader& ar_;
  ByteReader& in_;
  int ver_;
};

class FieldWriter {
 public:
  template <class T>
  using Rec = const T;

  // numbers_ is a reference, so the BlockNumbers passed in must outlive the writer.
  FieldWriter(JwwArchiveWriter& out, int ver, std::int32_t opt, const BlockNumbers& numbers)
      : aw_(out), out_(out.Out()), ver_(ver), opt_(opt), numbers_(numbers) {}
  int Ver() const { return ver_; }

  void Byte(std::uint8_t v) const { out_.PutByte(v); }
  void Word(std::uint16_t v) const { out_.PutWord(v); }
  void Card(std::uint32_t v) const { out_.PutCardinal(v); }
  void Dbl(double v) const { out_.PutDouble(v); }
  // Every string passes through StripLineCodes before it is written.
  void Str(const std::u16string& s) const { aw_.WriteStr(StripLineCodes(s)); }
  // A dimension's text keeps its image references as they are.
  void Text(const std::u16string& s, bool in_dimension) const {
    std::u16string str = StripLineCodes(s);
    aw_.WriteStr(in_dimension ? str : RewriteImageReference(std::move(str), opt_));
  }
  void TextSize(double v) const { Dbl(LimitTextSize(v)); }
  void TextSpacing(double v) const { Dbl(v); }
  // Change gives ref_no for a reachable definition, n for an unreachable one, and 0 when no
  // definition has n.
  void BlockNumber(std::uint32_t v) const { Card(numbers_.Change(v)); }
  template <class T, class U>
  void Default(const T&, const U&) const {}
  void Attr(const TEntJwwAttr& a, AttrKind kind) const {
    // The repaired copy is what gets written; the model's record is unchanged.
    const TEntJwwAttr stored = AttrForVersion(a, ver_, kind);
    AttrFields(*this, stored);
  }
  // The held value goes out in the short form; position is ignored.
  void Time(std::uint32_t v, std::uint32_t) const { Card(v); }

 private:
  JwwArchiveWriter& aw_;
  ByteWriter& out_;
  int ver_;
  std::int32_t opt_;
  const BlockNumbers& numbers_;
};

}  // namespace

// ---- reading ----

void RecordReader::Read(TEntJwwLine& line) { Fields(FieldReader(in_, ver_), line); }
void RecordReader::Read(TEntJwwEnko& arc) { Fields(FieldReader(in_, ver_), arc); }
void RecordReader::Read(TEntJwwTen& point, double point_scale) { Fields(FieldReader(in_, ver_), point, point_scale); }
// Entity-list texts pass in_dimension false, so their image references get rewritten on writing;
// only a dimension's text passes true.
void RecordReader::Read(TEntJwwMoji& text) { Fields(FieldReader(in_, ver_), text, false); }
void RecordReader::Read(TEntJwwSunpo& dim) { Fields(FieldReader(in_, ver_), dim); }
void RecordReader::Read(TEntJwwSolid& solid) { Fields(FieldReader(in_, ver_), solid); }
void RecordReader::Read(TEntJwwBlock& block) { Fields(FieldReader(in_, ver_), block); }
void RecordReader::ReadHead(TEntJwwBlockDef& def, std::uint32_t position) {
  HeadFields(FieldReader(in_, ver_), def, position);
}

// ---- writing ----

void RecordWriter::Write(const TEntJwwLine& line) { Fields(FieldWriter(out_, ver_, opt_, numbers_), line); }
void RecordWriter::Write(const TEntJwwEnko& arc) { Fields(FieldWriter(out_, ver_, opt_, numbers_), arc); }
// The 0.0 scale has no effect when writing, since Default writes nothing.
void RecordWriter::Write(const TEntJwwTen& point) { Fields(FieldWriter(out_, ver_, opt_, numbers_), point, 0.0); }
void RecordWriter::Write(const TEntJwwMoji& text) { Fields(FieldWriter(out_, ver_, opt_, numbers_), text, false); }
void RecordWriter::Write(const TEntJwwSunpo& dim) { Fields(FieldWriter(out_, ver_, opt_, numbers_), dim); }
void RecordWriter::Write(const TEntJwwSolid& solid) { Fields(FieldWriter(out_, ver_, opt_, numbers_), solid); }
void RecordWriter::Write(const TEntJwwBlock& block) { Fields(FieldWriter(out_, ver_, opt_, numbers_), block); }
void RecordWriter::WriteHead(const TEntJwwBlockDef& def) {
  HeadFields(FieldWriter(out_, ver_, opt_, numbers_), def, 0);
}

// 15 bytes with the pen width, 13 without.
std::size_t AttrBytes(int ver) { return ver >= kPenWidthVersion ? 15 : 13; }

namespace {

// Reads an attribute's fields alone.
struct AttrReader {
  // Provides only the operations AttrFields calls.
  ByteReader& in;
  int ver;
  int Ver() const { return ver; }
  void Byte(std::uint8_t& v) const { v = in.ReadByte(); }
  void Word(std::uint16_t& v) const { v = in.ReadWord(); }
  void Card(std::uint32_t& v) const { v = in.ReadCardinal(); }
};

}  // namespace

TEntJwwAttr AttrAt(const std::uint8_t* bytes, int ver) {
  // The reader is bounded to AttrBytes(ver) bytes, so bytes must point at least that many.
  ByteReader in(bytes, AttrBytes(ver));
  TEntJwwAttr a;
  a.nPenWidth = 0;
  AttrFields(AttrReader{in, ver}, a);
  return a;
}

namespace {

// Writes an attribute's fields alone.
struct AttrWriter {
  ByteWriter& out;
  int ver;
  int Ver() const { return ver; }
  void Byte(std::uint8_t v) const { out.PutByte(v); }
  void Word(std::uint16_t v) const { out.PutWord(v); }
  void Card(std::uint32_t v) const { out.PutCardinal(v); }
};

}  // namespace

// Writes the attribute as given, without the AttrForVersion repair that FieldWriter applies.
void PutAttr(ByteWriter& out, const TEntJwwAttr& attr, int ver) { AttrFields(AttrWriter{out, ver}, attr); }

}  // namespace stratomat
