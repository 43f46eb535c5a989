/*
 * Drives the stratomat-cli program through RunCli on drawings written into temporary folders, and
 * checks the convert, info and list commands end to end. It checks exit statuses, which messages
 * land in out and which in err, and what ends up in the destination. Status 0 means every file was
 * done, 1 means some file was not converted, and 2 means the request was refused. Most tests build
 * a CliFolders, whose src holds one sample plan.jww and whose dst starts empty. Outputs are then
 * read back with info or the byte helpers, and VersionOf checks a saved version without parsing
 * the drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/settings.h"
#include "cli/cli_support.h"
#include "jws/sample_figure.h"
#include "rules/name_rules_csv.h"
#include "support/test_support.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::QuotePath;
using testing::RunCli;

// Reads bytes 8 to 11 as a little-endian 32-bit integer, the field the tests treat as the saved
// version. For example, bytes A4 01 00 00 give 0x1A4 = 420. The drawing must hold at least 12
// bytes.
std::int32_t VersionOf(const Bytes& drawing) {
  return drawing[8] | (drawing[9] << 8) | (drawing[10] << 16) | (drawing[11] << 24);
}

// Members are set in the order declared, so dir exists before src and dst are built from its path.
// Moving dir below them would build them from an unset path.
struct CliFolders {
  testing::TempDir dir;
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "dst";
  // Both folders exist from the start and dst is empty; src holds plan.jww, a sample drawing with
  // default options that most tests convert.
  CliFolders() {
    fs::create_directory(src);
    fs::create_directory(dst);
    testing::WriteBytes(src / "plan.jww", testing::SampleDrawing({}));
  }
  // Every path placed on a RunCli command line goes through QuotePath, so each one is built the
  // same way.
  std::string Arg(const fs::path& p) const { return QuotePath(p); }
};

// allRule {0, 0} leaves the converted drawing with the single layer 0-0 that info reports.
// notes.txt, of an unsupported kind, turns the run's status into 1 while plan.jww is still
// converted.
TEST(ConvertCommand, ConvertsWithTheRulesOfASettingsFile) {
  CliFolders f;
  Settings settings;
  settings.rules.allRule = {0, 0};
  // The settings must be saved, because the run reads them from this file.
  ASSERT_TRUE(SaveSettings(FromFsPath(f.dir.path() / "s.dat"), settings));
  testing::WriteBytes(f.src / "notes.txt", testing::B("x"));

  testing::CommandResult r = RunCli("convert --settings " + f.Arg(f.dir.path() / "s.dat") + " --to " + f.Arg(f.dst) +
                                    " " + f.Arg(f.src / "plan.jww") + " " + f.Arg(f.src / "notes.txt"));
  EXPECT_EQ(r.status, 1);  // notes.txt is not a Jw_cad file
  EXPECT_NE(r.out.find("plan.jww: converted → "), std::string::npos);
  EXPECT_NE(r.err.find("notes.txt: not converted: unsupported kind"), std::string::npos);  // failures on stderr
  EXPECT_EQ(r.out.find("notes.txt"), std::string::npos);
  // [1/2] is the progress line for the first of the two inputs.
  EXPECT_NE(r.err.find("[1/2] plan.jww"), std::string::npos);  // progress stays off the results

  testing::CommandResult info = RunCli("info --json " + f.Arg(f.dst / "plan.jww"));
  EXPECT_EQ(info.status, 0);
  // info --json prints an array with one object per file. The output keeps version 600, the
  // version the dry run test reports for this same sample, since no save version was asked for.
  const json layers = json::parse(info.out)[0]["layers"];
  ASSERT_EQ(layers.size(), 1u) << info.out;
  EXPECT_EQ(layers[0]["group"], 0);
  EXPECT_EQ(layers[0]["layer"], 0);
  EXPECT_EQ(json::parse(info.out)[0]["version"], "600");
}

// --save-version 420 must show as 420 in the header field that VersionOf reads, and info must
// still be able to read the older drawing.
TEST(ConvertCommand, SaveVersionWritesAnOlderDrawing) {
  CliFolders f;
  testing::CommandResult r =
      RunCli("convert --save-version 420 --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "plan.jww"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(VersionOf(testing::ReadBytes(f.dst / "plan.jww")), 420);
  EXPECT_EQ(RunCli("info " + f.Arg(f.dst / "plan.jww")).status, 0);
}

// Each case is a refused request (2), except info on a missing file, which is a failed file (1).
// The first three cover a destination equal to the source folder, one that does not exist, and
// none at all.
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
      {"convert --save-version 220 --to " + f.Arg(f.dst) + " " + file, 2},  // Jw_cad writes no 220
      {"convert --settings " + f.Arg(f.dir.path() / "none.dat") + " --to " + f.Arg(f.dst) + " " + file, 2},
      {"convert --bogus --to " + f.Arg(f.dst) + " " + file, 2},
      {"info", 2},
      {"info " + f.Arg(f.src / "missing.jww"), 1},
      {"list --filter 9 " + f.Arg(f.src), 2},
      {"list --filter x " + f.Arg(f.src), 2},
      {"list --nope " + f.Arg(f.src), 2},
  };
  for (const Case& c : cases) {
    testing::CommandResult r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_TRUE(c.status == 0 || !r.err.empty()) << c.args;  // every failure explains itself on stderr
  }
  // The message must name the unknown option itself.
  EXPECT_NE(RunCli("convert --bogus --to " + f.Arg(f.dst) + " " + file).err.find("--bogus"), std::string::npos);
  // None of the refused converts may leave plan.jww in dst.
  EXPECT_FALSE(fs::exists(f.dst / "plan.jww"));
  // For each command, --help is a success: status 0 with the usage text on out.
  for (const char* command : {"convert", "info", "list", "rules"}) {
    testing::CommandResult help = RunCli(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find("usage: stratomat-cli"), std::string::npos) << command;
  }
}

// A settings file that is not one is refused by name and line, before anything is written.
TEST(ConvertCommand, ASettingsFileThatIsNotOneIsRefused) {
  CliFolders f;
  testing::WriteBytes(f.dir.path() / "e.dat", testing::B(""));
  // The same refusal is expected for an empty file and for a drawing given as settings. The
  // message must carry the file's own name.
  for (const fs::path& settings : {f.dir.path() / "e.dat", f.src / "plan.jww"}) {
    testing::CommandResult r =
        RunCli("convert --settings " + f.Arg(settings) + " --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "plan.jww"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(settings.filename().string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 17"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(f.dst / "plan.jww"));
  }
}

// The whole request is checked first: a refused run writes nothing, and two files of one
// name cannot overwrite each other in the destination.
TEST(ConvertCommand, ARefusedRunWritesNothing) {
  // x.jww could be converted, but the other input, y.jww, already lies in dst. The whole run is
  // refused for that one input, so x.jww is not written either.
  CliFolders f;
  fs::create_directory(f.dir.path() / "b");
  testing::WriteBytes(f.dir.path() / "b/x.jww", testing::SampleDrawing({}));
  testing::WriteBytes(f.dst / "y.jww", testing::SampleDrawing({}));
  testing::CommandResult r =
      RunCli("convert --to " + f.Arg(f.dst) + " " + f.Arg(f.dir.path() / "b/x.jww") + " " + f.Arg(f.dst / "y.jww"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("source folder"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(f.dst / "x.jww"));

  // The two inputs named plan.jww, from src and from b, would both map to dst/plan.jww. The run is
  // refused and neither is written.
  testing::WriteBytes(f.dir.path() / "b/plan.jww", testing::SampleDrawing({}));
  r = RunCli("convert --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "plan.jww") + " " +
             f.Arg(f.dir.path() / "b/plan.jww"));
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(fs::exists(f.dst / "plan.jww"));
}

TEST(ConvertCommand, AFolderThatCannotBeWrittenIsRefusedInEnglishBeforeAnyFile) {
#ifdef _WIN32
  GTEST_SKIP() << "chattr is Linux's";
#else
  // With dst immutable, the real run must be refused with status 2 and the given message. A dry
  // run of the same file must end with 0, and dst stays empty either way.
  CliFolders f;
  testing::WriteBytes(f.src / "plan.jww", testing::SampleDrawing({}));
  // Root ignores permissions; an immutable folder refuses even root, where allowed.
  if (std::system(("chattr +i " + f.Arg(f.dst) + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot make a folder immutable here";
  }
  testing::CommandResult r = RunCli("convert --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "plan.jww"));
  testing::CommandResult dry = RunCli("convert --dry-run --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "plan.jww"));
  // The flag is cleared before the checks, so the temporary folder can still be removed when f is
  // destroyed.
  std::system(("chattr -i " + f.Arg(f.dst)).c_str());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot write into the destination folder"), std::string::npos) << r.err;
  EXPECT_EQ(dry.status, 0) << "a dry run writes nothing, so it needs no write access";
  EXPECT_TRUE(fs::is_empty(f.dst));
#endif
}

// Names as they come: "-" at the start after "--", Japanese names (which on Windows only
// the UTF-16 command line holds), and on POSIX bytes that are not UTF-8 (code page 932
// names from Windows archives) kept exactly.
TEST(ConvertCommand, FileNamesKeepTheirBytes) {
  CliFolders f;
  // A UTF-16 literal lets fs::path convert the name into the platform's native form, the form the
  // file system and the command line use.
  const fs::path japanese = fs::path(u"平面図.jww");
  std::string files = f.Arg(f.src / "-plan.jww") + " " + f.Arg(f.src / japanese);
  testing::WriteBytes(f.src / "-plan.jww", testing::SampleDrawing({}));
  testing::WriteBytes(f.src / japanese, testing::SampleDrawing({}));
#ifndef _WIN32
  const std::string sjis = "\x90\x7D\x96\xCA.jww";  // 図面.jww in code page 932
  testing::WriteBytes(f.src / sjis, testing::SampleDrawing({}));
  files += " " + f.Arg(f.src / sjis);
#endif
  // -- ends the options, so -plan.jww is taken as a file. Status 0 means every name given was
  // converted: three on POSIX and two on Windows.
  testing::CommandResult r = RunCli("convert --to " + f.Arg(f.dst) + " -- " + files);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(fs::exists(f.dst / "-plan.jww"));
  EXPECT_TRUE(fs::exists(f.dst / japanese));
  EXPECT_NE(r.out.find("平面図.jww: converted"), std::string::npos) << r.out;
#ifndef _WIN32
  EXPECT_TRUE(fs::exists(f.dst / sjis));
  EXPECT_NE(r.out.find("図面.jww: converted"), std::string::npos) << r.out;
#endif

  // list prints each name followed by a tab. The count on err covers plan.jww from CliFolders plus
  // the files written here: 1 + 3 = 4 on POSIX, 1 + 2 = 3 on Windows.
  testing::CommandResult list = RunCli("list " + f.Arg(f.src));
  EXPECT_NE(list.out.find("平面図.jww\t"), std::string::npos) << list.out;
#ifndef _WIN32
  EXPECT_NE(list.out.find("図面.jww\t"), std::string::npos) << list.out;
  EXPECT_NE(list.err.find("listed 4 files"), std::string::npos) << list.err;  // the status line stays off the data
#else
  EXPECT_NE(list.err.find("listed 3 files"), std::string::npos) << list.err;
#endif
}

// Bound images go through memory, never a temporary folder: a drawing keeps them with
// no temporary folder to be had, and nothing is said about one.
TEST(ConvertCommand, BoundImagesNeedNoTemporaryFolder) {
  // TMP on Windows and TMPDIR elsewhere point at a folder that does not exist. The setting reaches
  // the child through RunCli's second argument.
  CliFolders f;
#ifdef _WIN32
  const std::string no_temp = "TMP=" + TextToUtf8(FromFsPath(f.dir.path() / "nowhere"));
#else
  const std::string no_temp = "TMPDIR=/nonexistent/nowhere";
#endif
  // A version 700 drawing with bound images, only referenced ones, and no unreachable definition.
  // Its converted output must match it byte for byte, so the images pass through whole.
  const Bytes imaged =
      testing::SampleDrawing({.ver = 700, .unreachable_def = false, .images = true, .referenced_image_only = true});
  testing::WriteBytes(f.src / "imaged.jww", imaged);
  testing::CommandResult r = RunCli("convert --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "imaged.jww"), no_temp);
  EXPECT_EQ(r.status, 0) << r.err;
  // No warning of any kind may appear on err.
  EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
  EXPECT_EQ(testing::ReadBytes(f.dst / "imaged.jww"), imaged);
}

// A damaged file's cause names the byte where it breaks off.
TEST(ConvertCommand, CausesInEnglishWithTheByteOffset) {
  // Three failures with different causes go into one run: a drawing cut to half its length, a path
  // that does not exist, and a folder named like a drawing. Each is reported on err, and the run
  // ends with 1.
  CliFolders f;
  Bytes cut = testing::SampleDrawing({});
  // Halving the bytes leaves a file that stops partway, which the reader reports as ending early
  // at a given byte.
  cut.resize(cut.size() / 2);
  testing::WriteBytes(f.src / "cut.jww", cut);
  fs::create_directory(f.src / "folder.jww");
  testing::CommandResult r = RunCli("convert --to " + f.Arg(f.dst) + " " + f.Arg(f.src / "cut.jww") + " " +
                                    f.Arg(f.src / "gone.jww") + " " + f.Arg(f.src / "folder.jww"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cut.jww: not converted: cannot be read: the file ends early at byte "), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("gone.jww: not converted: cannot be read: not found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("folder.jww: not converted: cannot be read: not a file"), std::string::npos) << r.err;

  // With name rules the cause is the same, to the byte.
  const std::string table = NameRuleCsvHeader() + "既定,,,0,1,,,,,\r\n";
  testing::WriteBytes(f.dir.path() / "names.csv", Bytes(table.begin(), table.end()));
  testing::CommandResult named = RunCli("convert --to " + f.Arg(f.dst) + " --name-rules " +
                                        f.Arg(f.dir.path() / "names.csv") + " " + f.Arg(f.src / "cut.jww"));
  EXPECT_EQ(named.status, 1);
  // Cuts out the cut.jww line, from its name up to the next newline, and gives an empty string
  // when the line is absent. If no newline follows, npos - at is a large count that substr caps at
  // the end of the text.
  auto cause = [](const std::string& err) {
    const std::size_t at = err.find("cut.jww: not converted");
    return at == std::string::npos ? std::string() : err.substr(at, err.find('\n', at) - at);
  };
  // This must not be empty first, so two missing lines cannot count as an equal cause.
  EXPECT_FALSE(cause(r.err).empty());
  EXPECT_EQ(cause(named.err), cause(r.err)) << named.err;
}

// info reads a backup by its content.
TEST(ConvertCommand, InfoReadsABackupByItsContent) {
  CliFolders f;
  // Plan.BAK has the drawing's content under an extension that is not a drawing's, and info must
  // still report kind .jww.
  fs::copy_file(f.src / "plan.jww", f.dst / "Plan.BAK");
  testing::CommandResult r = RunCli("info --json " + f.Arg(f.dst / "Plan.BAK"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(json::parse(r.out)[0]["kind"], ".jww") << r.out;
}

// The sample's layer and group names come out both in JSON and in text. In text, group 1 with
// scale 2 prints as 1/2, and names are set in 「」.
TEST(ConvertCommand, InfoNamesLayersAndGroups) {
  CliFolders f;
  testing::CommandResult r = RunCli("info --json " + f.Arg(f.src / "plan.jww"));
  EXPECT_EQ(r.status, 0) << r.err;
  const json file = json::parse(r.out)[0];
  EXPECT_EQ(file["layerNames"][0], "壁");
  EXPECT_EQ(file["layerNames"][1], "LB");
  EXPECT_EQ(file["groups"][0], json({{"name", ""}, {"scale", 1}}));
  EXPECT_EQ(file["groups"][1], json({{"name", "平面図"}, {"scale", 2}}));
  testing::CommandResult words = RunCli("info " + f.Arg(f.src / "plan.jww"));
  EXPECT_NE(words.out.find("\n    group 1: 「平面図」 1/2\n"), std::string::npos) << words.out;
  EXPECT_NE(words.out.find("\n      layer 1: 「LB」"), std::string::npos);
#ifndef _WIN32  // there the user's interface language decides
  // LC_ALL=ja_JP.UTF-8 switches the text labels to Japanese, with full-width digits.
  testing::CommandResult ja = RunCli("info " + f.Arg(f.src / "plan.jww"), "LC_ALL=ja_JP.UTF-8");
  EXPECT_NE(ja.out.find("\n    レイヤグループ１: 「平面図」 1/2\n"), std::string::npos) << ja.out;
  EXPECT_NE(ja.out.find("\n      レイヤ１: 「LB」"), std::string::npos);
#endif
}

}  // namespace
}  // namespace stratomat

namespace stratomat {
namespace {

// bad.jww holds only the eight bytes JwwData. The earlier dst/plan.jww holds bytes that would show
// any overwrite.
TEST(ConvertCommand, DryRunReportsWithoutWriting) {
  testing::TempDir dir;
  fs::create_directory(dir.path() / "src");
  fs::create_directory(dir.path() / "dst");
  testing::WriteBytes(dir.path() / "src" / "plan.jww", testing::SampleDrawing({}));
  testing::WriteBytes(dir.path() / "src" / "bad.jww", testing::B("JwwData."));
  testing::WriteBytes(dir.path() / "dst" / "plan.jww", testing::B("earlier"));
  Settings settings;
  settings.rules.allRule = {0, 0};
  // With allRule {0, 0} every layer is sent to 0-0, which gives the 2-1 → 0-0 move and the scale
  // warning checked below.
  ASSERT_TRUE(SaveSettings(FromFsPath(dir.path() / "s.dat"), settings));
  const std::string common =
      "--settings " + QuotePath(dir.path() / "s.dat") + " --to " + QuotePath(dir.path() / "dst") + " --json ";
  const std::string plan = QuotePath(dir.path() / "src" / "plan.jww");

  testing::CommandResult dry =
      RunCli("convert --dry-run " + common + plan + " " + QuotePath(dir.path() / "src" / "bad.jww"));
  // The status is 1 because bad.jww is reported unreadable, even in a dry run.
  EXPECT_EQ(dry.status, 1);
  EXPECT_EQ(testing::ReadBytes(dir.path() / "dst" / "plan.jww"), testing::B("earlier"));
  // dst must still hold exactly one entry, the earlier plan.jww: no output, no backup and no
  // staged file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "dst"), fs::directory_iterator()), 1);
  const json dry_files = json::parse(dry.out)["files"];
  ASSERT_EQ(dry_files.size(), 2u) << dry.out;
  const json& plan_dry = dry_files[0];
  EXPECT_EQ(plan_dry["kind"], ".jww");
  EXPECT_EQ(plan_dry["version"], "600");
  EXPECT_EQ(plan_dry["status"], "would convert");
  // The backup is where the existing dst/plan.jww would be kept: plan.BAK beside it, given as a
  // UTF-8 string.
  EXPECT_EQ(plan_dry["backup"], TextToUtf8(FromFsPath(dir.path() / "dst" / "plan.BAK")));
  // One of the moves must be 2 entities from group 2 layer 1 to 0-0, 1 of them in blocks.
  EXPECT_NE(std::find(plan_dry["moves"].begin(), plan_dry["moves"].end(),
                      json({{"from", "2-1"}, {"to", "0-0"}, {"entities", 2}, {"inBlocks", 1}})),
            plan_dry["moves"].end())
      << dry.out;
  // Group 2 has scale 1/3 and group 0 has 1/1, so the move between them is warned about.
  EXPECT_EQ(plan_dry["warnings"][0], "moved into a group of another scale: 2 (1/3) → 0 (1/1)");
  EXPECT_EQ(dry_files[1]["status"], "unreadable");
  EXPECT_TRUE(dry_files[1]["error"].is_string());
  // The version key is present and null for a file that could not be read.
  EXPECT_TRUE(dry_files[1]["version"].is_null());

  // The real run moves what the dry run said.
  testing::CommandResult real = RunCli("convert " + common + plan);
  // The real run must report the very moves the dry run listed, and must keep the earlier
  // dst/plan.jww as plan.BAK.
  EXPECT_EQ(real.status, 0);
  const json plan_real = json::parse(real.out)["files"][0];
  EXPECT_EQ(plan_real["status"], "converted");
  EXPECT_EQ(plan_real["moves"], plan_dry["moves"]);
  EXPECT_TRUE(fs::exists(dir.path() / "dst" / "plan.BAK"));

  // Without a destination, in words: one line per layer pair and the warnings.
  testing::CommandResult words = RunCli("convert --dry-run --settings " + QuotePath(dir.path() / "s.dat") + " " + plan);
  // The status is 0 here because only plan.jww is given.
  EXPECT_EQ(words.status, 0) << words.err;
  EXPECT_NE(words.out.find("plan.jww: would convert\n  0-6 → 0-0: "), std::string::npos) << words.out;
  EXPECT_NE(words.out.find("\n  2-1 → 0-0: 2 entities, 1 in blocks\n"), std::string::npos);
  EXPECT_NE(words.out.find("  warning: moved into a group of another scale: "), std::string::npos);
}

// A .jws figure reports its unused block definition as dropped. A version 700 drawing with one
// bound image can be saved as 600 only when --images-beside writes the image out as a separate
// file.
TEST(ConvertCommand, SaysWhatIsLeftOutAndSavesBoundImagesBesideOnlyWhenAsked) {
  CliFolders f;
  testing::WriteBytes(f.src / "part.jws", testing::SampleFigure({}));  // one unused definition, one line in it
  testing::WriteBytes(f.src / "site.jww",
                      testing::SampleDrawing({.ver = 700, .images = true, .referenced_image_only = true}));
  const std::string part = f.Arg(f.src / "part.jws"), site = f.Arg(f.src / "site.jww");

  // This local named json hides the type brought in by the using-declaration, so nlohmann::json is
  // spelled out in full for the rest of the test.
  testing::CommandResult json = RunCli("convert --json --to " + f.Arg(f.dst) + " " + part);
  EXPECT_EQ(json.status, 0) << json.err;
  const nlohmann::json part_result = nlohmann::json::parse(json.out)["files"][0];
  EXPECT_EQ(part_result["dropped"], nlohmann::json({{"blockDefinitions", 1}, {"entities", 1}})) << json.out;
  // Without --images-beside, imagesSaved is an empty array rather than absent.
  EXPECT_EQ(part_result["imagesSaved"], nlohmann::json::array());
  // A dry run with no --to still reports, in text, what would be left out.
  testing::CommandResult words = RunCli("convert --dry-run " + part);
  EXPECT_NE(words.out.find("part.jws: would convert\n  left out: 1 unused block definition (1 entity in them)\n"),
            std::string::npos)
      << words.out;

  // This is a failed file, not a refused request, so the status is 1 and no site.jww is written.
  testing::CommandResult refused = RunCli("convert --save-version 600 --to " + f.Arg(f.dst) + " " + site);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("site.jww: not converted: cannot be written: version 600 cannot hold the 1 bound image "
                             "of this drawing"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(f.dst / "site.jww"));

  // With --images-beside the image is written to site_A.JPG in dst, and the drawing itself is
  // saved at version 600.
  testing::CommandResult beside =
      RunCli("convert --save-version 600 --images-beside --json --to " + f.Arg(f.dst) + " " + site);
  EXPECT_EQ(beside.status, 0) << beside.out;
  EXPECT_EQ(nlohmann::json::parse(beside.out)["files"][0]["imagesSaved"], nlohmann::json::array({"site_A.JPG"}))
      << beside.out;
  EXPECT_EQ(testing::ReadBytes(f.dst / "site_A.JPG"), testing::ImageBytes(testing::kImageASize, 1));
  EXPECT_EQ(VersionOf(testing::ReadBytes(f.dst / "site.jww")), 600);
  // Run again, the drawing and its image are what the destination holds: a dry run says
  // so, and the run leaves both as they are, with no backup.
  for (const std::string dry : {"--dry-run ", ""}) {
    testing::CommandResult again =
        RunCli("convert " + dry + "--save-version 600 --images-beside --to " + f.Arg(f.dst) + " " + site);
    EXPECT_NE(again.out.find("site.jww: unchanged"), std::string::npos) << again.out;
    // "kept as" would report a backup, and none may be made when nothing is replaced.
    EXPECT_EQ(again.out.find("kept as"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find("saved beside: site_A.JPG\n"), std::string::npos) << again.out;
  }
  EXPECT_FALSE(fs::exists(f.dst / "site.BAK"));
  EXPECT_FALSE(fs::exists(f.dst / "site_A.JPG.BAK"));

  // The help text must document the option and both JSON keys.
  testing::CommandResult help = RunCli("convert --help");
  EXPECT_NE(help.out.find("--images-beside"), std::string::npos);
  EXPECT_NE(help.out.find("\"dropped\"\n"), std::string::npos);
  EXPECT_NE(help.out.find("\"imagesSaved\""), std::string::npos);
}

}  // namespace
}  // namespace stratomat
