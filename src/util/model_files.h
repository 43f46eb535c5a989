#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// Writes a model's bytes through a buffered writer.
using Produce = std::function<void(ByteWriter&)>;

// The file side of every model's operations (drawings, figures, DOS drawings and
// figures): each answers true or false and keeps the reason of a false answer, with
// its byte offset when the file itself is at fault.
class ModelFiles {
 public:
  const FailureReason& LastFailure() const { return failure_; }

 protected:
  // Reads at most max_bytes of the file into bytes; false with the system's reason.
  bool LoadFile(const std::u16string& path, std::size_t max_bytes, Bytes& bytes) const;
  // Runs a reading step, turning what it raises into a false answer with its reason.
  bool Parse(const std::function<void()>& parse) const;
  // True when the file starts with magic (its ANSI bytes) and holds a version min..max
  // at byte version_at. Reads only those bytes.
  bool CheckMagicAndVersion(const std::u16string& path, std::string_view magic, std::size_t version_at, int min,
                            int max) const;
  // The same on a file's first bytes (or all of them).
  bool CheckMagicAndVersion(ByteSpan head, std::string_view magic, std::size_t version_at, int min, int max) const;

  // Runs plan (when given), which may refuse the model by throwing before anything is
  // written, then writes produce's bytes onto sink and flushes them. The caller owns what
  // reached the sink before a failure.
  bool Output(ByteSink& sink, const Produce& produce, const std::function<void()>& plan = {});

  bool Fail(FailureReason::Kind kind, const std::string& text, std::size_t offset = 0) const;
  void ClearFailure() const { failure_.Clear(); }

 private:
  // Runs body, keeping what it raises as the reason; writing says how a FormatError reads.
  bool Run(const std::function<void()>& body, bool writing) const;

  mutable FailureReason failure_;
};

}  // namespace stratomat
