/*
 * Tests layer moves on the corpus by counting records per layer code before and after conversion.
 * Count reads a file with the model its extension selects and tallies records per folded code. JWW
 * and JWS files go through ForEachPlacedAttribute with top-level and in-block records kept apart,
 * while JWC and JWK files go through ForEachMappedLayerByte and fill only the top-level tally. The
 * first test converts each file dry and then for real under a scrambling rule, requires both move
 * reports to be equal, and requires that applying the reported moves to the source counts gives
 * the output counts. It also checks that carryLayerSettings alone changes no byte under identity
 * rules. The second test moves group 0 of each DOS drawing into its first empty group and checks
 * that group settings travel only when the option is on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "app/converters.h"
#include "app/jw_layer_moves.h"
#include "app/model_converter.h"
#include "oldjw/layer_bytes.h"
#include "support/convert_to_file.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

// Records per layer code, counted as a move report counts them.
struct LayerCounts {
  // Indexed by the folded code 0..255 that Folded returns.
  std::array<int, 256> entities{};
  // Only CountJw fills this array; the old kinds leave it all zero.
  std::array<int, 256> inBlocks{};
  bool operator==(const LayerCounts&) const = default;
};

// The layer plus the group times 16, capped at 255, e.g. group 2 layer 8 gives 40 (0x28).
int Folded(const TEntJwwAttr& att) { return std::min(255, att.nLayer + att.nGLayer * 16); }

template <class Model>
bool CountJw(Model& model, const fs::path& path, LayerCounts& counts) {
  // A read that fails makes Count return false, which the tests assert on.
  if (!model.FileIn(testing::ReadBytes(path))) return false;
  ForEachPlacedAttribute(model, model.Enthd.jwVer, true, [&](TEntJwwAttr& att, AttributePlace place) {
    // Attributes in any place other than these two are visited but not counted.
    if (place == AttributePlace::Record) ++counts.entities[Folded(att)];
    if (place == AttributePlace::MemberRecord) ++counts.inBlocks[Folded(att)];
  });
  return true;
}

template <class Model>
bool CountOld(Model& model, const fs::path& path, LayerCounts& counts) {
  if (!model.FileIn(testing::ReadBytes(path))) return false;
  // The bool `entity` adds as 0 or 1, so only bytes flagged as entities are counted.
  ForEachMappedLayerByte(model, [&](std::uint8_t& lay, bool entity) { counts.entities[lay] += entity; });
  return true;
}

bool Count(const fs::path& path, LayerCounts& counts) {
  // Counts start from zero on every call.
  counts = {};
  const std::string ext = path.extension().string();
  if (ext == ".jww") {
    TJwwData jww;
    jww.BindImageExr = true;
    return CountJw(jww, path, counts);
  }
  if (ext == ".jws") {
    TJwsData jws;
    return CountJw(jws, path, counts);
  }
  if (ext == ".jwc") {
    TJwcData jwc;
    return CountOld(jwc, path, counts);
  }
  // Any extension not matched above falls through to the JWK reader; callers pass only the four
  // kinds.
  TJwkData jwk;
  return CountOld(jwk, path, counts);
}

// Every pair to another: code c goes to 7c + 3 (mod 256), so layers and groups mix.
ConversionRules Scrambling() {
  ConversionRules rules;
  rules.mode = ByGroupAndLayer;
  for (int c = 0; c < 256; ++c) {
    // Because 7 is odd, this map is one-to-one mod 256, and no code maps to itself since 6c = 253
    // (mod 256) has no solution. Example: c = 0x28 (40) gives 283 mod 256 = 27 = 0x1B.
    const int to = (c * 7 + 3) % 256;
    // The target is split into group and layer, so 0x1B becomes group 1, layer 11.
    rules.pairRules[c] = {to / 16, to % 16};
  }
  return rules;
}

// For each corpus file: dry and real reports must agree, and the output's counts must equal the
// source's counts with the reported moves applied.
TEST(CorpusMoves, DryRunCountsAgreeWithSourceAndOutput) {
  const fs::path dir = testing::CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus on this machine";
  testing::TempDir work;
  fs::create_directory(work.path() / "out");
  ConverterSet converters = MakeConverterSet();
  const ConversionRules scrambling = Scrambling();
  // Default rules serve as the identity; the empty move report asserted below depends on that.
  const ConversionRules identity;
  int files = 0, moved = 0;
  for (const char* kind : {"jww", "jws", "jwc", "jwk"}) {
    if (!fs::exists(dir / kind)) continue;
    for (const auto& entry : fs::directory_iterator(dir / kind)) {
      const std::string ext = entry.path().extension().string();
      if (ext != std::string(".") + kind) continue;
      SCOPED_TRACE(entry.path().filename().string());
      // The converter is looked up by the file's extension.
      FileConverter* converter = converters.Find(FromFsPath(entry.path().extension()));
      ASSERT_NE(converter, nullptr);
      const std::u16string src = FromFsPath(entry.path());
      const std::u16string out = FromFsPath(work.path() / "out" / entry.path().filename());
      LayerCounts before, after;
      ASSERT_TRUE(Count(entry.path(), before));

      MoveReport dry, real;
      FailureReason why;
      // A dry run still reports Written.
      ASSERT_EQ(testing::ConvertToFile(*converter, src, out, scrambling, {.dryRun = true}, &dry, &why),
                ConvertOutcome::Written);
      // The output is removed at the end of each file, so a file present at this point could only
      // have come from the dry run.
      EXPECT_FALSE(fs::exists(work.path() / "out" / entry.path().filename())) << "a dry run writes nothing";
      ASSERT_EQ(testing::ConvertToFile(*converter, src, out, scrambling, {}, &real, &why), ConvertOutcome::Written)
          << DescribeFailure(why);
      // The real move report must be identical to the dry one.
      EXPECT_EQ(real, dry);
      ASSERT_TRUE(Count(work.path() / "out" / entry.path().filename(), after));
      LayerCounts expected = before;
      // Each move shifts its counts between codes, e.g. 5 entities from 0x28 to 0x1B give
      // expected[0x28] -= 5 and expected[0x1B] += 5. The order of moves does not matter because
      // the sums commute.
      for (const LayerMove& m : dry.moves) {
        expected.entities[m.from] -= m.entities;
        expected.entities[m.to] += m.entities;
        expected.inBlocks[m.from] -= m.inBlocks;
        expected.inBlocks[m.to] += m.inBlocks;
        moved += m.entities + m.inBlocks;
      }
      // Both whole arrays are compared, so a record that lands anywhere other than where its move
      // says fails the test.
      EXPECT_EQ(expected, after);

      // Under identity rules nothing moves, so the option changes no byte.
      Bytes plain, carried;
      MoveReport none;
      // The file written without the option is read back before the second conversion overwrites
      // the same path.
      ASSERT_EQ(testing::ConvertToFile(*converter, src, out, identity, {}, &none, &why), ConvertOutcome::Written);
      plain = testing::ReadBytes(work.path() / "out" / entry.path().filename());
      ASSERT_EQ(testing::ConvertToFile(*converter, src, out, identity, {.carryLayerSettings = true}, &none, &why),
                ConvertOutcome::Written);
      carried = testing::ReadBytes(work.path() / "out" / entry.path().filename());
      EXPECT_TRUE(none.moves.empty());
      // The two outputs must be byte for byte equal.
      EXPECT_TRUE(plain == carried);
      ++files;
      // Keeps the out folder empty between files.
      fs::remove(work.path() / "out" / entry.path().filename());
    }
  }
  std::printf("corpus moves: %d files, %d records moved\n", files, moved);
  // Guards against a corpus in which no file was checked at all.
  EXPECT_GT(files, 0);
}

// Group 0 of every DOS drawing moved into its first group without content: with the option
// the group takes group 0's scale, name and states and nothing is warned of; without it the
// groups stay as read and a differing scale is warned of.
TEST(CorpusMoves, DosDrawingsCarryTheirGroupScales) {
  const fs::path dir = testing::CorpusDir();
  // Skips when there is no corpus or no jwc folder in it.
  if (dir.empty() || !fs::exists(dir / "jwc")) GTEST_SKIP() << "no DOS drawings on this machine";
  testing::TempDir work;
  JwcConverter converter;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir / "jwc")) {
    if (entry.path().extension() != ".jwc") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::u16string src = FromFsPath(entry.path());
    const std::u16string out = FromFsPath(work.path() / "out.jwc");
    LayerCounts counts;
    TJwcData read;
    ASSERT_TRUE(Count(entry.path(), counts));
    ASSERT_TRUE(read.FileIn(testing::ReadBytes(entry.path())));
    // Searches groups 1..15 for the first one with no entities in codes g*16..g*16+15. For
    // example, if groups 1 and 2 are in use and group 3 is empty, empty ends at 3.
    int empty = 1;
    while (empty < 16 && std::any_of(counts.entities.begin() + empty * 16, counts.entities.begin() + empty * 16 + 16,
                                     [](int n) { return n > 0; })) {
      ++empty;
    }
    // A drawing with no empty group is passed over and is not counted.
    if (empty == 16) continue;
    ConversionRules rules;
    rules.mode = ByLayerGroup;
    // Under ByLayerGroup, group 0 is sent to the empty group found above.
    rules.groupRules[0] = {empty, -1};
    MoveReport report;
    FailureReason why;

    ASSERT_EQ(testing::ConvertToFile(converter, src, out, rules, {.carryLayerSettings = true}, &report, &why),
              ConvertOutcome::Written);
    // With the option on, the move is made without any warning.
    EXPECT_TRUE(report.warnings.empty());
    TJwcData carried;
    ASSERT_TRUE(carried.FileIn(testing::ReadBytes(work.path() / "out.jwc")));
    EXPECT_EQ(carried.EntLgrp[empty].scale, read.EntLgrp[0].scale);
    EXPECT_EQ(carried.EntLgrp[empty].name, read.EntLgrp[0].name);
    EXPECT_EQ(carried.EntLgrp[empty].dispF, read.EntLgrp[0].dispF);
    // w_lay keeps group 0's layer in its low nibble and takes the target group in the high one,
    // e.g. layer 5 into group 3 gives 0x35.
    EXPECT_EQ(carried.EntLgrp[empty].w_lay % 16, read.EntLgrp[0].w_lay % 16);
    EXPECT_EQ(carried.EntLgrp[empty].w_lay / 16, empty);

    ASSERT_EQ(testing::ConvertToFile(converter, src, out, rules, {}, &report, &why), ConvertOutcome::Written);
    TJwcData plain;
    ASSERT_TRUE(plain.FileIn(testing::ReadBytes(work.path() / "out.jwc")));
    // Without the option, the group and layer tables are exactly as read.
    EXPECT_EQ(plain.EntLgrp, read.EntLgrp);
    EXPECT_EQ(plain.EntLay, read.EntLay);
    // A warning is present exactly when group 0's scale differs from the target group's scale.
    EXPECT_EQ(report.warnings.empty(), read.EntLgrp[0].scale == read.EntLgrp[empty].scale);
    ++files;
  }
  // At least one DOS drawing must have had an empty group to move into.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace stratomat
