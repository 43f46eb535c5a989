#include <gtest/gtest.h>

#include <filesystem>

#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "support/test_support.h"
#include "util/byte_writer.h"
#include "util/paths.h"

namespace stratomat {
namespace {

std::vector<std::filesystem::path> CorpusFiles(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path dir = testing::CorpusDir();
  if (dir.empty() || !std::filesystem::is_directory(dir / folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir / folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Read, write, read to the same model, write the same bytes again.
template <class Model>
void ExpectStableRoundTrip(const std::filesystem::path& file) {
  SCOPED_TRACE(file.filename().string());
  Model first;
  ASSERT_TRUE(first.FileCheck(FromFsPath(file)));
  ASSERT_TRUE(first.FileIn(FromFsPath(file))) << first.LastFailure().text << " at " << first.LastFailure().offset;
  MemorySink written;
  ASSERT_TRUE(first.FileOut(written)) << first.LastFailure().text;

  Model second;
  ASSERT_TRUE(second.FileIn(written.bytes)) << second.LastFailure().text << " at " << second.LastFailure().offset;
  EXPECT_TRUE(second.Enthd == first.Enthd);
  EXPECT_TRUE(second.EntLine == first.EntLine);
  EXPECT_TRUE(second.EntArc == first.EntArc);
  EXPECT_TRUE(second.EntTen == first.EntTen);
  EXPECT_TRUE(second.EntMoji == first.EntMoji);
  MemorySink rewritten;
  ASSERT_TRUE(second.FileOut(rewritten)) << second.LastFailure().text;
  EXPECT_TRUE(rewritten.bytes == written.bytes);
}

TEST(OldCorpus, EveryDrawingRoundTrips) {
  auto files = CorpusFiles("jwc");
  if (files.empty()) GTEST_SKIP() << "no DOS drawings in the corpus";
  for (const auto& file : files) ExpectStableRoundTrip<TJwcData>(file);
}

TEST(OldCorpus, EveryFigureRoundTrips) {
  auto files = CorpusFiles("jwk");
  if (files.empty()) GTEST_SKIP() << "no DOS figures in the corpus";
  for (const auto& file : files) ExpectStableRoundTrip<TJwkData>(file);
}

}  // namespace
}  // namespace stratomat
