#include "app/old_converters.h"

#include "oldjw/layer_bytes.h"
#include "util/paths.h"

namespace stratomat {
namespace {

// Read, map, write, and empty the model whatever happened.
template <class Model>
ConvertOutcome ConvertOld(Model& model, const std::u16string& src, const std::u16string& dst,
                          const ConversionRules& rules, std::string* reason) {
  ConvertOutcome outcome = ConvertOutcome::Written;
  if (!model.FileIn(src)) {
    outcome = ConvertOutcome::ReadFailed;
  } else {
    ForEachMappedLayerByte(model, [&](std::uint8_t& lay) { MapLayerByte(rules, lay); });
    if (!model.FileOut(dst)) {
      outcome = ConvertOutcome::WriteFailed;
      if (FileExistsAt(dst)) DeleteFileSafe(dst);
    }
  }
  if (outcome != ConvertOutcome::Written && reason) *reason = model.LastFailure().text;
  model.DataFree();
  return outcome;
}

}  // namespace

bool JwcConverter::Check(const std::u16string& src) { return JWC.FileCheck(src); }

ConvertOutcome JwcConverter::Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                                     std::string* reason) {
  return ConvertOld(JWC, src, dst, rules, reason);
}

bool JwkConverter::Check(const std::u16string& src) { return JWK.FileCheck(src); }

ConvertOutcome JwkConverter::Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                                     std::string* reason) {
  return ConvertOld(JWK, src, dst, rules, reason);
}

}  // namespace stratomat
