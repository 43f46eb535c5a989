/*
 * Checks that the page's PageRun, fed file bytes one at a time, ends with what the windows'
 * folder-based RunConversion gives for the same files. That means the same converted count, the
 * same preview table and the same summary, for both dry and real runs. Helpers flatten a
 * PreviewTable into one string so two tables compare in a single assertion, and RunFiles supplies
 * five named files of differing outcomes. Further tests cover a stopped run carried on in a fresh
 * PageRun from JSON records, Check's decision before a run, and turning a setup JSON plus a CSV
 * name table into rules and options.
 */
#include "web/page_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/converters.h"
#include "jws/sample_figure.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "ui/name_table.h"
#include "ui/window_texts.h"
#include "util/paths.h"
#include "util/text.h"
#include "web/page_json.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::SampleOptions;
using testing::TempDir;

// Ignores refusals and status, so RunConversion can run without a window.
class SilentUi : public RunUi {
 public:
  void RunRefused(const RunRefusal&) override {}
  void ShowStatus(const RunStatus&) override {}
};

// Everything a preview table shows, row by row, for comparing two tables.
std::u16string Shown(const PreviewRow& row, const std::u16string& indent) {
  std::u16string text = indent;
  for (const std::u16string& cell : row.cells) text += cell + u"|";
  // Flags are written as the letters F, W and S, so any flag difference changes the text.
  text += (row.failed ? u"F" : u"") + std::u16string(row.warning ? u"W" : u"") + (row.spanned ? u"S" : u"") + u"|" +
          row.tip + u"\n";
  // Children follow their parent, indented two more spaces per level, so nesting shows in the
  // string.
  for (const PreviewRow& child : row.children) text += Shown(child, indent + u"  ");
  return text;
}
std::u16string Shown(const PreviewTable& table) {
  // The "convert" line is present only when canConvert is set.
  std::u16string text = table.summary + u"\n" + table.status + (table.canConvert ? u"\nconvert\n" : u"\n");
  for (const std::u16string& heading : table.headings) text += heading + u"|";
  for (const PreviewRow& row : table.rows) text += u"\n" + Shown(row, u"");
  return text;
}

// A few files of every outcome, as the page and a folder hold them.
struct RunFiles {
  // Names and bytes pair by index: a drawing, a figure, the drawing cut to its first 200 bytes,
  // plain text, and a version-700 drawing with images.
  std::vector<std::u16string> names = {u"Plan.jww", u"a.jws", u"cut.jww", u"notes.txt", u"図.jww"};
  std::vector<Bytes> bytes;
  RunFiles() {
    const Bytes drawing = testing::SampleDrawing(SampleOptions{});
    bytes = {drawing, testing::SampleFigure(SampleOptions{}), Bytes(drawing.begin(), drawing.begin() + 200), B("text"),
             testing::SampleDrawing({.ver = 700, .images = true})};
  }
};

ConversionRules ShiftAll() {
  ConversionRules rules;
  // Sends everything to group 2, so there is something to move and Check starts rather than asks
  // (see "rules that move").
  rules.allRule = {2, -1};
  return rules;
}

PageRun RunOnThePage(const RunFiles& files, bool dryRun, std::size_t count) {
  // Every name is given even when fewer files are added; the stopped-run test relies on the names
  // not yet added.
  PageRun run({.dryRun = dryRun, .names = files.names, .rules = ShiftAll(), .options = {}});
  for (std::size_t i = 0; i < count; ++i) (void)run.Add(files.names[i], files.bytes[i]);
  return run;
}

