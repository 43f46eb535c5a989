#include "oldjw/layer_bytes.h"

#include <algorithm>
#include <vector>

namespace stratomat {
namespace {

// The first `count` entries of the table, as far as it holds them.
template <class T>
void VisitFirst(std::vector<T>& table, std::int64_t count, const LayerByteVisit& visit, std::int64_t notEntities = 0) {
  std::int64_t n = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(table.size()));
  for (std::int64_t i = 0; i < n; ++i) visit(table[static_cast<std::size_t>(i)].lay, i >= notEntities);
}

}  // namespace

void ForEachMappedLayerByte(TJwcData& data, const LayerByteVisit& visit) {
  const TEntJwcHeader& h = data.Enthd;
  VisitFirst(data.EntLine, h.lineCount, visit);
  VisitFirst(data.EntArc, h.arcCount, visit);
  VisitFirst(data.EntTen, h.tenCount, visit);
  // Entry 0 holds no point but is mapped with the table.
  if (h.vtenCount >= 0) {
    VisitFirst(data.EntVten, std::min<std::int64_t>(h.vtenCount, TJwcData::kVtenEntries - 1) + 1, visit, 1);
  }
  VisitFirst(data.EntMoji, h.mojiCount, visit);
}

void ForEachMappedLayerByte(TJwkData& data, const LayerByteVisit& visit) {
  const TEntJwkHeader& h = data.Enthd;
  VisitFirst(data.EntLine, h.lineCount, visit);
  VisitFirst(data.EntArc, h.arcCount, visit);
  VisitFirst(data.EntTen, h.tenCount, visit);
  VisitFirst(data.EntMoji, h.mojiCount, visit);
}

}  // namespace stratomat
