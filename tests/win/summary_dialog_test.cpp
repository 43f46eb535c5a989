#include <gtest/gtest.h>

#include "win/prompts.h"

namespace stratomat::win {
namespace {

// The real TaskDialogIndirect, with its details, closed by its own timer.
TEST(SummaryDialogTest, ShowsWithDetailsAndClosesFromItsTimer) {
  SummaryBox box;
  box.text = u"2個のファイルを変換しました。";
  box.details = u"バックアップ：\nplan.jww → plan.BAK";
  box.warning = true;
  EXPECT_TRUE(ShowSummaryDialog(nullptr, box, 300));
}

}  // namespace
}  // namespace stratomat::win
