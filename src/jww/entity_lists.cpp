#include "jww/entity_lists.h"

#include <array>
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

// Notes the layout while it lives.
class WatchingLayout {
 public:
  WatchingLayout(JwwArchiveReader& in, PlainLayout& layout) : in_(in) { in_.WatchLayout(&layout); }
  ~WatchingLayout() { in_.WatchLayout(nullptr); }
  WatchingLayout(const WatchingLayout&) = delete;
  WatchingLayout& operator=(const WatchingLayout&) = delete;

 private:
  JwwArchiveReader& in_;
};

// Every definition is written, and every block number as it is read.
bool KeepsEveryBlock(const TJwwEntities& blocks) {
  const BlockNumbers numbers(blocks.EntBlockDef);
  auto same = [&](const std::vector<TEntJwwBlock>& insertions) {
    for (const TEntJwwBlock& b : insertions) {
      if (numbers.Change(b.nNumber) != b.nNumber) return false;
    }
    return true;
  };
  if (!same(blocks.EntBlock)) return false;
  for (const TEntJwwBlockDef& def : blocks.EntBlockDef) {
    if (!def.ref_flag || numbers.Change(def.nNumber) != def.nNumber || !same(def.mBlock)) return false;
  }
  return true;
}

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
    // The definition's class name is not checked; the writer names it "CDataList".
    if (in.ReadObjTag() != ArchiveClass::kOther) in.NotPlain();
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

// Hands each(record, k) the record slot k of the list refers to, if it holds one.
template <class List, class Each>
void AtSlot(List list, std::size_t k, Each&& each) {
  const TEntJwwNo& slot = list.no[k];
  const std::size_t i = static_cast<std::size_t>(slot.EntNo);
  auto take = [&](auto& records) {
    if (slot.EntNo >= 0 && i < records.size()) each(records[i], k);
  };
  switch (slot.EntType) {
    case kEntLine:
      return take(list.line);
    case kEntEnko:
      return take(list.enko);
    case kEntTen:
      return take(list.ten);
    case kEntMoji:
      return take(list.moji);
    case kEntSunpo:
      return take(list.sunpo);
    case kEntSolid:
      return take(list.solid);
    case kEntBlock:
      return take(list.block);
  }
}

// The model's lists in the walk WalkEntityLists makes of a file: the records each list
// holds, in drawing order, and every definition. Model may be const.
template <class Model, class Walk>
void WalkModelLists(Model& model, Walk& walk) {
  walk.EntityCount(static_cast<std::uint32_t>(model.EntNo.size()));
  auto entity = [&](auto& record, std::size_t k) { walk.Entity(record, k); };
  for (std::size_t k = 0; k < model.EntNo.size(); ++k) AtSlot(EntitiesOf(model), k, entity);
  walk.DefinitionCount(static_cast<std::uint32_t>(model.EntBlockDef.size()));
  for (std::uint32_t i = 0; i < model.EntBlockDef.size(); ++i) {
    auto& def = model.EntBlockDef[i];
    walk.Definition(i, def);
    walk.MemberCount(static_cast<std::uint32_t>(def.mNo.size()));
    auto member = [&](auto& record, std::size_t k) { walk.Member(record, k); };
    for (std::size_t k = 0; k < def.mNo.size(); ++k) AtSlot(MembersOf(def), k, member);
  }
}

// Notes what writing needs in advance: each list's shape and, with blocks, the entity
// list's insertions and the definitions with their own fields and nested insertions.
class IndexFill {
 public:
  IndexFill(ListShapes& shapes, TJwwEntities* blocks) : shapes_(shapes), blocks_(blocks) {}

  void EntityCount(std::uint32_t) {}
  template <class T>
  void Entity(const T& record, std::size_t) {
    Note(record, shapes_.entities, blocks_ ? &blocks_->EntBlock : nullptr);
  }
  void DefinitionCount(std::uint32_t n) {
    shapes_.members.reserve(n);
    if (blocks_) blocks_->EntBlockDef.reserve(n);
  }
  template <class Def>
  void Definition(std::uint32_t, Def& def) {
    shapes_.members.emplace_back();
    if (blocks_) blocks_->EntBlockDef.push_back(std::move(def));
  }
  void MemberCount(std::uint32_t) {}
  template <class T>
  void Member(const T& record, std::size_t) {
    Note(record, shapes_.members.back(), blocks_ ? &blocks_->EntBlockDef.back().mBlock : nullptr);
  }

