#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/byte_reader.h"
#include "util/bytes.h"

namespace stratomat {

// Header blocks 2 to 4 of a drawing and block 2 of a figure: one line of comma-separated
// values, closed by a NUL, padded with blanks and ended by a line feed.
inline constexpr std::size_t kParaLineSize = 200;

// Sets all n slots of para to "0", then gives slot i the text before the i-th comma (the
// last slot reached takes the whole rest). Slots that receive nothing keep "0".
void SplitPara(const std::u16string& line, int n, std::vector<std::u16string>& para);

// Reads one header block and splits it into n slots. Throws FormatError when the block is
// cut short.
void ReadParaLine(ByteReader& reader, int n, std::vector<std::u16string>& para);

// Slot values; a slot that does not convert gives 0. An address slot holds "SSSS:OOOO",
// hexadecimal segment and offset, and gives segment * 16 + offset.
std::int32_t ParaInt(const std::vector<std::u16string>& para, int slot);
float ParaReal(const std::vector<std::u16string>& para, int slot);
std::int32_t ParaAddress(const std::vector<std::u16string>& para, int slot);

// The values of one header line, in slot order, for writing.
class ParaLineBuilder {
 public:
  void AddInt(std::int32_t value);
  // Throws FormatError for a value no text reads back to (NaN).
  void AddReal(float value);
  // Each part as upper-case hexadecimal of at least four digits.
  void AddAddress(std::uint32_t segment, std::uint32_t offset);

  // The block's 200 bytes. When the values do not fit, every real is written in its
  // shortest form; throws FormatError when even then they do not fit.
  Bytes Compose() const;

 private:
  struct Value {
    std::u16string usual;
    std::u16string shortest;
  };
  std::u16string Join(bool shortest) const;

  std::vector<Value> values_;
};

}  // namespace stratomat
