#include "jww/entity_lists.h"

#include <utility>

#include "jww/bind_image.h"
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

// Steps over texts for as long as it lives.
class SkippingTexts {
 public:
  explicit SkippingTexts(JwwArchiveReader& in) : in_(in) { in_.SkipTexts(true); }
  ~SkippingTexts() { in_.SkipTexts(false); }
  SkippingTexts(const SkippingTexts&) = delete;
  SkippingTexts& operator=(const SkippingTexts&) = delete;

 private:
  JwwArchiveReader& in_;
};

// Lists longer than this are read twice: first to count the records of each kind, so
// that every array is allocated once at its final size.
constexpr std::size_t kCountFirstFrom = 4096;

// Room for exactly the records that follow (as far as they can be read).
void ReserveForObjects(JwwArchiveReader& in, RecordReader& rec, double point_scale, ListRef<false> list) {
  std::size_t counts[kEntBlock + 1] = {};
  JwwArchiveReader::Mark start = in.Save();
  try {
    SkippingTexts counting(in);
    ReadObjects(in, rec, list.no.size(), point_scale, [&](auto&&, JwwEntType kind, std::size_t) { ++counts[kind]; });
  } catch (const FormatError&) {
    // Damaged further on: the reading proper fails at the same place.
  }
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

// Puts a record read into slot k of the list.
template <class T>
void Fill(ListRef<false> list, std::size_t k, T&& record) {
  TEntJwwNo& slot = list.no[k];
  if constexpr (std::is_same_v<T, TEntJwwLine>) slot = Append(list.line, std::move(record), kEntLine);
  if constexpr (std::is_same_v<T, TEntJwwEnko>) slot = Append(list.enko, std::move(record), kEntEnko);
  if constexpr (std::is_same_v<T, TEntJwwTen>) slot = Append(list.ten, std::move(record), kEntTen);
  if constexpr (std::is_same_v<T, TEntJwwMoji>) slot = Append(list.moji, std::move(record), kEntMoji);
  if constexpr (std::is_same_v<T, TEntJwwSunpo>) slot = Append(list.sunpo, std::move(record), kEntSunpo);
  if constexpr (std::is_same_v<T, TEntJwwSolid>) slot = Append(list.solid, std::move(record), kEntSolid);
  if constexpr (std::is_same_v<T, TEntJwwBlock>) slot = Append(list.block, std::move(record), kEntBlock);
}

// An announced number of objects, checked against the bytes left.
std::uint32_t ReadObjectCount(JwwArchiveReader& in, int ver) {
  std::uint32_t count = in.ReadCount();
  in.In().CheckCount(count, MinObjectBytes(ver));
  return count;
}

// Reads both lists as a drawing stores them, handing each part to walk as it comes:
//   EntityCount(n), then Entity(record, k) for each object of the entity list;
//   DefinitionCount(n), then for each definition Definition(i, def) with its own fields,
//   MemberCount(n) and Member(record, k) for each member.
// n1 and n2 receive the announced counts as soon as they are read.
template <class Walk>
void WalkEntityLists(JwwArchiveReader& in, int ver, Walk& walk, std::int32_t* n1, std::int32_t* n2) {
  RecordReader rec(in, ver);
  const std::uint32_t objects = ReadObjectCount(in, ver);
  if (n1) *n1 = static_cast<std::int32_t>(objects);
  walk.EntityCount(objects);
  ReadObjects(in, rec, objects, kEntityPointScale,
              [&](auto&& record, JwwEntType, std::size_t k) { walk.Entity(record, k); });

  const std::uint32_t defs = in.ReadCount();
  if (n2) *n2 = static_cast<std::int32_t>(defs);
  in.In().CheckCount(defs, MinBlockDefBytes(ver));
  walk.DefinitionCount(defs);
  for (std::uint32_t i = 0; i < defs; ++i) {
    in.ReadObjTag();  // the definition's class name is not checked
    TEntJwwBlockDef def;
    rec.ReadHead(def, i + 1);
    walk.Definition(i, def);
    const std::uint32_t members = ReadObjectCount(in, ver);
    in.CountObject();  // the definition's own index comes before its members'
    walk.MemberCount(members);
    ReadObjects(in, rec, members, kMemberPointScale,
                [&](auto&& record, JwwEntType, std::size_t k) { walk.Member(record, k); });
  }
}

// Fills a model with every record read.
class ModelFill {
 public:
  ModelFill(JwwArchiveReader& in, int ver, TJwwEntities& model) : in_(in), rec_(in, ver), model_(model) {}

  void EntityCount(std::uint32_t n) { MakeSlots(EntitiesOf(model_), n, kEntityPointScale); }
  template <class T>
  void Entity(T& record, std::size_t k) {
    Fill(EntitiesOf(model_), k, std::move(record));
  }
  void DefinitionCount(std::uint32_t n) { model_.EntBlockDef.reserve(n); }
  void Definition(std::uint32_t, TEntJwwBlockDef& def) { model_.EntBlockDef.push_back(std::move(def)); }
  void MemberCount(std::uint32_t n) { MakeSlots(MembersOf(model_.EntBlockDef.back()), n, kMemberPointScale); }
  template <class T>
  void Member(T& record, std::size_t k) {
    Fill(MembersOf(model_.EntBlockDef.back()), k, std::move(record));
  }

 private:
  void MakeSlots(ListRef<false> list, std::uint32_t n, double point_scale) {
    ReserveBig(list.no, n);
    list.no.resize(n);
    if (n >= kCountFirstFrom) ReserveForObjects(in_, rec_, point_scale, list);
  }

  JwwArchiveReader& in_;
  RecordReader rec_;
  TJwwEntities& model_;
};

// Keeps what writing the lists straight from the file needs.
class IndexFill {
 public:
  explicit IndexFill(EntityListIndex& index) : index_(index) {}

  void EntityCount(std::uint32_t n) { index_.entities.objects = n; }
  template <class T>
  void Entity(const T& record, std::size_t) {
    Note(record, index_.entities, index_.blocks.EntBlock);
  }
  void DefinitionCount(std::uint32_t n) {
    index_.blocks.EntBlockDef.reserve(n);
    index_.members.reserve(n);
  }
  void Definition(std::uint32_t, TEntJwwBlockDef& def) {
    index_.blocks.EntBlockDef.push_back(std::move(def));
    index_.members.emplace_back();
  }
  void MemberCount(std::uint32_t n) { index_.members.back().objects = n; }
  template <class T>
  void Member(const T& record, std::size_t) {
    Note(record, index_.members.back(), index_.blocks.EntBlockDef.back().mBlock);
  }

 private:
  template <class T>
  static void Note(const T& record, ListShape& shape, std::vector<TEntJwwBlock>& insertions) {
    if constexpr (std::is_same_v<T, TEntJwwSunpo>) shape.sxfDims += record.bSxfMode != 0 ? 1 : 0;
    if constexpr (std::is_same_v<T, TEntJwwBlock>) insertions.push_back(record);
  }

  EntityListIndex& index_;
};

// Visits the attributes of the entity list and of the reachable definitions.
class KeptAttributeVisit {
 public:
  KeptAttributeVisit(const EntityListIndex& index, int jwVer, const PlacedVisit& visit)
      : index_(index), jw_ver_(jwVer), visit_(visit) {}

  void EntityCount(std::uint32_t) {}
  template <class T>
  void Entity(T& record, std::size_t) {
    ForEachAttributeOf(record, jw_ver_, false, visit_);
  }
  void DefinitionCount(std::uint32_t) {}
  void Definition(std::uint32_t i, TEntJwwBlockDef& def) {
    keep_ = index_.blocks.EntBlockDef[i].ref_flag;
    if (keep_) visit_(def.att, AttributePlace::Definition);
  }
  void MemberCount(std::uint32_t) {}
  template <class T>
  void Member(T& record, std::size_t) {
    if (keep_) ForEachAttributeOf(record, jw_ver_, true, visit_);
  }

 private:
  const EntityListIndex& index_;
  int jw_ver_;
  const PlacedVisit& visit_;
  bool keep_ = false;
};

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
    ListShape shape;
    for (const TEntJwwNo& slot : list.no) {
      if (!IsStored(slot, list)) continue;
      ++shape.objects;
      if (slot.EntType == kEntSunpo) shape.sxfDims += list.sunpo[static_cast<std::size_t>(slot.EntNo)].bSxfMode != 0;
    }
    return CountObjects(shape);
  }
  std::uint32_t CountObjects(const ListShape& shape) const {
    return shape.objects + (ExpandsSxfParts() ? 6 * shape.sxfDims : 0);
  }

  void WriteObjects(const ListRef<true>& list) {
    for (const TEntJwwNo& slot : list.no) {
      if (!IsStored(slot, list)) continue;
      std::size_t i = static_cast<std::size_t>(slot.EntNo);
      switch (slot.EntType) {
        case kEntLine:
          Write(list.line[i]);
          break;
        case kEntEnko:
          Write(list.enko[i]);
          break;
        case kEntTen:
          Write(list.ten[i]);
          break;
        case kEntMoji:
          Write(list.moji[i]);
          break;
        case kEntSunpo:
          Write(list.sunpo[i]);
          break;
        case kEntSolid:
          Write(list.solid[i]);
          break;
        case kEntBlock:
          Write(list.block[i]);
          break;
      }
    }
  }

  void Write(const TEntJwwLine& r) { WriteObject(ArchiveClass::kLine, r); }
  void Write(const TEntJwwEnko& r) { WriteObject(ArchiveClass::kEnko, r); }
  void Write(const TEntJwwTen& r) { WriteObject(ArchiveClass::kTen, r); }
  void Write(const TEntJwwMoji& r) { WriteObject(ArchiveClass::kMoji, r); }
  void Write(const TEntJwwSolid& r) { WriteObject(ArchiveClass::kSolid, r); }
  void Write(const TEntJwwBlock& r) { WriteObject(ArchiveClass::kBlock, r); }
  void Write(const TEntJwwSunpo& dim) {
    WriteObject(ArchiveClass::kSunpo, dim);
    if (!ExpandsSxfParts() || dim.bSxfMode == 0) return;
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

 private:
  // Versions below 420 have no SXF part; a dimension that uses it is handed on as its
  // auxiliary lines and points, the last two marked temporary.
  bool ExpandsSxfParts() const { return ver_ < kSxfVersion && source_ver_ >= kSxfVersion; }

  template <class T>
  void WriteObject(ArchiveClass cls, const T& record) {
    out_.WriteObjTag(cls, ver_);
    rec_.Write(record);
    out_.CountObject();
  }

  JwwArchiveWriter& out_;
  RecordWriter& rec_;
  int ver_;
  int source_ver_;
};

