#include "app/old_conversion.h"

#include <utility>
#include <vector>

#include "app/old_layer_moves.h"
#include "util/paths.h"

namespace stratomat {
namespace {

// Lets the settings follow their content when asked; answers the warnings for the moves.
std::vector<ScaleWarning> CarrySettings(TJwcData& drawing, const LayerFlow& flow, bool carry) {
  const std::array<double, 16> scales_read = GroupScales(drawing);
  if (carry) CarryLayerSettings(flow, drawing);
  return ScaleWarningsOf(flow.Moves(), scales_read, GroupScales(drawing));
}

// A DOS figure prints every group at its one scale, so no move changes a size; but a scale
// asked to follow cannot, and the report says so.
std::vector<ScaleWarning> CarrySettings(TJwkData& figure, const LayerFlow& flow, bool carry) {
  if (!carry) return {};
  return UnheldScaleWarningsOf(flow.Moves(), figure.Enthd.scale);
}

// Read, map, let the settings follow when asked, write (unless a dry run), and empty the
// model whatever happened.
template <class Model>
ConvertOutcome ConvertOld(Model& model, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                          const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  ConvertOutcome outcome = ConvertOutcome::Written;
  if (!model.FileIn(src)) {
    outcome = ConvertOutcome::ReadFailed;
  } else {
    const LayerFlow flow = MapLayerBytes(model, rules);
    std::vector<ScaleWarning> warnings = CarrySettings(model, flow, options.carryLayerSettings);
    if (options.renames) ApplyRenames(*options.renames, model);
    if (moves) *moves = MoveReport{.version = std::nullopt, .moves = flow.Moves(), .warnings = std::move(warnings)};
    if (!options.dryRun && !model.FileOut(out)) {
      outcome = ConvertOutcome::WriteFailed;
    }
  }
  if (outcome != ConvertOutcome::Written && why) *why = model.LastFailure();
  model.DataFree();
  return outcome;
}

}  // namespace

ConvertOutcome ConvertModel(TJwcData& drawing, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                            int /*saveVersion*/, const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  return ConvertOld(drawing, src, out, rules, options, moves, why);
}

ConvertOutcome ConvertModel(TJwkData& figure, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                            int /*saveVersion*/, const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  return ConvertOld(figure, src, out, rules, options, moves, why);
}

}  // namespace stratomat
