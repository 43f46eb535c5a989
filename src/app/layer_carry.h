#pragma once

#include <string>
#include <vector>

#include "app/layer_flow.h"

namespace stratomat {

// What becomes of one entry of a layer (group) table when settings follow their content.
enum class Carry {
  Keep,   // it keeps its own settings
  Take,   // all that ends on it came from one other entry: it takes that one's settings
  Empty,  // it sent content away and received none: its name is emptied
};
Carry CarryOf(int source, int target, bool sends);

// The layer of group h that the write layer w of group `source` (as read) becomes, or -1
// when it stays as it is: it follows its content when that all went to one layer of h.
int CarriedWriteLayer(const LayerFlow& flow, int h, int source, int w);

// The current write group after its content moved: the one group that took its settings,
// or write_group itself.
int CarriedWriteGroup(const LayerFlow& flow, int write_group);

// Lets the layer and group settings of a drawing follow their content: a taking entry gets
// the whole record of its source as read, an emptied one loses its name, and each group's
// write layer follows its content. Tables reaches into the format's records:
//   static std::u16string& LayerName(Layer&);  static std::u16string& GroupName(Group&);
//   static int WriteLayer(const Group&);         the group's write layer, 0..15 when valid
//   static void SetWriteLayer(Group&, int h, int l);  makes layer l the write layer of group h
// False, leaving them alone, for tables of other sizes than 256 layers and 16 groups.
template <class Tables, class Layer, class Group>
bool CarryLayerTables(const LayerFlow& flow, std::vector<Layer>& layers, std::vector<Group>& groups) {
  if (layers.size() != 256 || groups.size() != 16) return false;
  const std::vector<Layer> layers_read = layers;
  const std::vector<Group> groups_read = groups;
  for (int code = 0; code < 256; ++code) {
    switch (CarryOf(flow.LayerSource(code), code, flow.LayerSends(code))) {
      case Carry::Take:
        layers[code] = layers_read[flow.LayerSource(code)];
        break;
      case Carry::Empty:
        Tables::LayerName(layers[code]).clear();
        break;
      case Carry::Keep:
        break;
    }
  }
  for (int h = 0; h < 16; ++h) {
    const int g = flow.GroupSource(h);
    const Carry carry = CarryOf(g, h, flow.GroupSends(h));
    if (carry == Carry::Empty) {
      Tables::GroupName(groups[h]).clear();
      continue;
    }
    const int source = carry == Carry::Take ? g : h;
    if (carry == Carry::Take) groups[h] = groups_read[g];
    const int w = Tables::WriteLayer(groups_read[source]);
    const int l = CarriedWriteLayer(flow, h, source, w);
    if (l >= 0) {
      Tables::SetWriteLayer(groups[h], h, l);
    } else if (carry == Carry::Take && w >= 0 && w < 16) {
      Tables::SetWriteLayer(groups[h], h, w);
    }
  }
  return true;
}

// Lets one field of each group follow its content, for files that keep no more per group.
template <class Group, class Field>
void CarryGroupField(const LayerFlow& flow, std::vector<Group>& groups, Field Group::*field) {
  if (groups.size() != 16) return;
  const std::vector<Group> groups_read = groups;
  for (int h = 0; h < 16; ++h) {
    const int g = flow.GroupSource(h);
    if (CarryOf(g, h, flow.GroupSends(h)) == Carry::Take) groups[h].*field = groups_read[g].*field;
  }
}

}  // namespace stratomat
