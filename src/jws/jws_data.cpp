#include "jws/jws_data.h"

#include "jww/archive.h"
#include "jww/entity_lists.h"
#include "util/byte_reader.h"
#include "util/code_page.h"
#include "util/file_io.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr std::size_t kFillerBytes = TJwsData::kVersionAt - TJwsData::kMagicBytes;
constexpr std::uint8_t kFiller = 0x2E;
constexpr int kLayerGroups = 16;

// Layer-group settings a figure does not store.
constexpr std::int32_t kFigureGroupState = 2;

}  // namespace

int TJwsData::VersionWritten(int version) {
  if (version <= kMinVersion) return kMinVersion;
  return version == 300 ? 351 : version;
}

void TJwsData::DataInit() {
  ClearEntities();
  Enthd = TEntJwsHeader();
  EntLgrp.clear();
}

void TJwsData::ReadHeader(ByteReader& in) {
  EntLgrp.assign(kLayerGroups, {});
  Bytes magic(kMagicBytes, 0);
  magic.resize(in.ReadUpTo(magic.data(), kMagicBytes));
  Enthd.jwID = AnsiBytesToText(magic);
  if (Enthd.jwID != Ascii(kMagic)) in.Fail("JWS-Header Error");
  in.Skip(kFillerBytes);  // whatever it holds
  Enthd.jwVer = in.ReadInt();
  if (Enthd.jwVer < kMinVersion || Enthd.jwVer > kMaxVersion) in.Fail("JWS-Version Error");
  Enthd.BasePoint_x = in.ReadDouble();
  Enthd.BasePoint_y = in.ReadDouble();
  for (TEntJwwLayerGroup& group : EntLgrp) {
    group.adScale = in.ReadDouble();
    group.anGLay = kFigureGroupState;
  }
  for (auto* v : {&Enthd.dmy01, &Enthd.dmy02, &Enthd.dmy03, &Enthd.dmy04, &Enthd.dmy05, &Enthd.dmy06}) {
    *v = in.ReadInt();
  }
  for (auto* v : {&Enthd.dmy11, &Enthd.dmy12, &Enthd.dmy13, &Enthd.dmy14, &Enthd.dmy15, &Enthd.dmy16, &Enthd.Mx1,
                  &Enthd.My1, &Enthd.Mx2}) {
    *v = in.ReadDouble();
  }
  // The header counts as read when any byte of its last value is there; such a figure
  // then fails for want of its entity count.
  std::uint8_t my2[8] = {};
  if (in.ReadUpTo(my2, sizeof my2) == 0) in.Fail();
  ByteReader last(my2, sizeof my2);
  Enthd.My2 = last.ReadDouble();
}

bool TJwsData::FileHeaderInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  ClearFailure();
  ByteReader in(data, size);
  return Parse([&] { ReadHeader(in); });
}

bool TJwsData::FileInMemory(const std::uint8_t* data, std::size_t size) {
  DataInit();
  ClearFailure();
  ByteReader bytes(data, size);
  if (!Parse([&] { ReadHeader(bytes); })) return false;
  JwwArchiveReader in(bytes, MojiEncode);
  bool ok = Parse([&] { ReadEntityLists(in, Enthd.jwVer, *this, Enthd.n1, Enthd.n2); });
  MakeBlockTree();
  return ok;
}

void TJwsData::Write(ByteWriter& out, int version) {
  const int v = VersionWritten(version);
  Enthd.jwID = Ascii(kMagic);
  out.PutBytes(reinterpret_cast<const std::uint8_t*>(kMagic), kMagicBytes);
  out.PutFill(kFillerBytes, kFiller);
  out.PutInt(v);
  out.PutDouble(Enthd.BasePoint_x);
  out.PutDouble(Enthd.BasePoint_y);
  for (int g = 0; g < kLayerGroups; ++g) {
    out.PutDouble(static_cast<std::size_t>(g) < EntLgrp.size() ? EntLgrp[static_cast<std::size_t>(g)].adScale : 0.0);
  }
  for (std::int32_t n : {Enthd.dmy01, Enthd.dmy02, Enthd.dmy03, Enthd.dmy04, Enthd.dmy05, Enthd.dmy06}) out.PutInt(n);
  for (double d : {Enthd.dmy11, Enthd.dmy12, Enthd.dmy13, Enthd.dmy14, Enthd.dmy15, Enthd.dmy16, Enthd.Mx1, Enthd.My1,
                   Enthd.Mx2, Enthd.My2}) {
    out.PutDouble(d);
  }
  JwwArchiveWriter archive(out, (FileOutOpt & kOutUnicode) != 0);
  WriteEntityLists(archive, v, Enthd.jwVer, *this);
}

}  // namespace stratomat
