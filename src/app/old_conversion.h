#pragma once

#include <string>

#include "app/file_converter.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"

namespace stratomat {

// What ModelConverter does with the DOS kinds (see there): map the layer byte of every
// line, arc, point, temporary point (drawings only) and text; DOS files keep their format
// whatever the save version.
[[nodiscard]] ConvertOutcome ConvertModel(TJwcData& drawing, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                          int saveVersion, const ConvertOptions& options, MoveReport* moves,
                                          FailureReason* why);
[[nodiscard]] ConvertOutcome ConvertModel(TJwkData& figure, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                          int saveVersion, const ConvertOptions& options, MoveReport* moves,
                                          FailureReason* why);

}  // namespace stratomat
