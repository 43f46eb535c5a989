#pragma once

#include <cstdint>
#include <optional>

#include "oldjw/jwc_types.h"
#include "util/byte_reader.h"
#include "util/byte_writer.h"

namespace stratomat {

// Record sizes in the file.
inline constexpr std::size_t kLineRecordSize = 22;
inline constexpr std::size_t kArcRecordSize = 32;
inline constexpr std::size_t kTenRecordSize = 12;
inline constexpr std::size_t kMojiRecordSize = 24;

// How one kind of number in a record goes between its file bits and the model's value.
class NumberForm {
 public:
  // A drawing's coordinates: file units times dataUnit, in extended precision, as a Single.
  static NumberForm Scaled(float dataUnit) { return NumberForm(Kind::kScaled, dataUnit); }
  // A figure's coordinates: the file's Singles themselves.
  static NumberForm Unscaled() { return NumberForm(Kind::kUnscaled, 1.0f); }
  // An arc's flattening, a Word of h * 10000.
  static NumberForm Flattening() { return NumberForm(Kind::kFlattening, 1.0f); }
  // An arc's angles, Integers of degrees * 65536.
  static NumberForm Angle() { return NumberForm(Kind::kAngle, 1.0f); }

  float ToModel(std::uint32_t bits) const;

  // The bits to write for value: the kept bits while they still read as exactly value (bit
  // for bit), else value converted anew. Throws FormatError for a flattening or angle that
  // is converted anew and is not finite.
  std::uint32_t ToFile(float value, std::optional<std::uint32_t> kept) const;

 private:
  enum class Kind { kScaled, kUnscaled, kFlattening, kAngle };
  NumberForm(Kind kind, float unit) : kind_(kind), unit_(unit) {}
  std::uint32_t Convert(float value) const;

  Kind kind_;
  float unit_;
};

// Number i of a record, four bytes in the file, read into the model keeping its bits, and
// written back from the model.
template <std::size_t N>
float ReadNumber(ByteReader& reader, const NumberForm& form, FileNumbers<N>& kept, std::size_t i) {
  return form.ToModel(kept.Keep(i, reader.ReadCardinal()));
}
template <std::size_t N>
void WriteNumber(ByteWriter& writer, const NumberForm& form, float value, const FileNumbers<N>& kept, std::size_t i) {
  writer.PutCardinal(form.ToFile(value, kept.Kept(i)));
}

// Each read and write mirror each other; `coords` is the form of the record's coordinates.
// The writers check colours and line types on the bytes they write only.
TEntJwcLine ReadLineRecord(ByteReader& reader, const NumberForm& coords);
void WriteLineRecord(ByteWriter& writer, const TEntJwcLine& line, const NumberForm& coords);

// The writer throws FormatError for a flattening or angle that it converts anew and that is
// not finite.
TEntJwcArc2 ReadArcRecord(ByteReader& reader, const NumberForm& coords);
void WriteArcRecord(ByteWriter& writer, const TEntJwcArc2& arc, const NumberForm& coords);

TEntJwcTen ReadTenRecord(ByteReader& reader, const NumberForm& coords);
void WriteTenRecord(ByteWriter& writer, const TEntJwcTen& ten, const NumberForm& coords);

// Bytes 16 to 19 of a text record locate its text; their meaning differs between drawing
// and figure, so they pass through as two Words. `p` and `s` are left to the caller.
struct MojiAddressWords {
  std::uint16_t low = 0;   // bytes 16 and 17
  std::uint16_t high = 0;  // bytes 18 and 19
};
TEntJwcMoji2 ReadMojiRecord(ByteReader& reader, const NumberForm& coords, MojiAddressWords& address);
void WriteMojiRecord(ByteWriter& writer, const TEntJwcMoji2& moji, const NumberForm& coords, MojiAddressWords address);

}  // namespace stratomat
