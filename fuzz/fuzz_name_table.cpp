// The name table (the window's レイヤ名で table, the command line's --name-rules) on any
// bytes; a table it takes must write as CSV that reads back to the same rules.
#include <string_view>

#include "fuzz_support.h"
#include "rules/name_rules_csv.h"

namespace {

using namespace stratomat;

// The rules alike but for the lines they came from.
bool SameRules(const NameRuleTable& a, const NameRuleTable& b) {
  if (a.layers.size() != b.layers.size() || a.groups.size() != b.groups.size()) return false;
  for (std::size_t i = 0; i < a.layers.size(); ++i) {
    const LayerNameRule &x = a.layers[i], &y = b.layers[i];
    if (x.groupScope != y.groupScope || x.pattern != y.pattern || x.target != y.target || x.newName != y.newName) {
      return false;
    }
  }
  for (std::size_t i = 0; i < a.groups.size(); ++i) {
    const GroupNameRule &x = a.groups[i], &y = b.groups[i];
    if (x.pattern != y.pattern || x.targetGroup != y.targetGroup || x.newName != y.newName || x.scale != y.scale) {
      return false;
    }
  }
  return a.defaultTarget == b.defaultTarget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const NameTableRead read = ReadNameRuleCsv(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.errors.empty()) {
    for (const NameTableError& error : read.errors) {
      if (error.reason.empty() || error.cause.empty()) fuzz::Finding("an error without its cause");
    }
    return 0;
  }
  const NameTableRead again = ReadNameRuleCsv(NameRuleCsv(read.table));
  if (!again.errors.empty()) fuzz::Finding("a table as written could not be read back");
  if (!SameRules(read.table, again.table)) fuzz::Finding("the rules changed through writing and reading");
  return 0;
}
