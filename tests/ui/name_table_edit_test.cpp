/*
 * Checks the free functions that edit a NameRuleTable: removing, moving, adding and retargeting
 * rows of the layer, group and default kinds. Each returns whether it changed the table, and a
 * refused edit leaves the table as it was.
 */
#include "ui/name_table_edit.h"

#include <gtest/gtest.h>

namespace stratomat {
namespace {

NameRuleTable Table() {
  NameRuleTable table;
  // Three layer rules, one group rule and a default target of {0, 15}.
  table.layers = {{u"", u"寸法", {0, 3}, u"", 2}, {u"", u"壁*", {0, 1}, u"", 3}, {u"", u"文字", {0, 5}, u"", 4}};
  table.groups = {{u"平面図", 1, u"", std::nullopt, 5}};
  table.defaultTarget = LayerTarget{0, 15};
  return table;
}

std::vector<std::u16string> Patterns(const NameRuleTable& table) {
  std::vector<std::u16string> patterns;
  for (const LayerNameRule& r : table.layers) patterns.push_back(r.pattern);
  return patterns;
}

// Rows move only within their list: the first row cannot go up, and index 3 is past the three
// rows. An added rule is trimmed and tried last. Group 16 is out of range, and a layer rule needs
// a layer, so -1 is refused. Each case starts from a fresh table, and the groups and the default
// stay untouched.
TEST(NameTableEdit, RowsMoveWithinTheirKindAndEditsOutsideTheTableChangeNothing) {
  struct Case {
    const char* what;
    bool (*edit)(NameRuleTable&);
    bool done;
    std::vector<std::u16string> layers;
  } cases[] = {
      {"remove the second",
       [](NameRuleTable& t) { return RemoveNameRule(t, NameRowKind::Layer, 1); },
       true,
       {u"寸法", u"文字"}},
      {"move the last up",
       [](NameRuleTable& t) { return MoveNameRule(t, NameRowKind::Layer, 2, -1); },
       true,
       {u"寸法", u"文字", u"壁*"}},
      {"move the first down",
       [](NameRuleTable& t) { return MoveNameRule(t, NameRowKind::Layer, 0, 1); },
       true,
       {u"壁*", u"寸法", u"文字"}},
      {"move the first up",
       [](NameRuleTable& t) { return MoveNameRule(t, NameRowKind::Layer, 0, -1); },
       false,
       {u"寸法", u"壁*", u"文字"}},
      {"remove past the end",
       [](NameRuleTable& t) { return RemoveNameRule(t, NameRowKind::Layer, 3); },
       false,
       {u"寸法", u"壁*", u"文字"}},
      {"add one, tried last",
       [](NameRuleTable& t) { return AddLayerNameRule(t, u" 図枠 ", 0, 15); },
       true,
       {u"寸法", u"壁*", u"文字", u"図枠"}},
      {"add one to group 16",
       [](NameRuleTable& t) { return AddLayerNameRule(t, u"図枠", 16, 0); },
       false,
       {u"寸法", u"壁*", u"文字"}},
      {"a target out of range",
       [](NameRuleTable& t) { return SetNameRuleTarget(t, NameRowKind::Layer, 0, 0, -1); },
       false,
       {u"寸法", u"壁*", u"文字"}},
  };
  for (const Case& c : cases) {
    NameRuleTable table = Table();
    EXPECT_EQ(c.edit(table), c.done) << c.what;
    EXPECT_EQ(Patterns(table), c.layers) << c.what;
    EXPECT_EQ(table.groups.size(), 1u) << c.what;
    EXPECT_TRUE(table.defaultTarget) << c.what;
  }
}

// A group rule takes -1 for its layer. Removing the default empties it, after which it cannot be
// retargeted. The only group rule cannot move down.
TEST(NameTableEdit, TargetsOfEachKind) {
  NameRuleTable table = Table();
  ASSERT_TRUE(SetNameRuleTarget(table, NameRowKind::Layer, 1, 2, 8));
  EXPECT_EQ(table.layers[1].target.lgrp, 2);
  EXPECT_EQ(table.layers[1].target.lay, 8);
  ASSERT_TRUE(SetNameRuleTarget(table, NameRowKind::Group, 0, 7, -1));  // a group rule needs no layer
  EXPECT_EQ(table.groups[0].targetGroup, 7);
  ASSERT_TRUE(SetNameRuleTarget(table, NameRowKind::Default, 0, 1, 1));
  EXPECT_EQ(table.defaultTarget->lay, 1);
  ASSERT_TRUE(RemoveNameRule(table, NameRowKind::Default, 0));
  EXPECT_FALSE(table.defaultTarget);
  EXPECT_FALSE(SetNameRuleTarget(table, NameRowKind::Default, 0, 1, 1));
  EXPECT_FALSE(MoveNameRule(table, NameRowKind::Group, 0, 1));
}

}  // namespace
}  // namespace stratomat
