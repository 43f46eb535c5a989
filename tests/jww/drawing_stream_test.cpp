#include "jww/drawing_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/jw_layer_moves.h"
#include "app/model_converter.h"
#include "jww/byte_diff.h"
#include "jww/model_io.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::ByteDiff;
using testing::SampleDrawing;
using testing::SampleOptions;

// What one way of converting gave: the bytes written, the moves counted, or the failure.
struct Outcome {
  bool read = false;
  Bytes bytes;
  bool ownBytes = false;  // the stream wrote the lists as the file's own bytes
  std::vector<LayerMove> moves;
  FailureReason failure;
};

// Every attribute goes to group 2 and layer 6 groups 0..7 keep their layers: the
// reachable definitions and the dimensions' SXF parts all move.
ConversionRules SplittingRules() {
  ConversionRules rules;
  rules.mode = ByLayerGroup;
  for (int g = 0; g < 8; ++g) rules.groupRules[static_cast<std::size_t>(g)] = {2, -1};
  rules.groupRules[0xF] = {0xE, 6};
  return rules;
}

// What is moved under each of these: everything, some attributes but not the first ones,
// nothing.
std::vector<ConversionRules> RuleSets() {
  ConversionRules layer_six;
  layer_six.mode = ByLayer;
  layer_six.layerRules[6] = {-1, 9};
  return {SplittingRules(), layer_six, ConversionRules()};
}

// Reads bytes, maps and writes them in version ver (0: as read), as a conversion does.
template <class Drawing>
Outcome Convert(Drawing& drawing, const Bytes& input, int ver, const ConversionRules& rules) {
  Outcome outcome;
  outcome.read = drawing.FileInMemory(input.data(), input.size());
  if (!outcome.read) {
    outcome.failure = drawing.LastFailure();
    return outcome;
  }
  TJwwData& settings = SettingsOf(drawing);
  if (ver == 0) ver = settings.Enthd.jwVer;
  const int map_ver = std::max(settings.Enthd.jwVer, ver);
  std::optional<LayerFlow> flow = FlowOf(drawing, map_ver, rules);
  EXPECT_TRUE(flow.has_value());
  if (flow) outcome.moves = flow->Moves();
  MapLayers(drawing, map_ver, rules);
  settings.SetFileOutOption(settings.MojiEncode ? kOutUnicode : 0);
  if constexpr (std::is_same_v<Drawing, JwwDrawingStream>) outcome.ownBytes = drawing.WritesOwnBytes(ver);
  outcome.bytes = testing::WrittenBytes(drawing, ver);
  return outcome;
}

// The stream must write what the model writes, byte for byte, and count the same moves,
// under each rule set. Answers whether it wrote the lists as the file's own bytes.
bool ExpectSameConversion(const Bytes& input, int ver, bool images = false) {
  std::optional<bool> own;
  for (const ConversionRules& rules : RuleSets()) {
    TJwwData model;
    JwwDrawingStream stream;
    for (TJwwData* settings : {&model, &stream.Drawing}) {
      settings->BindImageExp = settings->BindImageExr = images;
    }
    Outcome expected = Convert(model, input, ver, rules);
    Outcome actual = Convert(stream, input, ver, rules);
    EXPECT_EQ(actual.read, expected.read) << actual.failure.text << " / " << expected.failure.text;
    if (!expected.read || !actual.read) {
      EXPECT_EQ(actual.failure.kind, expected.failure.kind);
      EXPECT_EQ(actual.failure.text, expected.failure.text);
      EXPECT_EQ(actual.failure.offset, expected.failure.offset);
      return false;
    }
    EXPECT_FALSE(expected.bytes.empty());
    EXPECT_EQ(ByteDiff(actual.bytes, expected.bytes), "");
    EXPECT_EQ(actual.moves, expected.moves);
    EXPECT_EQ(stream.Drawing.BindImage, model.BindImage);  // the same images marked as written
    if (own) {
      EXPECT_EQ(actual.ownBytes, *own);  // whatever moves
    }
    own = actual.ownBytes;
  }
  return *own;
}

