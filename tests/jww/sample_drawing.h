#pragma once

// A drawing with every entity kind and block definitions, built from the layouts for
// any version. Its values are ones the writer keeps, so that reading and writing it in
// its own version gives back the same bytes apart from the documented normalisations.

#include <functional>
#include <string>

#include "jww/archive_builder.h"

namespace stratomat::testing {

struct SampleOptions {
  int ver = 600;
  bool all_wide = false;         // every string in UTF-16 form
  bool one_wide = false;         // one text in UTF-16 form, the rest ANSI
  bool unreachable_def = true;   // a last block definition that nothing inserts
  bool images = false;           // version 700: the image section holds kImageA and kImageB
  bool referenced_image_only = false;  // the section holds kImageA only (as written back)
  std::size_t layer_name_length = 0;  // when set, every layer name is that many 'n'
  bool pen_width = true;  // attributes from 351 on carry a pen width other than 0
};

inline const std::u16string kSampleMemo = u"図面のメモ\r\n二行目";
inline const std::u16string kSampleText = u"日本語の文字";
inline const std::u16string kWideText = u"Ω UTF-16 ✓";
inline constexpr double kSampleLastHeaderValue = 987.125;
inline constexpr std::int32_t kSampleZumen = 3;
// Bound images: A is referred to by a text, B by none.
inline const std::u16string kImageA = u"A.JPG";
inline const std::u16string kImageB = u"B.PNG";
inline const std::u16string kImageRefText = u"^@BM%temp%a.jpg,100,50";
inline constexpr int kImageASize = 1000;
inline constexpr int kImageBSize = 10;

inline Bytes ImageBytes(int size, std::uint8_t seed) {
  Bytes b(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

// Header rows of the drawing format, version b.ver(), with values the writer keeps.
inline void SampleHeader(ArchiveBuilder& b, std::size_t layer_name_length = 0) {
  const int v = b.ver();
  int n = 100;
  double x = 0.25;
  auto ints = [&](int count) {
    for (int i = 0; i < count; ++i) b.Int(n++);
  };
  auto dbls = [&](int count) {
    for (int i = 0; i < count; ++i) b.Dbl(x += 1.0);
  };
  b.Str(kSampleMemo);
  b.Int(kSampleZumen).Int(5);
  for (int g = 0; g < 16; ++g) {
    b.Int(2).Int(g).Dbl(g + 1.0).Int(0);
    ints(32);
  }
  b.Fill(56, 0x20);
  ints(5);
  b.Fill(4, 0);
  b.Int(1);  // nMaxDrawWid
  dbls(3);
  ints(2);
  dbls(5);
  for (int i = 0; i < 256; ++i) {
    if (layer_name_length > 0) {
      b.Str(std::u16string(layer_name_length, u'n'));
    } else {
      b.Str(i % 17 == 0 ? u"壁" : u"L" + std::u16string(1, u'A' + i % 26));
    }
  }
  for (int g = 0; g < 16; ++g) b.Str(g == 1 ? u"平面図" : u"");
  dbls(2);
  ints(1);
  dbls(1);
  if (v >= 300) dbls(2);
  ints(1);
  dbls(6);
  if (v >= 231) {
    for (int i = 0; i < 8; ++i) {
      dbls(3);
      b.Int(i);
    }
    dbls(3);
    ints(1);
    dbls(3);
    ints(1);
  } else {
    dbls(12);
  }
  dbls(11);
  for (int i = 0; i < 10; ++i) b.Int(0x102030 * i).Int(1 + i);                // screen pens
  for (int i = 0; i < 10; ++i) b.Int(i == 0 ? 0xFFFFFF : 0x10 * i).Int(5 * i + 1).Dbl(0.5);  // print pens
  ints(32 + 25 + 16);
  ints(10);
  b.Int(v >= 600 ? 61 : 1);  // nPrtDpi 6 with nPrtDispOnlyNonDraw 1
  if (v >= 223) {
    ints(5);
    dbls(5);
  }
  if (v >= 225) dbls(4);
  if (v >= 230) ints(2);
  if (v >= 420) {
    // From pen 17 on the writer stores the screen colour as the print colour.
    for (int i = 0; i < 257; ++i) b.Int(0x111111 + i).Int(n++);
    for (int i = 0; i < 257; ++i) {
      std::int32_t color = 0x111111 + i;
      b.Str(i == 3 ? u"赤" : u"C" + std::u16string(1, u'a' + i % 26)).Int(color).Int(2).Dbl(0.75);
    }
    for (int i = 0; i < 33; ++i) b.Int(0x0F0F0F0F).Int(8).Int(1).Int(8);
    for (int i = 0; i < 33; ++i) {
      b.Str(u"T" + std::u16string(1, u'a' + i % 26)).Int(2 * (1 + i % 4));
      dbls(10);
    }
  }
  for (int i = 0; i < 10; ++i) b.Dbl(2.5 + i).Dbl(3.0 + i).Dbl(0.5).Int(i);
  b.Dbl(2.5).Dbl(2.5).Dbl(0.0);
  ints(2);
  dbls(2);
  ints(1);
  dbls(5);
  b.Dbl(kSampleLastHeaderValue);
}

// The entity list and the block-definition list.
inline void SampleLists(ArchiveBuilder& b, const SampleOptions& o) {
  const int v = b.ver();
  const bool sxf = v >= 420;
  AttrSpec line{.group = 7, .style = 2, .color = 3, .width = 0, .layer = 1, .glayer = 2, .flags = 0x10};
  if (v >= 351 && o.pen_width) line.width = 25;
  AttrSpec extended = line;
  if (sxf) {
    extended.style = 40;
    extended.color = 120;
  }
  AttrSpec plain{.layer = 4, .glayer = 5};
  PointSpec point{.att = {.style = 1, .layer = 3, .glayer = 3}, .x = 1.5, .y = 2.5};
  PointSpec coded{.att = {.style = 100, .color = 2, .layer = 6}, .x = 3, .y = 4, .code = 7, .angle = 0.5, .scale = 2};
  TextSpec text{.att = {.color = 5, .layer = 0xA, .glayer = 0xF}, .x1 = 10, .y1 = 20, .x2 = 50, .y2 = 20,
                .text = kSampleText};
  TextSpec wide = text;
  wide.text = kWideText;
  wide.wide_text = o.one_wide;
  TextSpec dim_text{.att = {.color = 2}, .text = u"100"};
  AttrSpec solid10{.color = 10, .layer = 8};
  AttrSpec solid2{.color = 2, .layer = 9};
  PointSpec aux{.att = {.style = 100, .layer = 1}, .code = 1, .angle = 0, .scale = 1};

  bool image_text = v >= 700 && o.images;
  b.Count(12 + (image_text ? 1 : 0));
  b.Line(line, 0, 0, 100, 50);
  b.Arc(plain, 5, 5, 2.5, 0);
  b.Point(point);
  b.Point(coded);
  b.Text(text);
  b.Dimension(plain, line, dim_text, 1, line, aux);
  b.Solid(solid10, 0x123456);
  b.Solid(solid2, 0);
  b.Block(plain, 30, 40, 0);
  b.Line(extended, 1, 1, 2, 2);
  b.Text(wide);
  b.Block(plain, 60, 40, 0);
  if (image_text) {
    TextSpec ref;
    ref.text = kImageRefText;
    b.Text(ref);
  }

  // Definition 0 inserts definition 1; definition 2, when present, is inserted by none.
  b.Count(o.unreachable_def ? 3 : 2);
  b.BlockDef(plain, 0, 1000, u"部品A", 3);
  b.Line(line, 0, 0, 1, 1);
  b.Text(text);
  b.Block(plain, 0, 0, 1);
  b.BlockDef(plain, 1, 1001, u"部品B", 3);
  b.Arc(plain, 0, 0, 1, 1);
  b.Point(point);
  b.Dimension(plain, line, dim_text, 0, line, aux);
  if (o.unreachable_def) {
    b.BlockDef(plain, 2, 1002, u"未使用", 1);
    b.Line(line, 0, 0, 2, 2);
  }
}

inline void SampleImages(ArchiveBuilder& b, const SampleOptions& o) {
  b.Int(o.referenced_image_only ? 1 : 2);
  b.Str(kImageA).Int(kImageASize);
  Bytes a = ImageBytes(kImageASize, 1);
  b.bytes.insert(b.bytes.end(), a.begin(), a.end());
  if (o.referenced_image_only) return;
  b.Str(kImageB).Int(kImageBSize);
  Bytes c = ImageBytes(kImageBSize, 2);
  b.bytes.insert(b.bytes.end(), c.begin(), c.end());
}

// A drawing with the sample header and whatever lists (and image section) writes.
inline Bytes DrawingWith(int ver, const std::function<void(ArchiveBuilder&)>& lists) {
  ArchiveBuilder b(ver);
  b.Raw("JwwData.").Int(ver);
  SampleHeader(b);
  lists(b);
  return b.bytes;
}

// Where the entity list of the sample drawing begins.
inline std::size_t SampleListsOffset(int ver) {
  return DrawingWith(ver, [](ArchiveBuilder&) {}).size();
}

inline Bytes SampleDrawing(const SampleOptions& o) {
  ArchiveBuilder b(o.ver, o.all_wide);
  b.Raw("JwwData.").Int(o.ver);
  SampleHeader(b, o.layer_name_length);
  SampleLists(b, o);
  if (o.ver >= 700) {
    if (o.images) {
      SampleImages(b, o);
    } else {
      b.Int(0);
    }
  }
  return b.bytes;
}

}  // namespace stratomat::testing
