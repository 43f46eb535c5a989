#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/converters.h"
#include "app/fake_run.h"
#include "jws/sample_figure.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/fault_switch.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;

// Everything a run says, in order, with the files it started.
class TranscriptUi : public testing::RecordingUi {
 public:
  void FileStarting(int index, int total, const std::u16string& name) override {
    starts.push_back(IntToText(index) + u"/" + IntToText(total) + u" " + name);
  }
  bool CancelRequested() override { return cancelAfter >= 0 && static_cast<int>(starts.size()) >= cancelAfter; }

  int cancelAfter = -1;  // files started before the user cancels; -1 never
  std::vector<std::u16string> starts;
};

// The whole outcome of a run, as text with the run's own folder as "<root>", so that
// two runs compare at a glance.
std::string Transcript(const RunReport& report, const TranscriptUi& ui, const fs::path& root) {
  std::string t = "refused " + std::to_string(report.refused) + " cancelled " + std::to_string(report.cancelled) +
                  " converted " + std::to_string(report.converted) + " backups " + std::to_string(report.backups) +
                  "\n";
  for (const FileResult& f : report.files) {
    t += testing::Utf8(f.name) + " " + std::to_string(f.status) + " [" + en::CauseText(f.cause) + "] [" +
         testing::Utf8(ja::CauseText(f.cause)) + "] out " + testing::Utf8(f.output) + " bak " +
         testing::Utf8(f.backup) + " ver " + (f.version ? std::to_string(*f.version) : "-") + " moves";
    for (const LayerMove& m : f.moves) {
      t += " " + std::to_string(m.from) + ">" + std::to_string(m.to) + "x" + std::to_string(m.entities);
    }
    t += " warnings " + std::to_string(f.warnings.size()) + "\n";
  }
  for (const auto* lines : {&ui.starts, &ui.messages, &ui.statuses}) {
    for (const std::u16string& line : *lines) t += testing::Utf8(line) + "\n";
  }
  const std::string folder = root.string();
  for (std::size_t p; (p = t.find(folder)) != std::string::npos;) t.replace(p, folder.size(), "<root>");
  return t;
}

// Every file under folder with its bytes, named from folder on after prefix.
void AddContents(const fs::path& folder, const std::string& prefix, std::map<std::string, Bytes>& files) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[prefix + fs::relative(entry.path(), folder).string()] = testing::ReadBytes(entry.path());
  }
}

// Moves every group's content to the group across, so that the reports have moves.
ConversionRules MirrorGroups() {
  ConversionRules rules;
  ResetConversionRules(rules);
  rules.mode = ByLayerGroup;
  for (int g = 0; g < 16; ++g) rules.groupRules[g] = {15 - g, -1};
  return rules;
}

// One scenario run in a fresh folder tree: setup fills it, then the run converts the
// requests' names, without workers or with `workers` of them.
struct Scenario {
  const char* name;
  std::function<void(const fs::path& root)> setup;
  std::vector<std::pair<std::string, std::vector<std::u16string>>> requests;  // source folder, names
  bool dryRun = false;
  bool fake = true;                         // FakeConverter-like copies, or the real converters
  std::optional<std::uint64_t> writeLimit;  // every file written fails past this many bytes
};

struct Outcome {
  std::string transcript;
  std::map<std::string, Bytes> files;  // the destination's files, and any left in an image folder
};