TEST(PageRun, PreviewsAndSummarizesAWholeRunInTheWindowsWords) {
  TempDir dir;
  const RunFiles files;
  // The windows path reads the same five files from disk that the page is handed as bytes.
  fs::create_directories(dir.path() / "in");
  for (std::size_t i = 0; i < files.names.size(); ++i) {
    testing::WriteBytes(dir.path() / "in" / ToFsPath(files.names[i]), files.bytes[i]);
  }
  for (const bool dryRun : {true, false}) {
    // Each pass gets its own output folder.
    const fs::path out = dir.path() / (dryRun ? "dry" : "out");
    fs::create_directories(out);
    RunRequest request{FromFsPath(dir.path() / "in"), FromFsPath(out), files.names, {}};
    request.options.dryRun = dryRun;
    ConverterSet converters = MakeConverterSet();
    SilentUi ui;
    const RunReport windows = RunConversion(request, converters, ShiftAll(), ui);
    // The comparisons below depend on a result for every file, so the pass stops here if one is
    // missing.
    ASSERT_EQ(windows.files.size(), files.names.size());

    const PageRun page = RunOnThePage(files, dryRun, files.names.size());
    EXPECT_EQ(page.Report().converted, windows.converted) << dryRun;
    // Compared as UTF-8 so that a mismatch prints readably.
    EXPECT_EQ(testing::Utf8(Shown(page.Preview())), testing::Utf8(Shown(MakePreviewTable(windows)))) << dryRun;
    const RunSummary want = SummarizeRun(windows, static_cast<int>(files.names.size()));
    EXPECT_EQ(testing::Utf8(page.Summary().text), testing::Utf8(want.text)) << dryRun;
    EXPECT_EQ(testing::Utf8(page.Summary().details), testing::Utf8(want.details)) << dryRun;
    EXPECT_EQ(page.Summary().warning, want.warning) << dryRun;
  }
}

// Stopping ends the page's worker, and with it the module: a fresh one takes the run
// over from the records the page kept, and says what a run stopped there says.
TEST(PageRun, AStoppedRunGoesOnInAFreshModuleFromTheRecordsOfItsFiles) {
  const RunFiles files;
  for (const bool dryRun : {true, false}) {
    // The first run takes three files. The fresh one gets each result back through FileJson, its
    // text, parsing, the "record" member and FileFromRecord.
    PageRun first = RunOnThePage(files, dryRun, 3);
    PageRun fresh({.dryRun = dryRun, .names = files.names, .rules = ShiftAll(), .options = {}});
    for (const FileResult& result : first.Report().files) {
      const PageJson record = PageJson::parse(PageJsonText(FileJson(result)))["record"];
      fresh.Restore(FileFromRecord(record));
    }
    // The same failure goes into both runs, so they end with equal results.
    const FileResult& failed = fresh.AddFailed(u"big.jww", u"ファイルが大きすぎます", "too big");
    (void)first.AddFailed(u"big.jww", u"ファイルが大きすぎます", "too big");
    EXPECT_EQ(FailureLine(failed), u"ファイル名：big.jww（読み込みできません：ファイルが大きすぎます）");
    // Both runs are stopped before comparing, so what is compared is a stopped run's preview and
    // summary.
    first.Stop();
    fresh.Stop();
    EXPECT_EQ(testing::Utf8(Shown(fresh.Preview())), testing::Utf8(Shown(first.Preview()))) << dryRun;
    EXPECT_EQ(fresh.Summary().text, first.Summary().text) << dryRun;
    EXPECT_EQ(fresh.Summary().details, first.Summary().details) << dryRun;
    // Only the converting pass is checked for the count still remaining and for the failed file's
    // line in the summary text.
    if (!dryRun) {
      EXPECT_NE(fresh.Summary().text.find(u"残りの1個"), std::u16string::npos) << testing::Utf8(fresh.Summary().text);
      EXPECT_NE(fresh.Summary().text.find(u"big.jww（読み込みできません"), std::u16string::npos);
    }
  }
}

