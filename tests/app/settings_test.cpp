#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings.h"
#include "support/test_support.h"
#include "util/file_io.h"
#include "util/text.h"

namespace stratomat {
namespace {

using testing::B;
using testing::TempDir;

std::string Lines(int first, int last, const std::string& value) {
  std::string s;
  for (int i = first; i <= last; ++i) s += value + "\r\n";
  return s;
}

TEST(SettingsFile, MissingFileGivesTheDefaults) {
  TempDir dir;
  Settings s;
  s.windowLeft = 5;
  LoadSettings(dir.File("none.dat"), s);
  EXPECT_EQ(s, Settings{});
  EXPECT_EQ(s.windowWidth, 600);
  EXPECT_EQ(s.windowHeight, 520);
  EXPECT_EQ(s.columnWidths[5], 80);
  EXPECT_EQ(s.rules.pairRules[255].lay, -1);
}

TEST(SettingsFile, SaveThenLoadReproducesEveryValue) {
  TempDir dir;
  Settings s;
  s.windowLeft = -8;
  s.windowTop = 1200;
  s.paneWidth = 333;
  s.sourceFolder = u"/home/u/図面 フォルダ/ü€\U0001F600";
  s.destinationFolder = u"C:\\図";
  s.filterIndex = 3;
  s.columnWidths = {1, 2, 3, 4, 5, 6};
  s.dialogLeft = 17;
  s.dialogTop = -4;
  s.rules.mode = ByGroupAndLayer;
  s.rules.allRule = {1, 2};
  s.rules.groupRules[15] = {15, -1};
  s.rules.layerRules[3] = {-1, 0};
  s.rules.pairRules[0xFF] = {0, 15};
  ASSERT_TRUE(SaveSettings(dir.File("s.dat"), s));

  Bytes bytes = testing::ReadBytes(dir.path() / "s.dat");
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\r\n433A5CE59BB3\r\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kSettingsLineCount);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.dat.tmp"));

  Settings back;
  LoadSettings(dir.File("s.dat"), back);
  EXPECT_EQ(back, s);
}

TEST(SettingsFile, FileCutAfterLine16SetsModeAndRulesToZero) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "s.dat", B(Lines(1, 5, "10") + "2F61\r\n\r\n" + Lines(8, 16, "1")));
  Settings s;
  LoadSettings(dir.File("s.dat"), s);
  EXPECT_EQ(s.windowLeft, 10);
  EXPECT_EQ(s.sourceFolder, u"/a");
  EXPECT_EQ(s.dialogTop, 1);
  EXPECT_EQ(s.rules.mode, 0);
  EXPECT_EQ(s.rules.allRule, (LayerTarget{0, 0}));
  EXPECT_EQ(s.rules.pairRules[200], (LayerTarget{0, 0}));
}

TEST(SettingsFile, MalformedLinesReadAsZeroOrEmpty) {
  TempDir dir;
  // Lone LF and lone CR end lines too; "12 " and "1.5" are not numbers.
  std::string text = "12 \n1.5\r" + Lines(3, 5, "7") + "41ZZ42\r\n6162\r\n" + Lines(8, 595, "x");
  testing::WriteBytes(dir.path() / "s.dat", B(text));
  Settings s;
  LoadSettings(dir.File("s.dat"), s);
  EXPECT_EQ(s.windowLeft, 0);
  EXPECT_EQ(s.windowTop, 0);
  EXPECT_EQ(s.windowWidth, 7);
  EXPECT_EQ(s.sourceFolder, u"A");
  EXPECT_EQ(s.destinationFolder, u"ab");
  EXPECT_EQ(s.rules.groupRules[0], (LayerTarget{0, 0}));
}

TEST(SettingsFile, FolderTextCodec) {
  EXPECT_EQ(EncodeFolderText(u"C:\\図"), u"433A5CE59BB3");
  EXPECT_EQ(EncodeFolderText(std::u16string(u"ab\0c", 4)), u"6162");
  EXPECT_EQ(DecodeFolderText(u"433a5ce59bb3"), u"C:\\図");
  EXPECT_EQ(DecodeFolderText(u"41ZZ42"), u"A");
  EXPECT_EQ(DecodeFolderText(u"414"), u"A");
  EXPECT_EQ(DecodeFolderText(u""), u"");
  EXPECT_EQ(DecodeFolderText(u"E59B"), u"?");  // cut inside a character
}

TEST(SettingsFile, FailedSaveKeepsTheEarlierFile) {
  TempDir dir;
  Settings first;
  first.paneWidth = 111;
  ASSERT_TRUE(SaveSettings(dir.File("s.dat"), first));
  Bytes before = testing::ReadBytes(dir.path() / "s.dat");

  Settings second;
  second.paneWidth = 222;
  InjectWriteFailureAfter(100);
  EXPECT_FALSE(SaveSettings(dir.File("s.dat"), second));
  InjectWriteFailureAfter(std::nullopt);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "s.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.dat.tmp"));

  // A folder in the way of the settings file: nothing is written, nothing is lost.
  std::filesystem::create_directory(dir.path() / "d.dat");
  EXPECT_FALSE(SaveSettings(dir.File("d.dat"), second));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "d.dat"));
}

}  // namespace
}  // namespace stratomat
