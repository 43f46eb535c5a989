/*
 * Maps layer codes through the rules of the active mode and gives flat access to the rule numbers
 * in settings-file order. Mapping splits a code into group and layer, takes one target pair from
 * the mode's table, and replaces each half for which the pair gives a value in range. The byte and
 * word variants reuse MapLayerCode, and the text helpers give the dialog's notation for values and
 * modes.
 */
#include "rules/conversion_rules.h"

#include <algorithm>

namespace stratomat {
namespace {

bool InRange(std::int32_t v) { return v >= 0 && v <= 15; }

}  // namespace

std::int32_t& RuleNumberAt(ConversionRules& rules, int index) {
  if (index <= 0) return rules.mode;
  // Indices 1 and 2 are allRule, 3 to 34 are groupRules, 35 to 66 are layerRules, and 67 to 578
  // are pairRules. Odd indices give lgrp and even ones give lay. Example: index 67 gives 66/2 =
  // 33, which is pairRules[0].lgrp. A larger index stays on pairRules[255].
  const int target = std::min(index - 1, kRuleNumberCount - 2) / 2;
  LayerTarget& t = target == 0    ? rules.allRule
                   : target <= 16 ? rules.groupRules[target - 1]
                   : target <= 32 ? rules.layerRules[target - 17]
                                  : rules.pairRules[target - 33];
  return (index - 1) % 2 == 0 ? t.lgrp : t.lay;
}

std::array<std::int32_t*, kRuleNumberCount> RuleNumbers(ConversionRules& rules) {
  std::array<std::int32_t*, kRuleNumberCount> numbers{};
  // The pointers reach into rules and are usable only while it lives.
  for (int i = 0; i < kRuleNumberCount; ++i) numbers[i] = &RuleNumberAt(rules, i);
  return numbers;
}

bool RulesMoveNothing(const ConversionRules& rules) {
  for (int code = 0; code < 256; ++code) {
    if (MapLayerCode(rules, code) != code) return false;
  }
  return true;
}

void ResetConversionRules(ConversionRules& rules) { rules = ConversionRules{}; }

int MapLayerCode(const ConversionRules& rules, std::int32_t code) {
  // Example: in mode ByLayerGroup with groupRules[3] = {7, -1}, code 0x35 becomes g 7 and l 5,
  // giving 0x75. A mode outside 0..3 leaves the clamped code unchanged.
  if (code < 0) code = 0;
  if (code > 255) code = 255;
  int g = code / 16;
  int l = code % 16;
  const LayerTarget* pair = nullptr;
  switch (rules.mode) {
    case AllLayers:
      pair = &rules.allRule;
      break;
    case ByLayerGroup:
      pair = &rules.groupRules[g];
      break;
    case ByLayer:
      pair = &rules.layerRules[l];
      break;
    case ByGroupAndLayer:
      pair = &rules.pairRules[g * 16 + l];
      break;
    default:
      break;
  }
  if (pair != nullptr) {
    // Both fields act on the source numbers, independently of each other.
    if (InRange(pair->lgrp)) g = pair->lgrp;
    if (InRange(pair->lay)) l = pair->lay;
  }
  return g * 16 + l;
}

void MapLayerByte(const ConversionRules& rules, std::uint8_t& lay) {
  lay = static_cast<std::uint8_t>(MapLayerCode(rules, lay));
}

void MapLayerWords(const ConversionRules& rules, std::uint16_t& nLayer, std::uint16_t& nGLayer) {
  // Example: nLayer 3 and nGLayer 2 give code 35. Any code past 255 is mapped as 255.
  std::int64_t code = static_cast<std::int64_t>(nLayer) + static_cast<std::int64_t>(nGLayer) * 16;
  int r = MapLayerCode(rules, code > 255 ? 255 : static_cast<std::int32_t>(code));
  nLayer = static_cast<std::uint16_t>(r % 16);
  nGLayer = static_cast<std::uint16_t>(r / 16);
}

std::u16string RuleValueText(std::int32_t value) {
  static const char16_t* const kDigits = u"０１２３４５６７８９ＡＢＣＤＥＦ";
  if (!InRange(value)) return u"無";
  return std::u16string(1, kDigits[value]);
}

std::u16string ModeCaption(std::int32_t mode) {
  switch (mode) {
    case ByLayerGroup:
      return u"レイヤグループ毎でのレイヤ番号変更";
    case ByLayer:
      return u"レイヤ毎でのレイヤ番号変更";
    case ByGroupAndLayer:
      return u"レイヤグループ毎・レイヤ毎（１：１）でのレイヤ番号変更";
    default:
      return u"全レイヤグループ・全レイヤ内データのレイヤ番号を変更";
  }
}

}  // namespace stratomat
