/*
 * Rewrites the layer byte of each entity of a DOS drawing or figure through the conversion rules,
 * recording each old and new byte in a LayerFlow. It then lets a drawing's layer and group
 * settings follow that flow. CarryLayerSettings needs the flow the drawing's own mapping returned,
 * and moves the header's write layer and scale only when they still match the write group.
 */
#include "app/old_layer_moves.h"

#include "app/layer_carry.h"
#include "oldjw/layer_bytes.h"

namespace stratomat {
namespace {

template <class Model>
LayerFlow MapEveryLayerByte(Model& model, const ConversionRules& rules) {
  LayerFlow flow;
  ForEachMappedLayerByte(model, [&](std::uint8_t& lay, bool entity) {
    // Kept before MapLayerByte rewrites lay in place, so the flow gets the old and new pair.
    const int from = lay;
    MapLayerByte(rules, lay);
    flow.Add(from, lay);
    if (entity) flow.Count(from, lay, false);
  });
  return flow;
}

// A DOS drawing's group holds its write layer as a layer code of its own (group * 16 + layer).
struct JwcTables {
  static std::u16string& LayerName(TEntJwcLayer& layer) { return layer.name; }
  static std::u16string& GroupName(TEntJwcLayerGroup& group) { return group.name; }
  static int WriteLayer(const TEntJwcLayerGroup& group) { return group.w_lay % 16; }
  static void SetWriteLayer(TEntJwcLayerGroup& group, int h, int l) {
    group.w_lay = static_cast<std::uint8_t>(h * 16 + l);
  }
};

}  // namespace

LayerFlow MapLayerBytes(TJwcData& drawing, const ConversionRules& rules) { return MapEveryLayerByte(drawing, rules); }

LayerFlow MapLayerBytes(TJwkData& figure, const ConversionRules& rules) { return MapEveryLayerByte(figure, rules); }

void CarryLayerSettings(const LayerFlow& flow, TJwcData& drawing) {
  const std::vector<TEntJwcLayerGroup> groups_read = drawing.EntLgrp;
  if (!CarryLayerTables<JwcTables>(flow, drawing.EntLay, drawing.EntLgrp)) return;
  TEntJwcHeader& h = drawing.Enthd;
  if (h.wLayNo < 0 || h.wLayNo > 255) return;
  const int write_group = h.wLayNo / 16;
  // Follows only a write layer its group holds: wLayNo 37 is group 2, and it is taken only when
  // that group's w_lay read 37 before the carry.
  if (h.wLayNo != groups_read[write_group].w_lay) return;
  const TEntJwcLayerGroup& now = drawing.EntLgrp[CarriedWriteGroup(flow, write_group)];
  h.wLayNo = now.w_lay;
  if (h.wLayScale == groups_read[write_group].scale) h.wLayScale = now.scale;
}

std::array<double, 16> GroupScales(const TJwcData& drawing) {
  std::array<double, 16> scales{};
  for (std::size_t g = 0; g < drawing.EntLgrp.size() && g < 16; ++g) scales[g] = drawing.EntLgrp[g].scale;
  return scales;
}

}  // namespace stratomat
