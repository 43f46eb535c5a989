#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/format_error.h"

namespace stratomat {

// True when the file starts with magic (its ANSI bytes, exactly) and holds a version
// min..max at byte version_at. Reads only those bytes; never raises.
bool FileHasMagicAndVersion(const std::u16string& path, std::string_view magic, std::size_t version_at, int min,
                            int max);

// The file side of a model's operations, shared by drawings and figures: each answers
// true or false and keeps the reason of a false answer.
class ModelFiles {
 public:
  const FailureReason& LastFailure() const { return failure_; }

 protected:
  // Runs parse on the whole file; false with the system's reason when it cannot be read.
  bool ReadFileThen(const std::u16string& path, const std::function<bool(const Bytes&)>& parse);
  // Writes the file through produce; a failure removes what was written.
  bool WriteFileWith(const std::u16string& path, const std::function<void(ByteWriter&)>& produce);
  // produce then a flush, onto out.
  bool WriteTo(ByteWriter& out, const std::function<void(ByteWriter&)>& produce);
  // Runs parse, turning what it raises into a false answer with its reason.
  bool Parse(const std::function<void()>& parse);

  bool Fail(const std::string& text, std::size_t offset = 0) {
    failure_.text = text;
    failure_.offset = offset;
    return false;
  }
  void ClearFailure() { failure_.Clear(); }

 private:
  FailureReason failure_;
};

}  // namespace stratomat
