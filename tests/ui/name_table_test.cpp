/*
 * Tests the name-rule table editor. Rows edited through Add, SetKind, SetText, ChooseTarget and
 * TypeTarget become a NameRuleTable whose rules carry their 1-based row as line, and Show turns
 * such a table back into rows. Problems lists refusals row by row, and Import replaces the rows
 * only when the whole CSV parses. The table file and the window options are stored beside the
 * settings file without touching it. Target items are offset by one, with item 0 meaning none, so
 * item 1 + code picks that code.
 */
#include "ui/name_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "rules/name_rules_csv.h"
#include "support/test_support.h"
#include "ui/run_checks.h"
#include "ui/window_options.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

// A table as a user fills it in: a scoped layer rule, a wildcard, a group rule with a
// scale, the default.
NameTableEditor Filled() {
  NameTableEditor editor;
  // Add(-1) appends and returns the new row's index; each later Add(row) inserts below the row
  // just filled, so the four rules keep this order.
  int row = editor.Add(-1);
  editor.SetText(row, kNameGroup, u"平面図");
  editor.SetText(row, kNameLayer, u"寸法 ");
  // Item 1 + 0x03 picks layer code 0x03, which Table() turns into LayerTarget{0, 3}: the high
  // digit is the group, the low digit the layer.
  editor.ChooseTarget(row, 1 + 0x03);
  editor.SetText(row, kNameNewName, u"寸法線");
  row = editor.Add(row);
  editor.SetText(row, kNameLayer, u"壁*");
  editor.ChooseTarget(row, 1 + 0x01);
  row = editor.Add(row);
  editor.SetKind(row, NameRowKind::Group);
  editor.SetText(row, kNameGroup, u"詳細図");
  editor.ChooseTarget(row, 1 + 0x2);
  // The spaces are trimmed and the text parsed, giving scale 2.5 in the table and "2.5" when shown
  // again.
  editor.SetText(row, kNameScale, u" 2.5 ");
  row = editor.Add(row);
  editor.SetKind(row, NameRowKind::Default);
  // Code 0xFF becomes LayerTarget{15, 15} as the default target.
  editor.ChooseTarget(row, 1 + 0xFF);
  return editor;
}

TEST(NameTableEditorTest, RowsBecomeRulesNumberedByTheirRowAndComeBackAsRows) {
  const NameTableEditor editor = Filled();
  EXPECT_TRUE(editor.Problems().empty());
  const NameRuleTable table = editor.Table();
  ASSERT_EQ(table.layers.size(), 2u);
  EXPECT_EQ(table.layers[0].groupScope, u"平面図");
  EXPECT_EQ(table.layers[0].pattern, u"寸法") << "names are cleaned as the files' are";
  EXPECT_EQ(table.layers[0].target, (LayerTarget{0, 3}));
  EXPECT_EQ(table.layers[0].newName, u"寸法線");
  EXPECT_EQ(table.layers[1].line, 2) << "a rule's line is its row, as the preview names it";
  ASSERT_EQ(table.groups.size(), 1u);
  EXPECT_EQ(table.groups[0].targetGroup, 2);
  EXPECT_EQ(table.groups[0].scale, 2.5);
  EXPECT_EQ(table.groups[0].line, 3);
  EXPECT_EQ(table.defaultTarget, (LayerTarget{15, 15}));
  EXPECT_EQ(table.defaultLine, 4);

  NameTableEditor shown;
  // Show rebuilds rows from the table alone, so what Table() derived must survive: the trimmed
  // scale text, the group numbers and the default's layer code.
  shown.Show(table);
  ASSERT_EQ(shown.Rows().size(), 4u);
  EXPECT_EQ(shown.Rows()[2].scale, u"2.5");
  EXPECT_EQ(shown.Table().groups[0].scale, 2.5);
  EXPECT_EQ(shown.Rows()[3].target, 0xFF);
}

