/*
 * Reads and writes a DOS figure. ReadHeader takes the identification block, then splits the header
 * line into nine slot texts and fills the header from them through WalkBlock2. ReadBody checks
 * each header count against the bytes left, reads the records as lines, arcs, points and texts,
 * then fills each text from the text area. Writing has two phases. PlanOut checks the held counts,
 * lays out the texts and composes the header line before anything is written; WriteBody then
 * writes the identification block, that line, the records and the text area, and WalkBlock2 keeps
 * the slot order the same both ways.
 */
#include "oldjw/jwk_data.h"

#include <cstdint>
#include <iterator>

#include "oldjw/old_records.h"
#include "oldjw/para_line.h"
#include "oldjw/text_area.h"

namespace stratomat {
namespace {

const std::u16string kJwkSignature = u"jw_cad(c)sym........";

constexpr int kBlock2Slots = 9;
constexpr long double kSmallestScale = 1e-14L;

// The reader takes a text's offset from 16 bits.
constexpr std::int64_t kMaxTextOffset = 0xFFFF;

// Text types 1 to 10 (colour, and width, height, spacing in 0.1 mm); 0 and 11 are zero.
constexpr TEntJwcMojiType kDefaultMojiTypes[] = {
    {0, 0, 0, 0},    {1, 20, 20, 0},  {1, 25, 25, 5},  {2, 30, 30, 5},  {2, 40, 40, 5},    {3, 50, 50, 10},
    {3, 60, 60, 10}, {4, 70, 70, 10}, {4, 80, 80, 10}, {5, 90, 90, 10}, {5, 100, 100, 10}, {0, 0, 0, 0},
};

// The slots of header block 2, in order, for reading and for writing.
template <class Io>
void WalkBlock2(Io& io, TEntJwkHeader& h) {
  // Reading through ParaSlotReader and writing through ParaLineBuilder both go through this order,
  // so moving a line changes the format in both directions at once.
  io.Int(h.lineCount);
  io.Int(h.arcCount);
  io.Int(h.tenCount);
  io.Int(h.mojiCount);
  io.Real(h.org_x);
  io.Real(h.org_y);
  io.Real(h.dispScale);
  io.Int(h.strSpace);
  io.Real(h.scale);
}

}  // namespace

void TJwkData::DataInit() {
  EntLine.clear();
  EntArc.clear();
  EntTen.clear();
  EntMoji.clear();
  lineN = arcN = tenN = mojiN = 0;
  Enthd = TEntJwkHeader{};
  // The header's own default for both scales is 0, so the model sets 1 here.
  Enthd.dispScale = 1.0f;
  Enthd.scale = 1.0f;
  EntMjtp.assign(std::begin(kDefaultMojiTypes), std::end(kDefaultMojiTypes));
}

// It differs from DataInit only in leaving EntMjtp empty instead of holding the 12 default text
// types.
void TJwkData::DataFree() {
  DataInit();
  EntMjtp.clear();
}

const std::u16string& TJwkData::Signature() { return kJwkSignature; }

void TJwkData::ReadHeader(ByteReader& reader) {
  TEntJwkHeader& h = Enthd;
  IdBlock id = ReadIdBlock(reader);
  h.jwID = id.jwID;
  h.comment1 = id.comment1;
  h.comment2 = id.comment2;

  ReadParaLine(reader, kBlock2Slots, h.para);
  ParaSlotReader slot_reader(h.para);
  WalkBlock2(slot_reader, h);
  // para is emptied so that only the parsed fields remain, as the header's comparison and comment
  // expect.
  h.para.clear();
  // A stored scale such as 0 or -2 becomes 1.0.
  if (h.scale <= kSmallestScale) h.scale = 1.0f;
}

void TJwkData::ReadBody(ByteReader& reader) {
  const TEntJwkHeader& h = Enthd;
  // Each count is checked before its table is sized, so a negative count or one that more than
  // fills the rest of the file throws instead of allocating.
  CheckFileCount(reader, h.lineCount, kLineRecordSize);
  CheckFileCount(reader, h.arcCount, kArcRecordSize);
  CheckFileCount(reader, h.tenCount, kTenRecordSize);
  CheckFileCount(reader, h.mojiCount, kMojiRecordSize);
  EntLine.assign(static_cast<std::size_t>(h.lineCount), {});
  EntArc.assign(static_cast<std::size_t>(h.arcCount), {});
  EntTen.assign(static_cast<std::size_t>(h.tenCount), {});
  EntMoji.assign(static_cast<std::size_t>(h.mojiCount), {});

  const NumberForm coords = NumberForm::Unscaled();
  for (TEntJwcLine& line : EntLine) {
    line = ReadLineRecord(reader, coords);
    ++lineN;
  }
  for (TEntJwcArc2& arc : EntArc) {
    arc = ReadArcRecord(reader, coords);
    ++arcN;
  }
  for (TEntJwcTen& ten : EntTen) {
    ten = ReadTenRecord(reader, coords);
    ++tenN;
  }
  for (TEntJwcMoji2& moji : EntMoji) {
    MojiAddressWords address;
    moji = ReadMojiRecord(reader, coords, address);
    // Only the low address word is used; the high word is read and dropped.
    moji.p = address.low;
    ++mojiN;
  }

  // With strSpace 0 or negative there is no text area and every text stays empty.
  if (h.strSpace > 0) {
    TextArea area(reader, static_cast<std::size_t>(h.strSpace));
    for (TEntJwcMoji2& moji : EntMoji) moji.s = area.TextAt(moji.p);
  }
}

Bytes TJwkData::PlanOut() {
  CheckHeldCount(lineN, EntLine.size());
  CheckHeldCount(arcN, EntArc.size());
  CheckHeldCount(tenN, EntTen.size());
  CheckHeldCount(mojiN, EntMoji.size());

  // The reader takes a text's start from 16 bits, so a start beyond 0xFFFF is refused; strSpace is
  // stored back into the model before anything is written.
  TextAreaLayout layout = PrepareMojiTexts(EntMoji, mojiN);
  if (layout.last_start > kMaxTextOffset || layout.size > INT32_MAX) throw FormatError("Text Area Overflow", 0);
  TEntJwkHeader& h = Enthd;
  h.strSpace = static_cast<std::int32_t>(layout.size);

  // The counts written are those of the entities written.
  TEntJwkHeader written = h;
  written.lineCount = lineN;
  written.arcCount = arcN;
  written.tenCount = tenN;
  written.mojiCount = mojiN;
  ParaLineBuilder builder;
  WalkBlock2(builder, written);
  return builder.Compose();
}

void TJwkData::WriteBody(ByteWriter& writer, const Bytes& block2) {
  const TEntJwkHeader& h = Enthd;
  WriteIdBlock(writer, {h.jwID, h.comment1, h.comment2});
  writer.PutBytes(block2);

  const NumberForm coords = NumberForm::Unscaled();
  for (int i = 0; i < lineN; ++i) WriteLineRecord(writer, EntLine[i], coords);
  for (int i = 0; i < arcN; ++i) WriteArcRecord(writer, EntArc[i], coords);
  for (int i = 0; i < tenN; ++i) WriteTenRecord(writer, EntTen[i], coords);
  // Each text record gets the running sum of the stored sizes before it, split into low and high
  // words; with stored sizes 10 and 6, the texts start at 0 and 10.
  std::uint32_t offset = 0;
  for (int i = 0; i < mojiN; ++i) {
    WriteMojiRecord(writer, EntMoji[i], coords,
                    {static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(offset >> 16)});
    offset += static_cast<std::uint32_t>(StoredTextSize(EntMoji[i].s));
  }
  if (h.strSpace > 0) WriteTextArea(writer, EntMoji, mojiN);
}

// The plan lambda fills block2, and the writer lambda reads it by reference, so the plan has to
// run first.
bool TJwkData::FileOut(ByteSink& sink) {
  Bytes block2;
  return Output(
      sink, [&](ByteWriter& writer) { WriteBody(writer, block2); }, [&] { block2 = PlanOut(); });
}

}  // namespace stratomat
