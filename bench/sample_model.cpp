/*
 * Builds a reproducible sample drawing in memory. A linear congruential Sequence drives every
 * choice, and one Sequence is threaded through Attr, Line, Point, Text, Dimension and AddEntity in
 * call order; reordering any call shifts every later value. FillSampleDrawing empties the drawing
 * and names 16 groups and 256 layers. It then fills block definitions with a tenth of the entities
 * and the drawing's own lists with the rest. AddEntity picks each kind from a percentage mix and
 * appends a kind-and-index entry to the matching No list.
 */
#include "sample_model.h"

#include <vector>

#include "util/text.h"

namespace stratomat::bench {
namespace {

// A fixed sequence, so every run generates the same bytes.
class Sequence {
 public:
  // Advances the 64-bit state and returns its top 31 bits (state >> 33), so the result is below
  // 2^31.
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // n must be above zero or the modulo divides by zero. AddEntity guards the one caller whose
  // bound can be zero.
  std::uint32_t Below(std::uint32_t n) { return Next() % n; }
  // Below yields 0..1999999, so coordinates run from 0 to 19999.99 in steps of 0.01.
  double Coordinate() { return static_cast<double>(Below(2000000)) / 100.0; }

 private:
  std::uint64_t state_ = 0x5eed;
};

// Text draws from this list uniformly by index.
const std::u16string kTexts[] = {u"１階平面図 S=1/100",
                                 u"壁芯 W=2,400",
                                 u"仕上げ：ﾋﾞﾆﾙｸﾛｽ貼り",
                                 u"ｺﾝｸﾘｰﾄ t=150 打放し補修の上 塗装",
                                 u"寸法線・引出線",
                                 u"床：フローリング t=12 張り 下地合板 t=12 捨て張り",
                                 u"天井：石膏ボード t=9.5 下地 LGS 目地処理の上 AEP",
                                 u"収納"};

// Groups fall in 0..49, pen styles in 1..5, colours in 1..9, widths in 0, 10 or 20. Layer and
// group layer fall in 0..15, matching the 16 groups and 16 layers per group that FillHeader names.
TEntJwwAttr Attr(Sequence& s) {
  TEntJwwAttr a;
  a.lGroup = s.Below(50);
  a.nPenStyle = static_cast<std::uint8_t>(1 + s.Below(5));
  a.nPenColor = static_cast<std::uint16_t>(1 + s.Below(9));
  a.nPenWidth = static_cast<std::uint16_t>(s.Below(3) * 10);
  a.nLayer = static_cast<std::uint16_t>(s.Below(16));
  a.nGLayer = static_cast<std::uint16_t>(s.Below(16));
  return a;
}

TEntJwwLine Line(Sequence& s) {
  TEntJwwLine l{Attr(s)};
  l.start_x = s.Coordinate();
  l.start_y = s.Coordinate();
  l.end_x = s.Coordinate();
  l.end_y = s.Coordinate();
  return l;
}

// Coded points get pen style 100, a code of 1..4, an angle and a scale; plain points get style 1
// and only coordinates.
TEntJwwTen Point(Sequence& s, bool coded) {
  TEntJwwTen p{Attr(s)};
  p.att.nPenStyle = coded ? 100 : 1;
  p.start_x = s.Coordinate();
  p.start_y = s.Coordinate();
  if (coded) {
    p.nCode = 1 + s.Below(4);
    p.radKaitenKaku = 0.5;
    p.dBairitsu = 1;
  }
  return p;
}

TEntJwwMoji Text(Sequence& s) {
  TEntJwwMoji m{Attr(s)};
  m.start_x = s.Coordinate();
  m.start_y = s.Coordinate();
  m.end_x = m.start_x + 30;
  m.end_y = m.start_y;
  m.nMojiShu = 1 + s.Below(10);
  m.dSizeX = m.dSizeY = 3.5;
  m.dKankaku = 0;
  m.strFontName = u"ＭＳ ゴシック";
  m.str = kTexts[s.Below(std::size(kTexts))];
  return m;
}

// The dimension's text string is replaced by a number 0..9999. Its four points are all coded.
TEntJwwSunpo Dimension(Sequence& s) {
  TEntJwwSunpo d{Attr(s)};
  d.Sen = Line(s);
  d.Moji = Text(s);
  d.Moji.str = IntToText(static_cast<int>(s.Below(10000)));
  d.bSxfMode = 1;
  d.Ho1 = Line(s);
  d.Ho2 = Line(s);
  d.Te1 = Point(s, true);
  d.Te2 = Point(s, true);
  d.Kt1 = Point(s, true);
  d.Kt2 = Point(s, true);
  return d;
}

// Appends one entity of a kind drawn from the mix to a list (the drawing's or a
// definition's); definitions receives insertions of numbers below `numbers`.
template <class No, class Lines, class Arcs, class Points, class Texts, class Dims, class Solids, class Blocks>
void AddEntity(Sequence& s, std::uint32_t numbers, No& no, Lines& lines, Arcs& arcs, Points& points, Texts& texts,
               Dims& dims, Solids& solids, Blocks& blocks) {
  const std::uint32_t pick = s.Below(100);
  auto push = [&](auto& array, auto&& record, JwwEntType type) {
    // The index is taken before push_back, so it equals the new record's position in its array.
    no.push_back(TEntJwwNo{type, static_cast<std::int32_t>(array.size())});
    array.push_back(record);
  };
  if (pick < 38) {
    push(lines, Line(s), kEntLine);
  } else if (pick < 48) {
    TEntJwwEnko e{Attr(s)};
    e.start_x = s.Coordinate();
    e.start_y = s.Coordinate();
    e.dHankei = 1 + s.Below(100);
    // An angle of 2π with bZenEnFlg set and ratio 1 makes each arc a full circle.
    e.radEnkoKaku = 6.283185307179586;
    e.dHenpeiRitsu = 1;
    e.bZenEnFlg = 1;
    push(arcs, e, kEntEnko);
  } else if (pick < 53) {
    push(points, Point(s, pick == 52), kEntTen);
  } else if (pick < 77) {
    push(texts, Text(s), kEntMoji);
  } else if (pick < 89) {
    push(dims, Dimension(s), kEntSunpo);
  } else if (pick < 96 || numbers == 0) {
    TEntJwwSolid so{Attr(s)};
    so.start_x = s.Coordinate();
    so.start_y = s.Coordinate();
    so.end_x = so.DPoint2_x = so.DPoint3_x = s.Coordinate();
    so.end_y = so.DPoint2_y = so.DPoint3_y = s.Coordinate();
    push(solids, so, kEntSolid);
  } else {
    TEntJwwBlock b{Attr(s)};
    b.DPKijunTen_x = s.Coordinate();
    b.DPKijunTen_y = s.Coordinate();
    b.dBairitsuX = b.dBairitsuY = 1;
    b.nNumber = s.Below(numbers);
    push(blocks, b, kEntBlock);
  }
}

void FillHeader(TJwwData& d) {
  d.Enthd.strMemo = u"ベンチマーク用の図面";
  d.EntLgrp.resize(16);
  d.EntLay.resize(256);
  for (int g = 0; g < 16; ++g) {
    d.EntLgrp[g].anGLay = 2;
    d.EntLgrp[g].adScale = 100;
    d.EntLgrp[g].aStrGLayName = u"グループ" + IntToText(g);
  }
  for (int i = 0; i < 256; ++i) {
    d.EntLay[i].aanLay = 2;
    d.EntLay[i].aStrLayName = u"レイヤ" + IntToText(i);
  }
}

}  // namespace

void FillSampleDrawing(TJwwData& drawing, std::size_t entities) {
  drawing.DataFree();
  FillHeader(drawing);
  Sequence s;
  // A tenth of the entities are members of definitions of about 50 members each; a
  // definition inserts only definitions after it, so the nesting has no cycle.
  const std::size_t members = entities / 10;
  // Example: 1234 entities give 123 members and 3 definitions holding 50, 50 and 23. 20000
  // entities give 41 definitions, the last one empty, because 2000 % 50 is 0.
  const std::size_t defs = members / 50 + 1;
  drawing.EntBlockDef.resize(defs);
  for (std::size_t i = 0; i < defs; ++i) {
    TEntJwwBlockDef& def = drawing.EntBlockDef[i];
    def.att = Attr(s);
    // Numbers descend: with 3 definitions they are 2, 1, 0. The definition numbered 0 gets a bound
    // of zero, so it holds no insertions.
    def.nNumber = static_cast<std::uint32_t>(defs - 1 - i);
    def.strName = u"部品" + IntToText(static_cast<int>(i));
    // The last definition takes the remainder; every other definition takes 50.
    const std::size_t count = i == defs - 1 ? members % 50 : 50;
    for (std::size_t k = 0; k < count; ++k) {
      AddEntity(s, def.nNumber, def.mNo, def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mSolid,
                def.mBlock);
    }
  }
  // Insertions refer to the upper nine tenths of the numbers, so some definitions stay
  // unreachable unless nested ones insert them.
  const std::uint32_t inserted = static_cast<std::uint32_t>(defs - defs / 10);
  // Starts at members, so the definitions' members and the drawing's own entities add up to
  // exactly entities.
  for (std::size_t k = members; k < entities; ++k) {
    AddEntity(s, inserted, drawing.EntNo, drawing.EntLine, drawing.EntEnko, drawing.EntTen, drawing.EntMoji,
              drawing.EntSunpo, drawing.EntSolid, drawing.EntBlock);
  }
  // The shift waits until generation is done because Below draws from 0 upward. Example: 41
  // definitions give a bound of 37 and a shift of 4, so insertions refer to 4..40. Numbers 0..3
  // are reached only by nesting. With fewer than 10 definitions the shift is 0. Only the drawing's
  // own insertions are shifted, not those inside definitions.
  for (TEntJwwBlock& b : drawing.EntBlock) b.nNumber += static_cast<std::uint32_t>(defs / 10);
  // Called last, once every insertion number is final.
  drawing.MakeBlockTree();
}

}  // namespace stratomat::bench
