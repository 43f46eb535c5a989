// The example name-rules table on the real drawings: what the dry run says is what the
// run does, and the layers of every output hold what the report moved there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_support.h"
#include "support/test_support.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::QuotePath;
using testing::RunCli;

// Attributes per layer code ("0-F") of a file, as names counts them.
std::map<std::string, long long> LayerCounts(const fs::path& file) {
  // names --json lists each layer name with the places where it is used. The entities of every
  // place are added per group-layer code, so two names sharing a place add up.
  const testing::CommandResult r = RunCli("names --json " + QuotePath(file));
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<std::string, long long> counts;
  const char* digits = "0123456789ABCDEF";
  const json names = json::parse(r.out);
  for (const json& use : names["layers"]) {
    for (const json& p : use["places"]) {
      // The group and layer index the hex digits. For example, group 2 layer 11 gives "2-B", the
      // same form nameMatches uses in "to".
      const std::string code{digits[p["group"].get<int>()], '-', digits[p["layer"].get<int>()]};
      counts[code] += p["entities"].get<long long>();
    }
  }
  return counts;
}

// The same corpus files go through a dry run and a real run with the example table. Per file, the
// two reports must agree, and each output's layers must hold the entities matched to them.
TEST(ExampleNameRules, TheDryRunIsTheRunAndOutputsHoldWhatMoved) {
  const fs::path corpus = testing::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "no corpus on this machine";
  const fs::path table = fs::path(STRATOMAT_EXAMPLES_DIR) / "layer-names-ja.csv";
  testing::TempDir out;
  std::string files;
  for (const char* kind : {"jww", "jws", "jwc", "jwk"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(corpus / kind)) files += " " + QuotePath(e.path());
  }
  const std::string rules = "--carry-layer-settings --name-rules " + QuotePath(table) + " --json";
  const testing::CommandResult dry = RunCli("convert --dry-run " + rules + files);
  const testing::CommandResult run = RunCli("convert " + rules + " --to " + QuotePath(out.path()) + files);
  ASSERT_LE(dry.status, 1) << dry.err;
  // The real run must end with the dry run's status, 0 or 1.
  ASSERT_EQ(run.status, dry.status) << run.err;
  const json dry_files = json::parse(dry.out)["files"], run_files = json::parse(run.out)["files"];
  ASSERT_EQ(dry_files.size(), run_files.size());
  int matched = 0;
  for (std::size_t i = 0; i < run_files.size(); ++i) {
    const json& d = dry_files[i];
    const json& r = run_files[i];
    SCOPED_TRACE(r["file"].get<std::string>());
    for (const char* key : {"moves", "nameMatches", "warnings", "dropped"})
      EXPECT_EQ(d.value(key, json()), r.value(key, json())) << key;
    if (r["status"] != "converted") {
      EXPECT_EQ(d["status"], r["status"]);
      continue;
    }
    EXPECT_EQ(d["status"], "would convert");
    std::map<std::string, long long> expected;
    for (const json& m : r.value("nameMatches", json::array())) {
      expected[m["to"].get<std::string>()] += m["entities"].get<long long>();
      // A match counts only when a table line produced it, that is, when ruleLine is above 0.
      matched += m["ruleLine"].get<int>() > 0;
    }
    const std::string output = r["output"].get<std::string>();  // UTF-8 on every system
    // The report gives the output path in UTF-8. Going through u8string makes fs::path read it as
    // UTF-8 on every platform.
    std::map<std::string, long long> written = LayerCounts(fs::path(std::u8string(output.begin(), output.end())));
    // Places with zero entities are removed before the comparison.
    std::erase_if(written, [](const auto& entry) { return entry.second == 0; });
    // The layer comparison is made only for files that dropped no block definitions.
    if (r["dropped"]["blockDefinitions"] == 0) {
      EXPECT_EQ(written, expected);
    }
  }
  EXPECT_GT(matched, 50);  // the example sorts a good part of the real layers
}

}  // namespace
}  // namespace stratomat
