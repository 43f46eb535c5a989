#include "app/jww_converter.h"

namespace stratomat {

JwwConverter::JwwConverter(const std::u16string& image_folder, int save_version) : save_version_(save_version) {
  JWW.BindImageFolder = image_folder;
  JWW.BindImageExp = true;
  JWW.BindImageExr = true;
}

bool JwwConverter::Check(const std::u16string& src) { return JWW.FileCheck(src); }

ConvertOutcome JwwConverter::Convert(const std::u16string& src, const std::u16string& dst,
                                     const ConversionRules& rules, std::string* reason) {
  ConvertOutcome outcome = ConvertJwModel(JWW, src, dst, rules, save_version_, reason);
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
