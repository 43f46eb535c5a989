#include "ui/name_inventory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

TEST(NameInventoryTest, NamesOfTheSelectedFilesSortedByNameThenMostUsedAndTheUnreadableNamed) {
  testing::TempDir dir;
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
  EXPECT_NE(table.summary.find(u"2個のファイルに"), std::u16string::npos) << testing::Utf8(table.summary);
  EXPECT_NE(table.summary.find(u"読み込めなかったファイル：\nbad.jww（"), std::u16string::npos)
      << testing::Utf8(table.summary);
}

}  // namespace
}  // namespace stratomat
