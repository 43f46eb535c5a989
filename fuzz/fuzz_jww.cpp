// The drawing reader on any bytes. What it reads must write and read back; the writer's
// repairs may take one more pass to settle (a negative print value, say), after which
// writing is stable.
#include "fuzz_support.h"
#include "jww/jww_data.h"
#include "util/byte_writer.h"

namespace {

using namespace stratomat;

// Reads bytes and writes them back in the version read; false when the read fails.
bool Rewrite(const std::uint8_t* data, std::size_t size, Bytes& out) {
  TJwwData JWW;
  JWW.BindImageExr = true;  // keep the image list; with no folder nothing is extracted
  if (!JWW.FileInMemory(data, size)) return false;
  JWW.SetFileOutOption(JWW.MojiEncode ? kOutUnicode : 0);
  MemorySink sink;
  ByteWriter w(sink);
  if (!JWW.FileOutTo(w, JWW.Enthd.jwVer)) fuzz::Finding("a drawing that was read could not be written");
  out = std::move(sink.bytes);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes first, second, third;
  if (!Rewrite(data, size, first)) return 0;
  if (!Rewrite(first.data(), first.size(), second)) fuzz::Finding("written drawing does not read");
  if (!Rewrite(second.data(), second.size(), third)) fuzz::Finding("rewritten drawing does not read");
  if (third != second) fuzz::Finding("writing does not settle");
  return 0;
}
