/*
 * Tests the page-side pieces, which work only on bytes in memory, against the file-based code they
 * mirror. Each PageRun conversion is compared byte for byte with the matching converter run on a
 * file through ConvertToFile, and previews are compared with dry runs. PageNames is compared with
 * the command line's inventory and the windows' table, and the settings helpers with settings
 * files on disk. Further tests cover failure causes in both text sets, bound images below version
 * 700, name-rule tables, conversion with no file-system call at all, and the numeric layout of
 * rules that the page's grid relies on.
 */
#include "web/page_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/converters.h"
#include "app/listing.h"
#include "app/settings.h"
#include "jws/sample_figure.h"
#include "jww/sample_drawing.h"
#include "oldjw/old_file_builder.h"
#include "support/convert_to_file.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/fault_switch.h"
#include "util/paths.h"
#include "util/text.h"
#include "web/page_run.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::JwkFile;
using testing::RawLine;
using testing::SampleOptions;
using testing::TempDir;

// A run of the page over files handed over one at a time.
PageRun Converting(const ConversionRules& rules, const PageOptions& options = {}) {
  // No names are given because files arrive one at a time through Add, with no list known ahead.
  return PageRun({.dryRun = false, .names = {}, .rules = rules, .options = options});
}
PageRun Previewing(const ConversionRules& rules, const PageOptions& options = {}) {
  return PageRun({.dryRun = true, .names = {}, .rules = rules, .options = options});
}

// Two lines on layers 0x00 and 0x1A, and two texts on 0x01 and 0x10. The high four bits are the
// group, as the preview test shows: moving group 0 to group 1 turns 0x00 into 0x10.
JwkFile FigureOnLayers() {
  JwkFile f;
  f.lines = {RawLine{.lay = 0x00}, RawLine{.lay = 0x1A}};
  f.SetTexts({"a", "b"});
  f.texts[0].lay = 0x01;
  f.texts[1].lay = 0x10;
  return f;
}

TEST(PageRun, ConvertsEveryKindAsItsConverterDoesAndLeavesNothingBehind) {
  TempDir dir;
  ConversionRules rules;
  rules.allRule = {2, -1};
  PageRun run = Converting(rules);
  SampleOptions images;
  images.ver = 700;
  images.images = true;
  struct Case {
    std::u16string name;
    Bytes bytes;
  } cases[] = {
      {u"Plan.jww", testing::SampleDrawing(SampleOptions{})},
      {u"画像.JWW", testing::SampleDrawing(images)},
      {u"a.jws", testing::SampleFigure(SampleOptions{})},
      {u"a.jwc", testing::JwcFile().Build()},
      {u"a.jwk", FigureOnLayers().Build()},
  };
  // Each kind is first converted on disk by the converter its extension picks, then by the page
  // run, and the output bytes must match. Lower-casing lets "画像.JWW" find the .jww converter.
  for (const Case& c : cases) {
    const std::string label = testing::Utf8(c.name);
    fs::create_directories(dir.path() / "direct");
    testing::WriteBytes(dir.path() / "direct" / "in", c.bytes);
    ConverterSet direct = MakeConverterSet();
    ASSERT_EQ(testing::ConvertToFile(*direct.Find(FileExtLower(c.name).value_or(u"")),
                                     FromFsPath(dir.path() / "direct" / "in"),
                                     FromFsPath(dir.path() / "direct" / "out"), rules, nullptr),
              ConvertOutcome::Written)
        << label;

    // One run takes all five files; each Add must not depend on the earlier ones.
    PageFile converted = run.Add(c.name, c.bytes);
    EXPECT_EQ(converted.result.status, FileResult::Converted) << label;
    EXPECT_EQ(converted.result.cause.kind, FailureCause::Kind::None) << label;
    EXPECT_TRUE(converted.output == testing::ReadBytes(dir.path() / "direct" / "out")) << label;
    // The folder is cleared so the next case never compares against a stale "out".
    fs::remove_all(dir.path() / "direct");
  }
}

