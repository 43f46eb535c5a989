#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stratomat {

// Entities that one conversion moves from one layer to another. Layers are layer codes
// (group * 16 + layer), folded into 0..255 as the mapping folds them.
struct LayerMove {
  int from = 0;
  int to = 0;
  int entities = 0;  // records of the entity list, each counted once by its own attribute
  int inBlocks = 0;  // members of the block definitions the written file keeps
  bool operator==(const LayerMove&) const = default;
};

// Entities moved into a group whose scale in the written file is not the one of the group
// they came from: they would print at another size. Scales are denominators (100 = 1/100).
struct ScaleWarning {
  int fromGroup = 0;
  double fromScale = 0;
  int toGroup = 0;
  double toScale = 0;
  // False for a file that keeps one scale (both scales) and none per group: entities keep
  // their size, but a scale asked to follow them cannot.
  bool groupScaleHeld = true;
  bool operator==(const ScaleWarning&) const = default;
};

// What the written file leaves out: block definitions that nothing drawn inserts (Jw_cad
// leaves them out on saving too) and the member records inside them.
struct Dropped {
  int blockDefinitions = 0;
  int entities = 0;
  bool operator==(const Dropped&) const = default;
};

// A bound image that the version written cannot hold, to be saved beside the drawing:
// its name as stored (plain, checked when read) and its bytes (none in a dry run).
struct ImageBeside {
  std::u16string name;
  std::vector<std::uint8_t> data;
  bool operator==(const ImageBeside&) const = default;
};

// Where name rules sent one layer of a file that holds entities or a name, and why.
struct NameMatchLine {
  int from = 0;  // layer code
  std::u16string layerName;
  std::u16string groupName;
  int ruleLine = 0;        // the rule's line in its table; 0 when no rule matched (it stays)
  bool byDefault = false;  // sent by the table's default target
  int to = 0;              // layer code after the rules
  int entities = 0;
  bool operator==(const NameMatchLine&) const = default;
};

// What a conversion moved (or, in a dry run, would move), and what it leaves out.
struct MoveReport {
  std::optional<int> version;    // the version read; none for DOS files
  std::vector<LayerMove> moves;  // by source, then target
  std::vector<ScaleWarning> warnings;
  Dropped dropped{};
  std::vector<ImageBeside> imagesBeside{};
  std::vector<NameMatchLine> nameMatches{};  // under name rules only
  bool operator==(const MoveReport&) const = default;
};

// "0-3", "A-F": group and layer as upper-case hexadecimal digits.
std::string LayerCodeText(int code);

// "1/100", "1/2.5": a group scale as Jw_cad shows it.
std::string ScaleText(double scale);

// One warning per pair of groups that moves cross where the source scale (by group, before
// conversion) differs from the written scale of the target group.
std::vector<ScaleWarning> ScaleWarningsOf(const std::vector<LayerMove>& moves,
                                          const std::array<double, 16>& sourceScales,
                                          const std::array<double, 16>& writtenScales);

// For a file that keeps one scale and none per group, when the scales were asked to follow:
// one warning per pair of groups that moves cross.
std::vector<ScaleWarning> UnheldScaleWarningsOf(const std::vector<LayerMove>& moves, double scale);

}  // namespace stratomat
