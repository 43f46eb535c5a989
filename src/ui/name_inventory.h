#pragma once

#include <array>
#include <functional>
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

// Reads each file once. goOn, when given, is asked before each file with how many were
// read so far; false stops the reading, and the table is then of no use.
using InventoryGoOn = std::function<bool(int read, int total)>;
InventoryTable MakeInventoryTable(const std::u16string& folder, const std::vector<std::u16string>& names,
                                  const InventoryGoOn& goOn = {});

}  // namespace stratomat
