/*
 * Converts DOS drawings and figures by rewriting the layer byte of each mapped record through the
 * rules. Each byte is counted as a move from its old code to its new one, and the model is written
 * to a sink or a path. One template serves both converter classes. It empties the model after
 * every file, so the next file starts empty.
 */
#include "app/old_converters.h"

#include "app/layer_flow.h"
#include "oldjw/layer_bytes.h"
#include "util/paths.h"

namespace stratomat {
namespace {

// Copies at most 16 group scales; groups the drawing lacks stay 0.
std::array<double, 16> GroupScales(const TJwcData& data) {
  std::array<double, 16> scales{};
  for (std::size_t g = 0; g < data.EntLgrp.size() && g < 16; ++g) scales[g] = data.EntLgrp[g].scale;
  return scales;
}

// A DOS figure keeps one scale for all its groups: no move changes it.
std::array<double, 16> GroupScales(const TJwkData&) { return {}; }

// Read, map, write (unless a dry run), and empty the model whatever happened. Every
// layer byte is a record of its own; DOS files have no blocks.
template <class Model>
ConvertOutcome ConvertOld(Model& model, const std::u16string& src, const ConvertTarget& target,
                          const ConversionRules& rules, const ConvertOptions& options, MoveReport* moves,
                          FailureReason* why) {
  ConvertOutcome outcome = ConvertOutcome::Written;
  if (!model.FileIn(src)) {
    outcome = ConvertOutcome::ReadFailed;
  } else {
    LayerFlow flow;
    // from is taken before MapLayerByte rewrites the byte in place, because Count needs both
    // codes.
    ForEachMappedLayerByte(model, [&](std::uint8_t& lay) {
      const int from = lay;
      MapLayerByte(rules, lay);
      flow.Count(from, lay, false);
    });
    if (moves) {
      *moves = MoveReport{};
      moves->moves = flow.Moves();
      // The same scales serve as source and written, since nothing here moves the scales. A move
      // from group 1 at 100 to group 2 at 50 therefore warns. A figure's scales are all 0, so it
      // never warns.
      const std::array<double, 16> scales = GroupScales(model);
      moves->warnings = ScaleWarningsOf(moves->moves, scales, scales);
    }
    // A sink is preferred over the path. A dry run skips writing but still fills the report.
    if (!options.dryRun && !(target.sink ? model.FileOut(*target.sink) : model.FileOut(target.path))) {
      outcome = ConvertOutcome::WriteFailed;
    }
  }
  // The reason is set only on failure and comes from the model's last failure.
  if (outcome != ConvertOutcome::Written && why) *why = model.LastFailure();
  // This runs on every path, after a read failure too.
  model.DataFree();
  return outcome;
}

}  // namespace

// Only checks the file; the model's reason is copied when one is asked for.
bool JwcConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWC.FileCheck(src);
  if (!ok && why) *why = JWC.LastFailure();
  return ok;
}

ConvertOutcome JwcConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options,
                                       MoveReport* moves, FailureReason* why) {
  return ConvertOld(JWC, src, target, rules, options, moves, why);
}

// Same as the drawing check, through the figure model.
bool JwkConverter::Check(const std::u16string& src, FailureReason* why) {
  bool ok = JWK.FileCheck(src);
  if (!ok && why) *why = JWK.LastFailure();
  return ok;
}

ConvertOutcome JwkConverter::ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                       const ConversionRules& rules, const ConvertOptions& options,
                                       MoveReport* moves, FailureReason* why) {
  return ConvertOld(JWK, src, target, rules, options, moves, why);
}

}  // namespace stratomat
