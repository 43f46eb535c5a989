/*
 * Translates between the core's run types and the nlohmann JSON the page keeps and sends: rules as
 * a flat array of numbers, a run's setup, and each file's result as a display row plus a compact
 * record. FileJson and FileFromRecord form a pair, and so do CauseJson and CauseFrom. The records
 * hold their fields by position in arrays, so an order changed on one side has to change on the
 * other. Text crosses as UTF-8 through U8 and U16.
 */
#include "web/page_json.h"

#include "util/text.h"
#include "web/page_session.h"

namespace stratomat {
namespace {

std::string U8(const std::u16string& text) { return TextToUtf8(text); }
// nlohmann's get throws when the value is not a string.
std::u16string U16(const PageJson& text) { return Utf8ToText(text.get<std::string>()); }

template <class Texts>
PageJson TextsJson(const Texts& texts) {
  PageJson list = PageJson::array();
  for (const std::u16string& text : texts) list.push_back(U8(text));
  return list;
}

std::vector<std::u16string> TextsFrom(const PageJson& list) {
  std::vector<std::u16string> texts;
  for (const PageJson& text : list) texts.push_back(U16(text));
  return texts;
}

// Passes the one result through the report table, so this file's row and its cells are worded as
// they would be in a full run's table.
PreviewRow FileRow(const FileResult& result) {
  RunReport one;
  one.files.push_back(result);
  return std::move(MakePreviewTable(one).rows.front());
}

// A cause, whole, so that a run rebuilt from its records words it as before.
PageJson CauseJson(const FailureCause& cause) {
  const FailureReason& f = cause.failure;
  return {static_cast<int>(cause.kind), static_cast<int>(f.kind), f.text,          f.offset,
          f.count,                      static_cast<int>(f.io.kind), f.io.detail,  U8(cause.image),
          U8(cause.beside),             U8(cause.earlierKeptAs), U8(cause.reportedJa), cause.reportedEn};
}

// Reads the positions CauseJson writes, in the same order; at() throws when the array is shorter
// than twelve.
FailureCause CauseFrom(const PageJson& json) {
  FailureCause cause;
  cause.kind = static_cast<FailureCause::Kind>(json.at(0).get<int>());
  cause.failure.kind = static_cast<FailureReason::Kind>(json.at(1).get<int>());
  cause.failure.text = json.at(2).get<std::string>();
  cause.failure.offset = json.at(3).get<std::size_t>();
  cause.failure.count = json.at(4).get<int>();
  cause.failure.io.kind = static_cast<IoErrorKind>(json.at(5).get<int>());
  cause.failure.io.detail = json.at(6).get<std::string>();
  cause.image = U16(json.at(7));
  cause.beside = U16(json.at(8));
  cause.earlierKeptAs = U16(json.at(9));
  cause.reportedJa = U16(json.at(10));
  cause.reportedEn = json.at(11).get<std::string>();
  return cause;
}

}  // namespace

ConversionRules RulesFromJson(const PageJson& numbers) {
  // Numbers past the array's end stay 0 and extra ones are ignored: a three-number array sets the
  // first three rules and leaves the rest at zero.
  std::array<std::int32_t, kRuleNumberCount> read{};
  for (std::size_t i = 0; i < read.size() && i < numbers.size(); ++i) read[i] = numbers[i].get<std::int32_t>();
  return RulesFromNumbers(read);
}

PageJson RulesJson(const ConversionRules& rules) {
  std::array<std::int32_t, kRuleNumberCount> numbers{};
  RulesToNumbers(rules, numbers);
  return numbers;
}

PageRunSetup SetupFromJson(const PageJson& setup, std::span<const std::uint8_t> nameCsv) {
  PageRunSetup run;
  // value() gives the default for any key the page leaves out, so an empty object yields no names,
  // all rule numbers zero, and the options off.
  run.dryRun = setup.value("dryRun", false);
  run.names = TextsFrom(setup.value("names", PageJson::array()));
  run.rules = RulesFromJson(setup.value("rules", PageJson::array()));
  run.options.carryLayerSettings = setup.value("carry", false);
  run.options.saveVersion = setup.value("saveVersion", 0);
  run.options.imagesBeside = setup.value("imagesBeside", false);
  run.options.byNames = setup.value("byNames", false);
  // The name table is read only when byNames is set and bytes came with it; a table with errors
  // leaves nameRules unset.
  if (run.options.byNames && !nameCsv.empty()) {
    NameTableRead read = ReadNameTable(nameCsv);
    if (read.errors.empty()) run.options.nameRules = std::make_shared<const NameRuleTable>(std::move(read.table));
  }
  return run;
}

PageJson RunStartJson(const RunStart& start) {
  // The name is picked by the step's value: 0 is start, 1 refuse, 2 ask.
  static const char* const steps[] = {"start", "refuse", "ask"};
  return {{"step", steps[start.step]}, {"message", U8(start.message)}, {"focusList", start.focusList}};
}

PageJson PreviewRowJson(const PreviewRow& row) {
  PageJson children = PageJson::array();
  // Recurses through children to any depth.
  for (const PreviewRow& child : row.children) children.push_back(PreviewRowJson(child));
  return {{"cells", TextsJson(row.cells)}, {"failed", row.failed}, {"warning", row.warning},
          {"spanned", row.spanned},        {"tip", U8(row.tip)},   {"children", std::move(children)}};
}

PageJson FileJson(const FileResult& result) {
  const PreviewRow row = FileRow(result);
  PageJson record;
  record["name"] = U8(result.name);
  record["status"] = static_cast<int>(result.status);
  record["cause"] = CauseJson(result.cause);
  // version is written only when the result has one, and FileFromRecord checks for the key.
  if (result.version) record["version"] = *result.version;
  PageJson moves = PageJson::array();
  // Each move is stored as [from, to, entities, inBlocks], the order FileFromRecord reads back.
  for (const LayerMove& m : result.moves) moves.push_back({m.from, m.to, m.entities, m.inBlocks});
  record["moves"] = std::move(moves);
  PageJson warnings = PageJson::array();
  for (const ScaleWarning& w : result.warnings)
    warnings.push_back({w.fromGroup, w.fromScale, w.toGroup, w.toScale, w.groupScaleHeld});
  record["warnings"] = std::move(warnings);
  record["dropped"] = {result.dropped.blockDefinitions, result.dropped.entities};
  PageJson matches = PageJson::array();
  for (const NameMatchLine& m : result.nameMatches)
    matches.push_back({m.from, U8(m.layerName), U8(m.groupName), m.ruleLine, m.byDefault, m.to, m.entities});
  record["nameMatches"] = std::move(matches);
  record["imagesSaved"] = TextsJson(result.imagesSaved);
  // The keys before record serve the page's display; record is what FileFromRecord later rebuilds
  // the result from.
  return {{"converted", result.status == FileResult::Converted},
          {"outcome", U8(row.cells[kPreviewOutcome])},
          {"failed", row.failed},
          {"row", PreviewRowJson(row)},
          {"unmatched", UnmatchedLayers(result)},
          {"imagesSaved", TextsJson(result.imagesSaved)},
          {"record", std::move(record)}};
}

FileResult FileFromRecord(const PageJson& record) {
  FileResult result;
  result.name = U16(record.at("name"));
  result.status = static_cast<FileResult::Status>(record.at("status").get<int>());
  result.cause = CauseFrom(record.at("cause"));
  if (record.contains("version")) result.version = record["version"].get<int>();
  // Arrays are read by position in the order FileJson wrote them, and each element converts to the
  // type of the field it fills.
  for (const PageJson& m : record.at("moves")) result.moves.push_back({m[0], m[1], m[2], m[3]});
  for (const PageJson& w : record.at("warnings")) result.warnings.push_back({w[0], w[1], w[2], w[3], w[4]});
  // dropped is [blockDefinitions, entities].
  result.dropped = {record.at("dropped")[0], record.at("dropped")[1]};
  for (const PageJson& m : record.at("nameMatches"))
    result.nameMatches.push_back({m[0], U16(m[1]), U16(m[2]), m[3], m[4], m[5], m[6]});
  result.imagesSaved = TextsFrom(record.at("imagesSaved"));
  return result;
}

PageJson PreviewEndJson(const PreviewTable& table) {
  return {{"headings", TextsJson(table.headings)},
          {"summary", U8(table.summary)},
          {"status", U8(table.status)},
          {"canConvert", table.canConvert}};
}

PageJson SummaryJson(const RunSummary& summary) {
  return {{"text", U8(summary.text)}, {"details", U8(summary.details)}, {"warning", summary.warning}};
}

PageJson InventoryJson(const InventoryTable& table) {
  PageJson rows = PageJson::array();
  for (const auto& row : table.rows) rows.push_back(TextsJson(row));
  return {{"headings", TextsJson(table.headings)}, {"rows", std::move(rows)}, {"summary", U8(table.summary)}};
}

// Compact output with non-ASCII kept as UTF-8; invalid UTF-8 becomes U+FFFD instead of making dump
// throw.
std::string PageJsonText(const PageJson& json) { return json.dump(-1, ' ', false, PageJson::error_handler_t::replace); }

}  // namespace stratomat
