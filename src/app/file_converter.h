#pragma once

#include <string>

#include "app/layer_renames.h"
#include "app/move_report.h"
#include "rules/conversion_rules.h"
#include "util/byte_writer.h"
#include "util/format_error.h"

namespace stratomat {

// What became of one file handed to a converter.
enum class ConvertOutcome {
  Written,      // the converted file is in place
  ReadFailed,   // not a file of its kind, or it could not be read; nothing written
  WriteFailed,  // the output could not be written; no partial file is left
};

// What a conversion does besides mapping the layer of every entity.
struct ConvertOptions {
  bool dryRun = false;              // read and map in memory only: no file is written
  bool carryLayerSettings = false;  // names, states and scales follow their entities
  // A drawing whose bound images the version written cannot hold is written anyway, its
  // images handed back to be saved beside it; otherwise it fails with that cause.
  bool imagesBeside = false;
  // Names and scales the targets take afterwards (name rules); none: what the file holds.
  const LayerRenames* renames = nullptr;
};

// Where a converted file goes: the file at path (replaced only once complete), or, when
// sink is set, the bytes of the file onto sink (for a run that writes its files itself).
struct ConvertTarget {
  std::u16string path;
  ByteSink* sink = nullptr;
};

// The converter of one file kind. It owns the model of its kind for as long as the
// window lives and empties it after every file.
class FileConverter {
 public:
  virtual ~FileConverter() = default;

  // The model's FileCheck: true only for a file this converter can read; otherwise
  // *why (when given) says what is wrong.
  virtual bool Check(const std::u16string& src, FailureReason* why = nullptr) = 0;

  // Reads src, maps the layer of every entity through rules, writes dst in the format
  // and version read, and empties the model whatever happened. A failed write leaves
  // dst as it was. On failure *why (when given) receives the model's reason.
  ConvertOutcome Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                         FailureReason* why) {
    return ConvertWith(src, dst, rules, ConvertOptions{}, nullptr, why);
  }

  // The same with options. *moves (when given) receives what the mapping moved, also in a
  // dry run, where Written means "would be written" and dst is not touched.
  ConvertOutcome ConvertWith(const std::u16string& src, const std::u16string& dst, const ConversionRules& rules,
                             const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
    return ConvertTo(src, ConvertTarget{dst}, rules, options, moves, why);
  }

  // The same onto either kind of target; onto a sink, Written means the sink took every
  // byte (nothing in a dry run). Converters of one file each may run on different threads.
  virtual ConvertOutcome ConvertTo(const std::u16string& src, const ConvertTarget& target,
                                   const ConversionRules& rules, const ConvertOptions& options, MoveReport* moves,
                                   FailureReason* why) = 0;
};

}  // namespace stratomat
