#pragma once

#include <string>

#include "rules/conversion_rules.h"
#include "util/format_error.h"

namespace stratomat {

// What became of one file handed to a converter.
enum class ConvertOutcome {
  Written,      // the converted file is in place
  ReadFailed,   // not a file of its kind, or it could not be read; nothing written
  WriteFailed,  // the output could not be written; no partial file is left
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
  virtual ConvertOutcome Convert(const std::u16string& src, const std::u16string& dst,
                                 const ConversionRules& rules, FailureReason* why) = 0;
};

}  // namespace stratomat
