#include "oldjw/old_records.h"

#include "oldjw/old_numbers.h"

namespace stratomat {
namespace {

constexpr long double kFlatteningFactor = 10000;
constexpr long double kAngleFactor = 65536;

float ReadCoord(ByteReader& reader, const CoordinateScale& scale) { return scale.ToModel(reader.ReadSingle()); }

void WriteCoord(ByteWriter& writer, float value, const CoordinateScale& scale) {
  writer.PutSingle(scale.ToFile(value));
}

// The model value times the factor, rounded to Single, then to the nearest integer.
std::uint32_t StoredLowBits(float value, long double factor) { return NearestIntegerLowBits(ToSingle(value * factor)); }

}  // namespace

float CoordinateScale::ToModel(float file_value) const {
  return scaled_ ? ToSingle(static_cast<long double>(file_value) * unit_) : file_value;
}

float CoordinateScale::ToFile(float model_value) const {
  return scaled_ ? ToSingle(static_cast<long double>(model_value) / unit_) : model_value;
}

TEntJwcLine ReadLineRecord(ByteReader& reader, const CoordinateScale& scale) {
  TEntJwcLine line;
  line.x1 = ReadCoord(reader, scale);
  line.y1 = ReadCoord(reader, scale);
  line.x2 = ReadCoord(reader, scale);
  line.y2 = ReadCoord(reader, scale);
  line.typ = reader.ReadByte();
  line.col = reader.ReadByte();
  line.lay = reader.ReadByte();
  line.flg1 = reader.ReadByte();
  line.flg2 = reader.ReadByte();
  line.flg3 = reader.ReadByte();
  return line;
}

void WriteLineRecord(ByteWriter& writer, const TEntJwcLine& line, const CoordinateScale& scale) {
  std::uint8_t col = line.col;
  std::uint8_t typ = line.typ;
  CheckLineAttr(col, typ);
  WriteCoord(writer, line.x1, scale);
  WriteCoord(writer, line.y1, scale);
  WriteCoord(writer, line.x2, scale);
  WriteCoord(writer, line.y2, scale);
  writer.PutByte(typ);
  writer.PutByte(col);
  writer.PutByte(line.lay);
  writer.PutByte(line.flg1);
  writer.PutByte(line.flg2);
  writer.PutByte(line.flg3);
}

TEntJwcArc2 ReadArcRecord(ByteReader& reader, const CoordinateScale& scale) {
  TEntJwcArc2 arc;
  arc.x = ReadCoord(reader, scale);
  arc.y = ReadCoord(reader, scale);
  arc.r = ReadCoord(reader, scale);
  arc.h = ToSingle(static_cast<float>(reader.ReadWord()) / kFlatteningFactor);
  arc.st = ToSingle(static_cast<float>(reader.ReadInt()) / kAngleFactor);
  arc.et = ToSingle(static_cast<float>(reader.ReadInt()) / kAngleFactor);
  arc.tt = ToSingle(static_cast<float>(reader.ReadInt()) / kAngleFactor);
  arc.typ = reader.ReadByte();
  arc.col = reader.ReadByte();
  arc.lay = reader.ReadByte();
  arc.flg1 = reader.ReadByte();
  arc.flg2 = reader.ReadByte();
  arc.flg3 = reader.ReadByte();
  return arc;
}

void WriteArcRecord(ByteWriter& writer, const TEntJwcArc2& arc, const CoordinateScale& scale) {
  std::uint8_t col = arc.col;
  std::uint8_t typ = arc.typ;
  CheckLineAttr(col, typ);
  WriteCoord(writer, arc.x, scale);
  WriteCoord(writer, arc.y, scale);
  WriteCoord(writer, arc.r, scale);
  writer.PutWord(static_cast<std::uint16_t>(StoredLowBits(arc.h, kFlatteningFactor)));
  writer.PutCardinal(StoredLowBits(arc.st, kAngleFactor));
  writer.PutCardinal(StoredLowBits(arc.et, kAngleFactor));
  writer.PutCardinal(StoredLowBits(arc.tt, kAngleFactor));
  writer.PutByte(typ);
  writer.PutByte(col);
  writer.PutByte(arc.lay);
  writer.PutByte(arc.flg1);
  writer.PutByte(arc.flg2);
  writer.PutByte(arc.flg3);
}

TEntJwcTen ReadTenRecord(ByteReader& reader, const CoordinateScale& scale) {
  TEntJwcTen ten;
  ten.x = ReadCoord(reader, scale);
  ten.y = ReadCoord(reader, scale);
  ten.lay = reader.ReadByte();
  ten.col = reader.ReadByte();
  ten.flg1 = reader.ReadByte();
  ten.flg2 = reader.ReadByte();
  return ten;
}

void WriteTenRecord(ByteWriter& writer, const TEntJwcTen& ten, const CoordinateScale& scale) {
  WriteCoord(writer, ten.x, scale);
  WriteCoord(writer, ten.y, scale);
  writer.PutByte(ten.lay);
  writer.PutByte(CheckPenColor(ten.col));
  writer.PutByte(ten.flg1);
  writer.PutByte(ten.flg2);
}

TEntJwcMoji2 ReadMojiRecord(ByteReader& reader, const CoordinateScale& scale, MojiAddressWords& address) {
  TEntJwcMoji2 moji;
  moji.x1 = ReadCoord(reader, scale);
  moji.y1 = ReadCoord(reader, scale);
  moji.x2 = ReadCoord(reader, scale);
  moji.y2 = ReadCoord(reader, scale);
  address.low = reader.ReadWord();
  address.high = reader.ReadWord();
  moji.no = reader.ReadByte();
  moji.lay = reader.ReadByte();
  moji.flg1 = reader.ReadByte();
  moji.flg2 = reader.ReadByte();
  return moji;
}

void WriteMojiRecord(ByteWriter& writer, const TEntJwcMoji2& moji, const CoordinateScale& scale,
                     MojiAddressWords address) {
  WriteCoord(writer, moji.x1, scale);
  WriteCoord(writer, moji.y1, scale);
  WriteCoord(writer, moji.x2, scale);
  WriteCoord(writer, moji.y2, scale);
  writer.PutWord(address.low);
  writer.PutWord(address.high);
  writer.PutByte(moji.no);
  writer.PutByte(moji.lay);
  writer.PutByte(moji.flg1);
  writer.PutByte(moji.flg2);
}

}  // namespace stratomat
