#pragma once

#include <string>

#include "oldjw/dos_layout_parts.h"
#include "util/byte_reader.h"
#include "util/bytes.h"
#include "util/model_files.h"

namespace stratomat {

// The reading operations the DOS drawing and figure models share, each on a path or on
// bytes already in memory. Model supplies DataInit, ReadHeader, ReadBody, kHeaderSize
// (bytes of the header blocks), Signature() and kHeaderErrorText.
template <typename Model>
class OldModelReading : public ModelFiles {
 public:
  // True when the file begins with the model's signature; the model is not touched.
  bool FileCheck(const std::u16string& path) {
    Bytes head;
    return LoadFile(path, kSignatureSize, head) && FileCheck(ByteSpan(head));
  }
  bool FileCheck(ByteSpan head) {
    ClearFailure();
    if (HasSignature(head, Model::Signature())) return true;
    if (head.empty()) return Fail(FailureReason::Kind::Empty, "empty file");
    if (EndsInSignature(head, Model::Signature()))
      return Fail(FailureReason::Kind::Truncated, kFileIoError, head.size());
    return Fail(FailureReason::Kind::WrongKind, Model::kHeaderErrorText);
  }

  // Reads only the header blocks (for listings); the rest of the model stays empty.
  bool FileHeaderIn(const std::u16string& path) {
    self().DataInit();
    Bytes data;
    return LoadFile(path, Model::kHeaderSize, data) && FileHeaderIn(ByteSpan(data));
  }
  bool FileHeaderIn(ByteSpan data) {
    self().DataInit();
    ClearFailure();
    return Parse([&] {
      ByteReader reader(data);
      self().ReadHeader(reader);
    });
  }

  // Reads the whole file.
  bool FileIn(const std::u16string& path) {
    self().DataInit();
    Bytes data;
    return LoadFile(path, SIZE_MAX, data) && FileIn(ByteSpan(data));
  }
  bool FileIn(ByteSpan data) {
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