 private:
  template <class T>
  static void Note(const T& record, ListShape& shape, std::vector<TEntJwwBlock>* insertions) {
    ++shape.objects;
    if constexpr (std::is_same_v<T, TEntJwwSunpo>) shape.sxfDims += record.bSxfMode != 0 ? 1 : 0;
    if constexpr (std::is_same_v<T, TEntJwwBlock>) {
      if (insertions) insertions->push_back(record);
    }
  }

  ListShapes& shapes_;
  TJwwEntities* blocks_;
};

// Visits the attributes of the entity list and of the definitions kept: those reach marks
// (by position), or every one without reach.
class AttributeVisit {
 public:
  AttributeVisit(const std::vector<TEntJwwBlockDef>* reach, int jwVer, const PlacedVisit& visit)
      : reach_(reach), jw_ver_(jwVer), visit_(visit) {}

  void EntityCount(std::uint32_t) {}
  template <class T>
  void Entity(T& record, std::size_t) {
    ForEachAttributeOf(record, jw_ver_, false, visit_);
  }
  void DefinitionCount(std::uint32_t) {}
  void Definition(std::uint32_t i, TEntJwwBlockDef& def) {
    keep_ = !reach_ || (*reach_)[i].ref_flag;
    if (keep_) visit_(def.att, AttributePlace::Definition);
  }
  void MemberCount(std::uint32_t) {}
  template <class T>
  void Member(T& record, std::size_t) {
    if (keep_) ForEachAttributeOf(record, jw_ver_, true, visit_);
  }

 private:
  const std::vector<TEntJwwBlockDef>* reach_;
  int jw_ver_;
  const PlacedVisit& visit_;
  bool keep_ = false;
};

// ---- writing ----

std::uint32_t ReachableCount(const std::vector<TEntJwwBlockDef>& defs) {
  std::uint32_t reachable = 0;
  for (const TEntJwwBlockDef& def : defs) reachable += def.ref_flag ? 1 : 0;
  return reachable;
}

// The one list writer: writes each record as a walk hands it on, mapped, with the
// definitions that defs marks reachable. The records of a const model are written as
// they are (it takes no map).
class ListCopy {
 public:
  ListCopy(const std::vector<TEntJwwBlockDef>& defs, const ListShapes& shapes, int source_ver, JwwArchiveWriter& out,
           int ver, const ListCopyOptions& options)
      : defs_(defs),
        shapes_(shapes),
        source_ver_(source_ver),
        out_(out),
        ver_(ver),
        options_(options),
        numbers_(defs),
        rec_(out, ver, options.fileOutOpt, numbers_),
        map_([this](TEntJwwAttr& att, AttributePlace) { options_.map(att); }) {}

  void EntityCount(std::uint32_t) { out_.WriteCount(CountObjects(shapes_.entities)); }
  template <class T>
  void Entity(T& record, std::size_t) {
    Take(record);
    Write(record);
  }
  void DefinitionCount(std::uint32_t) { out_.WriteCount(ReachableCount(defs_)); }
  template <class Def>
  void Definition(std::uint32_t i, Def& def) {
    definition_ = i;
    keep_ = defs_[i].ref_flag;
    if (!keep_) return;
    if constexpr (!std::is_const_v<Def>) {
      if (options_.map) options_.map(def.att);
    }
    out_.WriteObjTag(ArchiveClass::kOther, ver_);
    rec_.WriteHead(def);
  }
  void MemberCount(std::uint32_t) {
    if (!keep_) return;
    out_.WriteCount(CountObjects(shapes_.members[definition_]));
    out_.CountObject();
  }
  template <class T>
  void Member(T& record, std::size_t) {
    Take(record);
    if (keep_) Write(record);
  }

 private:
  template <class T>
  void Take(T& record) {
    if constexpr (!std::is_const_v<T>) {
      if (options_.map) ForEachAttributeOf(record, options_.mapVer, false, map_);
    }
    if constexpr (std::is_same_v<std::remove_const_t<T>, TEntJwwMoji>) {
      if (options_.images) options_.images->Note(record.str);
    }
  }

