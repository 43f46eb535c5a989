#include "jww/jww_data.h"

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
namespace {

// Headers of real drawings take up to some 20 KB; the prefix grows when one is longer.
constexpr std::size_t kHeaderPrefixBytes = 64 * 1024;
constexpr std::size_t kHeaderPrefixGrowth = 4;

}  // namespace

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

bool TJwwData::FileCheck(const std::u16string& path) const {
  return CheckMagicAndVersion(path, kJwwMagic, kJwwMagicBytes, kJwwMinVersion, kJwwMaxVersion);
}

bool TJwwData::FileHeaderInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  ClearFailure();
  ByteReader bytes(data, size);
  JwwArchiveReader in(bytes, MojiEncode);
  return Parse([&] { ReadDrawingHead(in, *this); });
}

bool TJwwData::FileHeaderIn(const std::u16string& path) {
  for (std::size_t limit = kHeaderPrefixBytes;; limit *= kHeaderPrefixGrowth) {
    Bytes prefix;
    if (!LoadFile(path, limit, prefix)) {
      DataInit();
      return false;
    }
    if (FileHeaderInMemory(prefix.data(), prefix.size())) return true;
    // Only a header that runs past a cut prefix is worth a longer read.
    if (prefix.size() < limit || LastFailure().kind != FailureReason::Kind::Truncated) return false;
  }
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

bool TJwwData::FileIn(const std::u16string& path) {
  DataInit();
  Bytes bytes;
  return LoadFile(path, SIZE_MAX, bytes) && FileInMemory(bytes.data(), bytes.size());
}

void TJwwData::WriteDrawing(ByteWriter& out, int version) {
  JwwArchiveWriter archive(out, (FileOutOpt & kOutUnicode) != 0);
  WriteDrawingHead(archive, version, *this);
  WriteEntityLists(archive, version, Enthd.jwVer, *this);
  if (version >= kBindImageVersion) {
    ReferredImages(BindImage).NoteTexts(*this);
    WriteBindImages(archive, BindImageFolder, BindImageExp || BindImageExr, BindImageExp, BindImage);
  }
}

bool TJwwData::FileOutTo(ByteWriter& out, int version) {
  return WriteTo(out, [&](ByteWriter& w) { WriteDrawing(w, version); });
}

bool TJwwData::FileOut(const std::u16string& path, int version) {
  return Output(
      path, [] {}, [&](ByteWriter& w) { WriteDrawing(w, version); });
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
