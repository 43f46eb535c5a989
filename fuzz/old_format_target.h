#pragma once

// One body for the DOS drawing and figure targets: what the model reads and can write
// must read back, and writing settles after one normalising pass.
#include "fuzz_support.h"
#include "util/byte_writer.h"

namespace stratomat::fuzz {

template <typename Model>
bool RewriteOld(const Bytes& input, Bytes& out) {
  Model model;
  if (!model.FileIn(input)) return false;
  MemorySink sink;
  if (!model.FileOut(sink)) return false;  // refusing a value the format cannot hold is sound
  out = std::move(sink.bytes);
  return true;
}

template <typename Model>
void CheckOldFormat(const std::uint8_t* data, std::size_t size) {
  Bytes first, second, third;
  if (!RewriteOld<Model>(Bytes(data, data + size), first)) return;
  if (!RewriteOld<Model>(first, second)) Finding("written file does not read back and write");
  if (!RewriteOld<Model>(second, third)) Finding("rewritten file does not read back and write");
  if (third != second) Finding("writing does not settle");
}

}  // namespace stratomat::fuzz
