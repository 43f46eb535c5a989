#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "web/page_run.h"

namespace stratomat {

// What the module hands the page, as JSON the page lays out without deciding anything.
using PageJson = nlohmann::ordered_json;

// The rules as their numbers (RulesToNumbers), as a list.
ConversionRules RulesFromJson(const PageJson& numbers);
PageJson RulesJson(const ConversionRules& rules);

// {"dryRun", "names": [...], "rules": [the rule numbers], "carry", "saveVersion",
// "imagesBeside", "byNames"}; the name table comes as its CSV bytes, and one that does
// not load is none.
PageRunSetup SetupFromJson(const PageJson& setup, std::span<const std::uint8_t> nameCsv);

// {"step": "start" | "refuse" | "ask", "message", "focusList"}
PageJson RunStartJson(const RunStart& start);

// One file of a run: {"converted", "outcome" (the windows' words for what became of it),
// "failed", "row" (its row of the preview table), "unmatched" (layers no name rule
// matched), "imagesSaved", "record"}. The record is the result itself, for Restore.
PageJson FileJson(const FileResult& result);
FileResult FileFromRecord(const PageJson& record);

// A row of the preview table: {"cells", "failed", "warning", "spanned", "tip", "children"}.
PageJson PreviewRowJson(const PreviewRow& row);
// The preview table but its rows, which came with each file: {"headings", "summary",
// "status", "canConvert"}.
PageJson PreviewEndJson(const PreviewTable& table);
// {"text", "details", "warning"}
PageJson SummaryJson(const RunSummary& summary);
// {"headings", "rows", "summary"}
PageJson InventoryJson(const InventoryTable& table);

// The JSON text as the page reads it; text that is not UTF-8 is replaced, never thrown at.
std::string PageJsonText(const PageJson& json);

}  // namespace stratomat
