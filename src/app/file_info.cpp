#include <optional>

#include "app/listing.h"
#include "jws/jws_data.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "oldjw/jwk_data.h"
#include "util/file_io.h"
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

// The header from bytes in memory, all of the file or its first bytes.
template <typename Model>
bool HeaderIn(Model& model, ByteSpan file) {
  return model.FileCheck(file) && model.FileHeaderIn(file);
}

// The header from a file read only as far as it goes: its first bytes, read again longer
// only when the header runs past them.
template <typename Model>
bool HeaderIn(Model& model, const std::u16string& path) {
  std::size_t limit = 0;
  if constexpr (requires { Model::kHeaderPrefixBytes; }) {
    limit = Model::kHeaderPrefixBytes;
  } else {
    limit = Model::kHeaderSize;
  }
  for (;; limit *= 4) {
    Bytes prefix;
    if (!ReadFilePrefix(path, limit, prefix)) return false;
    if (HeaderIn(model, ByteSpan(prefix))) return true;
    if (prefix.size() < limit || model.LastFailure().kind != FailureReason::Kind::Truncated) return false;
  }
}

template <typename OldModel, typename Source>
FileInfo OldFileInfo(OldModel& model, const Source& source) {
  FileInfo info;
  if (HeaderIn(model, source)) {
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
FileInfo FileInfoReader::ReadSource(const Source& source, const std::u16string& kind) {
  FileInfo info;
  const std::u16string& ext = kind;
  if (ext == u".jww") {
    TJwwData& drawing = Models::Of(models_->drawing);
    if (HeaderIn(drawing, source)) {
      info.version = IntToText(drawing.Enthd.jwVer);
      info.memo = OneLine(drawing.Enthd.strMemo);
    }
  } else if (ext == u".jws") {
    TJwsData& figure = Models::Of(models_->figure);
    if (HeaderIn(figure, source)) info.version = IntToText(figure.Enthd.jwVer);
  } else if (ext == u".jwc") {
    info = OldFileInfo(Models::Of(models_->dosDrawing), source);
  } else if (ext == u".jwk") {
    info = OldFileInfo(Models::Of(models_->dosFigure), source);
  }
  return info;
}

FileInfo FileInfoReader::Read(const std::u16string& path) {
  const std::u16string kind = KindOfName(path);
  return kind.empty() ? FileInfo{} : ReadSource(path, kind);
}

FileInfo FileInfoReader::ReadAs(ByteSpan file, const std::u16string& kind) { return ReadSource(file, kind); }

FileInfo ReadFileInfo(const std::u16string& name, ByteSpan file) {
  const std::u16string kind = KindOfName(name);
  return kind.empty() ? FileInfo{} : FileInfoReader().ReadAs(file, kind);
}

FileInfo ReadFileInfoAs(ByteSpan file, const std::u16string& kind) { return FileInfoReader().ReadAs(file, kind); }

}  // namespace stratomat
