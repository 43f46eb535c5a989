#pragma once

#include <cstdint>
#include <string>

#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/model_files.h"

namespace stratomat {

// The file operations of drawings and figures alike, on a file's bytes in memory. They
// answer true or false; after false, LastFailure() holds the short error text (a header
// or version error, "File I/O Error") and, for reading, the byte offset. Every reading
// operation first empties the model.
//
// Model supplies DataInit; FileHeaderInMemory and FileInMemory (the reading itself);
// Write(ByteWriter&, version); and kMagic, kMagicBytes, kVersionAt, kMinVersion,
// kMaxVersion and kHeaderPrefixBytes (how much of a file a header read starts with).
template <class Model>
class JwModelFiles : public ModelFiles {
 public:
  void DataFree() { self().DataInit(); }

  // True when the file (or its first bytes) starts with the model's magic and holds a
  // version it reads.
  [[nodiscard]] bool FileCheck(ByteSpan file) const {
    return CheckMagicAndVersion(file, Model::kMagic, Model::kVersionAt, Model::kMinVersion, Model::kMaxVersion);
  }

  // Reads only the header (for listings); a prefix of the file will do when the header
  // ends inside it, and kHeaderPrefixBytes is where a reader of files starts.
  [[nodiscard]] bool FileHeaderIn(ByteSpan file) { return self().FileHeaderInMemory(file.data(), file.size()); }

  // Reads the whole file and runs MakeBlockTree. After a failure past the header the
  // model keeps what was read.
  [[nodiscard]] bool FileIn(ByteSpan file) { return self().FileInMemory(file.data(), file.size()); }

  // Writes the model onto sink in version version, in the string form FileOutOpt selects,
  // and flushes it. The caller owns what reached the sink before a failure.
  [[nodiscard]] bool FileOut(ByteSink& sink, int version) {
    return Output(sink, [&](ByteWriter& out) { self().Write(out, version); });
  }

 private:
  Model& self() { return static_cast<Model&>(*this); }
};

}  // namespace stratomat