  // Versions below 420 have no SXF part; a dimension that uses it is handed on as its
  // auxiliary lines and points, the last two marked temporary.
  bool ExpandsSxfParts() const { return ver_ < kSxfVersion && source_ver_ >= kSxfVersion; }

  // Objects the list will hold, counting the extra six of each expanded dimension.
  std::uint32_t CountObjects(const ListShape& shape) const {
    return shape.objects + (ExpandsSxfParts() ? 6 * shape.sxfDims : 0);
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

  template <class T>
  void WriteObject(ArchiveClass cls, const T& record) {
    out_.WriteObjTag(cls, ver_);
    rec_.Write(record);
    out_.CountObject();
  }

  const std::vector<TEntJwwBlockDef>& defs_;
  const ListShapes& shapes_;
  int source_ver_;
  JwwArchiveWriter& out_;
  int ver_;
  const ListCopyOptions& options_;
  BlockNumbers numbers_;
  RecordWriter rec_;
  PlacedVisit map_;
  std::uint32_t definition_ = 0;
  bool keep_ = false;
};

}  // namespace

void ReadEntityLists(JwwArchiveReader& in, int ver, TJwwEntities& model, std::int32_t& n1, std::int32_t& n2) {
  ModelFill fill(in, ver, model);
  WalkEntityLists(in, ver, fill, &n1, &n2);
}

void WriteEntityLists(JwwArchiveWriter& out, int ver, int source_ver, const TJwwEntities& model,
                      ReferredImages* images) {
  ListShapes shapes;
  IndexFill fill(shapes, nullptr);
  WalkModelLists(model, fill);
  ListCopyOptions options;
  options.fileOutOpt = model.FileOutOpt;
  options.images = images;
  ListCopy copy(model.EntBlockDef, shapes, source_ver, out, ver, options);
  WalkModelLists(model, copy);
}

void IndexEntityLists(JwwArchiveReader& in, int ver, EntityListIndex& index, std::int32_t& n1, std::int32_t& n2) {
  index = EntityListIndex();
  index.start = in.Save();
  index.ver = ver;
  // Texts do not steer the reading and the index keeps none.
  SkippingTexts skipping(in);
  IndexFill fill(index.shapes, &index.blocks);
  index.layout.schema = ver;
  // Every attribute takes its bytes: room for as many as the rest of the file could hold,
  // so that the list never moves; the pages it leaves unused are never touched.
  const std::size_t left = in.In().Remaining();
  index.layout.attributes.reserve(left / AttrBytes(ver) + 2 * (left >> 13) + 3);
  {
    WatchingLayout watching(in, index.layout);
    WalkEntityLists(in, ver, fill, &n1, &n2);
  }
  index.end = in.In().Position();
  index.blocks.MakeBlockTree();
  if (!KeepsEveryBlock(index.blocks)) index.layout.plain = false;
}

namespace {

// Calls each(position, stored attribute, kind) for every attribute the index noted, in
// file order, while it answers true; answers whether it went through all.
template <class Each>
bool ForEachNotedAttribute(const std::uint8_t* data, const EntityListIndex& index, Each&& each) {
  return index.layout.ForEachAttribute(
      [&](std::size_t at, int kind) { return each(at, AttrAt(data + at, index.ver), static_cast<AttrKind>(kind)); });
}

}  // namespace

