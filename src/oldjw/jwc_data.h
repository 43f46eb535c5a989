#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "oldjw/jwc_types.h"
#include "oldjw/dos_layout_parts.h"
#include "oldjw/old_model_reading.h"
#include "util/byte_reader.h"
#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// Header of a DOS drawing. Fields not commented are carried unchanged.
struct TEntJwcHeader {
  std::u16string jwID;  // begins with the signature "jw_cad(c)data......."
  std::u16string comment1, comment2;
  bool scaleF = true;  // layer-group scales stored as Singles (else Words); set from jwID
  std::int32_t lineCount = 0, arcCount = 0, mojiCount = 0, tenCount = 0;
  std::int32_t vtenCount = 0;  // temporary points in use: entries 1..vtenCount of EntVten
  std::int32_t curFno = 0, curMfno = 0, curMlcol = 0, curMpcol = 0;
  float wLayScale = 0;
  std::int32_t wLayNo = 0;
  std::int32_t psize = 0;  // paper size
  std::int32_t lcol = 0, ltyp = 0;
  float plotOrgX = 0, plotOrgY = 0, lpitch1 = 0, lpitch2 = 0;
  std::int32_t drawtime = 0;
  std::array<std::int32_t, 6> penWidth{};  // pens 1 to 6
  float gridX = 0, gridY = 0, gridOrgX = 0, gridOrgY = 0, gridScale = 0;
  std::int32_t drawWidth = 0;  // file units across the paper's long side
  std::int32_t flgPthin = 0;
  float mvDist = 0, mtDist = 0, arLen = 0, arAng = 0;
  std::int32_t locMR = 0, flgMconma = 0, flgMzeros = 0, typLside = 0, mvUnit = 0, mvKeta = 0;
  float sOfsetXL = 0, sOfsetXM = 0, sOfsetXR = 0, sOfsetYD = 0, sOfsetYM = 0, sOfsetYT = 0;
  std::int32_t s1len = 0, sOrgXm = 0, sOrgYm = 0;
  float dlinDistB = 0;
  std::array<float, 5> dlinDist{};  // distances 1 to 5
  float svScrnOX = 0, svScrnOY = 0, svScrnScl = 0;
  std::int32_t sBufAdr1 = 0, sBufAdr2 = 0;  // text area: start and end address (segment * 16 + offset)
  float subZm0X = 0, subZm0Y = 0, subZm0S = 0, subZm1X = 0, subZm1Y = 0, subZm1S = 0, subZm2X = 0, subZm2Y = 0,
        subZm2S = 0, subZm3X = 0, subZm3Y = 0, subZm3S = 0, subZm4X = 0, subZm4Y = 0, subZm4S = 0;
  float hiIdo = 0, hiHi = 0, hiTaka = 0;
  std::int32_t flgHok = 0, flg25Dm = 0;
  std::vector<std::u16string> para;  // slot texts while a header line is read; empty otherwise
  float dataUnit = 0;                // millimetres per file unit, from psize and drawWidth
  bool operator==(const TEntJwcHeader&) const = default;
};

// A DOS drawing (.jwc) in memory. Each file operation answers false on any failure and
// keeps the reason in LastFailure(); none throws.
class TJwcData : public OldModelReading<TJwcData> {
 public:
  // FileCheck, FileHeaderIn, FileIn and LastFailure come from OldModelReading.
  static constexpr const char* kHeaderErrorText = "JWC-Header Error";
  static const std::u16string& Signature();
  static constexpr int kVtenEntries = 101;     // entry 0 is carried but is not a point
  static constexpr int kMojiTypeEntries = 12;  // entries 0 to 10 are in the file
  static constexpr int kLayerGroups = 16;
  static constexpr int kLayers = 256;  // indexed group * 16 + layer

  TJwcData() { DataInit(); }

  // Empties the model and gives the header its initial values.
  void DataInit();
  void DataFree() { DataInit(); }

  // Writes the model as a drawing onto sink and flushes it; the caller owns what reached
  // the sink before a failure. Stores back the prepared texts, the cleaned names and the
  // new sBufAdr2. Fails, writing nothing, when a header line cannot hold its values or
  // the texts do not fit one segment.
  [[nodiscard]] bool FileOut(ByteSink& sink);

  static constexpr std::size_t kHeaderSize = 800;

  std::int32_t lineN = 0, arcN = 0, mojiN = 0, tenN = 0;  // entities held, counted while reading
  TEntJwcHeader Enthd;
  std::vector<TEntJwcVten> EntVten;
  std::vector<TEntJwcMojiType> EntMjtp;
  std::vector<TEntJwcLayerGroup> EntLgrp;
  std::vector<TEntJwcLayer> EntLay;
  std::vector<TEntJwcLine> EntLine;
  std::vector<TEntJwcArc2> EntArc;
  std::vector<TEntJwcMoji2> EntMoji;
  std::vector<TEntJwcTen> EntTen;
  double myMinWx = 0, myMinWy = 0, myMaxWx = 0, myMaxWy = 0;  // extents for drawing operations

 private:
  friend class OldModelReading<TJwcData>;
  struct OutPlan;

  void ReadHeader(ByteReader& reader);
  void ReadBody(ByteReader& reader);
  OutPlan PlanOut();
  void WriteBody(ByteWriter& writer, const OutPlan& plan);
};

}  // namespace stratomat