std::uint32_t ReachableCount(const std::vector<TEntJwwBlockDef>& defs) {
  std::uint32_t reachable = 0;
  for (const TEntJwwBlockDef& def : defs) reachable += def.ref_flag ? 1 : 0;
  return reachable;
}

// Writes each record as it is read, mapped, with the definitions the index keeps.
class ListCopy {
 public:
  ListCopy(const EntityListIndex& index, JwwArchiveWriter& out, int ver, const ListCopyOptions& options)
      : index_(index),
        out_(out),
        ver_(ver),
        options_(options),
        numbers_(index.blocks.EntBlockDef),
        rec_(out, ver, options.fileOutOpt, numbers_),
        list_(out, rec_, ver, index.ver),
        map_([this](TEntJwwAttr& att, AttributePlace) { options_.map(att); }) {}

  void EntityCount(std::uint32_t) { out_.WriteCount(list_.CountObjects(index_.entities)); }
  template <class T>
  void Entity(T& record, std::size_t) {
    Take(record);
    list_.Write(record);
  }
  void DefinitionCount(std::uint32_t) { out_.WriteCount(ReachableCount(index_.blocks.EntBlockDef)); }
  void Definition(std::uint32_t i, TEntJwwBlockDef& def) {
    const TEntJwwBlockDef& indexed = index_.blocks.EntBlockDef[i];
    definition_ = i;
    keep_ = indexed.ref_flag;
    if (!keep_) return;
    if (options_.map) options_.map(def.att);
    out_.WriteObjTag(ArchiveClass::kOther, ver_);
    rec_.WriteHead(def);
  }
  void MemberCount(std::uint32_t) {
    if (!keep_) return;
    out_.WriteCount(list_.CountObjects(index_.members[definition_]));
    out_.CountObject();
  }
  template <class T>
  void Member(T& record, std::size_t) {
    Take(record);
    if (keep_) list_.Write(record);
  }

