#include <gtest/gtest.h>

#include <algorithm>

#include "app/file_summary.h"
#include "support/one_line_drawings.h"
#include "texts/texts_en.h"
#include "ui/window_options.h"
#include "util/text.h"
#include "win/inventory_window.h"
#include "win/main_window_fixture.h"
#include "win/preview_window.h"
#include "win/wide_text.h"

namespace stratomat::win::testing {
namespace {

using stratomat::testing::Utf8;
using stratomat::testing::WriteJwwWithNamedLayers;

template <typename Shown>
Shown* ShownWindow(const char16_t* title) {
  HWND found = FindWindowW(nullptr, Wide(title).c_str());
  return found ? dynamic_cast<Shown*>(Window::From(found)) : nullptr;
}

// A row typed in as a user does: the name into its field, the target from its picker.
void AddRule(NameTablePanel& panel, const std::u16string& layerName, int layerCode) {
  Click(panel.addButton());
  ASSERT_GE(panel.list().Selected(), 0);
  panel.field(kNameLayer).Type(layerName);
  Choose(panel.targetPicker(), layerCode + 1);
}

int LayerOfTheLine(const fs::path& path) {
  FileSummary summary;
  SummaryFailure why;
  EXPECT_TRUE(SummarizeFile(FromFsPath(path), summary, &why)) << en::SummaryFailureText(why);
  const auto* found = std::find_if(std::begin(summary.attributesPerLayer), std::end(summary.attributesPerLayer),
                                   [](auto count) { return count > 0; });
  return static_cast<int>(found - std::begin(summary.attributesPerLayer));
}

void WithSettingsDialog(MainWindow& window, const std::function<void(SettingsDialog&)>& inside) {
  bool ran = false;
  Soon([&] {
    ran = true;
    inside(window.settingsDialog());
  });
  Click(window.settingsButton());
  EXPECT_TRUE(ran);
}

TEST_F(MainWindowTest, ANameTableEditedInTheDialogIsKeptBesideTheSettingsAndMovesEachFileByItsNames) {
  StoreFoldersAndRule({2, 5});  // the four modes' rules, kept while the fifth choice is chosen
  WriteJwwWithNamedLayers(src_ / "a.jww", {{0x0F, u"寸法"}});
  WriteJwwWithNamedLayers(src_ / "b.jww", {{0x28, u"寸法 "}});
  WriteJwwWithNamedLayers(src_ / "c.jww", {{0x33, u"家具"}});
  const fs::path exported = temp_.path() / "rules.csv";
  {
    auto window = Start();
    WithSettingsDialog(*window, [&](SettingsDialog& dialog) {
      NameTablePanel& panel = dialog.namePanel();
      AddRule(panel, u"寸法", 0x03);
      AddRule(panel, u"壁*", 0x01);
      EXPECT_TRUE(dialog.byNamesButton().Checked()) << "editing the table chooses it";
      EXPECT_FALSE(dialog.modeButton(AllLayers).Checked());
      EXPECT_EQ(panel.list().CellText(1, kNameTarget), u"0-1");
      // A row without its target is refused by OK, which names it.
      Click(panel.addButton());
      prompts_.messages.clear();
      Click(dialog.okButton());
      ASSERT_EQ(prompts_.messages.size(), 1u);
      EXPECT_NE(prompts_.messages[0].find(u"3行目"), std::u16string::npos) << Utf8(prompts_.messages[0]);
      Click(panel.removeButton());
      // Saved, removed, then read back from the CSV just written.
      prompts_.file = Text(exported);
      Click(panel.exportButton());
      panel.list().Select(0);
      Click(panel.removeButton());
      EXPECT_EQ(panel.list().Count(), 1);
      Click(panel.importButton());
      EXPECT_EQ(panel.list().Count(), 2);
      EXPECT_EQ(panel.list().CellText(0, kNameLayer), u"寸法");
      prompts_.messages.clear();
      Click(dialog.okButton());
      EXPECT_TRUE(prompts_.messages.empty()) << Utf8(prompts_.messages[0]);
    });
    EXPECT_TRUE(window->Names().chosen);
    EXPECT_TRUE(fs::exists(exported));
    EXPECT_TRUE(fs::exists(app_ / "stratomat_names.csv"));
    EXPECT_TRUE(LoadWindowOptions(OptionsFileBeside(Files().settingsFile)).byNames);

    SelectNames(window->fileList(), {u"a.jww", u"b.jww", u"c.jww"});
    std::vector<std::u16string> lines;
    Soon(
        [&] {
          auto* preview = ShownWindow<PreviewWindow>(texts::kPreviewTitle);
          ASSERT_NE(preview, nullptr);
          lines = preview->ShownLines();
          Click(preview->convertButton());
        },
        300);
    Click(window->previewButton());
    ASSERT_TRUE(PumpUntil([&] { return !window->RunInProgress() && !prompts_.summaries.empty(); }));
    const auto shown = [&](const std::u16string& text) {
      return std::any_of(lines.begin(), lines.end(),
                         [&](const std::u16string& line) { return line.find(text) != std::u16string::npos; });
    };
    EXPECT_TRUE(shown(u"0-F 寸法 → 0-3（規則 1）"));
    EXPECT_TRUE(shown(u"2-8 寸法 → 0-3（規則 1）"));
    EXPECT_TRUE(shown(u"3-3 家具：一致する規則がありません（移動しません）"));
    // Each drawing's own names decided: one name, numbered two ways, ends on one target.
    EXPECT_EQ(LayerOfTheLine(dst_ / "a.jww"), 0x03);
    EXPECT_EQ(LayerOfTheLine(dst_ / "b.jww"), 0x03);
    EXPECT_EQ(LayerOfTheLine(dst_ / "c.jww"), 0x33);

    std::vector<std::u16string> names;
    bool inventoryShown = false;
    // The files are read off the window's thread; the list comes when they are.
    std::function<void()> answer = [&] {
      auto* inventory = ShownWindow<InventoryWindow>(texts::kInventoryTitle);
      if (!inventory) return Soon(answer);
      inventoryShown = true;
      for (const std::u16string& line : inventory->ShownLines()) {
        if (line.find(u"|レイヤ|") != std::u16string::npos) names.push_back(line.substr(0, line.find(u'|')));
      }
      Click(inventory->closeButton());
    };
    Soon(answer);
    Click(window->inventoryButton());
    ASSERT_TRUE(PumpUntil([&] { return inventoryShown; }));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"家具", u"寸法"}));
  }
  auto window = Start();
  WithSettingsDialog(*window, [](SettingsDialog& dialog) {
    EXPECT_TRUE(dialog.byNamesButton().Checked()) << "the fifth choice survives a restart";
    EXPECT_EQ(dialog.namePanel().list().Count(), 2);
    Click(dialog.cancelButton());
  });
}

