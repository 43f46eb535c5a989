#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "jww/jww_records.h"

namespace stratomat {

// Finds block definitions by number in constant time. Insertions refer to the first
// definition of their number, in list order.
class BlockNumbers {
 public:
  explicit BlockNumbers(const std::vector<TEntJwwBlockDef>& defs);

  // Index of the first definition numbered n, or -1.
  std::int32_t Find(std::uint32_t n) const;

  // See TJwwEntities::ChangeBlockNo.
  std::uint32_t Change(std::uint32_t n) const;

 private:
  const std::vector<TEntJwwBlockDef>& defs_;
  std::unordered_map<std::uint32_t, std::int32_t> first_;
};

}  // namespace stratomat
