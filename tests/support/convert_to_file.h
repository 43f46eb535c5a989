#pragma once

#include <string>

#include "app/file_converter.h"
#include "util/byte_writer.h"
#include "util/file_io.h"

namespace stratomat::testing {

// The converter's check of the file src, read whole.
inline bool CheckFile(FileConverter& converter, const std::u16string& src, FailureReason* why = nullptr) {
  Bytes source;
  IoError error;
  if (ReadWholeFile(src, source, &error)) return converter.Check(source, why);
  if (why) *why = FailureReason::OfIo(error);
  return false;
}

// Converts the file src into the file dst as a run of one file writes it: the file is
// replaced only by a whole output. A dry run writes nothing.
inline ConvertOutcome ConvertToFile(FileConverter& converter, const std::u16string& src, const std::u16string& dst,
                                    const ConversionRules& rules, const ConvertOptions& options = {},
                                    MoveReport* moves = nullptr, FailureReason* why = nullptr) {
  Bytes source;
  IoError error;
  if (!ReadWholeFile(src, source, &error)) {
    if (why) *why = FailureReason::OfIo(error);
    return ConvertOutcome::ReadFailed;
  }
  MemorySink bytes;
  const ConvertOutcome outcome = converter.Convert(source, bytes, rules, options, moves, why);
  if (outcome != ConvertOutcome::Written || options.dryRun) return outcome;
  if (ReplaceFileDurably(
          dst, [&](ByteWriter& out) { out.PutBytes(bytes.bytes); }, &error))
    return outcome;
  if (why) *why = FailureReason::OfIo(error);
  return ConvertOutcome::WriteFailed;
}

inline ConvertOutcome ConvertToFile(FileConverter& converter, const std::u16string& src, const std::u16string& dst,
                                    const ConversionRules& rules, FailureReason* why) {
  return ConvertToFile(converter, src, dst, rules, {}, nullptr, why);
}

}  // namespace stratomat::testing