// Letters typed where the focus is, as the keyboard sends them.
void TypeChars(const std::u16string& text) {
  for (const char16_t c : text) PostMessageW(GetFocus(), WM_CHAR, c, 1);
}

// 移動先 holds 256 targets: typed whole, "2-3" is 2-3 (not the item its last letter jumps
// to), and Enter, which presses ＯＫ, keeps it; a target typed in part is no target, and
// ＯＫ names its row.
TEST_F(MainWindowTest, ATargetTypedWholeIsTheOneOkKeeps) {
  auto window = Start();
  WithSettingsDialog(*window, [&](SettingsDialog& dialog) {
    NameTablePanel& panel = dialog.namePanel();
    Click(panel.addButton());
    panel.field(kNameLayer).Type(u"寸法");
    panel.targetPicker().Focus();
    prompts_.messages.clear();
    TypeChars(u"2-");
    PressKey(VK_RETURN);
    Soon([&] {
      EXPECT_EQ(prompts_.messages.size(), 1u);
      EXPECT_NE(prompts_.messages.empty() ? std::u16string::npos : prompts_.messages[0].find(u"1行目：移動先を選んで"),
                std::u16string::npos);
      EXPECT_EQ(panel.list().CellText(0, kNameTarget), u"（未指定）");
      TypeChars(u"3");
      PressKey(VK_RETURN);
    });
  });
  ASSERT_EQ(window->Names().table.layers.size(), 1u);
  EXPECT_EQ(window->Names().table.layers[0].target, (LayerTarget{2, 3}));
  EXPECT_TRUE(window->Names().chosen);
}

}  // namespace
}  // namespace stratomat::win::testing
