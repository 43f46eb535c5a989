// The figure reader and writer on any bytes.
#include "jw_format_target.h"
#include "jws/jws_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  stratomat::fuzz::CheckJwFormat<stratomat::TJwsData>(data, size);
  return 0;
}
