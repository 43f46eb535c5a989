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

// A header's fields are walked slot by slot by one function per block, with either of
// the two classes below: the reader fills each field from its slot, the builder writes it.

// Hands out the slots of a line that was read, in order.
class ParaSlotReader {
 public:
  explicit ParaSlotReader(const std::vector<std::u16string>& para) : para_(para) {}
  void Int(std::int32_t& value) { value = ParaInt(para_, next_++); }
  void Real(float& value) { value = ParaReal(para_, next_++); }
  void Address(std::int32_t& address, std::int32_t /*segment*/) { address = ParaAddress(para_, next_++); }

 private:
  const std::vector<std::u16string>& para_;
  int next_ = 0;
};

// Collects the values of one header line, in slot order, for writing.
class ParaLineBuilder {
 public:
  void Int(std::int32_t value);
  // Throws FormatError for a value no text reads back to (NaN).
  void Real(float value);
  // The address as segment and offset from it, each upper-case hexadecimal of at least
  // four digits. REQUIRES: 0 <= segment * 16 <= address.
  void Address(std::int32_t address, std::int32_t segment);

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
