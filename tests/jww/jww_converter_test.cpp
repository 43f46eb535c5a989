/*
 * Tests how attributes are visited for layer mapping and how JwwConverter converts sample drawings
 * from file to file. CountAttributes counts what ForEachMappedAttribute visits at a version.
 * ForEachPlacedAttribute is checked for order and reachability on a hand-built model. The fixture
 * writes each source into a temporary folder, names outputs under its out folder and reads them
 * back. The tests check moved layers, saved versions and byte-exact round trips, and that failed
 * reads or writes leave the output as it was, or absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/model_converter.h"
#include "jww/byte_diff.h"
#include "jww/sample_drawing.h"
#include "support/convert_to_file.h"
#include "support/test_support.h"
#include "util/fault_switch.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::B;
using testing::ByteDiff;
using testing::SampleDrawing;

int CountAttributes(TJwwEntities& model, int jwVer) {
  int n = 0;
  ForEachMappedAttribute(model, jwVer, [&](TEntJwwAttr&) { ++n; });
  return n;
}

// The sample holds 11 entities and 2 dimensions (one in the entity list, one among the
// members), and 3 definitions with 6 members besides that dimension.
TEST(JwwMappedAttributes, DimensionsYieldNineAttributesFrom420) {
  TJwwData jww;
  Bytes bytes = SampleDrawing({.ver = 600});
  ASSERT_TRUE(jww.FileInMemory(bytes.data(), bytes.size()));
  // At 351 each dimension gives 3 attributes and at 420 nine: 11 + 3 + 6 + 6 = 26 against 11 + 3 +
  // 6 + 18 = 38.
  EXPECT_EQ(CountAttributes(jww, 351), 11 + 3 + 6 + 2 * 3);
  EXPECT_EQ(CountAttributes(jww, 420), 11 + 3 + 6 + 2 * 9);

  std::vector<const TEntJwwAttr*> seen;
  ForEachMappedAttribute(jww, 420, [&](TEntJwwAttr& att) { seen.push_back(&att); });
  const TEntJwwSunpo& dim = jww.EntSunpo[0];
  // Each listed attribute is visited exactly once: the dimension's nine parts, definition 2's own
  // and the first member of definition 0.
  for (const TEntJwwAttr* att : std::initializer_list<const TEntJwwAttr*>{
           &dim.att, &dim.Sen.att, &dim.Moji.att, &dim.Ho1.att, &dim.Ho2.att, &dim.Te1.att, &dim.Te2.att, &dim.Kt1.att,
           &dim.Kt2.att, &jww.EntBlockDef[2].att, &jww.EntBlockDef[0].mBlock[0].att}) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), att), 1);
  }
}

// The model is visited as its lists are written: in drawing order, records no slot refers
// to left out, and with reachableOnly the unreached definitions too.
TEST(JwwMappedAttributes, FollowTheDrawingOrderAndTheSlots) {
  TJwwEntities model;
  model.EntLine = {TEntJwwLine{.att = {.nLayer = 1}}, TEntJwwLine{.att = {.nLayer = 9}}};
  model.EntEnko = {TEntJwwEnko{.att = {.nLayer = 2}}};
  // EntNo puts the arc before the line and never refers to the second line (layer 9); its kEntNone
  // slot adds nothing.
  model.EntNo = {{kEntEnko, 0}, {kEntLine, 0}, {kEntNone, 0}};
  TEntJwwBlockDef unreached{.att = {.nLayer = 3}};
  unreached.mLine = {TEntJwwLine{.att = {.nLayer = 4}}};
  unreached.mNo = {{kEntLine, 0}};
  model.EntBlockDef = {unreached};
  for (bool reachableOnly : {false, true}) {
    std::vector<int> layers;
    ForEachPlacedAttribute(model, 600, reachableOnly,
                           [&](TEntJwwAttr& att, AttributePlace) { layers.push_back(att.nLayer); });
    // Nothing inserts the definition, so its own attribute (3) and its line (4) appear only when
    // reachableOnly is false.
    EXPECT_EQ(layers, reachableOnly ? std::vector<int>({2, 1}) : std::vector<int>({2, 1, 3, 4}));
  }
}

class JwwConverterTest : public ::testing::Test {
 protected:
  // Outputs go under out, created here so every Dest path has a folder.
  JwwConverterTest() { std::filesystem::create_directories(root.path() / "out"); }
  std::u16string Source(const std::string& name, const Bytes& bytes) {
    testing::WriteBytes(root.path() / name, bytes);
    return root.File(name);
  }
  std::u16string Dest(const std::string& name) const { return root.File("out/" + name); }

  TJwwData ReadOutput(const std::string& name) {
    TJwwData out;
    out.BindImageExr = true;
    Bytes bytes = testing::ReadBytes(root.path() / "out" / name);
    EXPECT_TRUE(out.FileInMemory(bytes.data(), bytes.size())) << out.LastFailure().text;
    return out;
  }

  testing::TempDir root;
  ConversionRules rules;
  FailureReason reason;
};

TEST_F(JwwConverterTest, EveryAttributeMovesToItsNewLayer) {
  rules.allRule = {0xC, 0xD};
  for (int ver : {351, 420, 700}) {
    SCOPED_TRACE(ver);
    JwwConverter converter;
    std::u16string src = Source("a.jww", SampleDrawing({.ver = ver, .images = true}));
    ASSERT_TRUE(testing::CheckFile(converter, src));
    ASSERT_EQ(testing::ConvertToFile(converter, src, Dest("a.jww"), rules, &reason), ConvertOutcome::Written)
        << DescribeFailure(reason);
    TJwwData out = ReadOutput("a.jww");
    EXPECT_EQ(out.Enthd.jwVer, ver);
    int attributes = 0;
    ForEachMappedAttribute(out, ver, [&](TEntJwwAttr& att) {
      EXPECT_EQ(att.nGLayer, 0xC);
      EXPECT_EQ(att.nLayer, 0xD);
      ++attributes;
    });
    EXPECT_EQ(attributes, CountAttributes(out, ver));
    // The sample's third definition is unreachable and is not written, which leaves two.
    EXPECT_EQ(out.EntBlockDef.size(), 2u);
  }
}

// With rules that change nothing, the conversion is the round trip: UTF-16 strings
// throughout once one was met, the unreachable definition and unreferenced image gone.
TEST_F(JwwConverterTest, ConvertedDrawingIsTheDrawingWrittenBack) {
  JwwConverter converter;
  std::u16string src = Source("a.jww", SampleDrawing({.ver = 700, .one_wide = true, .images = true}));
  ASSERT_EQ(testing::ConvertToFile(converter, src, Dest("a.jww"), rules, &reason), ConvertOutcome::Written);
  Bytes expected = SampleDrawing(
      {.ver = 700, .all_wide = true, .unreachable_def = false, .images = true, .referenced_image_only = true});
  EXPECT_EQ(ByteDiff(testing::ReadBytes(root.path() / "out/a.jww"), expected), "");

  // Nothing of that drawing carries over into the next one.
  Bytes ansi = SampleDrawing({.ver = 600, .unreachable_def = false});
  // The same converter is reused. An ANSI drawing without an unreachable definition must come back
  // byte for byte, so no UTF-16 choice or other state remains from a.jww.
  std::u16string second = Source("b.jww", ansi);
  ASSERT_EQ(testing::ConvertToFile(converter, second, Dest("b.jww"), rules, &reason), ConvertOutcome::Written);
  EXPECT_EQ(ByteDiff(testing::ReadBytes(root.path() / "out/b.jww"), ansi), "");
}

TEST_F(JwwConverterTest, UnreadableDrawingWritesNothing) {
  JwwConverter converter;
  Bytes cut = SampleDrawing({.ver = 600});
  // Half a sample ends inside the data, so reading fails as Truncated.
  cut.resize(cut.size() / 2);
  // An earlier output is put in place to show that a failed read leaves it untouched.
  testing::WriteBytes(root.path() / "out/a.jww", B("earlier"));
  EXPECT_EQ(testing::ConvertToFile(converter, Source("a.jww", cut), Dest("a.jww"), rules, &reason),
            ConvertOutcome::ReadFailed);
  EXPECT_EQ(reason.kind, FailureReason::Kind::Truncated);
  EXPECT_EQ(testing::ReadBytes(root.path() / "out/a.jww"), B("earlier"));
  // CheckFile rejects a file holding only JwsData.
  EXPECT_FALSE(testing::CheckFile(converter, Source("b.jww", B("JwsData"))));
}

TEST_F(JwwConverterTest, FailedWriteLeavesNoFile) {
  JwwConverter converter;
  std::u16string src = Source("a.jww", SampleDrawing({.ver = 600}));
  // The fault switch limits disk space to 500, too little for this sample, so the write fails as
  // DiskFull.
  platform::SetDiskSpace(500);
  EXPECT_EQ(testing::ConvertToFile(converter, src, Dest("a.jww"), rules, &reason), ConvertOutcome::WriteFailed);
  // The limit is lifted right after the call, before any expectation, so it cannot reach later
  // writes.
  platform::SetDiskSpace(std::nullopt);
  EXPECT_EQ(reason.io.kind, IoErrorKind::DiskFull);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "out/a.jww"));

  // A converter asked for save version 800 also ends in WriteFailed and leaves no file.
  JwwConverter wrong_version(800);
  EXPECT_EQ(testing::ConvertToFile(wrong_version, src, Dest("a.jww"), rules, &reason), ConvertOutcome::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "out/a.jww"));
}

// An older drawing saved as 420 or later gets its dimensions' SXF part on the new layer.
TEST_F(JwwConverterTest, SaveVersionWritesTheVersionAsked) {
  rules.allRule = {3, -1};
  for (int save : {300, 600}) {
    JwwConverter converter(save);
    // Saving as 300 reads a 600 sample and saving as 600 reads a 351 one, so each save crosses 420
    // in one direction.
    std::u16string src = Source("a.jww", SampleDrawing({.ver = save == 300 ? 600 : 351}));
    ASSERT_EQ(testing::ConvertToFile(converter, src, Dest("a.jww"), rules, &reason), ConvertOutcome::Written)
        << DescribeFailure(reason);
    TJwwData out = ReadOutput("a.jww");
    EXPECT_EQ(out.Enthd.jwVer, save);
    // Under allRule {3, -1}, every attribute visited at the saved version lands in group 3,
    // including the nine dimension parts at 600.
    ForEachMappedAttribute(out, save, [](TEntJwwAttr& att) { EXPECT_EQ(att.nGLayer, 3); });
  }
}

}  // namespace
}  // namespace stratomat
