#include "app/old_converters.h"

#include "oldjw/layer_bytes.h"
#include "util/paths.h"

namespace stratomat {
namespace {

// Read, map, write, and empty the model whatever happened.
template <class Model>
ConvertOutcome ConvertOld(Model& model, const std::u16string& src, const std::u16string& dst,
                          const ConversionRules& rules, FailureReason* why) {
  ConvertOutcome outcome = ConvertOutcome::Written;
  if (!model.FileIn(src)) {
    outcome = ConvertOutcome::ReadFailed;
  } else {
    ForEachMappedLayerByte(model, [&](std::uint8_t& lay) { MapLayerByte(rules, lay); });
    if (!model.FileOut(dst)) outcome = ConvertOutcome::WriteFailed;
  }
  if (outcome != ConvertOutcome::Written && why) *why = model.LastFailure();
  model.DataFree();
  return outcome;
}

}  // namespace

bool JwcConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWC.FileCheck(src);
  if (!ok && why) *why = JWC.LastFailure();
  return ok;
}

ConvertOutcome JwcConverter::Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                                     FailureReason* why) {
  return ConvertOld(JWC, src, dst, rules, why);
}

bool JwkConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWK.FileCheck(src);
  if (!ok && why) *why = JWK.LastFailure();
  return ok;
}

ConvertOutcome JwkConverter::Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                                     FailureReason* why) {
  return ConvertOld(JWK, src, dst, rules, why);
}

}  // namespace stratomat
