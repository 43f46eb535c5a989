/*
 * Converts figures by path: Check only tests the file through the model, and ConvertTo runs
 * ConvertJwModel with the configured save version, then empties the figure whatever the outcome.
 */
#include "app/jws_converter.h"

#include "app/jww_converter.h"

namespace stratomat {

JwsConverter::JwsConverter(int save_version) : save_version_(save_version) {}

bool JwsConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = figure_.FileCheck(src);
  if (!ok && why) *why = figure_.LastFailure();
  return ok;
}

ConvertOutcome JwsConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options,
                                       MoveReport* moves, FailureReason* why) {
  ConvertOutcome outcome = ConvertJwModel(figure_, src, target, rules, save_version_, options, moves, why);
  figure_.DataFree();
  return outcome;
}

}  // namespace stratomat
