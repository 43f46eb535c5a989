/*
 * Checks the platform layer against the real file system: joining paths, comparing folders by
 * their identity on disk, making private folders and new files that never overwrite another,
 * renaming one file over another, reading a plain file's size and time, and working with paths
 * longer than 260 characters. On Windows it also checks the long-path form and files that another
 * program holds open. Most tests make their own TempDir, so nothing carries over from one to the
 * next. The Windows cases compile only under _WIN32, and the symbolic link and permission checks
 * compile only elsewhere.
 */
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
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// One separator is added only when the folder does not already end in one; "/" stays "/a.jww", not
// "//a.jww".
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

// Each case below is checked in both orders, so the comparison must not depend on which path comes
// first.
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
  // A missing folder or a file compares as false instead of failing.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsSameFolderOnDisk(src, c.other), c.same) << c.name;
    EXPECT_EQ(platform::IsSameFolderOnDisk(c.other, src), c.same) << c.name;
  }
}

// Two calls with the same parent, one of them with a trailing separator, must give different
// folders directly under that parent, each named with the "work-" prefix.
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
    // Masked with perms::all, the mode must be exactly owner read, write and execute, with nothing
    // for group or others.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  }

  // A missing parent gives an empty optional and sets NotFound.
  EXPECT_FALSE(platform::CreatePrivateFolder(dir.File("gone"), u"work-", &error));
  EXPECT_EQ(error.kind, IoErrorKind::NotFound);
}

TEST(Platform, NewFilesNeverReplaceOthers) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "a.jww", testing::B("earlier"));
  platform::NativeFile file;
  // CreateNew refuses a file that already exists with Exists and leaves its contents as they were.
  EXPECT_FALSE(file.CreateNew(dir.File("a.jww")));
  EXPECT_EQ(file.LastError().kind, IoErrorKind::Exists);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "a.jww"), testing::B("earlier"));

  platform::NativeFile fresh;
  ASSERT_TRUE(fresh.CreateNew(dir.File("b.jww")));
  const std::uint8_t data[] = {'n', 'e', 'w'};
  EXPECT_TRUE(fresh.WriteAll(data, sizeof data));
  EXPECT_TRUE(fresh.Close());
  IoError error;
  // ReplaceFile moves b.jww over a.jww, so afterwards a has the new bytes and b is gone.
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
  // The file is back-dated by 400 days, so its time can't match a clock reading taken during the
  // test by chance.
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24 * 400));
  // The expected value goes from file_clock to system_clock to time_t, giving whole seconds the
  // way the facts report them.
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
  // A link to a plain file is not itself a plain file, so it gives no facts either.
  EXPECT_FALSE(platform::PlainFileFactsAt(dir.File("link.jww")));
#endif
}

// Paths past Windows' old limit of 260 characters: a folder made in steps, a file
// created, renamed over another, listed and removed there, and the tree removed.
TEST(Platform, PathsPastTheOldLimit) {
  TempDir dir;
  std::u16string deep = FromFsPath(dir.path());
  // Folder names are appended until the path is over 300 UTF-16 units, so every call below works
  // past the 260 limit.
  for (int i = 0; deep.size() < 300; ++i)
    deep = JoinPath(deep, u"folder-with-a-long-name-" + Utf8ToText(std::to_string(i)));
  IoError error;
  ASSERT_TRUE(platform::MakeFolders(deep, &error)) << IoErrorText(error);
  EXPECT_TRUE(platform::IsFolderAt(deep));
  // Making a chain of folders that already exists counts as success.
  EXPECT_TRUE(platform::MakeFolders(deep + kPathSeparator, &error)) << "made already";

  const std::u16string staged = JoinPath(deep, u"a.jww.stratomat-staged");
  const std::u16string file = JoinPath(deep, u"a.jww");
  // The second pass renames over the file made by the first, so the read must give "second", which
  // is 6 bytes.
  for (const char* text : {"first", "second"}) {
    platform::NativeFile out;
    ASSERT_TRUE(out.CreateNew(staged)) << IoErrorText(out.LastError());
    const Bytes bytes = testing::B(text);
    EXPECT_TRUE(out.WriteAll(bytes.data(), bytes.size()));
    EXPECT_TRUE(out.Close());
    ASSERT_TRUE(platform::ReplaceFile(staged, file, &error)) << IoErrorText(error);
  }
  Bytes read;
  ASSERT_TRUE(ReadWholeFile(file, read, &error)) << IoErrorText(error);
  EXPECT_EQ(read, testing::B("second"));
  std::optional<platform::PlainFileFacts> facts = platform::PlainFileFactsAt(file);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->size, 6u);
  std::optional<std::vector<platform::FolderEntry>> entries = platform::FolderEntries(deep);
  ASSERT_TRUE(entries);
  // The listing has only a.jww, so no staged file was left behind by either rename.
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].name, u"a.jww");

  // The first folder of the chain is removed together with everything beneath it; removing it a
  // second time still succeeds.
  const std::u16string top = JoinPath(FromFsPath(dir.path()), u"folder-with-a-long-name-0");
  EXPECT_TRUE(platform::RemoveFolderTree(top));
  EXPECT_FALSE(platform::IsFolderAt(top));
  EXPECT_TRUE(platform::RemoveFolderTree(top)) << "gone already";
}

