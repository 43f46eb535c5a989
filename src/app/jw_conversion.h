#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "app/file_converter.h"
#include "app/jw_layer_moves.h"
#include "jws/jws_data.h"
#include "jww/drawing_stream.h"
#include "jww/jww_data.h"
#include "jww/versions.h"
#include "util/paths.h"

namespace stratomat {

// The header and settings of what a conversion reads.
template <class Model>
Model& SettingsOf(Model& model) {
  return model;
}
inline TJwwData& SettingsOf(JwwDrawingStream& drawing) { return drawing.Drawing; }

// The drawing whose bound images a conversion reads; figures hold none.
inline TJwwData* ImagesOf(TJwwData& drawing) { return &drawing; }
inline TJwwData* ImagesOf(JwwDrawingStream& drawing) { return &drawing.Drawing; }
template <class Model>
TJwwData* ImagesOf(Model&) {
  return nullptr;
}

// A drawing written in a version without an image section would lose its bound images:
// fails with that cause (false), unless options ask for them beside the drawing; they are
// then handed to *moves, their bytes moved out of the drawing (none in a dry run).
[[nodiscard]] bool KeepImagesBeside(TJwwData& drawing, int ver, const ConvertOptions& options, MoveReport* moves,
                                    FailureReason* why);

// The conversion of drawings and figures alike (Model: JwwDrawingStream, TJwwData or
// TJwsData): read src, map every attribute, let layer settings follow when asked, and
// write onto out in the version read (or save_version) with UTF-16 strings when the file
// held one. A dry run stops before writing. The caller empties the model afterwards.
template <class Model>
[[nodiscard]] ConvertOutcome ConvertJwModel(Model& model, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                            int save_version, const ConvertOptions& options, MoveReport* moves,
                                            FailureReason* why) {
  auto fail = [&](ConvertOutcome outcome, const FailureReason& reason) {
    if (why) *why = reason;
    return outcome;
  };
  if (!model.FileInMemory(src.data(), src.size())) return fail(ConvertOutcome::ReadFailed, model.LastFailure());
  auto& settings = SettingsOf(model);
  const int ver = save_version == 0 ? settings.Enthd.jwVer : save_version;
  // A dimension read from before 420 holds its SXF part as copies of its own
  // attribute; written in 420 or later, that part must move with it.
  const int map_ver = std::max(settings.Enthd.jwVer, ver);
  const std::array<double, 16> source_scales = GroupScales(settings.EntLgrp);
  const std::optional<LayerFlow> flow = FlowOf(model, map_ver, rules);
  if (!flow) return fail(ConvertOutcome::ReadFailed, model.LastFailure());
  MapLayers(model, map_ver, rules);
  if (options.carryLayerSettings) CarryLayerSettings(*flow, settings);
  if (options.renames) ApplyRenames(*options.renames, settings);
  if (moves) {
    moves->version = settings.Enthd.jwVer;
    moves->moves = flow->Moves();
    moves->warnings = ScaleWarningsOf(moves->moves, source_scales, GroupScales(settings.EntLgrp));
  }
  settings.SetFileOutOption(settings.MojiEncode ? kOutUnicode : 0);
  if (moves) {
    const TJwwEntities::Unreached unreached = model.UnreachedBlocks();
    moves->dropped = {unreached.definitions, unreached.members};
  }
  if (ver < kJwwMinVersion || ver > kJwwMaxVersion) {
    return fail(ConvertOutcome::WriteFailed, FailureReason::Of(FailureReason::Kind::Unwritable, "Version Error"));
  }
  if (TJwwData* drawing = ImagesOf(model); drawing && !KeepImagesBeside(*drawing, ver, options, moves, why)) {
    return ConvertOutcome::WriteFailed;
  }
  if (options.dryRun) return ConvertOutcome::Written;
  if (!model.FileOut(out, ver)) return fail(ConvertOutcome::WriteFailed, model.LastFailure());
  return ConvertOutcome::Written;
}

// What ModelConverter does with each kind (see there): drawings hold their bound images
// in memory from reading to writing.
[[nodiscard]] ConvertOutcome ConvertModel(JwwDrawingStream& drawing, ByteSpan src, ByteSink& out,
                                          const ConversionRules& rules, int saveVersion, const ConvertOptions& options,
                                          MoveReport* moves, FailureReason* why);
[[nodiscard]] ConvertOutcome ConvertModel(TJwsData& figure, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                          int saveVersion, const ConvertOptions& options, MoveReport* moves,
                                          FailureReason* why);

}  // namespace stratomat
