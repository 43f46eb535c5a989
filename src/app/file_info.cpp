#include <optional>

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

std::u16string KindOfName(const std::u16string& name) {
  const std::optional<std::u16string> ext = FileExtLower(name);
  if (!ext) return {};
  return IsDrawingExt(*ext) ? u".jww" : *ext;
}

}  // namespace

// Kept by the reader, not per thread: mingw's thread-local storage frees a thread's
// objects before their destructors run, and a listing thread's exit crashed.
// Each made when a file of its kind first comes: a single file needs only its own.
struct FileInfoReader::Models {
  std::optional<TJwwData> drawing;
  std::optional<TJwsData> figure;
  std::optional<TJwcData> dosDrawing;
  std::optional<TJwkData> dosFigure;

  template <typename Model>
  static Model& Of(std::optional<Model>& model) {
    if (!model) model.emplace();
    return *model;
  }
};

FileInfoReader::FileInfoReader() : models_(std::make_unique<Models>()) {}
FileInfoReader::~FileInfoReader() = default;

template <typename Source>
FileInfo FileInfoReader::ReadSource(const Source& path, const std::u16string& kind) {
  FileInfo info;
  const std::u16string& ext = kind;
  if (ext == u".jww") {
    TJwwData& drawing = Models::Of(models_->drawing);
    // Reading the header checks the magic and the version as FileCheck does.
    if (drawing.FileHeaderIn(path)) {
      info.version = IntToText(drawing.Enthd.jwVer);
      info.memo = OneLine(drawing.Enthd.strMemo);
    }
  } else if (ext == u".jws") {
    TJwsData& figure = Models::Of(models_->figure);
    if (figure.FileCheck(path) && figure.FileHeaderIn(path)) info.version = IntToText(figure.Enthd.jwVer);
  } else if (ext == u".jwc") {
    info = OldFileInfo(Models::Of(models_->dosDrawing), path);
  } else if (ext == u".jwk") {
    info = OldFileInfo(Models::Of(models_->dosFigure), path);
  }
  return info;
}

FileInfo FileInfoReader::Read(const std::u16string& path) {
  const std::u16string kind = KindOfName(path);
  return kind.empty() ? FileInfo{} : ReadSource(path, kind);
}

FileInfo FileInfoReader::ReadAs(const std::u16string& path, const std::u16string& kind) {
  return ReadSource(path, kind);
}

FileInfo FileInfoReader::ReadAs(ByteSpan file, const std::u16string& kind) { return ReadSource(file, kind); }

FileInfo ReadFileInfo(const std::u16string& name, ByteSpan file) {
  const std::u16string kind = KindOfName(name);
  return kind.empty() ? FileInfo{} : FileInfoReader().ReadAs(file, kind);
}

FileInfo ReadFileInfoAs(const std::u16string& path, const std::u16string& kind) {
  return FileInfoReader().ReadAs(path, kind);
}

FileInfo ReadFileInfoAs(ByteSpan file, const std::u16string& kind) { return FileInfoReader().ReadAs(file, kind); }

}  // namespace stratomat
