/*
 * Covers the names command's inventory of layer names and its use as a --name-rules table for
 * convert. NamedFolders writes two drawings in which one layer name sits at different layer codes.
 * names --csv lists them, FillTargets fills target columns as a user would, and convert must then
 * move that name to its target in both drawings. Other tests check that bad or conflicting tables
 * are refused before anything is written. The last test checks that a corpus inventory with every
 * row filled reads back as one rule per row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_support.h"
#include "rules/name_rules_csv.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::QuotePath;
using testing::RunCli;

// Fills the target columns of every row whose layer name is in targets ("0", "3").
std::string FillTargets(std::string csv, const std::map<std::string, std::pair<std::string, std::string>>& targets) {
  // Splits at each CRLF, so every line, the last included, must end in one. A layer row whose
  // targets are empty gets the two values: レイヤ,,寸法,,,,,0-F 2-8,2,2 with {"1", "5"} becomes
  // レイヤ,,寸法,1,5,,,0-F 2-8,2,2. Other rows pass through unchanged.
  std::string out;
  std::size_t start = 0;
  while (start < csv.size()) {
    const std::size_t end = csv.find("\r\n", start);
    std::string line = csv.substr(start, end - start);
    start = end + 2;
    for (const auto& [name, target] : targets) {
      const std::string empty = "レイヤ,," + name + ",,";
      if (line.rfind(empty, 0) == 0)
        line = "レイヤ,," + name + "," + target.first + "," + target.second + line.substr(empty.size());
    }
    out += line + "\r\n";
  }
  return out;
}

struct NamedFolders {
  testing::TempDir dir;
  fs::path src = dir.path() / "src", dst = dir.path() / "dst", table = dir.path() / "table.csv";
  NamedFolders() {
    fs::create_directories(src / "sub");
    fs::create_directory(dst);
    // The high digit of the code is the group and the low digit is the layer. So 0x0F is 0-F and
    // 0x28 is 2-8, as the names row below lists them.
    testing::WriteJwwWithNamedLayers(src / "a.jww", {{0x0F, u"寸法"}, {0x12, u"壁"}});
    testing::WriteJwwWithNamedLayers(src / "sub" / "b.jww", {{0x28, u"寸法"}, {0x33, u"家具"}});
  }
};

TEST(NamesCommand, AnInventoryFilledInConvertsDrawingsThatNumberNamesDifferently) {
  NamedFolders f;
  const testing::CommandResult names = RunCli("names --csv --recursive " + QuotePath(f.src));
  ASSERT_EQ(names.status, 0) << names.err;
  EXPECT_EQ(names.out.rfind(NameRuleCsvHeader(), 0), 0u);  // the byte-order mark and the header first
  // The 寸法 row lists both places, and its target columns are still empty.
  EXPECT_NE(names.out.find("レイヤ,,寸法,,,,,0-F 2-8,2,2\r\n"), std::string::npos) << names.out;

  testing::WriteBytes(f.table, testing::B(FillTargets(names.out, {{"寸法", {"1", "5"}}, {"壁", {"1", "1"}}})));
  const testing::CommandResult dry = RunCli("convert --dry-run --json --name-rules " + QuotePath(f.table) + " " +
                                            QuotePath(f.src / "a.jww") + " " + QuotePath(f.src / "sub" / "b.jww"));
  ASSERT_EQ(dry.status, 0) << dry.err;
  const nlohmann::json dry_files = nlohmann::json::parse(dry.out)["files"];
  ASSERT_EQ(dry_files.size(), 2u);
  EXPECT_EQ(dry_files[1]["nameMatches"], nlohmann::json::parse(R"([
      {"from": "2-8", "layerName": "寸法", "groupName": "", "ruleLine": 4, "byDefault": false, "to": "1-5", "entities": 1},
      {"from": "3-3", "layerName": "家具", "groupName": "", "ruleLine": 0, "byDefault": false, "to": "3-3", "entities": 1}
  ])"));

  const testing::CommandResult run =
      RunCli("convert --carry-layer-settings --name-rules " + QuotePath(f.table) + " --to " + QuotePath(f.dst) + " " +
             QuotePath(f.src / "a.jww") + " " + QuotePath(f.src / "sub" / "b.jww"));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"a.jww", "b.jww"}) {
    // In both outputs, 寸法 must sit only at 1-5, whatever code it had before.
    const testing::CommandResult info = RunCli("names --json " + QuotePath(f.dst / name));
    const nlohmann::json layers = nlohmann::json::parse(info.out)["layers"];
    const auto dims = std::find_if(layers.begin(), layers.end(), [](const auto& l) { return l["name"] == "寸法"; });
    ASSERT_NE(dims, layers.end()) << info.out;
    EXPECT_EQ((*dims)["places"], nlohmann::json::parse(R"([{"group": 1, "layer": 5, "files": 1, "entities": 1}])"));
  }
}

TEST(NamesCommand, ATableThatCannotBeReadOrTwoKindsOfRulesAreRefused) {
  NamedFolders f;
  // Counting the header, the third line of the file has target layer G, which lies outside 0-F.
  testing::WriteBytes(f.table, testing::B(NameRuleCsvHeader() + "レイヤ,,壁,0,1\r\nレイヤ,,床,0,G\r\n"));
  struct Case {
    std::string args;
    const char* err;
  };
  const Case cases[] = {
      {"--name-rules " + QuotePath(f.table), "table.csv:3: a target is not one digit 0-F"},
      {"--name-rules " + QuotePath(f.dir.path() / "none.csv"), "cannot read the name-rules table"},
      {"--name-rules " + QuotePath(f.table) + " --settings " + QuotePath(f.table), "cannot be combined"},
  };
  for (const Case& c : cases) {
    const testing::CommandResult r =
        RunCli("convert " + c.args + " --to " + QuotePath(f.dst) + " " + QuotePath(f.src / "a.jww"));
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // dst stays empty because a refused table stops the run before any file is written.
    EXPECT_TRUE(fs::is_empty(f.dst)) << c.args;
  }
}

TEST(NamesCommand, TheCorpusInventoryFilledInIsARulesTable) {
  const fs::path corpus = testing::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "no corpus on this machine";
  const testing::CommandResult names = RunCli("names --csv --recursive " + QuotePath(corpus));
  ASSERT_EQ(names.status, 0) << names.err;
  // Straight from names the targets are empty, so the table reads with no errors and no layer
  // rules.
  const NameTableRead before = ReadNameRuleCsv(names.out);
  ASSERT_TRUE(before.errors.empty());
  EXPECT_TRUE(before.table.layers.empty());  // nothing filled in yet: no rule
  // Every row given a target, as a spreadsheet user would.
  std::string filled;
  // rows starts at -1, so the header line brings it to 0 and is left as it is. rows ends as the
  // number of data rows.
  int rows = -1;
  for (std::size_t start = 0; start < names.out.size();) {
    const std::size_t end = names.out.find("\r\n", start);
    std::string line = names.out.substr(start, end - start);
    start = end + 2;
    if (++rows > 0) {
      // third is the position of the third comma. Group rows get "2," and layer rows get "2,3" in
      // place of the empty target fields. For example, レイヤ,,寸法,,,,,0-F 2-8,2,2 becomes
      // レイヤ,,寸法,2,3,,,0-F 2-8,2,2.
      const std::size_t third = line.find(',', line.find(',', line.find(',') + 1) + 1);
      line = line.substr(0, third + 1) + (line.rfind("グループ", 0) == 0 ? "2," : "2,3") + line.substr(third + 2);
    }
    filled += line + "\r\n";
  }
  const NameTableRead after = ReadNameRuleCsv(filled);
  ASSERT_TRUE(after.errors.empty()) << after.errors[0].line << ": " << after.errors[0].reason;
  // Each filled row must yield exactly one layer or group rule.
  EXPECT_EQ(static_cast<int>(after.table.layers.size() + after.table.groups.size()), rows);
}

}  // namespace
}  // namespace stratomat
