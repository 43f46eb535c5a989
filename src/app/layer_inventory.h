#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/file_summary.h"
#include "rules/name_rules.h"

namespace stratomat {

// What a file's layers and groups are called, from its summary.
LayerNaming NamingOf(const FileSummary& summary);

// One name as the files given use it.
struct NameUse {
  bool group = false;   // a layer group's name, else a layer's
  std::u16string name;  // cleaned; empty for unnamed layers or groups that hold entities
  struct Place {
    int code = 0;  // layer code group * 16 + layer, or the group number
    int files = 0;
    long long entities = 0;
  };
  std::vector<Place> places;  // most files first, then by code
  int files = 0;              // files that use the name anywhere
  long long entities = 0;
};

// The names of many files: layers first, then groups, each sorted by name.
class LayerInventory {
 public:
  void Add(const FileSummary& summary);
  std::vector<NameUse> Uses() const;

  struct Tally {
    std::map<int, NameUse::Place> places;
    int files = 0;
    long long entities = 0;
  };

 private:
  std::map<std::u16string, Tally> layers_;
  std::map<std::u16string, Tally> groups_;
};

// "0-F" for a layer code, "2" for a group: the notation the rules use.
std::u16string PlaceText(bool group, int code);

// Where a name is found, most files first: "0-F 2-8".
std::u16string PlacesText(const NameUse& use);

// The uses most frequent first (files, then entities), each kind apart; equals keep
// their name order.
std::vector<NameUse> ByFrequency(std::vector<NameUse> uses);

// The inventory as a table of name rules still without targets (UTF-8 with a
// byte-order mark): filled in, it is a rules file.
std::string InventoryCsv(const std::vector<NameUse>& uses);

}  // namespace stratomat
