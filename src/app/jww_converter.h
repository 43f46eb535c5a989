#pragma once

#include <string>

#include "app/file_converter.h"
#include "jww/jww_data.h"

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

  bool Check(const std::u16string& src) override;
  ConvertOutcome Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                         std::string* reason) override;

 private:
  // Empties the model, removing the image files that reading placed in the folder.
  void JwwDataFree();

  TJwwData JWW;
  int save_version_;
};

}  // namespace stratomat
