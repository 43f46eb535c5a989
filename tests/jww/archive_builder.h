#pragma once

// Assembles Jw_cad archives byte by byte from the layouts, independently of the
// project's writer, so that tests check the writer against the layout.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "util/bytes.h"
#include "util/code_page.h"

namespace stratomat::testing {

// Attribute fields in file order; nPenWidth is stored from version 351 on.
struct AttrSpec {
  std::uint32_t group = 0;
  std::uint8_t style = 1;
  std::uint16_t color = 1;
  std::uint16_t width = 0;
  std::uint16_t layer = 0;
  std::uint16_t glayer = 0;
  std::uint16_t flags = 0;
};

struct PointSpec {
  AttrSpec att{};
  double x = 0, y = 0;
  std::uint32_t kariten = 0;
  std::uint32_t code = 0;  // the tail, stored with style 100
  double angle = 0, scale = 0;
};

struct TextSpec {
  AttrSpec att{};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint32_t type = 0;
  double size_x = 3, size_y = 3, spacing = 0, angle = 0;
  std::u16string font = u"ＭＳ ゴシック";
  std::u16string text{};
  bool wide_text = false;  // this text in UTF-16 form even when the rest is ANSI
};

class ArchiveBuilder {
 public:
  // all_wide: every string in UTF-16 form.
  explicit ArchiveBuilder(int ver, bool all_wide = false) : ver_(ver), all_wide_(all_wide) {}

  int ver() const { return ver_; }
  Bytes bytes;

  ArchiveBuilder& Byte(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ArchiveBuilder& Word(std::uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
  ArchiveBuilder& Card(std::uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
  ArchiveBuilder& Int(std::int32_t v) { return Card(static_cast<std::uint32_t>(v)); }
  ArchiveBuilder& Dbl(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Card(static_cast<std::uint32_t>(bits)).Card(static_cast<std::uint32_t>(bits >> 32));
  }
  ArchiveBuilder& Raw(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  ArchiveBuilder& Fill(std::size_t n, std::uint8_t v) {
    bytes.insert(bytes.end(), n, v);
    return *this;
  }

  // Byte length, or 0xFF and a Word length.
  ArchiveBuilder& Length(std::size_t n) { return n < 255 ? Byte(static_cast<std::uint8_t>(n)) : Byte(0xFF).Word(n); }
  ArchiveBuilder& Ansi(const std::u16string& s) {
    Bytes b = TextToAnsiBytes(s);
    Length(b.size());
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  ArchiveBuilder& Wide(const std::u16string& s) {
    Byte(0xFF).Word(0xFFFE).Length(s.size());
    for (char16_t c : s) Word(c);
    return *this;
  }
  ArchiveBuilder& Str(const std::u16string& s, bool wide = false) {
    return wide || all_wide_ ? Wide(s) : Ansi(s);
  }
  ArchiveBuilder& Count(std::uint32_t n) { return n < 0xFFFF ? Word(n) : Word(0xFFFF).Card(n); }

  // Object tag: a new class the first time a name is used, then a reference. The class
  // and every object take the next index of the shared counter.
  ArchiveBuilder& Object(const std::string& cls) {
    auto it = classes_.find(cls);
    if (it == classes_.end()) {
      Word(0xFFFF).Word(static_cast<std::uint16_t>(ver_)).Word(cls.size()).Raw(cls);
      classes_[cls] = counter_++;
    } else if (it->second <= 0x7FFE) {
      Word(0x8000 | it->second);
    } else {
      Word(0x7FFF).Card(it->second | 0x80000000);
    }
    ++counter_;
    return *this;
  }

  ArchiveBuilder& Attr(const AttrSpec& a) {
    Card(a.group).Byte(a.style).Word(a.color);
    if (ver_ >= 351) Word(a.width);
    return Word(a.layer).Word(a.glayer).Word(a.flags);
  }

  // Records without their tags.
  ArchiveBuilder& LineRec(const AttrSpec& a, double x1, double y1, double x2, double y2) {
    return Attr(a).Dbl(x1).Dbl(y1).Dbl(x2).Dbl(y2);
  }
  ArchiveBuilder& PointRec(const PointSpec& p) {
    Attr(p.att).Dbl(p.x).Dbl(p.y).Card(p.kariten);
    if (p.att.style == 100) Card(p.code).Dbl(p.angle).Dbl(p.scale);
    return *this;
  }
  ArchiveBuilder& TextRec(const TextSpec& t) {
    Attr(t.att).Dbl(t.x1).Dbl(t.y1).Dbl(t.x2).Dbl(t.y2).Card(t.type);
    Dbl(t.size_x).Dbl(t.size_y).Dbl(t.spacing).Dbl(t.angle);
    return Str(t.font).Str(t.text, t.wide_text);
  }

  // Whole objects.
  ArchiveBuilder& Line(const AttrSpec& a, double x1, double y1, double x2, double y2) {
    Object("CDataSen");
    return LineRec(a, x1, y1, x2, y2);
  }
  ArchiveBuilder& Arc(const AttrSpec& a, double cx, double cy, double r, std::uint32_t full) {
    Object("CDataEnko").Attr(a).Dbl(cx).Dbl(cy).Dbl(r);
    return Dbl(0.5).Dbl(1.5).Dbl(0.25).Dbl(1.0).Card(full);
  }
  ArchiveBuilder& Point(const PointSpec& p) {
    Object("CDataTen");
    return PointRec(p);
  }
  ArchiveBuilder& Text(const TextSpec& t) {
    Object("CDataMoji");
    return TextRec(t);
  }
  // A dimension; the SXF part (auxiliary lines and points on the given attributes) is
  // stored from version 420 on.
  ArchiveBuilder& Dimension(const AttrSpec& a, const AttrSpec& line, const TextSpec& text, std::uint16_t sxf,
                            const AttrSpec& aux_line, const PointSpec& aux_point) {
    Object("CDataSunpou").Attr(a).LineRec(line, 0, 0, 100, 0).TextRec(text);
    if (ver_ < 420) return *this;
    Word(sxf).LineRec(aux_line, 0, 0, 0, -5).LineRec(aux_line, 100, 0, 100, -5);
    for (int i = 0; i < 4; ++i) PointRec(aux_point);
    return *this;
  }
  ArchiveBuilder& Solid(const AttrSpec& a, std::uint32_t rgb) {
    Object("CDataSolid").Attr(a);
    for (int i = 0; i < 8; ++i) Dbl(i * 10.0);
    if (a.color == 10) Card(rgb);
    return *this;
  }
  ArchiveBuilder& Block(const AttrSpec& a, double x, double y, std::uint32_t number) {
    Object("CDataBlock").Attr(a).Dbl(x).Dbl(y).Dbl(1.0).Dbl(1.0).Dbl(0.0);
    return Card(number);
  }
  // A block definition up to its member count; the members follow.
  ArchiveBuilder& BlockDef(const AttrSpec& a, std::uint32_t number, std::uint32_t dtime, const std::u16string& name,
                           std::uint32_t members) {
    Object("CDataList").Attr(a).Card(number).Card(0).Card(dtime);
    return Str(name).Count(members);
  }

 private:
  int ver_;
  bool all_wide_;
  std::map<std::string, std::uint32_t> classes_;
  std::uint32_t counter_ = 1;
};

}  // namespace stratomat::testing
