/*
 * Drives SettingsDialogController against FakeSettingsView, which serves as its dialog view, its
 * name table view and its prompts, and checks two things: the log of what was shown and asked, and
 * what ends up in rules_, carry_ and names_. The controller is built on those three fields, and
 * only Ok writes the edited values back into them. Each test opens the dialog, fires events and
 * compares the taken log with the expected calls. Then it compares the fields with a freshly built
 * expected state. Rule sets are saved to and loaded from real files in a temporary folder, through
 * the chooser answers queued on the fake.
 */
#include "ui/settings_dialog_controller.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/settings.h"
#include "support/patterned_rules.h"
#include "ui/settings_dialog_fake_view.h"
#include "ui/window_texts.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::FakeSettingsView;
using testing::PatternedRules;
using testing::TempDir;
using testing::Utf8;

// One name row, so the tests can check layers[0].newName, and Names().Add(0) produces a second,
// blank row that shows as "rows 2 at 1".
NameRuleTable OneRuleTable() {
  NameRuleTable table;
  table.layers.push_back({u"", u"寸法", {2, 3}, u"", 1});
  return table;
}

class SettingsDialogControllerTest : public ::testing::Test {
 protected:
  // Take throws away what opening logged, so the next Take holds only what the events caused.
  SettingsDialogController& Opened() {
    controller_.Open();
    view_.Take();
    return controller_;
  }

  ConversionRules rules_ = PatternedRules();
  bool carry_ = false;
  NameRuleChoice names_{false, OneRuleTable()};
  FakeSettingsView view_;
  // Declared after the fields it is given, so they are built before it.
  SettingsDialogController controller_{rules_, carry_, names_, view_, view_, view_};
};

TEST_F(SettingsDialogControllerTest, OpeningShowsWhatIsStoredTheFifthChoiceInPlaceOfTheMode) {
  for (const bool byNames : {false, true}) {
    SCOPED_TRACE(byNames);
    names_.chosen = byNames;
    carry_ = byNames;
    controller_.Open();
    // Opening logs the rows, the choice, the selectors and the carry in that order. With the name
    // table chosen, choice 4 replaces choice 3, which is the choice for the mode PatternedRules
    // holds.
    EXPECT_EQ(view_.Take(), (std::vector<std::string>{"rows 1 at 0", byNames ? "choice 4" : "choice 3", "selectors",
                                                      byNames ? "carry 1" : "carry 0"}));
    EXPECT_EQ(view_.shownRules, rules_);
    EXPECT_EQ(view_.shownPairGroup, 0);
    // The first row's {2, 3} reaches the view as target 0x23.
    EXPECT_EQ(view_.shownRows.at(0).target, 0x23);
  }
}

