/*
 * Runs the real conversion over every corpus file of the four kinds and checks that each file's
 * reported drops match what SummarizeFile finds in its source and output. One request is built per
 * kind folder. The report's files are walked in the same order as the requests and their names, so
 * a single index pairs each result with its name. Files whose summary has no block definitions
 * must report nothing dropped. The run ends by printing a tally, and at least one file must drop a
 * definition.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/fake_run.h"
#include "app/file_summary.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

// Every real file, converted as it is: what the results say is left out is what `info`
// finds unreachable in the source, and the output holds exactly the rest.
TEST(CorpusDrops, ResultsNameWhatIsLeftOutAsInfoCountsIt) {
  const fs::path dir = testing::CorpusDir();
  // An empty corpus path means there is no corpus, so the test skips instead of failing.
  if (dir.empty()) GTEST_SKIP() << "no corpus on this machine";
  testing::TempDir work;
  std::vector<RunRequest> requests;
  for (const char* kind : {"jww", "jws", "jwc", "jwk"}) {
    // A missing kind folder is passed over, so a corpus holding only some kinds still runs.
    if (!fs::exists(dir / kind)) continue;
    fs::create_directory(work.path() / kind);
    RunRequest request{FromFsPath(dir / kind), FromFsPath(work.path() / kind), {}};
    for (const auto& entry : fs::directory_iterator(dir / kind)) {
      // Only files whose extension is the folder name with a leading dot are converted, e.g.
      // "x.jww" in the jww folder.
      if (entry.path().extension() == std::string(".") + kind)
        request.names.push_back(FromFsPath(entry.path().filename()));
    }
    requests.push_back(request);
  }
  ConverterSet converters = MakeConverterSet();
  testing::RecordingUi ui;
  // Default rules move no layer, so block drops are the only change being measured here.
  const RunReport report = RunConversion(requests, converters, ConversionRules{}, ui);

  int files = 0, dropping = 0, definitions = 0, entities = 0;
  // r advances through report.files in request order; the ASSERT_LT stops the test if the report
  // holds fewer results than names asked for.
  std::size_t r = 0;
  for (const RunRequest& request : requests) {
    for (const std::u16string& name : request.names) {
      ASSERT_LT(r, report.files.size());
      const FileResult& result = report.files[r++];
      SCOPED_TRACE(TextToUtf8(name));
      ASSERT_EQ(result.name, name);
      ASSERT_EQ(result.status, FileResult::Converted) << en::CauseText(result.cause);
      FileSummary source, output;
      SummaryFailure why;
      ASSERT_TRUE(SummarizeFile(JoinPath(request.sourceFolder, name), source, &why)) << en::SummaryFailureText(why);
      ASSERT_TRUE(SummarizeFile(result.output, output, &why)) << en::SummaryFailureText(why);
      // blockDefinitions is optional, and an empty value means the file's kind carries no blocks.
      if (!source.blockDefinitions) {  // DOS files have no blocks
        EXPECT_EQ(result.dropped, Dropped{});
        ++files;
        continue;
      }
      // Dropped definitions are all minus reachable, e.g. 5 definitions with 3 reachable means 2
      // dropped.
      EXPECT_EQ(result.dropped.blockDefinitions, *source.blockDefinitions - *source.reachableBlockDefinitions);
      EXPECT_EQ(result.dropped.entities, *source.blockMembers - *source.reachableBlockMembers);
      EXPECT_EQ(*output.blockDefinitions, *source.reachableBlockDefinitions);
      // Every definition left in the output must be reachable.
      EXPECT_EQ(*output.reachableBlockDefinitions, *output.blockDefinitions);
      EXPECT_EQ(*output.blockMembers, *source.reachableBlockMembers);
      ++files;
      // Only files that dropped something feed the printed tally.
      if (result.dropped.blockDefinitions > 0) {
        ++dropping;
        definitions += result.dropped.blockDefinitions;
        entities += result.dropped.entities;
      }
    }
  }
  std::printf("corpus drops: %d files, %d leave out %d block definitions holding %d entities\n", files, dropping,
              definitions, entities);
  // At least one corpus file must drop a definition, otherwise the equalities above would hold
  // with every count zero.
  EXPECT_GT(dropping, 0);
}

}  // namespace
}  // namespace stratomat
