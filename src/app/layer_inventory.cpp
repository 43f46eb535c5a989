/*
 * Tallies layer and group names across file summaries and writes them as a CSV table. Add sums
 * each file's per-layer counts into its groups and records, for each cleaned name, every code
 * where it appears with its file and entity counts. Uses flattens the tallies, layers first, and
 * ByFrequency orders them before InventoryCsv renders them.
 */
#include "app/layer_inventory.h"

#include <algorithm>
#include <array>
#include <set>

#include "rules/name_rules_csv.h"

namespace stratomat {
namespace {

// A single digit in base 16: 10 gives 'A' and 15 gives 'F'.
char16_t Digit(int value) { return static_cast<char16_t>(value < 10 ? u'0' + value : u'A' + value - 10); }

void Count(std::map<std::u16string, LayerInventory::Tally>& tallies, const std::u16string& name, int code,
           long long entities, std::set<std::u16string>& counted) {
  auto& tally = tallies[name];
  NameUse::Place& place = tally.places[code];
  place.code = code;
  ++place.files;
  place.entities += entities;
  tally.entities += entities;
  // A name met at several codes of one file adds only one file to its total, though each place
  // counts that file.
  if (counted.insert(name).second) ++tally.files;
}

}  // namespace

LayerNaming NamingOf(const FileSummary& summary) {
  LayerNaming naming{summary.layerNames, {}};
  for (const FileSummary::Group& g : summary.groups) naming.groupNames.push_back(g.name);
  return naming;
}

void LayerInventory::Add(const FileSummary& summary) {
  const LayerNaming naming = NamingOf(summary);
  std::set<std::u16string> layers_counted, groups_counted;
  std::array<long long, 16> per_group{};
  for (int code = 0; code < 256; ++code) {
    // Codes past the stored names read as unnamed, so kinds that store no names produce rows only
    // for layers holding attributes.
    const std::u16string name =
        code < static_cast<int>(naming.layerNames.size()) ? CleanName(naming.layerNames[code]) : std::u16string();
    const long long entities = summary.attributesPerLayer[code];
    per_group[code / 16] += entities;
    // An unnamed layer is worth a row only where it holds something.
    if (!name.empty() || entities > 0) Count(layers_, name, code, entities, layers_counted);
  }
  for (int g = 0; g < 16; ++g) {
    const std::u16string name =
        g < static_cast<int>(naming.groupNames.size()) ? CleanName(naming.groupNames[g]) : std::u16string();
    // A group is listed when it is named or when any of its 16 layers held attributes.
    if (!name.empty() || per_group[g] > 0) Count(groups_, name, g, per_group[g], groups_counted);
  }
}

std::vector<NameUse> LayerInventory::Uses() const {
  std::vector<NameUse> uses;
  for (bool group : {false, true}) {
    for (const auto& [name, tally] : group ? groups_ : layers_) {
      NameUse use{group, name, {}, tally.files, tally.entities};
      for (const auto& [code, place] : tally.places) use.places.push_back(place);
      // Places with more files come first, and the stable sort keeps ties in ascending code order
      // from the map.
      std::stable_sort(use.places.begin(), use.places.end(),
                       [](const NameUse::Place& a, const NameUse::Place& b) { return a.files > b.files; });
      uses.push_back(std::move(use));
    }
  }
  return uses;
}

std::u16string PlaceText(bool group, int code) {
  // Groups print one digit and layers print group-dash-layer, so code 37 gives "2-5".
  if (group) return std::u16string(1, Digit(code & 15));
  return std::u16string{Digit((code >> 4) & 15), u'-', Digit(code & 15)};
}

std::u16string PlacesText(const NameUse& use) {
  std::u16string text;
  for (const NameUse::Place& place : use.places) {
    if (!text.empty()) text += u" ";
    text += PlaceText(use.group, place.code);
  }
  return text;
}

std::vector<NameUse> ByFrequency(std::vector<NameUse> uses) {
  std::stable_sort(uses.begin(), uses.end(), [](const NameUse& a, const NameUse& b) {
    // Layers come before groups, then the name with more files, then the one with more entities.
    if (a.group != b.group) return !a.group;
    if (a.files != b.files) return a.files > b.files;
    return a.entities > b.entities;
  });
  return uses;
}

std::string InventoryCsv(const std::vector<NameUse>& uses) {
  std::string out = NameRuleCsvHeader();
  for (const NameUse& use : uses) {
    out += NameTableRowCsv(
        {use.group, use.group ? use.name : u"", use.group ? u"" : use.name, PlacesText(use), use.files, use.entities});
  }
  return out;
}

}  // namespace stratomat
