/*
 * Drives the main window through its settings dialog's name-table panel and checks what the table
 * does. A table typed in, exported as CSV and imported back is stored in stratomat_names.csv
 * beside the settings file, and the settings file keeps its line count. The table stays chosen
 * after a restart. Preview and Convert then move each drawing's line by its own layer names. A
 * damaged settings file resets the rules, and the by-names choice with them, while the table file
 * stays byte for byte the same.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

#include "app/file_summary.h"
#include "gui/inventory_dialog.h"
#include "gui/main_window_fixture.h"
#include "gui/name_table_panel.h"
#include "gui/preview_dialog.h"
#include "gui/settings_dialog.h"
#include "support/one_line_drawings.h"
#include "texts/texts_en.h"
#include "ui/window_options.h"

namespace stratomat {
namespace {

using namespace testing;

// Answers a file dialog by typing path into its name field, as a user does.
void TypeFileName(QWidget* modal, const fs::path& path) {
  // Uses the name field of Qt's own file dialog, found by its object name.
  auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(Q(path));
  static_cast<QDialog*>(modal)->accept();
}

// A row typed in as a user does: the name into its cell, the target from its picker.
void AddRule(NameTablePanel* panel, const QString& layerName, int layerCode) {
  // Add makes the new row the current one, so the current row is the row that was added.
  QTest::mouseClick(panel->AddButton(), Qt::LeftButton);
  QTableWidget* table = panel->Table();
  const int row = table->currentRow();
  ASSERT_GE(row, 0);
  table->item(row, kNameLayer)->setText(layerName);
  // The picker's items are offset by one from the layer code, so code 0x03 is item 4.
  PickItem(qobject_cast<QComboBox*>(table->cellWidget(row, kNameTarget)), layerCode + 1);
}

int LayerOfTheLine(const fs::path& path) {
  FileSummary summary;
  SummaryFailure why;
  EXPECT_TRUE(SummarizeFile(FromFsPath(path), summary, &why)) << en::SummaryFailureText(why);
  // Returns the first layer that holds any attribute; each of these drawings holds one line. If no
  // layer holds one, the result is the array's length.
  const auto* found = std::find_if(std::begin(summary.attributesPerLayer), std::end(summary.attributesPerLayer),
                                   [](auto count) { return count > 0; });
  return static_cast<int>(found - std::begin(summary.attributesPerLayer));
}

TEST_F(MainWindowTest, ANameTableEditedInTheDialogIsKeptBesideTheSettingsAndMovesEachFileByItsNames) {
  StoreFoldersAndRule({2, 5});  // the four modes' rules, kept while the fifth choice is chosen
  WriteJwwWithNamedLayers(src_ / "a.jww", {{0x0F, u"寸法"}});
  // The trailing space is deliberate: the preview below expects this name to match rule 1 as 寸法.
  WriteJwwWithNamedLayers(src_ / "b.jww", {{0x28, u"寸法 "}});
  WriteJwwWithNamedLayers(src_ / "c.jww", {{0x33, u"家具"}});
  const fs::path exported = dir_.path() / "rules.csv";
  {
    auto window = Start();
    ModalAnswerer answerer;
    std::u16string problems;
    answerer.OnOtherModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<SettingsDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      // The file dialogs open inside this one's handler, where the outer answerer's timer
      // does not fire again.
      ModalAnswerer files;
      files.OnOtherModal([&](QWidget* chooser) { TypeFileName(chooser, exported); });
      NameTablePanel* panel = dialog->NamePanel();
      AddRule(panel, QStringLiteral("寸法"), 0x03);
      AddRule(panel, QStringLiteral("壁*"), 0x01);
      EXPECT_TRUE(dialog->ByNamesButton()->isChecked()) << "editing the table chooses it";
      EXPECT_FALSE(dialog->ModeButton(0)->isChecked());
      QTest::mouseClick(panel->ExportButton(), Qt::LeftButton);
      // Removed, then read back from the CSV just written.
      QTest::mouseClick(panel->RemoveButton(), Qt::LeftButton);
      EXPECT_EQ(panel->Table()->rowCount(), 1);
      QTest::mouseClick(panel->ImportButton(), Qt::LeftButton);
      EXPECT_EQ(panel->Table()->rowCount(), 2);
      problems = panel->Editor().Problems().empty() ? u"" : panel->Editor().Problems()[0];
      // Export and import showed no message box.
      EXPECT_TRUE(files.texts().empty()) << files.texts()[0].toStdString();
      QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
    EXPECT_EQ(problems, u"");
    EXPECT_TRUE(fs::exists(exported));
    EXPECT_TRUE(fs::exists(app_ / "stratomat_names.csv"));
    const Bytes lines = ReadBytes(app_ / "stratomat.dat");
    // The table goes to a separate file; the settings file keeps exactly kSettingsLineCount lines.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kSettingsLineCount) << "the settings file keeps its layout";

    Select(*window, {"a.jww", "b.jww", "c.jww"});
    QStringList rows;
    answerer.OnOtherModal([&](QWidget* modal) {
      if (auto* preview = qobject_cast<PreviewDialog*>(modal)) {
        for (int i = 0; i < preview->Rows()->topLevelItemCount(); ++i) {
          const QTreeWidgetItem* file = preview->Rows()->topLevelItem(i);
          for (int c = 0; c < file->childCount(); ++c) rows << file->text(0) + " " + file->child(c)->text(0);
        }
        QTest::mouseClick(preview->ConvertButton(), Qt::LeftButton);
      }
    });
    QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !answerer.texts().empty() && !window->RunInProgress(); }, 10 * kPollDeadlineMs));
    // Layer codes print as group and layer digits, so 0x0F is 0-F and 0x28 is 2-8; both reach 0x03
    // through rule 1.
    EXPECT_TRUE(rows.contains(QStringLiteral("a.jww 0-F 寸法 → 0-3（規則 1）"))) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("b.jww 2-8 寸法 → 0-3（規則 1）"))) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("c.jww 3-3 家具：一致する規則がありません（移動しません）")))
        << rows.join("\n").toStdString();
    // Each drawing's own names decided: one name, numbered two ways, ends on one target.
    EXPECT_EQ(LayerOfTheLine(dst_ / "a.jww"), 0x03);
    EXPECT_EQ(LayerOfTheLine(dst_ / "b.jww"), 0x03);
    // 家具 matched no rule, so its line stays on 0x33.
    EXPECT_EQ(LayerOfTheLine(dst_ / "c.jww"), 0x33);

    bool inventoryShown = false;
    answerer.OnOtherModal([&](QWidget* modal) {
      inventoryShown = true;
      auto* inventory = qobject_cast<InventoryDialog*>(modal);
      ASSERT_NE(inventory, nullptr);
      QStringList names;
      for (int i = 0; i < inventory->Rows()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = inventory->Rows()->topLevelItem(i);
        if (item->text(kInventoryKind) == QStringLiteral("レイヤ")) names << item->text(kInventoryName);
      }
      // Sorted by code point, 家 comes before 寸.
      EXPECT_EQ(names, (QStringList{QStringLiteral("家具"), QStringLiteral("寸法")}));  // by code point
      inventory->reject();
    });
    QTest::mouseClick(window->InventoryButton(), Qt::LeftButton);
    // The files are read off the window's thread; the list comes when they are.
    EXPECT_TRUE(QTest::qWaitFor([&] { return inventoryShown; }, 10 * kPollDeadlineMs));
  }
  // A new window over the same folder stands for a restart.
  auto window = Start();
  bool chosen = false;
  int rowCount = 0;
  ModalAnswerer answerer;
  answerer.OnOtherModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    chosen = dialog->ByNamesButton()->isChecked();
    rowCount = dialog->NamePanel()->Table()->rowCount();
    static_cast<QDialog*>(modal)->reject();
  });
  QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
  EXPECT_TRUE(chosen) << "the fifth choice survives a restart";
  EXPECT_EQ(rowCount, 2);
}

// The warning of a damaged settings file says the rules went back to "no change"; the
// fifth choice, kept beside it, must not go on moving every file by its names.
TEST_F(MainWindowTest, ADamagedSettingsFileLeavesNothingMovingAsItsWarningSays) {
  // These bytes are not a valid settings file, so the window starts with its damaged-file warning.
  WriteBytes(app_ / "stratomat.dat", B("12\r\n"));
  WindowOptions options;
  options.byNames = true;
  ASSERT_TRUE(SaveWindowOptions(OptionsFileBeside(Locations().settingsFile), options));
  NameRuleTable table;
  // One row that matches every name with "*" would move every layer if the by-names choice were
  // still in force.
  table.layers.push_back({u"", u"*", {2, 3}, u"", 1});
  ASSERT_TRUE(WriteNameTableFile(NameTableFileBeside(Locations().settingsFile), table));
  const Bytes tableBytes = ReadBytes(app_ / "stratomat_names.csv");
  WriteJwwWithNamedLayers(src_ / "a.jww", {{0x0F, u"寸法"}});

  ModalAnswerer answerer;
  auto window = Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts().empty(); }, kPollDeadlineMs));
  EXPECT_TRUE(answerer.texts()[0].startsWith(QStringLiteral("設定ファイルが壊れているため")));
  EXPECT_NE(answerer.texts()[0].indexOf(QStringLiteral("「レイヤ名で」の変換も選ばない状態にしました")), -1)
      << answerer.texts()[0].toStdString();
  ChooseSourceFolder(*window, src_);
  Select(*window, {"a.jww"});
  // Says No to the yes/no box that Preview shows about nothing moving.
  answerer.QueueAnswer(QMessageBox::No);
  QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.texts().size() >= 2; }, kPollDeadlineMs));
  EXPECT_TRUE(answerer.texts()[1].startsWith(QStringLiteral("この設定では図形は移動しません")))
      << answerer.texts()[1].toStdString();

  bool chosen = true;
  int rowCount = 0;
  answerer.OnOtherModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    chosen = dialog->ByNamesButton()->isChecked();
    rowCount = dialog->NamePanel()->Table()->rowCount();
    static_cast<QDialog*>(modal)->reject();
  });
  QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
  EXPECT_FALSE(chosen);
  // The table is loaded into the dialog even though it is no longer chosen.
  EXPECT_EQ(rowCount, 1) << "the table is there to choose again";
  window->close();
  // Closing the window leaves the names file unchanged.
  EXPECT_EQ(ReadBytes(app_ / "stratomat_names.csv"), tableBytes);
}

}  // namespace
}  // namespace stratomat