TEST(PageRun, CarriesLayerSettingsAndSavesTheChosenVersionAsTheConverterDoes) {
  TempDir dir;
  ConversionRules rules;
  rules.mode = ByLayerGroup;
  rules.groupRules[0] = {3, -1};
  SampleOptions withImages;
  withImages.ver = 700;
  withImages.images = true;
  const Bytes plain = testing::SampleDrawing(SampleOptions{});
  const Bytes figure = testing::SampleFigure(SampleOptions{});
  struct Case {
    std::u16string name;
    Bytes bytes;
    PageOptions options;
    FileResult::Status status;
  } cases[] = {
      {u"a.jww", plain, {.carryLayerSettings = true}, FileResult::Converted},
      {u"a.jww", plain, {.saveVersion = 420}, FileResult::Converted},
      {u"a.jws", figure, {.carryLayerSettings = true, .saveVersion = 300}, FileResult::Converted},
      // Before 700 a drawing cannot hold its bound images: refused, never written without them.
      {u"b.jww", testing::SampleDrawing(withImages), {.saveVersion = 600}, FileResult::WriteFailed},
  };
  // Each case sets carrying of layer settings, a save version, or both. The last case must fail
  // because a drawing with bound images is saved at 600.
  for (const Case& c : cases) {
    const std::string label = testing::Utf8(c.name) + " " + std::to_string(c.options.saveVersion);
    fs::create_directories(dir.path() / "direct");
    testing::WriteBytes(dir.path() / "direct" / "in", c.bytes);
    // The direct converter gets the same save version that the page option asks for.
    ConverterSet direct = MakeConverterSet(c.options.saveVersion);
    ConvertOptions options;
    options.carryLayerSettings = c.options.carryLayerSettings;
    MoveReport directMoves;
    // directMoves collects the moves the converter made, to set against the preview's.
    const ConvertOutcome outcome = testing::ConvertToFile(
        *direct.Find(FileExtLower(c.name).value_or(u"")), FromFsPath(dir.path() / "direct" / "in"),
        FromFsPath(dir.path() / "direct" / "out"), rules, options, &directMoves, nullptr);

    // Fresh runs per case, one converting and one previewing, with identical rules and options.
    PageFile converted = Converting(rules, c.options).Add(c.name, c.bytes);
    const FileResult preview = Previewing(rules, c.options).Add(c.name, c.bytes).result;
    EXPECT_EQ(converted.result.status, c.status) << label;
    if (c.status == FileResult::Converted) {
      ASSERT_EQ(outcome, ConvertOutcome::Written) << label;
      EXPECT_TRUE(converted.output == testing::ReadBytes(dir.path() / "direct" / "out")) << label;
      // A preview reports WouldConvert, not Converted, and must list the converter's moves.
      EXPECT_EQ(preview.status, FileResult::WouldConvert) << label;
      EXPECT_EQ(preview.moves, directMoves.moves) << label;
    } else {
      // On failure neither path writes: the page gives empty output with a cause, and the preview
      // reports the same failure status without writing.
      EXPECT_NE(outcome, ConvertOutcome::Written) << label;
      EXPECT_TRUE(converted.output.empty()) << label;
      EXPECT_FALSE(ja::CauseText(converted.result.cause).empty()) << label;
      EXPECT_EQ(preview.status, c.status) << label;
    }
    fs::remove_all(dir.path() / "direct");
  }
}

