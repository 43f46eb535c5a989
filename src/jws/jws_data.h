#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jww/jw_model_files.h"
#include "jww/jww_entities.h"
#include "jww/jww_records.h"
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
// bound images. Its file operations are those of JwModelFiles (errors such as
// "JWS-Header Error" and "JWS-Version Error"); a header read takes Enthd (without n1, n2)
// and EntLgrp. Writing changes only Enthd.jwID, and writes a version of 230 or less as
// 230 and 300 as 351.
class TJwsData : public TJwwEntities, public JwModelFiles<TJwsData> {
 public:
  static constexpr const char* kMagic = "JwsData";
  static constexpr std::size_t kMagicBytes = 7;
  static constexpr std::size_t kVersionAt = 200;
  static constexpr int kMinVersion = 230;
  static constexpr int kMaxVersion = 700;
  static constexpr std::size_t kHeaderPrefixBytes = 452;  // the whole fixed header

  TEntJwsHeader Enthd;
  // 16 entries once a header was read; only adScale is stored in the file.
  std::vector<TEntJwwLayerGroup> EntLgrp;

  // Empties the model.
  void DataInit();

  // Reading on memory: only the fixed header, or all of it.
  [[nodiscard]] bool FileHeaderInMemory(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] bool FileInMemory(const std::uint8_t* data, std::size_t size);

  // The version FileOut writes for version.
  static int VersionWritten(int version);

 private:
  friend class JwModelFiles<TJwsData>;
  void ReadHeader(ByteReader& in);
  void Write(ByteWriter& out, int version);
};

}  // namespace stratomat
