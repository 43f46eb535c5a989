/*
 * Converts drawings read from bytes, and figures. Each ConvertModel sets how a drawing's bound
 * images are held, runs ConvertJwModel on the given bytes and sink, then empties the model
 * whatever the outcome. For drawings, ConvertJwModel calls KeepImagesBeside, which moves the bytes
 * of each named, non-empty bound image out of the drawing when the version written has no image
 * section.
 */
#include "app/jw_conversion.h"

namespace stratomat {

bool KeepImagesBeside(TJwwData& drawing, int ver, const ConvertOptions& options, MoveReport* moves,
                      FailureReason* why) {
  // From kBindImageVersion on, the images stay inside the written drawing and nothing moves.
  if (ver >= kBindImageVersion) return true;
  std::vector<ImageBeside> images;
  for (TBindImageType& image : drawing.BindImage) {
    // The version written has no image section: the bytes go beside it instead.
    if (!image.Fname.empty() && image.Fsize > 0) images.push_back({image.Fname, std::move(image.Data)});
  }
  if (images.empty()) return true;
  if (!options.imagesBeside) {
    if (why) {
      *why = FailureReason::Of(FailureReason::Kind::ImagesUnheld, std::to_string(ver));
      why->count = static_cast<int>(images.size());
    }
    return false;
  }
  if (moves) moves->imagesBeside = std::move(images);
  return true;
}

ConvertOutcome ConvertModel(JwwDrawingStream& drawing, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                            int saveVersion, const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  // A dry run lists the bound images without holding their bytes.
  drawing.Drawing.BindImageExp = !options.dryRun;
  drawing.Drawing.BindImageExr = true;
  ConvertOutcome outcome = ConvertJwModel(drawing, src, out, rules, saveVersion, options, moves, why);
  // This runs on success and on failure alike, because ConvertJwModel leaves emptying the model to
  // its caller.
  drawing.DataFree();
  return outcome;
}

ConvertOutcome ConvertModel(TJwsData& figure, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                            int saveVersion, const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  ConvertOutcome outcome = ConvertJwModel(figure, src, out, rules, saveVersion, options, moves, why);
  figure.DataFree();
  return outcome;
}

}  // namespace stratomat
