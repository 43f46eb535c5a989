/*
 * Gives FileConverter path-based Check and Convert that read the whole file into memory and pass
 * its bytes to the span overloads, turning a read error into a FailureReason.
 */
#include "app/file_converter.h"

#include "util/file_io.h"

namespace stratomat {
namespace {

bool ReadSource(const std::u16string& path, Bytes& bytes, FailureReason* why) {
  IoError error;
  if (ReadWholeFile(path, bytes, &error)) return true;
  if (why) *why = FailureReason::OfIo(error);
  return false;
}

}  // namespace

bool FileConverter::Check(const std::u16string& path, FailureReason* why) {
  Bytes bytes;
  return ReadSource(path, bytes, why) && Check(ByteSpan(bytes), why);
}

ConvertOutcome FileConverter::Convert(const std::u16string& path, ByteSink& out, const ConversionRules& rules,
                                      const ConvertOptions& options, MoveReport* moves, FailureReason* why) {
  Bytes bytes;
  // An unreadable file ends as ReadFailed before the span overload runs, so out never receives a
  // byte.
  if (!ReadSource(path, bytes, why)) return ConvertOutcome::ReadFailed;
  return Convert(ByteSpan(bytes), out, rules, options, moves, why);
}

}  // namespace stratomat
