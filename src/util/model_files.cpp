/*
 * Gives the file formats of a model a shared way to check a file's head and to run read and write
 * bodies. Exceptions from the bodies are turned into a FailureReason in failure_, which these
 * const methods write. CheckMagicAndVersion and Output clear failure_ first, and Parse leaves a
 * success's failure_ untouched. Output runs an optional plan before the producing body, and the
 * producing body runs only if the plan succeeded.
 */
#include "util/model_files.h"

#include <algorithm>
#include <new>

#include "util/byte_reader.h"
#include "util/code_page.h"
#include "util/text.h"

namespace stratomat {

// Always answers false so callers can return it directly.
bool ModelFiles::Fail(FailureReason::Kind kind, const std::string& text, std::size_t offset) const {
  failure_.kind = kind;
  failure_.text = text;
  failure_.offset = offset;
  return false;
}

bool ModelFiles::CheckMagicAndVersion(ByteSpan head, std::string_view magic, std::size_t version_at, int min,
                                      int max) const {
  failure_.Clear();
  if (head.empty()) return Fail(FailureReason::Kind::Empty, "empty file");
  // A head shorter than the magic compares only its own bytes. For example, 2 bytes matching a
  // 4-byte magic pass here, and then fail at the length check as Truncated.
  const std::size_t compared = std::min(head.size(), magic.size());
  if (AnsiBytesToText(head.data(), compared) != Ascii(magic.substr(0, compared))) {
    return Fail(FailureReason::Kind::WrongKind, "its first bytes are not \"" + std::string(magic) + "\"");
  }
  // A file cut inside its first bytes is cut, not of another kind.
  if (head.size() < version_at + 4) return Fail(FailureReason::Kind::Truncated, kFileIoError, head.size());
  std::int32_t version = ByteReader(head.data() + version_at, 4).ReadInt();
  if (version < min || version > max) {
    return Fail(FailureReason::Kind::WrongKind, "version " + std::to_string(version) + " is not one of " +
                                                    std::to_string(min) + " to " + std::to_string(max));
  }
  return true;
}

bool ModelFiles::Run(const std::function<void()>& body, bool writing) const {
  using Kind = FailureReason::Kind;
  try {
    body();
    return true;
  } catch (const FormatError& e) {
    // When writing, a FormatError means the model holds a value the format cannot store, so the
    // offset is dropped.
    if (writing) return Fail(Kind::Unwritable, e.what());
    return Fail(e.truncated() ? Kind::Truncated : Kind::Damaged, e.what(), e.offset());
  } catch (const WriteError& e) {
    // The I/O reason travels inside the WriteError and is kept whole; exceptions not caught here
    // pass on to the caller.
    failure_.Clear();
    failure_.kind = Kind::Io;
    failure_.text = e.what();
    failure_.io = e.io();
    return false;
  } catch (const std::bad_alloc&) {
    return Fail(Kind::OutOfMemory, "Out of memory");
  }
}

bool ModelFiles::Parse(const std::function<void()>& parse) const { return Run(parse, false); }

bool ModelFiles::Output(ByteSink& sink, const Produce& produce, const std::function<void()>& plan) {
  failure_.Clear();
  // The plan runs first when given, so produce writes nothing unless the plan succeeded.
  return (!plan || Run(plan, true)) && Run(
                                           [&] {
                                             ByteWriter writer(sink);
                                             produce(writer);
                                             writer.Flush();
                                           },
                                           true);
}

}  // namespace stratomat
