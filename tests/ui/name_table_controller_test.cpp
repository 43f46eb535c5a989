/*
 * Checks NameTableController, which holds a rule table's rows in an editor, shows them through a
 * view and reports each user edit through a callback. The fake settings view plays both view roles
 * and records, as strings, what it is asked to show, including file choosers and errors. Shown
 * puts a two-rule table up and clears those records and the edit count, so each check sees only
 * its own calls.
 */
#include "ui/name_table_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/settings_dialog_fake_view.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::FakeSettingsView;
using testing::TempDir;
using testing::Utf8;

NameRuleTable TwoRuleTable() {
  NameRuleTable table;
  // Two layer rules, 寸法 and 壁*, with targets {2, 3} and {0, 1}; the other fields stay empty.
  table.layers = {{u"", u"寸法", {2, 3}, u"", 1}, {u"", u"壁*", {0, 1}, u"", 2}};
  return table;
}

class NameTableControllerTest : public ::testing::Test {
 protected:
  NameTableController& Shown() {
    controller_.Show(TwoRuleTable());
    view_.Take();
    edits_ = 0;
    return controller_;
  }
  std::vector<std::u16string> Patterns() const {
    std::vector<std::u16string> patterns;
    for (const NameRuleRow& row : view_.shownRows) patterns.push_back(row.layer);
    return patterns;
  }

  FakeSettingsView view_;
  int edits_ = 0;
  // Declared after view_ and edits_, so both exist when the controller is built with them. The
  // lambda is the edit report that the tests count.
  NameTableController controller_{view_, view_, [this] { ++edits_; }};
};

// Each edit shows its result and counts as the user's: the row buttons and a changed
// kind show every row again, the rest the one row edited; a row that is not there is no edit.
TEST_F(NameTableControllerTest, EditsShowTheirRowsAndReportThemselves) {
  const struct {
    const char* what;
    std::function<void(NameTableController&)> edit;
    std::vector<std::string> calls;
    std::vector<std::u16string> patterns;
    int edits;
  } cases[] = {
      {"add below the selected", [](auto& c) { c.Add(0); }, {"rows 3 at 1"}, {u"寸法", u"", u"壁*"}, 1},
      {"add with none selected", [](auto& c) { c.Add(-1); }, {"rows 3 at 2"}, {u"寸法", u"壁*", u""}, 1},
      {"remove", [](auto& c) { c.Remove(0); }, {"rows 1 at 0"}, {u"壁*"}, 1},
      {"move up", [](auto& c) { c.MoveUp(1); }, {"rows 2 at 0"}, {u"壁*", u"寸法"}, 1},
      {"move down", [](auto& c) { c.MoveDown(0); }, {"rows 2 at 1"}, {u"壁*", u"寸法"}, 1},
      {"kind", [](auto& c) { c.SetKind(1, NameRowKind::Group); }, {"rows 2 at 1"}, {u"寸法", u"壁*"}, 1},
      {"text", [](auto& c) { c.SetText(1, kNameLayer, u"柱"); }, {"row 1"}, {u"寸法", u"柱"}, 1},
      {"target picked", [](auto& c) { c.ChooseTarget(0, 5); }, {"row 0"}, {u"寸法", u"壁*"}, 1},
      {"target typed", [](auto& c) { c.TypeTarget(0, u"4-1"); }, {"row 0"}, {u"寸法", u"壁*"}, 1},
      {"text of no row", [](auto& c) { c.SetText(2, kNameLayer, u"柱"); }, {}, {u"寸法", u"壁*"}, 0},
      {"kind of no row", [](auto& c) { c.SetKind(-1, NameRowKind::Group); }, {}, {u"寸法", u"壁*"}, 0},
  };
  // Every case starts from a freshly shown table. The index after "at" follows the edited row:
  // Add(0) puts the new blank row at 1, Add(-1) appends it at 2, and MoveUp(1) takes the row to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.edit(Shown());
    EXPECT_EQ(view_.Take(), c.calls);
    EXPECT_EQ(Patterns(), c.patterns);
    EXPECT_EQ(view_.shownRows, controller_.Editor().Rows());
    EXPECT_EQ(edits_, c.edits);
  }
  // A typed "4-1" becomes target 0x41, with the group digit high and the layer digit low.
  Shown().TypeTarget(0, u"4-1");
  EXPECT_EQ(view_.shownRows[0].target, 0x41);
}

// The view's file queue answers the first chooser with nothing (a cancel) and the second with the
// path; exporting is not an edit. Adding a blank row leaves the table with problems, so the export
// shows them instead of a chooser. Importing the saved file replaces the rows, dropping the blank
// one, and counts as one edit.
TEST_F(NameTableControllerTest, ATableExportedImportsBackAndOnlyAWholeTableIsWritten) {
  TempDir dir;
  const std::u16string path = FromFsPath(dir.path() / "names.csv");
  view_.files = {std::nullopt, path};
  Shown().ExportCsv();  // cancelled
  controller_.ExportCsv();
  EXPECT_EQ(view_.Take(), (std::vector<std::string>{"save レイヤ名の規則を保存", "save レイヤ名の規則を保存"}));
  EXPECT_EQ(edits_, 0);

  controller_.Add(1);
  view_.Take();
  controller_.ExportCsv();
  const std::vector<std::string> refused = view_.Take();
  ASSERT_EQ(refused.size(), 1u) << "no chooser for a table with problems";
  EXPECT_EQ(refused[0], "error " + Utf8(NameTableProblemsText(controller_.Editor().Problems())));

  view_.files = {std::nullopt, path};
  edits_ = 0;
  controller_.ImportCsv();  // cancelled
  controller_.ImportCsv();
  EXPECT_EQ(view_.Take(),
            (std::vector<std::string>{"open レイヤ名の規則を読み込む", "open レイヤ名の規則を読み込む", "rows 2 at 0"}));
  EXPECT_EQ(Patterns(), (std::vector<std::u16string>{u"寸法", u"壁*"}));
  EXPECT_EQ(edits_, 1);
}

// The import file holds the target Z-Z, so an error follows the chooser and both rows stay. The
// export to a folder that does not exist is told with its path, and neither file counts as an
// edit.
TEST_F(NameTableControllerTest, AFileThatCannotBeReadOrWrittenIsToldAndTheRowsStay) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "bad.csv", testing::B("layer,,寸法,Z-Z\n"));
  view_.files = {FromFsPath(dir.path() / "bad.csv"), FromFsPath(dir.path() / "no folder" / "names.csv")};
  Shown().ImportCsv();
  std::vector<std::string> calls = view_.Take();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].rfind("error ", 0), 0u);
  EXPECT_EQ(controller_.Editor().Rows().size(), 2u);
  controller_.ExportCsv();
  calls = view_.Take();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], "error " + Utf8(NameTableNotSavedText(FromFsPath(dir.path() / "no folder" / "names.csv"))));
  EXPECT_EQ(edits_, 0);
}

}  // namespace
}  // namespace stratomat
