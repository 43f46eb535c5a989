#include "app/jww_converter.h"

namespace stratomat {

JwwConverter::JwwConverter(const std::u16string& image_folder, int save_version) : save_version_(save_version) {
  JWW.BindImageFolder = image_folder;
  JWW.BindImageExp = true;
  JWW.BindImageExr = true;
}

bool JwwConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWW.FileCheck(src);
  if (!ok && why) *why = JWW.LastFailure();
  return ok;
}

ConvertOutcome JwwConverter::Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                                     FailureReason* why) {
  ConvertOutcome outcome = ConvertJwModel(JWW, src, dst, rules, save_version_, why);
  JwwDataFree();
  return outcome;
}

void JwwConverter::JwwDataFree() {
  JWW.BindImageDeleteGzFile();
  JWW.BindImageDeleteNonGzFile();
  JWW.DataFree();
  JWW.BindImageInit();
}

}  // namespace stratomat
