#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "util/bytes.h"

namespace stratomat {

// One file found in a folder.
struct TFileField {
  std::u16string name;    // without folder
  std::int64_t size = 0;  // whole size in bytes
  std::u16string date;    // last write, local time, "yyyy/mm/dd"
  std::u16string time;    // "hh:nn:ss"
  bool dirf = false;
};

// True when the name matches the mask ('*' any run, '?' one character; several masks
// separated by ';'), ignoring case as the file searches of Windows do.
bool MatchesMask(const std::u16string& name, const std::u16string& mask);

// Files (not folders) of the folder whose names match the mask, in directory order.
std::vector<TFileField> FindFiles(const std::u16string& folder, const std::u16string& mask);

// Version and memo shown for a file, both empty when its header cannot be read.
struct FileInfo {
  std::u16string version;
  std::u16string memo;
};

// Reads only the header of the file's bytes, through the model of the kind the extension
// of its name names.
FileInfo ReadFileInfo(const std::u16string& name, ByteSpan file);
// The same for a file read as kind (".jww", ".jws", ".jwc" or ".jwk") whatever its name.
FileInfo ReadFileInfoAs(ByteSpan file, const std::u16string& kind);

// ReadFileInfo with one model of each kind kept from file to file, for a listing that
// reads thousands of headers on one thread.
class FileInfoReader {
 public:
  FileInfoReader();
  ~FileInfoReader();
  FileInfoReader(const FileInfoReader&) = delete;
  FileInfoReader& operator=(const FileInfoReader&) = delete;

  // Reads only as much of the file as its header needs.
  FileInfo Read(const std::u16string& path);
  FileInfo ReadAs(ByteSpan file, const std::u16string& kind);

 private:
  template <typename Source>
  FileInfo ReadSource(const Source& source, const std::u16string& kind);
  struct Models;
  std::unique_ptr<Models> models_;
};

// The six column texts of a row: name, kind, memo, "date time", size, version.
inline constexpr int kColumnCount = 6;
using ListRow = std::array<std::u16string, kColumnCount>;

// Rows of every listed file of the folder, in the order found.
struct FolderListing {
  bool folderExists = false;
  std::vector<ListRow> rows;
};
// Files whose names match mask; workers: threads that read the files' headers (the rows
// keep the order found).
FolderListing ListFolder(const std::u16string& folder, const std::u16string& mask, int workers = 1);

// The same rows handed to take one by one as they are read, in the order found, so that a
// window shows them as they come; take answers false to stop the listing there. False
// when the folder does not exist.
bool ListFolderRows(const std::u16string& folder, const std::u16string& mask, int workers,
                    const std::function<bool(ListRow&& row)>& take);

}  // namespace stratomat