TEST(PageRun, NamesTheCauseOfEachFileItCannotConvert) {
  // Empty rules suffice, since every failure here comes from the file itself.
  PageRun run = Converting(ConversionRules{});
  Bytes drawing = testing::SampleDrawing(SampleOptions{});
  struct Case {
    std::u16string name;
    Bytes bytes;
    FileResult::Status status;
    std::u16string cause;
  } cases[] = {
      {u"notes.txt", B("text"), FileResult::Unsupported, u"対応していない種類です"},
      {u"cut.jww", Bytes(drawing.begin(), drawing.begin() + drawing.size() / 2), FileResult::ReadFailed,
       u"ファイルの途中で切れています（" + Utf8ToText(std::to_string(drawing.size() / 2)) +
           u"バイトで終わっています）"},
      {u"figure.jww", FigureOnLayers().Build(), FileResult::ReadFailed,
       u"この種類のファイルではないか、対応していないバージョンです"},
      {u"bad<name>.jww", drawing, FileResult::ReadFailed, u"ファイル名が正しくありません"},
  };
  // The causes: an unknown extension is Unsupported; a drawing cut at half its size names the byte
  // count where it ends; a .jwk figure under a .jww name fails as the wrong kind or version; and a
  // good drawing fails only because of the < and > in its name.
  for (const Case& c : cases) {
    const std::string label = testing::Utf8(c.name);
    PageFile converted = run.Add(c.name, c.bytes);
    EXPECT_EQ(converted.result.status, c.status) << label;
    EXPECT_EQ(ja::CauseText(converted.result.cause), c.cause) << label;
    EXPECT_TRUE(converted.output.empty()) << label;
    // Only the Unsupported cause goes unchecked in English; every other cause needs text in both
    // sets.
    if (c.status != FileResult::Unsupported) {
      EXPECT_FALSE(en::CauseText(converted.result.cause).empty()) << label;
    }
  }
  // A failure leaves nothing that changes the next file.
  PageFile good = run.Add(u"cut.jww", drawing);
  EXPECT_EQ(good.result.status, FileResult::Converted);
}

TEST(PageRun, PreviewIsTheDryRunAndWritesNothing) {
  ConversionRules rules;
  rules.mode = ByLayerGroup;
  rules.groupRules[0] = {1, -1};  // group 0 to group 1; group 1 has no rule
  const Bytes figure = FigureOnLayers().Build();

  // Expected moves are 0x00 to 0x10 (the line) and 0x01 to 0x11 (the text). Layers 0x10 and 0x1A
  // are group 1, which has no rule, so they stay.
  PageFile preview = Previewing(rules).Add(u"a.jwk", figure);
  ASSERT_EQ(preview.result.status, FileResult::WouldConvert);
  EXPECT_TRUE(preview.output.empty());
  EXPECT_EQ(preview.result.moves, (std::vector<LayerMove>{{.from = 0x00, .to = 0x10, .entities = 1},
                                                          {.from = 0x01, .to = 0x11, .entities = 1}}));

  // What the preview promised is what the conversion did: the converted figure holds
  // the moved entities on their new layers.
  PageFile converted = Converting(rules).Add(u"a.jwk", figure);
  // Group 1 now moves back to group 0, so previewing the converted bytes lists every layer of
  // group 1 in them.
  rules.groupRules[1] = {0, -1};
  const FileResult after = Previewing(rules).Add(u"a.jwk", converted.output).result;
  ASSERT_EQ(after.status, FileResult::WouldConvert);
  ASSERT_EQ(after.moves.size(), 3u);  // 0x10 (moved line and text), 0x11 (moved text), 0x1A
  EXPECT_EQ(after.moves[0].from, 0x10);
  EXPECT_EQ(after.moves[0].entities, 2);

  // The eight-byte input fails in a preview as well, with a cause in both text sets.
  const FileResult unreadable = Previewing(rules).Add(u"a.jww", B("JwwData.")).result;
  EXPECT_EQ(unreadable.status, FileResult::ReadFailed);
  EXPECT_FALSE(en::CauseText(unreadable.cause).empty());
  EXPECT_FALSE(ja::CauseText(unreadable.cause).empty());
}

