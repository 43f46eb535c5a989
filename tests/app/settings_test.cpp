#include "app/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "texts/texts_ja.h"
#include "util/fault_switch.h"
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
  EXPECT_EQ(LoadSettings(dir.File("none.dat"), s).outcome, SettingsLoad::Missing);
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
  ASSERT_EQ(LoadSettings(dir.File("s.dat"), back).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(back, s);
}

// The option that lets layer settings follow their entities is kept by the window
// elsewhere: the file's 595 lines do not change with it, and loading leaves it alone.
TEST(SettingsFile, CarryOptionStaysOutOfTheFile) {
  TempDir dir;
  Settings off, on;
  on.carryLayerSettings = true;
  ASSERT_TRUE(SaveSettings(dir.File("off.dat"), off));
  ASSERT_TRUE(SaveSettings(dir.File("on.dat"), on));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "on.dat"), testing::ReadBytes(dir.path() / "off.dat"));
  for (bool carry : {false, true}) {
    Settings back;
    back.carryLayerSettings = carry;
    EXPECT_EQ(LoadSettings(dir.File("on.dat"), back).outcome, SettingsLoad::Loaded);
    EXPECT_EQ(back.carryLayerSettings, carry);
  }
}

// A file that is not a settings file must never become rules (which would move every
// entity to group 0, layer 0): its rules stay at "no change", and the first bad line is
// named.
TEST(SettingsFile, AFileThatIsNoSettingsFileNeverBecomesRules) {
  struct Case {
    const char* what;
    std::string text;
    int bad_line;
  };
  std::string random(300, '\0');
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 151 + 17) % 256);
  const Case cases[] = {
      {"empty", "", 17},
      {"cut after line 16", Lines(1, 5, "10") + "2F61\r\n\r\n" + Lines(8, 16, "1"), 17},
      {"a drawing", "JwwData.\x58\x02\x00\x00 binary", 17},
      {"random bytes", random, 0},
      {"a word among the rules", Lines(1, 99, "1") + "abc\r\n" + Lines(101, 595, "1"), 100},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing::WriteBytes(dir.path() / "s.dat", B(c.text));
    Settings s;
    SettingsLoad load = LoadSettings(dir.File("s.dat"), s);
    EXPECT_EQ(load.outcome, SettingsLoad::NotSettings) << c.what;
    if (c.bad_line != 0) {
      EXPECT_EQ(load.badLine, c.bad_line) << c.what;
    }
    EXPECT_EQ(s.rules, ConversionRules{}) << c.what;
    EXPECT_GE(s.windowWidth, 200) << c.what;  // never a 143 x 190 window
  }
}

// Window-state lines fall back one by one: the good ones are kept.
TEST(SettingsFile, BadWindowStateLinesFallBackOneByOne) {
  TempDir dir;
  // Lone LF and lone CR end lines too; "12 " and "1.5" are not numbers; 143 is too narrow.
  std::string text = "12 \n1.5\r" + Lines(3, 3, "143") + Lines(4, 5, "300") + "41ZZ42\r\n6162\r\n" + Lines(8, 8, "9") +
                     Lines(9, 16, "50") + Lines(17, 595, "-1");
  testing::WriteBytes(dir.path() / "s.dat", B(text));
  Settings s;
  EXPECT_EQ(LoadSettings(dir.File("s.dat"), s).outcome, SettingsLoad::Loaded);
  const Settings defaults;
  EXPECT_EQ(s.windowLeft, defaults.windowLeft);
  EXPECT_EQ(s.windowTop, defaults.windowTop);
  EXPECT_EQ(s.windowWidth, defaults.windowWidth);
  EXPECT_EQ(s.windowHeight, 300);
  EXPECT_EQ(s.sourceFolder, u"A");
  EXPECT_EQ(s.destinationFolder, u"ab");
  EXPECT_EQ(s.filterIndex, defaults.filterIndex);
  EXPECT_EQ(s.columnWidths[3], 50);
  EXPECT_EQ(s.rules.groupRules[0], (LayerTarget{-1, -1}));
}

// The window keeps a damaged file aside (never deleting it) and says so once.
TEST(SettingsFile, StartUpKeepsADamagedFileAside) {
  TempDir dir;
  testing::WriteBytes(dir.path() / "s.dat", B("not settings"));
  testing::WriteBytes(dir.path() / "s.dat.damaged", B("an earlier one"));
  Settings s;
  const std::optional<DamagedSettings> damaged = LoadSettingsAtStartUp(dir.File("s.dat"), s);
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->aside, dir.File("s.dat.damaged-2"));
  const std::u16string warning = ja::DamagedSettingsText(*damaged);
  EXPECT_NE(warning.find(u"設定ファイルが壊れている"), std::u16string::npos);
  EXPECT_NE(warning.find(dir.File("s.dat.damaged-2")), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.dat"));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "s.dat.damaged-2"), B("not settings"));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "s.dat.damaged"), B("an earlier one"));
  EXPECT_EQ(s.rules, ConversionRules{});

  ASSERT_TRUE(SaveSettings(dir.File("s.dat"), s));
  EXPECT_FALSE(LoadSettingsAtStartUp(dir.File("s.dat"), s));
}

// A damaged file that cannot be moved stays, and the warning says why; one moved whose
// new name could not be made durable is still reported under that name.
TEST(SettingsFile, ADamagedFileThatCannotBeMovedAsideSaysWhy) {
  struct Case {
    platform::FaultKind kind;
    bool moved;
    std::u16string says;
  };
  for (const Case& c : {Case{platform::FaultKind::Rename, false, u"そのまま残しています（入出力エラーです）。"},
                        Case{platform::FaultKind::Flush, true, u"次の名前で残しました："}}) {
    TempDir dir;
    testing::WriteBytes(dir.path() / "s.dat", B("not settings"));
    Settings s;
    platform::FailNthCall(c.kind, 1);
    const std::optional<DamagedSettings> damaged = LoadSettingsAtStartUp(dir.File("s.dat"), s);
    platform::FailNthCall(c.kind, 0);
    ASSERT_TRUE(damaged);
    const std::u16string warning = ja::DamagedSettingsText(*damaged);
    EXPECT_NE(warning.find(c.says), std::u16string::npos) << testing::Utf8(warning);
    EXPECT_EQ(std::filesystem::exists(dir.path() / "s.dat"), !c.moved);
  }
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
  platform::SetDiskSpace(100);
  EXPECT_FALSE(SaveSettings(dir.File("s.dat"), second));
  platform::SetDiskSpace(std::nullopt);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "s.dat"), before);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "s.dat.tmp"));

  // A folder in the way of the settings file: nothing is written, nothing is lost.
  std::filesystem::create_directory(dir.path() / "d.dat");
  EXPECT_FALSE(SaveSettings(dir.File("d.dat"), second));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "d.dat"));
}

}  // namespace
}  // namespace stratomat
