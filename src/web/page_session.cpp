#include "web/page_session.h"

#include <nlohmann/json.hpp>

#include "app/converters.h"
#include "app/file_summary.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "ui/preview_rows.h"
#include "ui/rule_grid.h"
#include "ui/run_checks.h"
#include "ui/window_texts.h"
#include "util/byte_writer.h"
#include "util/text.h"

namespace stratomat {
namespace {

using Json = nlohmann::ordered_json;

Json Texts(const std::vector<std::u16string>& items) {
  Json list = Json::array();
  for (const std::u16string& item : items) list.push_back(TextToUtf8(item));
  return list;
}

}  // namespace

void RulesToNumbers(const ConversionRules& rules, std::span<std::int32_t, kRuleNumberCount> numbers) {
  ConversionRules copy = rules;
  const auto fields = RuleNumbers(copy);
  for (int i = 0; i < kRuleNumberCount; ++i) numbers[i] = *fields[i];
}

ConversionRules RulesFromNumbers(std::span<const std::int32_t, kRuleNumberCount> numbers) {
  ConversionRules rules;
  const auto fields = RuleNumbers(rules);
  for (int i = 0; i < kRuleNumberCount; ++i) *fields[i] = numbers[i];
  return rules;
}

std::string RuleGridJson() {
  Json modes = Json::array();
  for (int mode = 0; mode < kModeCount; ++mode) {
    Json rows = Json::array();
    for (int row = 0; row < RowCount(mode); ++row) {
      rows.push_back({{"label", TextToUtf8(RowLabel(mode, row))},
                      {"group", RuleNumberIndex(mode, row, 0, TargetField::Group)},
                      {"layer", RuleNumberIndex(mode, row, 0, TargetField::Layer)},
                      {"groupTip", TextToUtf8(SelectorTip(mode, row, TargetField::Group))},
                      {"layerTip", TextToUtf8(SelectorTip(mode, row, TargetField::Layer))}});
    }
    modes.push_back({{"caption", TextToUtf8(ModeCaption(mode))}, {"rows", std::move(rows)}});
  }
  const auto headings = MakePreviewTable({}).headings;
  const int stride = RuleNumberIndex(ByGroupAndLayer, 0, 1, TargetField::Group) -
                     RuleNumberIndex(ByGroupAndLayer, 0, 0, TargetField::Group);
  Json versions = Json::array({{{"value", 0}, {"text", TextToUtf8(texts::kSaveVersionAsRead)}}});
  for (int version : kSaveVersions)
    versions.push_back({{"value", version}, {"text", TextToUtf8(SaveVersionText(version))}});
  const Json grid = {
      {"modes", std::move(modes)},
      {"modeIndex", 0},  // RuleNumbers begins with the mode.
      {"pairMode", static_cast<int>(ByGroupAndLayer)},
      {"pairStride", stride},
      {"pairGroupLabel", TextToUtf8(PairGroupLabel())},
      {"values", Texts(ValueItems())},
      {"groups", Texts(GroupItems())},
      {"headings", Texts({ColumnHeading(TargetField::Group), ColumnHeading(TargetField::Layer)})},
      {"selectorLabels", Texts({SelectorLabel(TargetField::Group), SelectorLabel(TargetField::Layer)})},
      {"previewHeadings", Texts({headings.begin(), headings.end()})},
      {"nothingMoves", TextToUtf8(NothingMovesQuestion(false))},
      {"nothingMovesPreview", TextToUtf8(NothingMovesQuestion(true))},
      {"unusedBlocksHeading", TextToUtf8(texts::kUnusedBlocksHeading)},
      {"carryOption", TextToUtf8(texts::kCarryOption)},
      {"carryOptionTip", TextToUtf8(texts::kCarryOptionTip)},
      {"saveVersionLabel", TextToUtf8(texts::kSaveVersionLabel)},
      {"saveVersionTip", TextToUtf8(texts::kSaveVersionTip)},
      {"saveVersions", std::move(versions)},
  };
  return grid.dump(-1, ' ', false, Json::error_handler_t::replace);
}

PageSession::PageSession() : converters_(MakeConverterSet()) {}

FileInfo PageSession::Describe(const std::u16string& name, std::span<const std::uint8_t> data) {
  return ReadFileInfo(name, data);
}

FileResult PageSession::Run(const std::u16string& name, std::span<const std::uint8_t> data, ByteSink& out, bool dryRun,
                            const ConversionRules& rules, const PageOptions& options,
                            std::vector<ImageBeside>* images) {
  if (options.saveVersion != saveVersion_ || options.nameRules != nameRules_) {
    converters_ = MakeConverterSet(options.saveVersion, options.nameRules);
    saveVersion_ = options.saveVersion;
    nameRules_ = options.nameRules;
  }
  ConvertOptions convert;
  convert.dryRun = dryRun;
  convert.carryLayerSettings = options.carryLayerSettings;
  convert.imagesBeside = options.imagesBeside;
  return ConvertFileBytes(name, data, out, converters_, rules, convert, images);
}

MovePreview PageSession::Preview(const std::u16string& name, std::span<const std::uint8_t> data,
                                 const ConversionRules& rules, const PageOptions& options) {
  MemorySink unused;  // a dry run writes nothing
  FileResult result = Run(name, data, unused, true, rules, options, nullptr);
  MovePreview preview;
  preview.readable = result.status == FileResult::WouldConvert;
  preview.reason = en::CauseText(result.cause);
  preview.cause = ja::CauseText(result.cause);
  preview.moves = std::move(result.moves);
  preview.warnings = std::move(result.warnings);
  preview.dropped = result.dropped;
  preview.nameMatches = std::move(result.nameMatches);
  preview.imagesSaved = std::move(result.imagesSaved);
  return preview;
}

ConvertedFile PageSession::Convert(const std::u16string& name, std::span<const std::uint8_t> data,
                                   const ConversionRules& rules, const PageOptions& options) {
  MemorySink output;
  // A converted file is about as large as its source: one allocation, not a growing buffer's copies.
  output.bytes.reserve(data.size() + data.size() / 8);
  std::vector<ImageBeside> images;
  ConvertedFile converted;
  converted.result = Run(name, data, output, false, rules, options, &images);
  if (converted.result.status != FileResult::Converted) return converted;
  converted.output = std::move(output.bytes);
  for (std::size_t i = 0; i < images.size(); ++i) {
    converted.images.push_back({converted.result.imagesSaved[i], std::move(images[i].data)});
  }
  return converted;
}

bool PageSession::AddNames(const std::u16string& name, std::span<const std::uint8_t> data, LayerInventory& inventory,
                           std::u16string* cause) {
  FileSummary summary;
  SummaryFailure why;
  const bool read = SummarizeBytes(name, data, summary, &why);
  if (read) {
    inventory.Add(summary);
  } else if (cause) {
    *cause = ja::SummaryFailureText(why);
  }
  return read;
}

NameTableRead ReadNameTable(std::span<const std::uint8_t> csv) {
  return ReadNameRuleCsv(std::string_view(reinterpret_cast<const char*>(csv.data()), csv.size()));
}

SettingsRules ReadSettingsRules(std::span<const std::uint8_t> dat) {
  Settings settings;
  SettingsRules read;
  read.load = LoadSettings(dat, settings);
  if (read.load.outcome == SettingsLoad::Loaded) read.rules = settings.rules;
  return read;
}

Bytes WriteSettingsWithRules(std::span<const std::uint8_t> base, const ConversionRules& rules) {
  Settings settings;
  // Of a file that is no settings file nothing is kept: every other line takes its default.
  if (!base.empty() && LoadSettings(base, settings).outcome != SettingsLoad::Loaded) settings = Settings{};
  settings.rules = rules;
  MemorySink bytes;
  ByteWriter out(bytes);
  WriteSettings(out, settings);
  out.Flush();
  return std::move(bytes.bytes);
}

}  // namespace stratomat
