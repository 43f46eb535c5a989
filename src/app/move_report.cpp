/*
 * Turns layer codes and group scales into report text. It also derives scale warnings from one
 * conversion's moves: one per pair of groups, kept in the order first seen.
 */
#include "app/move_report.h"

#include "util/text.h"

namespace stratomat {

// The high nibble is the group and the low nibble the layer, so code 47 gives "2-F"; masking with
// 15 keeps any int within the table.
std::string LayerCodeText(int code) {
  const char* digits = "0123456789ABCDEF";
  return {digits[(code >> 4) & 15], '-', digits[code & 15]};
}

std::string ScaleText(double scale) { return "1/" + ShortestRealText(scale); }

namespace {

// A linear search drops a warning equal to an earlier one, so several moves between the same two
// groups report once.
void AddOnce(std::vector<ScaleWarning>& warnings, const ScaleWarning& w) {
  for (const ScaleWarning& earlier : warnings) {
    if (earlier == w) return;
  }
  warnings.push_back(w);
}

}  // namespace

std::vector<ScaleWarning> ScaleWarningsOf(const std::vector<LayerMove>& moves,
                                          const std::array<double, 16>& sourceScales,
                                          const std::array<double, 16>& writtenScales) {
  std::vector<ScaleWarning> warnings;
  for (const LayerMove& move : moves) {
    const int g = move.from / 16;
    const int h = move.to / 16;
    // A move within one group never warns, and neither does a move between groups of equal scale,
    // such as 100 to 100.
    if (g == h || sourceScales[g] == writtenScales[h]) continue;
    AddOnce(warnings, {g, sourceScales[g], h, writtenScales[h]});
  }
  return warnings;
}

std::vector<ScaleWarning> UnheldScaleWarningsOf(const std::vector<LayerMove>& moves, double scale) {
  std::vector<ScaleWarning> warnings;
  for (const LayerMove& move : moves) {
    // Both scales are the file's one scale, and groupScaleHeld is false.
    if (move.from / 16 != move.to / 16) AddOnce(warnings, {move.from / 16, scale, move.to / 16, scale, false});
  }
  return warnings;
}

}  // namespace stratomat
