#include "oldjw/jwc_data.h"

#include <array>

#include "oldjw/old_numbers.h"
#include "oldjw/old_records.h"
#include "oldjw/old_text.h"
#include "oldjw/para_line.h"
#include "oldjw/text_area.h"
#include "util/text.h"

namespace stratomat {
namespace {

const std::u16string kJwcSignature = u"jw_cad(c)data.......";

constexpr int kBlock2Slots = 32;
constexpr int kBlock3Slots = 28;
constexpr int kBlock4Slots = 22;
constexpr int kMojiTypesInFile = 11;
constexpr std::size_t kLayerNameSize = 8;
constexpr std::size_t kGroupNameSize = 16;
constexpr std::int32_t kDefaultDrawWidth = 518;
constexpr std::int32_t kDefaultTextAddress = 0x60000;  // segment 6000, offset 0

// Texts lie in one segment, whose offsets are Words and four hexadecimal digits.
constexpr std::int64_t kMaxSegment = 0xFFFF;
constexpr std::int64_t kMaxOffset = 0xFFFF;

// Paper length along the long side in millimetres, by psize 0 to 14; 0 for the sizes
// (5 to 7) whose coordinates are not scaled.
constexpr long double kPaperLength[] = {1189, 841,  594,  420,  297,   0,     0,     0,
                                        1682, 2378, 3364, 4756, 10000, 50000, 100000};

long double PaperLength(std::int32_t psize) {
  return psize >= 0 && psize < static_cast<std::int32_t>(std::size(kPaperLength)) ? kPaperLength[psize] : 0;
}

// Entry i of a table, or a zero entry beyond its end (a model built in memory may hold
// fewer entries than the file's fixed tables).
template <class T>
const T& EntryOrZero(const std::vector<T>& table, std::size_t i) {
  static const T kZero{};
  return i < table.size() ? table[i] : kZero;
}

// The slots of header blocks 2 to 4, in order, for reading and for writing. The segment
// is the one the writer gives both text addresses.
template <class Io>
void WalkBlock2(Io& io, TEntJwcHeader& h, std::int32_t /*segment*/) {
  io.Int(h.lineCount);
  io.Int(h.arcCount);
  io.Int(h.mojiCount);
  io.Int(h.tenCount);
  io.Int(h.vtenCount);
  io.Int(h.curFno);
  io.Int(h.curMfno);
  io.Int(h.curMlcol);
  io.Int(h.curMpcol);
  io.Real(h.wLayScale);
  io.Int(h.wLayNo);
  io.Int(h.psize);
  io.Int(h.lcol);
  io.Int(h.ltyp);
  io.Real(h.plotOrgX);
  io.Real(h.plotOrgY);
  io.Real(h.lpitch1);
  io.Real(h.lpitch2);
  io.Int(h.drawtime);
  for (std::int32_t& width : h.penWidth) io.Int(width);
  io.Real(h.gridX);
  io.Real(h.gridY);
  io.Real(h.gridOrgX);
  io.Real(h.gridOrgY);
  io.Real(h.gridScale);
  io.Int(h.drawWidth);
  io.Int(h.flgPthin);
}

template <class Io>
void WalkBlock3(Io& io, TEntJwcHeader& h, std::int32_t /*segment*/) {
  io.Real(h.mvDist);
  io.Real(h.mtDist);
  io.Real(h.arLen);
  io.Real(h.arAng);
  io.Int(h.locMR);
  io.Int(h.flgMconma);
  io.Int(h.flgMzeros);
  io.Int(h.typLside);
  io.Int(h.mvUnit);
  io.Int(h.mvKeta);
  io.Real(h.sOfsetXL);
  io.Real(h.sOfsetXM);
  io.Real(h.sOfsetXR);
  io.Real(h.sOfsetYD);
  io.Real(h.sOfsetYM);
  io.Real(h.sOfsetYT);
  io.Int(h.s1len);
  io.Int(h.sOrgXm);
  io.Int(h.sOrgYm);
  io.Real(h.dlinDistB);
  for (float& dist : h.dlinDist) io.Real(dist);
  io.Real(h.svScrnOX);
  io.Real(h.svScrnOY);
  io.Real(h.svScrnScl);
}

template <class Io>
void WalkBlock4(Io& io, TEntJwcHeader& h, std::int32_t segment) {
  io.Address(h.sBufAdr1, segment);
  io.Address(h.sBufAdr2, segment);
  for (float* sub_zoom :
       {&h.subZm0X, &h.subZm0Y, &h.subZm0S, &h.subZm1X, &h.subZm1Y, &h.subZm1S, &h.subZm2X, &h.subZm2Y, &h.subZm2S,
        &h.subZm3X, &h.subZm3Y, &h.subZm3S, &h.subZm4X, &h.subZm4Y, &h.subZm4S}) {
    io.Real(*sub_zoom);
  }
  io.Real(h.hiIdo);
  io.Real(h.hiHi);
  io.Real(h.hiTaka);
  io.Int(h.flgHok);
  io.Int(h.flg25Dm);
}

// Reads one header block through the header's slot work area.
void ReadBlock(ByteReader& reader, int slots, void (*walk)(ParaSlotReader&, TEntJwcHeader&, std::int32_t),
               TEntJwcHeader& h) {
  ReadParaLine(reader, slots, h.para);
  ParaSlotReader slot_reader(h.para);
  walk(slot_reader, h, 0);
  h.para.clear();
}

Bytes ComposeBlock(void (*walk)(ParaLineBuilder&, TEntJwcHeader&, std::int32_t), TEntJwcHeader& h,
                   std::int32_t segment) {
  ParaLineBuilder builder;
  walk(builder, h, segment);
  return builder.Compose();
}

std::u16string ReadName(ByteReader& reader, std::size_t size) {
  return RemoveControlChars(ReadFixText({reader.ReadBytes(size), size}));
}

void PutNameField(ByteWriter& writer, const std::u16string& name, std::size_t size) {
  Bytes field(size);
  PutFixText(name, field);
  writer.PutBytes(field);
}

}  // namespace

struct TJwcData::OutPlan {
  std::array<Bytes, 3> blocks;  // header blocks 2 to 4
  std::uint16_t segment = 0;
  std::uint32_t first_offset = 0;
  std::int64_t text_bytes = 0;
};

void TJwcData::DataInit() {
  EntVten.clear();
  EntMjtp.clear();
  EntLgrp.clear();
  EntLay.clear();
  EntLine.clear();
  EntArc.clear();
  EntMoji.clear();
  EntTen.clear();
  lineN = arcN = mojiN = tenN = 0;
  TEntJwcHeader& h = Enthd;
  h = TEntJwcHeader{};
  h.scaleF = true;
  h.curFno = h.curMfno = h.curMlcol = h.curMpcol = 1;
  h.wLayScale = 1.0f;
  h.psize = 3;
  h.lcol = 2;
  h.ltyp = 1;
  h.lpitch1 = 5.0f;
  h.lpitch2 = 10.0f;
  h.gridX = h.gridY = 5.0f;
  h.drawWidth = kDefaultDrawWidth;
  h.arLen = 3.0f;
  h.arAng = 15.0f;
  h.mvKeta = 1;
  h.dlinDistB = 100.0f;
  h.dlinDist.fill(100.0f);
  h.svScrnScl = 1.0f;
  h.sBufAdr1 = h.sBufAdr2 = kDefaultTextAddress;
  h.dataUnit = 1.0f;
}

const std::u16string& TJwcData::Signature() { return kJwcSignature; }

void TJwcData::ReadHeader(ByteReader& reader) {
  TEntJwcHeader& h = Enthd;
  IdBlock id = ReadIdBlock(reader);
  h.jwID = id.jwID;
  h.comment1 = id.comment1;
  h.comment2 = id.comment2;
  h.scaleF = h.jwID.size() > 22 && h.jwID[22] == u'f';

  ReadBlock(reader, kBlock2Slots, WalkBlock2<ParaSlotReader>, h);
  if (h.drawWidth == 0) h.drawWidth = kDefaultDrawWidth;
  ReadBlock(reader, kBlock3Slots, WalkBlock3<ParaSlotReader>, h);
  ReadBlock(reader, kBlock4Slots, WalkBlock4<ParaSlotReader>, h);

  long double length = PaperLength(h.psize);
  h.dataUnit = length > 0 ? ToSingle(length / h.drawWidth) : 1.0f;
}

void TJwcData::ReadBody(ByteReader& reader) {
  const TEntJwcHeader& h = Enthd;
  CheckFileCount(reader, h.lineCount, kLineRecordSize);
  CheckFileCount(reader, h.arcCount, kArcRecordSize);
  CheckFileCount(reader, h.mojiCount, kMojiRecordSize);
  CheckFileCount(reader, h.tenCount, kTenRecordSize);
  EntVten.assign(kVtenEntries, {});
  EntMjtp.assign(kMojiTypeEntries, {});
  EntLgrp.assign(kLayerGroups, {});
  EntLay.assign(kLayers, {});
  EntLine.assign(static_cast<std::size_t>(h.lineCount), {});
  EntArc.assign(static_cast<std::size_t>(h.arcCount), {});
  EntMoji.assign(static_cast<std::size_t>(h.mojiCount), {});
  EntTen.assign(static_cast<std::size_t>(h.tenCount), {});

  const NumberForm coords = NumberForm::Scaled(h.dataUnit);
  for (TEntJwcVten& v : EntVten) v.x = ReadNumber(reader, coords, v.file_numbers, 0);
  for (TEntJwcVten& v : EntVten) v.y = ReadNumber(reader, coords, v.file_numbers, 1);
  for (TEntJwcVten& v : EntVten) v.lay = reader.ReadByte();

  for (int i = 0; i < kMojiTypesInFile; ++i) EntMjtp[i].penNo = reader.ReadWord();
  for (int i = 0; i < kMojiTypesInFile; ++i) EntMjtp[i].width = reader.ReadWord();
  for (int i = 0; i < kMojiTypesInFile; ++i) EntMjtp[i].height = reader.ReadWord();
  for (int i = 0; i < kMojiTypesInFile; ++i) EntMjtp[i].dist = reader.ReadWord();

  for (TEntJwcLayerGroup& g : EntLgrp) g.scale = h.scaleF ? reader.ReadSingle() : reader.ReadWord();
  for (TEntJwcLayerGroup& g : EntLgrp) g.srchF = reader.ReadByte();
  for (TEntJwcLayer& l : EntLay) l.srchF = reader.ReadByte();
  for (TEntJwcLayerGroup& g : EntLgrp) g.dispF = reader.ReadByte();
  for (TEntJwcLayer& l : EntLay) l.dispF = reader.ReadByte();
  for (TEntJwcLayerGroup& g : EntLgrp) g.w_lay = reader.ReadByte();

  for (TEntJwcLine& line : EntLine) {
    line = ReadLineRecord(reader, coords);
    ++lineN;
  }
  for (TEntJwcArc2& arc : EntArc) {
    arc = ReadArcRecord(reader, coords);
    ++arcN;
  }
  for (TEntJwcMoji2& moji : EntMoji) {
    MojiAddressWords address;
    moji = ReadMojiRecord(reader, coords, address);
    moji.p = address.high * 16 + address.low;
    ++mojiN;
  }

  std::int64_t area_size = static_cast<std::int64_t>(h.sBufAdr2) - h.sBufAdr1;
  if (area_size > 0) {
    TextArea area(reader, static_cast<std::size_t>(area_size));
    for (TEntJwcMoji2& moji : EntMoji) moji.s = area.TextAt(static_cast<std::int64_t>(moji.p) - h.sBufAdr1);
  }

  for (TEntJwcTen& ten : EntTen) {
    ten = ReadTenRecord(reader, coords);
    ++tenN;
  }

  for (TEntJwcLayer& l : EntLay) l.name = ReadName(reader, kLayerNameSize);
  for (TEntJwcLayerGroup& g : EntLgrp) g.name = ReadName(reader, kGroupNameSize);
}

TJwcData::OutPlan TJwcData::PlanOut() {
  CheckHeldCount(lineN, EntLine.size());
  CheckHeldCount(arcN, EntArc.size());
  CheckHeldCount(mojiN, EntMoji.size());
  CheckHeldCount(tenN, EntTen.size());

  OutPlan plan;
  plan.text_bytes = PrepareMojiTexts(EntMoji, mojiN).size;
  TEntJwcHeader& h = Enthd;
  // Written texts must read back: one segment of four hexadecimal digits, offsets that
  // fit their Words and the four digits of the end address.
  const std::int32_t segment = h.sBufAdr1 / 16;
  const std::int32_t first_offset = h.sBufAdr1 % 16;
  if (h.sBufAdr1 < 0 || segment > kMaxSegment || first_offset + plan.text_bytes > kMaxOffset) {
    throw FormatError("Text Area Overflow", 0);
  }
  h.sBufAdr2 = static_cast<std::int32_t>(h.sBufAdr1 + plan.text_bytes);
  plan.segment = static_cast<std::uint16_t>(segment);
  plan.first_offset = static_cast<std::uint32_t>(first_offset);

  // The counts written are those of the entities written.
  TEntJwcHeader written = h;
  written.lineCount = lineN;
  written.arcCount = arcN;
  written.mojiCount = mojiN;
  written.tenCount = tenN;
  plan.blocks = {ComposeBlock(WalkBlock2<ParaLineBuilder>, written, segment),
                 ComposeBlock(WalkBlock3<ParaLineBuilder>, written, segment),
                 ComposeBlock(WalkBlock4<ParaLineBuilder>, written, segment)};
  return plan;
}

void TJwcData::WriteBody(ByteWriter& writer, const OutPlan& plan) {
  const TEntJwcHeader& h = Enthd;
  WriteIdBlock(writer, {h.jwID, h.comment1, h.comment2});
  for (const Bytes& block : plan.blocks) writer.PutBytes(block);

  const NumberForm coords = NumberForm::Scaled(h.dataUnit);
  for (std::size_t i = 0; i < kVtenEntries; ++i) {
    const TEntJwcVten& v = EntryOrZero(EntVten, i);
    WriteNumber(writer, coords, v.x, v.file_numbers, 0);
  }
  for (std::size_t i = 0; i < kVtenEntries; ++i) {
    const TEntJwcVten& v = EntryOrZero(EntVten, i);
    WriteNumber(writer, coords, v.y, v.file_numbers, 1);
  }
  for (std::size_t i = 0; i < kVtenEntries; ++i) writer.PutByte(EntryOrZero(EntVten, i).lay);

  for (std::size_t i = 0; i < kMojiTypesInFile; ++i) writer.PutWord(CheckPenColorW(EntryOrZero(EntMjtp, i).penNo));
  for (std::size_t i = 0; i < kMojiTypesInFile; ++i) writer.PutWord(EntryOrZero(EntMjtp, i).width);
  for (std::size_t i = 0; i < kMojiTypesInFile; ++i) writer.PutWord(EntryOrZero(EntMjtp, i).height);
  for (std::size_t i = 0; i < kMojiTypesInFile; ++i) writer.PutWord(EntryOrZero(EntMjtp, i).dist);

  for (std::size_t i = 0; i < kLayerGroups; ++i) {
    float group_scale = EntryOrZero(EntLgrp, i).scale;
    if (h.scaleF) {
      writer.PutSingle(group_scale);
    } else {
      writer.PutWord(static_cast<std::uint16_t>(NearestIntegerLowBits(group_scale)));
    }
  }
  for (std::size_t i = 0; i < kLayerGroups; ++i) writer.PutByte(EntryOrZero(EntLgrp, i).srchF);
  for (std::size_t i = 0; i < kLayers; ++i) writer.PutByte(EntryOrZero(EntLay, i).srchF);
  for (std::size_t i = 0; i < kLayerGroups; ++i) writer.PutByte(EntryOrZero(EntLgrp, i).dispF);
  for (std::size_t i = 0; i < kLayers; ++i) writer.PutByte(EntryOrZero(EntLay, i).dispF);
  for (std::size_t i = 0; i < kLayerGroups; ++i) writer.PutByte(EntryOrZero(EntLgrp, i).w_lay);

  for (int i = 0; i < lineN; ++i) WriteLineRecord(writer, EntLine[i], coords);
  for (int i = 0; i < arcN; ++i) WriteArcRecord(writer, EntArc[i], coords);
  std::uint32_t offset = plan.first_offset;
  for (int i = 0; i < mojiN; ++i) {
    WriteMojiRecord(writer, EntMoji[i], coords, {static_cast<std::uint16_t>(offset), plan.segment});
    offset += static_cast<std::uint32_t>(StoredTextSize(EntMoji[i].s));
  }
  if (plan.text_bytes > 0) WriteTextArea(writer, EntMoji, mojiN);
  for (int i = 0; i < tenN; ++i) WriteTenRecord(writer, EntTen[i], coords);

  for (std::size_t i = 0; i < kLayers; ++i) {
    if (i < EntLay.size()) EntLay[i].name = RemoveControlChars(EntLay[i].name);
    PutNameField(writer, EntryOrZero(EntLay, i).name, kLayerNameSize);
  }
  for (std::size_t i = 0; i < kLayerGroups; ++i) {
    if (i < EntLgrp.size()) EntLgrp[i].name = RemoveControlChars(EntLgrp[i].name);
    PutNameField(writer, EntryOrZero(EntLgrp, i).name, kGroupNameSize);
  }
}

bool TJwcData::FileOut(ByteSink& sink) {
  OutPlan plan;
  return Output(
      sink, [&](ByteWriter& writer) { WriteBody(writer, plan); }, [&] { plan = PlanOut(); });
}

}  // namespace stratomat
