/*
 * Backs the model's file operations with whole-file reads and writes, and turns errors into a
 * stored failure. Each helper answers false after recording the error text and, for format errors,
 * the byte offset, so LastFailure() is worth reading only after a false answer.
 */
#include "jww/model_files.h"

#include <new>

#include "util/byte_reader.h"
#include "util/code_page.h"
#include "util/file_io.h"
#include "util/text.h"

namespace stratomat {

bool FileHasMagicAndVersion(const std::u16string& path, std::string_view magic, std::size_t version_at, int min,
                            int max) {
  Bytes head;
  // version_at + 4 bytes hold the magic and the 4-byte version; a file shorter than that answers
  // false.
  if (!ReadFilePrefix(path, version_at + 4, head) || head.size() < version_at + 4) return false;
  if (AnsiBytesToText(head.data(), magic.size()) != Ascii(magic)) return false;
  std::int32_t version = ByteReader(head.data() + version_at, 4).ReadInt();
  return version >= min && version <= max;
}

bool ModelFiles::ReadFileThen(const std::u16string& path, const std::function<bool(const Bytes&)>& parse) {
  Bytes bytes;
  std::string error;
  // The read error text becomes the failure, and parse runs only when the whole file was read.
  if (!ReadWholeFile(path, bytes, &error)) return Fail(error);
  return parse(bytes);
}

bool ModelFiles::WriteFileWith(const std::u16string& path, const std::function<void(ByteWriter&)>& produce) {
  ClearFailure();
  std::string error;
  if (WriteFileOrRemove(path, produce, &error)) return true;
  return Fail(error);
}

bool ModelFiles::WriteTo(ByteWriter& out, const std::function<void(ByteWriter&)>& produce) {
  ClearFailure();
  // Any std::exception from produce or from Flush becomes a failure with its what() text; whatever
  // produce had already put on out stays there.
  try {
    produce(out);
    out.Flush();
    return true;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

bool ModelFiles::Parse(const std::function<void()>& parse) {
  // Only FormatError and std::bad_alloc are caught; any other exception reaches the caller. The
  // failure offset comes from FormatError.
  try {
    parse();
    return true;
  } catch (const FormatError& e) {
    return Fail(e.what(), e.offset());
  } catch (const std::bad_alloc&) {
    return Fail("Out of memory");
  }
}

}  // namespace stratomat
