#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace stratomat {

// A target pair: new layer group and new layer, each 0..15, or -1 for no change. Any
// other value (only a damaged settings file holds one) also means no change.
struct LayerTarget {
  std::int32_t lgrp = -1;
  std::int32_t lay = -1;
  bool operator==(const LayerTarget&) const = default;
};

// Which table the mapping consults.
enum ConversionMode : std::int32_t {
  AllLayers = 0,        // allRule for every entity
  ByLayerGroup = 1,     // groupRules[source group]
  ByLayer = 2,          // layerRules[source layer]
  ByGroupAndLayer = 3,  // pairRules[source group * 16 + source layer]
};

// The rules of all four modes; only the active mode's table is consulted, but all
// persist. The field order is the order of the settings file.
struct ConversionRules {
  std::int32_t mode = AllLayers;  // a value outside 0..3 maps nothing
  LayerTarget allRule;
  std::array<LayerTarget, 16> groupRules;
  std::array<LayerTarget, 16> layerRules;
  std::array<LayerTarget, 256> pairRules;
  bool operator==(const ConversionRules&) const = default;
};

// The rule numbers in the order the settings file keeps them (its lines 17 to 595): mode,
// allRule, groupRules, layerRules, pairRules, each target group then layer.
inline constexpr int kRuleNumberCount = 1 + 2 * (1 + 16 + 16 + 256);
std::int32_t& RuleNumberAt(ConversionRules& rules, int index);  // index 0..kRuleNumberCount-1
std::array<std::int32_t*, kRuleNumberCount> RuleNumbers(ConversionRules& rules);

// True when no layer code moves under the rules: every entity would stay where it is.
bool RulesMoveNothing(const ConversionRules& rules);

// Restores the defaults: mode AllLayers, every field -1.
void ResetConversionRules(ConversionRules& rules);

// Maps a layer code (group * 16 + layer, clamped to 0..255) to its new code.
int MapLayerCode(const ConversionRules& rules, std::int32_t code);

// Maps the layer byte of the old formats in place.
void MapLayerByte(const ConversionRules& rules, std::uint8_t& lay);

// Maps the layer and layer-group words of a JWW or JWS attribute in place.
void MapLayerWords(const ConversionRules& rules, std::uint16_t& nLayer, std::uint16_t& nGLayer);

// The dialog's notation of a rule value: "無" for no change, "０".."９", "Ａ".."Ｆ".
std::u16string RuleValueText(std::int32_t value);

// Caption of a mode as the settings dialog shows it (the first mode's for other values).
std::u16string ModeCaption(std::int32_t mode);

}  // namespace stratomat
