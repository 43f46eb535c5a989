#pragma once

#include <cstdint>

#include "oldjw/jwc_types.h"
#include "util/byte_reader.h"
#include "util/byte_writer.h"

namespace stratomat {

// Record sizes in the file.
inline constexpr std::size_t kLineRecordSize = 22;
inline constexpr std::size_t kArcRecordSize = 32;
inline constexpr std::size_t kTenRecordSize = 12;
inline constexpr std::size_t kMojiRecordSize = 24;

// How file coordinates become model coordinates: a drawing multiplies them by its
// dataUnit in extended precision, a figure holds the file's Singles bit for bit.
class CoordinateScale {
 public:
  static CoordinateScale Unscaled() { return CoordinateScale(false, 1.0f); }
  static CoordinateScale ByUnit(float dataUnit) { return CoordinateScale(true, dataUnit); }

  float ToModel(float file_value) const;
  float ToFile(float model_value) const;

 private:
  CoordinateScale(bool scaled, float unit) : scaled_(scaled), unit_(unit) {}
  bool scaled_;
  float unit_;
};

// Each read and write mirror each other. The writers check colours and line types on the
// bytes they write only.
TEntJwcLine ReadLineRecord(ByteReader& reader, const CoordinateScale& scale);
void WriteLineRecord(ByteWriter& writer, const TEntJwcLine& line, const CoordinateScale& scale);

// The flattening is stored as a Word of h * 10000, the angles as Integers of degrees * 65536.
// The writer throws FormatError for a flattening or angle that is not finite.
TEntJwcArc2 ReadArcRecord(ByteReader& reader, const CoordinateScale& scale);
void WriteArcRecord(ByteWriter& writer, const TEntJwcArc2& arc, const CoordinateScale& scale);

TEntJwcTen ReadTenRecord(ByteReader& reader, const CoordinateScale& scale);
void WriteTenRecord(ByteWriter& writer, const TEntJwcTen& ten, const CoordinateScale& scale);

// Bytes 16 to 19 of a text record locate its text; their meaning differs between drawing
// and figure, so they pass through as two Words. `p` and `s` are left to the caller.
struct MojiAddressWords {
  std::uint16_t low = 0;   // bytes 16 and 17
  std::uint16_t high = 0;  // bytes 18 and 19
};
TEntJwcMoji2 ReadMojiRecord(ByteReader& reader, const CoordinateScale& scale, MojiAddressWords& address);
void WriteMojiRecord(ByteWriter& writer, const TEntJwcMoji2& moji, const CoordinateScale& scale,
                     MojiAddressWords address);

}  // namespace stratomat