TEST(PageRun, BoundImagesBelowVersion700FailUnlessAskedThenComeBackBesideTheDrawing) {
  SampleOptions withImages;
  withImages.ver = 700;
  withImages.images = true;
  const Bytes drawing = testing::SampleDrawing(withImages);
  PageOptions options;
  options.saveVersion = 600;

  // Without imagesBeside the save is refused. The cause text names 600, and neither output nor
  // images are returned.
  PageFile refused = Converting(ConversionRules{}, options).Add(u"Plan.jww", drawing);
  EXPECT_NE(refused.result.status, FileResult::Converted);
  EXPECT_NE(ja::CauseText(refused.result.cause).find(u"600"), std::u16string::npos)
      << testing::Utf8(ja::CauseText(refused.result.cause));
  EXPECT_TRUE(refused.output.empty());
  EXPECT_TRUE(refused.images.empty());

  // With imagesBeside the images come back as separate named byte arrays. Their names match
  // imagesSaved in order, and the preview predicts the same names.
  options.imagesBeside = true;
  const FileResult preview = Previewing(ConversionRules{}, options).Add(u"Plan.jww", drawing).result;
  ASSERT_EQ(preview.status, FileResult::WouldConvert) << en::CauseText(preview.cause);
  PageFile written = Converting(ConversionRules{}, options).Add(u"Plan.jww", drawing);
  ASSERT_EQ(written.result.status, FileResult::Converted) << en::CauseText(written.result.cause);
  ASSERT_FALSE(written.images.empty());
  EXPECT_EQ(preview.imagesSaved, written.result.imagesSaved);
  ASSERT_EQ(written.images.size(), written.result.imagesSaved.size());
  for (std::size_t i = 0; i < written.images.size(); ++i) {
    EXPECT_EQ(written.images[i].name, written.result.imagesSaved[i]);
    EXPECT_FALSE(written.images[i].bytes.empty());
  }
  // Reading the output's own bytes reports version 600, so the chosen version was used.
  EXPECT_EQ(ReadFileInfo(u"Plan.jww", written.output).version, u"600");
}

TEST(PageRun, NameRulesConvertAsTheirConverterDoesAndSayWhatMatched) {
  TempDir dir;
  fs::create_directories(dir.path() / "direct");
  // Three named layers; 0x33 gets no row in the CSV below.
  testing::WriteJwwWithNamedLayers(dir.path() / "direct" / "a.jww", {{0x0F, u"寸法"}, {0x12, u"壁"}, {0x33, u"家具"}});
  const Bytes drawing = testing::ReadBytes(dir.path() / "direct" / "a.jww");
  // 寸法 goes to group 0 layer 3, and the pattern 壁* goes to group 0 layer 1.
  const std::string csv =
      "\xEF\xBB\xBF種類,グループ,レイヤ名,移動先グループ,移動先レイヤ\r\n"
      "レイヤ,,寸法,0,3\r\n"
      "レイヤ,,壁*,0,1\r\n";
  const NameTableRead read = ReadNameTable({reinterpret_cast<const std::uint8_t*>(csv.data()), csv.size()});
  // If a row is refused, the first reason is printed.
  ASSERT_TRUE(read.errors.empty()) << read.errors.front().reason;
  PageOptions options;
  options.byNames = true;
  options.nameRules = std::make_shared<const NameRuleTable>(read.table);

  // The direct converter holds the table and gets empty rules, so only the table moves layers.
  ConverterSet direct = MakeConverterSet(0, options.nameRules);
  ASSERT_EQ(testing::ConvertToFile(*direct.Find(u".jww"), FromFsPath(dir.path() / "direct" / "a.jww"),
                                   FromFsPath(dir.path() / "direct" / "out"), ConversionRules{}, nullptr),
            ConvertOutcome::Written);
  const FileResult preview = Previewing(ConversionRules{}, options).Add(u"a.jww", drawing).result;
  // Each entry's fourth number is the CSV line that matched: 2 for 寸法 (0x0F to 0x03), 3 for 壁
  // through 壁* (0x12 to 0x01), and 0 for 家具, which stays on 0x33.
  const std::vector<NameMatchLine> expected = {{0x0F, u"寸法", u"", 2, false, 0x03, 1},
                                               {0x12, u"壁", u"", 3, false, 0x01, 1},
                                               {0x33, u"家具", u"", 0, false, 0x33, 1}};
  EXPECT_EQ(preview.nameMatches, expected);
  const PageFile converted = Converting(ConversionRules{}, options).Add(u"a.jww", drawing);
  EXPECT_EQ(converted.result.nameMatches, expected);
  EXPECT_TRUE(converted.output == testing::ReadBytes(dir.path() / "direct" / "out"));

  // Only 家具 matched no row.
  EXPECT_EQ(UnmatchedLayers(converted.result), 1);
  // Without the fifth choice the rule numbers decide again, the table kept: nothing moves.
  options.byNames = false;
  // With byNames off, the empty rule numbers decide, so nothing moves even though the table is
  // kept.
  EXPECT_TRUE(Previewing(ConversionRules{}, options).Add(u"a.jww", drawing).result.moves.empty());

  // A bad row is refused by its line.
  const std::string bad = csv + "レイヤ,,窓,G,1\r\n";
  const NameTableRead refused = ReadNameTable({reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()});
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0].line, 4);
  EXPECT_FALSE(refused.errors[0].cause.empty());
}