Outcome RunScenario(const Scenario& s, int workers, int cancelAfter = -1) {
  testing::TempDir dir;
  const fs::path root = dir.path();
  fs::create_directory(root / "dst");
  s.setup(root);
  std::vector<RunRequest> requests;
  for (const auto& [folder, names] : s.requests) {
    RunRequest r{FromFsPath(root / folder), FromFsPath(root / "dst"), names};
    r.options.dryRun = s.dryRun;
    requests.push_back(r);
  }
  auto make = [&](int) { return s.fake ? testing::FakeConverters("converted:") : MakeConverterSet(); };
  ConverterSet converters = make(workers);
  TranscriptUi ui;
  ui.cancelAfter = cancelAfter;
  platform::SetDiskSpace(s.writeLimit);
  RunReport report = RunConversion(requests, converters, MirrorGroups(), ui, RunWorkers{workers, make});
  platform::SetDiskSpace(std::nullopt);
  Outcome outcome{Transcript(report, ui, root), {}};
  AddContents(root / "dst", "", outcome.files);
  return outcome;
}

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"every outcome",
       [](const fs::path& root) {
         fs::create_directory(root / "src");
         for (const auto& [name, content] : std::map<std::string, std::string>{{"a.jww", "good"},
                                                                               {"Plan.bak", "old"},
                                                                               {"c.jws", "X not a figure"},
                                                                               {"d.jwc", "R broken"},
                                                                               {"e.jwk", "W too new"},
                                                                               {"f.JWK", "good too"},
                                                                               {"g.jww", "replaces one"},
                                                                               {"h.jww", "blocked"}}) {
           testing::WriteBytes(root / "src" / name, B(content));
         }
         fs::create_directory(root / "src" / "folder.jww");
         testing::WriteBytes(root / "dst" / "g.jww", B("earlier g"));
         testing::WriteBytes(root / "dst" / "h.jww", B("earlier h"));
         fs::create_directory(root / "dst" / "h.BAK");  // no backup possible
         fs::create_directory(root / "dst" / "a.jws");  // a folder where the output goes
         testing::WriteBytes(root / "src" / "a.jws", B("figure"));
       },
       {{"src",
         {u"a.jww", u"Plan.bak", u"c.jws", u"d.jwc", u"e.jwk", u"f.JWK", u"missing.jww", u"folder.jww", u"g.jww",
          u"h.jww", u"a.jws"}}},
       false,
       true,
       std::nullopt},
      // The second source writes over the first one's output: its backup must hold it.
      {"two sources of one name",
       [](const fs::path& root) {
         for (const char* folder : {"one", "two"}) {
           fs::create_directory(root / folder);
           testing::WriteBytes(root / folder / "Plan.jww", B(std::string("from ") + folder));
           testing::WriteBytes(root / folder / "Plan.jws", B(std::string("figure from ") + folder));
         }
         testing::WriteBytes(root / "dst" / "Plan.jww", B("earlier"));
       },
       {{"one", {u"Plan.jww", u"Plan.jws"}}, {"two", {u"Plan.jww", u"Plan.jws"}}},
       false,
       true,
       std::nullopt},
      {"dry run",
       [](const fs::path& root) {
         fs::create_directory(root / "src");
         for (const char* name : {"a.jww", "b.jww", "c.jww"}) testing::WriteBytes(root / "src" / name, B(name));
         testing::WriteBytes(root / "src" / "d.jww", B("R"));
         testing::WriteBytes(root / "dst" / "b.jww", B("earlier"));
       },
       {{"src", {u"a.jww", u"b.jww", u"c.jww", u"d.jww"}}},
       true,
       true,
       std::nullopt},
      // Real drawings and figures, some with bound images.
      {"real files",
       [](const fs::path& root) {
         fs::create_directory(root / "src");
         for (int ver : {351, 420, 600, 700}) {
           testing::SampleOptions o;
           o.ver = ver;
           o.images = ver == 700;
           testing::WriteBytes(root / "src" / ("d" + std::to_string(ver) + ".jww"), testing::SampleDrawing(o));
           testing::WriteBytes(root / "src" / ("f" + std::to_string(ver) + ".jws"), testing::SampleFigure(o));
         }
         testing::WriteBytes(root / "src" / "cut.jww", B("JwwData."));
         testing::WriteBytes(root / "dst" / "d600.jww", B("earlier"));
       },
       {{"src",
         {u"d351.jww", u"f351.jws", u"d420.jww", u"cut.jww", u"f420.jws", u"d600.jww", u"f600.jws", u"d700.jww",
          u"f700.jws"}}},
       false,
       false,
       std::nullopt},
      // A disk that takes small files only: the backup is made, no conversion is written.
      {"full disk",
       [](const fs::path& root) {
         fs::create_directory(root / "src");
         for (int ver : {420, 700}) {
           testing::SampleOptions o;
           o.ver = ver;
           o.images = ver == 700;
           testing::WriteBytes(root / "src" / ("d" + std::to_string(ver) + ".jww"), testing::SampleDrawing(o));
         }
         testing::WriteBytes(root / "dst" / "d700.jww", B("earlier"));
       },
       {{"src", {u"d420.jww", u"d700.jww"}}},
       false,
       false,
       100},
  };
  return scenarios;
}

// Workers change nothing anyone can see: the same messages, statuses, counts, results,
// backups and output bytes as a run without them.
TEST(RunWorkers, GiveExactlyWhatARunWithoutThemGives) {
  for (const Scenario& s : Scenarios()) {
    const Outcome alone = RunScenario(s, 1);
    for (int workers : {2, 3}) {
      const Outcome pooled = RunScenario(s, workers);
      EXPECT_EQ(pooled.transcript, alone.transcript) << s.name << " with " << workers << " workers";
      EXPECT_EQ(pooled.files, alone.files) << s.name << " with " << workers << " workers";
    }
  }
  // The scenarios do what they are meant to.
  const Outcome mixed = RunScenario(Scenarios()[0], 2);
  EXPECT_NE(mixed.transcript.find("converted 3 backups 1"), std::string::npos) << mixed.transcript;
  const Outcome same_name = RunScenario(Scenarios()[1], 2);
  EXPECT_EQ(same_name.files.at("Plan.jww"), B("converted:from two"));
  EXPECT_EQ(same_name.files.at("Plan.BAK"), B("earlier"));
  EXPECT_EQ(same_name.files.at("Plan.jww.BAK"), B("converted:from one"));
  const Outcome real = RunScenario(Scenarios()[3], 2);
  EXPECT_NE(real.transcript.find("converted 8 backups 1"), std::string::npos) << real.transcript;
  const Outcome full = RunScenario(Scenarios()[4], 2);
  // No file written, so no backup made either: an older backup would have been lost for nothing.
  EXPECT_NE(full.transcript.find("converted 0 backups 0"), std::string::npos) << full.transcript;
  EXPECT_EQ(full.files, (std::map<std::string, Bytes>{{"d700.jww", B("earlier")}}));
}

// Cancelling stops before the next file: what was written is complete, nothing else is
// in the destination (no file of those the workers had already converted, no temporary
// file), and the workers' image folders are empty again.
TEST(RunWorkers, CancelStopsAfterTheCurrentFileWithNothingHalfWritten) {
  const Scenario& real = Scenarios()[3];
  for (int cancelAfter : {1, 3}) {
    const Outcome alone = RunScenario(real, 1, cancelAfter);
    const Outcome pooled = RunScenario(real, 2, cancelAfter);
    EXPECT_EQ(pooled.transcript, alone.transcript) << cancelAfter;
    EXPECT_EQ(pooled.files, alone.files) << cancelAfter;
    EXPECT_NE(pooled.transcript.find("cancelled 1"), std::string::npos);
    std::size_t outputs = 0;
    for (const auto& [name, bytes] : pooled.files) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      if (name.find(".BAK") == std::string::npos) ++outputs;
    }
    // d600.jww was there before; the run wrote the first cancelAfter files.
    EXPECT_EQ(outputs, static_cast<std::size_t>(cancelAfter) + 1) << cancelAfter;
  }
}

}  // namespace
}  // namespace stratomat