TEST(NameTableEditorTest, AddRemoveAndMoveKeepTheOrderThatDecides) {
  NameTableEditor editor = Filled();
  // Moves return the row's new index so the caller can keep it selected; at either end the index
  // comes back unchanged.
  EXPECT_EQ(editor.MoveUp(1), 0);
  EXPECT_EQ(editor.Rows()[0].layer, u"壁*");
  EXPECT_EQ(editor.MoveUp(0), 0) << "the first row stays";
  EXPECT_EQ(editor.MoveDown(3), 3) << "the last row stays";
  EXPECT_EQ(editor.MoveDown(0), 1);
  EXPECT_EQ(editor.Rows()[1].layer, u"壁*");
  // Add(0) puts an empty row at index 1 and shifts the later rows down, leaving six rows, so the
  // following Add(-1) returns 5.
  EXPECT_EQ(editor.Add(0), 1) << "a new row goes below the selected one";
  EXPECT_EQ(editor.Rows()[1], NameRuleRow{});
  EXPECT_EQ(editor.Add(-1), 5) << "or at the end";
  // Removing returns the row to select: the one now at the removed index, or the one above when
  // the last row went; an index outside the rows returns -1 and removes nothing.
  EXPECT_EQ(editor.Remove(5), 4) << "the row above is selected after the last is removed";
  EXPECT_EQ(editor.Remove(1), 1);
  EXPECT_EQ(editor.Rows().size(), 4u);
  EXPECT_EQ(editor.Remove(7), -1);

  // A layer code is no group number: changing the kind across clears the target.
  editor.SetKind(0, NameRowKind::Group);
  // After the moves, row 0 holds the wildcard rule with code 0x01, which has no meaning as a
  // group.
  EXPECT_EQ(editor.Rows()[0].target, -1);
  editor.SetKind(3, NameRowKind::Layer);
  // Default and layer rows both take layer codes, so switching between them keeps 0xFF.
  EXPECT_EQ(editor.Rows()[3].target, 0xFF);
  // The 257 layer items are none plus the 256 codes 0-0 to F-F; the 17 group items are none plus
  // 16 groups.
  EXPECT_EQ(NameTargetItems(NameRowKind::Layer).size(), 257u);
  EXPECT_EQ(NameTargetItems(NameRowKind::Layer)[1 + 0x2B], u"2-B");
  EXPECT_EQ(NameTargetItems(NameRowKind::Group).size(), 17u);
  EXPECT_EQ(NameTargetItems(NameRowKind::Group)[0], u"（未指定）");
  editor.ChooseTarget(3, 400);
  EXPECT_EQ(editor.Rows()[3].target, -1) << "an item outside the list picks nothing";
}

// An arrow key or the wheel walks a row's kind through all three: the target it had
// comes back with its kind, and one chosen meanwhile for the other sort is kept in turn.
TEST(NameTableEditorTest, AKindChangedAndChangedBackKeepsTheTarget) {
  NameTableEditor editor;
  const int row = editor.Add(-1);
  editor.SetText(row, kNameLayer, u"寸法");
  // Code 0x23 is group 2, layer 3.
  editor.ChooseTarget(row, 1 + 0x23);
  editor.SetKind(row, NameRowKind::Group);
  EXPECT_EQ(editor.Rows()[row].target, -1) << "a layer code is no group";
  const std::vector<std::u16string> problems = editor.Problems();
  EXPECT_NE(std::find(problems.begin(), problems.end(), u"1行目：移動先を選んでください"), problems.end())
      << "a row left on another kind is refused by OK, not saved without its target";
  editor.SetKind(row, NameRowKind::Default);
  // Switching back to a kind that uses layer codes restores the code from before, while a group
  // chosen later is remembered separately for the group kind.
  EXPECT_EQ(editor.Rows()[row].target, 0x23);
  editor.SetKind(row, NameRowKind::Group);
  editor.ChooseTarget(row, 1 + 0xB);
  editor.SetKind(row, NameRowKind::Layer);
  EXPECT_EQ(editor.Rows()[row].target, 0x23);
  EXPECT_EQ(editor.Table().layers.at(0).target, (LayerTarget{2, 3}));
  editor.SetKind(row, NameRowKind::Group);
  EXPECT_EQ(editor.Rows()[row].target, 0xB);
}