TEST(PageNames, NamesOfTheFilesGivenAreTheInventoryTheCommandLineMakesInTheWindowsTable) {
  TempDir dir;
  PageNames paged;
  testing::WriteJwwWithNamedLayers(dir.path() / "a.jww", {{0x0F, u"寸法"}, {0x12, u"壁"}});
  // "寸法 " has a trailing blank, yet the frequency table below counts 寸法 in two files.
  testing::WriteJwwWithNamedLayers(dir.path() / "b.jww", {{0x28, u"寸法 "}});
  LayerInventory direct;
  for (const char* name : {"a.jww", "b.jww"}) {
    FileSummary summary;
    ASSERT_TRUE(SummarizeFile(FromFsPath(dir.path() / name), summary));
    direct.Add(summary);
    EXPECT_TRUE(paged.Add(Utf8ToText(name), testing::ReadBytes(dir.path() / name)));
  }
  // Unreadable bytes give false. AddFailed records a name and a reason, which the summary lists.
  EXPECT_FALSE(paged.Add(u"c.jww", B("JwwData.")));
  paged.AddFailed(u"d.jww", u"ファイルを読み取れませんでした");
  // The page's CSV equals the command line's inventory of the same two files and starts with the
  // UTF-8 byte-order mark.
  EXPECT_EQ(paged.Csv(), InventoryCsv(direct.Uses()));
  EXPECT_EQ(paged.Csv().rfind("\xEF\xBB\xBF", 0), 0u);

  // The windows' table of the same files, and the page's by frequency: 寸法 is in both
  // files, first by frequency though 壁 sorts before it by name.
  testing::WriteBytes(dir.path() / "c.jww", B("JwwData."));
  const InventoryTable windows = MakeInventoryTable(FromFsPath(dir.path()), {u"a.jww", u"b.jww", u"c.jww"});
  const InventoryTable byName = paged.Table(false);
  EXPECT_EQ(byName.headings, windows.headings);
  EXPECT_EQ(byName.rows, windows.rows);
  EXPECT_EQ(byName.summary, windows.summary + u"\nd.jww（ファイルを読み取れませんでした）");
  // Passing true orders rows by frequency instead of by name.
  const InventoryTable frequent = paged.Table(true);
  ASSERT_FALSE(frequent.rows.empty());
  EXPECT_EQ(frequent.rows.front()[kInventoryName], u"寸法");
  EXPECT_EQ(frequent.rows.front()[kInventoryFiles], u"2");
  EXPECT_EQ(frequent.summary, byName.summary);
}

