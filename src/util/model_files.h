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
  // Runs a reading step, turning what it raises into a false answer with its reason.
  [[nodiscard]] bool Parse(const std::function<void()>& parse) const;
  // True when a file's first bytes (or all of them) start with magic (its ANSI bytes) and
  // hold a version min..max at byte version_at.
  [[nodiscard]] bool CheckMagicAndVersion(ByteSpan head, std::string_view magic, std::size_t version_at, int min,
                                          int max) const;

  // Runs plan (when given), which may refuse the model by throwing before anything is
  // written, then writes produce's bytes onto sink and flushes them. The caller owns what
  // reached the sink before a failure.
  [[nodiscard]] bool Output(ByteSink& sink, const Produce& produce, const std::function<void()>& plan = {});

  bool Fail(FailureReason::Kind kind, const std::string& text, std::size_t offset = 0) const;
  void ClearFailure() const { failure_.Clear(); }

 private:
  // Runs body, keeping what it raises as the reason; writing says how a FormatError reads.
  bool Run(const std::function<void()>& body, bool writing) const;

  mutable FailureReason failure_;
};

}  // namespace stratomat
