/*
 * Tests folder listing. MatchesMask compares names with wildcard masks, and ListFolder returns a
 * row per file with columns name, extension, memo, time, size and version (0..5). FileInfoReader
 * reads a file's version from its header. Further cases check listing on workers, sizes of huge
 * files, symbolic links, and empty and missing folders.
 */
#include "app/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "jws/sample_figure.h"
#include "jww/sample_drawing.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::TempDir;

// Names are sorted so that assertions do not depend on the order of the listing.
std::vector<std::u16string> Names(const std::vector<ListRow>& rows) {
  std::vector<std::u16string> names;
  for (const ListRow& row : rows) names.push_back(row[0]);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Listing, MasksMatchIgnoringCase) {
  struct Case {
    const char16_t* name;
    const char16_t* mask;
    bool match;
  } cases[] = {
      {u"PLAN.JWW", u"*.jww", true}, {u"plan.jww", u"*.jw?", true},   {u"plan.jwk", u"*.jw?", true},
      {u"plan.jw", u"*.jw?", false}, {u"plan.jwww", u"*.jw?", false}, {u"README", u"*", true},
      {u"a.b.jwc", u"*.jwc", true},  {u"jwc", u"*.jwc", false},       {u"図面.ＪＷＷ", u"*.jww", false},
  };
  // '?' matches exactly one character, so "plan.jw" and "plan.jwww" fail; full-width "ＪＷＷ" does
  // not match "jww", and a bare "jwc" has no ".jwc" to match.
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << std::u16string(c.name).size();
  }
  // Several masks, as the filter of Jw_cad's own four kinds gives them.
  EXPECT_TRUE(MatchesMask(u"a.JWK", u"*.jww;*.jws;*.jwc;*.jwk"));
  // BAK matches none of the four masks.
  EXPECT_FALSE(MatchesMask(u"a.BAK", u"*.jww;*.jws;*.jwc;*.jwk"));
}

TEST(Listing, ListsFilesNotFoldersWithTheirColumns) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "README", B("no extension"));
  testing::WriteBytes(dir.path() / "PLAN.JWW", B("not really a drawing"));
  testing::WriteBytes(dir.path() / "big.jwc", Bytes(1234));
  // A folder named like a drawing must not be listed.
  fs::create_directory(dir.path() / "x.jww");
  // Gives big.jwc a current time to show in the time column.
  fs::last_write_time(dir.path() / "big.jwc", fs::file_time_type::clock::now());

  FolderListing all = ListFolder(FromFsPath(dir.path()), u"*");
  ASSERT_TRUE(all.folderExists);
  // x.jww is absent from the names because it is a folder.
  EXPECT_EQ(Names(all.rows), (std::vector<std::u16string>{u"PLAN.JWW", u"README", u"big.jwc"}));
  for (const ListRow& row : all.rows) {
    if (row[0] == u"README") {
      EXPECT_EQ(row[1], u"");
      EXPECT_EQ(row[2], u"");
      EXPECT_EQ(row[5], u"");
    }
    if (row[0] == u"PLAN.JWW") {
      EXPECT_EQ(row[1], u".jww");
      EXPECT_EQ(row[5], u"");  // a header that does not parse shows no version or memo
      EXPECT_EQ(row[2], u"");
    }
    if (row[0] == u"big.jwc") {
      EXPECT_EQ(row[4], u"1234");
      ASSERT_EQ(row[3].size(), 19u);  // yyyy/mm/dd hh:nn:ss
      EXPECT_EQ(row[3][4], u'/');
      EXPECT_EQ(row[3][10], u' ');
      EXPECT_EQ(row[3][13], u':');
    }
  }
  // The mask filters the rows.
  EXPECT_EQ(Names(ListFolder(FromFsPath(dir.path()), u"*.jww").rows), std::vector<std::u16string>{u"PLAN.JWW"});
  EXPECT_EQ(Names(ListFolder(FromFsPath(dir.path()), u"*.jw?").rows),
            (std::vector<std::u16string>{u"PLAN.JWW", u"big.jwc"}));
}

TEST(Listing, DrawingsUnderBackupNamesShowTheirVersionAndOneLineMemo) {
  TempDir dir;
  testing::SampleOptions options;
  options.ver = 420;
  const Bytes drawing = testing::SampleDrawing(options);
  // The same drawing bytes under several names: .jww, .BK3, .jw$ and .bk10 show the version and
  // memo, while .bk and .jws show neither.
  for (const char* name : {"Plan.jww", "Plan.BK3", "Plan.jw$", "Plan.bk10", "Plan.bk", "Plan.jws"}) {
    testing::WriteBytes(dir.path() / name, drawing);
  }
  // A header cut at 40 bytes shows no version or memo.
  testing::WriteBytes(dir.path() / "Cut.jww", Bytes(drawing.begin(), drawing.begin() + 40));

  for (const ListRow& row : ListFolder(FromFsPath(dir.path()), u"*").rows) {
    const bool drawing_name = row[0] != u"Plan.bk" && row[0] != u"Plan.jws" && row[0] != u"Cut.jww";
    EXPECT_EQ(row[5], drawing_name ? u"420" : u"") << testing::Utf8(row[0]);
    EXPECT_EQ(row[2], drawing_name ? u"図面のメモ二行目" : u"") << testing::Utf8(row[0]);
  }
}

