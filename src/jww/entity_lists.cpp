#include "jww/entity_lists.h"

#include <utility>

#include "jww/block_numbers.h"
#include "jww/record_codec.h"
#include "jww/versions.h"
#include "util/big_buffers.h"

namespace stratomat {
namespace {

// The drawing order and the seven arrays of one list: the entity list or a block
// definition's members.
template <bool kConst>
struct ListRef {
  template <class T>
  using Array = std::conditional_t<kConst, const std::vector<T>, std::vector<T>>&;
  Array<TEntJwwNo> no;
  Array<TEntJwwLine> line;
  Array<TEntJwwEnko> enko;
  Array<TEntJwwTen> ten;
  Array<TEntJwwMoji> moji;
  Array<TEntJwwSunpo> sunpo;
  Array<TEntJwwSolid> solid;
  Array<TEntJwwBlock> block;
};

template <class Model>
auto EntitiesOf(Model& m) {
  return ListRef<std::is_const_v<Model>>{m.EntNo,   m.EntLine,  m.EntEnko,  m.EntTen,
                                         m.EntMoji, m.EntSunpo, m.EntSolid, m.EntBlock};
}

template <class Def>
auto MembersOf(Def& d) {
  return ListRef<std::is_const_v<Def>>{d.mNo, d.mLine, d.mEnko, d.mTen, d.mMoji, d.mSunpo, d.mSolid, d.mBlock};
}

// Smallest object that counts: a class reference and a point without its tail.
std::size_t MinObjectBytes(int ver) { return 2 + (ver >= kPenWidthVersion ? 35 : 33); }
// Smallest definition: tag, fixed part, empty name, member count.
std::size_t MinBlockDefBytes(int ver) { return 2 + (ver >= kPenWidthVersion ? 27 : 25) + 1 + 2; }

// dBairitsu of points stored without their tail.
constexpr double kEntityPointScale = 1.0;
constexpr double kMemberPointScale = 0.0;

// ---- reading ----

template <class T, class... Extra>
T ReadRecord(RecordReader& rec, Extra... extra) {
  T r;
  rec.Read(r, extra...);
  return r;
}

// Reads `count` objects and hands each record to take(record, kind, object number).
template <class Take>
void ReadObjects(JwwArchiveReader& in, RecordReader& rec, std::size_t count, double point_scale, Take&& take) {
  std::size_t k = 0;
  while (k < count) {
    switch (in.ReadObjTag()) {
      case ArchiveClass::kNone:
        continue;  // a tag that names no class is skipped and not counted
      case ArchiveClass::kLine:
        take(ReadRecord<TEntJwwLine>(rec), kEntLine, k);
        break;
      case ArchiveClass::kEnko:
        take(ReadRecord<TEntJwwEnko>(rec), kEntEnko, k);
        break;
      case ArchiveClass::kTen:
        take(ReadRecord<TEntJwwTen>(rec, point_scale), kEntTen, k);
        break;
      case ArchiveClass::kMoji:
        take(ReadRecord<TEntJwwMoji>(rec), kEntMoji, k);
        break;
      case ArchiveClass::kSunpo:
        take(ReadRecord<TEntJwwSunpo>(rec), kEntSunpo, k);
        break;
      case ArchiveClass::kSolid:
        take(ReadRecord<TEntJwwSolid>(rec), kEntSolid, k);
        break;
      case ArchiveClass::kBlock:
        take(ReadRecord<TEntJwwBlock>(rec), kEntBlock, k);
        break;
      case ArchiveClass::kOther:
        in.In().Fail();  // no entity class
    }
    ++k;
    in.CountObject();
  }
}

// Lists longer than this are read twice: first to count the records of each kind, so
// that every array is allocated once at its final size.
constexpr std::size_t kCountFirstFrom = 4096;

// Room for exactly the records that follow (as far as they can be read).
void ReserveForObjects(JwwArchiveReader& in, RecordReader& rec, double point_scale, ListRef<false> list) {
  std::size_t counts[kEntBlock + 1] = {};
  JwwArchiveReader::Mark start = in.Save();
  in.SkipTexts(true);
  try {
    ReadObjects(in, rec, list.no.size(), point_scale, [&](auto&&, JwwEntType kind, std::size_t) { ++counts[kind]; });
  } catch (const FormatError&) {
    // Damaged further on: the reading proper fails at the same place.
  }
  in.SkipTexts(false);
  in.Restore(start);
  ReserveBig(list.line, counts[kEntLine]);
  ReserveBig(list.enko, counts[kEntEnko]);
  ReserveBig(list.ten, counts[kEntTen]);
  ReserveBig(list.moji, counts[kEntMoji]);
  ReserveBig(list.sunpo, counts[kEntSunpo]);
  ReserveBig(list.solid, counts[kEntSolid]);
  ReserveBig(list.block, counts[kEntBlock]);
}

template <class T>
TEntJwwNo Append(std::vector<T>& records, T&& record, JwwEntType kind) {
  records.push_back(std::move(record));
  return {kind, static_cast<std::int32_t>(records.size() - 1)};
}

// Fills every slot of list.no with the objects that follow.
void ReadList(JwwArchiveReader& in, RecordReader& rec, double point_scale, ListRef<false> list) {
  if (list.no.size() >= kCountFirstFrom) ReserveForObjects(in, rec, point_scale, list);
  ReadObjects(in, rec, list.no.size(), point_scale, [&](auto&& record, JwwEntType, std::size_t k) {
    using T = std::decay_t<decltype(record)>;
    TEntJwwNo& slot = list.no[k];
    if constexpr (std::is_same_v<T, TEntJwwLine>) slot = Append(list.line, std::move(record), kEntLine);
    if constexpr (std::is_same_v<T, TEntJwwEnko>) slot = Append(list.enko, std::move(record), kEntEnko);
    if constexpr (std::is_same_v<T, TEntJwwTen>) slot = Append(list.ten, std::move(record), kEntTen);
    if constexpr (std::is_same_v<T, TEntJwwMoji>) slot = Append(list.moji, std::move(record), kEntMoji);
    if constexpr (std::is_same_v<T, TEntJwwSunpo>) slot = Append(list.sunpo, std::move(record), kEntSunpo);
    if constexpr (std::is_same_v<T, TEntJwwSolid>) slot = Append(list.solid, std::move(record), kEntSolid);
    if constexpr (std::is_same_v<T, TEntJwwBlock>) slot = Append(list.block, std::move(record), kEntBlock);
  });
}

// Announced number of objects; room for them is checked before the slots are made.
void ReadSlotCount(JwwArchiveReader& in, int ver, std::vector<TEntJwwNo>& slots, std::int32_t* announced) {
  std::uint32_t count = in.ReadCount();
  in.In().CheckCount(count, MinObjectBytes(ver));
  if (announced) *announced = static_cast<std::int32_t>(count);
  ReserveBig(slots, count);
  slots.resize(count);
}

// ---- writing ----

bool IsStored(const TEntJwwNo& slot, const ListRef<true>& list) {
  if (slot.EntNo < 0) return false;
  std::size_t i = static_cast<std::size_t>(slot.EntNo);
  switch (slot.EntType) {
    case kEntLine:
      return i < list.line.size();
    case kEntEnko:
      return i < list.enko.size();
    case kEntTen:
      return i < list.ten.size();
    case kEntMoji:
      return i < list.moji.size();
    case kEntSunpo:
      return i < list.sunpo.size();
    case kEntSolid:
      return i < list.solid.size();
    case kEntBlock:
      return i < list.block.size();
    default:
      return false;
  }
}

class ListWriter {
 public:
  ListWriter(JwwArchiveWriter& out, RecordWriter& rec, int ver, int source_ver)
      : out_(out), rec_(rec), ver_(ver), source_ver_(source_ver) {}

