/*
 * Checks MakeInventoryTable, which reads the named layers of the selected files in a folder into
 * rows of name, kind, file count, places and entity count. Its summary says how many files were
 * read and which could not be. The fault switch counts file opens and fails one of them, to show
 * each file is opened once and that a refused open is reported.
 */
#include "ui/name_inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "util/fault_switch.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

TEST(NameInventoryTest, NamesOfTheSelectedFilesSortedByNameThenMostUsedAndTheUnreadableNamed) {
  testing::TempDir dir;
  // Layer 0x0F of a and layer 0x28 of b both carry 寸法 (b's with a trailing blank). The row
  // therefore counts 2 files and shows the places as group-layer digit pairs, 0-F and 2-8.
  testing::WriteJwwWithNamedLayers(dir.path() / "a.jww", {{0x0F, u"寸法"}, {0x12, u"壁"}});
  testing::WriteJwwWithNamedLayers(dir.path() / "b.jww", {{0x28, u"寸法 "}, {0x00, u"壁"}, {0x01, u"文字"}});
  testing::WriteJwwWithNamedLayers(dir.path() / "c.jww", {{0x05, u"家具"}});
  testing::WriteBytes(dir.path() / "bad.jww", testing::B("not a drawing"));

  const InventoryTable table = MakeInventoryTable(FromFsPath(dir.path()), {u"a.jww", u"b.jww", u"bad.jww"});
  EXPECT_EQ(table.headings[kInventoryName], u"名前");
  std::vector<std::u16string> layerNames;
  for (const auto& row : table.rows) {
    if (row[kInventoryKind] == u"レイヤ") layerNames.push_back(row[kInventoryName]);
  }
  // Sorted by name; only the selected files count.
  const std::vector<std::u16string> expected = {u"壁", u"寸法", u"文字"};
  EXPECT_EQ(layerNames, expected);
  for (const auto& row : table.rows) EXPECT_NE(row[kInventoryName], u"家具");
  const auto dims = std::find_if(table.rows.begin(), table.rows.end(),
                                 [](const auto& row) { return row[kInventoryName] == u"寸法"; });
  ASSERT_NE(dims, table.rows.end());
  EXPECT_EQ((*dims)[kInventoryFiles], u"2") << "the trailing blank is no part of the name";
  EXPECT_EQ((*dims)[kInventoryPlaces], u"0-F 2-8");
  EXPECT_EQ((*dims)[kInventoryEntities], u"2");
  // Two files are read: bad.jww is named as unreadable, and c.jww was not selected.
  EXPECT_NE(table.summary.find(u"2個のファイルに"), std::u16string::npos) << testing::Utf8(table.summary);
  EXPECT_NE(table.summary.find(u"読み込めなかったファイル：\nbad.jww（"), std::u16string::npos)
      << testing::Utf8(table.summary);
}

// A folder on a slow network drive costs a pass per read: each file, a backup among
// them, is opened once. A file that cannot be opened is named with the system's reason.
TEST(NameInventoryTest, EachFileIsOpenedOnceAndOneThatCannotBeOpenedSaysWhy) {
  testing::TempDir dir;
  testing::WriteJwwWithNamedLayers(dir.path() / "a.jww", {{0x0F, u"寸法"}});
  testing::WriteJwwWithNamedLayers(dir.path() / "a.bak", {{0x12, u"壁"}});
  testing::WriteJwc(dir.path() / "c.jwc");
  const std::u16string folder = FromFsPath(dir.path());
  // Resets the open count. 0 arms no failure, so all three files are read, the backup a.bak and
  // c.jwc among them.
  platform::FailNthCall(platform::FaultKind::Open, 0);
  const InventoryTable table = MakeInventoryTable(folder, {u"a.jww", u"a.bak", u"c.jwc"});
  EXPECT_EQ(platform::CallsCounted(platform::FaultKind::Open), 3u);
  for (const char16_t* name : {u"寸法", u"壁"}) {
    EXPECT_TRUE(std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& row) {
      return row[kInventoryName] == name;
    })) << "the backup's names too";
  }
  EXPECT_NE(table.summary.find(u"3個のファイルに"), std::u16string::npos) << testing::Utf8(table.summary);

  // 1 fails the first open, a.jww's, with a no-access error. Only a.bak then counts as read, and
  // the open count is still two.
  platform::FailNthCall(platform::FaultKind::Open, 1, {IoErrorKind::NoAccess, "denied"});
  const InventoryTable refused = MakeInventoryTable(folder, {u"a.jww", u"a.bak"});
  EXPECT_EQ(platform::CallsCounted(platform::FaultKind::Open), 2u);
  EXPECT_NE(refused.summary.find(u"読み込めなかったファイル：\na.jww（"), std::u16string::npos)
      << testing::Utf8(refused.summary);
  EXPECT_NE(refused.summary.find(u"1個のファイルに"), std::u16string::npos);
  // Leaves no failure armed for the tests that run after.
  platform::FailNthCall(platform::FaultKind::Open, 0);
}

}  // namespace
}  // namespace stratomat
