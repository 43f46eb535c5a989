/*
 * Turns a FailureReason into an English sentence for the command line, one wording per kind, with
 * the byte offset for truncated and damaged files.
 */
#include "util/format_error.h"

#include "util/text.h"

namespace stratomat {

std::string DescribeFailure(const FailureReason& f) {
  using Kind = FailureReason::Kind;
  // Built for every kind but used only by Truncated and Damaged.
  std::string at = " at byte " + std::to_string(f.offset);
  switch (f.kind) {
    case Kind::None:
      return f.text.empty() ? "unknown error" : f.text;
    case Kind::Io:
      // With text the reason reads as text, a colon and the I/O text, such as "cannot open: not
      // found".
      return f.text.empty() ? IoErrorText(f.io) : f.text + ": " + IoErrorText(f.io);
    case Kind::Empty:
      return "the file is empty (0 bytes)";
    case Kind::WrongKind:
      return "not a file of this kind, or of a version this program reads (" + f.text + ")";
    case Kind::Truncated:
      return "the file ends early" + at + " (it may have been cut off while copying; use the original file)";
    case Kind::Damaged:
      return "the file is damaged" + at + " (" + f.text + ")";
    case Kind::Unwritable:
      return "the drawing holds a value this format cannot store (" + f.text + ")";
    case Kind::ImagesUnheld:
      // A count of 1 gives "image" and 3 gives "images".
      return "version " + f.text + " cannot hold the " + std::to_string(f.count) + " bound image" +
             (f.count == 1 ? "" : "s") + " of this drawing";
    case Kind::OutOfMemory:
      return "not enough memory to read the file";
  }
  // Reached only by a value outside the listed kinds.
  return f.text;
}

}  // namespace stratomat
