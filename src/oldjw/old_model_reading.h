#pragma once

#include <string>

#include "oldjw/dos_layout_parts.h"
#include "util/byte_reader.h"
#include "util/bytes.h"
#include "util/model_files.h"

namespace stratomat {

// The reading operations the DOS drawing and figure models share, on a file's bytes in
// memory. Model supplies DataInit, ReadHeader, ReadBody, kHeaderSize
// (bytes of the header blocks), Signature() and kHeaderErrorText.
template <typename Model>
class OldModelReading : public ModelFiles {
 public:
  // True when the file begins with the model's signature; the model is not touched.
  [[nodiscard]] bool FileCheck(ByteSpan head) {
    ClearFailure();
    if (HasSignature(head, Model::Signature())) return true;
    if (head.empty()) return Fail(FailureReason::Kind::Empty, "empty file");
    if (EndsInSignature(head, Model::Signature()))
      return Fail(FailureReason::Kind::Truncated, kFileIoError, head.size());
    return Fail(FailureReason::Kind::WrongKind, Model::kHeaderErrorText);
  }

  // Reads only the header blocks (for listings: the first kHeaderSize bytes will do); the
  // rest of the model stays empty.
  [[nodiscard]] bool FileHeaderIn(ByteSpan data) {
    self().DataInit();
    ClearFailure();
    return Parse([&] {
      ByteReader reader(data);
      self().ReadHeader(reader);
    });
  }

  // Reads the whole file.
  [[nodiscard]] bool FileIn(ByteSpan data) {
    self().DataInit();
    ClearFailure();
    return Parse([&] {
      ByteReader reader(data);
      self().ReadHeader(reader);
      self().ReadBody(reader);
    });
  }

 private:
  Model& self() { return static_cast<Model&>(*this); }
};

}  // namespace stratomat
