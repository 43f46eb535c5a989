#pragma once

#include <array>
#include <string>
#include <vector>

namespace stratomat {

// The names the selected files give their layers and groups, as both windows show them:
// one row per name, sorted by name, then the most used first.
enum InventoryColumn {
  kInventoryName,
  kInventoryKind,
  kInventoryPlaces,
  kInventoryFiles,
  kInventoryEntities,
  kInventoryColumnCount
};

struct InventoryTable {
  std::array<std::u16string, kInventoryColumnCount> headings;
  std::vector<std::array<std::u16string, kInventoryColumnCount>> rows;
  std::u16string summary;  // how many files and names; the files that could not be read
};

InventoryTable MakeInventoryTable(const std::u16string& folder, const std::vector<std::u16string>& names);

}  // namespace stratomat
