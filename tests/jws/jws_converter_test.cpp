/*
 * Converts sample .jws figures with JwsConverter through files in a temporary directory and checks
 * what is written: the layer of every attribute, the text encoding and the version. It also checks
 * that a failed read or write leaves no output file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/model_converter.h"
#include "jws/sample_figure.h"
#include "jww/byte_diff.h"
#include "support/convert_to_file.h"
#include "support/test_support.h"
#include "util/fault_switch.h"
#include "util/file_io.h"

namespace stratomat {
namespace {

using testing::ByteDiff;
using testing::SampleFigure;

class JwsConverterTest : public ::testing::Test {
 protected:
  // Writes the given bytes as a.jws and returns the path to convert from.
  std::u16string Source(const Bytes& bytes) {
    testing::WriteBytes(root.path() / "a.jws", bytes);
    return root.File("a.jws");
  }
  // Reads b.jws, the converter's output, back in, failing the test with the reader's own reason if
  // it cannot.
  TJwsData Output() {
    TJwsData out;
    Bytes bytes = testing::ReadBytes(root.path() / "b.jws");
    EXPECT_TRUE(out.FileInMemory(bytes.data(), bytes.size())) << out.LastFailure().text;
    return out;
  }

  testing::TempDir root;
  std::u16string dst = root.File("b.jws");
  ConversionRules rules;
  FailureReason reason;
};

// Dimensions of a figure before 420 have only their own, line and text attributes.
TEST_F(JwsConverterTest, EveryAttributeMovesToItsNewLayer) {
  rules.mode = ByLayerGroup;
  // Group g goes to group 15 - g and every layer to 9, so each moved attribute is checked by
  // arithmetic.
  for (int g = 0; g < 16; ++g) rules.groupRules[g] = {15 - g, 9};
  for (int ver : {351, 600}) {
    JwsConverter converter;
    Bytes bytes = SampleFigure({.ver = ver});
    TJwsData in;
    ASSERT_TRUE(in.FileInMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(testing::CheckFile(converter, Source(bytes)));
    ASSERT_EQ(testing::ConvertToFile(converter, Source(bytes), dst, rules, &reason), ConvertOutcome::Written)
        << DescribeFailure(reason);
    TJwsData out = Output();
    ASSERT_EQ(out.EntSunpo.size(), 1u);
    std::vector<TEntJwwAttr> before, after;
    // Dropped from the input too, so both lists hold the same attributes in the same order.
    in.EntBlockDef.pop_back();  // the unreachable definition is not written
    ForEachMappedAttribute(in, ver, [&](TEntJwwAttr& att) { before.push_back(att); });
    ForEachMappedAttribute(out, ver, [&](TEntJwwAttr& att) { after.push_back(att); });
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i].nGLayer, 15 - before[i].nGLayer) << ver << " attribute " << i;
      EXPECT_EQ(after[i].nLayer, 9) << ver << " attribute " << i;
    }
  }
}

TEST_F(JwsConverterTest, UnicodeFigureComesBackUnicodeAnd300As351) {
  JwsConverter converter;
  ASSERT_EQ(
      testing::ConvertToFile(converter, Source(SampleFigure({.ver = 300, .one_wide = true})), dst, rules, &reason),
      ConvertOutcome::Written);
  // A 300 figure with one wide string comes back as 351 with all strings wide.
  Bytes expected = SampleFigure({.ver = 351, .all_wide = true, .unreachable_def = false, .pen_width = false});
  EXPECT_EQ(ByteDiff(testing::ReadBytes(root.path() / "b.jws"), expected), "");

  // Constructed with 230, the converter writes that version whatever the source's version.
  JwsConverter older(230);
  ASSERT_EQ(testing::ConvertToFile(older, Source(SampleFigure({.ver = 600})), dst, rules, &reason),
            ConvertOutcome::Written);
  EXPECT_EQ(Output().Enthd.jwVer, 230);
}

TEST_F(JwsConverterTest, FailuresLeaveNoOutput) {
  JwsConverter converter;
  Bytes cut = SampleFigure({.ver = 600});
  // 600 bytes keep the header but cut the lists, so the read fails as truncated.
  cut.resize(600);
  EXPECT_EQ(testing::ConvertToFile(converter, Source(cut), dst, rules, &reason), ConvertOutcome::ReadFailed);
  EXPECT_EQ(reason.kind, FailureReason::Kind::Truncated);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "b.jws"));

  // With only 300 bytes of disk space, the write fails after the read has succeeded.
  platform::SetDiskSpace(300);
  EXPECT_EQ(testing::ConvertToFile(converter, Source(SampleFigure({.ver = 600})), dst, rules, &reason),
            ConvertOutcome::WriteFailed);
  // Restored before the check, so later tests see the real disk again.
  platform::SetDiskSpace(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(root.path() / "b.jws"));
}

}  // namespace
}  // namespace stratomat
