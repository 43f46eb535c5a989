#include "app/jws_converter.h"

#include "app/jww_converter.h"

namespace stratomat {

JwsConverter::JwsConverter(int save_version) : save_version_(save_version) {}

bool JwsConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWS.FileCheck(src);
  if (!ok && why) *why = JWS.LastFailure();
  return ok;
}

ConvertOutcome JwsConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options,
                                       MoveReport* moves, FailureReason* why) {
  ConvertOutcome outcome = ConvertJwModel(JWS, src, target, rules, save_version_, options, moves, why);
  JWS.DataFree();
  return outcome;
}

}  // namespace stratomat