// A target is typed whole: the letters of "2-3" pick nothing on the way and 2-3 at the end.
TEST(NameTableEditorTest, ATargetTypedWholeIsTakenWhole) {
  struct Case {
    NameRowKind kind;
    std::u16string typed;
    int target;
  };
  // Each typing starts from item 5 (code 4), so a refused text must clear the target to -1 rather
  // than keep the old one; full-width digits and dashes count like ASCII ones, and group rows take
  // a single hex digit.
  const Case cases[] = {
      {NameRowKind::Layer, u"2", -1},        {NameRowKind::Layer, u"2-", -1},
      {NameRowKind::Layer, u"2-3", 0x23},    {NameRowKind::Layer, u" 2 - 3 ", 0x23},
      {NameRowKind::Layer, u"a-f", 0xAF},    {NameRowKind::Layer, u"２－３", 0x23},
      {NameRowKind::Layer, u"２ー３", 0x23}, {NameRowKind::Default, u"F3", 0xF3},
      {NameRowKind::Layer, u"2-3-", -1},     {NameRowKind::Layer, u"G-1", -1},
      {NameRowKind::Layer, u"2_3", -1},      {NameRowKind::Layer, u"（未指定）", -1},
      {NameRowKind::Group, u"b", 0xB},       {NameRowKind::Group, u"Ｃ", 0xC},
      {NameRowKind::Group, u"2-3", -1},      {NameRowKind::Group, u"", -1},
  };
  for (const Case& c : cases) {
    NameTableEditor editor;
    const int row = editor.Add(-1);
    editor.SetKind(row, c.kind);
    editor.ChooseTarget(row, 5);
    editor.TypeTarget(row, c.typed);
    EXPECT_EQ(editor.Rows()[row].target, c.target) << testing::Utf8(c.typed);
    // NameTargetItemOf gives the list item, one above the code, so a refused text gives item 0.
    EXPECT_EQ(NameTargetItemOf(c.kind, c.typed), c.target + 1) << testing::Utf8(c.typed);
  }
}

TEST(NameTableEditorTest, ProblemsNameTheRowAndWhatToDo) {
  NameTableEditor editor;
  // Row numbers in the messages are 1-based while editor indexes are 0-based, so ChooseTarget(2,
  // 1) gives row 3 code 0.
  editor.Add(-1);                                      // 1: no name, no target
  editor.SetKind(editor.Add(-1), NameRowKind::Group);  // 2: no group name, no target
  editor.SetText(1, kNameScale, u"1/50");
  editor.SetKind(editor.Add(-1), NameRowKind::Default);  // 3
  editor.ChooseTarget(2, 1);
  editor.SetKind(editor.Add(-1), NameRowKind::Default);  // 4: a second default
  editor.ChooseTarget(3, 1);
  // Messages come row by row, each row's name, then target, then scale; row 3 is complete, and row
  // 4 reports only the duplicate default.
  const std::vector<std::u16string> expected = {
      u"1行目：レイヤ名を入力してください（どの名前にも一致させるには *）",
      u"1行目：移動先を選んでください",
      u"2行目：グループ名を入力してください",
      u"2行目：移動先を選んでください",
      u"2行目：縮尺は正の数で入力してください（1/100 なら 100）",
      u"4行目：既定の行は1つだけです",
  };
  EXPECT_EQ(editor.Problems(), expected);
}