  // Objects the list will hold, counting the extra six of each expanded dimension.
  std::uint32_t CountObjects(const ListRef<true>& list) const {
    std::uint32_t n = 0;
    for (const TEntJwwNo& slot : list.no) {
      if (!IsStored(slot, list)) continue;
      ++n;
      if (slot.EntType == kEntSunpo && ExpandsSxf(list.sunpo[static_cast<std::size_t>(slot.EntNo)])) n += 6;
    }
    return n;
  }

  void WriteObjects(const ListRef<true>& list) {
    for (const TEntJwwNo& slot : list.no) {
      if (!IsStored(slot, list)) continue;
      std::size_t i = static_cast<std::size_t>(slot.EntNo);
      switch (slot.EntType) {
        case kEntLine:
          WriteObject(ArchiveClass::kLine, list.line[i]);
          break;
        case kEntEnko:
          WriteObject(ArchiveClass::kEnko, list.enko[i]);
          break;
        case kEntTen:
          WriteObject(ArchiveClass::kTen, list.ten[i]);
          break;
        case kEntMoji:
          WriteObject(ArchiveClass::kMoji, list.moji[i]);
          break;
        case kEntSunpo:
          WriteDimension(list.sunpo[i]);
          break;
        case kEntSolid:
          WriteObject(ArchiveClass::kSolid, list.solid[i]);
          break;
        case kEntBlock:
          WriteObject(ArchiveClass::kBlock, list.block[i]);
          break;
      }
    }
  }

