#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jww/jww_entities.h"
#include "jww/jww_header.h"
#include "jww/jww_records.h"
#include "util/model_files.h"
#include "util/byte_writer.h"

namespace stratomat {

class JwwArchiveReader;

// One Jw_cad drawing (.jww, versions 220..700) held completely in memory.
//
// The file operations answer true or false; after false, LastFailure() holds the short
// error text ("JWW-Header Error", "JWW-Version Error", "File I/O Error", or the system's
// reason when a file cannot be opened or written) and, for reading, the byte offset.
// Every reading operation starts from DataInit; the owner's image settings
// (BindImageFolder, BindImageExp, BindImageExr) survive it.
class TJwwData : public TJwwEntities, public ModelFiles {
 public:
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

  // Bound images, and the owner's settings for them: the work folder the images are
  // extracted into while reading and packed from while writing, whether to extract
  // them (Exp) and whether to keep their list (Exr). With an empty folder no image file
  // is ever touched.
  std::vector<TBindImageType> BindImage;
  std::u16string BindImageFolder;
  bool BindImageExp = false;
  bool BindImageExr = false;

  // Empties the model: header defaults, no tables, no entities, no images.
  void DataInit();
  void DataFree() { DataInit(); }

  // True when the file starts with "JwwData." and a version 220..700. Reads 12 bytes.
  bool FileCheck(const std::u16string& path) const;
  // Reads only the header: Enthd and the settings tables. Reads a prefix of the file,
  // longer only when the header runs past it.
  bool FileHeaderIn(const std::u16string& path);
  // Reads the whole drawing, extracting bound images as the image settings ask, and
  // runs MakeBlockTree. After a failure past the header the model keeps what was read.
  bool FileIn(const std::u16string& path);
  // Writes the model as a drawing of version version (220..700), in the string form and with
  // the image references FileOutOpt selects. A failed write leaves no file at path.
  // Changes only Enthd.jwID and the exf flags of the images.
  bool FileOut(const std::u16string& path, int version);

  // The same operations on memory.
  bool FileHeaderInMemory(const std::uint8_t* data, std::size_t size);
  bool FileInMemory(const std::uint8_t* data, std::size_t size);
  // Writes and flushes; the caller owns what reached the sink before a failure.
  bool FileOutTo(ByteWriter& out, int version);

  // Empties the image list.
  void BindImageInit() { BindImage.clear(); }
  // Delete the work-folder files of the images read: the ".gz" files, then every
  // image's name without ".gz". Failures are ignored; only plain file names are used.
  void BindImageDeleteGzFile() const;
  void BindImageDeleteNonGzFile() const;

  // LastFailure(): see ModelFiles.

 private:
  void WriteDrawing(ByteWriter& out, int version);
};

}  // namespace stratomat
