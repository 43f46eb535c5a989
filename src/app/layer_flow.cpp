/*
 * Accumulates, for each layer and group, the single source of what ends there and whether it sends
 * content away, plus counted moves keyed by (from, to).
 */
#include "app/layer_flow.h"

namespace stratomat {
namespace {

// A later, different source makes it kSeveral for good: joining 3, 3, 7 gives 3, then kSeveral.
void Join(int& source, int from) {
  if (source == LayerFlow::kNothing) {
    source = from;
  } else if (source != from) {
    source = LayerFlow::kSeveral;
  }
}

}  // namespace

void LayerFlow::Add(int from, int to) {
  Join(layer_source_[to], from);
  Join(group_source_[to / 16], from / 16);
  if (from != to) layer_sends_[from] = true;
  if (from / 16 != to / 16) group_sends_[from / 16] = true;
}

void LayerFlow::Count(int from, int to, bool inBlock) {
  if (from == to) return;
  LayerMove& move = moves_[{from, to}];
  move.from = from;
  move.to = to;
  ++(inBlock ? move.inBlocks : move.entities);
}

std::vector<LayerMove> LayerFlow::Moves() const {
  std::vector<LayerMove> moves;
  for (const auto& [key, move] : moves_) moves.push_back(move);
  return moves;
}

}  // namespace stratomat