TEST(NameTableEditorTest, ImportRefusesABadRowByItsLineAndChangesNothing) {
  NameTableEditor editor = Filled();
  const std::vector<NameRuleRow> before = editor.Rows();
  const std::string bad = NameRuleCsvHeader() + "レイヤ,,壁,0,1,,\r\nレイヤ,,窓,0,G,,\r\n";
  const std::u16string why = editor.Import(bad);
  EXPECT_NE(why.find(u"3行目：移動先が0～Fの1文字ではありません"), std::u16string::npos) << testing::Utf8(why);
  EXPECT_EQ(editor.Rows(), before);

  // A successful import returns an empty message and leaves the rows trimmed the way the editor
  // cleans them.
  EXPECT_EQ(editor.Import(NameRuleCsv(Filled().Table())), u"");
  EXPECT_EQ(NameRuleCsv(editor.Table()), NameRuleCsv(Filled().Table())) << "what the editor exports, it imports";
  EXPECT_EQ(editor.Rows()[0].layer, u"寸法");
}

TEST(NameTableStorageTest, TheTableLivesBesideTheSettingsFileWhichStaysAsItWas) {
  testing::TempDir dir;
  const fs::path settings = dir.path() / "stratomat.dat";
  testing::WriteBytes(settings, testing::B("595 lines stand in here\r\n"));
  // The table file takes the settings file's stem plus "_names.csv", in the same folder.
  const std::u16string path = NameTableFileBeside(FromFsPath(settings));
  EXPECT_EQ(path, FromFsPath(dir.path() / "stratomat_names.csv"));

  NameRuleTable table;
  std::u16string problem;
  // While the file doesn't exist, the read fails.
  EXPECT_FALSE(ReadNameTableFile(path, table, &problem)) << "no file yet";
  ASSERT_TRUE(WriteNameTableFile(path, Filled().Table()));
  ASSERT_TRUE(ReadNameTableFile(path, table, &problem)) << testing::Utf8(problem);
  NameTableEditor loaded;
  loaded.Show(table);
  EXPECT_EQ(NameRuleCsv(loaded.Table()), NameRuleCsv(Filled().Table()));
  EXPECT_EQ(loaded.Table().groups[0].line, 3);
  // Writing the table and reading it back leaves the settings file's bytes exactly as written.
  EXPECT_EQ(testing::ReadBytes(settings), testing::B("595 lines stand in here\r\n"));

  // A damaged table is named with its line and leaves the table the window holds alone.
  testing::WriteBytes(dir.path() / "stratomat_names.csv",
                      testing::B(NameRuleCsvHeader() + "レイヤ,,壁,0,1,,\r\nどれか,,窓,0,2,,\r\n"));
  // The failing read keeps the two layer rules read before, so the window's table is not half
  // replaced.
  EXPECT_FALSE(ReadNameTableFile(path, table, &problem));
  EXPECT_NE(problem.find(u"3行目：種類が"), std::u16string::npos) << testing::Utf8(problem);
  EXPECT_EQ(table.layers.size(), 2u);

  // The fifth choice survives a restart in the options beside the settings file.
  WindowOptions options;
  options.byNames = true;
  const std::u16string optionsPath = OptionsFileBeside(FromFsPath(settings));
  ASSERT_TRUE(SaveWindowOptions(optionsPath, options));
  // The byNames choice stored in the options file beside the settings file comes back on load.
  EXPECT_TRUE(LoadWindowOptions(optionsPath).byNames);
}

TEST(NameTableEditorTest, AnEmptyTableRefusesARunAndSaysWhereToFillItIn) {
  // An empty table refuses the start with a message pointing to where rules are filled in; with no
  // files, focusList is set, and with both files and rules the run starts.
  EXPECT_EQ(CheckNameRunStart({u"a.jww"}, NameRuleTable{}).step, RunStart::Refuse);
  EXPECT_EQ(CheckNameRunStart({u"a.jww"}, NameRuleTable{}).message, texts::kNameTableEmpty);
  EXPECT_TRUE(CheckNameRunStart({}, Filled().Table()).focusList);
  EXPECT_EQ(CheckNameRunStart({u"a.jww"}, Filled().Table()).step, RunStart::Start);
}

}  // namespace
}  // namespace stratomat
