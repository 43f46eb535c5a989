/*
 * Round-trips every .jws figure of a local corpus twice through read and write. It checks that the
 * fixed header survives, that the entity lists agree and that the second write repeats the first
 * byte for byte, then reports how many figures passed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "jws/jws_data.h"
#include "jww/byte_diff.h"
#include "jww/model_io.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::ByteDiff;

TEST(JwsCorpus, EveryFigureSurvivesReadWriteReadWrite) {
  std::filesystem::path dir = testing::CorpusDir();
  // Without a corpus the test is skipped rather than failed.
  if (dir.empty()) GTEST_SKIP() << "no corpus on this machine";
  int passed = 0, total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "jws")) {
    if (entry.path().extension() != ".jws") continue;
    ++total;
    SCOPED_TRACE(entry.path().filename().string());
    Bytes bytes = testing::ReadBytes(entry.path());
    TJwsData first, second;
    EXPECT_TRUE(first.FileCheck(bytes));
    Bytes one = testing::ReadAndWriteBack(first, bytes);
    if (one.empty()) continue;
    Bytes two = testing::ReadAndWriteBack(second, one);
    if (two.empty()) continue;
    // The fixed header from byte 200 on is carried through exactly (a version 300
    // figure comes back as 351).
    Bytes fixed(bytes.begin() + 204, bytes.begin() + 452), fixed_out(one.begin() + 204, one.begin() + 452);
    EXPECT_EQ(fixed_out, fixed);
    EXPECT_EQ(first.EntNo, second.EntNo);
    EXPECT_EQ(first.EntLine, second.EntLine);
    EXPECT_EQ(first.EntMoji, second.EntMoji);
    EXPECT_EQ(first.EntSunpo, second.EntSunpo);
    EXPECT_EQ(second.EntBlockDef.size(), static_cast<std::size_t>(first.EntBlockNum));
    std::string diff = ByteDiff(two, one);
    EXPECT_EQ(diff, "");
    // HasFailure covers the whole test, so once any figure fails, no later one is counted as
    // passed.
    if (diff.empty() && !::testing::Test::HasFailure()) ++passed;
  }
  std::printf("JWS corpus: %d of %d figures passed\n", passed, total);
  EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace stratomat
