#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "util/bytes.h"

namespace stratomat::testing {

// Assembles DOS drawings and figures byte by byte from the published layouts, without the
// code under test. Texts are given as the file's own (Shift-JIS) bytes; header lines as
// slot texts; records in file units.

struct RawLine {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint8_t typ = 1, col = 1, lay = 0, flg1 = 0, flg2 = 0, flg3 = 0;
};
struct RawArc {
  float x = 0, y = 0, r = 0;
  std::uint16_t h = 10000;              // flattening * 10000
  std::int32_t st = 0, et = 0, tt = 0;  // degrees * 65536
  std::uint8_t typ = 1, col = 1, lay = 0, flg1 = 0, flg2 = 0, flg3 = 0;
};
struct RawTen {
  float x = 0, y = 0;
  std::uint8_t lay = 0, col = 1, flg1 = 0, flg2 = 0;
};
struct RawMoji {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint16_t word16 = 0, word18 = 0;  // drawing: offset, segment; figure: offset low, high
  std::uint8_t no = 1, lay = 0, flg1 = 0, flg2 = 0;
};

// A header line: slot texts joined by commas, a NUL, blanks, a line feed at byte 199.
Bytes ParaLineBytes(const std::vector<std::string>& slots);

class Assembler {
 public:
  Assembler& Raw(const std::string& bytes);
  Assembler& Field(const std::string& text, std::size_t width, char fill = '\0');
  Assembler& Byte(std::uint8_t v);
  Assembler& Word(std::uint16_t v);
  Assembler& Int(std::int32_t v);
  Assembler& Single(float v);
  Assembler& Append(const Bytes& bytes);
  Bytes bytes;
};

// Block 1 as a DOS program writes it.
Bytes IdBlockBytes(const std::string& id, const std::string& comment1, const std::string& comment2);

struct JwcFile {
  std::string id = "jw_cad(c)data.......a.f.m";
  std::string comment1 = "memo 1", comment2 = "memo 2";
  bool counts_from_records = true;  // slots 0 to 3 of block 2 from the record lists
  std::vector<std::string> block2 = {"0", "0",  "0", "0", "0", "1", "1", "1", "1", "1", "0", "6", "2", "1", "0",   "0",
                                     "5", "10", "0", "1", "2", "3", "4", "5", "6", "5", "5", "0", "0", "0", "518", "0"};
  std::vector<std::string> block3 = {"0.5", "0",   "3",   "15",  "1",   "1", "0", "0", "0", "2",
                                     "0",   "0",   "0",   "0",   "0",   "0", "0", "0", "0", "1000",
                                     "100", "200", "300", "400", "500", "0", "0", "1"};
  std::vector<std::string> block4 = {"6000:0000", "6000:0000", "0", "0", "1", "0", "0",  "1",     "0",   "0", "1",
                                     "0",         "0",         "1", "0", "0", "1", "36", "-23.5", "1.5", "0", "5"};
  std::array<float, 101> vtenX{}, vtenY{};
  std::array<std::uint8_t, 101> vtenLay{};
  std::array<std::uint16_t, 11> mjtpPen{}, mjtpWidth{}, mjtpHeight{}, mjtpDist{};
  std::array<float, 16> groupScales{};  // written as Words when id[22] is not 'f'
  std::array<std::uint8_t, 16> groupSrch{}, groupDisp{}, groupWLay{};
  std::array<std::uint8_t, 256> laySrch{}, layDisp{};
  std::vector<RawLine> lines;
  std::vector<RawArc> arcs;
  std::vector<RawMoji> texts;
  std::string textArea;
  std::vector<RawTen> points;
  std::array<std::string, 256> layerNames;
  std::array<std::string, 16> groupNames;
  std::string trailing;

  JwcFile();
  // Lays the texts out as consecutive zero-ended strings from `address` (segment * 16 +
  // offset): block 4's two addresses, each record's offset and segment, the text area.
  void SetTexts(const std::vector<std::string>& texts, std::uint32_t address);
  bool SingleScales() const { return id.size() > 22 && id[22] == 'f'; }
  // Offset of the first line record.
  std::size_t LinesOffset() const { return SingleScales() ? 2421 : 2389; }
  Bytes Build() const;
};

struct JwkFile {
  std::string id = "jw_cad(c)sym........";
  std::string comment1 = "fig 1", comment2 = "fig 2";
  bool counts_from_records = true;
  std::vector<std::string> block2 = {"0", "0", "0", "0", "1.5", "-2", "0.25", "0", "100"};
  std::vector<RawLine> lines;
  std::vector<RawArc> arcs;
  std::vector<RawTen> points;
  std::vector<RawMoji> texts;
  std::string textArea;
  std::string trailing;

  // Lays the texts out from offset 0; sets strSpace (slot 7).
  void SetTexts(const std::vector<std::string>& texts);
  Bytes Build() const;
};

}  // namespace stratomat::testing
