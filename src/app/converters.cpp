#include "app/converters.h"

namespace stratomat {

ConverterSet MakeConverterSet(const std::u16string& imageWorkFolder, int saveVersion) {
  (void)imageWorkFolder;
  (void)saveVersion;
  ConverterSet set;
  return set;
}

}  // namespace stratomat
