#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/io_error.h"

namespace stratomat {

namespace platform {
class NativeFile;
}

// Reads the whole file into out. False, with the reason in *error, when the file cannot
// be opened or read (a folder is not a file).
[[nodiscard]] bool ReadWholeFile(const std::u16string& path, Bytes& out, IoError* error = nullptr);

// Reads at most max_bytes from the start of the file (fewer when it is shorter).
[[nodiscard]] bool ReadFilePrefix(const std::u16string& path, std::size_t max_bytes, Bytes& out,
                                  IoError* error = nullptr);

// Size in bytes of the file at path, or nothing when it cannot be examined.
[[nodiscard]] std::optional<std::uint64_t> FileSizeOf(const std::u16string& path);

// The one way a file is written: produce writes the bytes to a temporary file beside
// path, they are flushed to disk, and only then does the file take path's name (the
// folder is flushed too). Until that moment a file at path stays exactly as it was, so
// a failure or a crash never leaves a half-written file. With timesFrom set, the new
// file gets that file's times. An exception from produce other than a failed write
// removes the temporary file and passes on.
[[nodiscard]] bool ReplaceFileDurably(const std::u16string& path, const std::function<void(ByteWriter&)>& produce,
                                      IoError* error = nullptr, const std::u16string& timesFrom = {});

// True when a new file can be made in folder (a probe file is created and removed at
// once): a read-only folder answers false, with the reason in *error.
[[nodiscard]] bool CanCreateFileIn(const std::u16string& folder, IoError* error = nullptr);

// ReplaceFileDurably in steps, for a run that writes files ahead and names them in
// order: Begin makes a file beside path, its bytes go onto Sink(), Finish puts them on
// disk, and Commit gives them path's name. A staged file that is never committed is
// removed when the StagedFile goes.
class StagedFile {
 public:
  StagedFile();
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  ~StagedFile();

  // Makes the file beside path that the bytes go to; false, with the reason in *error,
  // when it cannot be made.
  [[nodiscard]] bool Begin(const std::u16string& path, IoError* error = nullptr);
  // Where the bytes go between Begin and Finish. Once it refuses a write it takes nothing
  // more, and Finish fails with the reason.
  ByteSink& Sink();
  // Puts the bytes on disk, with timesFrom's times when given. False, with the reason in
  // *error and nothing staged, when they are not all there. With Flush::Later, where the
  // system can flush a whole file system, the bytes are complete but not yet on disk:
  // FlushStagedFiles puts a whole batch there at once. Elsewhere they are flushed now.
  enum class Flush { Now, Later };
  [[nodiscard]] bool Finish(IoError* error = nullptr, const std::u16string& timesFrom = {}, Flush flush = Flush::Now);
  // Begin, produce's bytes and Finish in one. An exception from produce other than a
  // failed write discards the bytes and passes on.
  [[nodiscard]] bool Stage(const std::u16string& path, const std::function<void(ByteWriter&)>& produce,
                           IoError* error = nullptr, const std::u16string& timesFrom = {}, Flush flush = Flush::Now);
  // Gives the staged bytes path's name, the folder flushed too unless the caller flushes
  // it once for a batch (FlushFolder). Only once the bytes are on disk.
  enum class FolderFlush { Now, ByCaller };
  [[nodiscard]] bool Commit(IoError* error = nullptr, FolderFlush folder = FolderFlush::Now);
  // Removes the staged bytes; nothing happens to path.
  void Discard();
  // True when the file at path already holds exactly the staged bytes (only after Finish
  // answered true): replacing it would change nothing.
  [[nodiscard]] bool SameBytesAt(const std::u16string& path) const;
  // True when bytes are staged (finished, on disk or not).
  bool Staged() const { return !temp_.empty() && (!writing_ || finished_); }
  // The bytes staged so far.
  std::uint64_t Size() const { return size_; }
  const std::u16string& Path() const { return path_; }

 private:
  friend std::vector<bool> FlushStagedFiles(const std::vector<StagedFile*>& files, std::vector<IoError>* errors);
  bool FlushNow(IoError* error);
  struct Writing;
  std::u16string path_;
  std::u16string temp_;               // empty when nothing is staged
  std::unique_ptr<Writing> writing_;  // between Begin and the bytes being on disk
  bool finished_ = false;             // all bytes written, awaiting FlushStagedFiles
  std::uint64_t size_ = 0;
};

// Puts the bytes of files staged with Flush::Later on disk: one flush of the whole file
// system where the system has one, else (or should it fail) each file in turn, so that
// a failure belongs to its file. Answers, for each file, whether its bytes are on disk;
// a file that failed is discarded, its reason in (*errors)[i].
std::vector<bool> FlushStagedFiles(const std::vector<StagedFile*>& files, std::vector<IoError>* errors = nullptr);

// Makes the names given in folder durable, for a batch committed with FolderFlush::ByCaller.
[[nodiscard]] bool FlushFolder(const std::u16string& folder, IoError* error = nullptr);

// True when both files can be read and hold the same bytes.
[[nodiscard]] bool SameFileBytes(const std::u16string& a, const std::u16string& b);

// Takes bytes only to compare them with the file at path, read as they come: whether an
// output would change a file is known without holding the output. It never refuses a
// write; SameAsFile tells the outcome once every byte has come.
class FileComparingSink : public ByteSink {
 public:
  explicit FileComparingSink(const std::u16string& path);
  ~FileComparingSink() override;
  bool Write(const std::uint8_t* data, std::size_t size) override;
  // True when the bytes written so far are the file's whole content.
  [[nodiscard]] bool SameAsFile();

 private:
  std::unique_ptr<platform::NativeFile> file_;
  bool same_ = false;  // false once a byte differed, or the file could not be read
  std::uint64_t compared_ = 0;
};

// True when the file at path can be read and holds exactly bytes.
[[nodiscard]] bool SameBytesInFile(ByteSpan bytes, const std::u16string& path);

}  // namespace stratomat
