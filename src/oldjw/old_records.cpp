/*
 * Describes the byte layout of each record once, in the Fields templates, and runs it either with
 * RecordIn, which fills a record from a ByteReader, or with RecordOut, which writes a const
 * record. NumberForm maps file bits to model Singles and back: scaled Singles are multiplied by a
 * unit, unscaled bits are taken as they are, a flattening word is divided by 10000, and an angle
 * is a signed integer divided by 65536. Reading keeps each number's file bits in the record's
 * FileNumbers, and ToFile writes those bits back while they still convert to the model's value.
 * The public Read and Write functions only pick the record type.
 */
#include "oldjw/old_records.h"

#include "oldjw/old_numbers.h"
#include "util/float_bits.h"

namespace stratomat {
namespace {

constexpr long double kFlatteningFactor = 10000;
constexpr long double kAngleFactor = 65536;

}  // namespace

// Traces: a flattening word 5000 gives 0.5, and angle bits 5898240 (90 × 65536) give 90 degrees.
float NumberForm::ToModel(std::uint32_t bits) const {
  switch (kind_) {
    case Kind::kScaled:
      return ToSingle(static_cast<long double>(FloatFromBits(bits)) * unit_);
    case Kind::kUnscaled:
      return FloatFromBits(bits);
    case Kind::kFlattening:
      return ToSingle(static_cast<float>(bits) / kFlatteningFactor);
    case Kind::kAngle:
      // The cast to int32 makes bit patterns above 0x7FFFFFFF negative angles.
      return ToSingle(static_cast<float>(static_cast<std::int32_t>(bits)) / kAngleFactor);
  }
  return 0;
}

std::uint32_t NumberForm::ToFile(float value, std::optional<std::uint32_t> kept) const {
  // The kept bits are reused only while they convert to exactly the model's Single. Convert could
  // give other bits for the same value, since it rounds again from the model side.
  if (kept && FloatBits(ToModel(*kept)) == FloatBits(value)) return *kept;
  return Convert(value);
}

std::uint32_t NumberForm::Convert(float value) const {
  switch (kind_) {
    case Kind::kScaled:
      // This is the inverse of the scaled ToModel: the value is divided by the unit and rounded to
      // Single.
      return FloatBits(ToSingle(static_cast<long double>(value) / unit_));
    case Kind::kUnscaled:
      return FloatBits(value);
    case Kind::kFlattening:
      // Only the low 16 bits go into the word: 0.5 gives 5000, and 7.0 gives 70000 & 0xFFFF =
      // 4464.
      return NearestIntegerLowBits(ToSingle(value * kFlatteningFactor)) & 0xFFFF;
    case Kind::kAngle:
      // -90 gives -5898240 as 32-bit two's complement, which the int32 cast in ToModel reads back
      // as -90. A NaN or infinite product throws FormatError.
      return NearestIntegerLowBits(ToSingle(value * kAngleFactor));
  }
  return 0;
}

namespace {

// Each record in file order, for both directions. Io reads into the fields or writes
// them; Rec<T> is T for reading and const T for writing. The writer checks colours and
// line types on the bytes it writes only.
template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwcLine>& line, const NumberForm& coords) {
  io.Number(line.x1, coords, line.file_numbers, 0);
  io.Number(line.y1, coords, line.file_numbers, 1);
  io.Number(line.x2, coords, line.file_numbers, 2);
  io.Number(line.y2, coords, line.file_numbers, 3);
  io.LineAttr(line.typ, line.col);
  // For reading the pointers are mutable and Byte fills through them; for writing Rec makes them
  // const, and Byte takes the value.
  for (auto* v : {&line.lay, &line.flg1, &line.flg2, &line.flg3}) io.Byte(*v);
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwcArc2>& arc, const NumberForm& coords) {
  auto& kept = arc.file_numbers;
  io.Number(arc.x, coords, kept, 0);
  io.Number(arc.y, coords, kept, 1);
  io.Number(arc.r, coords, kept, 2);
  // The flattening is a 16-bit word, not a 4-byte number, yet it keeps its bits in slot 3 like the
  // others.
  io.Flattening(arc.h, kept, 3);
  // Angles always use the fixed angle form, so the coordinate form never scales them.
  const NumberForm angle = NumberForm::Angle();
  io.Number(arc.st, angle, kept, 4);
  io.Number(arc.et, angle, kept, 5);
  io.Number(arc.tt, angle, kept, 6);
  io.LineAttr(arc.typ, arc.col);
  for (auto* v : {&arc.lay, &arc.flg1, &arc.flg2, &arc.flg3}) io.Byte(*v);
}

template <class Io>
void Fields(const Io& io, typename Io::template Rec<TEntJwcTen>& ten, const NumberForm& coords) {
  io.Number(ten.x, coords, ten.file_numbers, 0);
  io.Number(ten.y, coords, ten.file_numbers, 1);
  // In a point record the layer comes before the colour, and only the colour is checked, since
  // there is no line type.
  io.Byte(ten.lay);
  io.PenColor(ten.col);
  io.Byte(ten.flg1);
  io.Byte(ten.flg2);
}

template <class Io, class Address>
void Fields(const Io& io, typename Io::template Rec<TEntJwcMoji2>& moji, const NumberForm& coords, Address& address) {
  io.Number(moji.x1, coords, moji.file_numbers, 0);
  io.Number(moji.y1, coords, moji.file_numbers, 1);
  io.Number(moji.x2, coords, moji.file_numbers, 2);
  io.Number(moji.y2, coords, moji.file_numbers, 3);
  // The address is two words, low then high: reading fills the caller's MojiAddressWords, and
  // writing takes the words given.
  io.Word(address.low);
  io.Word(address.high);
  for (auto* v : {&moji.no, &moji.lay, &moji.flg1, &moji.flg2}) io.Byte(*v);
}

class RecordIn {
 public:
  // Rec<T> is plain T, so Fields assigns into the record, and each call moves the reader on.
  template <class T>
  using Rec = T;

