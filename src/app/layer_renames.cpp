/*
 * Copies the layer names, group names and group scales that name rules chose onto a model that has
 * already been converted. One overload per file kind picks that kind's fields. An empty name or an
 * absent scale leaves what the file held. Groups and layers beyond the model's own vectors are not
 * touched. The DOS figure overload changes nothing.
 */
#include "app/layer_renames.h"

#include "jws/jws_data.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"

namespace stratomat {
namespace {

// Pointers to members let one loop serve the group types of both drawing models. It stops at
// whichever is smaller, the vector or 16, and casts the chosen scale to the field's own type.
template <class Group, class Name, class Scale>
void RenameGroups(const LayerRenames& renames, std::vector<Group>& groups, Name Group::*name, Scale Group::*scale) {
  for (std::size_t g = 0; g < groups.size() && g < 16; ++g) {
    if (!renames.groupNames[g].empty()) groups[g].*name = renames.groupNames[g];
    if (renames.groupScales[g]) groups[g].*scale = static_cast<Scale>(*renames.groupScales[g]);
  }
}

// The layer vector is indexed by layer code, like layerNames: code 47 is group 2, layer F. The
// loop is capped at 256 and at the vector's size.
template <class Layer>
void RenameLayers(const LayerRenames& renames, std::vector<Layer>& layers, std::u16string Layer::*name) {
  for (std::size_t code = 0; code < layers.size() && code < 256; ++code) {
    if (!renames.layerNames[code].empty()) layers[code].*name = renames.layerNames[code];
  }
}

}  // namespace

void ApplyRenames(const LayerRenames& renames, TJwwData& drawing) {
  RenameLayers(renames, drawing.EntLay, &TEntJwwLayer::aStrLayName);
  RenameGroups(renames, drawing.EntLgrp, &TEntJwwLayerGroup::aStrGLayName, &TEntJwwLayerGroup::adScale);
}

void ApplyRenames(const LayerRenames& renames, TJwsData& figure) {
  RenameGroups(renames, figure.EntLgrp, &TEntJwwLayerGroup::aStrGLayName, &TEntJwwLayerGroup::adScale);
}

void ApplyRenames(const LayerRenames& renames, TJwcData& drawing) {
  RenameLayers(renames, drawing.EntLay, &TEntJwcLayer::name);
  RenameGroups(renames, drawing.EntLgrp, &TEntJwcLayerGroup::name, &TEntJwcLayerGroup::scale);
}

// The model passes through unchanged.
void ApplyRenames(const LayerRenames&, TJwkData&) {}

}  // namespace stratomat
