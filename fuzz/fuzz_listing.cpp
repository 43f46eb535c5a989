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
  TJwwData drawing;
  // Only that each read answers counts, not what.
  (void)drawing.FileHeaderInMemory(data, size);
  TJwsData figure;
  (void)figure.FileHeaderInMemory(data, size);
  TJwcData dosDrawing;
  if (dosDrawing.FileCheck(input)) (void)dosDrawing.FileHeaderIn(input);
  TJwkData dosFigure;
  if (dosFigure.FileCheck(input)) (void)dosFigure.FileHeaderIn(input);
  return 0;
}
