#include "app/jww_converter.h"

namespace stratomat {

JwwConverter::JwwConverter(const std::u16string& image_folder, int save_version) : save_version_(save_version) {
  stream_.Drawing.BindImageFolder = image_folder;
  stream_.Drawing.BindImageExp = true;
  stream_.Drawing.BindImageExr = true;
}

bool JwwConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = stream_.Drawing.FileCheck(src);
  if (!ok && why) *why = stream_.Drawing.LastFailure();
  return ok;
}

ConvertOutcome JwwConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options, MoveReport* moves,
                                       FailureReason* why) {
  // A dry run lists the bound images without extracting them.
  stream_.Drawing.BindImageExp = !options.dryRun;
  ConvertOutcome outcome = ConvertJwModel(stream_, src, target, rules, save_version_, options, moves, why);
  if (options.dryRun) {
    // Nothing was extracted, so nothing of the work folder is removed.
    stream_.DataFree();
  } else {
    JwwDataFree();
  }
  stream_.Drawing.BindImageExp = true;
  return outcome;
}

void JwwConverter::JwwDataFree() {
  stream_.Drawing.BindImageDeleteGzFile();
  stream_.Drawing.BindImageDeleteNonGzFile();
  stream_.DataFree();
}

}  // namespace stratomat
