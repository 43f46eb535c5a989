#pragma once

#include <array>
#include <memory>

#include "app/conversion_run.h"
#include "rules/name_rules.h"

namespace stratomat {

// The versions a drawing or figure may be saved in, oldest first: those Jw_cad writes.
inline constexpr std::array<int, 6> kSaveVersions{230, 300, 351, 420, 600, 700};

// The converters of all four kinds, each owning its model. saveVersion 0 writes every
// JWW/JWS file in the version read; 220..700 writes that version instead. With a table
// of name rules, each file's names decide its rules.
ConverterSet MakeConverterSet(int saveVersion = 0, std::shared_ptr<const NameRuleTable> nameRules = nullptr);

}  // namespace stratomat
