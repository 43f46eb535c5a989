#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "jww/jw_model_files.h"
#include "jww/jww_entities.h"
#include "jww/jww_header.h"
#include "jww/jww_records.h"
#include "jww/versions.h"

namespace stratomat {

class JwwArchiveReader;
class JwwArchiveWriter;
class ReferredImages;

// One Jw_cad drawing (.jww, versions 220..700) held completely in memory.
// Its file operations are those of JwModelFiles (errors such as "JWW-Header Error" and
// "JWW-Version Error"). Reading holds bound images as the image settings ask; the
// owner's image settings (BindImageExp, BindImageExr) survive DataInit. Writing uses the
// image references FileOutOpt selects and changes only Enthd.jwID and the exf flags of
// the images.
class TJwwData : public TJwwEntities, public JwModelFiles<TJwwData> {
 public:
  static constexpr const char* kMagic = kJwwMagic;
  static constexpr std::size_t kMagicBytes = kJwwMagicBytes;
  static constexpr std::size_t kVersionAt = kJwwMagicBytes;
  static constexpr int kMinVersion = kJwwMinVersion;
  static constexpr int kMaxVersion = kJwwMaxVersion;
  // Headers of real drawings take up to some 20 KB.
  static constexpr std::size_t kHeaderPrefixBytes = 64 * 1024;

  TEntJwwHeader Enthd;
  std::vector<TEntJwwLayerGroup> EntLgrp;    // 16, by layer group
  std::vector<TEntJwwLayer> EntLay;          // 256, by group * 16 + layer
  std::vector<TEntJwwColorNo> EntCol;        // 10
  std::vector<TEntJwwLineTypeNo> EntLtp1;    // 8
  std::vector<TEntJwwRandomLineNo> EntLtp2;  // 5
  std::vector<TEntJwwLineTypeNo> EntLtp3;    // 4
  std::vector<TEntJwwColorExNo> EntColS;     // 257, zero-filled below version 420
  std::vector<TEntJwwLineTypeExNo> EntLtpS;  // 33, zero-filled below version 420
  std::vector<TEntJwwMojiType> EntMoj;       // 10

  // Bound images, and the owner's settings for them: whether reading keeps their bytes
  // for writing (Exp) and whether it keeps their list (Exr).
  std::vector<TBindImageType> BindImage;
  bool BindImageExp = false;
  bool BindImageExr = false;

  // Empties the model: header defaults, no tables, no entities, no images.
  void DataInit();

  // Reading on memory: only the header (Enthd and the settings tables), or all of it.
  [[nodiscard]] bool FileHeaderInMemory(const std::uint8_t* data, std::size_t size);
  [[nodiscard]] bool FileInMemory(const std::uint8_t* data, std::size_t size);

  // Empties the image list, and with it the images' bytes.
  void BindImageInit() { BindImage.clear(); }

 private:
  friend class JwModelFiles<TJwwData>;
  void Write(ByteWriter& out, int version);
};

// Writes drawing d in version: its head, then its lists by lists (which notes every text
// in the images, given from the version that binds images), then its bound images.
using ListsOut = std::function<void(JwwArchiveWriter&, ReferredImages*)>;
void WriteDrawing(ByteWriter& out, int version, TJwwData& d, const ListsOut& lists);

}  // namespace stratomat