TEST(PageRun, SaysAndAsksBeforeARunWhatTheWindowsDo) {
  ConversionRules moving = ShiftAll();
  NameRuleTable rules;
  rules.layers.emplace_back().pattern = u"寸法";
  const auto table = std::make_shared<const NameRuleTable>(rules);
  const std::vector<std::u16string> one = {u"a.jww"};
  // The cases show that Check refuses with no files and starts when the rules move something. When
  // nothing moves it asks first, with a different question for a preview. With byNames it refuses
  // without a table and starts with one, and a table without byNames still asks.
  struct Case {
    const char* what;
    std::vector<std::u16string> names;
    ConversionRules rules;
    bool byNames, withTable, dryRun;
    RunStart::Step step;
    std::u16string message;
  } cases[] = {
      {"no files", {}, moving, false, false, false, RunStart::Refuse, texts::kNoFileSelected},
      {"rules that move", one, moving, false, false, false, RunStart::Start, u""},
      {"nothing moves", one, {}, false, false, false, RunStart::AskFirst, NothingMovesQuestion(false)},
      {"nothing moves, preview", one, {}, false, false, true, RunStart::AskFirst, NothingMovesQuestion(true)},
      {"by names, no table", one, {}, true, false, false, RunStart::Refuse, texts::kNameTableEmpty},
      {"by names", one, {}, true, true, false, RunStart::Start, u""},
      {"a table, not chosen", one, {}, false, true, false, RunStart::AskFirst, NothingMovesQuestion(false)},
  };
  for (const Case& c : cases) {
    PageOptions options;
    options.byNames = c.byNames;
    if (c.withTable) options.nameRules = table;
    const RunStart start =
        PageRun({.dryRun = c.dryRun, .names = c.names, .rules = c.rules, .options = options}).Check();
    EXPECT_EQ(start.step, c.step) << c.what;
    EXPECT_EQ(start.message, c.message) << c.what;
    const PageJson json = RunStartJson(start);
    // Indexed by the step's value, so Start, Refuse and AskFirst must keep this order.
    static const char* const steps[] = {"start", "refuse", "ask"};
    EXPECT_EQ(json["step"], steps[c.step]) << c.what;
  }
}

TEST(PageJson, ASetupBecomesTheRunsRulesAndOptionsAndAFileItsRowInTheWindowsWords) {
  // A CSV with a byte-order mark, a heading row and one layer row, with CRLF line ends.
  const std::string csv = "\xEF\xBB\xBF種類,グループ,レイヤ名,移動先グループ,移動先レイヤ\r\nレイヤ,,寸法,0,3\r\n";
  // Views the string's bytes as the uint8_t span that SetupFromJson reads the table from.
  const auto bytes = [](const std::string& text) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  };
  PageJson setup = {{"dryRun", true},     {"names", {"a.jww", "図.jws"}}, {"carry", true},
                    {"saveVersion", 600}, {"imagesBeside", true},         {"byNames", true}};
  // Every rule number starts at -1; index 0 is the mode and index 3 is group 0's target group.
  std::vector<int> numbers(kRuleNumberCount, -1);
  numbers[0] = ByLayerGroup;
  numbers[3] = 5;  // group 0 to group 5
  setup["rules"] = numbers;
  const PageRunSetup read = SetupFromJson(setup, bytes(csv));
  EXPECT_TRUE(read.dryRun);
  EXPECT_EQ(read.names, (std::vector<std::u16string>{u"a.jww", u"図.jws"}));
  EXPECT_EQ(read.rules.mode, ByLayerGroup);
  EXPECT_EQ(read.rules.groupRules[0].lgrp, 5);
  EXPECT_TRUE(read.options.carryLayerSettings && read.options.imagesBeside && read.options.byNames);
  EXPECT_EQ(read.options.saveVersion, 600);
  ASSERT_TRUE(read.options.nameRules);
  EXPECT_EQ(read.options.nameRules->layers.size(), 1u);
  // A table with a bad row is none: the run then refuses, as with no table.
  EXPECT_FALSE(SetupFromJson(setup, bytes(csv + "レイヤ,,窓,G,1\r\n")).options.nameRules);

  // No table bytes here: only the per-file JSON from Add is checked.
  PageRun run(SetupFromJson(setup, {}));
  // Eight bytes cannot be read. The JSON's outcome must equal the row's outcome cell.
  const PageJson cut = FileJson(run.Add(u"cut.jww", B("JwwData.")).result);
  EXPECT_FALSE(cut["converted"]);
  EXPECT_TRUE(cut["failed"]);
  EXPECT_EQ(cut["outcome"], cut["row"]["cells"][kPreviewOutcome]);
  // rfind at position 0 tests that the outcome starts with the failure prefix.
  EXPECT_EQ(cut["outcome"].get<std::string>().rfind("読み込みできません：", 0), 0u) << cut["outcome"];
  const PageJson skipped = FileJson(run.Add(u"notes.txt", B("text")).result);
  // A file of another kind is skipped, not failed, and its outcome says so.
  EXPECT_FALSE(skipped["failed"]);
  EXPECT_EQ(skipped["outcome"], "Jw_cad のファイルではありません（飛ばします）");
}

}  // namespace
}  // namespace stratomat
