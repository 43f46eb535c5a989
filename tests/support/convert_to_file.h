#pragma once

#include <string>

#include "app/file_converter.h"
#include "util/byte_writer.h"
#include "util/file_io.h"

namespace stratomat::testing {

// Converts src into the file dst as a run of one file writes it: the file is replaced
// only by a whole output. A dry run writes nothing.
inline ConvertOutcome ConvertToFile(FileConverter& converter, const std::u16string& src, const std::u16string& dst,
                                    const ConversionRules& rules, const ConvertOptions& options = {},
                                    MoveReport* moves = nullptr, FailureReason* why = nullptr) {
  MemorySink bytes;
  const ConvertOutcome outcome = converter.Convert(src, bytes, rules, options, moves, why);
  if (outcome != ConvertOutcome::Written || options.dryRun) return outcome;
  IoError error;
  if (ReplaceFileDurably(
          dst, [&](ByteWriter& out) { out.PutBytes(bytes.bytes); }, &error))
    return outcome;
  if (why) {
    *why = FailureReason::Of(FailureReason::Kind::Io, "");
    why->io = error;
  }
  return ConvertOutcome::WriteFailed;
}

inline ConvertOutcome ConvertToFile(FileConverter& converter, const std::u16string& src, const std::u16string& dst,
                                    const ConversionRules& rules, FailureReason* why) {
  return ConvertToFile(converter, src, dst, rules, {}, nullptr, why);
}

}  // namespace stratomat::testing
