/*
 * Tests how MakeBlockTree marks the block definitions reachable from the drawing's insertions,
 * directly or through other definitions, and numbers each reached one in ref_no. Def and Insert
 * build definitions and top-level insertions, each insertion with a kEntBlock slot that points at
 * it by index. ChangeBlockNo and FileOut then use these numbers, so the written drawing keeps only
 * the reached definitions, renumbered.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "jww/jww_data.h"
#include "jww/sample_drawing.h"

namespace stratomat {
namespace {

// The slot records the size of mBlock taken before the push, which is the index the insertion then
// takes.
TEntJwwBlockDef Def(std::uint32_t number, std::vector<std::uint32_t> inserts = {}) {
  TEntJwwBlockDef def;
  def.nNumber = number;
  for (std::uint32_t n : inserts) {
    def.mNo.push_back({kEntBlock, static_cast<std::int32_t>(def.mBlock.size())});
    def.mBlock.push_back({.nNumber = n});
  }
  return def;
}

void Insert(TJwwEntities& model, std::uint32_t number) {
  model.EntNo.push_back({kEntBlock, static_cast<std::int32_t>(model.EntBlock.size())});
  model.EntBlock.push_back({.nNumber = number});
}

std::vector<std::int32_t> RefNumbers(const TJwwEntities& model) {
  std::vector<std::int32_t> out;
  // -1 stands for a definition not marked reachable.
  for (const TEntJwwBlockDef& def : model.EntBlockDef) out.push_back(def.ref_flag ? def.ref_no : -1);
  return out;
}

TEST(JwwBlockTree, MarksDefinitionsReachableFromTheDrawing) {
  struct Case {
    const char* what;
    std::vector<TEntJwwBlockDef> defs;
    std::vector<std::uint32_t> inserted;
    std::vector<std::int32_t> ref_no;  // -1: not reachable
  };
  // Reached definitions are numbered in list order, not in the order they are reached: through
  // another, 3 gets 0 and 7 gets 1. Of two with the same number only the first is reached, and a
  // cycle or a self-insertion is followed once.
  const Case cases[] = {
      {"inserted twice, other unused", {Def(3), Def(7)}, {7, 7}, {-1, 0}},
      {"reached through another", {Def(3), Def(7, {3})}, {7}, {0, 1}},
      {"no insertion at all", {Def(3), Def(7)}, {}, {-1, -1}},
      {"unknown number marks nothing", {Def(3)}, {9}, {-1}},
      {"first of two with one number", {Def(5), Def(5)}, {5}, {0, -1}},
      {"inserts itself", {Def(5, {5}), Def(6)}, {5}, {0, -1}},
      {"cycle through others", {Def(1, {2}), Def(2, {3}), Def(3, {1}), Def(4)}, {2}, {0, 1, 2, -1}},
  };
  for (const Case& c : cases) {
    TJwwEntities model;
    model.EntBlockDef = c.defs;
    for (std::uint32_t n : c.inserted) Insert(model, n);
    model.MakeBlockTree();
    EXPECT_EQ(RefNumbers(model), c.ref_no) << c.what;
    int reachable = 0;
    for (std::int32_t n : c.ref_no) reachable += n >= 0 ? 1 : 0;
    // EntBlockNum must equal the count of reached definitions.
    EXPECT_EQ(model.EntBlockNum, reachable) << c.what;
  }
}

// Each definition inserts the next one twice: expanding insertions would take 2^60
// steps; marking each definition once takes 60.
TEST(JwwBlockTree, ChainsThatWouldExpandExponentiallyStayCheap) {
  TJwwEntities model;
  const std::uint32_t depth = 60;
  for (std::uint32_t i = 0; i < depth; ++i)
    model.EntBlockDef.push_back(i + 1 < depth ? Def(i, {i + 1, i + 1}) : Def(i));
  Insert(model, 0);
  auto start = std::chrono::steady_clock::now();
  model.MakeBlockTree();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // All 60 are reached, and the last one gets number 59.
  EXPECT_EQ(model.EntBlockNum, static_cast<std::int32_t>(depth));
  EXPECT_EQ(model.EntBlockDef.back().ref_no, static_cast<std::int32_t>(depth - 1));
}

TEST(JwwBlockTree, ChangeBlockNoGivesTheNumberWritten) {
  TJwwEntities model;
  // Only the first definition numbered 20 is reached, getting 0; 99 matches nothing and gives 0 as
  // well.
  model.EntBlockDef = {Def(10), Def(20), Def(20)};
  Insert(model, 20);
  model.MakeBlockTree();
  EXPECT_EQ(model.ChangeBlockNo(20), 0u);   // reachable: its new number
  EXPECT_EQ(model.ChangeBlockNo(10), 10u);  // unreachable: unchanged
  EXPECT_EQ(model.ChangeBlockNo(99), 0u);   // no such definition
}

TEST(JwwBlockTree, WrittenDrawingHoldsOnlyReachableDefinitionsRenumbered) {
  TJwwData jww;
  Bytes bytes = testing::SampleDrawing({.ver = 600});
  ASSERT_TRUE(jww.FileInMemory(bytes.data(), bytes.size()));
  // Definitions 10 and 20; only 20 is inserted, by the drawing's two insertions.
  jww.EntBlockDef[0].nNumber = 10;
  // Definition 30 is inserted only by definition 10, which nothing reaches, so it stays unreached.
  jww.EntBlockDef[0].mBlock[0].nNumber = 30;
  jww.EntBlockDef[1].nNumber = 20;
  jww.EntBlockDef[2].nNumber = 30;
  for (TEntJwwBlock& block : jww.EntBlock) block.nNumber = 20;
  jww.MakeBlockTree();

  MemorySink sink;
  ASSERT_TRUE(jww.FileOut(sink, 600));
  TJwwData back;
  ASSERT_TRUE(back.FileInMemory(sink.bytes.data(), sink.bytes.size()));
  // Only 部品B comes back, renumbered 0, and every insertion now names 0.
  ASSERT_EQ(back.EntBlockDef.size(), 1u);
  EXPECT_EQ(back.EntBlockDef[0].strName, u"部品B");
  EXPECT_EQ(back.EntBlockDef[0].nNumber, 0u);
  for (const TEntJwwBlock& block : back.EntBlock) EXPECT_EQ(block.nNumber, 0u);

  // Without insertions no definition is written.
  jww.EntNo.erase(jww.EntNo.begin() + 8);  // the first insertion's slot; the second stays
  jww.EntNo.pop_back();
  jww.EntBlock.clear();
  // With no insertion left, nothing is reached, so the written drawing holds neither definitions
  // nor insertions.
  jww.MakeBlockTree();
  MemorySink bare;
  ASSERT_TRUE(jww.FileOut(bare, 600));
  ASSERT_TRUE(back.FileInMemory(bare.bytes.data(), bare.bytes.size()));
  EXPECT_TRUE(back.EntBlockDef.empty());
  EXPECT_TRUE(back.EntBlock.empty());
}

}  // namespace
}  // namespace stratomat
