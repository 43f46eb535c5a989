#pragma once

#include <cstdint>
#include <functional>

#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"

namespace stratomat {

// Hands every layer byte that a conversion maps to visit, in the order lines, arcs,
// points, temporary points (drawings only) and texts, each table up to its header count
// (and never beyond the entries held). Of the temporary points, entries 0 to
// min(vtenCount, 100) are visited, none when vtenCount is negative.
// `entity` is false for the one byte mapped that belongs to no entity (temporary point
// entry 0): reports count only what the header declares.
using LayerByteVisit = std::function<void(std::uint8_t& lay, bool entity)>;
void ForEachMappedLayerByte(TJwcData& data, const LayerByteVisit& visit);
void ForEachMappedLayerByte(TJwkData& data, const LayerByteVisit& visit);

}  // namespace stratomat
