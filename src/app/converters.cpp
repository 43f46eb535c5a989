#include "app/converters.h"

#include "app/model_converter.h"

namespace stratomat {

ConverterSet MakeConverterSet(const std::u16string& imageWorkFolder, int saveVersion) {
  ConverterSet set;
  set.Add(u".jww", std::make_unique<JwwConverter>(imageWorkFolder, saveVersion));
  set.Add(u".jws", std::make_unique<JwsConverter>(saveVersion));
  set.Add(u".jwc", std::make_unique<JwcConverter>());
  set.Add(u".jwk", std::make_unique<JwkConverter>());
  return set;
}

}  // namespace stratomat
