/*
 * Drives a SettingsDialog through real clicks, keys, wheel turns and answered modal boxes, and
 * checks what it shows and what it stores. The fixture builds one dialog over its own rules_,
 * carry_ and names_. Each test puts rules in with Open and, after OK, cancel or reset, reads the
 * stored values back from those same members. Modal boxes are answered through ModalAnswerer, so
 * each answer is queued before the click that opens its box.
 */
#include "gui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "app/settings.h"
#include "gui/gui_test_support.h"
#include "gui/name_table_panel.h"
#include "gui/qt_text.h"
#include "rules/conversion_rules.h"
#include "support/patterned_rules.h"
#include "support/test_support.h"
#include "util/text.h"

namespace stratomat {
namespace {

using testing::ModalAnswerer;
using testing::PatternedRules;
using testing::PickItem;

// The dialog edits rules_, carry_ and names_ in place; those three are declared before dialog_ so
// they exist when it is built from them.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // Replaces the stored rules and shows the dialog, which picks them up on showing; the tests rely
  // on this when they reopen the same dialog.
  void Open(const ConversionRules& rules) {
    rules_ = rules;
    dialog_.show();
  }
  // The selectors by their place in the grid.
  QComboBox* All(TargetField field) { return Pick(dialog_.AllLayersSelectors(), field); }
  QComboBox* PairGroup() { return dialog_.PairGroupSelector(); }
  QComboBox* Pair(int row, TargetField field) { return Pick(dialog_.PairRowSelectors(row), field); }
  // Each grid cell is a group selector and a layer selector side by side; field chooses which of
  // the two.
  static QComboBox* Pick(const SettingsDialog::SelectorPair& pair, TargetField field) {
    return field == TargetField::Group ? pair.group : pair.layer;
  }
  static std::u16string Shown(QComboBox* box) { return ToText(box->currentText()); }
  static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Turns the mouse wheel one notch down over a selector; true when the selector took
  // the turn, false when it passed it on to the dialog around it, which then scrolls.
  static bool WheelDown(QComboBox* box) {
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // An angle delta of -120 is one standard notch toward the user, that is, downward.
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    // A Qt event starts out accepted and a widget that ignores it clears the flag, which is how a
    // passed-on turn shows up here.
    return wheel.isAccepted();
  }
  // Answers the next file dialog with path.
  static void ChooseFile(ModalAnswerer& answerer, const QString& path) {
    // Registers the answer before the click that opens the chooser; the lambda runs once the
    // chooser is up.
    answerer.OnOtherModal([path](QWidget* modal) {
      auto* chooser = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(chooser, nullptr);
      // Typed into the name field, as a user does: selectFile leaves a field that has the
      // focus as it was.
      auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(path);
      static_cast<QDialog*>(chooser)->accept();
    });
  }

