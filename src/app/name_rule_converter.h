#pragma once

#include <memory>

#include "app/conversion_run.h"
#include "app/file_converter.h"
#include "rules/name_rules.h"

namespace stratomat {

// A converter that maps by names: before each file, the file's own layer and group names
// decide its rules through the table, and the targets take the names the rules give.
// The rules the run passes are not used. What went where is reported as name matches.
class NameRuleConverter : public FileConverter {
 public:
  // ext: the kind of the files it takes (".jww", ...).
  NameRuleConverter(const std::u16string& ext, std::unique_ptr<FileConverter> inner,
                    std::shared_ptr<const NameRuleTable> table)
      : kind_(u"file" + ext), inner_(std::move(inner)), table_(std::move(table)) {}

  [[nodiscard]] bool Check(ByteSpan src, FailureReason* why) override { return inner_->Check(src, why); }

  [[nodiscard]] ConvertOutcome Convert(ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                       const ConvertOptions& options, MoveReport* moves, FailureReason* why) override;

 private:
  std::u16string kind_;  // a name of the kind, for the summary
  std::unique_ptr<FileConverter> inner_;
  std::shared_ptr<const NameRuleTable> table_;
};

// The set with each converter mapping by names through the table (as it was without one).
ConverterSet WithNameRules(ConverterSet set, std::shared_ptr<const NameRuleTable> table);

}  // namespace stratomat
