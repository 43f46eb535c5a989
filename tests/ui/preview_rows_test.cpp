/*
 * Tests MakePreviewTable and CheckRunStart. A RunReport's files become preview rows with separate
 * counts outside and inside block definitions, plus child lines for layer moves, name matches and
 * dropped block definitions, failure and warning marks, and a summary text. canConvert tells
 * whether any file would be written, and CheckRunStart decides whether a run starts, is refused or
 * asks first.
 */
#include "ui/preview_rows.h"

#include <gtest/gtest.h>

#include "ui/run_checks.h"

namespace stratomat {
namespace {

// Builds a report entry that read fine and would be written, with its moves and scale warnings.
FileResult Readable(const char16_t* name, std::vector<LayerMove> moves, std::vector<ScaleWarning> warnings = {}) {
  FileResult file;
  file.name = name;
  file.status = FileResult::WouldConvert;
  file.moves = std::move(moves);
  file.warnings = std::move(warnings);
  return file;
}

TEST(PreviewRowsTest, CountsDrawnEntitiesAndBlockMembersApartAndMarksFailuresAndScales) {
  RunReport report;
  // The move goes from 0-0 to 0-E with 0 drawn entities and 161 inside block definitions, shown in
  // separate columns.
  report.files.push_back(Readable(u"blocks.jww", {{0x00, 0x0E, 0, 161}}));
  // The scale warning marks the row, and its line comes last among the children, spanning the
  // columns.
  report.files.push_back(Readable(u"plan.jww", {{0x13, 0x25, 4, 1}}, {{1, 100, 2, 50}}));
  FileResult bad;
  bad.name = u"bad.jww";
  bad.status = FileResult::ReadFailed;
  bad.cause = FailureCause::OfFailure(FailureReason::Of(FailureReason::Kind::Empty, ""));
  report.files.push_back(bad);

  const PreviewTable table = MakePreviewTable(report);
  EXPECT_EQ(table.headings[kPreviewDrawn], u"図形（ブロック外）");
  EXPECT_EQ(table.headings[kPreviewInBlocks], u"ブロック定義内の図形");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].cells[kPreviewDrawn], u"0");
  EXPECT_EQ(table.rows[0].cells[kPreviewInBlocks], u"161") << "more in blocks than drawn: not a part of them";
  EXPECT_EQ(table.rows[0].children[0].cells[kPreviewName], u"0-0 → 0-E");
  EXPECT_TRUE(table.rows[1].warning);
  EXPECT_TRUE(table.rows[1].children.back().spanned);
  EXPECT_TRUE(table.rows[2].failed);
  EXPECT_EQ(table.rows[2].cells[kPreviewOutcome], u"読み込みできません：空のファイルです（0バイト）");
  EXPECT_TRUE(table.canConvert);
  // The totals add up over files: 0 + 4 drawn and 161 + 1 in blocks; with no dropped definitions,
  // the summary says nothing about unused ones.
  EXPECT_NE(table.summary.find(u"ブロック外 4個、ブロック定義内 162個"), std::u16string::npos);
  EXPECT_EQ(table.summary.find(u"使われていないブロック定義"), std::u16string::npos);
}

// A file whose destination already holds what the run would write is no failure: the
// preview says it stays as it is, as the run will.
TEST(PreviewRowsTest, AFileTheRunWouldLeaveUnchangedIsSaidSo) {
  RunReport report;
  FileResult same = Readable(u"same.jww", {{0x00, 0x01, 3, 0}});
  // Unchanged is neither a failure nor a conversion: the counts still show, but canConvert stays
  // false when no file would be written.
  same.status = FileResult::Unchanged;
  report.files.push_back(same);
  const PreviewTable table = MakePreviewTable(report);
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_FALSE(table.rows[0].failed);
  EXPECT_EQ(table.rows[0].cells[kPreviewOutcome], u"保存先と同じ内容です（書き直しません）");
  EXPECT_EQ(table.rows[0].cells[kPreviewDrawn], u"3");
  EXPECT_NE(table.summary.find(u"1個のファイルは保存先と同じ内容になるため、書き直しません。"), std::u16string::npos);
  EXPECT_FALSE(table.canConvert) << "nothing would be written";
}

