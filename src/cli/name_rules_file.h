#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/move_report.h"
#include "rules/name_rules.h"

namespace stratomat::cli {

// The table of name rules in a CSV file, or nothing after every row that cannot be read
// has been named on stderr (file:line: why).
[[nodiscard]] std::shared_ptr<const NameRuleTable> LoadNameRulesFile(const std::string& command,
                                                                     const std::u16string& path);

// Per layer that holds entities, where the name rules sent it, for the results.
std::u16string NameMatchLines(const std::vector<NameMatchLine>& matches);

}  // namespace stratomat::cli
