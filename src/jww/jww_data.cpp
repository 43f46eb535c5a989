#include "jww/jww_data.h"

#include <cstring>
#include <new>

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

constexpr char kMagic[] = "JwwData.";
constexpr std::size_t kMagicBytes = 8;
constexpr std::size_t kCheckBytes = kMagicBytes + 4;
// Headers of real drawings take up to some 20 KB; the prefix grows when one is longer.
constexpr std::size_t kHeaderPrefixBytes = 64 * 1024;
constexpr std::size_t kHeaderPrefixGrowth = 4;

bool IsSupportedVersion(std::int32_t v) { return v >= kJwwMinVersion && v <= kJwwMaxVersion; }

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

bool TJwwData::Fail(const std::string& text, std::size_t offset) {
  failure_.text = text;
  failure_.offset = offset;
  return false;
}

bool TJwwData::FileCheck(const std::u16string& FName) const {
  Bytes head;
  if (!ReadFilePrefix(FName, kCheckBytes, head) || head.size() < kCheckBytes) return false;
  if (AnsiBytesToText(head.data(), kMagicBytes) != Ascii(kMagic)) return false;
  ByteReader in(head.data() + kMagicBytes, 4);
  return IsSupportedVersion(in.ReadInt());
}

void TJwwData::ReadHeader(JwwArchiveReader& in) {
  Bytes magic(kMagicBytes, 0);
  magic.resize(in.In().ReadUpTo(magic.data(), kMagicBytes));
  Enthd.jwID = AnsiBytesToText(magic);
  if (Enthd.jwID != Ascii(kMagic)) in.In().Fail("JWW-Header Error");
  Enthd.jwVer = in.In().ReadInt();
  if (!IsSupportedVersion(Enthd.jwVer)) in.In().Fail("JWW-Version Error");
  ReadHeaderSection(in, *this);
}

bool TJwwData::FileHeaderInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  failure_.Clear();
  ByteReader bytes(data, size);
  JwwArchiveReader in(bytes, MojiEncode);
  try {
    ReadHeader(in);
    return true;
  } catch (const FormatError& e) {
    return Fail(e.what(), e.offset());
  }
}

bool TJwwData::FileHeaderIn(const std::u16string& FName) {
  for (std::size_t limit = kHeaderPrefixBytes;; limit *= kHeaderPrefixGrowth) {
    Bytes prefix;
    std::string error;
    if (!ReadFilePrefix(FName, limit, prefix, &error)) {
      DataInit();
      return Fail(error, 0);
    }
    if (FileHeaderInMemory(prefix.data(), prefix.size())) return true;
    // Only a header that runs past a cut prefix is worth a longer read.
    if (prefix.size() < limit || failure_.text != kFileIoError) return false;
  }
}

bool TJwwData::FileInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  failure_.Clear();
  ByteReader bytes(data, size);
  JwwArchiveReader in(bytes, MojiEncode);
  try {
    ReadHeader(in);
  } catch (const FormatError& e) {
    return Fail(e.what(), e.offset());
  }
  bool ok = true;
  try {
    ReadEntityLists(in, Enthd.jwVer, *this, Enthd.n1, Enthd.n2);
    if (Enthd.jwVer >= kBindImageVersion && (BindImageExp || BindImageExr)) {
      ReadBindImages(in, BindImageFolder, BindImageExp, BindImage);
    }
  } catch (const FormatError& e) {
    ok = Fail(e.what(), e.offset());
  } catch (const std::bad_alloc&) {
    ok = Fail("Out of memory", bytes.Position());
  }
  MakeBlockTree();
  return ok;
}

bool TJwwData::FileIn(const std::u16string& FName) {
  Bytes bytes;
  std::string error;
  if (!ReadWholeFile(FName, bytes, &error)) {
    DataInit();
    return Fail(error, 0);
  }
  return FileInMemory(bytes.data(), bytes.size());
}

void TJwwData::WriteDrawing(ByteWriter& out, int Ver) {
  Enthd.jwID = Ascii(kMagic);
  out.PutBytes(reinterpret_cast<const std::uint8_t*>(kMagic), kMagicBytes);
  out.PutInt(Ver);
  JwwArchiveWriter archive(out, (FileOutOpt & kOutUnicode) != 0);
  WriteHeaderSection(archive, Ver, *this);
  WriteEntityLists(archive, Ver, Enthd.jwVer, *this);
  if (Ver >= kBindImageVersion) {
    WriteBindImages(archive, BindImageFolder, BindImageExp || BindImageExr, *this, BindImage);
  }
}

bool TJwwData::FileOutTo(ByteWriter& out, int Ver) {
  failure_.Clear();
  try {
    WriteDrawing(out, Ver);
    out.Flush();
    return true;
  } catch (const std::exception& e) {
    return Fail(e.what(), 0);
  }
}

bool TJwwData::FileOut(const std::u16string& FName, int Ver) {
  failure_.Clear();
  std::string error;
  if (WriteFileOrRemove(FName, [&](ByteWriter& out) { WriteDrawing(out, Ver); }, &error)) return true;
  return Fail(error, 0);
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
