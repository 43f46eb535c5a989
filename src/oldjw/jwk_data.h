#pragma once

#include <cstdint>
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

// Header of a DOS figure. Fields not commented are carried unchanged.
struct TEntJwkHeader {
  std::u16string jwID;  // begins with the signature "jw_cad(c)sym........"
  std::u16string comment1, comment2;
  std::int32_t lineCount = 0, arcCount = 0, tenCount = 0, mojiCount = 0;
  float org_x = 0, org_y = 0;
  float dispScale = 0;
  std::int32_t strSpace = 0;         // bytes of the text area
  float scale = 0;                   // 1e-14 or less reads as 1.0
  std::vector<std::u16string> para;  // slot texts while the header line is read; empty otherwise
  bool operator==(const TEntJwkHeader&) const = default;
};

// A DOS figure (.jwk) in memory: lines, arcs, points and texts at the file's own
// coordinates. Each file operation answers false on any failure and keeps the reason in
// LastFailure(); none throws.
class TJwkData : public OldModelReading<TJwkData> {
 public:
  // FileCheck, FileHeaderIn, FileIn and LastFailure come from OldModelReading.
  static constexpr const char* kHeaderErrorText = "JWK-Header Error";
  static const std::u16string& Signature();
  static constexpr int kMojiTypeEntries = 12;

  TJwkData() { DataInit(); }

  // Empties the model and gives it the default text types.
  void DataInit();
  // Empties the model, text types included.
  void DataFree();

  // Writes the model as a figure onto sink and flushes it; the caller owns what reached
  // the sink before a failure. Stores back the prepared texts and the new strSpace. Fails,
  // writing nothing, when the header line cannot hold its values or a text would start
  // beyond the reach of its 16-bit offset.
  [[nodiscard]] bool FileOut(ByteSink& sink);

  static constexpr std::size_t kHeaderSize = 400;

  std::int32_t lineN = 0, arcN = 0, tenN = 0, mojiN = 0;  // entities held, counted while reading
  TEntJwkHeader Enthd;
  std::vector<TEntJwcMojiType> EntMjtp;  // default text types; not stored in the file
  std::vector<TEntJwcLine> EntLine;
  std::vector<TEntJwcArc2> EntArc;
  std::vector<TEntJwcTen> EntTen;
  std::vector<TEntJwcMoji2> EntMoji;
  double myMinWx = 0, myMinWy = 0, myMaxWx = 0, myMaxWy = 0;  // extents for drawing operations

 private:
  friend class OldModelReading<TJwkData>;
  void ReadHeader(ByteReader& reader);
  void ReadBody(ByteReader& reader);
  Bytes PlanOut();
  void WriteBody(ByteWriter& writer, const Bytes& block2);
};

}  // namespace stratomat
