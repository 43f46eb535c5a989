#include "app/jws_converter.h"

#include "app/jww_converter.h"

namespace stratomat {

JwsConverter::JwsConverter(int save_version) : save_version_(save_version) {}

bool JwsConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWS.FileCheck(src);
  if (!ok && why) *why = JWS.LastFailure();
  return ok;
}

ConvertOutcome JwsConverter::Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                                     FailureReason* why) {
  ConvertOutcome outcome = ConvertJwModel(JWS, src, dst, rules, save_version_, why);
  JWS.DataFree();
  return outcome;
}

}  // namespace stratomat
