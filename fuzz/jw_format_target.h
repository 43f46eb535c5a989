#pragma once

// One body for the drawing and figure targets: what the model reads must write and read
// back; the writer's repairs may take one more pass to settle (a negative print value,
// say), after which writing is stable.
#include "fuzz_support.h"
#include "jww/jww_entities.h"
#include "util/byte_writer.h"

namespace stratomat::fuzz {

// Reads bytes and writes them back in the version read; false when the read fails.
template <typename Model>
bool RewriteJw(const std::uint8_t* data, std::size_t size, Bytes& out) {
  Model model;
  if constexpr (requires { model.BindImageExr; }) {
    model.BindImageExp = model.BindImageExr = true;  // the images go through, as in a conversion
  }
  if (!model.FileInMemory(data, size)) return false;
  model.SetFileOutOption(model.MojiEncode ? kOutUnicode : 0);
  MemorySink sink;
  if (!model.FileOut(sink, model.Enthd.jwVer)) Finding("a file that was read could not be written");
  out = std::move(sink.bytes);
  return true;
}

template <typename Model>
void CheckJwFormat(const std::uint8_t* data, std::size_t size) {
  Bytes first, second, third;
  if (!RewriteJw<Model>(data, size, first)) return;
  if (!RewriteJw<Model>(first.data(), first.size(), second)) Finding("written file does not read");
  if (!RewriteJw<Model>(second.data(), second.size(), third)) Finding("rewritten file does not read");
  if (third != second) Finding("writing does not settle");
}

}  // namespace stratomat::fuzz
