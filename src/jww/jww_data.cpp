/*
 * Reads a drawing from bytes in memory and writes one out. Both readers empty the model and clear
 * the last failure, then put an archive reader over the bytes. The header reader stops after the
 * drawing head. The full reader goes on into the entity lists and, when the image settings ask for
 * them, the bound images. Writing goes through WriteDrawing, which writes the head, then the lists
 * the caller supplies, then the images.
 */
#include "jww/jww_data.h"

#include <optional>

#include "jww/archive.h"
#include "jww/bind_image.h"
#include "jww/entity_lists.h"
#include "jww/header_section.h"
#include "jww/versions.h"
#include "util/byte_reader.h"

namespace stratomat {
void TJwwData::DataInit() {
  // ClearEntities assigns a fresh TJwwEntities, so MojiEncode, FileOutOpt and EntBlockNum are
  // reset as well; BindImageExp and BindImageExr are not touched.
  ClearEntities();
  Enthd = TEntJwwHeader();
  EntLgrp.clear();
  EntLay.clear();
  EntCol.clear();
  EntLtp1.clear();
  EntLtp2.clear();
  EntLtp3.clear();
  EntColS.clear();
  EntLtpS.clear();
  EntMoj.clear();
  BindImageInit();
}

bool TJwwData::FileHeaderInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  ClearFailure();
  ByteReader bytes(data, size);
  JwwArchiveReader in(bytes, MojiEncode);
  return Parse([&] { ReadDrawingHead(in, *this); });
}

bool TJwwData::FileInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  ClearFailure();
  ByteReader bytes(data, size);
  JwwArchiveReader in(bytes, MojiEncode);
  // The head is parsed on its own, so a header failure returns before any list is read and leaves
  // only what the head filled in.
  if (!Parse([&] { ReadDrawingHead(in, *this); })) return false;
  bool ok = Parse([&] {
    ReadEntityLists(in, Enthd.jwVer, *this, Enthd.n1, Enthd.n2);
    if (Enthd.jwVer >= kBindImageVersion && (BindImageExp || BindImageExr)) {
      ReadBindImages(in, BindImageExp, BindImage);
    }
  });
  // Runs even when the lists failed, so ref_flag and EntBlockNum match whatever part of the lists
  // was read.
  MakeBlockTree();
  return ok;
}

void WriteDrawing(ByteWriter& out, int version, TJwwData& d, const ListsOut& lists) {
  // Strings take UTF-16 form only when bit kOutUnicode (32) of FileOutOpt is set.
  JwwArchiveWriter archive(out, (d.FileOutOpt & kOutUnicode) != 0);
  WriteDrawingHead(archive, version, d);
  std::optional<ReferredImages> images;
  // Below kBindImageVersion the lists get a null images pointer and no image section is written.
  if (version >= kBindImageVersion) images.emplace(d.BindImage);
  lists(archive, images ? &*images : nullptr);
  if (images) {
    WriteBindImages(archive, d.BindImageExp || d.BindImageExr, d.BindImage);
  }
}

void TJwwData::Write(ByteWriter& out, int version) {
  WriteDrawing(out, version, *this, [&](JwwArchiveWriter& archive, ReferredImages* images) {
    WriteEntityLists(archive, version, Enthd.jwVer, *this, images);
  });
}

}  // namespace stratomat
