#pragma once

#include <string>
#include <vector>

#include "rules/conversion_rules.h"
#include "rules/name_rules.h"

namespace stratomat {

// What the window asks or says before a run or a preview starts. The destination itself
// is checked by the run, once, before any file.
struct RunStart {
  enum Step {
    Start,     // go ahead
    Refuse,    // say message and stop
    AskFirst,  // ask message; go ahead only on yes
  };
  Step step = Start;
  std::u16string message;
  bool focusList = false;  // after a refusal, the file list is where to act
};

RunStart CheckRunStart(const std::vector<std::u16string>& selectedNames, const ConversionRules& rules, bool preview);
// Under the fifth choice, レイヤ名で: the name table decides, and an empty one decides nothing.
RunStart CheckNameRunStart(const std::vector<std::u16string>& selectedNames, const NameRuleTable& table);

}  // namespace stratomat
