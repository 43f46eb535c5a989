#include "web/page_session.h"

#include <nlohmann/json.hpp>

#include "app/converters.h"
#include "ui/file_rows.h"
#include "ui/name_table.h"
#include "ui/preview_rows.h"
#include "ui/rule_grid.h"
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

std::vector<std::u16string> ListHeadings() {
  std::vector<std::u16string> headings;
  for (int column = 0; column < kColumnCount; ++column) headings.push_back(ColumnCaption(column));
  return headings;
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
      {"listHeadings", Texts(ListHeadings())},
      {"previewCancelled", TextToUtf8(texts::kPreviewCancelled)},
      {"resetQuestion", TextToUtf8(texts::kResetQuestion)},
      {"nameTableHint", TextToUtf8(texts::kNameTableHint)},
      {"carryOption", TextToUtf8(texts::kCarryOption)},
      {"carryOptionTip", TextToUtf8(texts::kCarryOptionTip)},
      {"saveVersionLabel", TextToUtf8(texts::kSaveVersionLabel)},
      {"saveVersionTip", TextToUtf8(texts::kSaveVersionTip)},
      {"saveVersions", std::move(versions)},
  };
  return grid.dump(-1, ' ', false, Json::error_handler_t::replace);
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
