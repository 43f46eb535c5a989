#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "jww/entity_lists.h"
#include "jww/jww_data.h"
#include "util/byte_reader.h"
#include "util/model_files.h"

namespace stratomat {

// A drawing converted on its way through, for files of any size: the header, the
// settings tables and the bound images are read into Drawing as TJwwData reads them,
// while the entity and block lists stay in the file's bytes and are read again record
// by record when they are visited or written. Memory: the file and a small index,
// never a record per entity.
class JwwDrawingStream : public ModelFiles {
 public:
  JwwDrawingStream() = default;
  // It holds a reader into its own buffer: a copy or a move would read another's bytes.
  JwwDrawingStream(const JwwDrawingStream&) = delete;
  JwwDrawingStream& operator=(const JwwDrawingStream&) = delete;

  // Header, tables and images; its lists stay empty. Its image settings (Exp, Exr) and
  // FileOutOpt act as they do for TJwwData.
  TJwwData Drawing;

  // TJwwData::FileCheck.
  [[nodiscard]] bool FileCheck(ByteSpan file) const;
  // Reads the file as TJwwData::FileIn does (the same checks and failures), holding
  // bound images as Drawing's settings ask, from memory that stays the caller's until the
  // next read or DataFree.
  [[nodiscard]] bool FileInMemory(const std::uint8_t* data, std::size_t size);

  // The attributes the written drawing keeps, as ForEachPlacedAttribute(model, jwVer,
  // true, visit) visits those of the model TJwwData would read.
  [[nodiscard]] bool ForEachKeptAttribute(int jwVer, const PlacedVisit& visit);

  // The block definitions the written drawing leaves out, as TJwwEntities::UnreachedBlocks
  // counts them in the model TJwwData would read.
  TJwwEntities::Unreached UnreachedBlocks() const;

  // map is applied to every attribute while writing, as ForEachMappedAttribute(model,
  // jwVer, map) would change the model first.
  void MapAttributes(int jwVer, std::function<void(TEntJwwAttr&)> map);

  // The same bytes TJwwData::FileOut writes for the model it would read.
  [[nodiscard]] bool FileOut(ByteSink& sink, int version);

  // Whether FileOut(version) writes the lists as the file's own bytes with the attributes
  // mapped in place, as it does when nothing in them would be written otherwise.
  bool WritesOwnBytes(int version) const;

  // Lets go of the file and empties Drawing; the image settings survive.
  void DataFree();

 private:
  bool Open(const std::uint8_t* data, std::size_t size);

  const std::uint8_t* data_ = nullptr;
  std::unique_ptr<ByteReader> bytes_;
  std::unique_ptr<JwwArchiveReader> in_;
  EntityListIndex index_;
  ListCopyOptions copy_;
};

}  // namespace stratomat