TEST(PreviewRowsTest, UnusedBlockDefinitionsGetALineUnderTheirFileAndAWordInTheSummary) {
  RunReport report;
  report.files.push_back(Readable(u"parts.jws", {}));
  // The file drops 93 unused definitions holding 5120 entities; its line is spanned but not a
  // warning, and only this file gets one.
  report.files[0].dropped = {93, 5120};
  report.files.push_back(Readable(u"plan.jww", {}));
  const PreviewTable table = MakePreviewTable(report);
  ASSERT_EQ(table.rows[0].children.size(), 1u);
  const PreviewRow& line = table.rows[0].children[0];
  EXPECT_EQ(line.cells[kPreviewName], u"使われていないブロック定義93個（中の図形5120個）は書き出しません");
  EXPECT_TRUE(line.spanned);
  EXPECT_FALSE(line.warning);
  EXPECT_TRUE(table.rows[1].children.empty());
  EXPECT_NE(table.summary.find(u"\n1個のファイルは、使われていないブロック定義を書き出しません"), std::u16string::npos);
}

TEST(PreviewRowsTest, NameRulesShowWhichRuleTookEachNamedLayerAndWhatNoRuleTook) {
  RunReport report;
  FileResult file = Readable(u"a.jww", {{0x0F, 0x03, 12, 0}});
  // Each match gives source code, layer name, group name, rule number, whether the default took
  // it, target code and entity count. Rule 0 without the default means no rule matched, which
  // marks the line as a warning and leaves the layer in place.
  file.nameMatches = {{0x0F, u"寸法", u"平面図", 2, false, 0x03, 12},
                      {0x12, u"", u"", 3, true, 0xFF, 1},
                      {0x33, u"家具", u"", 0, false, 0x33, 4}};
  report.files.push_back(file);
  report.files.push_back(Readable(u"b.jww", {}));
  const PreviewTable table = MakePreviewTable(report);
  const std::vector<PreviewRow>& lines = table.rows[0].children;
  ASSERT_EQ(lines.size(), 4u) << "three name lines, then the move";
  EXPECT_EQ(lines[0].cells[kPreviewName], u"0-F 平面図/寸法 → 0-3（規則 2）");
  EXPECT_EQ(lines[0].cells[kPreviewDrawn], u"12");
  EXPECT_EQ(lines[1].cells[kPreviewName], u"1-2 （名前なし） → F-F（既定）");
  EXPECT_EQ(lines[2].cells[kPreviewName], u"3-3 家具：一致する規則がありません（移動しません）");
  EXPECT_TRUE(lines[2].warning);
  EXPECT_FALSE(lines[0].warning);
  EXPECT_EQ(lines[3].cells[kPreviewName], u"0-F → 0-3");
  EXPECT_NE(table.summary.find(u"1個のファイルの1個のレイヤは、どのレイヤ名の規則にも一致せず移動しません"),
            std::u16string::npos);
  // A report whose files carry no name matches adds no sentence about unmatched layers.
  EXPECT_EQ(MakePreviewTable(RunReport{false, false, 0, 0, 0, {Readable(u"b.jww", {})}}).summary.find(u"一致せず"),
            std::u16string::npos);
}

TEST(RunChecksTest, NothingSelectedIsRefusedAndRulesThatMoveNothingAreAsked) {
  ConversionRules moving;
  // allRule sends everything to group 2; an empty file list is still refused and sends focus to
  // the list.
  moving.allRule = {2, -1};
  EXPECT_EQ(CheckRunStart({}, moving, false).step, RunStart::Refuse);
  EXPECT_TRUE(CheckRunStart({}, moving, false).focusList);
  EXPECT_EQ(CheckRunStart({u"a.jww"}, moving, false).step, RunStart::Start);

  ConversionRules identity;
  identity.mode = ByLayerGroup;
  // Mapping every group onto itself moves nothing, so a start with files asks first; rfind at 0
  // checks that the message begins with that sentence.
  for (int g = 0; g < 16; ++g) identity.groupRules[g] = {g, -1};  // every group onto itself
  const RunStart asked = CheckRunStart({u"a.jww"}, identity, false);
  EXPECT_EQ(asked.step, RunStart::AskFirst);
  EXPECT_EQ(asked.message.rfind(u"この設定では図形は移動しません", 0), 0u);
}

}  // namespace
}  // namespace stratomat
