#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jww/jww_entities.h"
#include "jww/jww_records.h"
#include "util/model_files.h"
#include "util/byte_reader.h"
#include "util/byte_writer.h"

namespace stratomat {

// Header of a figure: a fixed block of 452 bytes. Every number defaults to 0.
struct TEntJwsHeader {
  std::u16string jwID;  // "JwsData" after reading or writing
  std::int32_t jwVer = 0;
  double BasePoint_x = 0, BasePoint_y = 0;
  std::int32_t dmy01 = 0, dmy02 = 0, dmy03 = 0, dmy04 = 0, dmy05 = 0, dmy06 = 0;
  double dmy11 = 0, dmy12 = 0, dmy13 = 0, dmy14 = 0, dmy15 = 0, dmy16 = 0;
  double Mx1 = 0, My1 = 0, Mx2 = 0, My2 = 0;
  std::int32_t n1 = 0;  // entities announced by the file
  std::int32_t n2 = 0;  // block definitions announced by the file
  bool operator==(const TEntJwsHeader&) const = default;
};

// One Jw_cad figure (.jws, versions 230..700) held completely in memory: a small fixed
// header, then the entity and block-definition lists of a drawing. A figure has no
// bound images.
//
// The file operations answer true or false; after false, LastFailure() holds the short
// error text ("JWS-Header Error", "JWS-Version Error", "File I/O Error", or the system's
// reason when a file cannot be opened or written) and, for reading, the byte offset.
class TJwsData : public TJwwEntities, public ModelFiles {
 public:
  TEntJwsHeader Enthd;
  // 16 entries once a header was read; only adScale is stored in the file.
  std::vector<TEntJwwLayerGroup> EntLgrp;

  // Empties the model.
  void DataInit();
  void DataFree() { DataInit(); }

  // True when the file starts with "JwsData" and holds a version 230..700 at byte 200.
  bool FileCheck(const std::u16string& path) const;
  // Reads only the fixed header: Enthd (without n1, n2) and EntLgrp.
  bool FileHeaderIn(const std::u16string& path);
  // Reads the whole figure and runs MakeBlockTree. After a failure past the header the
  // model keeps what was read.
  bool FileIn(const std::u16string& path);
  // Writes the model as a figure of version version; a version of 230 or less is written as 230
  // and 300 as 351. A failed write leaves no file at path. Changes only Enthd.jwID.
  bool FileOut(const std::u16string& path, int version);

  // The same operations on memory.
  bool FileHeaderInMemory(const std::uint8_t* data, std::size_t size);
  bool FileInMemory(const std::uint8_t* data, std::size_t size);
  bool FileOutTo(ByteWriter& out, int version);

  // The version FileOut writes for version.
  static int VersionWritten(int version);

 private:
  void ReadHeader(ByteReader& in);
  void WriteFigure(ByteWriter& out, int version);
};

}  // namespace stratomat