bool PatchEntityLists(const std::uint8_t* data, const EntityListIndex& index, ByteWriter& out,
                      const std::function<void(TEntJwwAttr&)>& map) {
  const int ver = index.ver;
  const std::size_t begin = index.start->bytes.Position();
  if (!map) {
    out.PutBytes(data + begin, index.end - begin);
    return true;
  }
  // Each attribute is mapped once. Its layer words as stored and as written each fit a
  // byte (both words are at most 15 once checked); the second round writes them from a
  // table of the first, which holds as long as the map moves by layer words alone.
  constexpr std::uint16_t kUnseen = 0x100;
  std::array<std::uint16_t, 256> written_code;
  written_code.fill(kUnseen);
  auto code = [](const TEntJwwAttr& a) { return static_cast<std::uint8_t>(a.nLayer | a.nGLayer << 4); };
  const bool by_layers = ForEachNotedAttribute(data, index, [&](std::size_t, const TEntJwwAttr& stored, AttrKind kind) {
    TEntJwwAttr written = stored;
    map(written);
    written = AttrForVersion(written, ver, kind);
    std::uint16_t& entry = written_code[code(stored)];
    if (entry == kUnseen) entry = code(written);
    // A pen style or colour changed would change the record's length.
    const bool moved_alike = entry == code(written);
    written.nLayer = stored.nLayer;
    written.nGLayer = stored.nGLayer;
    return moved_alike && written == stored;
  });
  if (!by_layers) return false;
  std::size_t copied = begin;
  ForEachNotedAttribute(data, index, [&](std::size_t at, TEntJwwAttr attr, AttrKind) {
    const std::uint16_t written = written_code[code(attr)];
    if (written == code(attr)) return true;
    attr.nLayer = written & 15;
    attr.nGLayer = written >> 4;
    out.PutBytes(data + copied, at - copied);
    PutAttr(out, attr, ver);
    copied = at + AttrBytes(ver);
    return true;
  });
  out.PutBytes(data + copied, index.end - copied);
  return true;
}

bool VisitNotedAttributes(const std::uint8_t* data, const EntityListIndex& index, int jwVer, const PlacedVisit& visit) {
  // Below 420 a dimension's SXF part is not stored, yet visited when jwVer has one.
  if (!index.layout.plain || jwVer != index.ver) return false;
  const int dimension_parts = index.ver >= kSxfVersion ? 8 : 2;
  bool member = false;  // definitions come after the entity list
  int parts_left = 0;
  ForEachNotedAttribute(data, index, [&](std::size_t, TEntJwwAttr att, AttrKind kind) {
    AttributePlace place = member ? AttributePlace::MemberRecord : AttributePlace::Record;
    if (kind == AttrKind::kBlockDef) {
      member = true;
      place = AttributePlace::Definition;
    } else if (parts_left > 0) {
      --parts_left;
      place = member ? AttributePlace::MemberPart : AttributePlace::Part;
    } else if (kind == AttrKind::kSunpo) {
      parts_left = dimension_parts;
    }
    visit(att, place);
    return true;
  });
  return true;
}

void VisitKeptAttributes(JwwArchiveReader& in, const EntityListIndex& index, int jwVer, const PlacedVisit& visit) {
  in.Restore(*index.start);
  SkippingTexts skipping(in);
  AttributeVisit walk(&index.blocks.EntBlockDef, jwVer, visit);
  WalkEntityLists(in, index.ver, walk, nullptr, nullptr);
}

void CopyEntityLists(JwwArchiveReader& in, const EntityListIndex& index, JwwArchiveWriter& out, int ver,
                     const ListCopyOptions& options) {
  in.Restore(*index.start);
  ListCopy copy(index.blocks.EntBlockDef, index.shapes, index.ver, out, ver, options);
  WalkEntityLists(in, index.ver, copy, nullptr, nullptr);
}

void ForEachAttributeOf(TEntJwwSunpo& dim, int jwVer, bool member, const PlacedVisit& visit) {
  const AttributePlace own = member ? AttributePlace::MemberRecord : AttributePlace::Record;
  const AttributePlace part = member ? AttributePlace::MemberPart : AttributePlace::Part;
  visit(dim.att, own);
  visit(dim.Sen.att, part);
  visit(dim.Moji.att, part);
  // Older files do not store the SXF part; what the reader filled in stays as read.
  if (jwVer < kSxfVersion) return;
  for (TEntJwwLine* line : {&dim.Ho1, &dim.Ho2}) visit(line->att, part);
  for (TEntJwwTen* point : {&dim.Te1, &dim.Te2, &dim.Kt1, &dim.Kt2}) visit(point->att, part);
}

void ForEachPlacedAttribute(TJwwEntities& model, int jwVer, bool reachableOnly, const PlacedVisit& visit) {
  AttributeVisit walk(reachableOnly ? &model.EntBlockDef : nullptr, jwVer, visit);
  WalkModelLists(model, walk);
}

void ForEachMappedAttribute(TJwwEntities& model, int jwVer, const std::function<void(TEntJwwAttr&)>& visit) {
  ForEachPlacedAttribute(model, jwVer, false, [&](TEntJwwAttr& att, AttributePlace) { visit(att); });
}

}  // namespace stratomat
