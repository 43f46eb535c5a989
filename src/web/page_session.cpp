#include "web/page_session.h"

#include <nlohmann/json.hpp>

#include "app/converters.h"
#include "app/file_summary.h"
#include "ui/preview_rows.h"
#include "ui/rule_grid.h"
#include "ui/run_checks.h"
#include "ui/window_texts.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat {
namespace {

using Json = nlohmann::ordered_json;

// The run's words go to the page through the report, not through these.
class SilentUi : public RunUi {
 public:
  void ShowMessage(const std::u16string&) override {}
  void SetStatusText(const std::u16string&) override {}
  void DestinationRefused() override {}
};

bool WriteBytesTo(const std::u16string& path, std::span<const std::uint8_t> data, IoError* error) {
  return ReplaceFileDurably(
      path, [&](ByteWriter& w) { w.PutBytes(data.data(), data.size()); }, error);
}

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

PageSession::PageSession(const std::u16string& parent) {
  std::optional<std::u16string> work = platform::CreatePrivateFolder(parent, u"stratomat-page-", &folderError_);
  if (work) {
    work_ = *work;
    std::u16string* folders[] = {&in_, &out_, &images_};
    const char16_t* prefixes[] = {u"in-", u"out-", u"images-"};
    for (int i = 0; i < 3; ++i) {
      std::optional<std::u16string> made = platform::CreatePrivateFolder(work_, prefixes[i], &folderError_);
      if (!made) {
        in_.clear();
        break;
      }
      *folders[i] = *made;
    }
  }
  converters_ = MakeConverterSet(images_ + kPathSeparator);
}

bool PageSession::Place(const std::u16string& path, std::span<const std::uint8_t> data, IoError* error) {
  if (in_.empty() || out_.empty() || images_.empty()) {
    if (error) *error = folderError_;
    return false;
  }
  if (HasInvalidPathChar(path)) {
    if (error) *error = {IoErrorKind::InvalidName, "invalid file name"};
    return false;
  }
  return WriteBytesTo(path, data, error);
}

FileInfo PageSession::Describe(const std::u16string& name, std::span<const std::uint8_t> data) {
  const std::u16string path = JoinPath(in_, name);
  FileInfo info;
  if (Place(path, data, nullptr)) info = ReadFileInfo(path);
  DeleteFileSafe(path);
  return info;
}

RunReport PageSession::Run(const std::u16string& name, bool dryRun, const ConversionRules& rules,
                           const PageOptions& options) {
  if (options.saveVersion != saveVersion_ || options.nameRules != nameRules_) {
    converters_ = MakeConverterSet(images_ + kPathSeparator, options.saveVersion, options.nameRules);
    saveVersion_ = options.saveVersion;
    nameRules_ = options.nameRules;
  }
  SilentUi ui;
  RunRequest request{in_, dryRun ? u"" : out_, {name}, true};
  request.options.dryRun = dryRun;
  request.options.carryLayerSettings = options.carryLayerSettings;
  request.options.imagesBeside = options.imagesBeside;
  return RunConversion(request, converters_, rules, ui);
}

MovePreview PageSession::Preview(const std::u16string& name, std::span<const std::uint8_t> data,
                                 const ConversionRules& rules, const PageOptions& options) {
  MovePreview preview;
  IoError io;
  if (!Place(JoinPath(in_, name), data, &io)) {
    preview.reason = IoErrorText(io);
    preview.cause = IoErrorTextJa(io);
    return preview;
  }
  RunReport report = Run(name, true, rules, options);
  if (!report.files.empty()) {
    FileResult& result = report.files.front();
    preview.readable = result.status == FileResult::WouldConvert;
    preview.reason = result.reason;
    preview.cause = result.cause;
    preview.moves = std::move(result.moves);
    preview.warnings = std::move(result.warnings);
    preview.dropped = result.dropped;
    preview.nameMatches = std::move(result.nameMatches);
    preview.imagesSaved = std::move(result.imagesSaved);
  }
  DeleteFileSafe(JoinPath(in_, name));
  return preview;
}

ConvertedFile PageSession::Convert(const std::u16string& name, std::span<const std::uint8_t> data,
                                   const ConversionRules& rules, const PageOptions& options) {
  ConvertedFile converted;
  converted.result.name = name;
  IoError io;
  if (!Place(JoinPath(in_, name), data, &io)) {
    converted.result.status = FileResult::ReadFailed;
    converted.result.reason = IoErrorText(io);
    converted.result.cause = IoErrorTextJa(io);
    return converted;
  }
  RunReport report = Run(name, false, rules, options);
  if (!report.files.empty()) converted.result = report.files.front();
  if (converted.result.status == FileResult::Converted && !ReadWholeFile(JoinPath(out_, name), converted.output, &io)) {
    converted.result.status = FileResult::WriteFailed;
    converted.result.reason = IoErrorText(io);
    converted.result.cause = IoErrorTextJa(io);
  }
  for (const std::u16string& image : converted.result.imagesSaved) {
    ConvertedFile::Image saved{image, {}};
    if (converted.result.status == FileResult::Converted && !ReadWholeFile(JoinPath(out_, image), saved.bytes, &io)) {
      converted.result.status = FileResult::WriteFailed;
      converted.result.reason = IoErrorText(io);
      converted.result.cause = IoErrorTextJa(io);
    }
    converted.images.push_back(std::move(saved));
    DeleteFileSafe(JoinPath(out_, image));
  }
  if (converted.result.status != FileResult::Converted) {
    converted.output.clear();
    converted.images.clear();
  }
  // The converters remove what they put in the image folder.
  DeleteFileSafe(JoinPath(in_, name));
  DeleteFileSafe(JoinPath(out_, name));
  return converted;
}

bool PageSession::AddNames(const std::u16string& name, std::span<const std::uint8_t> data, LayerInventory& inventory,
                           std::u16string* cause) {
  const std::u16string path = JoinPath(in_, name);
  IoError io;
  if (!Place(path, data, &io)) {
    if (cause) *cause = IoErrorTextJa(io);
    return false;
  }
  FileSummary summary;
  std::string error;
  std::u16string errorJa;
  const bool read = SummarizeFile(path, summary, &error, &errorJa);
  DeleteFileSafe(path);
  if (read) {
    inventory.Add(summary);
  } else if (cause) {
    *cause = errorJa;
  }
  return read;
}

NameTableRead ReadNameTable(std::span<const std::uint8_t> csv) {
  return ReadNameRuleCsv(std::string_view(reinterpret_cast<const char*>(csv.data()), csv.size()));
}

SettingsRules ReadSettingsRules(const std::u16string& workFolder, std::span<const std::uint8_t> dat) {
  const std::u16string path = JoinPath(workFolder, u"settings.dat");
  Settings settings;
  SettingsRules read;
  IoError io;
  if (WriteBytesTo(path, dat, &io)) {
    read.load = LoadSettings(path, settings);
  } else {
    read.load.outcome = SettingsLoad::Unreadable;
    read.load.problem = IoErrorText(io);
  }
  DeleteFileSafe(path);
  if (read.load.outcome == SettingsLoad::Loaded) read.rules = settings.rules;
  return read;
}

Bytes WriteSettingsWithRules(const std::u16string& workFolder, std::span<const std::uint8_t> base,
                             const ConversionRules& rules) {
  const std::u16string path = JoinPath(workFolder, u"settings.dat");
  Settings settings;
  if (!base.empty()) {
    if (!WriteBytesTo(path, base, nullptr)) return {};
    // Of a file that is no settings file nothing is kept: every other line takes its default.
    if (LoadSettings(path, settings).outcome != SettingsLoad::Loaded) settings = Settings{};
  }
  settings.rules = rules;
  Bytes bytes;
  if (!SaveSettings(path, settings) || !ReadWholeFile(path, bytes)) bytes.clear();
  DeleteFileSafe(path);
  return bytes;
}

}  // namespace stratomat
