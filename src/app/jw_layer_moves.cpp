/*
 * Builds the LayerFlow of a model or a stream, maps its layers, and lets layer settings follow
 * their content. FlowCounter folds each placed attribute into a layer code and maps it through the
 * rules. It then feeds both codes to the flow, counting records and block member records apart.
 * JwwTables adapts drawing records for CarryLayerTables, while figures carry only their group
 * scales.
 */
#include "app/jw_layer_moves.h"

#include <algorithm>

#include "app/layer_carry.h"

namespace stratomat {
namespace {

// The layer code is group * 16 + layer, capped at 255: group 2, layer 5 gives 37, while group 20,
// layer 0 (320) folds to 255.
int FoldedCode(const TEntJwwAttr& att) {
  return std::min(255, static_cast<int>(att.nLayer) + static_cast<int>(att.nGLayer) * 16);
}

// A drawing's group keeps its write layer as a layer number within the group.
struct JwwTables {
  static std::u16string& LayerName(TEntJwwLayer& layer) { return layer.aStrLayName; }
  static std::u16string& GroupName(TEntJwwLayerGroup& group) { return group.aStrGLayName; }
  static int WriteLayer(const TEntJwwLayerGroup& group) { return group.anWriteLay; }
  static void SetWriteLayer(TEntJwwLayerGroup& group, int, int l) { group.anWriteLay = l; }
};

PlacedVisit FlowCounter(LayerFlow& flow, const ConversionRules& rules) {
  // The visitor captures flow and rules by reference, so it must not outlive the caller's objects.
  return [&flow, &rules](TEntJwwAttr& att, AttributePlace place) {
    const int from = FoldedCode(att);
    const int to = MapLayerCode(rules, from);
    flow.Add(from, to);
    // Every attribute goes through Add, but only Record and MemberRecord places count as moves, so
    // other places shape the sources without showing in the report.
    if (place == AttributePlace::Record) flow.Count(from, to, false);
    if (place == AttributePlace::MemberRecord) flow.Count(from, to, true);
  };
}

}  // namespace

LayerFlow FlowOf(TJwwEntities& model, int mapVer, const ConversionRules& rules) {
  LayerFlow flow;
  ForEachPlacedAttribute(model, mapVer, true, FlowCounter(flow, rules));
  return flow;
}

std::optional<LayerFlow> FlowOf(JwwDrawingStream& drawing, int mapVer, const ConversionRules& rules) {
  LayerFlow flow;
  if (!drawing.ForEachKeptAttribute(mapVer, FlowCounter(flow, rules))) return std::nullopt;
  return flow;
}

void MapLayers(TJwwEntities& model, int mapVer, const ConversionRules& rules) {
  ForEachMappedAttribute(model, mapVer, [&](TEntJwwAttr& att) { MapLayerWords(rules, att.nLayer, att.nGLayer); });
}

void MapLayers(JwwDrawingStream& drawing, int mapVer, const ConversionRules& rules) {
  // The stream maps only when it is written, perhaps after the caller's rules are gone.
  drawing.MapAttributes(mapVer, [rules](TEntJwwAttr& att) { MapLayerWords(rules, att.nLayer, att.nGLayer); });
}

void CarryLayerSettings(const LayerFlow& flow, TJwwData& drawing) {
  if (!CarryLayerTables<JwwTables>(flow, drawing.EntLay, drawing.EntLgrp)) return;
  drawing.Enthd.nWriteGLay = CarriedWriteGroup(flow, drawing.Enthd.nWriteGLay);
}

void CarryLayerSettings(const LayerFlow& flow, TJwsData& figure) {
  CarryGroupField(flow, figure.EntLgrp, &TEntJwwLayerGroup::adScale);
}

std::array<double, 16> GroupScales(const std::vector<TEntJwwLayerGroup>& groups) {
  std::array<double, 16> scales{};
  for (std::size_t g = 0; g < groups.size() && g < 16; ++g) scales[g] = groups[g].adScale;
  return scales;
}

}  // namespace stratomat
