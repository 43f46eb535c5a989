/*
 * Reads a summary of the file first to learn its layer and group names. It compiles the name table
 * against those names into rules, renames and scales, then hands the conversion to the wrapped
 * converter with these in place of the run's rules. Afterwards it lists, for each layer code that
 * holds entities, where its rule sent it. WithNameRules wraps every converter of a set this way.
 */
#include "app/name_rule_converter.h"

#include "app/file_summary.h"
#include "app/layer_inventory.h"

namespace stratomat {

ConvertOutcome NameRuleConverter::Convert(ByteSpan src, ByteSink& out, const ConversionRules&,
                                          const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  FileSummary summary;
  SummaryFailure failure;
  // A failed summary stops before the inner converter runs, so nothing is written.
  if (!SummarizeBytes(kind_, src, summary, &failure)) {
    // The model's own reason, which says where the file ends or is damaged, as a
    // conversion without names would; a kind no model reads is the wrong kind.
    if (why) {
      *why = failure.kind == SummaryFailure::Kind::Failure
                 ? failure.failure
                 : FailureReason::Of(FailureReason::Kind::WrongKind, "no model for this kind");
    }
    return ConvertOutcome::ReadFailed;
  }
  const LayerNaming naming = NamingOf(summary);
  const CompiledNameRules compiled = CompileNameRules(*table_, naming);
  // renames lives on this stack frame, and the copied options point to it only for the inner call.
  LayerRenames renames{compiled.layerNamesAfter, compiled.groupNamesAfter, compiled.groupScalesAfter};
  ConvertOptions renamed = options;
  renamed.renames = &renames;
  const ConvertOutcome outcome = inner_->Convert(src, out, compiled.rules, renamed, moves, why);
  if (moves) {
    // The list is rebuilt after the inner call, even when that call failed.
    moves->nameMatches.clear();
    for (int code = 0; code < 256; ++code) {
      // The name vectors may be shorter than 256 layers or 16 groups; missing entries read as
      // empty names.
      const std::u16string layer = code < static_cast<int>(naming.layerNames.size()) ? naming.layerNames[code] : u"";
      const std::u16string group =
          code / 16 < static_cast<int>(naming.groupNames.size()) ? naming.groupNames[code / 16] : std::u16string();
      const int entities = summary.attributesPerLayer[code];
      if (entities == 0) continue;  // a name alone moves nothing
      const NameMatch& match = compiled.matches[code];
      // The target is recomputed from the compiled rules, so it matches what the inner conversion
      // applied. A line of 0 means no rule matched.
      moves->nameMatches.push_back({code, CleanName(layer), CleanName(group), match.line,
                                    match.by == NameMatch::Default, MapLayerCode(compiled.rules, code), entities});
    }
  }
  return outcome;
}

ConverterSet WithNameRules(ConverterSet set, std::shared_ptr<const NameRuleTable> table) {
  // A null table returns the set unchanged. Each wrapper takes its own copy of the shared table,
  // and ext becomes its kind name.
  if (table) {
    set.WrapEach([&](const std::u16string& ext, std::unique_ptr<FileConverter> converter) {
      return std::unique_ptr<FileConverter>(std::make_unique<NameRuleConverter>(ext, std::move(converter), table));
    });
  }
  return set;
}

}  // namespace stratomat
