#pragma once

#include <cstdint>

#include "jww/archive.h"
#include "jww/block_numbers.h"
#include "jww/jww_records.h"

namespace stratomat {

// Which checks WriteAttr applies; the values follow the entity kinds.
enum class AttrKind {
  kLine = 1,  // also a dimension's line and auxiliary lines
  kEnko = 2,
  kTen = 3,   // also a dimension's auxiliary points
  kMoji = 4,  // also a dimension's text
  kSunpo = 5,
  kSolid = 6,
  kBlock = 7,
  kBlockDef = 8,
};

// The attribute as it is stored in version ver: extended pen styles and colours mapped
// to standard ones below 420, values invalid for the kind replaced by the defaults.
TEntJwwAttr AttrForVersion(const TEntJwwAttr& attr, int ver, AttrKind kind);

// Bytes of a stored attribute in version ver.
std::size_t AttrBytes(int ver);
// The attribute stored at bytes in version ver.
TEntJwwAttr AttrAt(const std::uint8_t* bytes, int ver);
// Writes the attribute's fields as they are, in version ver.
void PutAttr(ByteWriter& out, const TEntJwwAttr& attr, int ver);

// Reads the records of the entity and block-definition lists in version ver, with the
// reader's repairs and defaults.
class RecordReader {
 public:
  RecordReader(JwwArchiveReader& in, int ver) : in_(in), ver_(ver) {}

  void Read(TEntJwwLine& line);
  void Read(TEntJwwEnko& arc);
  // point_scale: dBairitsu of a point stored without its tail.
  void Read(TEntJwwTen& point, double point_scale);
  void Read(TEntJwwMoji& text);
  void Read(TEntJwwSunpo& dim);
  void Read(TEntJwwSolid& solid);
  void Read(TEntJwwBlock& block);
  // The definition's fields before its members; position counts from 1.
  void ReadHead(TEntJwwBlockDef& def, std::uint32_t position);

 private:
  JwwArchiveReader& in_;
  int ver_;
};

// Writes the records in version ver; the mirror of RecordReader. Repairs apply to the
// bytes written only.
class RecordWriter {
 public:
  // opt: FileOutOpt; numbers: the definitions, for the block numbers written.
  RecordWriter(JwwArchiveWriter& out, int ver, std::int32_t opt, const BlockNumbers& numbers)
      : out_(out), ver_(ver), opt_(opt), numbers_(numbers) {}

  void Write(const TEntJwwLine& line);
  void Write(const TEntJwwEnko& arc);
  void Write(const TEntJwwTen& point);
  void Write(const TEntJwwMoji& text);
  // Without the SXF part below version 420.
  void Write(const TEntJwwSunpo& dim);
  void Write(const TEntJwwSolid& solid);
  void Write(const TEntJwwBlock& block);
  void WriteHead(const TEntJwwBlockDef& def);

 private:
  JwwArchiveWriter& out_;
  int ver_;
  std::int32_t opt_;
  const BlockNumbers& numbers_;
};

}  // namespace stratomat
