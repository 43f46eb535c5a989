#include "app/jw_conversion.h"

#include "jww/bind_image.h"
#include "util/file_io.h"
#include "util/text.h"

namespace stratomat {

bool KeepImagesBeside(const TJwwData& drawing, int ver, const ConvertOptions& options, MoveReport* moves,
                      FailureReason* why) {
  if (ver >= kBindImageVersion) return true;
  std::vector<ImageBeside> images;
  for (const TBindImageType& image : drawing.BindImage) {
    if (!image.Fname.empty() && image.Fsize > 0) images.push_back({image.Fname, {}});
  }
  if (images.empty()) return true;
  if (!options.imagesBeside) {
    if (why) {
      *why = FailureReason::Of(FailureReason::Kind::ImagesUnheld, std::to_string(ver));
      why->count = static_cast<int>(images.size());
    }
    return false;
  }
  if (!options.dryRun) {
    for (ImageBeside& image : images) {
      IoError error;
      const std::optional<std::u16string> path = BindImagePath(drawing.BindImageFolder, image.name);
      if (!path || !ReadWholeFile(*path, image.data, &error)) {
        if (why) {
          why->kind = FailureReason::Kind::Io;
          why->text = "bound image " + TextToUtf8(image.name);
          why->io = error;
        }
        return false;
      }
    }
  }
  if (moves) moves->imagesBeside = std::move(images);
  return true;
}

void UseImageFolder(JwwDrawingStream& drawing, const std::u16string& imageFolder) {
  drawing.Drawing.BindImageFolder = imageFolder;
  drawing.Drawing.BindImageExp = true;
  drawing.Drawing.BindImageExr = true;
}

ConvertOutcome ConvertModel(JwwDrawingStream& drawing, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                            int saveVersion, const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  // A dry run lists the bound images without extracting them.
  drawing.Drawing.BindImageExp = !options.dryRun;
  ConvertOutcome outcome = ConvertJwModel(drawing, src, out, rules, saveVersion, options, moves, why);
  if (!options.dryRun) {
    // Removes the image files that reading placed in the folder (nothing was extracted
    // in a dry run).
    drawing.Drawing.BindImageDeleteGzFile();
    drawing.Drawing.BindImageDeleteNonGzFile();
  }
  drawing.DataFree();
  drawing.Drawing.BindImageExp = true;
  return outcome;
}

ConvertOutcome ConvertModel(TJwsData& figure, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                            int saveVersion, const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  ConvertOutcome outcome = ConvertJwModel(figure, src, out, rules, saveVersion, options, moves, why);
  figure.DataFree();
  return outcome;
}

}  // namespace stratomat
