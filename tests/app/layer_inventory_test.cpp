/*
 * Checks that LayerInventory folds the layer and group names of several file summaries into uses
 * per name, each with counts of files and entities and the codes where the name sits. Summary
 * builds a FileSummary with 256 layer names and 16 groups and sets a name and entity count for
 * each code given.
 */
#include "app/layer_inventory.h"

#include <gtest/gtest.h>

namespace stratomat {
namespace {

// Layers are given as (code, name, entity count) and groups as (group index, name).
FileSummary Summary(std::initializer_list<std::tuple<int, std::u16string, int>> layers,
                    std::initializer_list<std::pair<int, std::u16string>> groups = {}) {
  FileSummary s;
  s.layerNames.resize(256);
  s.groups.resize(16);
  for (const auto& [code, name, entities] : layers) {
    s.layerNames[code] = name;
    s.attributesPerLayer[code] = entities;
  }
  for (const auto& [g, name] : groups) s.groups[g].name = name;
  return s;
}

TEST(LayerInventory, EachNameWithWhereItIsHowManyFilesAndEntities) {
  LayerInventory inventory;
  inventory.Add(Summary({{0x0F, u"寸法", 10}, {0x01, u"壁 ", 4}, {0x22, u"", 3}}, {{0, u"平面図"}}));
  inventory.Add(Summary({{0x28, u"寸法", 5}, {0x11, u"寸法", 1}, {0x30, u"壁", 0}}));
  inventory.Add(Summary({{0x28, u"寸法", 2}}));
  const std::vector<NameUse> uses = inventory.Uses();
  ASSERT_EQ(uses.size(), 5u);
  // Layers by name (the unnamed first), then groups.
  EXPECT_EQ(uses[0].name, u"");
  EXPECT_EQ(uses[0].entities, 3);
  EXPECT_EQ(uses[1].name, u"壁");  // the trailing blank is no part of the name
  // "壁 " from file 1 and "壁" from file 2 count as one name in 2 files; the entities are 4 + 0.
  EXPECT_EQ(uses[1].files, 2);
  EXPECT_EQ(uses[1].entities, 4);
  const NameUse& dims = uses[2];
  EXPECT_EQ(dims.name, u"寸法");
  EXPECT_EQ(dims.files, 3);
  // The entities add up as 10 + 5 + 1 + 2 = 18, over all 3 files.
  EXPECT_EQ(dims.entities, 18);
  ASSERT_EQ(dims.places.size(), 3u);
  EXPECT_EQ(PlaceText(false, dims.places[0].code), u"2-8");  // in two files: first
  EXPECT_EQ(dims.places[0].files, 2);
  // Code 0x28 appears in files 2 and 3, so its entities are 5 + 2 = 7.
  EXPECT_EQ(dims.places[0].entities, 7);
  EXPECT_EQ(PlaceText(false, dims.places[1].code), u"0-F");
  EXPECT_TRUE(uses[3].group);
  EXPECT_EQ(uses[3].name, u"");  // groups that hold entities without a name
  EXPECT_EQ(uses[4].name, u"平面図");
  // Group 0, named 平面図, holds codes 0x0F and 0x01 of file 1: 10 + 4 = 14.
  EXPECT_EQ(uses[4].entities, 14);
  // Unnamed groups with entities: 0x22 in file 1, 0x28 and 0x11 in file 2, and 0x28 in file 3. The
  // 0x30 layer holds none, so 3 files.
  EXPECT_EQ(uses[3].files, 3);
}

}  // namespace
}  // namespace stratomat
