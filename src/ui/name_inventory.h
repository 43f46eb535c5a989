#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/file_summary.h"
#include "app/layer_inventory.h"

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

// The names of files read one at a time, and the files that could not be read, as the
// table shows them: the windows read them from a folder, the page from bytes.
class InventoryFiles {
 public:
  void Add(const FileSummary& summary);
  void AddUnreadable(const std::u16string& name, const std::u16string& cause);
  // Rows by name, then the most used first; by frequency, each kind apart (ByFrequency).
  InventoryTable Table(bool byFrequency = false) const;
  std::vector<NameUse> Uses() const { return inventory_.Uses(); }

 private:
  LayerInventory inventory_;
  int read_ = 0;
  std::u16string unreadable_;
};

// Reads each file once. goOn, when given, is asked before each file with how many were
// read so far; false stops the reading, and the table is then of no use.
using InventoryGoOn = std::function<bool(int read, int total)>;
InventoryTable MakeInventoryTable(const std::u16string& folder, const std::vector<std::u16string>& names,
                                  const InventoryGoOn& goOn = {});

}  // namespace stratomat
