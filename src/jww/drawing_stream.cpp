/*
 * Streams a drawing: Open reads the header, tables and images into Drawing while IndexEntityLists
 * notes list shapes, block definitions and byte layout, leaving the records in the caller's bytes.
 * Later calls reread the lists from the mark saved in the index through in_, which reads bytes_.
 * ForEachKeptAttribute tries the noted attribute positions first. FileOut writes the lists from
 * Drawing when nothing was read, as patched original bytes when WritesOwnBytes allows, or
 * otherwise record by record. MapAttributes must come before FileOut to take effect.
 */
#include "jww/drawing_stream.h"

#include <utility>

#include "jww/bind_image.h"
#include "jww/header_section.h"
#include "jww/versions.h"

namespace stratomat {

bool JwwDrawingStream::FileCheck(ByteSpan file) const {
  return CheckMagicAndVersion(file, kJwwMagic, kJwwMagicBytes, kJwwMinVersion, kJwwMaxVersion);
}

bool JwwDrawingStream::FileInMemory(const std::uint8_t* data, std::size_t size) {
  // Drops the old reader and index first, so no saved mark points into earlier bytes.
  DataFree();
  return Open(data, size);
}

bool JwwDrawingStream::Open(const std::uint8_t* data, std::size_t size) {
  ClearFailure();
  data_ = data;
  bytes_ = std::make_unique<ByteReader>(data, size);
  in_ = std::make_unique<JwwArchiveReader>(*bytes_, Drawing.MojiEncode);
  TEntJwwHeader& head = Drawing.Enthd;
  const bool ok = Parse([&] {
    ReadDrawingHead(*in_, Drawing);
    IndexEntityLists(*in_, head.jwVer, index_, head.n1, head.n2);
    // BindImageExp decides whether image bytes are kept.
    if (head.jwVer >= kBindImageVersion && (Drawing.BindImageExp || Drawing.BindImageExr)) {
      ReadBindImages(*in_, Drawing.BindImageExp, Drawing.BindImage);
    }
  });
  // A failed read leaves no start, so FileOut takes the empty-model path.
  if (!ok) index_ = EntityListIndex();
  return ok;
}

bool JwwDrawingStream::ForEachKeptAttribute(int jwVer, const PlacedVisit& visit) {
  // The noted positions answer false when the layout is not plain or jwVer differs; the lists are
  // then read again.
  if (!index_.start || VisitNotedAttributes(data_, index_, jwVer, visit)) return true;
  return Parse([&] { VisitKeptAttributes(*in_, index_, jwVer, visit); });
}

TJwwEntities::Unreached JwwDrawingStream::UnreachedBlocks() const {
  TJwwEntities::Unreached unreached;
  const std::vector<TEntJwwBlockDef>& defs = index_.blocks.EntBlockDef;
  // Counts definitions with ref_flag clear and the member objects of each.
  for (std::size_t i = 0; i < defs.size() && i < index_.shapes.members.size(); ++i) {
    if (defs[i].ref_flag) continue;
    ++unreached.definitions;
    unreached.members += static_cast<int>(index_.shapes.members[i].objects);
  }
  return unreached;
}

void JwwDrawingStream::MapAttributes(int jwVer, std::function<void(TEntJwwAttr&)> map) {
  // Only stored here; FileOut applies it, and WritesOwnBytes compares mapVer with the version
  // read.
  copy_.mapVer = jwVer;
  copy_.map = std::move(map);
}

bool JwwDrawingStream::FileOut(ByteSink& sink, int version) {
  return Output(sink, [&](ByteWriter& w) {
    WriteDrawing(w, version, Drawing, [&](JwwArchiveWriter& archive, ReferredImages* images) {
      if (!index_.start) {
        // Nothing read: the lists of an empty model.
        WriteEntityLists(archive, version, Drawing.Enthd.jwVer, Drawing, images);
        return;
      }
      // PatchEntityLists answers false when the map changes more than layer words, and the copy
      // below then runs.
      if (WritesOwnBytes(version) && PatchEntityLists(data_, index_, archive.Out(), copy_.map)) {
        return;
      }
      copy_.fileOutOpt = Drawing.FileOutOpt;
      // The images pointer is set only for this copy and cleared after it.
      copy_.images = images;
      CopyEntityLists(*in_, index_, archive, version, copy_);
      copy_.images = nullptr;
    });
  });
}

bool JwwDrawingStream::WritesOwnBytes(int version) const {
  const PlainLayout& layout = index_.layout;
  const bool unicode = (Drawing.FileOutOpt & kOutUnicode) != 0;
  // Bound images rule out the own bytes because the patch notes no texts, so no image would get
  // its exf.
  return layout.plain && version == index_.ver && (unicode ? !layout.ansi : !layout.wide) &&
         (!copy_.map || copy_.mapVer == index_.ver) && (version < kBindImageVersion || Drawing.BindImage.empty());
}

void JwwDrawingStream::DataFree() {
  Drawing.DataFree();
  index_ = EntityListIndex();
  copy_ = ListCopyOptions();
  // in_ refers to *bytes_, so it is released first.
  in_.reset();
  bytes_.reset();
  data_ = nullptr;
}

}  // namespace stratomat
