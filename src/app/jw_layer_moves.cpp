#include "app/jw_layer_moves.h"

#include <algorithm>

namespace stratomat {
namespace {

int FoldedCode(const TEntJwwAttr& att) {
  return std::min(255, static_cast<int>(att.nLayer) + static_cast<int>(att.nGLayer) * 16);
}

// Whether entry `target` takes the settings of another entry, or is emptied.
enum class Carry { Keep, Take, Empty };

Carry CarryOf(int source, int target, bool sends) {
  if (source >= 0 && source != target) return Carry::Take;
  if (source == LayerFlow::kNothing && sends) return Carry::Empty;
  return Carry::Keep;
}

// The only group that took the settings of group g, or -1.
int OnlyHeirOf(const LayerFlow& flow, int g) {
  int heir = -1;
  for (int h = 0; h < 16; ++h) {
    if (CarryOf(flow.GroupSource(h), h, flow.GroupSends(h)) != Carry::Take || flow.GroupSource(h) != g) continue;
    if (heir != -1) return -1;
    heir = h;
  }
  return heir;
}

// The only layer of group h that took the settings of layer code `from`, or -1.
int OnlyLayerHeirIn(const LayerFlow& flow, int h, int from) {
  int heir = -1;
  for (int l = 0; l < 16; ++l) {
    if (flow.LayerSource(h * 16 + l) != from || h * 16 + l == from) continue;
    if (heir != -1) return -1;
    heir = l;
  }
  return heir;
}

PlacedVisit FlowCounter(LayerFlow& flow, const ConversionRules& rules) {
  return [&flow, &rules](TEntJwwAttr& att, AttributePlace place) {
    const int from = FoldedCode(att);
    const int to = MapLayerCode(rules, from);
    flow.Add(from, to);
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
  drawing.MapAttributes(mapVer, [&rules](TEntJwwAttr& att) { MapLayerWords(rules, att.nLayer, att.nGLayer); });
}

void CarryLayerSettings(const LayerFlow& flow, TJwwData& drawing) {
  if (drawing.EntLay.size() != 256 || drawing.EntLgrp.size() != 16) return;
  const std::vector<TEntJwwLayer> layers = drawing.EntLay;
  const std::vector<TEntJwwLayerGroup> groups = drawing.EntLgrp;
  for (int code = 0; code < 256; ++code) {
    switch (CarryOf(flow.LayerSource(code), code, flow.LayerSends(code))) {
      case Carry::Take:
        drawing.EntLay[code] = layers[flow.LayerSource(code)];
        break;
      case Carry::Empty:
        drawing.EntLay[code].aStrLayName.clear();
        break;
      case Carry::Keep:
        break;
    }
  }
  for (int h = 0; h < 16; ++h) {
    const int g = flow.GroupSource(h);
    const Carry carry = CarryOf(g, h, flow.GroupSends(h));
    if (carry == Carry::Empty) {
      drawing.EntLgrp[h].aStrGLayName.clear();
      continue;
    }
    const int source = carry == Carry::Take ? g : h;
    if (carry == Carry::Take) drawing.EntLgrp[h] = groups[g];
    // The write layer goes where its content went, when that is one layer of h.
    const int w = groups[source].anWriteLay;
    if (w < 0 || w >= 16) continue;
    const int from = source * 16 + w;
    if (source == h && flow.LayerSource(from) == from) continue;
    const int l = OnlyLayerHeirIn(flow, h, from);
    if (l >= 0) drawing.EntLgrp[h].anWriteLay = l;
  }
  const int write_group = drawing.Enthd.nWriteGLay;
  if (write_group >= 0 && write_group < 16 && flow.GroupSource(write_group) != write_group) {
    const int heir = OnlyHeirOf(flow, write_group);
    if (heir >= 0) drawing.Enthd.nWriteGLay = heir;
  }
}

void CarryLayerSettings(const LayerFlow& flow, TJwsData& figure) {
  if (figure.EntLgrp.size() != 16) return;
  const std::vector<TEntJwwLayerGroup> groups = figure.EntLgrp;
  for (int h = 0; h < 16; ++h) {
    const int g = flow.GroupSource(h);
    if (CarryOf(g, h, flow.GroupSends(h)) == Carry::Take) figure.EntLgrp[h].adScale = groups[g].adScale;
  }
}

std::array<double, 16> GroupScales(const std::vector<TEntJwwLayerGroup>& groups) {
  std::array<double, 16> scales{};
  for (std::size_t g = 0; g < groups.size() && g < 16; ++g) scales[g] = groups[g].adScale;
  return scales;
}

}  // namespace stratomat