#ifdef _WIN32
// The expected forms add "\\?\" after the path is made absolute, "." and ".." are resolved, and
// '/' becomes '\'. UNC paths become "\\?\UNC\...", paths that already start with "\\?\" or "\\.\"
// are kept unchanged, and an empty path stays empty.
TEST(Platform, LongPathFormIsTheFullPathAsWindowsReadsIt) {
  std::wstring current(32768, L'\0');
  // GetCurrentDirectoryW returns the number of characters it wrote, and that number trims the
  // buffer.
  current.resize(GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data()));
  struct Case {
    std::u16string path;
    std::wstring form;
  } cases[] = {
      {u"C:\\data\\a.jww", L"\\\\?\\C:\\data\\a.jww"},
      {u"C:/data/./old/../a.jww", L"\\\\?\\C:\\data\\a.jww"},
      {u"C:\\data\\a.jww. ", L"\\\\?\\C:\\data\\a.jww"},  // Windows drops the trailing dots and spaces
      {u"C:\\", L"\\\\?\\C:\\"},
      {u"\\\\server\\share\\a.jww", L"\\\\?\\UNC\\server\\share\\a.jww"},
      {u"//server/share/a.jww", L"\\\\?\\UNC\\server\\share\\a.jww"},
      {u"a.jww", L"\\\\?\\" + current + (current.back() == L'\\' ? L"" : L"\\") + L"a.jww"},
      {u"\\\\?\\C:\\taken as it is\\..", L"\\\\?\\C:\\taken as it is\\.."},
      {u"\\\\.\\COM1", L"\\\\.\\COM1"},
      {u"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::LongPathForm(c.path), c.form) << testing::Utf8(c.path);
}

// A file another program holds open, as Jw_cad or a viewer may: every call that needs it
// says it is in use, never that permission is missing.
TEST(Platform, AFileHeldByAnotherProgramIsInUse) {
  // With share 0 nothing else may open the file; FILE_SHARE_READ lets a reader in, but in neither
  // case does it allow writes or deletes, so replacing and removing must still fail.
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
    // Only the case that can't be read checks its reason: it must be InUse, not a missing
    // permission.
    if (!c.readable) {
      EXPECT_EQ(reader.LastError().kind, IoErrorKind::InUse) << reader.LastError().detail;
    }
    IoError error;
    EXPECT_FALSE(platform::ReplaceFile(dir.File("new.jww"), dir.File("held.jww"), &error));
    EXPECT_EQ(error.kind, IoErrorKind::InUse) << error.detail;
    // The error is cleared so the RemoveFile check can't pass on the kind left by ReplaceFile.
    error = {};
    EXPECT_FALSE(platform::RemoveFile(dir.File("held.jww"), &error));
    EXPECT_EQ(error.kind, IoErrorKind::InUse) << error.detail;
    // The handle is closed before the file is read back and before the TempDir is cleaned up; the
    // file must still hold its original bytes.
    CloseHandle(held);
    EXPECT_EQ(testing::ReadBytes(dir.path() / "held.jww"), testing::B("held"));
  }
}
#endif

}  // namespace
}  // namespace stratomat
