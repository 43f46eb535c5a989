// Writes a generated drawing for the benchmark script: make_drawing ENTITIES OUT.jww
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sample_model.h"
#include "util/file_io.h"
#include "util/text.h"

// Exit code 2 marks a usage error, 1 a failed serialisation or file write, and 0 success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bench_make_drawing ENTITIES OUT.jww\n", stderr);
    return 2;
  }
  char* end = nullptr;
  // The end pointer rejects text with no digits or with trailing characters: "12k" stops at 'k',
  // so *end is not '\0'. Zero is refused as well.
  const unsigned long long entities = std::strtoull(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || entities == 0) {
    std::fputs("bench_make_drawing: ENTITIES must be a positive number\n", stderr);
    return 2;
  }
  stratomat::TJwwData drawing;
  stratomat::bench::FillSampleDrawing(drawing, static_cast<std::size_t>(entities));
  stratomat::MemorySink bytes;
  // The whole drawing is serialised at version 600 into memory first, so a failure here returns
  // before the output path is touched.
  if (!drawing.FileOut(bytes, 600)) {
    std::fprintf(stderr, "bench_make_drawing: cannot write %s: %s\n", argv[2],
                 stratomat::DescribeFailure(drawing.LastFailure()).c_str());
    return 1;
  }
  stratomat::IoError error;
  // The path only receives bytes that are already complete; a failure is described through
  // IoErrorText.
  if (!stratomat::ReplaceFileDurably(
          stratomat::Utf8ToText(argv[2]), [&](stratomat::ByteWriter& out) { out.PutBytes(bytes.bytes); }, &error)) {
    std::fprintf(stderr, "bench_make_drawing: cannot write %s: %s\n", argv[2], stratomat::IoErrorText(error).c_str());
    return 1;
  }
  return 0;
}
