#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "app/file_converter.h"
#include "app/jw_layer_moves.h"
#include "jww/drawing_stream.h"
#include "jww/jww_data.h"
#include "jww/versions.h"
#include "util/paths.h"

namespace stratomat {

// Converts Jw_cad drawings (.jww): reads the drawing with its bound images, maps the
// layer of every attribute, writes it, and empties the model and the image work folder
// of what the drawing put there.
class JwwConverter : public FileConverter {
 public:
  // image_folder: where bound images wait between reading and writing (created by the
  // owner). save_version: 0 writes each drawing in the version read; 220..700 writes
  // that version instead (any other value fails every write).
  explicit JwwConverter(const std::u16string& image_folder, int save_version = 0);

  bool Check(const std::u16string& src, FailureReason* why = nullptr) override;
  using FileConverter::Convert;
  using FileConverter::ConvertWith;
  ConvertOutcome ConvertTo(const std::u16string& src, const ConvertTarget& target, const ConversionRules& rules,
                           const ConvertOptions& options, MoveReport* moves, FailureReason* why) override;

 private:
  // Empties the model, removing the image files that reading placed in the folder.
  void JwwDataFree();

  JwwDrawingStream stream_;
  int save_version_;
};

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
// then handed to *moves (with their bytes, except in a dry run).
bool KeepImagesBeside(const TJwwData& drawing, int ver, const ConvertOptions& options, MoveReport* moves,
                      FailureReason* why);

// The conversion of drawings and figures alike (Model: JwwDrawingStream, TJwwData or
// TJwsData): read src, map every attribute, let layer settings follow when asked, write
// the target in the version read (or save_version) with UTF-16 strings when the file held
// one, and remove a failed output (a sink keeps what it took). A dry run stops before
// writing. The caller empties the model afterwards.
template <class Model>
ConvertOutcome ConvertJwModel(Model& model, const std::u16string& src, const ConvertTarget& target,
                              const ConversionRules& rules, int save_version, const ConvertOptions& options,
                              MoveReport* moves, FailureReason* why) {
  auto fail = [&](ConvertOutcome outcome, const FailureReason& reason) {
    if (why) *why = reason;
    return outcome;
  };
  if (!model.FileIn(src)) return fail(ConvertOutcome::ReadFailed, model.LastFailure());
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
  if (const TJwwData* drawing = ImagesOf(model); drawing && !KeepImagesBeside(*drawing, ver, options, moves, why)) {
    return ConvertOutcome::WriteFailed;
  }
  if (options.dryRun) return ConvertOutcome::Written;
  bool written = false;
  if (target.sink != nullptr) {
    ByteWriter out(*target.sink);
    written = model.FileOutTo(out, ver);
  } else {
    written = model.FileOut(target.path, ver);
  }
  if (!written) return fail(ConvertOutcome::WriteFailed, model.LastFailure());
  return ConvertOutcome::Written;
}

}  // namespace stratomat
