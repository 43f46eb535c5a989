#pragma once

#include <algorithm>
#include <string>

#include "app/file_converter.h"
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
  ConvertOutcome Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                         FailureReason* why) override;

 private:
  // Empties the model, removing the image files that reading placed in the folder.
  void JwwDataFree();

  TJwwData JWW;
  int save_version_;
};

// The conversion of drawings and figures alike (Model: TJwwData or TJwsData): read src,
// map every attribute, write dst in the version read (or save_version) with UTF-16
// strings when the file held one, and remove a failed output. The caller empties the
// model afterwards.
template <class Model>
ConvertOutcome ConvertJwModel(Model& model, const std::u16string& src, const std::u16string& dst,
                              const ConversionRules& rules, int save_version, FailureReason* why) {
  auto fail = [&](ConvertOutcome outcome, const FailureReason& reason) {
    if (why) *why = reason;
    return outcome;
  };
  if (!model.FileIn(src)) return fail(ConvertOutcome::ReadFailed, model.LastFailure());
  const int ver = save_version == 0 ? model.Enthd.jwVer : save_version;
  // A dimension read from before 420 holds its SXF part as copies of its own
  // attribute; written in 420 or later, that part must move with it.
  ForEachMappedAttribute(model, std::max(model.Enthd.jwVer, ver),
                         [&](TEntJwwAttr& att) { MapLayerWords(rules, att.nLayer, att.nGLayer); });
  model.SetFileOutOption(model.MojiEncode ? kOutUnicode : 0);
  if (ver < kJwwMinVersion || ver > kJwwMaxVersion) {
    return fail(ConvertOutcome::WriteFailed, FailureReason::Of(FailureReason::Kind::Unwritable, "Version Error"));
  }
  if (!model.FileOut(dst, ver)) return fail(ConvertOutcome::WriteFailed, model.LastFailure());
  return ConvertOutcome::Written;
}

}  // namespace stratomat
