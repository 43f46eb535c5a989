/*
 * Runs stratomat-cli end to end through RunCli and checks its exit status, stdout, stderr and the
 * files it leaves behind. KindFolders builds a temporary src folder holding one file of each kind
 * (jww, jws, jwc, jwk) beside an empty dst, and many tests start from it. Several tests make one
 * request two ways and require the same result: through a settings file written by "rules --write"
 * or through mapping options, in English or in a Japanese locale, and across convert, info and
 * list. Settings files written by the command are read back with LoadSettings, so the command line
 * and the window must agree on the 595-line format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "app/settings.h"
#include "cli/cli_support.h"
#include "jws/sample_figure.h"
#include "oldjw/old_file_builder.h"
#include "support/test_support.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::QuotePath;
using testing::RunCli;

// One file of each kind in src, an empty dst beside it.
struct KindFolders {
  // Declared first because src and dst are initialised from dir.path(), and members are
  // initialised in declaration order.
  testing::TempDir dir;
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "dst";
  KindFolders() {
    fs::create_directory(src);
    fs::create_directory(dst);
    // The four builders give valid files whose kinds differ, so every reader of the command is
    // exercised.
    testing::WriteBytes(src / "plan.jww", testing::SampleDrawing({}));
    testing::WriteBytes(src / "part.jws", testing::SampleFigure({}));
    testing::WriteBytes(src / "old.jwc", testing::JwcFile().Build());
    testing::WriteBytes(src / "sym.jwk", testing::JwkFile().Build());
  }
  // Gives the absolute path of a file in src, quoted for the shell, for tests that do not run
  // inside src.
  std::string Src(const char* name) const { return QuotePath(src / name); }
};

TEST(CommandLinePromises, ListIsInNaturalOrderByDefault) {
  testing::TempDir dir;
  // Mixed case, multi-digit numbers and kanji check natural order: digits compare as numbers, so
  // p10 follows P2 (10 > 2), and 図10 follows 図9, whatever the case of the letter.
  for (const char16_t* name : {u"p10.jww", u"P2.jww", u"p1.jww", u"図10.jww", u"図9.jww"}) {
    testing::WriteBytes(dir.path() / fs::path(name), testing::SampleDrawing({}));
  }
  testing::CommandResult r = RunCli("list " + QuotePath(dir.path()));
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> names;
  // Each stdout line is "name<TAB>…"; at jumps past the next newline, and the loop stops once at
  // reaches the size just after the last line's newline.
  for (std::size_t at = 0; at < r.out.size(); at = r.out.find('\n', at) + 1) {
    names.push_back(r.out.substr(at, r.out.find('\t', at) - at));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"p1.jww", "P2.jww", "p10.jww", "図9.jww", "図10.jww"}));
}

// rules --write makes the settings file the window and convert --settings read.
TEST(CommandLinePromises, RulesAreWrittenFromOptions) {
  // single and table are member pointers, so one loop can check either the all-rule or one entry
  // of a 16-entry table; when single is null, table[index] is read. In the third case 'a' is
  // hexadecimal, so index is 10, and "*" reads back as -1.
  struct Case {
    std::string options;
    std::int32_t mode;
    LayerTarget ConversionRules::*single;  // the all-rule, or null
    std::array<LayerTarget, 16> ConversionRules::*table;
    std::size_t index;
    LayerTarget target;
  } cases[] = {
      {"--map-all 1-2", AllLayers, &ConversionRules::allRule, nullptr, 0, {1, 2}},
      {"--map-group=2:3-* --map-group 0:1-1", ByLayerGroup, nullptr, &ConversionRules::groupRules, 2, {3, -1}},
      {"--mode layer --map-layer a:*-0", ByLayer, nullptr, &ConversionRules::layerRules, 10, {-1, 0}},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "r.dat";
    // No --mode is given in the first two cases, so the expected mode checks that the command
    // derives it from the kind of mapping option.
    testing::CommandResult r = RunCli("rules --write " + c.options + " " + QuotePath(file));
    ASSERT_EQ(r.status, 0) << c.options << r.err;
    Settings read;
    ASSERT_EQ(LoadSettings(FromFsPath(file), read).outcome, SettingsLoad::Loaded) << c.options;
    EXPECT_EQ(read.rules.mode, c.mode) << c.options;
    EXPECT_EQ(c.single ? read.rules.*c.single : (read.rules.*c.table)[c.index], c.target) << c.options;
    const Bytes bytes = testing::ReadBytes(file);
    // The file must have exactly as many lines as SaveSettings writes, so the window can load it.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kSettingsLineCount);
    EXPECT_NE(r.out.find(" → "), std::string::npos) << "the rules written are printed: " << r.out;
  }

  testing::TempDir dir;
  const fs::path file = dir.path() / "pairs.dat";
  // A --map source is group-layer in hexadecimal, stored at group * 16 + layer: 0-1 goes to entry
  // 0x01, F-F to 0xFF; the mode follows as ByGroupAndLayer.
  ASSERT_EQ(RunCli("rules --write --map 0-1:2-3 --map F-F:0-0 " + QuotePath(file)).status, 0);
  Settings read;
  ASSERT_EQ(LoadSettings(FromFsPath(file), read).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(read.rules.mode, ByGroupAndLayer);
  EXPECT_EQ(read.rules.pairRules[0x01], (LayerTarget{2, 3}));
  EXPECT_EQ(read.rules.pairRules[0xFF], (LayerTarget{0, 0}));
  // An entry not named by any --map keeps "no change" on both sides.
  EXPECT_EQ(read.rules.pairRules[0x02], (LayerTarget{-1, -1}));
}

TEST(CommandLinePromises, BadRuleOptionsAreRefusedAndWriteNothing) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "r.dat";
  testing::WriteBytes(dir.path() / "plan.jww", testing::SampleDrawing({}));
  // Each of these must be refused with status 2 before anything is written, including the case
  // that points --write at an existing drawing.
  const std::string cases[] = {
      "rules --write --map-group 2:3 " + QuotePath(file),                         // no layer in the target
      "rules --write --map-group 2:3-4 --map 0-0:1-1 " + QuotePath(file),         // two tables
      "rules --write --mode layer --map-group 1:1-1 " + QuotePath(file),          // another table than the mode
      "rules --write --map-group 1:1-1 --map-group 1:2-2 " + QuotePath(file),     // one source twice
      "rules --write --map G-1:1-1 " + QuotePath(file),                           // not hexadecimal
      "rules --write --mode sideways " + QuotePath(file),                         // no such mode
      "rules --map-all 0-0 " + QuotePath(file),                                   // options without --write
      "rules --write --map-all 0-0 " + QuotePath(dir.path() / "plan.jww"),        // a drawing is not replaced
      "rules --write --json " + QuotePath(file),                                  // no such option
      "convert --dry-run --map-all=0-0 --settings " + QuotePath(file) + " x.jww"  // both ways at once
  };
  for (const std::string& args : cases) {
    testing::CommandResult r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err, "") << args;
  }
  // No case may create the settings file, even when its options alone would have been valid.
  EXPECT_FALSE(fs::exists(file));
  // The drawing named as a --write target keeps its bytes.
  EXPECT_EQ(testing::ReadBytes(dir.path() / "plan.jww"), testing::SampleDrawing({}));
}

// The mappings given to convert move what the same mappings in a file move.
TEST(CommandLinePromises, ConvertTakesTheMappingsDirectly) {
  KindFolders f;
  // The same two group mappings are given once through a file and once directly, one of them in
  // "=" form.
  const fs::path rules = f.dir.path() / "r.dat";
  ASSERT_EQ(RunCli("rules --write --map-group 2:0-* --map-group F:1-1 " + QuotePath(rules)).status, 0);
  const std::string files = f.Src("plan.jww") + " " + f.Src("part.jws");
  testing::CommandResult by_file = RunCli("convert --dry-run --json --settings " + QuotePath(rules) + " " + files);
  testing::CommandResult by_options = RunCli("convert --dry-run --json --map-group 2:0-* --map-group=F:1-1 " + files);
  ASSERT_EQ(by_options.status, 0) << by_options.err;
  const json a = json::parse(by_file.out)["files"], b = json::parse(by_options.out)["files"];
  ASSERT_EQ(a.size(), 2u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]["moves"], b[i]["moves"]);
    // Without this, two empty move lists would compare equal and the test would pass without
    // moving anything.
    EXPECT_FALSE(b[i]["moves"].empty()) << by_options.out;
  }
}

// A repeated option takes one value each time: never the file names after it, and "--"
// after it still ends the options.
TEST(CommandLinePromises, RepeatedOptionsNeverTakeFileNames) {
  KindFolders f;
  // A file whose name starts with a dash, to be reached only after "--".
  fs::copy_file(f.src / "part.jws", f.src / "-part.jws");
  // Runs inside src with relative names; --map-group must take "2:0-*" alone and leave plan.jww as
  // a file, and the second option after it must not end the list of files.
  testing::CommandResult r =
      RunCli("convert --dry-run --json --map-group 2:0-* plan.jww --map-group=F:1-1 -- -part.jws", "", f.src);
  ASSERT_EQ(r.status, 0) << r.err;
  const json files = json::parse(r.out)["files"];
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0]["file"], "plan.jww");
  EXPECT_EQ(files[1]["file"], "-part.jws");
  // Without "--" the dashed name is parsed as an unknown option, which is a refusal.
  EXPECT_EQ(RunCli("convert --dry-run -part.jws", "", f.src).status, 2);  // an option, unless after "--"
}

// Exit status 2 is a request refused before anything is written, with its cause on stderr
// and nothing on stdout; 1 is a file that failed; "--opt=value" is "--opt value".
TEST(CommandLinePromises, ExitStatusesAgreeAcrossCommands) {
  // The cases mix a missing settings file, a missing folder, a filter out of range, an empty
  // "--to=" value and a value given to a flag (status 2) with missing input files (status 1) and
  // valid runs (status 0).
  KindFolders f;
  const std::string none = QuotePath(f.dir.path() / "none.dat");
  const std::string plan = f.Src("plan.jww");
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"convert --settings " + none + " --to " + QuotePath(f.dst) + " " + plan, 2},
      {"convert --settings=" + none + " --dry-run " + plan, 2},
      {"rules " + none, 2},
      {"list " + QuotePath(f.dir.path() / "gone"), 2},
      {"list --filter=9 " + QuotePath(f.src), 2},
      {"convert --to= " + plan, 2},
      {"convert --dry-run=yes " + plan, 2},
      {"info --json " + QuotePath(f.src / "gone.jww"), 1},
      {"convert --dry-run " + QuotePath(f.src / "gone.jww"), 1},
      {"list --filter=2 --sort=size " + QuotePath(f.src), 0},
      {"convert --to=" + QuotePath(f.dst) + " --jobs=1 " + plan, 0},
  };
  for (const Case& c : cases) {
    testing::CommandResult r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    if (c.status == 2) {
      EXPECT_EQ(r.out, "") << c.args;
    }
    if (c.status != 0) {
      EXPECT_NE(r.err, "") << c.args;
    }
  }
  // The first case also names dst but is refused for its missing settings file, so only the last
  // case may write there.
  EXPECT_EQ(fs::exists(f.dst / "plan.jww"), true);  // by the last case only
  // Exactly one entry in dst, so no refused or dry run left a partial file.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 1);
}

// Results on stdout, each failure on stderr with its cause; names as they were given.
TEST(CommandLinePromises, ResultsOnStdoutFailuresOnStderrNamesAsGiven) {
  KindFolders f;
  testing::WriteBytes(f.src / "empty.jww", {});
  // Relative names and "../dst" must come back exactly as given, not made absolute.
  testing::CommandResult r = RunCli("convert --to ../dst plan.jww empty.jww", "", f.src);
  EXPECT_EQ(r.status, 1);
  // rfind at position 0 checks that stdout starts with this line.
  EXPECT_EQ(r.out.rfind("plan.jww: converted → ../dst", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("empty.jww"), std::string::npos) << r.out;
  // The leading newline requires the failure to start its own line after earlier stderr text.
  EXPECT_NE(r.err.find("\nempty.jww: not converted: cannot be read: the file is empty"), std::string::npos) << r.err;

  // With --json only plan.jww reaches the JSON, at index 0; the failure stays on stderr.
  testing::CommandResult j = RunCli("convert --dry-run --json plan.jww empty.jww", "", f.src);
  EXPECT_EQ(json::parse(j.out)["files"][0]["file"], "plan.jww");
  EXPECT_NE(j.err.find("empty.jww: not converted"), std::string::npos) << j.err;

  testing::CommandResult info = RunCli("info plan.jww empty.jww", "", f.src);
  EXPECT_EQ(info.out.rfind("plan.jww\n", 0), 0u);
  EXPECT_EQ(info.out.find("empty.jww"), std::string::npos) << info.out;
  EXPECT_NE(info.err.find("empty.jww: cannot be read: the file is empty"), std::string::npos) << info.err;
}

// Each field has one JSON type in convert, info and list; a DOS file's version is "DOS".
TEST(CommandLinePromises, OneJsonTypePerField) {
  KindFolders f;
  testing::WriteBytes(f.src / "empty.jwc", {});
  // The empty jwc checks the type of a version that cannot be read.
  const std::string files = f.Src("plan.jww") + " " + f.Src("part.jws") + " " + f.Src("old.jwc") + " " +
                            f.Src("sym.jwk") + " " + f.Src("empty.jwc");
  const json converted = json::parse(RunCli("convert --dry-run --json " + files).out)["files"];
  const json info = json::parse(RunCli("info --json " + files).out);
  const json listed = json::parse(RunCli("list --json " + QuotePath(f.src)).out)["files"];
  ASSERT_EQ(converted.size(), 5u);
  ASSERT_EQ(info.size(), 5u);
  for (std::size_t i = 0; i < converted.size(); ++i) {
    // convert reports paths as given while list reports bare names, so rows are matched by file
    // name.
    const std::string name = fs::path(converted[i]["file"].get<std::string>()).filename().string();
    const auto row = std::find_if(listed.begin(), listed.end(), [&](const json& r) { return r["name"] == name; });
    ASSERT_NE(row, listed.end()) << name;
    EXPECT_EQ(converted[i]["version"], info[i]["version"]) << name;
    EXPECT_EQ(converted[i]["version"], (*row)["version"]) << name;
    EXPECT_EQ(converted[i]["kind"], info[i]["kind"]) << name;
    EXPECT_EQ(converted[i]["kind"], (*row)["kind"]) << name;
  }
  // A jww reports "600", both DOS kinds report "DOS", and the unreadable file reports null rather
  // than an empty string.
  EXPECT_EQ(converted[0]["version"], "600");
  EXPECT_EQ(converted[2]["version"], "DOS");
  EXPECT_EQ(converted[3]["version"], "DOS");
  EXPECT_TRUE(converted[4]["version"].is_null());
  // The size must be a JSON number, not text.
  EXPECT_TRUE((*listed.begin())["size"].is_number());
}

// The top-level help names every option that any command's help explains.
TEST(CommandLinePromises, TopLevelHelpListsEveryOption) {
  const std::string top = RunCli("--help").out;
  int options = 0;
  for (const char* command : {"convert", "info", "list", "names", "rules"}) {
    const std::string help = RunCli(std::string(command) + " --help").out;
    // Each line that explains an option starts "  --name".
    for (std::size_t at = help.find("\n  --"); at != std::string::npos; at = help.find("\n  --", at + 1), ++options) {
      // at points at the newline; adding 3 skips it and the two spaces, so start is at "--".
      const std::size_t start = at + 3;
      // The search starts after "--"; for "  --map-group 2:…" the option taken is "--map-group".
      const std::size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", start + 2);
      const std::string option = help.substr(start, end - start);
      EXPECT_NE(top.find(option), std::string::npos) << command << " " << option;
    }
  }
  // A floor on the count keeps the loop from passing with nothing checked if the help layout
  // changes.
  EXPECT_GE(options, 20);
  EXPECT_NE(RunCli("rules --help").out.find("595 lines"), std::string::npos);
  EXPECT_NE(RunCli("convert --help").out.find("line 17 the mode"), std::string::npos);
}

// One language a run: English outside a Japanese locale, Japanese inside one.
TEST(CommandLinePromises, OneLanguagePerRun) {
#ifdef _WIN32
  // The locale variables set through env have no effect there.
  GTEST_SKIP() << "the language follows the user's interface language on Windows";
#else
  KindFolders f;
  testing::WriteBytes(f.src / "empty.jww", {});
  const fs::path rules = f.dir.path() / "r.dat";
  // The rules file is only read by the rules case below.
  ASSERT_EQ(RunCli("rules --write --map-all 0-0 " + QuotePath(rules)).status, 0);
  struct Case {
    std::string args;
    std::string english, japanese;  // in stdout + stderr
  } cases[] = {
      {"list " + QuotePath(f.src), "listed 5 files", "ファイル検索しました（ファイル数：5）"},
      {"rules " + QuotePath(rules), "all → group 0, layer 0", "全て→ レイヤグループ：０　レイヤ：０"},
      {"convert --dry-run " + f.Src("empty.jww"), "not converted: cannot be read: the file is empty",
       "変換しませんでした（読み込みできません：空のファイルです"},
      {"convert --dry-run " + f.Src("plan.jww") + " --map-all 0-0", "entities", "図形"},
      {"info " + f.Src("plan.jww"), "group 1: ", "レイヤグループ１: "},
  };
  for (const Case& c : cases) {
    // RunCli places LANG=C and LC_ALL=C before env, so the later assignment in env wins for the
    // command.
    testing::CommandResult en = RunCli(c.args, "LANG=en_US.UTF-8");
    testing::CommandResult ja = RunCli(c.args, "LC_ALL=ja_JP.UTF-8");
    const std::string en_all = en.out + en.err, ja_all = ja.out + ja.err;
    EXPECT_NE(en_all.find(c.english), std::string::npos) << c.args << "\n" << en_all;
    EXPECT_NE(ja_all.find(c.japanese), std::string::npos) << c.args << "\n" << ja_all;
    // No Japanese word may leak into an English run, even in messages the case does not name.
    for (const char* japanese_word : {"ファイル", "レイヤ", "変換", "図形"}) {
      EXPECT_EQ(en_all.find(japanese_word), std::string::npos) << c.args << "\n" << en_all;
    }
  }
#endif
}

// What refuses a run before it starts speaks the run's language too; the English stays as
// it was and the exit status does not change with the language.
TEST(CommandLinePromises, RefusalsSpeakTheRunsLanguage) {
#ifdef _WIN32
  GTEST_SKIP() << "the language follows the user's interface language on Windows";
#else
  KindFolders f;
  // A short text file that exists but is not a settings file, so --settings and --write both
  // refuse it.
  testing::WriteBytes(f.dir.path() / "not-settings.dat", {'h', 'i', '\n'});
  // A two-column table that the names command cannot read and convert refuses.
  testing::WriteBytes(f.dir.path() / "bad.csv", {'a', ',', 'b', '\n'});
  const std::string plan = f.Src("plan.jww"), dir = QuotePath(f.dir.path());
  const std::string not_settings = QuotePath(f.dir.path() / "not-settings.dat");
  const std::string missing = QuotePath(f.dir.path() / "missing");
  struct Case {
    std::string args;
    int status;
    std::string english, japanese;  // in stderr, or stdout for names
    std::string env = "";
  } cases[] = {
      {"convert --to " + missing + " " + plan, 2, "(create it first). Nothing was converted.",
       "保存先フォルダが存在しません。"},
      {"convert --to " + QuotePath(f.src) + " " + plan, 2, "is the source folder of",
       "保存先フォルダは参照フォルダと同じにしないで下さい。"},
      {"convert --to " + QuotePath(f.dst) + " " + plan + " " + plan, 2,
       "would be written into the same destination; convert them in separate runs", "別々に変換して下さい。"},
      {"convert --to " + QuotePath(f.dst) + " --settings " + missing + " " + plan, 2, "no settings file at ",
       "設定ファイルがありません。"},
      {"convert --to " + QuotePath(f.dst) + " --settings " + not_settings + " " + plan, 2,
       "is not a usable settings file: ", "変換ルールのファイルではないため"},
      {"convert --to " + QuotePath(f.dst) + " --name-rules " + missing + " " + plan, 2,
       "cannot read the name-rules table: ", "名前の変換表を読み込めません"},
      {"convert --to " + QuotePath(f.dst) + " --name-rules " + QuotePath(f.dir.path() / "bad.csv") + " " + plan, 2,
       "the table was refused; nothing was converted.", "変換表に誤りがあるため使いません。"},
      {"list " + missing, 2, "no folder at ", "参照フォルダが存在しません。"},
      {"names " + QuotePath(f.dir.path() / "bad.csv"), 1, ": cannot be read: ", "：読み込みできません："},
      {"names " + plan, 0, "Layer names:", "レイヤ名："},
      {"rules --write --map-all 0-0 " + dir, 2, " is a folder. Give a file name.", "フォルダです。"},
      {"rules --write --map-all 0-0 " + not_settings, 2, "exists and is not a settings file",
       "設定ファイルではないファイルがあるため"},
      {"convert --bogus", 2, "(see stratomat-cli convert --help)", "引数が正しくありません："},
      {"list --filter 9 " + dir, 2, "list: --filter takes a number", "引数が正しくありません：--filter takes"},
      {"frob", 2, "unknown command 'frob'", "コマンド「frob」はありません"},
  };
  for (const Case& c : cases) {
    testing::CommandResult en = RunCli(c.args, c.env + " LANG=C");
    // LC_ALL is cleared, overriding the C that RunCli sets, so LANG alone selects Japanese.
    testing::CommandResult ja = RunCli(c.args, c.env + " LC_ALL= LANG=ja_JP.UTF-8");
    const std::string en_all = en.out + en.err, ja_all = ja.out + ja.err;
    EXPECT_EQ(en.status, c.status) << c.args << "\n" << en_all;
    EXPECT_EQ(ja.status, c.status) << c.args << "\n" << ja_all;
    EXPECT_NE(en_all.find(c.english), std::string::npos) << c.args << "\n" << en_all;
    EXPECT_NE(ja_all.find(c.japanese), std::string::npos) << c.args << "\n" << ja_all;
    // The Japanese run must not also print the English text, so a message is never given in both
    // languages.
    EXPECT_EQ(ja_all.find(c.english), std::string::npos) << c.args << "\n" << ja_all;
    for (const char* japanese_word : {"ファイル", "フォルダ", "変換", "引数"}) {
      EXPECT_EQ(en_all.find(japanese_word), std::string::npos) << c.args << "\n" << en_all;
    }
  }
#endif
}

// An empty file is called empty; a cut file is reported at the byte where it ends.
TEST(CommandLinePromises, EmptyAndCutFilesSaySo) {
  KindFolders f;
  struct Case {
    const char* name;
    // keep is the byte count left; 0 makes the file empty, which has its own message.
    std::size_t keep;  // bytes kept; 0: empty
  } cases[] = {{"plan.jww", 0},   {"plan.jww", 5},   {"plan.jww", 300}, {"part.jws", 0},
               {"part.jws", 4},   {"part.jws", 600}, {"old.jwc", 0},    {"old.jwc", 300},
               {"old.jwc", 2500}, {"sym.jwk", 0},    {"sym.jwk", 10},   {"sym.jwk", 300}};
  for (const Case& c : cases) {
    Bytes bytes = testing::ReadBytes(f.src / c.name);
    // keep must be below the real size so the file is really cut.
    ASSERT_LT(c.keep, bytes.size()) << c.name;
    bytes.resize(c.keep);
    // The kept count is put before the name so that each cut file gets a name of its own.
    const fs::path cut = f.dir.path() / (std::to_string(c.keep) + "-" + c.name);
    testing::WriteBytes(cut, bytes);
    const std::string want =
        c.keep == 0 ? "the file is empty (0 bytes)" : "the file ends early at byte " + std::to_string(c.keep) + " ";
    // Both commands must fail the file with status 1 and name the same byte.
    for (const char* command : {"convert --dry-run ", "info "}) {
      testing::CommandResult r = RunCli(command + QuotePath(cut));
      EXPECT_EQ(r.status, 1) << command << cut;
      EXPECT_NE(r.err.find(want), std::string::npos) << command << cut << "\n" << r.err;
    }
  }
}

}  // namespace
}  // namespace stratomat
