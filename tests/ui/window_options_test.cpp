/*
 * Checks how window options are saved to and loaded from an ini file beside the settings file,
 * including the older key form. It also checks how ChooseAppFiles picks the settings file and
 * image work folder: beside the program, or the user's locations.
 */
#include "ui/window_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

TEST(WindowOptionsTest, OptionsRoundTripAndReadWhatQtWroteBefore) {
  testing::TempDir dir;
  const std::u16string path = FromFsPath(dir.path() / "stratomat.ini");
  // The options file takes the settings file's place with the .ini extension: stratomat.dat gives
  // stratomat.ini.
  EXPECT_EQ(OptionsFileBeside(FromFsPath(dir.path() / "stratomat.dat")), path);
  EXPECT_EQ(LoadWindowOptions(path), WindowOptions{}) << "no file: the defaults";

  const WindowOptions options{true, 520, 400, 700, 300};
  ASSERT_TRUE(SaveWindowOptions(path, options));
  EXPECT_EQ(LoadWindowOptions(path), options);

  // The form the window's earlier versions wrote, and lines that are not ours.
  testing::WriteBytes(dir.path() / "stratomat.ini",
                      testing::B("[General]\r\ncarryLayerSettings=true\r\nsettingsDialogWidth=-4\r\nother=1\r\n"));
  WindowOptions earlier;
  earlier.carryLayerSettings = true;
  EXPECT_EQ(LoadWindowOptions(path), earlier);
}

TEST(WindowOptionsTest, SettingsBesideTheProgramAreUsedEvenWhereTheyCannotBeWritten) {
  testing::TempDir dir;
  const fs::path program = dir.path() / "portable";
  fs::create_directories(program);
  const std::u16string beside = FromFsPath(program / "stratomat.dat");
  const std::u16string besideWork = FromFsPath(program / "TEMP") + u"/";
  const std::u16string user = FromFsPath(dir.path() / "user" / "stratomat.dat");
  const std::u16string userWork = FromFsPath(dir.path() / "cache" / "TEMP") + u"/";

  // The last argument false places the files beside the program, and a writable spot there is used
  // as is.
  AppFiles files = ChooseAppFiles(beside, besideWork, user, userWork, false);
  EXPECT_EQ(files.settingsFile, beside);
  EXPECT_EQ(files.imageWorkFolder, besideWork);
  EXPECT_FALSE(files.settingsReadOnly);

  // Passing true chooses the user's settings file even though the program's folder exists.
  EXPECT_EQ(ChooseAppFiles(beside, besideWork, user, userWork, true).settingsFile, user) << "installed";

  // Someone's rules in a write-protected file beside the program: read, never written.
  testing::WriteBytes(program / "stratomat.dat", testing::B("64\r\n"));
  fs::permissions(program / "stratomat.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  files = ChooseAppFiles(beside, besideWork, user, userWork, false);
  EXPECT_EQ(files.settingsFile, beside);
  EXPECT_TRUE(files.settingsReadOnly);
  // Gives the owner full access back after the check.
  fs::permissions(program / "stratomat.dat", fs::perms::owner_all);

  const std::u16string missingFolder = FromFsPath(dir.path() / "missing" / "stratomat.dat");
  // When the folder beside the program does not exist, the user's settings file is chosen.
  EXPECT_EQ(ChooseAppFiles(missingFolder, besideWork, user, userWork, false).settingsFile, user);
}

}  // namespace
}  // namespace stratomat
