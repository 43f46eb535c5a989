/*
 * Tests the file list's helpers. These cover filter masks looked up by stored index, sort state
 * changed by header clicks, row comparison and sorting, and natural ordering of names in which
 * digit runs compare by value.
 */
#include "ui/file_rows.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/window_texts.h"

namespace stratomat {
namespace {

TEST(FileRows, FilterKeepsItsStoredIndexesAndAddsJwCadsOwnKindsLast) {
  // Index 0 and any index out of range, kFilterCount or -1, fall back to "*".
  EXPECT_EQ(FilterMask(0), u"*");
  EXPECT_EQ(FilterMask(5), u"*.jwk");
  EXPECT_EQ(FilterMask(kJwFilesFilter), u"*.jww;*.jws;*.jwc;*.jwk");
  EXPECT_EQ(FilterMask(kFilterCount), u"*");
  EXPECT_EQ(FilterMask(-1), u"*");
  EXPECT_EQ(FilterItems()[1], u"Jw_cad ファイル (*.jw?)");
  EXPECT_EQ(ListedStatusText(0), u"ファイル検索しました（ファイル数：0）");
  EXPECT_EQ((SortState{}), (SortState{0, false}));  // by name at first
}

// Only the name (column 0) and the size (column 4) are filled; the other columns stay empty.
ListRow Row(const char16_t* name, const char16_t* size) { return ListRow{name, u"", u"", u"", size, u""}; }

TEST(FileRows, HeaderClicksSortAscendingFirstAndFlipOnTheSameColumn) {
  std::vector<ListRow> rows = {Row(u"b", u"10"), Row(u"C", u"9"), Row(u"a", u"100")};
  SortState sort{-1, false};
  // Column -1 selects no column, so every pair compares equal.
  EXPECT_EQ(CompareRows(rows[0], rows[1], sort), 0);  // no column: no order

  const struct {
    int column;
    bool descending;
    std::vector<std::u16string> sizes;
  } clicks[] = {
      {4, false, {u"9", u"10", u"100"}},  // a new column sorts ascending, sizes by value
      {4, true, {u"100", u"10", u"9"}},   // the same column again flips
      {0, false, {u"100", u"10", u"9"}},  // another column starts ascending: a, b, C
      {0, true, {u"9", u"10", u"100"}},
  };
  for (const auto& click : clicks) {
    sort.ColumnClick(click.column);
    EXPECT_EQ(sort.column, click.column);
    EXPECT_EQ(sort.descending, click.descending);
    // Sorting by column 4 must give 9, 10, 100, although as text "10" < "100" < "9". Sorting by
    // column 0 gives a, b, C, ignoring case, so the sizes become 100, 10, 9.
    SortRows(rows, sort);
    EXPECT_EQ((std::vector<std::u16string>{rows[0][4], rows[1][4], rows[2][4]}), click.sizes) << click.column;
  }
}

TEST(FileRows, NaturalOrderComparesDigitRunsByValue) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    int order;
  } cases[] = {
      {u"図2.jww", u"図10.jww", -1},
      {u"図２.jww", u"図１０.jww", -1},  // full-width digits too
      {u"図２", u"図3", -1},
      {u"plan9", u"plan009", 0},
      {u"Plan", u"plan", 0},  // ASCII letters ignore case
      {u"a1b2", u"a1b10", -1},
      {u"a", u"a1", -1},
      {u"1", u"a", -1},  // digits before letters
      {u"2024/01/09 10:00:00", u"2024/01/10 09:00:00", -1},
      {u"99999999999999999999", u"100000000000000000000", -1},  // longer than any integer
      {u"DOS", u"700", 1},
      {u"", u"", 0},
  };
  // Each case is checked both ways, so the result must flip sign when the arguments swap. For
  // example, plan9 and plan009 are equal both ways because a leading zero does not change the
  // value.
  for (const auto& c : cases) {
    EXPECT_EQ(NaturalCompare(c.a, c.b), c.order) << testing::Utf8(c.a) << " / " << testing::Utf8(c.b);
    EXPECT_EQ(NaturalCompare(c.b, c.a), -c.order) << testing::Utf8(c.b) << " / " << testing::Utf8(c.a);
  }
}

}  // namespace
}  // namespace stratomat