// The page hands bytes in and takes bytes back: a file without bound images costs no
// call of the file system at all, whatever it becomes.
TEST(PageRun, ConvertsFromBytesToBytesWithoutTouchingAFile) {
  ConversionRules rules;
  rules.allRule = {2, -1};
  const Bytes drawing = testing::SampleDrawing(SampleOptions{});
  const Bytes figure = testing::SampleFigure(SampleOptions{});
  const Bytes dos = testing::JwcFile().Build();
  const Bytes imaged = testing::SampleDrawing({.ver = 700, .images = true});
  // The settings bytes are made before the counting below begins.
  const Bytes settings = WriteSettingsWithRules({}, rules);
  // The fault switch's counters are read at the end, where every kind must show zero calls, so
  // nothing in between may reach the file system.
  platform::FailNthCall(platform::FaultKind::Open, 0);
  PageRun converting = Converting(rules);
  PageRun previewing = Previewing(rules);
  PageNames names;
  // For each kind, conversion, preview, file info and layer names all work from the same bytes.
  for (const auto& [name, bytes] : {std::pair{u"Plan.jww", drawing}, {u"a.jws", figure}, {u"a.jwc", dos}}) {
    EXPECT_EQ(converting.Add(name, bytes).result.status, FileResult::Converted) << testing::Utf8(name);
    EXPECT_EQ(previewing.Add(name, bytes).result.status, FileResult::WouldConvert) << testing::Utf8(name);
    EXPECT_FALSE(ReadFileInfo(name, bytes).version.empty()) << testing::Utf8(name);
    EXPECT_TRUE(names.Add(name, bytes)) << testing::Utf8(name);
  }
  // Cut to 40 bytes, a drawing fails to read without any file being opened.
  EXPECT_EQ(converting.Add(u"cut.jww", Bytes(drawing.begin(), drawing.begin() + 40)).result.status,
            FileResult::ReadFailed);
  // Bound images too stay in memory: packed back into the drawing, or handed back beside it.
  EXPECT_EQ(converting.Add(u"Imaged.jww", imaged).result.status, FileResult::Converted);
  // Saved at 600 with imagesBeside, the drawing returns two images; the first must equal the
  // sample's first image bytes.
  const PageFile beside = Converting(rules, {.saveVersion = 600, .imagesBeside = true}).Add(u"Imaged.jww", imaged);
  EXPECT_EQ(beside.result.status, FileResult::Converted);
  ASSERT_EQ(beside.images.size(), 2u);
  EXPECT_EQ(beside.images[0].bytes, testing::ImageBytes(testing::kImageASize, 1));
  // Rules read back from the settings bytes made before counting started.
  EXPECT_EQ(ReadSettingsRules(settings).rules, rules);
  for (platform::FaultKind kind : platform::kAllFaultKinds) {
    EXPECT_EQ(platform::CallsCounted(kind), 0u) << platform::FaultKindName(kind);
  }
}

