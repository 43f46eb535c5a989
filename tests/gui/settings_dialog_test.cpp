#include "gui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "app/settings.h"
#include "gui/gui_test_support.h"
#include "gui/qt_text.h"
#include "rules/conversion_rules.h"
#include "support/test_support.h"
#include "util/text.h"

namespace stratomat {
namespace {

using testing::ModalAnswerer;
using testing::PickItem;

// Every table filled with values -1..15 that differ from entry to entry.
ConversionRules PatternedRules() {
  ConversionRules rules;
  rules.mode = ByGroupAndLayer;
  rules.allRule = {1, 2};
  for (int i = 0; i < 16; ++i) {
    rules.groupRules[i] = {i, 15 - i};
    rules.layerRules[i] = {(i + 3) % 16, i % 2 == 0 ? -1 : i};
  }
  for (int k = 0; k < 256; ++k) rules.pairRules[k] = {(k / 16 + k) % 17 - 1, k % 17 - 1};
  return rules;
}

class SettingsDialogTest : public ::testing::Test {
 protected:
  void Open(const ConversionRules& rules) {
    rules_ = rules;
    dialog_.show();
  }
  QComboBox* Box(int number) {
    return dialog_.findChild<QComboBox*>(QStringLiteral("ComboBox") + ToQString(IntToText(number)));
  }
  std::u16string Shown(int number) { return ToText(Box(number)->currentText()); }
  void Click(const char* name) {
    QTest::mouseClick(dialog_.findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton);
  }
  // Turns the mouse wheel one notch down over a selector; true when the selector took
  // the turn, false when it passed it on to the dialog around it, which then scrolls.
  static bool WheelDown(QComboBox* box) {
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    return wheel.isAccepted();
  }
  // Answers the next file dialog with path.
  static void ChooseFile(ModalAnswerer& answerer, const QString& path) {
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
  // The selectors of row k of the 1:1 block.
  static int PairGroupBox(int k) { return 2 * k + 68; }
  static int PairLayerBox(int k) { return 2 * k + 69; }

  ConversionRules rules_;
  bool carry_ = false;
  SettingsDialog dialog_{rules_, carry_};
};

TEST_F(SettingsDialogTest, SelectorsShowEveryTableAndOkStoresAllOfThem) {
  const ConversionRules original = PatternedRules();
  Open(original);

  EXPECT_TRUE(dialog_.findChild<QRadioButton*>(QStringLiteral("RadioButton4"))->isChecked());
  EXPECT_EQ(Shown(1), RuleValueText(original.allRule.lgrp));
  EXPECT_EQ(Shown(2), RuleValueText(original.allRule.lay));
  EXPECT_EQ(Shown(3), RuleValueText(original.groupRules[0].lgrp));
  EXPECT_EQ(Shown(34), RuleValueText(original.groupRules[15].lay));
  EXPECT_EQ(Shown(35), RuleValueText(original.layerRules[0].lgrp));
  EXPECT_EQ(Shown(66), RuleValueText(original.layerRules[15].lay));
  EXPECT_EQ(Shown(67), u"０");
  EXPECT_EQ(Shown(PairGroupBox(0)), RuleValueText(original.pairRules[0].lgrp));
  EXPECT_EQ(Shown(PairLayerBox(15)), RuleValueText(original.pairRules[15].lay));

  PickItem(Box(67), 15);
  EXPECT_EQ(Shown(PairGroupBox(0)), RuleValueText(original.pairRules[0xF0].lgrp));
  EXPECT_EQ(Shown(PairLayerBox(15)), RuleValueText(original.pairRules[0xFF].lay));

  Click("Button1");
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(rules_, original);
}

TEST_F(SettingsDialogTest, TheCarryCheckBoxShowsTheOptionAndOkStoresIt) {
  auto* box = dialog_.findChild<QCheckBox*>(QStringLiteral("CarryLayerSettingsBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("レイヤ名・縮尺も移動する"));
  for (const bool stored : {true, false}) {
    carry_ = stored;
    Open(ConversionRules{});
    EXPECT_EQ(box->isChecked(), stored);
    Click("CarryLayerSettingsBox");
    Click("Button1");
    EXPECT_EQ(carry_, !stored);
  }
}

TEST_F(SettingsDialogTest, OkWithoutEditsRepairsOnlyDamagedValues) {
  ConversionRules damaged = PatternedRules();
  damaged.mode = 7;
  damaged.allRule = {20, 3};
  damaged.groupRules[2] = {-3, 4};
  damaged.pairRules[0x5A] = {16, 2};
  Open(damaged);
  Click("Button1");

  ConversionRules expected = damaged;
  expected.mode = AllLayers;
  expected.allRule = {-1, 3};
  expected.groupRules[2] = {-1, 4};
  expected.pairRules[0x5A] = {-1, 2};
  EXPECT_EQ(rules_, expected);
}

TEST_F(SettingsDialogTest, PairRowsKeepTheirValuesAcrossGroupSwitches) {
  Open(ConversionRules{});
  PickItem(Box(67), 2);
  PickItem(Box(PairLayerBox(3)), 6);  // "５"
  PickItem(Box(67), 10);
  EXPECT_EQ(Shown(PairLayerBox(3)), u"無");
  PickItem(Box(67), 2);
  EXPECT_EQ(Shown(PairLayerBox(3)), u"５");

  Click("Button1");
  EXPECT_EQ(rules_.pairRules[0x23], (LayerTarget{-1, 5}));
}

TEST_F(SettingsDialogTest, EveryWayOfCancellingLeavesTheRules) {
  const std::vector<std::pair<const char*, std::function<void(SettingsDialog&)>>> ways = {
      {"Cancel button",
       [](SettingsDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("Button2"), Qt::LeftButton); }},
      {"Escape key", [](SettingsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close box", [](SettingsDialog& d) { d.close(); }},
  };
  for (const auto& [way, cancel] : ways) {
    SCOPED_TRACE(way);
    ConversionRules original;
    original.pairRules[0x50] = {1, 2};
    Open(original);
    PickItem(Box(67), 5);
    PickItem(Box(PairLayerBox(0)), 8);
    PickItem(Box(1), 3);
    Click("CarryLayerSettingsBox");
    cancel(dialog_);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(rules_, original);
    EXPECT_FALSE(carry_);

    dialog_.show();  // reopens on the unchanged rules
    EXPECT_EQ(Shown(67), u"０");
    EXPECT_EQ(Shown(1), u"無");
    PickItem(Box(67), 5);
    EXPECT_EQ(Shown(PairGroupBox(0)), u"１");
    EXPECT_EQ(Shown(PairLayerBox(0)), u"２");
    dialog_.reject();
  }
}

TEST_F(SettingsDialogTest, ResetAfterYesClearsEverySelectorButNotTheMode) {
  const ConversionRules original = PatternedRules();
  Open(original);
  PickItem(Box(67), 5);
  ModalAnswerer answerer;

  answerer.QueueAnswer(QMessageBox::No);
  Click("Button3");
  EXPECT_EQ(Shown(1), RuleValueText(original.allRule.lgrp));
  EXPECT_EQ(Shown(67), u"５");

  answerer.QueueAnswer(QMessageBox::Yes);
  Click("Button3");
  ASSERT_EQ(answerer.texts().size(), 2u);
  EXPECT_EQ(answerer.texts()[1], QStringLiteral("設定内容を初期化します。よろしいですか？"));
  EXPECT_EQ(answerer.titles()[1], QStringLiteral("Stratomat"));
  for (int number = 1; number <= 99; ++number) EXPECT_EQ(Box(number)->currentIndex(), 0) << number;
  EXPECT_EQ(rules_, original) << "nothing is stored before OK";

  PickItem(Box(PairLayerBox(0)), 2);  // "１", now in group 0
  Click("Button1");
  EXPECT_EQ(rules_.mode, ByGroupAndLayer);
  EXPECT_EQ(rules_.allRule, LayerTarget{});
  EXPECT_EQ(rules_.pairRules[0x00], (LayerTarget{-1, 1}));
  for (int k = 0x50; k <= 0x5F; ++k) EXPECT_EQ(rules_.pairRules[k], LayerTarget{}) << k;
}

TEST_F(SettingsDialogTest, RadioButtonsChooseTheModeAndKeepEveryTable) {
  const ConversionRules original = PatternedRules();
  const ConversionMode modes[] = {AllLayers, ByLayerGroup, ByLayer, ByGroupAndLayer};
  for (int button = 0; button < 4; ++button) {
    SCOPED_TRACE(button);
    Open(original);
    Click(("RadioButton" + std::to_string(button + 1)).c_str());
    Click("Button1");
    ConversionRules expected = original;
    expected.mode = modes[button];
    EXPECT_EQ(rules_, expected);
  }
}

TEST_F(SettingsDialogTest, SelectorsAreReachedThroughTheirTables) {
  Open(PatternedRules());
  const struct {
    QComboBox* box;
    int number;
  } selectors[] = {
      {dialog_.AllLayersSelectors().group, 1},  {dialog_.AllLayersSelectors().layer, 2},
      {dialog_.GroupSelectors(0).group, 3},     {dialog_.GroupSelectors(15).layer, 34},
      {dialog_.LayerSelectors(0).group, 35},    {dialog_.LayerSelectors(15).layer, 66},
      {dialog_.PairGroupSelector(), 67},        {dialog_.PairRowSelectors(0).group, 68},
      {dialog_.PairRowSelectors(15).layer, 99},
  };
  for (const auto& selector : selectors) EXPECT_EQ(selector.box, Box(selector.number)) << selector.number;
}

TEST_F(SettingsDialogTest, TheWheelScrollsPastSelectorsUntilOneIsClicked) {
  Open(ConversionRules{});
  dialog_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  QComboBox* box = Box(PairLayerBox(0));
  EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << "the wheel alone gives no focus";

  EXPECT_FALSE(WheelDown(box)) << "passed on, so the dialog scrolls";
  EXPECT_EQ(box->currentIndex(), 0) << "an untouched selector keeps its value";

  box->setFocus(Qt::MouseFocusReason);  // as a click would
  ASSERT_TRUE(box->hasFocus());
  EXPECT_TRUE(WheelDown(box));
  EXPECT_EQ(box->currentIndex(), 1);
}

TEST_F(SettingsDialogTest, TheDialogCanBeResized) {
  Open(ConversionRules{});
  EXPECT_GE(dialog_.width(), 497);
  EXPECT_LT(dialog_.minimumWidth(), dialog_.maximumWidth());
  EXPECT_LT(dialog_.minimumHeight(), 334);
  dialog_.resize(700, 700);
  EXPECT_EQ(dialog_.size(), QSize(700, 700));
  auto* scroll = dialog_.findChild<QScrollArea*>("ScrollBox1");
  EXPECT_GT(scroll->height(), 334) << "the rules take the room";
}

TEST_F(SettingsDialogTest, ARuleSetSavedToAFileLoadsBackAndWorksAsASettingsFile) {
  testing::TempDir dir;
  const QString path = QString::fromStdString((dir.path() / "rules.dat").string());
  const ConversionRules patterned = PatternedRules();
  Open(patterned);
  PickItem(Box(67), 3);
  PickItem(Box(PairLayerBox(4)), 9);  // shown but not yet stored: it is saved as well
  ConversionRules onScreen = patterned;
  onScreen.pairRules[0x34].lay = 8;
  {
    ModalAnswerer answerer;
    ChooseFile(answerer, path);
    Click("SaveRulesButton");
  }
  Settings saved;
  LoadSettings(ToText(path), saved);
  EXPECT_EQ(saved.rules, onScreen);
  const Bytes file = testing::ReadBytes(dir.path() / "rules.dat");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 595) << "the settings file's own form";
  EXPECT_EQ(rules_, patterned) << "saving a rule set is not OK";

  dialog_.reject();
  Open(ConversionRules{});
  {
    ModalAnswerer answerer;
    ChooseFile(answerer, path);
    Click("LoadRulesButton");
  }
  EXPECT_EQ(Shown(1), RuleValueText(onScreen.allRule.lgrp));
  EXPECT_EQ(rules_, ConversionRules{}) << "loading shows the rules; OK stores them";
  Click("Button1");
  EXPECT_EQ(rules_, onScreen);
}

TEST_F(SettingsDialogTest, AFileThatIsNoRuleSetIsRefusedAndTheSelectorsStay) {
  testing::TempDir dir;
  testing::WriteBytes(dir.path() / "plan.jww", testing::B("JwwData. not a settings file"));
  const ConversionRules patterned = PatternedRules();
  Open(patterned);
  ModalAnswerer answerer;
  ChooseFile(answerer, QString::fromStdString((dir.path() / "plan.jww").string()));
  Click("LoadRulesButton");
  ASSERT_EQ(answerer.texts().size(), 1u);
  EXPECT_TRUE(answerer.texts()[0].startsWith(QStringLiteral("変換ルールのファイルではないため、開きませんでした。")))
      << answerer.texts()[0].toStdString();
  Click("Button1");
  EXPECT_EQ(rules_, patterned);
}

}  // namespace
}  // namespace stratomat