 private:
  template <class T>
  void Take(T& record) {
    if (options_.map) ForEachAttributeOf(record, options_.mapVer, false, map_);
    if constexpr (std::is_same_v<T, TEntJwwMoji>) {
      if (options_.images) options_.images->Note(record.str);
    }
  }

  const EntityListIndex& index_;
  JwwArchiveWriter& out_;
  int ver_;
  const ListCopyOptions& options_;
  BlockNumbers numbers_;
  RecordWriter rec_;
  ListWriter list_;
  PlacedVisit map_;
  std::uint32_t definition_ = 0;
  bool keep_ = false;
};

}  // namespace

void ReadEntityLists(JwwArchiveReader& in, int ver, TJwwEntities& model, std::int32_t& n1, std::int32_t& n2) {
  ModelFill fill(in, ver, model);
  WalkEntityLists(in, ver, fill, &n1, &n2);
}

void WriteEntityLists(JwwArchiveWriter& out, int ver, int source_ver, const TJwwEntities& model) {
  BlockNumbers numbers(model.EntBlockDef);
  RecordWriter rec(out, ver, model.FileOutOpt, numbers);
  ListWriter list(out, rec, ver, source_ver);

  out.WriteCount(list.CountObjects(EntitiesOf(model)));
  list.WriteObjects(EntitiesOf(model));

  out.WriteCount(ReachableCount(model.EntBlockDef));
  for (const TEntJwwBlockDef& def : model.EntBlockDef) {
    if (!def.ref_flag) continue;
    out.WriteObjTag(ArchiveClass::kOther, ver);
    rec.WriteHead(def);
    out.WriteCount(list.CountObjects(MembersOf(def)));
    out.CountObject();
    list.WriteObjects(MembersOf(def));
  }
}

void IndexEntityLists(JwwArchiveReader& in, int ver, EntityListIndex& index, std::int32_t& n1, std::int32_t& n2) {
  index = EntityListIndex();
  index.start = in.Save();
  index.ver = ver;
  // Texts do not steer the reading and the index keeps none.
  SkippingTexts skipping(in);
  IndexFill fill(index);
  WalkEntityLists(in, ver, fill, &n1, &n2);
  index.blocks.MakeBlockTree();
}

void VisitKeptAttributes(JwwArchiveReader& in, const EntityListIndex& index, int jwVer, const PlacedVisit& visit) {
  in.Restore(*index.start);
  SkippingTexts skipping(in);
  KeptAttributeVisit walk(index, jwVer, visit);
  WalkEntityLists(in, index.ver, walk, nullptr, nullptr);
}

void CopyEntityLists(JwwArchiveReader& in, const EntityListIndex& index, JwwArchiveWriter& out, int ver,
                     const ListCopyOptions& options) {
  in.Restore(*index.start);
  ListCopy copy(index, out, ver, options);
  WalkEntityLists(in, index.ver, copy, nullptr, nullptr);
}

}  // namespace stratomat
