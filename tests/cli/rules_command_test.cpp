/*
 * Runs the command-line program's rules subcommand on saved settings files and checks its exit
 * status and the table it prints. The first test saves one Settings value twice, changing only its
 * mode. Each time it counts the printed lines and looks for rows in the dialogs' Japanese
 * notation, which shows that only the active mode's table is printed. The second test checks that
 * a missing argument, a missing file or an unknown command gives status 2, and that help and
 * version succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings.h"
#include "cli/cli_support.h"
#include "support/test_support.h"

namespace stratomat {
namespace {

using testing::QuotePath;
using testing::RunCli;

// Counts newline characters only, so a final line without '\n' is not counted.
int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(RulesCommand, PrintsTheActiveTableInTheDialogsNotation) {
#ifdef _WIN32
  // On Windows the output language follows the interface language rather than LC_ALL, so the
  // Japanese strings below could not be relied on.
  GTEST_SKIP() << "the language follows the user's interface language on Windows";
#endif
  testing::TempDir dir;
  Settings s;
  s.rules.mode = ByGroupAndLayer;
  // Index 0x2A prints as group ２ layer Ａ; the target group 0xB prints as Ｂ and the layer -1 prints
  // as 無, as the expected row below shows.
  s.rules.pairRules[0x2A] = {0xB, -1};
  s.rules.groupRules[3] = {1, 1};  // not the active table
  ASSERT_TRUE(SaveSettings(dir.File("s.dat"), s));

  testing::CommandResult r = RunCli("rules " + QuotePath(dir.path() / "s.dat"), "LC_ALL=ja_JP.UTF-8");
  EXPECT_EQ(r.status, 0);
  // One extra line plus 256 rows, one for every pair index from 0x00 to 0xFF, including the
  // untouched row [Ｆ]（Ｆ） that prints 無 for both.
  EXPECT_EQ(CountLines(r.out), 1 + 256);
  EXPECT_NE(r.out.find("レイヤＧ[２] レイヤ（Ａ）→ レイヤグループ：Ｂ　レイヤ：無\n"), std::string::npos);
  EXPECT_NE(r.out.find("レイヤＧ[Ｆ] レイヤ（Ｆ）→ レイヤグループ：無　レイヤ：無\n"), std::string::npos);

  s.rules.mode = ByLayerGroup;
  ASSERT_TRUE(SaveSettings(dir.File("s.dat"), s));
  r = RunCli("rules " + QuotePath(dir.path() / "s.dat"), "LC_ALL=ja_JP.UTF-8");
  // In the by-group mode there are 16 rows, and the group rule stored earlier at index 3 is now
  // the one printed.
  EXPECT_EQ(CountLines(r.out), 1 + 16);
  EXPECT_NE(r.out.find("レイヤＧ[３]→ レイヤグループ：１　レイヤ：１\n"), std::string::npos);
}

TEST(RulesCommand, ArgumentsAndMissingFiles) {
  EXPECT_EQ(RunCli("rules").status, 2);
  EXPECT_EQ(RunCli("rules /no/such/file.dat").status, 2);  // refused, as convert --settings refuses it
  EXPECT_EQ(RunCli("--help").status, 0);
  EXPECT_EQ(RunCli("--version").out.rfind("Stratomat ", 0), 0u);
  EXPECT_EQ(RunCli("frobnicate").status, 2);
}

}  // namespace
}  // namespace stratomat
