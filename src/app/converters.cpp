#include "app/converters.h"

#include "app/model_converter.h"
#include "app/name_rule_converter.h"

namespace stratomat {

ConverterSet MakeConverterSet(const std::u16string& imageWorkFolder, int saveVersion,
                              std::shared_ptr<const NameRuleTable> nameRules) {
  ConverterSet set;
  auto add = [&](const char16_t* ext, std::unique_ptr<FileConverter> converter) {
    if (nameRules) converter = std::make_unique<NameRuleConverter>(std::move(converter), nameRules);
    set.Add(ext, std::move(converter));
  };
  add(u".jww", std::make_unique<JwwConverter>(imageWorkFolder, saveVersion));
  add(u".jws", std::make_unique<JwsConverter>(saveVersion));
  add(u".jwc", std::make_unique<JwcConverter>());
  add(u".jwk", std::make_unique<JwkConverter>());
  return set;
}

}  // namespace stratomat
