#pragma once

#include <array>
#include <optional>
#include <string>

namespace stratomat {

class TJwwData;
class TJwsData;
class TJwcData;
class TJwkData;

// Names (and group scales) that target layers and groups take after a conversion, as
// name rules ask; empty entries leave what the file holds.
struct LayerRenames {
  std::array<std::u16string, 256> layerNames{};
  std::array<std::u16string, 16> groupNames{};
  std::array<std::optional<double>, 16> groupScales{};
};

// Applied once the layer settings have followed their entities. Figures keep no layer
// names; DOS figures keep neither names nor scales.
void ApplyRenames(const LayerRenames& renames, TJwwData& drawing);
void ApplyRenames(const LayerRenames& renames, TJwsData& figure);
void ApplyRenames(const LayerRenames& renames, TJwcData& drawing);
void ApplyRenames(const LayerRenames& renames, TJwkData& figure);

}  // namespace stratomat
