// The DOS drawing reader and writer on any bytes.
#include "oldjw/jwc_data.h"
#include "old_format_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stratomat::fuzz::CheckOldFormat<stratomat::TJwcData>(data, size);
  return 0;
}