 private:
  // Versions below 420 have no SXF part; a dimension that uses it is handed on as its
  // auxiliary lines and points, the last two marked temporary.
  bool ExpandsSxf(const TEntJwwSunpo& dim) const {
    return ver_ < kSxfVersion && source_ver_ >= kSxfVersion && dim.bSxfMode != 0;
  }

  template <class T>
  void WriteObject(ArchiveClass cls, const T& record) {
    out_.WriteObjTag(cls, ver_);
    rec_.Write(record);
    out_.CountObject();
  }

  void WriteDimension(const TEntJwwSunpo& dim) {
    WriteObject(ArchiveClass::kSunpo, dim);
    if (!ExpandsSxf(dim)) return;
    WriteObject(ArchiveClass::kLine, dim.Ho1);
    WriteObject(ArchiveClass::kLine, dim.Ho2);
    WriteObject(ArchiveClass::kTen, dim.Te1);
    WriteObject(ArchiveClass::kTen, dim.Te2);
    for (const TEntJwwTen* point : {&dim.Kt1, &dim.Kt2}) {
      TEntJwwTen temporary = *point;
      temporary.bKariten = 1;
      WriteObject(ArchiveClass::kTen, temporary);
    }
  }

  JwwArchiveWriter& out_;
  RecordWriter& rec_;
  int ver_;
  int source_ver_;
};

}  // namespace

void ReadEntityLists(JwwArchiveReader& in, int ver, TJwwEntities& model, std::int32_t& n1, std::int32_t& n2) {
  RecordReader rec(in, ver);
  ReadSlotCount(in, ver, model.EntNo, &n1);
  ReadList(in, rec, kEntityPointScale, EntitiesOf(model));

  std::uint32_t defs = in.ReadCount();
  n2 = static_cast<std::int32_t>(defs);
  in.In().CheckCount(defs, MinBlockDefBytes(ver));
  model.EntBlockDef.reserve(defs);
  for (std::uint32_t i = 0; i < defs; ++i) {
    in.ReadObjTag();  // the definition's class name is not checked
    TEntJwwBlockDef& def = model.EntBlockDef.emplace_back();
    rec.ReadHead(def, i + 1);
    ReadSlotCount(in, ver, def.mNo, nullptr);
    in.CountObject();  // the definition's own index comes before its members'
    ReadList(in, rec, kMemberPointScale, MembersOf(def));
  }
}

void WriteEntityLists(JwwArchiveWriter& out, int ver, int source_ver, const TJwwEntities& model) {
  BlockNumbers numbers(model.EntBlockDef);
  RecordWriter rec(out, ver, model.FileOutOpt, numbers);
  ListWriter list(out, rec, ver, source_ver);

  out.WriteCount(list.CountObjects(EntitiesOf(model)));
  list.WriteObjects(EntitiesOf(model));

  std::uint32_t reachable = 0;
  for (const TEntJwwBlockDef& def : model.EntBlockDef) reachable += def.ref_flag ? 1 : 0;
  out.WriteCount(reachable);
  for (const TEntJwwBlockDef& def : model.EntBlockDef) {
    if (!def.ref_flag) continue;
    out.WriteObjTag(ArchiveClass::kOther, ver);
    rec.WriteHead(def);
    out.WriteCount(list.CountObjects(MembersOf(def)));
    out.CountObject();
    list.WriteObjects(MembersOf(def));
  }
}

}  // namespace stratomat
