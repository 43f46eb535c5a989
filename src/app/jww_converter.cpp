#include "app/jww_converter.h"

namespace stratomat {

JwwConverter::JwwConverter(const std::u16string& image_folder, int save_version) : save_version_(save_version) {
  JWW.Drawing.BindImageFolder = image_folder;
  JWW.Drawing.BindImageExp = true;
  JWW.Drawing.BindImageExr = true;
}

bool JwwConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWW.Drawing.FileCheck(src);
  if (!ok && why) *why = JWW.Drawing.LastFailure();
  return ok;
}

ConvertOutcome JwwConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options, MoveReport* moves,
                                       FailureReason* why) {
  // A dry run lists the bound images without extracting them.
  JWW.Drawing.BindImageExp = !options.dryRun;
  ConvertOutcome outcome = ConvertJwModel(JWW, src, target, rules, save_version_, options, moves, why);
  if (options.dryRun) {
    // Nothing was extracted, so nothing of the work folder is removed.
    JWW.DataFree();
  } else {
    JwwDataFree();
  }
  JWW.Drawing.BindImageExp = true;
  return outcome;
}

void JwwConverter::JwwDataFree() {
  JWW.Drawing.BindImageDeleteGzFile();
  JWW.Drawing.BindImageDeleteNonGzFile();
  JWW.DataFree();
}

}  // namespace stratomat
