#include "web/page_session.h"

#include <filesystem>

#include "app/converters.h"
#include "app/file_summary.h"
#include "ui/preview_rows.h"
#include "ui/rule_grid.h"
#include "ui/run_checks.h"
#include "ui/window_texts.h"
#include "util/file_io.h"
#include "util/json.h"
#include "util/paths.h"

namespace stratomat {
namespace {

// The run's words go to the page through the report, not through these.
class SilentUi : public RunUi {
 public:
  void ShowMessage(const std::u16string&) override {}
  void SetStatusText(const std::u16string&) override {}
  void DestinationRefused() override {}
};

void MakeFolder(const std::u16string& path) {
  std::error_code ec;
  std::filesystem::create_directories(ToFsPath(path), ec);
}

bool WriteBytesTo(const std::u16string& path, std::span<const std::uint8_t> data, IoError* error) {
  return ReplaceFileDurably(
      path, [&](ByteWriter& w) { w.PutBytes(data.data(), data.size()); }, error);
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

namespace {

std::string JsonTexts(const std::vector<std::u16string>& items) {
  std::string json;
  for (const std::u16string& item : items) json += (json.empty() ? "" : ",") + JsonString(item);
  return "[" + json + "]";
}

}  // namespace

std::string RuleGridJson() {
  std::string modes;
  for (int mode = 0; mode < kModeCount; ++mode) {
    std::string rows;
    for (int row = 0; row < RowCount(mode); ++row) {
      rows += std::string(row ? "," : "") + "{\"label\":" + JsonString(RowLabel(mode, row)) +
              ",\"group\":" + std::to_string(RuleNumberIndex(mode, row, 0, TargetField::Group)) +
              ",\"layer\":" + std::to_string(RuleNumberIndex(mode, row, 0, TargetField::Layer)) +
              ",\"groupTip\":" + JsonString(SelectorTip(mode, row, TargetField::Group)) +
              ",\"layerTip\":" + JsonString(SelectorTip(mode, row, TargetField::Layer)) + "}";
    }
    modes +=
        std::string(mode ? "," : "") + "{\"caption\":" + JsonString(ModeCaption(mode)) + ",\"rows\":[" + rows + "]}";
  }
  const auto headings = MakePreviewTable({}).headings;
  const int stride = RuleNumberIndex(ByGroupAndLayer, 0, 1, TargetField::Group) -
                     RuleNumberIndex(ByGroupAndLayer, 0, 0, TargetField::Group);
  // RuleNumbers begins with the mode.
  return "{\"modes\":[" + modes + "],\"modeIndex\":0" + ",\"pairMode\":" + std::to_string(ByGroupAndLayer) +
         ",\"pairStride\":" + std::to_string(stride) + ",\"pairGroupLabel\":" + JsonString(PairGroupLabel()) +
         ",\"values\":" + JsonTexts(ValueItems()) + ",\"groups\":" + JsonTexts(GroupItems()) +
         ",\"headings\":" + JsonTexts({ColumnHeading(TargetField::Group), ColumnHeading(TargetField::Layer)}) +
         ",\"selectorLabels\":" + JsonTexts({SelectorLabel(TargetField::Group), SelectorLabel(TargetField::Layer)}) +
         ",\"previewHeadings\":" + JsonTexts({headings.begin(), headings.end()}) +
         ",\"nothingMoves\":" + JsonString(NothingMovesQuestion(false)) +
         ",\"nothingMovesPreview\":" + JsonString(NothingMovesQuestion(true)) +
         ",\"unusedBlocksHeading\":" + JsonString(std::u16string(texts::kUnusedBlocksHeading)) + "}";
}

PageSession::PageSession(std::u16string workFolder)
    : work_(std::move(workFolder)), converters_(MakeConverterSet(Folder(u"images") + kPathSeparator)) {
  for (const char16_t* leaf : {u"in", u"out", u"images"}) MakeFolder(Folder(leaf));
}

std::u16string PageSession::Folder(const char16_t* leaf) const { return JoinPath(work_, leaf); }

bool PageSession::Place(const std::u16string& path, std::span<const std::uint8_t> data, IoError* error) {
  if (HasInvalidPathChar(path)) {
    if (error) *error = {IoErrorKind::InvalidName, "invalid file name"};
    return false;
  }
  return WriteBytesTo(path, data, error);
}

FileInfo PageSession::Describe(const std::u16string& name, std::span<const std::uint8_t> data) {
  const std::u16string path = JoinPath(Folder(u"in"), name);
  FileInfo info;
  if (Place(path, data, nullptr)) info = ReadFileInfo(path);
  DeleteFileSafe(path);
  return info;
}

MovePreview PageSession::Preview(const std::u16string& name, std::span<const std::uint8_t> data,
                                 const ConversionRules& rules) {
  MovePreview preview;
  const std::u16string in = Folder(u"in");
  IoError io;
  if (!Place(JoinPath(in, name), data, &io)) {
    preview.reason = IoErrorText(io);
    preview.cause = IoErrorTextJa(io);
    return preview;
  }
  SilentUi ui;
  RunRequest request{in, u"", {name}, true};
  request.options.dryRun = true;
  RunReport report = RunConversion(request, converters_, rules, ui);
  if (!report.files.empty()) {
    FileResult& result = report.files.front();
    preview.readable = result.status == FileResult::WouldConvert;
    preview.reason = result.reason;
    preview.cause = result.cause;
    preview.moves = std::move(result.moves);
    preview.warnings = std::move(result.warnings);
    preview.dropped = result.dropped;
  }
  DeleteFileSafe(JoinPath(in, name));
  return preview;
}

ConvertedFile PageSession::Convert(const std::u16string& name, std::span<const std::uint8_t> data,
                                   const ConversionRules& rules) {
  ConvertedFile converted;
  converted.result.name = name;
  const std::u16string in = Folder(u"in");
  const std::u16string out = Folder(u"out");
  IoError io;
  if (!Place(JoinPath(in, name), data, &io)) {
    converted.result.status = FileResult::ReadFailed;
    converted.result.reason = IoErrorText(io);
    converted.result.cause = IoErrorTextJa(io);
    return converted;
  }
  SilentUi ui;
  RunRequest request{in, out, {name}, true};
  RunReport report = RunConversion(request, converters_, rules, ui);
  if (!report.files.empty()) converted.result = report.files.front();
  if (converted.result.status == FileResult::Converted && !ReadWholeFile(JoinPath(out, name), converted.output, &io)) {
    converted.result.status = FileResult::WriteFailed;
    converted.result.reason = IoErrorText(io);
    converted.result.cause = IoErrorTextJa(io);
  }
  // The converters remove what they put in the image folder.
  DeleteFileSafe(JoinPath(in, name));
  DeleteFileSafe(JoinPath(out, name));
  return converted;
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
  if (!base.empty() && WriteBytesTo(path, base, nullptr)) LoadSettings(path, settings);
  settings.rules = rules;
  Bytes bytes;
  if (!SaveSettings(path, settings) || !ReadWholeFile(path, bytes)) bytes.clear();
  DeleteFileSafe(path);
  return bytes;
}

}  // namespace stratomat