  explicit RecordIn(ByteReader& reader) : reader_(reader) {}

  void Byte(std::uint8_t& v) const { v = reader_.ReadByte(); }
  void Word(std::uint16_t& v) const { v = reader_.ReadWord(); }
  template <std::size_t N>
  void Number(float& v, const NumberForm& form, FileNumbers<N>& kept, std::size_t i) const {
    v = ReadNumber(reader_, form, kept, i);
  }
  template <std::size_t N>
  void Flattening(float& v, FileNumbers<N>& kept, std::size_t i) const {
    // The raw word is kept as number i before conversion, so a later write can reuse it unchanged.
    v = NumberForm::Flattening().ToModel(kept.Keep(i, reader_.ReadWord()));
  }
  void LineAttr(std::uint8_t& typ, std::uint8_t& col) const {
    Byte(typ);
    Byte(col);
  }
  void PenColor(std::uint8_t& col) const { Byte(col); }

 private:
  ByteReader& reader_;
};

class RecordOut {
 public:
  template <class T>
  using Rec = const T;

  explicit RecordOut(ByteWriter& writer) : writer_(writer) {}

  void Byte(std::uint8_t v) const { writer_.PutByte(v); }
  void Word(std::uint16_t v) const { writer_.PutWord(v); }
  template <std::size_t N>
  void Number(float v, const NumberForm& form, const FileNumbers<N>& kept, std::size_t i) const {
    WriteNumber(writer_, form, v, kept, i);
  }
  template <std::size_t N>
  void Flattening(float v, const FileNumbers<N>& kept, std::size_t i) const {
    Word(static_cast<std::uint16_t>(NumberForm::Flattening().ToFile(v, kept.Kept(i))));
  }
  void LineAttr(std::uint8_t typ, std::uint8_t col) const {
    // col and typ are this function's own copies, so CheckLineAttr can replace them without
    // touching the record.
    CheckLineAttr(col, typ);
    Byte(typ);
    Byte(col);
  }
  void PenColor(std::uint8_t col) const { Byte(CheckPenColor(col)); }

 private:
  ByteWriter& writer_;
};

template <class T, class... Extra>
T ReadFields(ByteReader& reader, const NumberForm& coords, Extra&... extra) {
  // A default record starts with no kept numbers; reading keeps one for every Single read, and
  // extra passes the address words on for text records.
  T record;
  Fields(RecordIn(reader), record, coords, extra...);
  return record;
}

}  // namespace

TEntJwcLine ReadLineRecord(ByteReader& reader, const NumberForm& coords) {
  return ReadFields<TEntJwcLine>(reader, coords);
}
void WriteLineRecord(ByteWriter& writer, const TEntJwcLine& line, const NumberForm& coords) {
  Fields(RecordOut(writer), line, coords);
}

TEntJwcArc2 ReadArcRecord(ByteReader& reader, const NumberForm& coords) {
  return ReadFields<TEntJwcArc2>(reader, coords);
}
void WriteArcRecord(ByteWriter& writer, const TEntJwcArc2& arc, const NumberForm& coords) {
  Fields(RecordOut(writer), arc, coords);
}

TEntJwcTen ReadTenRecord(ByteReader& reader, const NumberForm& coords) {
  return ReadFields<TEntJwcTen>(reader, coords);
}
void WriteTenRecord(ByteWriter& writer, const TEntJwcTen& ten, const NumberForm& coords) {
  Fields(RecordOut(writer), ten, coords);
}

TEntJwcMoji2 ReadMojiRecord(ByteReader& reader, const NumberForm& coords, MojiAddressWords& address) {
  return ReadFields<TEntJwcMoji2>(reader, coords, address);
}
void WriteMojiRecord(ByteWriter& writer, const TEntJwcMoji2& moji, const NumberForm& coords, MojiAddressWords address) {
  Fields(RecordOut(writer), moji, coords, address);
}

}  // namespace stratomat
