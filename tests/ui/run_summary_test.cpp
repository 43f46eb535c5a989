/*
 * Tests SummarizeRun, which turns a RunReport and the number of files selected into a short text,
 * a details text and a warning flag. The text gives counts of converted, backed-up and skipped
 * files, up to ten failure lines with their causes, the files left by a cancel, scale changes and
 * dropped block definitions.
 */
#include "ui/run_summary.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "util/text.h"

namespace stratomat {
namespace {

// Sets a cause only when a failure is given, so files built without one keep the default cause.
FileResult File(const char16_t* name, FileResult::Status status, FailureReason failure = {},
                const char16_t* backup = u"") {
  FileResult file;
  file.name = name;
  file.status = status;
  if (failure.kind != FailureReason::Kind::None) file.cause = FailureCause::OfFailure(failure);
  file.backup = backup;
  return file;
}

TEST(RunSummaryTest, CountsEveryOutcomeAndKeepsTheDesignedFailureLines) {
  RunReport report;
  report.converted = 2;
  report.backups = 1;
  report.files = {File(u"a.jww", FileResult::Converted, {}, u"/out/a.BAK"),
                  File(u"b.jws", FileResult::Converted),
                  File(u"note.txt", FileResult::Unsupported),
                  File(u"c.jww", FileResult::ReadFailed, FailureReason::Of(FailureReason::Kind::Truncated, "")),
                  File(u"d.jwc", FileResult::WriteFailed),
                  File(u"e.jwk", FileResult::BackupFailed, FailureReason::OfIo({IoErrorKind::DiskFull, ""}))};
  // Six files were selected and six reported, so none counts as left over.
  const RunSummary summary = SummarizeRun(report, 6);
  EXPECT_TRUE(summary.warning);
  // The failure lines follow a blank line; WriteFailed without a cause gets no reason in its
  // parentheses, unlike the truncated read or the full disk.
  EXPECT_EQ(summary.text,
            u"2個のファイルを変換しました。\n"
            u"保存先にあった1個のファイルをバックアップ（.BAK）に残しました。\n"
            u"Jw_cad のファイルではない1個のファイルを変換せずに飛ばしました。\n\n"
            u"変換できなかったファイルがあります。\n"
            u"ファイル名：c.jww（読み込みできません：ファイルの途中で切れています）\n"
            u"ファイル名：d.jwc（書き込みできません）\n"
            u"ファイル名：e.jwk（バックアップできません：ディスクの空きが足りません）");
  // Skipped files and backup mappings are named only in the details.
  EXPECT_NE(summary.details.find(u"ファイル名：note.txt"), std::u16string::npos);
  EXPECT_NE(summary.details.find(u"a.jww → a.BAK"), std::u16string::npos);
}

TEST(RunSummaryTest, ACancelledRunCountsWhatIsLeftAndLongFailureListsGoToTheDetails) {
  RunReport report;
  report.cancelled = true;
  for (int i = 0; i < 12; ++i) report.files.push_back(File(u"x.jww", FileResult::ReadFailed));
  // With 20 selected and 12 reported, the remaining 8 count as not converted. Of the 12 failures,
  // the text lists 10 plus a line for the other 2, while the details list all 12.
  const RunSummary summary = SummarizeRun(report, 20);
  EXPECT_NE(summary.text.find(u"中止したため、残りの8個のファイルは変換していません。"), std::u16string::npos);
  EXPECT_NE(summary.text.find(u"ほか2個（詳細に一覧があります）"), std::u16string::npos);
  int linesInText = 0, linesInDetails = 0;
  // Each search restarts one past the last hit, so every occurrence is counted once.
  for (std::size_t at = 0; (at = summary.text.find(u"ファイル名：", at)) != std::u16string::npos; ++at) ++linesInText;
  for (std::size_t at = 0; (at = summary.details.find(u"ファイル名：", at)) != std::u16string::npos; ++at) {
    ++linesInDetails;
  }
  EXPECT_EQ(linesInText, 10);
  EXPECT_EQ(linesInDetails, 12);

  RunReport clean;
  clean.converted = 3;
  clean.files.assign(3, File(u"a.jww", FileResult::Converted));
  const RunSummary all = SummarizeRun(clean, 3);
  EXPECT_FALSE(all.warning);
  // With every file converted, the text is one sentence, with no warning and no details.
  EXPECT_EQ(all.text, u"3個のファイルを変換しました。");
  EXPECT_TRUE(all.details.empty());
}

TEST(RunSummaryTest, MovesIntoAGroupOfAnotherScaleAreNamedWithBothScales) {
  RunReport report;
  report.converted = 2;
  FileResult moved = File(u"a.jww", FileResult::Converted);
  // Moving from group 0 at 1/100 into group 3 at 1/50 sets the warning and lists both scales in
  // the details.
  moved.warnings = {{.fromGroup = 0, .fromScale = 100, .toGroup = 3, .toScale = 50}};
  report.files = {moved, File(u"b.jww", FileResult::Converted)};
  const RunSummary summary = SummarizeRun(report, 2);
  EXPECT_TRUE(summary.warning);
  EXPECT_EQ(summary.text,
            u"2個のファイルを変換しました。\n"
            u"1個のファイルで、縮尺が異なるグループへ図形を移動しました（詳細に一覧があります）。");
  EXPECT_NE(summary.details.find(u"a.jww：縮尺が異なるグループへ移動：0 (1/100) → 3 (1/50)"), std::u16string::npos)
      << TextToUtf8(summary.details);
}

TEST(RunSummaryTest, FilesThatLeftUnusedBlockDefinitionsOutAreSaidWithoutAWarning) {
  RunReport report;
  report.converted = 2;
  FileResult dropping = File(u"parts.jws", FileResult::Converted);
  dropping.dropped = {93, 5120};
  FileResult unread = File(u"bad.jws", FileResult::ReadFailed);
  // The dropped counts of a file that failed to read are ignored.
  unread.dropped = {4, 4};  // a file not written left nothing out
  report.files = {dropping, File(u"b.jww", FileResult::Converted), unread};
  const RunSummary summary = SummarizeRun(report, 3);
  EXPECT_NE(summary.text.find(u"\n1個のファイルで、使われていないブロック定義を書き出しませんでした（詳細に一覧があります）。"),
            std::u16string::npos)
      << TextToUtf8(summary.text);
  EXPECT_NE(summary.details.find(u"書き出さなかったブロック定義（どこにも配置されていません）：\n"
                                 u"parts.jws：使われていないブロック定義93個（中の図形5120個）"),
            std::u16string::npos)
      << TextToUtf8(summary.details);
  EXPECT_EQ(summary.details.find(u"bad.jws："), std::u16string::npos);

  report.files.pop_back();
  // Dropped definitions alone don't set the warning; the failed bad.jws was the only cause of it.
  EXPECT_FALSE(SummarizeRun(report, 2).warning) << "as designed, not a fault";
}

}  // namespace
}  // namespace stratomat
