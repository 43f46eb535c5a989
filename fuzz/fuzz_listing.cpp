// The header reads of the folder listing on any bytes: every kind's check and header
// read must answer without harm.
#include "fuzz_support.h"
#include "jws/jws_data.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace stratomat;
  const Bytes input(data, data + size);
  TJwwData JWW;
  JWW.FileHeaderInMemory(data, size);
  TJwsData JWS;
  JWS.FileHeaderInMemory(data, size);
  TJwcData JWC;
  if (JWC.FileCheck(input)) JWC.FileHeaderIn(input);
  TJwkData JWK;
  if (JWK.FileCheck(input)) JWK.FileHeaderIn(input);
  return 0;
}
