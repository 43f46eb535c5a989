/*
 * Checks the path text helpers: taking the file name and the extension out of a path, swapping the
 * extension, testing for existence and deleting against a temporary folder, how symbolic links
 * count, and how raw path bytes go through UTF-16 text and back. Both '\\' and '/' end a path
 * element, and so does a drive prefix such as "C:". A path with a character like '|', '<' or a tab
 * in it gives an empty name, or nullopt for the extension, rather than a partial answer.
 */
#include "util/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "util/path_text.h"

namespace stratomat {
namespace {

using testing::TempDir;

TEST(Paths, FileNameOf) {
  EXPECT_EQ(FileNameOf(u"C:\\data\\a.jww"), u"a.jww");
  EXPECT_EQ(FileNameOf(u"C:a.jww"), u"a.jww");
  EXPECT_EQ(FileNameOf(u"/home/u/a.jww"), u"a.jww");
  EXPECT_EQ(FileNameOf(u"a.jww"), u"a.jww");
  EXPECT_EQ(FileNameOf(u"C:\\data\\"), u"");
  // A '|' in the folder part is enough to reject the whole path, not just that element.
  EXPECT_EQ(FileNameOf(u"C:\\da|ta\\a.jww"), u"");
  EXPECT_EQ(FileNameOf(u"a\tb"), u"");
}

TEST(Paths, FileExtLower) {
  EXPECT_EQ(FileExtLower(u"C:\\x\\Plan.JWW"), u".jww");
  EXPECT_EQ(FileExtLower(u"C:\\x.y\\Plan"), u"");
  EXPECT_EQ(FileExtLower(u"/x.y/Plan"), u"");
  // A name that ends in a dot has the extension ".", not an empty one.
  EXPECT_EQ(FileExtLower(u"Plan."), u".");
  EXPECT_EQ(FileExtLower(u"Plan"), u"");
  EXPECT_EQ(FileExtLower(u"a.tar.GZ"), u".gz");
  // Full-width letters are lowered as well, and to full-width lower case, not to ASCII.
  EXPECT_EQ(FileExtLower(u"Plan.ＪＷＷ"), u".ｊｗｗ");
  // nullopt tells an invalid path apart from a name that has no extension, which gives "".
  EXPECT_EQ(FileExtLower(u"Pl<an.jww"), std::nullopt);
}

TEST(Paths, ReplaceFileExt) {
  EXPECT_EQ(ReplaceFileExt(u"C:\\x\\a.jww", u".bak"), u"C:\\x\\a.bak");
  EXPECT_EQ(ReplaceFileExt(u"C:\\x.y\\Plan", u".BAK"), u"C:\\x.y\\Plan.BAK");
  EXPECT_EQ(ReplaceFileExt(u"Plan.jww", u".BAK"), u"Plan.BAK");
  // An empty extension removes only the last one, so ".JPG" stays.
  EXPECT_EQ(ReplaceFileExt(u"A.JPG.gz", u""), u"A.JPG");
  EXPECT_EQ(ReplaceFileExt(u"C:name", u".dat"), u"C:name.dat");
  // On this platform '/' ends a path element too, or a dotted folder would lose its name.
  EXPECT_EQ(ReplaceFileExt(u"/opt/a.b/Conv", u".dat"), u"/opt/a.b/Conv.dat");
}

TEST(Paths, ExistenceAndDeletion) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "a.jww";
  testing::WriteBytes(file, testing::B("x"));
  std::filesystem::create_directory(dir.path() / "sub.jww");

  EXPECT_TRUE(FileExistsAt(dir.File("a.jww")));
  // A folder is not a file here, even when its name looks like one.
  EXPECT_FALSE(FileExistsAt(dir.File("sub.jww")));
  EXPECT_FALSE(FileExistsAt(dir.File("missing/a.jww")));
  EXPECT_FALSE(FileExistsAt(u""));

  EXPECT_FALSE(DeleteFileSafe(dir.File("missing")));
  EXPECT_FALSE(DeleteFileSafe(dir.File("sub.jww")));
  // A blank or invalid path is refused with false, the same as a missing file or a folder; the
  // folder is still there afterwards.
  EXPECT_FALSE(DeleteFileSafe(u"  "));
  EXPECT_FALSE(DeleteFileSafe(dir.File("a|b")));
  EXPECT_TRUE(DeleteFileSafe(dir.File("a.jww")));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "sub.jww"));
}

// A link counts by its target: a link to a file exists, while a link to a folder or to nothing
// does not.
TEST(Paths, LinksCountByWhatTheyReach) {
#ifdef _WIN32
  GTEST_SKIP() << "links need a privilege on Windows";
#else
  TempDir dir;
  testing::WriteBytes(dir.path() / "a.jww", testing::B("x"));
  std::filesystem::create_directory(dir.path() / "sub.jww");
  std::filesystem::create_symlink(dir.path() / "a.jww", dir.path() / "link.jww");
  std::filesystem::create_symlink(dir.path() / "sub.jww", dir.path() / "dirlink");
  std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling");

  EXPECT_TRUE(FileExistsAt(dir.File("link.jww")));
  EXPECT_FALSE(FileExistsAt(dir.File("dirlink")));
  EXPECT_FALSE(FileExistsAt(dir.File("dangling")));
#endif
}

}  // namespace
}  // namespace stratomat

namespace stratomat {
namespace {

// Names that are not UTF-8 keep their bytes through the text, and show decoded from
// code page 932.
TEST(PathText, BytesSurviveTheTextAndShowAsCodePage932) {
  struct Case {
    std::string bytes;
    std::u16string shown;
  } cases[] = {
      {"plan.jww", u"plan.jww"},
      {"\xE5\x9B\xB3.jww", u"図.jww"},                  // UTF-8 stays as it is
      {"\x90\x7D\x96\xCA.jww", u"図面.jww"},            // code page 932
      {"\x83\x5C\x83\x74\x83\x67.jww", u"ソフト.jww"},  // a trail byte that is '\'
      {"dir/\x90\x7D.jww", u"dir/図.jww"},              // only the element is decoded
      {"\xFF\xFE.jww", u"\uFFFD\uFFFD.jww"},            // undecodable bytes are marked
      {"\x81\x45\x90\x7D", u"・図"},                    // the code page's own U+30FB stays
      {"\xED\xA0\x80", u"\u605D\uFFFD"},                // an encoded surrogate is not UTF-8
  };
  for (const Case& c : cases) {
    // The text must carry the bytes without loss even where the shown form does not: "\xFF\xFE"
    // shows as two U+FFFD yet still converts back to the same bytes.
    std::u16string text = PathBytesToText(c.bytes);
    EXPECT_EQ(PathTextToBytes(text), c.bytes) << c.bytes;
    EXPECT_EQ(DisplayPathText(text), c.shown) << c.bytes;
  }
}

}  // namespace
}  // namespace stratomat
