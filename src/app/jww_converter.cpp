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

ConvertOutcome JwwConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options,
                                       MoveReport* moves, FailureReason* why) {
  // A dry run lists the bound images without extracting them.
  JWW.BindImageExp = !options.dryRun;
  ConvertOutcome outcome = ConvertJwModel(JWW, src, target, rules, save_version_, options, moves, why);
  if (options.dryRun) {
    // Nothing was extracted, so nothing of the work folder is removed.
    JWW.DataFree();
    JWW.BindImageInit();
  } else {
    JwwDataFree();
  }
  JWW.BindImageExp = true;
  return outcome;
}

void JwwConverter::JwwDataFree() {
  JWW.BindImageDeleteGzFile();
  JWW.BindImageDeleteNonGzFile();
  JWW.DataFree();
  JWW.BindImageInit();
}

}  // namespace stratomat
