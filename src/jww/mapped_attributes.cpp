/*
 * Walks every attribute of the entity lists and the block definitions in a fixed order and passes
 * each one with its place. VisitAll hands each record to ForEachAttributeOf. The generic template
 * visits only the record's own attribute, and the dimension overload adds the attributes of its
 * parts. ForEachMappedAttribute drops the place and never skips a definition.
 */
#include "jww/jww_entities.h"
#include "jww/versions.h"

namespace stratomat {
namespace {

// Overload resolution chooses the dimension overload for TEntJwwSunpo and the template for every
// other kind.
template <class T>
void VisitAll(std::vector<T>& records, int jwVer, bool member, const PlacedVisit& visit) {
  for (T& r : records) ForEachAttributeOf(r, jwVer, member, visit);
}

}  // namespace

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

// Records are visited kind by kind (lines, arcs, points, texts, dimensions, solids, insertions),
// each array in index order; reachableOnly reads ref_flag, so it reflects the last MakeBlockTree.
void ForEachPlacedAttribute(TJwwEntities& model, int jwVer, bool reachableOnly, const PlacedVisit& visit) {
  VisitAll(model.EntLine, jwVer, false, visit);
  VisitAll(model.EntEnko, jwVer, false, visit);
  VisitAll(model.EntTen, jwVer, false, visit);
  VisitAll(model.EntMoji, jwVer, false, visit);
  VisitAll(model.EntSunpo, jwVer, false, visit);
  VisitAll(model.EntSolid, jwVer, false, visit);
  VisitAll(model.EntBlock, jwVer, false, visit);
  for (TEntJwwBlockDef& def : model.EntBlockDef) {
    if (reachableOnly && !def.ref_flag) continue;
    // A definition's own attribute comes before its members, which follow in the same kind order
    // as the entity list.
    visit(def.att, AttributePlace::Definition);
    VisitAll(def.mLine, jwVer, true, visit);
    VisitAll(def.mEnko, jwVer, true, visit);
    VisitAll(def.mTen, jwVer, true, visit);
    VisitAll(def.mMoji, jwVer, true, visit);
    VisitAll(def.mSunpo, jwVer, true, visit);
    VisitAll(def.mSolid, jwVer, true, visit);
    VisitAll(def.mBlock, jwVer, true, visit);
  }
}

void ForEachMappedAttribute(TJwwEntities& model, int jwVer, const std::function<void(TEntJwwAttr&)>& visit) {
  ForEachPlacedAttribute(model, jwVer, false, [&](TEntJwwAttr& att, AttributePlace) { visit(att); });
}

}  // namespace stratomat