  ConversionRules rules_;
  bool carry_ = false;
  NameRuleChoice names_;
  SettingsDialog dialog_{rules_, carry_, names_};
};

TEST_F(SettingsDialogTest, SelectorsShowEveryTableAndOkStoresAllOfThem) {
  const ConversionRules original = PatternedRules();
  Open(original);

  EXPECT_TRUE(dialog_.ModeButton(ByGroupAndLayer)->isChecked());
  EXPECT_EQ(Shown(All(TargetField::Group)), RuleValueText(original.allRule.lgrp));
  EXPECT_EQ(Shown(All(TargetField::Layer)), RuleValueText(original.allRule.lay));
  EXPECT_EQ(Shown(dialog_.GroupSelectors(0).group), RuleValueText(original.groupRules[0].lgrp));
  EXPECT_EQ(Shown(dialog_.GroupSelectors(15).layer), RuleValueText(original.groupRules[15].lay));
  EXPECT_EQ(Shown(dialog_.LayerSelectors(0).group), RuleValueText(original.layerRules[0].lgrp));
  EXPECT_EQ(Shown(dialog_.LayerSelectors(15).layer), RuleValueText(original.layerRules[15].lay));
  EXPECT_EQ(Shown(PairGroup()), u"０");
  EXPECT_EQ(Shown(Pair(0, TargetField::Group)), RuleValueText(original.pairRules[0].lgrp));
  EXPECT_EQ(Shown(Pair(15, TargetField::Layer)), RuleValueText(original.pairRules[15].lay));

  // Group 15 switches the sixteen pair rows to pairRules 0xF0..0xFF: row r of group g is entry
  // g*16 + r.
  PickItem(PairGroup(), 15);
  EXPECT_EQ(Shown(Pair(0, TargetField::Group)), RuleValueText(original.pairRules[0xF0].lgrp));
  EXPECT_EQ(Shown(Pair(15, TargetField::Layer)), RuleValueText(original.pairRules[0xFF].lay));

  Click(dialog_.OkButton());
  EXPECT_FALSE(dialog_.isVisible());
  // OK with nothing changed stores rules equal to those put in, so every table round-trips through
  // the selectors.
  EXPECT_EQ(rules_, original);
}

TEST_F(SettingsDialogTest, TheCarryCheckBoxShowsTheOptionAndOkStoresIt) {
  QCheckBox* box = dialog_.CarryBox();
  EXPECT_EQ(box->text(), QStringLiteral("レイヤ名・縮尺も移動する"));
  // Both starting values are tried, so the click is seen to toggle either way and OK to store the
  // toggled value.
  for (const bool stored : {true, false}) {
    carry_ = stored;
    Open(ConversionRules{});
    EXPECT_EQ(box->isChecked(), stored);
    Click(dialog_.CarryBox());
    Click(dialog_.OkButton());
    EXPECT_EQ(carry_, !stored);
  }
}

TEST_F(SettingsDialogTest, EveryWayOfCancellingLeavesTheRules) {
  const std::vector<std::pair<const char*, std::function<void(SettingsDialog&)>>> ways = {
      {"Cancel button", [](SettingsDialog& d) { QTest::mouseClick(d.CancelButton(), Qt::LeftButton); }},
      {"Escape key", [](SettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](SettingsDialog& d) { d.close(); }},
  };
  for (const auto& [way, cancel] : ways) {
    SCOPED_TRACE(way);
    ConversionRules original;
    // Pair 0x50 is row 0 of group 5, set to group 1 layer 2, which the reopened dialog must show
    // as １ and ２.
    original.pairRules[0x50] = {1, 2};
    Open(original);
    PickItem(PairGroup(), 5);
    PickItem(Pair(0, TargetField::Layer), 8);
    PickItem(All(TargetField::Group), 3);
    // Every kind of edit, the carry option included, is made before cancelling, so none of them
    // may leak into the stored values.
    Click(dialog_.CarryBox());
    cancel(dialog_);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(rules_, original);
    EXPECT_FALSE(carry_);

    dialog_.show();  // reopens on the unchanged rules
    EXPECT_EQ(Shown(PairGroup()), u"０");
    // The all-layers group was set to index 3 before cancelling; the reopened dialog shows the
    // default 無 again.
    EXPECT_EQ(Shown(All(TargetField::Group)), u"無");
    PickItem(PairGroup(), 5);
    EXPECT_EQ(Shown(Pair(0, TargetField::Group)), u"１");
    EXPECT_EQ(Shown(Pair(0, TargetField::Layer)), u"２");
    dialog_.reject();
  }
}

TEST_F(SettingsDialogTest, ResetAfterYesClearsEverySelectorButNotTheMode) {
  const ConversionRules original = PatternedRules();
  Open(original);
  PickItem(PairGroup(), 5);
  ModalAnswerer answerer;

  // Answering No must change nothing, not even the pair group picked before.
  answerer.QueueAnswer(QMessageBox::No);
  Click(dialog_.ResetButton());
  EXPECT_EQ(Shown(All(TargetField::Group)), RuleValueText(original.allRule.lgrp));
  EXPECT_EQ(Shown(PairGroup()), u"５");

  answerer.QueueAnswer(QMessageBox::Yes);
  Click(dialog_.ResetButton());
  ASSERT_EQ(answerer.texts().size(), 2u);
  EXPECT_EQ(answerer.texts()[1], QStringLiteral("設定内容を初期化します。よろしいですか？"));
  EXPECT_EQ(answerer.titles()[1], QStringLiteral("Stratomat"));
  // Yes puts every combo box on the dialog back to index 0, the pair group selector included.
  for (QComboBox* box : dialog_.findChildren<QComboBox*>()) EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(rules_, original) << "nothing is stored before OK";

  // Index n stands for value n-1 and index 0 for -1: picking index 2 gives layer 1, and with the
  // group left at index 0 the row stores {-1, 1}.
  PickItem(Pair(0, TargetField::Layer), 2);  // "１", now in group 0
  Click(dialog_.OkButton());
  EXPECT_EQ(rules_.mode, ByGroupAndLayer);
  EXPECT_EQ(rules_.allRule, LayerTarget{});
  EXPECT_EQ(rules_.pairRules[0x00], (LayerTarget{-1, 1}));
  for (int k = 0x50; k <= 0x5F; ++k) EXPECT_EQ(rules_.pairRules[k], LayerTarget{}) << k;
}

TEST_F(SettingsDialogTest, RadioButtonsChooseTheModeAndKeepEveryTable) {
  const ConversionRules original = PatternedRules();
  // Listed in the order of the dialog's four mode buttons, so button i yields modes[i].
  const ConversionMode modes[] = {AllLayers, ByLayerGroup, ByLayer, ByGroupAndLayer};
  for (int button = 0; button < 4; ++button) {
    SCOPED_TRACE(button);
    Open(original);
    Click(dialog_.ModeButton(button));
    Click(dialog_.OkButton());
    ConversionRules expected = original;
    expected.mode = modes[button];
    // Only the mode may differ from what was put in; every table is kept whatever mode is chosen.
    EXPECT_EQ(rules_, expected);
  }
}

TEST_F(SettingsDialogTest, RowsHaveColumnHeadingsAndSelectorsSayWhatTheyMove) {
  Open(ConversionRules{});
  int groupHeadings = 0, layerHeadings = 0;
  for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
    groupHeadings += label->text() == QStringLiteral("グループ");
    layerHeadings += label->text() == QStringLiteral("レイヤ");
  }
  EXPECT_EQ(groupHeadings, 6) << "two columns in each of the three blocks of rows";
  EXPECT_EQ(layerHeadings, 6);
  for (const QComboBox* box : {dialog_.GroupSelectors(2).group, dialog_.LayerSelectors(0).layer,
                               dialog_.PairRowSelectors(15).group, dialog_.AllLayersSelectors().layer}) {
    EXPECT_FALSE(box->toolTip().isEmpty());
  }
  // The tooltip names the selector's own row, here layer group ２.
  EXPECT_TRUE(dialog_.GroupSelectors(2).group->toolTip().contains(QStringLiteral("レイヤグループ２")));
}

