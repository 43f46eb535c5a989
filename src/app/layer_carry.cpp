#include "app/layer_carry.h"

namespace stratomat {
namespace {

// The only group that took the settings of group g, or -1.
int OnlyHeirOf(const LayerFlow& flow, int g) {
  int heir = -1;
  for (int h = 0; h < 16; ++h) {
    if (CarryOf(flow.GroupSource(h), h, flow.GroupSends(h)) != Carry::Take || flow.GroupSource(h) != g) continue;
    if (heir != -1) return -1;
    heir = h;
  }
  return heir;
}

// The only layer of group h that took the settings of layer code `from`, or -1.
int OnlyLayerHeirIn(const LayerFlow& flow, int h, int from) {
  int heir = -1;
  for (int l = 0; l < 16; ++l) {
    if (flow.LayerSource(h * 16 + l) != from || h * 16 + l == from) continue;
    if (heir != -1) return -1;
    heir = l;
  }
  return heir;
}

}  // namespace

Carry CarryOf(int source, int target, bool sends) {
  if (source >= 0 && source != target) return Carry::Take;
  if (source == LayerFlow::kNothing && sends) return Carry::Empty;
  return Carry::Keep;
}

int CarriedWriteLayer(const LayerFlow& flow, int h, int source, int w) {
  if (w < 0 || w >= 16) return -1;
  const int from = source * 16 + w;
  if (source == h && flow.LayerSource(from) == from) return -1;
  return OnlyLayerHeirIn(flow, h, from);
}

int CarriedWriteGroup(const LayerFlow& flow, int write_group) {
  if (write_group < 0 || write_group >= 16 || flow.GroupSource(write_group) == write_group) return write_group;
  const int heir = OnlyHeirOf(flow, write_group);
  return heir >= 0 ? heir : write_group;
}

}  // namespace stratomat
