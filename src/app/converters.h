#pragma once

#include <array>
#include <string>

#include "app/conversion_run.h"

namespace stratomat {

// The converters of all four kinds, each owning its model. Drawings place their bound
// images in imageWorkFolder (ending with a separator) between reading and writing.
// saveVersion 0 writes every JWW/JWS file in the version read; 220..700 writes that
// version instead.
// The versions a drawing or figure may be saved in, oldest first: those Jw_cad writes.
inline constexpr std::array<int, 6> kSaveVersions{230, 300, 351, 420, 600, 700};

ConverterSet MakeConverterSet(const std::u16string& imageWorkFolder, int saveVersion = 0);

}  // namespace stratomat
