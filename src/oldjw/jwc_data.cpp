#include "oldjw/jwc_data.h"

#include "oldjw/old_numbers.h"
#include "oldjw/old_records.h"
#include "oldjw/old_text.h"
#include "oldjw/para_line.h"
#include "oldjw/text_area.h"
#include "util/code_page.h"
#include "util/file_io.h"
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

// Paper length along the long side, in millimetres, by psize; 0 for sizes without one.
long double PaperLength(std::int32_t psize) {
  switch (psize) {
    case 0: return 1189;
    case 1: return 841;
    case 2: return 594;
    case 3: return 420;
    case 4: return 297;
    case 8: return 1682;
    case 9: return 2378;
    case 10: return 3364;
    case 11: return 4756;
    case 12: return 10000;
    case 13: return 50000;
    case 14: return 100000;
    default: return 0;
  }
}

// Entry i of a table, or a zero entry beyond its end (a model built in memory may hold
// fewer entries than the file's fixed tables).
template <class T>
const T& EntryOrZero(const std::vector<T>& table, std::size_t i) {
  static const T kZero{};
  return i < table.size() ? table[i] : kZero;
}

void PutNameField(ByteWriter& writer, const std::u16string& name, std::size_t size) {
  Bytes field(size);
  PutFixText(name, field);
  writer.PutBytes(field);
}

}  // namespace

struct TJwcData::OutPlan {
  Bytes block2, block3, block4;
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

bool TJwcData::FileCheck(const std::u16string& FName) {
  Bytes head;
  return LoadFile(FName, kSignatureSize, head, failure_) && FileCheck(head);
}

bool TJwcData::FileCheck(const Bytes& head) {
  failure_.Clear();
  if (HasSignature(head, kJwcSignature)) return true;
  failure_.text = "JWC-Header Error";
  return false;
}

bool TJwcData::FileHeaderIn(const std::u16string& FName) {
  DataInit();
  Bytes data;
  return LoadFile(FName, kHeaderSize, data, failure_) && FileHeaderIn(data);
}

bool TJwcData::FileHeaderIn(const Bytes& data) {
  DataInit();
  return RunFileOperation(failure_, [&] {
    ByteReader reader(data);
    ReadHeader(reader);
  });
}

bool TJwcData::FileIn(const std::u16string& FName) {
  DataInit();
  Bytes data;
  return LoadFile(FName, SIZE_MAX, data, failure_) && FileIn(data);
}

bool TJwcData::FileIn(const Bytes& data) {
  DataInit();
  return RunFileOperation(failure_, [&] {
    ByteReader reader(data);
    ReadHeader(reader);
    ReadBody(reader);
  });
}

void TJwcData::ReadHeader(ByteReader& reader) {
  TEntJwcHeader& h = Enthd;
  IdBlock id = ReadIdBlock(reader);
  h.jwID = id.jwID;
  h.comment1 = id.comment1;
  h.comment2 = id.comment2;
  h.scaleF = h.jwID.size() > 22 && h.jwID[22] == u'f';

  std::vector<std::u16string>& p = h.para;
  ReadParaLine(reader, kBlock2Slots, p);
  h.lineCount = ParaInt(p, 0);
  h.arcCount = ParaInt(p, 1);
  h.mojiCount = ParaInt(p, 2);
  h.tenCount = ParaInt(p, 3);
  h.vtenCount = ParaInt(p, 4);
  h.curFno = ParaInt(p, 5);
  h.curMfno = ParaInt(p, 6);
  h.curMlcol = ParaInt(p, 7);
  h.curMpcol = ParaInt(p, 8);
  h.wLayScale = ParaReal(p, 9);
  h.wLayNo = ParaInt(p, 10);
  h.psize = ParaInt(p, 11);
  h.lcol = ParaInt(p, 12);
  h.ltyp = ParaInt(p, 13);
  h.plotOrgX = ParaReal(p, 14);
  h.plotOrgY = ParaReal(p, 15);
  h.lpitch1 = ParaReal(p, 16);
  h.lpitch2 = ParaReal(p, 17);
  h.drawtime = ParaInt(p, 18);
  for (int i = 0; i < 6; ++i) h.penWidth[i] = ParaInt(p, 19 + i);
  h.gridX = ParaReal(p, 25);
  h.gridY = ParaReal(p, 26);
  h.gridOrgX = ParaReal(p, 27);
  h.gridOrgY = ParaReal(p, 28);
  h.gridScale = ParaReal(p, 29);
  h.drawWidth = ParaInt(p, 30);
  if (h.drawWidth == 0) h.drawWidth = kDefaultDrawWidth;
  h.flgPthin = ParaInt(p, 31);
  p.clear();

  ReadParaLine(reader, kBlock3Slots, p);
  h.mvDist = ParaReal(p, 0);
  h.mtDist = ParaReal(p, 1);
  h.arLen = ParaReal(p, 2);
  h.arAng = ParaReal(p, 3);
  h.locMR = ParaInt(p, 4);
  h.flgMconma = ParaInt(p, 5);
  h.flgMzeros = ParaInt(p, 6);
  h.typLside = ParaInt(p, 7);
  h.mvUnit = ParaInt(p, 8);
  h.mvKeta = ParaInt(p, 9);
  h.sOfsetXL = ParaReal(p, 10);
  h.sOfsetXM = ParaReal(p, 11);
  h.sOfsetXR = ParaReal(p, 12);
  h.sOfsetYD = ParaReal(p, 13);
  h.sOfsetYM = ParaReal(p, 14);
  h.sOfsetYT = ParaReal(p, 15);
  h.s1len = ParaInt(p, 16);
  h.sOrgXm = ParaInt(p, 17);
  h.sOrgYm = ParaInt(p, 18);
  h.dlinDistB = ParaReal(p, 19);
  for (int i = 0; i < 5; ++i) h.dlinDist[i] = ParaReal(p, 20 + i);
  h.svScrnOX = ParaReal(p, 25);
  h.svScrnOY = ParaReal(p, 26);
  h.svScrnScl = ParaReal(p, 27);
  p.clear();

  ReadParaLine(reader, kBlock4Slots, p);
  h.sBufAdr1 = ParaAddress(p, 0);
  h.sBufAdr2 = ParaAddress(p, 1);
  float* sub_zoom[] = {&h.subZm0X, &h.subZm0Y, &h.subZm0S, &h.subZm1X, &h.subZm1Y, &h.subZm1S, &h.subZm2X, &h.subZm2Y,
                       &h.subZm2S, &h.subZm3X, &h.subZm3Y, &h.subZm3S, &h.subZm4X, &h.subZm4Y, &h.subZm4S};
  for (int i = 0; i < 15; ++i) *sub_zoom[i] = ParaReal(p, 2 + i);
  h.hiIdo = ParaReal(p, 17);
  h.hiHi = ParaReal(p, 18);
  h.hiTaka = ParaReal(p, 19);
  h.flgHok = ParaInt(p, 20);
  h.flg25Dm = ParaInt(p, 21);
  p.clear();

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

  CoordinateScale scale = CoordinateScale::ByUnit(h.dataUnit);
  for (TEntJwcVten& v : EntVten) v.x = scale.ToModel(reader.ReadSingle());
  for (TEntJwcVten& v : EntVten) v.y = scale.ToModel(reader.ReadSingle());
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
    line = ReadLineRecord(reader, scale);
    ++lineN;
  }
  for (TEntJwcArc2& arc : EntArc) {
    arc = ReadArcRecord(reader, scale);
    ++arcN;
  }
  for (TEntJwcMoji2& moji : EntMoji) {
    MojiAddressWords address;
    moji = ReadMojiRecord(reader, scale, address);
    moji.p = address.high * 16 + address.low;
    ++mojiN;
  }

