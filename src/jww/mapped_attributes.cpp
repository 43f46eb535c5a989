#include "jww/jww_entities.h"
#include "jww/versions.h"

namespace stratomat {
namespace {

using Visit = std::function<void(TEntJwwAttr&)>;

template <class T>
void VisitAll(std::vector<T>& records, const Visit& visit) {
  for (T& r : records) visit(r.att);
}

void VisitDimensions(std::vector<TEntJwwSunpo>& dims, int jwVer, const Visit& visit) {
  for (TEntJwwSunpo& d : dims) {
    visit(d.att);
    visit(d.Sen.att);
    visit(d.Moji.att);
    // Older files do not store the SXF part; what the reader filled in stays as read.
    if (jwVer < kSxfVersion) continue;
    for (TEntJwwLine* line : {&d.Ho1, &d.Ho2}) visit(line->att);
    for (TEntJwwTen* point : {&d.Te1, &d.Te2, &d.Kt1, &d.Kt2}) visit(point->att);
  }
}

}  // namespace

void ForEachMappedAttribute(TJwwEntities& model, int jwVer, const Visit& visit) {
  VisitAll(model.EntLine, visit);
  VisitAll(model.EntEnko, visit);
  VisitAll(model.EntTen, visit);
  VisitAll(model.EntMoji, visit);
  VisitDimensions(model.EntSunpo, jwVer, visit);
  VisitAll(model.EntSolid, visit);
  VisitAll(model.EntBlock, visit);
  for (TEntJwwBlockDef& def : model.EntBlockDef) {
    visit(def.att);
    VisitAll(def.mLine, visit);
    VisitAll(def.mEnko, visit);
    VisitAll(def.mTen, visit);
    VisitAll(def.mMoji, visit);
    VisitDimensions(def.mSunpo, jwVer, visit);
    VisitAll(def.mSolid, visit);
    VisitAll(def.mBlock, visit);
  }
}

}  // namespace stratomat
