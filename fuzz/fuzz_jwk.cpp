// The DOS figure reader and writer on any bytes.
#include "oldjw/jwk_data.h"
#include "old_format_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stratomat::fuzz::CheckOldFormat<stratomat::TJwkData>(data, size);
  return 0;
}
