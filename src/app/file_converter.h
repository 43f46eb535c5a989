#pragma once

#include <string>

#include "app/layer_renames.h"
#include "app/move_report.h"
#include "rules/conversion_rules.h"
#include "util/byte_writer.h"
#include "util/bytes.h"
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

// The converter of one file kind. It owns the model of its kind and empties it after
// every file. It writes nothing but onto the sink it is given: where the bytes go, and
// whether they replace a file, is the run's concern.
class FileConverter {
 public:
  virtual ~FileConverter() = default;

  // The model's FileCheck on the file's bytes (its first ones suffice): true only for a
  // file this converter can read; otherwise *why (when given) says what is wrong.
  [[nodiscard]] virtual bool Check(ByteSpan src, FailureReason* why = nullptr) = 0;

  // Reads the file's bytes src, maps the layer of every entity through rules, writes the file in the
  // format and version read onto out, and empties the model whatever happened. Written
  // means out took every byte (and, in a dry run, that nothing stopped the writing, of
  // which there is none). *moves (when given) receives what the mapping moved, also in a
  // dry run; on failure *why (when given) receives the reason. Converters of one file
  // each may run on different threads.
  [[nodiscard]] virtual ConvertOutcome Convert(ByteSpan src, ByteSink& out, const ConversionRules& rules,
                                               const ConvertOptions& options, MoveReport* moves,
                                               FailureReason* why) = 0;
};

}  // namespace stratomat
