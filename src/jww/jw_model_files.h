#pragma once

#include <cstdint>
#include <string>

#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/model_files.h"

namespace stratomat {

// The file operations of drawings and figures alike, on a path or on memory. They answer
// true or false; after false, LastFailure() holds the short error text (a header or
// version error, "File I/O Error", or the system's reason when a file cannot be opened)
// and, for reading, the byte offset. Every reading operation first empties the model.
//
// Model supplies DataInit; FileHeaderInMemory and FileInMemory (the reading itself);
// Write(ByteWriter&, version); and kMagic, kMagicBytes, kVersionAt, kMinVersion,
// kMaxVersion and kHeaderPrefixBytes (how much of a file a header read starts with).
template <class Model>
class JwModelFiles : public ModelFiles {
 public:
  void DataFree() { self().DataInit(); }

  // True when the file starts with the model's magic and holds a version it reads.
  // Reads only those bytes.
  bool FileCheck(const std::u16string& path) const {
    return CheckMagicAndVersion(path, Model::kMagic, Model::kVersionAt, Model::kMinVersion, Model::kMaxVersion);
  }
  bool FileCheck(ByteSpan file) const {
    return CheckMagicAndVersion(file, Model::kMagic, Model::kVersionAt, Model::kMinVersion, Model::kMaxVersion);
  }

  // Reads only the header (for listings) from a prefix of the file, longer only when the
  // header runs past it.
  bool FileHeaderIn(const std::u16string& path) {
    for (std::size_t limit = Model::kHeaderPrefixBytes;; limit *= kPrefixGrowth) {
      Bytes prefix;
      if (!LoadFile(path, limit, prefix)) {
        self().DataInit();
        return false;
      }
      if (self().FileHeaderInMemory(prefix.data(), prefix.size())) return true;
      // Only a header that runs past a cut prefix is worth a longer read.
      if (prefix.size() < limit || LastFailure().kind != FailureReason::Kind::Truncated) return false;
    }
  }

  bool FileHeaderIn(ByteSpan file) { return self().FileHeaderInMemory(file.data(), file.size()); }

  // Reads the whole file and runs MakeBlockTree. After a failure past the header the
  // model keeps what was read.
  bool FileIn(const std::u16string& path) {
    self().DataInit();
    Bytes bytes;
    return LoadFile(path, SIZE_MAX, bytes) && self().FileInMemory(bytes.data(), bytes.size());
  }

  bool FileIn(ByteSpan file) { return self().FileInMemory(file.data(), file.size()); }

  // Writes the model onto sink in version version, in the string form FileOutOpt selects,
  // and flushes it. The caller owns what reached the sink before a failure.
  bool FileOut(ByteSink& sink, int version) {
    return Output(sink, [&](ByteWriter& out) { self().Write(out, version); });
  }

 private:
  static constexpr std::size_t kPrefixGrowth = 4;
  Model& self() { return static_cast<Model&>(*this); }
};

}  // namespace stratomat