TEST(PageSettings, RulesTravelInTheSettingsFileOrderAndKeepTheOtherLines) {
  TempDir dir;
  ConversionRules rules;
  rules.mode = ByGroupAndLayer;
  rules.allRule = {1, 2};
  rules.groupRules[15] = {3, -1};
  rules.layerRules[0] = {-1, 4};
  rules.pairRules[0x2A] = {11, -1};

  // The layout: 0 is the mode and 1–2 the all rule. Group rules take two numbers each from 3, so
  // group 15's group is at 3+2*15 = 33. Layer rules start at 35, so layer 0's layer number is at
  // 36. Pair rules start at 67, so pair 0x2A's group is at 67+2*42 = 151.
  std::array<std::int32_t, kRuleNumberCount> numbers{};
  RulesToNumbers(rules, numbers);
  EXPECT_EQ(numbers[0], ByGroupAndLayer);
  EXPECT_EQ((std::array{numbers[1], numbers[2]}), (std::array{1, 2}));
  EXPECT_EQ(numbers[3 + 2 * 15], 3);
  EXPECT_EQ(numbers[35 + 1], 4);
  EXPECT_EQ(numbers[67 + 2 * 0x2A], 11);
  // RulesFromNumbers must give back exactly the rules that were turned into numbers.
  EXPECT_EQ(RulesFromNumbers(numbers), rules);

  // Fields other than the rules are set so the test can show that writing rules keeps them.
  Settings base;
  base.windowLeft = 5;
  base.sourceFolder = u"C:\\図";
  base.columnWidths[5] = 33;
  ASSERT_TRUE(SaveSettings(dir.File("base.dat"), base));
  // The rules are written into bytes of an existing settings file; loading them must give the base
  // with only the rules replaced.
  const Bytes written = WriteSettingsWithRules(testing::ReadBytes(dir.path() / "base.dat"), rules);
  testing::WriteBytes(dir.path() / "written.dat", written);
  Settings read;
  ASSERT_EQ(LoadSettings(dir.File("written.dat"), read).outcome, SettingsLoad::Loaded);
  Settings expected = base;
  expected.rules = rules;
  EXPECT_EQ(read, expected);
  SettingsRules read_back = ReadSettingsRules(written);
  EXPECT_EQ(read_back.load.outcome, SettingsLoad::Loaded);
  EXPECT_EQ(read_back.rules, rules);

  // A drawing chosen by mistake never becomes rules.
  SettingsRules mistaken = ReadSettingsRules(testing::SampleDrawing(SampleOptions{}));
  EXPECT_EQ(mistaken.load.outcome, SettingsLoad::NotSettings);
  EXPECT_GT(mistaken.load.badLine, 0);
  EXPECT_EQ(mistaken.rules, ConversionRules{});

  // Without a base, or with one that is no settings file, every other line takes its default.
  Settings defaults;
  defaults.rules = rules;
  const Bytes notSettings = B("12\r\n34\r\nnot a number\r\n");
  // An empty base and a base of lines that do not parse both give default settings holding the new
  // rules.
  for (const Bytes& base : {Bytes{}, notSettings}) {
    testing::WriteBytes(dir.path() / "fresh.dat", WriteSettingsWithRules(base, rules));
    ASSERT_EQ(LoadSettings(dir.File("fresh.dat"), read).outcome, SettingsLoad::Loaded);
    EXPECT_EQ(read, defaults) << base.size();
  }
  // None of these calls wrote a settings.dat of its own into the folder.
  EXPECT_FALSE(fs::exists(dir.path() / "settings.dat"));
}

TEST(PageSettings, ThePageTakesTheDialogsGridFromTheModule) {
  // The grid JSON is searched for fragments; the indexes must fit the layout checked above. For
  // example, layer Ｆ (15) is at 35+2*15 = 65, and the pair rules start at 67 with a stride of 32.
  const std::string grid = RuleGridJson();
  const auto has = [&](const std::string& part) { return grid.find(part) != std::string::npos; };
  // The page finds each selector's rule by these indexes; they must be the file's.
  EXPECT_TRUE(has(R"("label":"レイヤＧ[０]→","group":3,"layer":4)")) << grid.substr(0, 400);
  EXPECT_TRUE(has(R"("label":"レイヤ（Ｆ）→","group":65,"layer":66)"));
  EXPECT_TRUE(has(R"("label":"レイヤ（０）→","group":67,"layer":68)"));
  EXPECT_TRUE(has(R"("modeIndex":0)"));
  EXPECT_TRUE(has(R"("pairMode":3,"pairStride":32)"));
  EXPECT_TRUE(has(R"("headings":["グループ","レイヤ"])"));
  EXPECT_TRUE(has(R"("previewCancelled":"プレビューを中止しました。")"));
  EXPECT_TRUE(has(R"("resetQuestion":"設定内容を初期化します。よろしいですか？")"));
  EXPECT_TRUE(has(R"("listHeadings":["ファイル名","種類","図面メモ","更新日時","サイズ","Ver."])"));
  EXPECT_TRUE(has(R"("carryOption":"レイヤ名・縮尺も移動する")"));
  // Save versions start at 0, which keeps the version read, and the list ends at 700 (see the next
  // check).
  EXPECT_TRUE(
      has(R"("saveVersions":[{"value":0,"text":"読み込んだバージョンのまま"},{"value":230,"text":"Ver.2.30"})"));
  EXPECT_TRUE(has(R"({"value":700,"text":"Ver.7.00"}])"));
}

}  // namespace
}  // namespace stratomat
