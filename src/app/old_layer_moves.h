#pragma once

#include <array>

#include "app/layer_flow.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "rules/conversion_rules.h"

namespace stratomat {

// Maps the layer byte of every entity through rules and answers where they went. Each
// layer byte is a record of its own; DOS files have no blocks.
LayerFlow MapLayerBytes(TJwcData& drawing, const ConversionRules& rules);
LayerFlow MapLayerBytes(TJwkData& figure, const ConversionRules& rules);

// Lets the settings of layers and groups follow their content as in Jw_cad drawings:
// layer names and states; group scales, names, states and write layers. The current write
// layer (wLayNo) and scale (wLayScale) follow the write group when they are the ones its
// group holds. A DOS figure keeps no settings per layer or group, so nothing follows there.
void CarryLayerSettings(const LayerFlow& flow, TJwcData& drawing);

// The scale of each group of a drawing.
std::array<double, 16> GroupScales(const TJwcData& drawing);

}  // namespace stratomat