// Each case: what the user does after opening, what the dialog shows and asks, and what
// is stored afterwards (nothing but by OK).
TEST_F(SettingsDialogControllerTest, EventsShowTheirChoiceAndOnlyOkStores) {
  using Event = std::function<void(SettingsDialogController&)>;
  const auto ok = [](SettingsDialogController& c) { c.Ok(); };
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::deque<bool> answers;
    std::vector<std::string> calls;
    // Applies the expected changes to a freshly built PatternedRules state; a null function means
    // the fields must come out as they were before opening.
    std::function<void(ConversionRules&, bool&, NameRuleChoice&)> stored;  // none: nothing stored
  } cases[] = {
      {"a mode's button chooses the mode and keeps every table",
       {[](auto& c) { c.Choose(ByLayer); }, ok},
       {},
       {"choice 2", "close 1"},
       [](ConversionRules& r, bool&, NameRuleChoice&) { r.mode = ByLayer; }},
      {"a value chosen in a mode's rows chooses that mode, also over the fifth choice",
       {[](auto& c) { c.Choose(kByNamesChoice); }, [](auto& c) { c.ChooseItem(ByLayerGroup, 15, TargetField::Group, 6); },
        ok},
       {},
       {"choice 4", "choice 1", "close 1"},
       [](ConversionRules& r, bool&, NameRuleChoice&) {
         // ChooseItem with item 6 stores 5, one less than the item chosen, and switches the mode
         // to ByLayerGroup even though the fifth choice was showing.
         r.mode = ByLayerGroup;
         r.groupRules[15].lgrp = 5;
       }},
      {"an edit of the name table chooses the fifth choice; the modes keep their rules",
       {[](auto& c) { c.Names().SetText(0, kNameNewName, u"寸法線"); }, ok},
       {},
       {"row 0", "choice 4", "close 1"},
       [](ConversionRules&, bool&, NameRuleChoice& n) {
         // Editing a name cell shows that row again and selects choice 4; after OK only the name
         // choice and the table change.
         n.chosen = true;
         n.table.layers[0].newName = u"寸法線";
       }},
      {"the 1:1 rows show another group and keep each group's values",
       {[](auto& c) { c.ShowPairGroup(5); }, [](auto& c) { c.ChooseItem(ByGroupAndLayer, 0, TargetField::Layer, 8); },
        ok},
       {},
       {"selectors", "choice 3", "close 1"},
       [](ConversionRules& r, bool&, NameRuleChoice&) { r.pairRules[0x50].lay = 7; }},
      {"the carry option is stored with the rules",
       {[](auto& c) { c.SetCarry(true); }, ok},
       {},
       {"close 1"},
       [](ConversionRules&, bool& carry, NameRuleChoice&) { carry = true; }},
      {"reset answered No changes nothing",
       {[](auto& c) { c.Reset(); }, ok},
       {false},
       {"ask 設定内容を初期化します。よろしいですか？", "close 1"},
       [](ConversionRules&, bool&, NameRuleChoice&) {}},
      {"reset answered Yes clears every selector but not the mode",
       {[](auto& c) { c.ShowPairGroup(5); }, [](auto& c) { c.Reset(); }, ok},
       {true},
       {"selectors", "ask 設定内容を初期化します。よろしいですか？", "selectors", "close 1"},
       [](ConversionRules& r, bool&, NameRuleChoice&) {
         // Reset answered Yes brings every rule back to its default, but the mode stays
         // ByGroupAndLayer, the mode the rules held before the reset.
         r = ConversionRules{};
         r.mode = ByGroupAndLayer;
       }},
      {"cancel stores nothing that was chosen",
       {[](auto& c) { c.ChooseItem(AllLayers, 0, TargetField::Group, 3); }, [](auto& c) { c.SetCarry(true); },
        [](auto& c) { c.Names().Add(0); }, [](auto& c) { c.Cancel(); }},
       {},
       {"choice 0", "rows 2 at 1", "choice 4", "close 0"},
       nullptr},
      {"OK refuses a table with a row half filled in, naming the row",
       {[](auto& c) { c.Names().Add(0); }, ok},
       {},
       {"rows 2 at 1", "choice 4",
        "error レイヤ名の規則に直すところがあります（何も変えていません）：\n"
        "2行目：レイヤ名を入力してください（どの名前にも一致させるには *）\n2行目：移動先を選んでください"},
       nullptr},
  };
  // Every case starts from the same stored state and its own queued answers, so one case's result
  // cannot leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rules_ = PatternedRules();
    carry_ = false;
    names_ = {false, OneRuleTable()};
    view_.answers = c.answers;
    Opened();
    for (const Event& event : c.events) event(controller_);
    EXPECT_EQ(view_.Take(), c.calls);
    ConversionRules rules = PatternedRules();
    bool carry = false;
    NameRuleChoice names{false, OneRuleTable()};
    if (c.stored) c.stored(rules, carry, names);
    EXPECT_EQ(rules_, rules);
    EXPECT_EQ(carry_, carry);
    EXPECT_EQ(names_.chosen, names.chosen);
    // Asserted first so indexing layers[0] below cannot run past the table.
    ASSERT_EQ(names_.table.layers.size(), names.table.layers.size());
    EXPECT_EQ(names_.table.layers[0].newName, names.table.layers[0].newName);
  }
}

// Mode 7 is repaired to AllLayers, and the first values 20, -3 and 16 become -1, while each rule's
// second value and every undamaged rule stay as they were.
TEST_F(SettingsDialogControllerTest, OkRepairsOnlyDamagedValues) {
  rules_.mode = 7;
  rules_.allRule = {20, 3};
  rules_.groupRules[2] = {-3, 4};
  rules_.pairRules[0x5A] = {16, 2};
  ConversionRules expected = rules_;
  expected.mode = AllLayers;
  expected.allRule = {-1, 3};
  expected.groupRules[2] = {-1, 4};
  expected.pairRules[0x5A] = {-1, 2};
  Opened().Ok();
  EXPECT_EQ(rules_, expected);
}

