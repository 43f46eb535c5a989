// The figure reader on any bytes. What it reads must write and read back, and writing
// settles after one normalising pass.
#include "fuzz_support.h"
#include "jws/jws_data.h"
#include "util/byte_writer.h"

namespace {

using namespace stratomat;

bool Rewrite(const std::uint8_t* data, std::size_t size, Bytes& out) {
  TJwsData JWS;
  if (!JWS.FileInMemory(data, size)) return false;
  JWS.SetFileOutOption(JWS.MojiEncode ? kOutUnicode : 0);
  MemorySink sink;
  ByteWriter w(sink);
  if (!JWS.FileOutTo(w, JWS.Enthd.jwVer)) fuzz::Finding("a figure that was read could not be written");
  out = std::move(sink.bytes);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes first, second, third;
  if (!Rewrite(data, size, first)) return 0;
  if (!Rewrite(first.data(), first.size(), second)) fuzz::Finding("written figure does not read");
  if (!Rewrite(second.data(), second.size(), third)) fuzz::Finding("rewritten figure does not read");
  if (third != second) fuzz::Finding("writing does not settle");
  return 0;
}
