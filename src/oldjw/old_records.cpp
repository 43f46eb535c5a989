#include "oldjw/old_records.h"

#include "oldjw/old_numbers.h"
#include "util/float_bits.h"

namespace stratomat {
namespace {

constexpr long double kFlatteningFactor = 10000;
constexpr long double kAngleFactor = 65536;

}  // namespace

float NumberForm::ToModel(std::uint32_t bits) const {
  switch (kind_) {
    case Kind::kScaled:
      return ToSingle(static_cast<long double>(FloatFromBits(bits)) * unit_);
    case Kind::kUnscaled:
      return FloatFromBits(bits);
    case Kind::kFlattening:
      return ToSingle(static_cast<float>(bits) / kFlatteningFactor);
    case Kind::kAngle:
      return ToSingle(static_cast<float>(static_cast<std::int32_t>(bits)) / kAngleFactor);
  }
  return 0;
}

std::uint32_t NumberForm::ToFile(float value, std::optional<std::uint32_t> kept) const {
  if (kept && FloatBits(ToModel(*kept)) == FloatBits(value)) return *kept;
  return Convert(value);
}

std::uint32_t NumberForm::Convert(float value) const {
  switch (kind_) {
    case Kind::kScaled:
      return FloatBits(ToSingle(static_cast<long double>(value) / unit_));
    case Kind::kUnscaled:
      return FloatBits(value);
    case Kind::kFlattening:
      return NearestIntegerLowBits(ToSingle(value * kFlatteningFactor)) & 0xFFFF;
    case Kind::kAngle:
      return NearestIntegerLowBits(ToSingle(value * kAngleFactor));
  }
  return 0;
}

TEntJwcLine ReadLineRecord(ByteReader& reader, const NumberForm& coords) {
  TEntJwcLine line;
  line.x1 = ReadNumber(reader, coords, line.file_numbers, 0);
  line.y1 = ReadNumber(reader, coords, line.file_numbers, 1);
  line.x2 = ReadNumber(reader, coords, line.file_numbers, 2);
  line.y2 = ReadNumber(reader, coords, line.file_numbers, 3);
  line.typ = reader.ReadByte();
  line.col = reader.ReadByte();
  line.lay = reader.ReadByte();
  line.flg1 = reader.ReadByte();
  line.flg2 = reader.ReadByte();
  line.flg3 = reader.ReadByte();
  return line;
}

void WriteLineRecord(ByteWriter& writer, const TEntJwcLine& line, const NumberForm& coords) {
  std::uint8_t col = line.col;
  std::uint8_t typ = line.typ;
  CheckLineAttr(col, typ);
  WriteNumber(writer, coords, line.x1, line.file_numbers, 0);
  WriteNumber(writer, coords, line.y1, line.file_numbers, 1);
  WriteNumber(writer, coords, line.x2, line.file_numbers, 2);
  WriteNumber(writer, coords, line.y2, line.file_numbers, 3);
  writer.PutByte(typ);
  writer.PutByte(col);
  writer.PutByte(line.lay);
  writer.PutByte(line.flg1);
  writer.PutByte(line.flg2);
  writer.PutByte(line.flg3);
}

TEntJwcArc2 ReadArcRecord(ByteReader& reader, const NumberForm& coords) {
  TEntJwcArc2 arc;
  FileNumbers<7>& kept = arc.file_numbers;
  arc.x = ReadNumber(reader, coords, kept, 0);
  arc.y = ReadNumber(reader, coords, kept, 1);
  arc.r = ReadNumber(reader, coords, kept, 2);
  arc.h = NumberForm::Flattening().ToModel(kept.Keep(3, reader.ReadWord()));
  const NumberForm angle = NumberForm::Angle();
  arc.st = ReadNumber(reader, angle, kept, 4);
  arc.et = ReadNumber(reader, angle, kept, 5);
  arc.tt = ReadNumber(reader, angle, kept, 6);
  arc.typ = reader.ReadByte();
  arc.col = reader.ReadByte();
  arc.lay = reader.ReadByte();
  arc.flg1 = reader.ReadByte();
  arc.flg2 = reader.ReadByte();
  arc.flg3 = reader.ReadByte();
  return arc;
}

void WriteArcRecord(ByteWriter& writer, const TEntJwcArc2& arc, const NumberForm& coords) {
  std::uint8_t col = arc.col;
  std::uint8_t typ = arc.typ;
  CheckLineAttr(col, typ);
  const FileNumbers<7>& kept = arc.file_numbers;
  WriteNumber(writer, coords, arc.x, kept, 0);
  WriteNumber(writer, coords, arc.y, kept, 1);
  WriteNumber(writer, coords, arc.r, kept, 2);
  writer.PutWord(static_cast<std::uint16_t>(NumberForm::Flattening().ToFile(arc.h, kept.Kept(3))));
  const NumberForm angle = NumberForm::Angle();
  WriteNumber(writer, angle, arc.st, kept, 4);
  WriteNumber(writer, angle, arc.et, kept, 5);
  WriteNumber(writer, angle, arc.tt, kept, 6);
  writer.PutByte(typ);
  writer.PutByte(col);
  writer.PutByte(arc.lay);
  writer.PutByte(arc.flg1);
  writer.PutByte(arc.flg2);
  writer.PutByte(arc.flg3);
}

TEntJwcTen ReadTenRecord(ByteReader& reader, const NumberForm& coords) {
  TEntJwcTen ten;
  ten.x = ReadNumber(reader, coords, ten.file_numbers, 0);
  ten.y = ReadNumber(reader, coords, ten.file_numbers, 1);
  ten.lay = reader.ReadByte();
  ten.col = reader.ReadByte();
  ten.flg1 = reader.ReadByte();
  ten.flg2 = reader.ReadByte();
  return ten;
}

void WriteTenRecord(ByteWriter& writer, const TEntJwcTen& ten, const NumberForm& coords) {
  WriteNumber(writer, coords, ten.x, ten.file_numbers, 0);
  WriteNumber(writer, coords, ten.y, ten.file_numbers, 1);
  writer.PutByte(ten.lay);
  writer.PutByte(CheckPenColor(ten.col));
  writer.PutByte(ten.flg1);
  writer.PutByte(ten.flg2);
}

TEntJwcMoji2 ReadMojiRecord(ByteReader& reader, const NumberForm& coords, MojiAddressWords& address) {
  TEntJwcMoji2 moji;
  moji.x1 = ReadNumber(reader, coords, moji.file_numbers, 0);
  moji.y1 = ReadNumber(reader, coords, moji.file_numbers, 1);
  moji.x2 = ReadNumber(reader, coords, moji.file_numbers, 2);
  moji.y2 = ReadNumber(reader, coords, moji.file_numbers, 3);
  address.low = reader.ReadWord();
  address.high = reader.ReadWord();
  moji.no = reader.ReadByte();
  moji.lay = reader.ReadByte();
  moji.flg1 = reader.ReadByte();
  moji.flg2 = reader.ReadByte();
  return moji;
}

void WriteMojiRecord(ByteWriter& writer, const TEntJwcMoji2& moji, const NumberForm& coords, MojiAddressWords address) {
  WriteNumber(writer, coords, moji.x1, moji.file_numbers, 0);
  WriteNumber(writer, coords, moji.y1, moji.file_numbers, 1);
  WriteNumber(writer, coords, moji.x2, moji.file_numbers, 2);
  WriteNumber(writer, coords, moji.y2, moji.file_numbers, 3);
  writer.PutWord(address.low);
  writer.PutWord(address.high);
  writer.PutByte(moji.no);
  writer.PutByte(moji.lay);
  writer.PutByte(moji.flg1);
  writer.PutByte(moji.flg2);
}

}  // namespace stratomat
