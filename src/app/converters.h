#pragma once

#include <string>

#include "app/conversion_run.h"

namespace stratomat {

// The converters of all four kinds, each owning its model. Drawings place their bound
// images in imageWorkFolder (ending with a separator) between reading and writing.
// saveVersion 0 writes every JWW/JWS file in the version read; 220..700 writes that
// version instead.
ConverterSet MakeConverterSet(const std::u16string& imageWorkFolder, int saveVersion = 0);

}  // namespace stratomat