TEST_F(SettingsDialogTest, TheDialogNeverOpensLargerThanItsScreenAndKeepsItsSize) {
  // A stored size larger than any screen must be cut down on opening.
  dialog_.SetStoredSize(QSize(5000, 5000));
  Open(ConversionRules{});
  const QRect screen = dialog_.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(dialog_.frameGeometry())) << "OK must stay on the screen";
  dialog_.resize(520, 400);
  dialog_.reject();
  // Closing, even by cancel, records the size the dialog was left at, and the next opening uses
  // it.
  EXPECT_EQ(dialog_.StoredSize(), QSize(520, 400));
  Open(ConversionRules{});
  EXPECT_EQ(dialog_.size(), QSize(520, 400));
}

TEST_F(SettingsDialogTest, TheWheelScrollsPastSelectorsUntilOneIsClicked) {
  Open(ConversionRules{});
  dialog_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  QComboBox* box = Pair(0, TargetField::Layer);
  // With StrongFocus a selector takes the focus from a click or Tab but never from the wheel.
  EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << "the wheel alone gives no focus";

  EXPECT_FALSE(WheelDown(box)) << "passed on, so the dialog scrolls";
  EXPECT_EQ(box->currentIndex(), 0) << "an untouched selector keeps its value";

  // Gives the focus as a click would, without the click opening the list.
  box->setFocus(Qt::MouseFocusReason);  // as a click would
  ASSERT_TRUE(box->hasFocus());
  EXPECT_TRUE(WheelDown(box));
  EXPECT_EQ(box->currentIndex(), 1);
}

