#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/converters.h"
#include "app/fake_run.h"
#include "jws/sample_figure.h"
#include "jww/sample_drawing.h"
#include "oldjw/jwk_data.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "ui/window_session.h"
#include "util/fault_switch.h"
#include "util/paths.h"
#include "util/run_leftovers.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using platform::FaultKind;
using testing::B;

// Every file of a folder tree with its bytes, by its path inside it.
using Tree = std::map<std::string, Bytes>;

Tree Contents(const fs::path& folder) {
  Tree files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = testing::ReadBytes(entry.path());
  }
  return files;
}

// A small batch as a window runs it: a drawing, a figure, a DOS drawing and a DOS
// figure, three of them over earlier files (so backups are made), and a drawing with a
// bound image written as 600, its image saved beside it.
class Batch {
 public:
  // Every file is flushed to disk, thousands in a sweep: in memory where the system
  // offers a folder there, the sweep takes a second instead of many.
  static fs::path Parent() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  }

  Batch() {
    fs::create_directories(src_);
    fs::create_directories(dst_);
    testing::SampleOptions drawing{.ver = 600};
    testing::WriteBytes(src_ / "a.jww", testing::SampleDrawing(drawing));
    testing::WriteBytes(src_ / "b.jws", testing::SampleFigure(drawing));
    testing::WriteJwc(src_ / "c.jwc");
    testing::WriteJwk(src_ / "d.jwk");
    testing::SampleOptions imaged{.ver = 700, .images = true, .referenced_image_only = true};
    testing::WriteBytes(src_ / "e.jww", testing::SampleDrawing(imaged));
    for (const char* name : {"a.jww", "c.jwc", "e.jww"}) {
      testing::WriteBytes(dst_ / name, B(std::string("earlier ") + name));
    }
    // An older backup, which only a.jww's converted output may replace.
    testing::WriteBytes(dst_ / "a.BAK", B("an older backup of a.jww"));
    sources_ = Contents(src_);
  }

  RunReport Run(int workers) {
    const WindowConverters made([] { return MakeConverterSet(600); });
    ConverterSet converters = made.Make();
    RunRequest request = WindowRunRequest(FromFsPath(src_), FromFsPath(dst_), kNames, false, false);
    request.options.imagesBeside = true;
    testing::RecordingUi ui;
    return RunConversion({request}, converters, ConversionRules{}, ui, made.Workers(workers));
  }

  Tree Destination() const { return Contents(dst_); }
  Tree Sources() const { return Contents(src_); }
  const Tree& SourcesBefore() const { return sources_; }

  inline static const std::vector<std::u16string> kNames = {u"a.jww", u"b.jws", u"c.jwc", u"d.jwk", u"e.jww"};

 private:
  testing::TempDir dir_{Parent()};
  fs::path src_ = dir_.path() / "src";
  fs::path dst_ = dir_.path() / "dst";
  Tree sources_;
};

// What a destination holds for one name: nothing, or these bytes.
using State = std::optional<Bytes>;
State At(const Tree& tree, const std::string& name) {
  auto it = tree.find(name);
  return it == tree.end() ? State{} : State{it->second};
}

struct Expected {
  Tree before;  // the destination before the run
  Tree after;   // after a run without faults
};

// The outputs of a name in the batch: the file itself, its backup, its image beside.
std::vector<std::string> OutputsOf(const std::string& name) {
  const std::string stem = name.substr(0, name.find('.'));
  const bool drawing = name.size() > 4 && name.substr(name.size() - 4) == ".jww";
  std::vector<std::string> outputs = {name, drawing ? stem + ".BAK" : name + ".BAK"};
  if (name == "e.jww") outputs.push_back("e_A.JPG");
  return outputs;
}