TEST_F(SettingsDialogControllerTest, ARuleSetSavedLoadsBackAsShownAndOnlyOkStoresIt) {
  TempDir dir;
  const std::u16string path = FromFsPath(dir.path() / "rules.dat");
  // The chosen item 9 is stored as lay 8 in the rules on screen; the save below writes those rules
  // even though OK was never pressed.
  Opened().ChooseItem(ByLayer, 4, TargetField::Layer, 9);  // shown, not stored: saved all the same
  ConversionRules onScreen = PatternedRules();
  onScreen.mode = ByLayer;
  onScreen.layerRules[4].lay = 8;

  // The first chooser is answered with nothing, as a cancel, and the second with the path, so only
  // the second save writes a file.
  view_.files = {std::nullopt, path};
  controller_.SaveRuleSet();  // cancelled
  controller_.SaveRuleSet();
  EXPECT_EQ(view_.Take(), (std::vector<std::string>{"choice 2", "save 変換ルールを保存", "save 変換ルールを保存"}));
  Settings saved;
  ASSERT_EQ(LoadSettings(path, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules, onScreen);
  EXPECT_EQ(rules_, PatternedRules()) << "saving a rule set is not OK";

  // Starts the second half from default rules with the name table chosen, so loading must both
  // show the saved mode and leave the fifth choice.
  rules_ = ConversionRules{};
  names_.chosen = true;
  Opened();
  view_.files = {std::nullopt, path};
  controller_.LoadRuleSet();  // cancelled
  controller_.LoadRuleSet();
  EXPECT_EQ(view_.Take(), (std::vector<std::string>{"open 変換ルールを開く", "open 変換ルールを開く", "choice 2", "selectors"}))
      << "a rule set is of the four modes: its mode is chosen";
  EXPECT_EQ(view_.shownRules, onScreen);
  EXPECT_EQ(rules_, ConversionRules{}) << "loading shows the rules; OK stores them";
  controller_.Ok();
  EXPECT_EQ(rules_, onScreen);
  // Storing a loaded rule set also turns off the name choice.
  EXPECT_FALSE(names_.chosen);
}

TEST_F(SettingsDialogControllerTest, FilesThatCannotBeReadOrWrittenAreToldAndChangeNothing) {
  TempDir dir;
  const std::u16string drawing = FromFsPath(dir.path() / "plan.jww");
  testing::WriteBytes(dir.path() / "plan.jww", testing::B("JwwData. not a settings file"));
  const std::u16string missing = FromFsPath(dir.path() / "none.dat");
  const std::u16string unwritable = FromFsPath(dir.path() / "no folder" / "rules.dat");
  // One file that is not a settings file, one that does not exist, and one path in a missing
  // folder; each must end in exactly one error after its chooser prompt.
  const struct {
    std::u16string path;
    void (SettingsDialogController::*action)();
    std::u16string error;
  } cases[] = {
      {drawing, &SettingsDialogController::LoadRuleSet, RuleSetNotLoadedText(drawing, 17)},  // the first rule line
      {missing, &SettingsDialogController::LoadRuleSet, RuleSetNotLoadedText(missing, 0)},
      {unwritable, &SettingsDialogController::SaveRuleSet, RuleSetNotSavedText(unwritable)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.path));
    Opened();
    view_.files = {c.path};
    (controller_.*c.action)();
    const std::vector<std::string> calls = view_.Take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "error " + Utf8(c.error));
    // OK after each failure must still leave rules_ as PatternedRules.
    controller_.Ok();
    EXPECT_EQ(rules_, PatternedRules());
  }
}

// Rule sets are offered with the dat extension, and name tables with csv and "*" as the last
// field.
TEST(FileRequests, RuleSetsAndNameTablesAreListedByTheirKind) {
  EXPECT_EQ(SettingsDialogController::RuleSetRequest(texts::kSaveRulesTitle),
            (FileRequest{u"変換ルールを保存", u"変換ルール.dat", u"設定ファイル", u"dat", u"すべてのファイル"}));
  EXPECT_EQ(NameTableController::CsvRequest(texts::kNameImportTitle),
            (FileRequest{u"レイヤ名の規則を読み込む", u"レイヤ名の規則.csv", u"レイヤ名の規則 (CSV)", u"csv", u"*"}));
}

}  // namespace
}  // namespace stratomat
