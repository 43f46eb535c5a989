/*
 * Turns in-memory descriptions of DOS drawing (JwcFile) and figure (JwkFile) files into the exact
 * bytes a reader would see. Assembler collects little-endian bytes in its public `bytes` vector
 * through chainable calls, and the Put helpers write each record kind field by field in a fixed
 * order. Build copies block 2, may overwrite its first four count slots from the record vectors,
 * then appends the id block, header lines, tables, records, the text area and `trailing` in file
 * order. SetTexts should run before Build, since it fills the text records' positions and the text
 * area that Build copies as is.
 */
#include "old_file_builder.h"

#include <cstring>

namespace stratomat::testing {
namespace {

// Writes one line record: four 4-byte floats, then six single bytes, 22 bytes in all; this field
// order is the record layout a reader sees.
void PutLine(Assembler& a, const RawLine& l) {
  a.Single(l.x1).Single(l.y1).Single(l.x2).Single(l.y2);
  a.Byte(l.typ).Byte(l.col).Byte(l.lay).Byte(l.flg1).Byte(l.flg2).Byte(l.flg3);
}

// Writes an arc record: three floats, the 16-bit h, three 32-bit angles, then six bytes, so 12 + 2
// + 12 + 6 = 32 bytes.
void PutArc(Assembler& a, const RawArc& c) {
  a.Single(c.x).Single(c.y).Single(c.r).Word(c.h).Int(c.st).Int(c.et).Int(c.tt);
  a.Byte(c.typ).Byte(c.col).Byte(c.lay).Byte(c.flg1).Byte(c.flg2).Byte(c.flg3);
}

// Writes a point record: two floats and four bytes, 12 bytes.
void PutTen(Assembler& a, const RawTen& t) {
  a.Single(t.x).Single(t.y).Byte(t.lay).Byte(t.col).Byte(t.flg1).Byte(t.flg2);
}

// Writes a text record: four floats, two 16-bit words and four bytes, 24 bytes; word16 and word18
// locate its string in the text area.
void PutMoji(Assembler& a, const RawMoji& m) {
  a.Single(m.x1).Single(m.y1).Single(m.x2).Single(m.y2).Word(m.word16).Word(m.word18);
  a.Byte(m.no).Byte(m.lay).Byte(m.flg1).Byte(m.flg2);
}

// Formats a value as at least four uppercase hex digits, zero-padded; larger values get more
// digits, e.g. 0x12345 gives "12345".
std::string Hex4(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

}  // namespace

// Joins the slots with commas and adds a NUL, blank padding and a line feed, giving a 200-byte
// line: {"1","2"} becomes "1,2", NUL, 195 blanks, '\n'.
Bytes ParaLineBytes(const std::vector<std::string>& slots) {
  std::string line;
  for (std::size_t i = 0; i < slots.size(); ++i) line += (i ? "," : "") + slots[i];
  line.push_back('\0');
  // resize also cuts a line longer than 199 bytes, and the NUL goes with it.
  line.resize(199, ' ');
  line.push_back('\n');
  return Bytes(line.begin(), line.end());
}

Assembler& Assembler::Raw(const std::string& s) {
  bytes.insert(bytes.end(), s.begin(), s.end());
  return *this;
}
// Writes exactly `width` bytes: the text is cut to width or padded with `fill`, e.g. Field("ab",
// 4) gives 'a', 'b', 0, 0.
Assembler& Assembler::Field(const std::string& text, std::size_t width, char fill) {
  std::string f = text.substr(0, width);
  f.resize(width, fill);
  return Raw(f);
}
Assembler& Assembler::Byte(std::uint8_t v) {
  bytes.push_back(v);
  return *this;
}
// Low byte first; Int and Single build on this, so every multibyte value is written little-endian.
Assembler& Assembler::Word(std::uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
// The cast to unsigned keeps the two's-complement bits, so -1 is written as four 0xFF bytes.
Assembler& Assembler::Int(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  return Word(u & 0xFFFF).Word(u >> 16);
}
// Copies the float's IEEE bit pattern and writes it as a 32-bit value, so 1.0f becomes 00 00 80
// 3F.
Assembler& Assembler::Single(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return Int(static_cast<std::int32_t>(bits));
}
Assembler& Assembler::Append(const Bytes& b) {
  bytes.insert(bytes.end(), b.begin(), b.end());
  return *this;
}

// Block 1: the id and the two comments, cut or NUL-padded to 40, 32 and 32 bytes, then 95 blanks
// and a line feed, 200 bytes in all.
Bytes IdBlockBytes(const std::string& id, const std::string& comment1, const std::string& comment2) {
  Assembler a;
  a.Field(id, 40).Field(comment1, 32).Field(comment2, 32).Field("", 95, ' ').Raw("\n");
  return a.bytes;
}

// Fills the four 11-entry mjtp tables: pen i % 6 + 1 (1 to 6, repeating), width and height 20 + 5i
// (20 to 70), dist 5. Each of the 16 groups gets scale 100, groupDisp 1 and a groupWLay equal to
// its index.
JwcFile::JwcFile() {
  for (int i = 0; i < 11; ++i) {
    mjtpPen[i] = static_cast<std::uint16_t>(i % 6 + 1);
    mjtpWidth[i] = mjtpHeight[i] = static_cast<std::uint16_t>(20 + 5 * i);
    mjtpDist[i] = 5;
  }
  for (int g = 0; g < 16; ++g) {
    groupScales[g] = 100;
    groupDisp[g] = 1;
    groupWLay[g] = static_cast<std::uint8_t>(g);
  }
}

// Splits `address` into segment address / 16 and offset address % 16, so 0x60000 gives 6000:0000.
// Each record gets the segment and the offset plus the string's start in the area; block4 gets the
// start and end addresses.
void JwcFile::SetTexts(const std::vector<std::string>& strings, std::uint32_t address) {
  std::uint32_t segment = address / 16;
  std::uint32_t offset = address % 16;
  block4[0] = Hex4(segment) + ":" + Hex4(offset);
  texts.resize(strings.size());
  textArea.clear();
  for (std::size_t i = 0; i < strings.size(); ++i) {
    // Each string starts after the previous one's NUL: "A" and "BC" at offset 0 get offsets 0 and
    // 2, and the area holds "A", NUL, "BC", NUL.
    texts[i].word16 = static_cast<std::uint16_t>(offset + textArea.size());
    texts[i].word18 = static_cast<std::uint16_t>(segment);
    textArea += strings[i];
    textArea.push_back('\0');
  }
  // The end offset is not folded back into the segment: the example above ends at 6000:0006.
  block4[1] = Hex4(segment) + ":" + Hex4(static_cast<std::uint32_t>(offset + textArea.size()));
}

// Works on a copy of block2, so a const builder can still set the counts. Slots 0 to 3 take the
// line, arc, text and point counts, so block2 needs at least four entries.
Bytes JwcFile::Build() const {
  std::vector<std::string> b2 = block2;
  if (counts_from_records) {
    b2[0] = std::to_string(lines.size());
    b2[1] = std::to_string(arcs.size());
    b2[2] = std::to_string(texts.size());
    b2[3] = std::to_string(points.size());
  }
  Assembler a;
  a.Append(IdBlockBytes(id, comment1, comment2)).Append(ParaLineBytes(b2));
  a.Append(ParaLineBytes(block3)).Append(ParaLineBytes(block4));
  // The tables have fixed sizes, so only the scale width moves the first line record: floats add
  // 16 × 2 = 32 bytes.
  for (float v : vtenX) a.Single(v);
  for (float v : vtenY) a.Single(v);
  for (auto v : vtenLay) a.Byte(v);
  for (const auto* table : {&mjtpPen, &mjtpWidth, &mjtpHeight, &mjtpDist}) {
    for (auto v : *table) a.Word(v);
  }
  // Unless id[22] is 'f', each scale is truncated to a 16-bit word, e.g. 100.7 is written as 100.
  for (float v : groupScales) {
    if (SingleScales()) {
      a.Single(v);
    } else {
      a.Word(static_cast<std::uint16_t>(v));
    }
  }
  for (auto v : groupSrch) a.Byte(v);
  for (auto v : laySrch) a.Byte(v);
  for (auto v : groupDisp) a.Byte(v);
  for (auto v : layDisp) a.Byte(v);
  for (auto v : groupWLay) a.Byte(v);
  for (const auto& l : lines) PutLine(a, l);
  for (const auto& c : arcs) PutArc(a, c);
  for (const auto& m : texts) PutMoji(a, m);
  // In a drawing, the text area sits between the text records and the points, with no padding.
  a.Raw(textArea);
  for (const auto& t : points) PutTen(a, t);
  // 256 layer names in 8-byte fields and 16 group names in 16-byte fields, NUL-padded.
  for (const auto& n : layerNames) a.Field(n, 8);
  for (const auto& n : groupNames) a.Field(n, 16);
  a.Raw(trailing);
  return a.bytes;
}

// Figure texts use plain 32-bit area offsets, split into word16 (low) and word18 (high) and
// counted from 0; block2[7] gets the area size, every NUL included.
void JwkFile::SetTexts(const std::vector<std::string>& strings) {
  texts.resize(strings.size());
  textArea.clear();
  for (std::size_t i = 0; i < strings.size(); ++i) {
    texts[i].word16 = static_cast<std::uint16_t>(textArea.size());
    texts[i].word18 = static_cast<std::uint16_t>(textArea.size() >> 16);
    textArea += strings[i];
    textArea.push_back('\0');
  }
  block2[7] = std::to_string(textArea.size());
}

// No header tables here: block 1, block 2, then lines, arcs, points and texts, then the text area.
// Count slots 2 and 3 hold points and then texts, the reverse of the drawing order.
Bytes JwkFile::Build() const {
  std::vector<std::string> b2 = block2;
  if (counts_from_records) {
    b2[0] = std::to_string(lines.size());
    b2[1] = std::to_string(arcs.size());
    b2[2] = std::to_string(points.size());
    b2[3] = std::to_string(texts.size());
  }
  Assembler a;
  a.Append(IdBlockBytes(id, comment1, comment2)).Append(ParaLineBytes(b2));
  for (const auto& l : lines) PutLine(a, l);
  for (const auto& c : arcs) PutArc(a, c);
  for (const auto& t : points) PutTen(a, t);
  for (const auto& m : texts) PutMoji(a, m);
  a.Raw(textArea);
  a.Raw(trailing);
  return a.bytes;
}

}  // namespace stratomat::testing
