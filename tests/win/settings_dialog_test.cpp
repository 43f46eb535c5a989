/*
 * Drives the 変換設定 dialog through the main-window fixture. Each test opens the dialog and acts on
 * its selectors and buttons from a timer callback running inside the dialog's modal loop. It then
 * checks the rules the window holds and what reached the settings file and the options file.
 * Together the tests cover OK storing at once, every way of cancelling, wheel handling, saving,
 * opening and resetting rule sets, and the Alt mnemonic.
 */
#include <gtest/gtest.h>

#include "ui/rule_grid.h"
#include "ui/window_options.h"
#include "win/main_window_fixture.h"

namespace stratomat::win::testing {
namespace {

// Opens 変換設定 from the main window; `inside` runs while the dialog is up and must end it.
void WithSettingsDialog(MainWindow& window, const std::function<void(SettingsDialog&)>& inside) {
  bool ran = false;
  // The dialog is modal, so the Click below returns only once the dialog ends; this callback runs
  // inside its loop and must close it, or Click never returns.
  Soon([&] {
    ran = true;
    inside(window.settingsDialog());
  });
  Click(window.settingsButton());
  // ran stays false if the dialog ended or never entered its loop before the timer fired.
  EXPECT_TRUE(ran);
}

TEST_F(MainWindowTest, SettingsDialogStoresWhatWasChosenOnOkAndSavesItAtOnce) {
  StoreFoldersAndRule({-1, -1});
  auto window = Start();
  WithSettingsDialog(*window, [](SettingsDialog& dialog) {
    // A value chosen in a table also selects that table's mode.
    Choose(dialog.selector(ByLayer, 3, TargetField::Layer), 6);
    EXPECT_TRUE(dialog.modeButton(ByLayer).Checked());
    EXPECT_FALSE(dialog.modeButton(AllLayers).Checked());
    // The 1:1 rows of group 2 survive a look at group A.
    Choose(dialog.pairGroupSelector(), 2);
    // Row 3 of pair group 2 is pair code 0x23, the entry checked after OK.
    Choose(dialog.selector(ByGroupAndLayer, 3, TargetField::Layer), 6);
    Choose(dialog.pairGroupSelector(), 10);
    // Group 10 has no choice of its own in row 3, so it shows index 0; returning to group 2 must
    // show 6 again.
    EXPECT_EQ(dialog.selector(ByGroupAndLayer, 3, TargetField::Layer).Selected(), 0);
    Choose(dialog.pairGroupSelector(), 2);
    EXPECT_EQ(dialog.selector(ByGroupAndLayer, 3, TargetField::Layer).Selected(), 6);
    // Back to the mode wanted; the other tables keep what they show.
    Click(dialog.modeButton(ByLayer));
    // BM_SETCHECK sends no notification; the box's state is read when OK is pressed.
    SendMessageW(dialog.carryBox().hwnd(), BM_SETCHECK, BST_CHECKED, 0);
    Click(dialog.okButton());
  });

  EXPECT_EQ(window->Rules().mode, ByLayer);
  EXPECT_EQ(window->Rules().layerRules[3], (LayerTarget{-1, 5}));
  EXPECT_EQ(window->Rules().pairRules[0x23], (LayerTarget{-1, 5}));
  Settings saved;
  ASSERT_EQ(LoadSettings(Files().settingsFile, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules, window->Rules());
  EXPECT_TRUE(LoadWindowOptions(OptionsFileBeside(Files().settingsFile)).carryLayerSettings);
}

// Escape, Cancel and the close box all leave the rules as they were; Enter is OK.
TEST_F(MainWindowTest, SettingsDialogKeysEscapeCancelsAndEnterStores) {
  StoreFoldersAndRule({2, 5});
  auto window = Start();
  const ConversionRules before = window->Rules();
  // way 0 presses Escape while OK has the focus, way 1 clicks Cancel, and way 2 posts WM_CLOSE as
  // the close box does.
  for (const int way : {0, 1, 2}) {
    WithSettingsDialog(*window, [way](SettingsDialog& dialog) {
      Choose(dialog.selector(AllLayers, 0, TargetField::Group), 9);
      if (way == 0) {
        SetFocus(dialog.okButton().hwnd());
        PressKey(VK_ESCAPE);
      } else if (way == 1) {
        Click(dialog.cancelButton());
      } else {
        PostMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
      }
    });
    EXPECT_EQ(window->Rules(), before) << "way " << way;
  }
  WithSettingsDialog(*window, [](SettingsDialog& dialog) {
    Choose(dialog.selector(AllLayers, 0, TargetField::Group), 9);
    SetFocus(dialog.okButton().hwnd());
    PressKey(VK_RETURN);
  });
  // Index 9 gives group 8; the layer keeps the 5 that StoreFoldersAndRule stored.
  EXPECT_EQ(window->Rules().allRule, (LayerTarget{8, 5}));
}

TEST_F(MainWindowTest, SettingsDialogWheelScrollsPastSelectorsUntilOneIsFocused) {
  StoreFoldersAndRule({-1, -1});
  auto window = Start();
  WithSettingsDialog(*window, [](SettingsDialog& dialog) {
    DropDownList& selector = dialog.selector(ByLayerGroup, 0, TargetField::Group);
    SetFocus(dialog.okButton().hwnd());
    const int offset = dialog.panel().Offset();
    // A negative delta scrolls down; without focus the wheel moves the panel, not the selector's
    // value.
    SendMessageW(selector.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(selector.Selected(), 0);
    EXPECT_GT(dialog.panel().Offset(), offset);
    SetFocus(selector.hwnd());
    // Once the selector has the focus, the same wheel step moves its selection from 0 to 1.
    SendMessageW(selector.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(selector.Selected(), 1);
    Click(dialog.cancelButton());
  });
}

TEST_F(MainWindowTest, SettingsDialogSavesAndOpensRuleSetsAndResetsOnlyWhenAsked) {
  StoreFoldersAndRule({-1, -1});
  auto window = Start();
  const fs::path ruleSet = temp_.path() / "rules.dat";
  prompts_.file = Text(ruleSet);
  WithSettingsDialog(*window, [&](SettingsDialog& dialog) {
    Choose(dialog.selector(ByLayerGroup, 4, TargetField::Group), 3);
    Click(dialog.saveButton());
    // The next reset asks a question answered no, so the choice of 3 stays.
    prompts_.yes = false;
    Click(dialog.resetButton());
    EXPECT_EQ(dialog.selector(ByLayerGroup, 4, TargetField::Group).Selected(), 3);
    prompts_.yes = true;
    Click(dialog.resetButton());
    EXPECT_EQ(dialog.selector(ByLayerGroup, 4, TargetField::Group).Selected(), 0);
    // Loading reads prompts_.file, the file saved above, bringing the 3 back.
    Click(dialog.loadButton());
    EXPECT_EQ(dialog.selector(ByLayerGroup, 4, TargetField::Group).Selected(), 3);
    Click(dialog.cancelButton());
  });
  Settings saved;
  ASSERT_EQ(LoadSettings(Text(ruleSet), saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules.groupRules[4], (LayerTarget{2, -1}));
  EXPECT_EQ(saved.rules.mode, ByLayerGroup);
  // The dialog was cancelled, so neither the save, the reset nor the load reached the window's
  // rules.
  EXPECT_EQ(window->Rules(), ConversionRules{});

  // A file that is no rule set is refused with a message, and nothing changes.
  WriteBytes(ruleSet, B("not a rule set"));
  WithSettingsDialog(*window, [&](SettingsDialog& dialog) {
    const std::size_t before = prompts_.messages.size();
    Click(dialog.loadButton());
    // Exactly one message for the refused file.
    EXPECT_EQ(prompts_.messages.size(), before + 1);
    Click(dialog.cancelButton());
  });
}

}  // namespace
}  // namespace stratomat::win::testing

namespace stratomat::win::testing {
namespace {

// Alt+S (変換設定(&S)) opens the dialog from the keyboard, as the mnemonic says.
TEST_F(MainWindowTest, AltAndTheUnderlinedLetterPressesTheButton) {
  StoreFoldersAndRule({-1, -1});
  auto window = Start();
  bool opened = false;
  Soon([&] {
    opened = IsWindowVisible(window->settingsDialog().hwnd()) != FALSE;
    Click(window->settingsDialog().cancelButton());
  }, 200);
  SetForegroundWindow(window->hwnd());
  SetFocus(window->fileList().hwnd());
  // Bit 29 of lParam marks Alt as held and the low bits give a repeat count of 1. The
  // WM_SYSKEYDOWN and WM_SYSCHAR pair is what a real Alt+S produces.
  PostMessageW(window->fileList().hwnd(), WM_SYSKEYDOWN, 'S', 1 | (1 << 29));
  PostMessageW(window->fileList().hwnd(), WM_SYSCHAR, 's', 1 | (1 << 29));
  EXPECT_TRUE(PumpUntil([&] { return opened; }, 5000));
}

}  // namespace
}  // namespace stratomat::win::testing