  std::int64_t area_size = static_cast<std::int64_t>(h.sBufAdr2) - h.sBufAdr1;
  if (area_size > 0) {
    TextArea area(reader, static_cast<std::size_t>(area_size));
    for (TEntJwcMoji2& moji : EntMoji) moji.s = area.TextAt(static_cast<std::int64_t>(moji.p) - h.sBufAdr1);
  }

  for (TEntJwcTen& ten : EntTen) {
    ten = ReadTenRecord(reader, scale);
    ++tenN;
  }

  for (TEntJwcLayer& l : EntLay) l.name = RemoveControlChars(ReadFixText({reader.ReadBytes(kLayerNameSize), kLayerNameSize}));
  for (TEntJwcLayerGroup& g : EntLgrp) {
    g.name = RemoveControlChars(ReadFixText({reader.ReadBytes(kGroupNameSize), kGroupNameSize}));
  }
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
  std::int64_t segment = h.sBufAdr1 / 16;
  std::int64_t first_offset = h.sBufAdr1 % 16;
  if (h.sBufAdr1 < 0 || segment > kMaxSegment || first_offset + plan.text_bytes > kMaxOffset) {
    throw FormatError("Text Area Overflow", 0);
  }
  h.sBufAdr2 = static_cast<std::int32_t>(h.sBufAdr1 + plan.text_bytes);
  plan.segment = static_cast<std::uint16_t>(segment);
  plan.first_offset = static_cast<std::uint32_t>(first_offset);

  ParaLineBuilder b2;
  b2.AddInt(lineN);
  b2.AddInt(arcN);
  b2.AddInt(mojiN);
  b2.AddInt(tenN);
  b2.AddInt(h.vtenCount);
  b2.AddInt(h.curFno);
  b2.AddInt(h.curMfno);
  b2.AddInt(h.curMlcol);
  b2.AddInt(h.curMpcol);
  b2.AddReal(h.wLayScale);
  b2.AddInt(h.wLayNo);
  b2.AddInt(h.psize);
  b2.AddInt(h.lcol);
  b2.AddInt(h.ltyp);
  b2.AddReal(h.plotOrgX);
  b2.AddReal(h.plotOrgY);
  b2.AddReal(h.lpitch1);
  b2.AddReal(h.lpitch2);
  b2.AddInt(h.drawtime);
  for (std::int32_t width : h.penWidth) b2.AddInt(width);
  b2.AddReal(h.gridX);
  b2.AddReal(h.gridY);
  b2.AddReal(h.gridOrgX);
  b2.AddReal(h.gridOrgY);
  b2.AddReal(h.gridScale);
  b2.AddInt(h.drawWidth);
  b2.AddInt(h.flgPthin);
  plan.block2 = b2.Compose();

