/*
 * Reads each .jww file of the corpus, writes it back, reads that output into a second model and
 * writes it again. It then expects both models to hold the same drawing and both outputs to be
 * equal byte for byte. The second write is compared with the first, not with the original file, so
 * only a stable result is required.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "jww/byte_diff.h"
#include "jww/jww_data.h"
#include "jww/model_io.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::ByteDiff;

// The parts of a drawing that reading and writing must carry through unchanged: the
// entities in drawing order and the reachable block definitions with their members.
void ExpectSameDrawing(const TJwwData& first, const TJwwData& second) {
  EXPECT_EQ(first.EntNo, second.EntNo);
  EXPECT_EQ(first.EntLine, second.EntLine);
  EXPECT_EQ(first.EntEnko, second.EntEnko);
  EXPECT_EQ(first.EntTen, second.EntTen);
  EXPECT_EQ(first.EntMoji, second.EntMoji);
  EXPECT_EQ(first.EntSunpo, second.EntSunpo);
  EXPECT_EQ(first.EntSolid, second.EntSolid);
  EXPECT_EQ(first.EntBlock.size(), second.EntBlock.size());
  for (std::size_t i = 0; i < first.EntBlock.size() && i < second.EntBlock.size(); ++i) {
    // The first model's insertion numbers go through ChangeBlockNo before comparing, because the
    // second model reads the numbers that were written.
    EXPECT_EQ(first.ChangeBlockNo(first.EntBlock[i].nNumber), second.EntBlock[i].nNumber);
  }
  // The second model holds EntBlockNum definitions, the first model's ref_flag ones in order,
  // which k walks; the assertion stops here if the counts differ.
  ASSERT_EQ(static_cast<std::size_t>(first.EntBlockNum), second.EntBlockDef.size());
  std::size_t k = 0;
  for (const TEntJwwBlockDef& def : first.EntBlockDef) {
    if (!def.ref_flag) continue;
    const TEntJwwBlockDef& copy = second.EntBlockDef[k++];
    EXPECT_EQ(def.strName, copy.strName);
    EXPECT_EQ(def.att, copy.att);
    EXPECT_EQ(def.mNo, copy.mNo);
    EXPECT_EQ(def.mLine, copy.mLine);
    EXPECT_EQ(def.mMoji, copy.mMoji);
    EXPECT_EQ(def.mSunpo, copy.mSunpo);
    EXPECT_EQ(def.mBlock.size(), copy.mBlock.size());
  }
  EXPECT_EQ(first.Enthd.strMemo, second.Enthd.strMemo);
  EXPECT_EQ(first.EntLay, second.EntLay);
  EXPECT_EQ(first.EntLgrp, second.EntLgrp);
}

TEST(JwwCorpus, EveryDrawingSurvivesReadWriteReadWrite) {
  std::filesystem::path dir = testing::CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus on this machine";
  int passed = 0, total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "jww")) {
    if (entry.path().extension() != ".jww") continue;
    ++total;
    SCOPED_TRACE(entry.path().filename().string());
    TJwwData first, second;
    for (TJwwData* jww : {&first, &second}) jww->BindImageExp = jww->BindImageExr = true;
    Bytes bytes = testing::ReadBytes(entry.path());
    EXPECT_TRUE(first.FileCheck(bytes));
    Bytes one = testing::ReadAndWriteBack(first, bytes);
    // An empty result skips the rest for this drawing, which then counts in total but not in
    // passed.
    if (one.empty()) continue;
    Bytes two = testing::ReadAndWriteBack(second, one);
    if (two.empty()) continue;
    ExpectSameDrawing(first, second);
    std::string diff = ByteDiff(two, one);
    EXPECT_EQ(diff, "");
    // HasFailure covers the whole test so far, so after one drawing fails no later drawing counts
    // as passed.
    if (diff.empty() && !::testing::Test::HasFailure()) ++passed;
  }
  std::printf("JWW corpus: %d of %d drawings passed\n", passed, total);
  EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace stratomat
