#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/layer_flow.h"
#include "jws/jws_data.h"
#include "jww/drawing_stream.h"
#include "jww/jww_data.h"
#include "rules/conversion_rules.h"

namespace stratomat {

// Where mapping the model through rules sends every attribute the writer keeps (the
// entity list and the reachable block definitions; dimensions' SXF parts from mapVer
// 420). Call before mapping; the model is not changed.
LayerFlow FlowOf(TJwwEntities& model, int mapVer, const ConversionRules& rules);
// The same, read from the file; nothing when it cannot be read again (LastFailure says why).
std::optional<LayerFlow> FlowOf(JwwDrawingStream& drawing, int mapVer, const ConversionRules& rules);

// Maps the layer of every attribute through rules: in the model at once, in a stream
// as it is written (the stream keeps its own copy of rules until then).
void MapLayers(TJwwEntities& model, int mapVer, const ConversionRules& rules);
void MapLayers(JwwDrawingStream& drawing, int mapVer, const ConversionRules& rules);

// Lets the settings of layers and groups follow their content. A layer (group) whose
// content all came from one other layer (group) takes that one's settings as read; one
// that sent content away and received none gets an empty name. For drawings: layer
// names, states and protection; group names, scales, states, protection and write
// layers; the current write group and its write layer move with their content.
void CarryLayerSettings(const LayerFlow& flow, TJwwData& drawing);
// Figures store only the groups' scales.
void CarryLayerSettings(const LayerFlow& flow, TJwsData& figure);

// The scale of each group (0 for groups the model does not hold).
std::array<double, 16> GroupScales(const std::vector<TEntJwwLayerGroup>& groups);

}  // namespace stratomat
