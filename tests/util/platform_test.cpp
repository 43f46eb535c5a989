#include "util/platform.h"

#ifdef _WIN32
#include <windows.h>
// windows.h names ReplaceFileW so.
#undef ReplaceFile
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(Platform, JoinPathAddsOneSeparator) {
  struct Case {
    std::u16string folder, name, joined;
  } cases[] = {
#ifdef _WIN32
      {u"C:\\data", u"a.jww", u"C:\\data\\a.jww"},
      {u"C:\\data\\", u"a.jww", u"C:\\data\\a.jww"},
      {u"C:/data/", u"a.jww", u"C:/data/a.jww"},
      {u"C:\\", u"a.jww", u"C:\\a.jww"},
      {u"\\\\server\\share", u"a.jww", u"\\\\server\\share\\a.jww"},
#else
      {u"/data", u"a.jww", u"/data/a.jww"},
      {u"/data/", u"a.jww", u"/data/a.jww"},
      {u"/", u"a.jww", u"/a.jww"},
      // A name of its own here, not a separator.
      {u"/data\\", u"a.jww", u"/data\\/a.jww"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << testing::Utf8(c.folder);
}

TEST(Platform, SameFolderByIdentityNotByText) {
  TempDir dir;
  fs::create_directory(dir.path() / "src");
  fs::create_directory(dir.path() / "dst");
  testing::WriteBytes(dir.path() / "src" / "a.jww", testing::B("x"));
  const std::u16string src = dir.File("src");
  struct Case {
    const char* name;
    std::u16string other;
    bool same;
  } cases[] = {
      {"itself", src, true},
      {"trailing separator", src + kPathSeparator, true},
      {"dot-dot", JoinPath(JoinPath(src, u".."), u"src"), true},
      {"another folder", dir.File("dst"), false},
      {"a file in it", dir.File("src/a.jww"), false},
      {"missing", dir.File("gone"), false},
#ifdef _WIN32
      {"other case", dir.File("SRC"), true},
      {"forward slashes", dir.File("src/./"), true},
#endif
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsSameFolderOnDisk(src, c.other), c.same) << c.name;
    EXPECT_EQ(platform::IsSameFolderOnDisk(c.other, src), c.same) << c.name;
  }
}

TEST(Platform, PrivateFoldersAreNewAndTheirOwn) {
  TempDir dir;
  const std::u16string parent = FromFsPath(dir.path());
  IoError error;
  std::optional<std::u16string> a = platform::CreatePrivateFolder(parent, u"work-", &error);
  std::optional<std::u16string> b = platform::CreatePrivateFolder(parent + kPathSeparator, u"work-", &error);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  for (const std::u16string& made : {*a, *b}) {
    const fs::path path = ToFsPath(made);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(path.parent_path(), dir.path());
    EXPECT_EQ(path.filename().string().rfind("work-", 0), 0u);
#ifndef _WIN32
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  }

  EXPECT_FALSE(platform::CreatePrivateFolder(dir.File("gone"), u"work-", &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotFound);
}

TEST(Platform, NewFilesNeverReplaceOthers) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "a.jww", testing::B("earlier"));
  platform::NativeFile file;
  EXPECT_FALSE(file.CreateNew(dir.File("a.jww")));
  EXPECT_EQ(file.LastError().kind, IoErrorKind::Exists);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "a.jww"), testing::B("earlier"));

  platform::NativeFile fresh;
  ASSERT_TRUE(fresh.CreateNew(dir.File("b.jww")));
  const std::uint8_t data[] = {'n', 'e', 'w'};
  EXPECT_TRUE(fresh.WriteAll(data, sizeof data));
  EXPECT_TRUE(fresh.Close());
  IoError error;
  EXPECT_TRUE(platform::ReplaceFile(dir.File("b.jww"), dir.File("a.jww"), &error));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "a.jww"), testing::B("new"));
  EXPECT_FALSE(fs::exists(dir.path() / "b.jww"));
}

// What a listing shows of a plain file comes from one call and agrees with the file
// system's own view; anything else is left to the caller.
TEST(Platform, PlainFileFactsAreTheFilesOwn) {
  TempDir dir;
  const fs::path file = dir.path() / "a.jww";
  testing::WriteBytes(file, Bytes(1234));
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24 * 400));
  const std::time_t expected =
      std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(fs::last_write_time(file)));

  std::optional<platform::PlainFileFacts> facts = platform::PlainFileFactsAt(dir.File("a.jww"));
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->size, 1234u);
  EXPECT_EQ(facts->modified, expected);

  fs::create_directory(dir.path() / "sub.jww");
  EXPECT_FALSE(platform::PlainFileFactsAt(dir.File("sub.jww")));
  EXPECT_FALSE(platform::PlainFileFactsAt(dir.File("gone.jww")));
#ifndef _WIN32
  fs::create_symlink(file, dir.path() / "link.jww");
  EXPECT_FALSE(platform::PlainFileFactsAt(dir.File("link.jww")));
#endif
}

#ifdef _WIN32
// A file another program holds open, as Jw_cad or a viewer may: every call that needs it
// says it is in use, never that permission is missing.
TEST(Platform, AFileHeldByAnotherProgramIsInUse) {
  struct Case {
    const char* name;
    DWORD share;
    bool readable;
  } cases[] = {
      {"shared with no one", 0, false},
      {"shared for reading", FILE_SHARE_READ, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing::WriteBytes(dir.path() / "held.jww", testing::B("held"));
    testing::WriteBytes(dir.path() / "new.jww", testing::B("new"));
    HANDLE held = CreateFileW(dir.path().wstring().append(L"\\held.jww").c_str(), GENERIC_READ | GENERIC_WRITE, c.share,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    platform::NativeFile reader;
    EXPECT_EQ(reader.OpenForReading(dir.File("held.jww")), c.readable);
    if (!c.readable) {
      EXPECT_EQ(reader.LastError().kind, IoErrorKind::InUse) << reader.LastError().detail;
    }
    IoError error;
    EXPECT_FALSE(platform::ReplaceFile(dir.File("new.jww"), dir.File("held.jww"), &error));
    EXPECT_EQ(error.kind, IoErrorKind::InUse) << error.detail;
    error = {};
    EXPECT_FALSE(platform::RemoveFile(dir.File("held.jww"), &error));
    EXPECT_EQ(error.kind, IoErrorKind::InUse) << error.detail;
    CloseHandle(held);
    EXPECT_EQ(testing::ReadBytes(dir.path() / "held.jww"), testing::B("held"));
  }
}
#endif

}  // namespace
}  // namespace stratomat
