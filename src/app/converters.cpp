#include "app/converters.h"

#include "app/old_converters.h"

namespace stratomat {

ConverterSet MakeConverterSet(const std::u16string& imageWorkFolder, int saveVersion) {
  (void)imageWorkFolder;
  (void)saveVersion;
  ConverterSet set;
  set.Add(u".jwc", std::make_unique<JwcConverter>());
  set.Add(u".jwk", std::make_unique<JwkConverter>());
  return set;
}

}  // namespace stratomat
