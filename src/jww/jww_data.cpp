#include "jww/jww_data.h"

#include <optional>

#include "jww/archive.h"
#include "jww/bind_image.h"
#include "jww/entity_lists.h"
#include "jww/header_section.h"
#include "jww/versions.h"
#include "util/byte_reader.h"
#include "util/code_page.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
void TJwwData::DataInit() {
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
  if (!Parse([&] { ReadDrawingHead(in, *this); })) return false;
  bool ok = Parse([&] {
    ReadEntityLists(in, Enthd.jwVer, *this, Enthd.n1, Enthd.n2);
    if (Enthd.jwVer >= kBindImageVersion && (BindImageExp || BindImageExr)) {
      ReadBindImages(in, BindImageFolder, BindImageExp, BindImage);
    }
  });
  MakeBlockTree();
  return ok;
}

void WriteDrawing(ByteWriter& out, int version, TJwwData& d, const ListsOut& lists) {
  JwwArchiveWriter archive(out, (d.FileOutOpt & kOutUnicode) != 0);
  WriteDrawingHead(archive, version, d);
  std::optional<ReferredImages> images;
  if (version >= kBindImageVersion) images.emplace(d.BindImage);
  lists(archive, images ? &*images : nullptr);
  if (images) {
    WriteBindImages(archive, d.BindImageFolder, d.BindImageExp || d.BindImageExr, d.BindImageExp, d.BindImage);
  }
}

void TJwwData::Write(ByteWriter& out, int version) {
  WriteDrawing(out, version, *this, [&](JwwArchiveWriter& archive, ReferredImages* images) {
    WriteEntityLists(archive, version, Enthd.jwVer, *this, images);
  });
}

void TJwwData::BindImageDeleteGzFile() const {
  for (const TBindImageType& image : BindImage) {
    std::optional<std::u16string> path = BindImagePath(BindImageFolder, image.Fname);
    if (path && FileExtLower(image.Fname) == u".gz" && FileExistsAt(*path)) DeleteFileSafe(*path);
  }
}

void TJwwData::BindImageDeleteNonGzFile() const {
  for (const TBindImageType& image : BindImage) {
    std::u16string name = image.Fname;
    if (IsPlainFileName(name) && FileExtLower(name) == u".gz") name = ReplaceFileExt(name, u"");
    std::optional<std::u16string> path = BindImagePath(BindImageFolder, name);
    if (path && FileExistsAt(*path)) DeleteFileSafe(*path);
  }
}

}  // namespace stratomat