  ParaLineBuilder b3;
  b3.AddReal(h.mvDist);
  b3.AddReal(h.mtDist);
  b3.AddReal(h.arLen);
  b3.AddReal(h.arAng);
  b3.AddInt(h.locMR);
  b3.AddInt(h.flgMconma);
  b3.AddInt(h.flgMzeros);
  b3.AddInt(h.typLside);
  b3.AddInt(h.mvUnit);
  b3.AddInt(h.mvKeta);
  b3.AddReal(h.sOfsetXL);
  b3.AddReal(h.sOfsetXM);
  b3.AddReal(h.sOfsetXR);
  b3.AddReal(h.sOfsetYD);
  b3.AddReal(h.sOfsetYM);
  b3.AddReal(h.sOfsetYT);
  b3.AddInt(h.s1len);
  b3.AddInt(h.sOrgXm);
  b3.AddInt(h.sOrgYm);
  b3.AddReal(h.dlinDistB);
  for (float dist : h.dlinDist) b3.AddReal(dist);
  b3.AddReal(h.svScrnOX);
  b3.AddReal(h.svScrnOY);
  b3.AddReal(h.svScrnScl);
  plan.block3 = b3.Compose();

  ParaLineBuilder b4;
  b4.AddAddress(plan.segment, plan.first_offset);
  b4.AddAddress(plan.segment, static_cast<std::uint32_t>(h.sBufAdr2 - segment * 16));
  for (float value : {h.subZm0X, h.subZm0Y, h.subZm0S, h.subZm1X, h.subZm1Y, h.subZm1S, h.subZm2X, h.subZm2Y,
                      h.subZm2S, h.subZm3X, h.subZm3Y, h.subZm3S, h.subZm4X, h.subZm4Y, h.subZm4S}) {
    b4.AddReal(value);
  }
  b4.AddReal(h.hiIdo);
  b4.AddReal(h.hiHi);
  b4.AddReal(h.hiTaka);
  b4.AddInt(h.flgHok);
  b4.AddInt(h.flg25Dm);
  plan.block4 = b4.Compose();
  return plan;
}

void TJwcData::WriteBody(ByteWriter& writer, const OutPlan& plan) {
  const TEntJwcHeader& h = Enthd;
  WriteIdBlock(writer, {h.jwID, h.comment1, h.comment2});
  writer.PutBytes(plan.block2);
  writer.PutBytes(plan.block3);
  writer.PutBytes(plan.block4);

  CoordinateScale scale = CoordinateScale::ByUnit(h.dataUnit);
  for (std::size_t i = 0; i < kVtenEntries; ++i) writer.PutSingle(scale.ToFile(EntryOrZero(EntVten, i).x));
  for (std::size_t i = 0; i < kVtenEntries; ++i) writer.PutSingle(scale.ToFile(EntryOrZero(EntVten, i).y));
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

  for (int i = 0; i < lineN; ++i) WriteLineRecord(writer, EntLine[i], scale);
  for (int i = 0; i < arcN; ++i) WriteArcRecord(writer, EntArc[i], scale);
  std::uint32_t offset = plan.first_offset;
  for (int i = 0; i < mojiN; ++i) {
    WriteMojiRecord(writer, EntMoji[i], scale, {static_cast<std::uint16_t>(offset), plan.segment});
    offset += static_cast<std::uint32_t>(StoredTextSize(EntMoji[i].s));
  }
  if (plan.text_bytes > 0) WriteTextArea(writer, EntMoji, mojiN);
  for (int i = 0; i < tenN; ++i) WriteTenRecord(writer, EntTen[i], scale);

  for (std::size_t i = 0; i < kLayers; ++i) {
    if (i < EntLay.size()) EntLay[i].name = RemoveControlChars(EntLay[i].name);
    PutNameField(writer, EntryOrZero(EntLay, i).name, kLayerNameSize);
  }
  for (std::size_t i = 0; i < kLayerGroups; ++i) {
    if (i < EntLgrp.size()) EntLgrp[i].name = RemoveControlChars(EntLgrp[i].name);
    PutNameField(writer, EntryOrZero(EntLgrp, i).name, kGroupNameSize);
  }
}

bool TJwcData::Output(const Emit& emit) {
  OutPlan plan;
  return RunOutput(failure_, [&] { plan = PlanOut(); }, [&](ByteWriter& writer) { WriteBody(writer, plan); }, emit);
}

bool TJwcData::FileOut(const std::u16string& FName) { return Output(ToFile(FName)); }

bool TJwcData::FileOut(ByteSink& sink) { return Output(ToSink(sink)); }

}  // namespace stratomat
