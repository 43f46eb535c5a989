#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings.h"
#include "cli/cli_support.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::Quote;
using testing::RunCli;

std::int32_t VersionOf(const Bytes& drawing) {
  return drawing[8] | (drawing[9] << 8) | (drawing[10] << 16) | (drawing[11] << 24);
}

struct CliFolders {
  testing::TempDir dir;
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "dst";
  CliFolders() {
    fs::create_directory(src);
    fs::create_directory(dst);
    testing::WriteBytes(src / "plan.jww", testing::SampleDrawing({}));
  }
  std::string Arg(const fs::path& p) const { return Quote(p.string()); }
};

TEST(ConvertCommand, ConvertsWithTheRulesOfASettingsFile) {
  CliFolders f;
  Settings settings;
  settings.rules.allRule = {0, 0};
  ASSERT_TRUE(SaveSettings(FromFsPath(f.dir.path() / "s.dat"), settings));
  testing::WriteBytes(f.src / "notes.txt", testing::B("x"));

  testing::CommandResult r = RunCli("convert --settings " + f.Arg(f.dir.path() / "s.dat") + " --to " + f.Arg(f.dst) +
                                    " " + f.Arg(f.src / "plan.jww") + " " + f.Arg(f.src / "notes.txt"));
  EXPECT_EQ(r.status, 1);  // notes.txt is not a Jw_cad file
  EXPECT_NE(r.out.find("1個のファイルを変換しました。"), std::string::npos);
  EXPECT_NE(r.out.find("plan.jww: converted"), std::string::npos);
  EXPECT_NE(r.out.find("notes.txt: not converted"), std::string::npos);

  testing::CommandResult info = RunCli("info --json " + f.Arg(f.dst / "plan.jww"));
  EXPECT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("\"layers\": [{\"group\": 0, \"layer\": 0, \"attributes\": "), std::string::npos);
  EXPECT_EQ(info.out.find("\"group\": 1"), std::string::npos);
  EXPECT_NE(info.out.find("\"version\": \"600\""), std::string::npos);
}

TEST(ConvertCommand, SaveVersionWritesAnOlderDrawing) {
  CliFolders f;
  testing::CommandResult r =
      RunCli("convert --save-version 420 --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "plan.jww"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(VersionOf(testing::ReadBytes(f.dst / "plan.jww")), 420);
  EXPECT_EQ(RunCli("info " + f.Arg(f.dst / "plan.jww")).status, 0);
}

TEST(ConvertCommand, RefusalsAndBadArguments) {
  CliFolders f;
  const std::string file = f.Arg(f.src / "plan.jww");
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"convert --to " + f.Arg(f.src) + " " + file, 2},                  // same folder
      {"convert --to " + f.Arg(f.dir.path() / "gone") + " " + file, 2},  // missing destination
      {"convert " + file, 2},                                            // no destination
      {"convert --save-version 219 --to " + f.Arg(f.dst) + " " + file, 2},
      {"convert --settings " + f.Arg(f.dir.path() / "none.dat") + " --to " + f.Arg(f.dst) + " " + file, 2},
      {"info", 2},
      {"info " + f.Arg(f.src / "missing.jww"), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCli(c.args).status, c.status) << c.args;
  EXPECT_FALSE(fs::exists(f.dst / "plan.jww"));
}

}  // namespace
}  // namespace stratomat
