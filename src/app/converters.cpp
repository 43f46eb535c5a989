/*
 * Builds the converters of the four file kinds, keyed by lower-case extension with its dot, and
 * hands the set and the name-rule table to WithNameRules.
 */
#include "app/converters.h"

#include "app/model_converter.h"
#include "app/name_rule_converter.h"

namespace stratomat {

ConverterSet MakeConverterSet(int saveVersion, std::shared_ptr<const NameRuleTable> nameRules) {
  ConverterSet set;
  // Only the JWW and JWS converters take saveVersion; the two DOS kinds are built without one.
  set.Add(u".jww", std::make_unique<JwwConverter>(saveVersion));
  set.Add(u".jws", std::make_unique<JwsConverter>(saveVersion));
  set.Add(u".jwc", std::make_unique<JwcConverter>());
  set.Add(u".jwk", std::make_unique<JwkConverter>());
  return WithNameRules(std::move(set), std::move(nameRules));
}

}  // namespace stratomat
