#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "jww/jww_records.h"

namespace stratomat {

// Bits of FileOutOpt.
inline constexpr std::int32_t kOutUnicode = 32;           // every string in UTF-16 form
inline constexpr std::int32_t kOutDropTempInImage = 8;    // "^@BM%temp%name" -> "^@BMname"
inline constexpr std::int32_t kOutImageFileNameOnly = 1;  // "^@BMpath" -> "^@BMname"

// The entity list and the block-definition list, which drawings and figures store alike.
// The count of every array is its size.
struct TJwwEntities {
  std::vector<TEntJwwNo> EntNo;  // drawing order
  std::vector<TEntJwwLine> EntLine;
  std::vector<TEntJwwEnko> EntEnko;
  std::vector<TEntJwwTen> EntTen;
  std::vector<TEntJwwMoji> EntMoji;
  std::vector<TEntJwwSunpo> EntSunpo;
  std::vector<TEntJwwSolid> EntSolid;
  std::vector<TEntJwwBlock> EntBlock;
  std::vector<TEntJwwBlockDef> EntBlockDef;
  std::int32_t EntBlockNum = 0;  // reachable definitions, set by MakeBlockTree
  bool MojiEncode = false;       // the file read held a UTF-16 string
  std::int32_t FileOutOpt = 0;   // kOut… bits

  // Marks the definitions reachable from the insertions of the entity list (directly
  // or through other definitions, each visited once), numbers them in list order
  // (ref_no) and counts them (EntBlockNum). No block tree is kept: only drawing code
  // would use it.
  void MakeBlockTree();

  // The number under which the writer stores block number n: the ref_no of the first
  // definition numbered n when it is reachable, n when it is not, 0 when none has n.
  std::uint32_t ChangeBlockNo(std::uint32_t n) const;

  // FileOutOpt becomes n when 0 <= n < 64, otherwise 0.
  void SetFileOutOption(std::int32_t n);

  // The definitions MakeBlockTree left unmarked, which the writer leaves out.
  struct Unreached {
    int definitions = 0;
    int members = 0;  // the member records of those definitions, as read
  };
  Unreached UnreachedBlocks() const;

 protected:
  void ClearEntities() { *this = TJwwEntities(); }
};

// Every attribute the layer conversion maps, in the order the lists are written: the
// entity list in drawing order, then each block definition's own attribute and its
// members in their order. Records no slot refers to are not visited. A dimension yields its own attribute, its line's
// and its text's, and from version 420 (jwVer) also those of its two auxiliary lines and four points.
void ForEachMappedAttribute(TJwwEntities& model, int jwVer, const std::function<void(TEntJwwAttr&)>& visit);

// Where an attribute sits: the own attribute of a record of the entity list or of a block
// definition's member list, a dimension's line, text or SXF part, or a definition's own.
enum class AttributePlace { Record, Part, Definition, MemberRecord, MemberPart };

using PlacedVisit = std::function<void(TEntJwwAttr&, AttributePlace)>;

// The same attributes in the same order, each with its place. With reachableOnly, the
// definitions that MakeBlockTree did not mark (which the writer leaves out) are skipped.
void ForEachPlacedAttribute(TJwwEntities& model, int jwVer, bool reachableOnly, const PlacedVisit& visit);

// The attributes of one record of the entity list, or of a definition's members when
// member is set, as ForEachPlacedAttribute visits them.
template <class Record>
void ForEachAttributeOf(Record& record, int /*jwVer*/, bool member, const PlacedVisit& visit) {
  visit(record.att, member ? AttributePlace::MemberRecord : AttributePlace::Record);
}
void ForEachAttributeOf(TEntJwwSunpo& dim, int jwVer, bool member, const PlacedVisit& visit);

}  // namespace stratomat
