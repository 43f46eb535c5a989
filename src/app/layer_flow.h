#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "app/move_report.h"

namespace stratomat {

// Where the content of every layer and layer group goes under a set of rules: fed with
// each attribute the written file keeps (its layer code before and after mapping), and
// with the records a report counts.
class LayerFlow {
 public:
  static constexpr int kNothing = -1;  // nothing ends there
  static constexpr int kSeveral = -2;  // content from more than one source ends there

  // An attribute that ends on `to` and came from `from` (layer codes 0..255).
  void Add(int from, int to);
  // A record counted in the report, in the entity list or in a kept block definition.
  void Count(int from, int to, bool inBlock);

  // The moves counted, by source then target.
  std::vector<LayerMove> Moves() const;

  // The one layer (group) whose content all that ends on `code` (`group`) came from,
  // or kNothing, or kSeveral.
  int LayerSource(int code) const { return layer_source_[code]; }
  int GroupSource(int group) const { return group_source_[group]; }
  // True when some content of the layer (group) ends elsewhere.
  bool LayerSends(int code) const { return layer_sends_[code]; }
  bool GroupSends(int group) const { return group_sends_[group]; }

 private:
  std::array<int, 256> layer_source_ = Filled<256>();
  std::array<int, 16> group_source_ = Filled<16>();
  std::array<bool, 256> layer_sends_{};
  std::array<bool, 16> group_sends_{};
  std::map<std::pair<int, int>, LayerMove> moves_;

  template <std::size_t N>
  static std::array<int, N> Filled() {
    std::array<int, N> a;
    a.fill(kNothing);
    return a;
  }
};

}  // namespace stratomat