// Headers read on workers give the rows a listing without them gives, in the same order.
TEST(Listing, WorkersReadTheSameRowsInTheSameOrder) {
  TempDir dir;
  for (int i = 0; i < 60; ++i) {
    testing::SampleOptions options;
    // Versions cycle through 351, 600 and 700.
    options.ver = i % 3 == 0 ? 351 : i % 3 == 1 ? 600 : 700;
    Bytes drawing = testing::SampleDrawing(options);
    // Every seventh file is cut short.
    if (i % 7 == 0) drawing.resize(40);  // cut inside the header
    // Multiples of 5 get .bak, other multiples of 11 get .txt, and every other file gets .jww.
    const char* ext = i % 5 == 0 ? ".bak" : i % 11 == 0 ? ".txt" : ".jww";
    testing::WriteBytes(dir.path() / ("d" + std::to_string(i) + ext), drawing);
  }
  const FolderListing alone = ListFolder(FromFsPath(dir.path()), u"*");
  ASSERT_EQ(alone.rows.size(), 60u);
  // There are 20 version-700 files (i % 3 == 2). Removing 3 cut ones (14, 35, 56) and 2 .txt ones
  // (11, 44) leaves 15, so the .bak files are read as drawings.
  EXPECT_EQ(std::count_if(alone.rows.begin(), alone.rows.end(), [](const ListRow& r) { return r[5] == u"700"; }), 15);
  // Listings with 2 and 5 workers must return the identical rows in the same order.
  for (int workers : {2, 5}) EXPECT_EQ(ListFolder(FromFsPath(dir.path()), u"*", workers).rows, alone.rows) << workers;
}

// A header is read from the file's first bytes, and read again longer only when it runs
// past them.
TEST(Listing, HeadersAreReadFromTheFilesFirstBytes) {
  TempDir dir;
  testing::SampleOptions options;
  options.ver = 600;
  options.layer_name_length = 250;  // 256 names of 250 bytes: past the first 64 KB
  const Bytes big = testing::SampleDrawing(options);
  ASSERT_GT(big.size(), 70000u);
  testing::WriteBytes(dir.path() / "big.jww", big);
  // A cut at 70000 bytes is past the first read but still inside the header, so no version shows.
  testing::WriteBytes(dir.path() / "cut.jww", Bytes(big.begin(), big.begin() + 70000));
  testing::WriteBytes(dir.path() / "a.jws", testing::SampleFigure({.ver = 420}));
  testing::WriteJwc(dir.path() / "a.jwc");
  testing::WriteJwk(dir.path() / "a.jwk");
  // A file shorter than any header.
  testing::WriteBytes(dir.path() / "short.jwc", B("jw_cad(c)da"));
  const struct {
    const char16_t* name;
    const char16_t* version;
  } cases[] = {{u"big.jww", u"600"}, {u"cut.jww", u""},   {u"a.jws", u"420"}, {u"a.jwc", u"DOS"},
               {u"a.jwk", u"DOS"},   {u"short.jwc", u""}, {u"gone.jww", u""}};
  // A single reader is reused for every file.
  FileInfoReader reader;
  for (const auto& c : cases) {
    EXPECT_EQ(reader.Read(JoinPath(FromFsPath(dir.path()), c.name)).version, c.version) << testing::Utf8(c.name);
  }
}

TEST(Listing, SizeColumnShowsTheWholeSizeOfHugeFiles) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "huge.jww", B("JwwData."));
  // 3221225472 is beyond the signed 32-bit range, and the size column must still show it in full.
  fs::resize_file(dir.path() / "huge.jww", 3221225472ull);  // sparse: takes no space
  FolderListing listing = ListFolder(FromFsPath(dir.path()), u"*");
  ASSERT_EQ(listing.rows.size(), 1u);
  EXPECT_EQ(listing.rows[0][4], u"3221225472");
  // Eight bytes followed by zeros do not read as a header, so no version shows.
  EXPECT_EQ(listing.rows[0][5], u"");
}

TEST(Listing, LinkedFilesShowWhatTheyReach) {
#ifdef _WIN32
  GTEST_SKIP() << "links need a privilege on Windows";
#else
  TempDir dir;
  TempDir elsewhere;
  testing::WriteBytes(elsewhere.path() / "target.jww", Bytes(777));
  fs::create_symlink(elsewhere.path() / "target.jww", dir.path() / "link.jww");
  // The dangling link is left out, and the live link shows its target's size, 777.
  fs::create_symlink(elsewhere.path() / "gone.jww", dir.path() / "dangling.jww");
  FolderListing listing = ListFolder(FromFsPath(dir.path()), u"*");
  ASSERT_EQ(Names(listing.rows), std::vector<std::u16string>{u"link.jww"});
  EXPECT_EQ(listing.rows[0][4], u"777");
#endif
}

TEST(Listing, EmptyAndMissingFolders) {
  TempDir dir;
  FolderListing empty = ListFolder(FromFsPath(dir.path()), u"*");
  EXPECT_TRUE(empty.folderExists);
  EXPECT_TRUE(empty.rows.empty());
  // A folder that does not exist is reported through folderExists, not as an empty listing.
  EXPECT_FALSE(ListFolder(dir.File("gone"), u"*").folderExists);
}

}  // namespace
}  // namespace stratomat