struct StreamCase {
  const char* name;
  SampleOptions sample;
  int writeVer;   // 0: the version read
  bool ownBytes;  // the lists are written as the file's own bytes
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class JwwDrawingStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(JwwDrawingStreamTest, WritesWhatTheModelWrites) {
  const StreamCase& c = GetParam();
  const bool own = ExpectSameConversion(SampleDrawing(c.sample), c.writeVer, c.sample.images);
  EXPECT_EQ(own, c.ownBytes);
}

// Unused definitions are dropped, and a drawing read with one UTF-16 text is written
// all in UTF-16: those take the full way; a drawing written as it was read does not.
INSTANTIATE_TEST_SUITE_P(
    Drawings, JwwDrawingStreamTest,
    ::testing::Values(
        StreamCase{"v222", {.ver = 222}, 0, false}, StreamCase{"v351", {.ver = 351}, 0, false},
        StreamCase{"v600", {.ver = 600}, 0, false},
        StreamCase{"v600_all_wide", {.ver = 600, .all_wide = true}, 0, false},
        StreamCase{"v600_one_wide_no_unreachable", {.ver = 600, .one_wide = true, .unreachable_def = false}, 0, false},
        StreamCase{"v700_images", {.ver = 700, .images = true}, 0, false},
        StreamCase{"v600_as_351_expands_sxf", {.ver = 600}, 351, false},
        StreamCase{"v351_as_700", {.ver = 351}, 700, false},
        StreamCase{"v700_images_as_600", {.ver = 700, .images = true}, 600, false},
        StreamCase{"v222_own", {.ver = 222, .unreachable_def = false}, 0, true},
        StreamCase{"v350_own", {.ver = 350, .unreachable_def = false}, 0, true},
        StreamCase{"v351_own", {.ver = 351, .unreachable_def = false}, 0, true},
        StreamCase{"v420_own", {.ver = 420, .unreachable_def = false}, 0, true},
        StreamCase{"v600_own", {.ver = 600, .unreachable_def = false}, 0, true},
        StreamCase{"v600_all_wide_own", {.ver = 600, .all_wide = true, .unreachable_def = false}, 0, true},
        StreamCase{"v700_own", {.ver = 700, .unreachable_def = false}, 0, true},
        StreamCase{"v600_as_700", {.ver = 600, .unreachable_def = false}, 700, false},
        StreamCase{"v700_images_kept", {.ver = 700, .unreachable_def = false, .images = true}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged drawing fails the same way, at the same byte, whichever way it is read.
TEST(JwwDrawingStreamFailures, FailLikeTheModel) {
  const Bytes whole = SampleDrawing({.ver = 700, .images = true});
  const std::size_t lists = testing::SampleListsOffset(700);
  for (std::size_t cut :
       {std::size_t{0}, std::size_t{7}, lists / 2, lists + 1, lists + 40, whole.size() - 700, whole.size() - 1}) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    ExpectSameConversion(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), 0, true);
  }
  Bytes unknown_class = whole;
  unknown_class[lists + 2] = 0x55;  // the first object's tag no longer names its class
  ExpectSameConversion(unknown_class, 0, true);
}

// Any one byte of the lists changed, whichever way the stream then writes them, it writes
// what the model writes: a value the writer would repair or re-encode (a pen style, a text
// size, a line code, a string's form or length, a class tag, a count, a block number)
// must turn the own bytes off.
TEST(JwwDrawingStreamOwnBytes, EveryChangedByteWritesLikeTheModel) {
  for (int ver : {350, 600}) {
    SCOPED_TRACE("version " + std::to_string(ver));
    const Bytes whole = SampleDrawing({.ver = ver, .unreachable_def = false});
    ASSERT_TRUE(ExpectSameConversion(whole, 0));
    int own = 0;
    int full = 0;
    for (std::size_t at = testing::SampleListsOffset(ver); at < whole.size(); ++at) {
      for (std::uint8_t value :
           {std::uint8_t{0x00}, std::uint8_t{0x5E}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(whole[at] + 1)}) {
        if (value == whole[at]) continue;
        SCOPED_TRACE("byte " + std::to_string(at) + " = " + std::to_string(value));
        Bytes changed = whole;
        changed[at] = value;
        (ExpectSameConversion(changed, 0) ? own : full) += 1;
        if (HasFailure()) return;
      }
    }
    EXPECT_GT(own, 0);
    EXPECT_GT(full, 0);
  }
}

// A map that moves by more than the layer words, or changes more than them, still
// writes what the model writes.
TEST(JwwDrawingStreamOwnBytes, MapsBeyondTheLayerWordsWriteLikeTheModel) {
  const std::vector<std::pair<const char*, std::function<void(TEntJwwAttr&)>>> maps = {
      {"by colour", [](TEntJwwAttr& a) { a.nGLayer = a.nPenColor & 15; }},
      {"colour changed", [](TEntJwwAttr& a) { a.nPenColor = a.nPenColor == 10 ? 2 : 10; }},
  };
  for (int ver : {350, 700}) {
    const Bytes input = SampleDrawing({.ver = ver, .unreachable_def = false});
    for (const auto& [name, map] : maps) {
      SCOPED_TRACE(std::string(name) + " in " + std::to_string(ver));
      TJwwData model;
      JwwDrawingStream stream;
      ASSERT_TRUE(model.FileInMemory(input.data(), input.size()));
      ASSERT_TRUE(stream.FileInMemory(input.data(), input.size()));
      ForEachMappedAttribute(model, ver, map);
      stream.MapAttributes(ver, map);
      EXPECT_EQ(ByteDiff(testing::WrittenBytes(stream, ver), testing::WrittenBytes(model, ver)), "");
    }
  }
}

// Whatever Jw_cad wrote converts the same way, in its own version and below 420.
TEST(JwwDrawingStreamCorpus, EveryDrawingConvertsLikeTheModel) {
  std::filesystem::path dir = testing::CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus on this machine";
  int total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "jww")) {
    if (entry.path().extension() != ".jww") continue;
    ++total;
    SCOPED_TRACE(entry.path().filename().string());
    const Bytes bytes = testing::ReadBytes(entry.path());
    for (int ver : {0, 351}) ExpectSameConversion(bytes, ver, true);
  }
  EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace stratomat
