#include "app/jws_converter.h"

#include "app/jww_converter.h"

namespace stratomat {

JwsConverter::JwsConverter(int save_version) : save_version_(save_version) {}

bool JwsConverter::Check(const std::u16string& src) { return JWS.FileCheck(src); }

ConvertOutcome JwsConverter::Convert(const std::u16string& src, const std::u16string& dst,
                                     const ConversionRules& rules, std::string* reason) {
  ConvertOutcome outcome = ConvertJwModel(JWS, src, dst, rules, save_version_, reason);
  JWS.DataFree();
  return outcome;
}

}  // namespace stratomat
