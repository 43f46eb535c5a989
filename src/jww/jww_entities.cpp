/*
 * Works out which block definitions are reachable and renumbers them. BlockNumbers indexes
 * definitions by nNumber. MakeBlockTree uses that index to mark and number the definitions that
 * insertions reach, directly or through other definitions. Change and ChangeBlockNo read the
 * ref_flag and ref_no that the last MakeBlockTree left, so their answers follow that run.
 */
#include "jww/jww_entities.h"

#include "jww/block_numbers.h"

namespace stratomat {

BlockNumbers::BlockNumbers(const std::vector<TEntJwwBlockDef>& defs) : defs_(defs) {
  first_.reserve(defs.size());
  // emplace keeps the first index when numbers repeat: with definitions numbered 5, 7, 5, Find(5)
  // gives 0.
  for (std::size_t i = 0; i < defs.size(); ++i) first_.emplace(defs[i].nNumber, static_cast<std::int32_t>(i));
}

std::int32_t BlockNumbers::Find(std::uint32_t n) const {
  auto it = first_.find(n);
  return it == first_.end() ? -1 : it->second;
}

std::uint32_t BlockNumbers::Change(std::uint32_t n) const {
  std::int32_t i = Find(n);
  if (i < 0) return 0;
  const TEntJwwBlockDef& def = defs_[static_cast<std::size_t>(i)];
  // Example: a reachable definition numbered 3 with ref_no 1 maps to 1; if it is unreachable, 3
  // stays 3.
  return def.ref_flag ? static_cast<std::uint32_t>(def.ref_no) : n;
}

void TJwwEntities::MakeBlockTree() {
  for (TEntJwwBlockDef& def : EntBlockDef) {
    def.ref_flag = false;
    def.ref_no = -1;
  }
  // The reset comes before the early return, so a model without insertions leaves every definition
  // unmarked and EntBlockNum at 0.
  EntBlockNum = 0;
  if (EntBlock.empty()) return;

  // Breadth-first over definitions: each is queued once, so definitions that insert
  // themselves or fan out exponentially cost no more than their own members.
  BlockNumbers numbers(EntBlockDef);
  std::vector<std::int32_t> queue;
  auto reach = [&](std::uint32_t number) {
    std::int32_t i = numbers.Find(number);
    if (i < 0 || EntBlockDef[static_cast<std::size_t>(i)].ref_flag) return;
    EntBlockDef[static_cast<std::size_t>(i)].ref_flag = true;
    queue.push_back(i);
  };
  for (const TEntJwwBlock& block : EntBlock) reach(block.nNumber);
  // An index loop rather than iterators, because reach appends to queue while it is walked and
  // push_back may reallocate.
  for (std::size_t k = 0; k < queue.size(); ++k) {
    for (const TEntJwwBlock& member : EntBlockDef[static_cast<std::size_t>(queue[k])].mBlock) reach(member.nNumber);
  }

  // Numbering follows list order, not discovery order: if definitions 2 and 0 are reached in that
  // order, 0 gets ref_no 0 and 2 gets ref_no 1.
  for (TEntJwwBlockDef& def : EntBlockDef) {
    if (def.ref_flag) def.ref_no = EntBlockNum++;
  }
}

// Builds a fresh index on every call, so each call costs a pass over all definitions.
std::uint32_t TJwwEntities::ChangeBlockNo(std::uint32_t n) const { return BlockNumbers(EntBlockDef).Change(n); }

TJwwEntities::Unreached TJwwEntities::UnreachedBlocks() const {
  Unreached unreached;
  for (const TEntJwwBlockDef& def : EntBlockDef) {
    if (def.ref_flag) continue;
    ++unreached.definitions;
    unreached.members += static_cast<int>(def.mNo.size());
  }
  return unreached;
}

// Example: 33 stays 33; 64 and -1 become 0.
void TJwwEntities::SetFileOutOption(std::int32_t n) { FileOutOpt = (n >= 0 && n < 64) ? n : 0; }

}  // namespace stratomat
