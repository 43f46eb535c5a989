/*
 * Converts drawings by path, with bound images passing through a work folder. The constructor
 * points the drawing at that folder. ConvertTo turns extraction off for a dry run, converts, then
 * empties the model, removing extracted image files unless it was a dry run, and switches
 * extraction back on. KeepImagesBeside, used by ConvertJwModel, reads each bound image's file from
 * the folder when the version written cannot hold them.
 */
#include "app/jww_converter.h"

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
  // A dry run extracted nothing, so there are no files to read and only the names are reported.
  if (!options.dryRun) {
    for (ImageBeside& image : images) {
      IoError error;
      const std::optional<std::u16string> path = BindImagePath(drawing.BindImageFolder, image.name);
      // The first image that has no path or cannot be read fails the whole write with an Io reason
      // naming that image.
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
  // Restored so that the next conversion extracts images again after a dry run.
  stream_.Drawing.BindImageExp = true;
  return outcome;
}

void JwwConverter::JwwDataFree() {
  stream_.Drawing.BindImageDeleteGzFile();
  stream_.Drawing.BindImageDeleteNonGzFile();
  stream_.DataFree();
}

}  // namespace stratomat
