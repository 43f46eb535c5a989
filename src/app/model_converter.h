#pragma once

#include "app/file_converter.h"
#include "app/jw_conversion.h"
#include "app/old_conversion.h"

namespace stratomat {

// The converter of one file kind, holding the model of that kind (JwwDrawingStream for
// drawings, TJwsData, TJwcData, TJwkData): it reads the file, maps the layer of every
// entity, writes the model onto the sink and empties the model again, the kind's own
// steps being ConvertModel(Model&, ...).
template <class Model>
class ModelConverter : public FileConverter {
 public:
  // saveVersion: 0 writes each drawing or figure in the version read; 220..700 writes
  // that version instead, by the kind's rules (a figure up to 230 as 230, 300 as 351).
  // Any other value fails every write. DOS files keep their format.
  explicit ModelConverter(int saveVersion = 0) : save_version_(saveVersion) {}

  [[nodiscard]] bool Check(ByteSpan src, FailureReason* why = nullptr) override {
    const bool ok = model_.FileCheck(src);
    if (!ok && why) *why = model_.LastFailure();
    return ok;
  }

  [[nodiscard]] ConvertOutcome Convert(ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                       const ConvertOptions& options, MoveReport* moves, FailureReason* why) override {
    return ConvertModel(model_, src, out, rules, save_version_, options, moves, why);
  }

 private:
  Model model_;
  int save_version_;
};

using JwwConverter = ModelConverter<JwwDrawingStream>;
using JwsConverter = ModelConverter<TJwsData>;
using JwcConverter = ModelConverter<TJwcData>;
using JwkConverter = ModelConverter<TJwkData>;

}  // namespace stratomat