// After a run with one failed call: every destination file as it was or as a run
// without faults leaves it, an output only with its backup and its image, no temporary
// file anywhere, every file not converted named with its cause (its earlier backup as it
// was), and every other file converted.
void ExpectWholeFiles(const Expected& expected, const Batch& batch, const RunReport& report, const std::string& trace,
                      bool renameFailed) {
  SCOPED_TRACE(trace);
  const Tree now = batch.Destination();
  for (const auto& [name, bytes] : now) {
    EXPECT_TRUE(expected.before.count(name) || expected.after.count(name)) << "left behind: " << name;
  }
  for (const auto& [name, bytes] : expected.after) {
    const State state = At(now, name);
    EXPECT_TRUE(state == At(expected.before, name) || state == At(expected.after, name)) << name << " is half done";
  }
  EXPECT_EQ(batch.Sources(), batch.SourcesBefore());
  if (report.refused) {
    EXPECT_EQ(now, expected.before);
    return;
  }
  ASSERT_EQ(report.files.size(), Batch::kNames.size());
  int failed = 0;
  for (const FileResult& file : report.files) {
    const std::string name = testing::Utf8(file.name);
    const std::vector<std::string> outputs = OutputsOf(name);
    const bool converted = At(now, name) == At(expected.after, name);
    if (file.status == FileResult::Converted) {
      for (const std::string& output : outputs) EXPECT_EQ(At(now, output), At(expected.after, output)) << output;
    } else {
      ++failed;
      EXPECT_NE(en::CauseText(file.cause).find("injected failure"), std::string::npos)
          << name << ": " << en::CauseText(file.cause);
      EXPECT_FALSE(ja::CauseText(file.cause).empty()) << name;
      // Backups are named before outputs: only an output's own rename, failing after its
      // backup's succeeded, comes too late to keep the older backup.
      if (!renameFailed) {
        EXPECT_EQ(At(now, outputs[1]), At(expected.before, outputs[1])) << name << "'s older backup";
      }
    }
    if (converted && expected.before.count(name)) {
      EXPECT_EQ(At(now, outputs[1]), At(expected.before, name)) << name << " replaced without its backup";
    }
    if (name == "e.jww" && converted) {
      EXPECT_EQ(At(now, "e_A.JPG"), At(expected.after, "e_A.JPG")) << "a drawing without its image";
    }
  }
  EXPECT_LE(failed, 1) << "one failed call fails at most its own file";
}

std::string Trace(FaultKind kind, std::uint64_t n, int workers) {
  return std::string(platform::FaultKindName(kind)) + " #" + std::to_string(n) + ", " + std::to_string(workers) +
         " worker(s)";
}

// Every call of every kind a run makes fails once, each in a run of its own; with
// workers, which call comes Nth varies from run to run, and nothing may depend on it.
TEST(RunIoFaults, EveryFailedCallLeavesWholeFilesAndNamesItsFile) {
  for (int workers : {1, 2}) {
    Expected expected;
    std::map<FaultKind, std::uint64_t> calls;
    {
      Batch batch;
      expected.before = batch.Destination();
      platform::FailNthCall(FaultKind::Open, 0);
      RunReport report = batch.Run(workers);
      for (FaultKind kind : platform::kAllFaultKinds) calls[kind] = platform::CallsCounted(kind);
      for (const FileResult& file : report.files)
        ASSERT_EQ(file.status, FileResult::Converted) << en::CauseText(file.cause);
      expected.after = batch.Destination();
      ASSERT_EQ(expected.after.size(), 9u);  // five outputs, three backups, one image
    }
    for (FaultKind kind : platform::kAllFaultKinds) {
      if (kind == FaultKind::MakeFolder) {
        EXPECT_EQ(calls[kind], 0u) << "bound images need no work folder";
        continue;
      }
      EXPECT_GT(calls[kind], 0u) << platform::FaultKindName(kind) << " is never reached";
      for (std::uint64_t n = 1; n <= calls[kind]; ++n) {
        Batch batch;
        platform::FailNthCall(kind, n, {IoErrorKind::Other, "injected failure"});
        RunReport report = batch.Run(workers);
        const bool happened = platform::FaultHappened();
        platform::FailNthCall(kind, 0);
        if (workers == 1) {
          EXPECT_TRUE(happened) << Trace(kind, n, workers);
        }
        ExpectWholeFiles(expected, batch, report, Trace(kind, n, workers), kind == FaultKind::Rename);
      }
    }
  }
}

}  // namespace
}  // namespace stratomat
