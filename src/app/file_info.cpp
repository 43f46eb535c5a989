#include "app/listing.h"
#include "jws/jws_data.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

// Extensions under which Jw_cad keeps drawings: its backups and temporary saves.
bool IsDrawingExt(const std::u16string& ext) {
  if (ext == u".jww" || ext == u".bak" || ext == u".jw$") return true;
  // ".bk1" to ".bk9" in ordinal order, so ".bk10" or ".bk5x" count as well.
  return ext >= u".bk1" && ext <= u".bk9";
}

std::u16string OneLine(const std::u16string& memo) { return RemoveBlanks(StripLineCodes(memo)); }

template <typename OldModel, typename Source>
FileInfo OldFileInfo(OldModel& model, const Source& path) {
  FileInfo info;
  if (model.FileCheck(path) && model.FileHeaderIn(path)) {
    info.version = u"DOS";
    info.memo = OneLine(model.Enthd.comment1 + u" " + model.Enthd.comment2);
  }
  return info;
}

// Source: a file's path, or its bytes (ByteSpan).
template <typename Source>
FileInfo ReadInfo(const Source& path, const std::u16string& kind) {
  // A model per file, not one kept per thread: mingw's thread-local storage frees a
  // thread's objects before their destructors run, and a listing thread's exit crashed.
  FileInfo info;
  const std::u16string& ext = kind;
  if (ext == u".jww") {
    TJwwData drawing;
    // Reading the header checks the magic and the version as FileCheck does.
    if (drawing.FileHeaderIn(path)) {
      info.version = IntToText(drawing.Enthd.jwVer);
      info.memo = OneLine(drawing.Enthd.strMemo);
    }
  } else if (ext == u".jws") {
    TJwsData figure;
    if (figure.FileCheck(path) && figure.FileHeaderIn(path)) info.version = IntToText(figure.Enthd.jwVer);
  } else if (ext == u".jwc") {
    TJwcData dosDrawing;
    info = OldFileInfo(dosDrawing, path);
  } else if (ext == u".jwk") {
    TJwkData dosFigure;
    info = OldFileInfo(dosFigure, path);
  }
  return info;
}

}  // namespace

FileInfo ReadFileInfo(const std::u16string& path) {
  const std::optional<std::u16string> ext = FileExtLower(path);
  if (!ext) return {};
  return ReadFileInfoAs(path, IsDrawingExt(*ext) ? u".jww" : *ext);
}

FileInfo ReadFileInfo(const std::u16string& name, ByteSpan file) {
  const std::optional<std::u16string> ext = FileExtLower(name);
  if (!ext) return {};
  return ReadInfo(file, IsDrawingExt(*ext) ? u".jww" : *ext);
}

FileInfo ReadFileInfoAs(const std::u16string& path, const std::u16string& kind) { return ReadInfo(path, kind); }

FileInfo ReadFileInfoAs(ByteSpan file, const std::u16string& kind) { return ReadInfo(file, kind); }

}  // namespace stratomat
