#include "jww/jww_entities.h"
#include "jww/versions.h"

namespace stratomat {
namespace {

using PlacedVisit = std::function<void(TEntJwwAttr&, AttributePlace)>;

template <class T>
void VisitAll(std::vector<T>& records, AttributePlace place, const PlacedVisit& visit) {
  for (T& r : records) visit(r.att, place);
}

void VisitDimensions(std::vector<TEntJwwSunpo>& dims, int jwVer, bool member, const PlacedVisit& visit) {
  const AttributePlace own = member ? AttributePlace::MemberRecord : AttributePlace::Record;
  const AttributePlace part = member ? AttributePlace::MemberPart : AttributePlace::Part;
  for (TEntJwwSunpo& d : dims) {
    visit(d.att, own);
    visit(d.Sen.att, part);
    visit(d.Moji.att, part);
    // Older files do not store the SXF part; what the reader filled in stays as read.
    if (jwVer < kSxfVersion) continue;
    for (TEntJwwLine* line : {&d.Ho1, &d.Ho2}) visit(line->att, part);
    for (TEntJwwTen* point : {&d.Te1, &d.Te2, &d.Kt1, &d.Kt2}) visit(point->att, part);
  }
}

}  // namespace

void ForEachPlacedAttribute(TJwwEntities& model, int jwVer, bool reachableOnly, const PlacedVisit& visit) {
  const AttributePlace record = AttributePlace::Record;
  VisitAll(model.EntLine, record, visit);
  VisitAll(model.EntEnko, record, visit);
  VisitAll(model.EntTen, record, visit);
  VisitAll(model.EntMoji, record, visit);
  VisitDimensions(model.EntSunpo, jwVer, false, visit);
  VisitAll(model.EntSolid, record, visit);
  VisitAll(model.EntBlock, record, visit);
  const AttributePlace member = AttributePlace::MemberRecord;
  for (TEntJwwBlockDef& def : model.EntBlockDef) {
    if (reachableOnly && !def.ref_flag) continue;
    visit(def.att, AttributePlace::Definition);
    VisitAll(def.mLine, member, visit);
    VisitAll(def.mEnko, member, visit);
    VisitAll(def.mTen, member, visit);
    VisitAll(def.mMoji, member, visit);
    VisitDimensions(def.mSunpo, jwVer, true, visit);
    VisitAll(def.mSolid, member, visit);
    VisitAll(def.mBlock, member, visit);
  }
}

void ForEachMappedAttribute(TJwwEntities& model, int jwVer, const std::function<void(TEntJwwAttr&)>& visit) {
  ForEachPlacedAttribute(model, jwVer, false, [&](TEntJwwAttr& att, AttributePlace) { visit(att); });
}

}  // namespace stratomat