// An arrow key on a row's kind (the picker has the focus after a click) walks it through
// the kinds; the target the row had must not be lost on the way, and a wheel turning
// over the table on its way elsewhere changes no row.
TEST_F(SettingsDialogTest, ArrowKeysOnARowsKindKeepItsTargetAndTheWheelPassesItBy) {
  // One name row whose target is {2, 3}; it starts as a layer row.
  names_.table.layers.push_back({u"", u"寸法", {2, 3}, u"", 1});
  Open(ConversionRules{});
  dialog_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  QTableWidget* table = dialog_.NamePanel()->Table();
  const auto picker = [&](NameColumn column) { return qobject_cast<QComboBox*>(table->cellWidget(0, column)); };
  const auto row = [&] { return dialog_.NamePanel()->Editor().Rows().at(0); };

  EXPECT_FALSE(WheelDown(picker(kNameKind)));
  EXPECT_EQ(row().kind, NameRowKind::Layer);

  picker(kNameKind)->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(picker(kNameKind), Qt::Key_Down);
  EXPECT_EQ(row().kind, NameRowKind::Group);
  // Seen as a group row, the layer target has no entry, so the target picker rests on index 0.
  EXPECT_EQ(picker(kNameTarget)->currentIndex(), 0) << "a layer code is no group";
  ASSERT_TRUE(picker(kNameKind)->hasFocus()) << "the next key goes on where this one went";
  QTest::keyClick(picker(kNameKind), Qt::Key_Up);
  EXPECT_EQ(row().kind, NameRowKind::Layer);
  // Back as a layer row, the target is the one it had, 0x23 for group 2 layer 3, not the index 0
  // the group view showed.
  EXPECT_EQ(row().target, 0x23);
  EXPECT_EQ(Shown(picker(kNameTarget)), u"2-3");
  QTest::mouseClick(dialog_.OkButton(), Qt::LeftButton);
  ASSERT_EQ(names_.table.layers.size(), 1u);
  EXPECT_EQ(names_.table.layers[0].target, (LayerTarget{2, 3}));
}

TEST_F(SettingsDialogTest, TheDialogCanBeResized) {
  Open(ConversionRules{});
  EXPECT_GE(dialog_.width(), 497);
  EXPECT_LT(dialog_.minimumWidth(), dialog_.maximumWidth());
  EXPECT_LT(dialog_.minimumHeight(), 334);
  dialog_.resize(700, 700);
  EXPECT_EQ(dialog_.size(), QSize(700, 700));
  QScrollArea* scroll = dialog_.RuleArea();
  // Growing the dialog gives the added height to the rule area.
  EXPECT_GT(scroll->height(), 334) << "the rules take the room";
}

TEST_F(SettingsDialogTest, ARuleSetSavedToAFileLoadsBackAndWorksAsASettingsFile) {
  testing::TempDir dir;
  const QString path = QString::fromStdString((dir.path() / "rules.dat").string());
  const ConversionRules patterned = PatternedRules();
  Open(patterned);
  PickItem(PairGroup(), 3);
  // Group 3, row 4, index 9: pairRules[0x34] gets layer 8, shown on screen only until OK.
  PickItem(Pair(4, TargetField::Layer), 9);  // shown but not yet stored: it is saved as well
  ConversionRules onScreen = patterned;
  onScreen.pairRules[0x34].lay = 8;
  {
    ModalAnswerer answerer;
    ChooseFile(answerer, path);
    // Saving writes what the selectors show now, not rules_, which is why onScreen carries the
    // pick.
    Click(dialog_.SaveRulesButton());
  }
  Settings saved;
  // The saved rule set loads through the ordinary settings loader, so it is a settings file.
  ASSERT_EQ(LoadSettings(ToText(path), saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules, onScreen);
  const Bytes file = testing::ReadBytes(dir.path() / "rules.dat");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 595) << "the settings file's own form";
  EXPECT_EQ(rules_, patterned) << "saving a rule set is not OK";

  dialog_.reject();
  Open(ConversionRules{});
  {
    ModalAnswerer answerer;
    ChooseFile(answerer, path);
    Click(dialog_.LoadRulesButton());
  }
  EXPECT_EQ(Shown(All(TargetField::Group)), RuleValueText(onScreen.allRule.lgrp));
  EXPECT_EQ(rules_, ConversionRules{}) << "loading shows the rules; OK stores them";
  Click(dialog_.OkButton());
  EXPECT_EQ(rules_, onScreen);
}

}  // namespace
}  // namespace stratomat
