/*
 * Checks reading and writing a name rule table as CSV. ReadNameRuleCsv turns text into layer
 * rules, group rules and a default row, and collects errors that each carry a line, a reason and a
 * cause. NameRuleCsv writes a whole table and NameTableRowCsv one inventory row. The tests cover
 * round trips, what a spreadsheet saves, exact scale values, refused rows, and an inventory row
 * that becomes a rule once its target is filled in.
 */
#include "rules/name_rules_csv.h"

#include <gtest/gtest.h>

#include "util/text.h"

namespace stratomat {
namespace {

std::string Table(const std::string& rows) { return NameRuleCsvHeader() + rows; }

// Every field must survive a write and a read: a pattern with quotes and one with a comma test CSV
// quoting, and an empty scale must stay empty, not become 0.
TEST(NameRuleCsv, ATableWrittenReadsBackAsTheSameRules) {
  NameRuleTable table;
  table.layers = {{u"", u"寸法*", {0, 3}, u"寸法", 2}, {u"平面図", u"壁, 外", {10, 15}, u"", 3}};
  table.groups = {{u"立面\"A\"", 5, u"立面図", 50.0, 4}, {u"*", 1, u"", std::nullopt, 5}};
  table.defaultTarget = LayerTarget{15, 15};
  table.defaultLine = 6;
  const NameTableRead read = ReadNameRuleCsv(NameRuleCsv(table));
  // The streamed message is only evaluated when the assertion fails, i.e. when errors is
  // non-empty.
  ASSERT_TRUE(read.errors.empty()) << read.errors[0].reason;
  ASSERT_EQ(read.table.layers.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read.table.layers[i].groupScope, table.layers[i].groupScope);
    EXPECT_EQ(read.table.layers[i].pattern, table.layers[i].pattern);
    EXPECT_EQ(read.table.layers[i].target, table.layers[i].target);
    EXPECT_EQ(read.table.layers[i].newName, table.layers[i].newName);
    EXPECT_EQ(read.table.layers[i].line, table.layers[i].line);
  }
  ASSERT_EQ(read.table.groups.size(), 2u);
  EXPECT_EQ(read.table.groups[0].pattern, u"立面\"A\"");
  EXPECT_EQ(read.table.groups[0].targetGroup, 5);
  EXPECT_EQ(read.table.groups[0].scale, 50.0);
  EXPECT_FALSE(read.table.groups[1].scale.has_value());
  EXPECT_EQ(read.table.defaultTarget, (LayerTarget{15, 15}));
  EXPECT_EQ(read.table.defaultLine, 6);
}

TEST(NameRuleCsv, WhatASpreadsheetSavesIsRead) {
  // No byte-order mark, columns in another order, full-width digits, blank lines, a
  // quoted field over two lines, and rows still without a target.
  const std::string text =
      "移動先レイヤ,レイヤ名,種類,移動先グループ,グループ,図形数\n"
      "ｆ,壁,レイヤ,０,,12\n"
      "\n"
      ",寸法,レイヤ,,,3\n"
      "1,\"二行\n目\",レイヤ,2,,\n"
      "3,文字,レイヤ,a,,\n";
  const NameTableRead read = ReadNameRuleCsv(text);
  ASSERT_TRUE(read.errors.empty()) << read.errors[0].reason;
  ASSERT_EQ(read.table.layers.size(), 3u);
  EXPECT_EQ(read.table.layers[0].target, (LayerTarget{0, 15}));
  EXPECT_EQ(read.table.layers[0].line, 2);
  EXPECT_EQ(read.table.layers[1].pattern, u"二行\n目");
  EXPECT_EQ(read.table.layers[1].line, 5);
  EXPECT_EQ(read.table.layers[2].target, (LayerTarget{10, 3}));
  EXPECT_EQ(read.table.layers[2].line, 7);
}

// A scale reads as the number nearest its digits and is written back without an
// exponent, which the table would refuse.
TEST(NameRuleCsv, AScaleReadsAsItsNearestNumberAndWritesBackToIt) {
  struct Case {
    const char* typed;
    double value;
    const char16_t* written;
  } cases[] = {{"0.3", 0.3, u"0.3"},
               {"2.3", 2.3, u"2.3"},
               {"5.", 5, u"5"},
               {".5", 0.5, u"0.5"},
               {"0.0000001", 1e-7, u"0.0000001"},
               {"1000000000000000", 1e15, u"1000000000000000"},
               {"99999999999999999999", 1e20, u"100000000000000000000"},
               {"99999999966699999999999", 99999999966699999999999.0, u"99999999966700002869248"}};
  // The last case is past double precision: its digits read as the nearest double, which writes
  // back as that double's exact digits and reads back the same.
  for (const Case& c : cases) {
    const NameTableRead read = ReadNameRuleCsv(Table("グループ,平面図,,1,,," + std::string(c.typed) + ",,,\r\n"));
    ASSERT_TRUE(read.errors.empty()) << c.typed;
    ASSERT_EQ(read.table.groups.size(), 1u);
    EXPECT_EQ(read.table.groups[0].scale, c.value) << c.typed;
    // ScaleCellText writes plain digits even for 1e20, so the rewritten table reads back the
    // identical double.
    EXPECT_EQ(ScaleCellText(c.value), c.written) << c.typed;
    const NameTableRead back = ReadNameRuleCsv(NameRuleCsv(read.table));
    ASSERT_TRUE(back.errors.empty()) << c.typed;
    EXPECT_EQ(back.table.groups[0].scale, c.value) << c.typed;
  }
}

TEST(NameRuleCsv, RowsThatCannotBeReadAreRefusedWithTheirLine) {
  struct Case {
    std::string text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {Table("レイヤ,,壁,0,G,,,,,\r\n"), 2, "a target is not one digit 0-F"},
      {Table("レイヤ,,壁,0,1,,,,,\r\nレイア,,床,0,1,,,,,\r\n"), 3, "the kind is not"},
      {Table("レイヤ,,壁,0,,,,,,\r\n"), 2, "the target needs both group and layer"},
      {Table("グループ,平面図,,1,2,,,,,\r\n"), 2, "a group row names a target group only"},
      {Table("グループ,平面図,,1,,,1/100,,,\r\n"), 2, "the scale is not a positive number"},
      {Table("既定,,,1,1,,,,,\r\n既定,,,2,2,,,,,\r\n"), 3, "a second default row"},
      {Table("レイヤ,,\"壁\"x,0,1,,,,,\r\n"), 2, "closing quote"},
      {Table("レイヤ,,\"壁,0,1,,,,,\r\n"), 2, "never closed"},
      {"種類,レイヤ名,移動先グループ,移動先レイヤ\n", 1, "the header has no column グループ"},
      {"", 1, "the table is empty"},
      {Table("レイヤ,,\xFF,0,1,,,,,\r\n"), 2, "not UTF-8"},
  };
  for (const Case& c : cases) {
    const NameTableRead read = ReadNameRuleCsv(c.text);
    ASSERT_FALSE(read.errors.empty()) << c.reason;
    EXPECT_EQ(read.errors[0].line, c.line) << c.reason;
    // A reason only has to contain the expected text, and each error must give a cause.
    EXPECT_NE(read.errors[0].reason.find(c.reason), std::string::npos) << read.errors[0].reason;
    EXPECT_FALSE(read.errors[0].cause.empty());
  }
}

TEST(NameRuleCsv, AnInventoryRowFilledInIsARule) {
  // An inventory row with a pattern and numbers but no target: written out, its target columns are
  // empty, so it reads as no rule.
  NameTableRow row{false, u"", u"寸法", u"0-F 2-8", 2, 161};
  std::string line = NameTableRowCsv(row);
  EXPECT_TRUE(ReadNameRuleCsv(NameRuleCsvHeader() + line).table.layers.empty());  // no target yet
  // A spreadsheet user types the target into its two columns.
  const std::string filled = line.replace(line.find(",,,,,0-F"), 8, ",3,4,,,0-F");
  const NameTableRead read = ReadNameRuleCsv(NameRuleCsvHeader() + filled);
  ASSERT_TRUE(read.errors.empty()) << read.errors[0].reason;
  ASSERT_EQ(read.table.layers.size(), 1u);
  EXPECT_EQ(read.table.layers[0].pattern, u"寸法");
  EXPECT_EQ(read.table.layers[0].target, (LayerTarget{3, 4}));
}

}  // namespace
}  // namespace stratomat
