/*
 * Reads files through the platform's NativeFile, compares files' bytes, and writes files durably
 * through a temporary file beside the target. StagedFile carries one write through its steps.
 * Begin creates the temporary file under a fresh staging name. Sink hands out a guard that stops
 * after the first failed write. Finish copies the times, then either flushes and closes the file
 * or leaves it open for FlushStagedFiles. Commit renames it onto path. Discard closes and deletes
 * the temporary file; the destructor and every failing step call it. Its state is read as follows:
 * temp_ set with no writing_ means the bytes are on disk, and finished_ with writing_ means they
 * await a batch flush.
 */
#include "util/file_io.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "util/big_buffers.h"
#include "util/format_error.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/run_leftovers.h"

namespace stratomat {
namespace {

// A null error means the caller wants no reason, and the value is dropped.
void SetError(IoError* error, IoError value) {
  if (error) *error = std::move(value);
}

// Passes bytes to the open file, counting only accepted writes and keeping the file's error from a
// refusal; Finish takes the count as the staged size.
class FileSink : public ByteSink {
 public:
  explicit FileSink(platform::NativeFile& file) : file_(file) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    if (!file_.WriteAll(data, size)) {
      error_ = file_.LastError();
      return false;
    }
    written_ += size;
    return true;
  }
  const IoError& Error() const { return error_; }
  std::uint64_t Written() const { return written_; }

 private:
  platform::NativeFile& file_;
  std::uint64_t written_ = 0;
  IoError error_;
};

// out is emptied first and again on a read error, so a failure never leaves partial bytes; a file
// that shrinks mid-read still answers true with fewer bytes.
bool ReadFileBytes(const std::u16string& path, std::size_t max_bytes, Bytes& out, IoError* error) {
  out.clear();
  if (HasInvalidPathChar(path)) {
    SetError(error, {IoErrorKind::InvalidName, "invalid path"});
    return false;
  }
  platform::NativeFile file;
  if (!file.OpenForReading(path)) {
    SetError(error, file.LastError());
    return false;
  }
  std::optional<std::uint64_t> size = file.Size();
  if (!size) {
    SetError(error, file.LastError());
    return false;
  }
  // For example, a 100000-byte file with max_bytes 4096 gives want 4096, so the chunk is 4096
  // bytes and one read suffices.
  std::size_t want = *size < max_bytes ? static_cast<std::size_t>(*size) : max_bytes;
  // Read through a small buffer into reserved room, so that the bytes are written into
  // memory once (resizing first would fill it with zeros as well).
  constexpr std::size_t kChunkBytes = 1 << 16;
  std::unique_ptr<std::uint8_t[]> chunk;
  try {
    // A bad_alloc from either the reservation or the chunk becomes OutOfMemory instead of
    // escaping.
    ReserveBig(out, want);
    // Left uninitialised, as make_unique_for_overwrite would (the browser's library lacks it).
    chunk.reset(new std::uint8_t[std::min(want, kChunkBytes)]);
  } catch (const std::bad_alloc&) {
    SetError(error, {IoErrorKind::OutOfMemory, "out of memory"});
    return false;
  }
  // Each read asks for at most a chunk and never past want: want 150000 reads 65536, 65536, then
  // 18928.
  while (out.size() < want) {
    std::int64_t n = file.Read(chunk.get(), std::min(want - out.size(), kChunkBytes));
    if (n < 0) {
      SetError(error, file.LastError());
      out.clear();
      return false;
    }
    if (n == 0) break;  // the file shrank while we read it
    out.insert(out.end(), chunk.get(), chunk.get() + n);
  }
  return true;
}

}  // namespace

// SIZE_MAX as the limit makes want the file's own size.
bool ReadWholeFile(const std::u16string& path, Bytes& out, IoError* error) {
  return ReadFileBytes(path, SIZE_MAX, out, error);
}

bool ReadFilePrefix(const std::u16string& path, std::size_t max_bytes, Bytes& out, IoError* error) {
  return ReadFileBytes(path, max_bytes, out, error);
}

// Nothing both for an invalid name or unopenable file and when Size itself answers nothing.
std::optional<std::uint64_t> FileSizeOf(const std::u16string& path) {
  platform::NativeFile file;
  if (HasInvalidPathChar(path) || !file.OpenForReading(path)) return std::nullopt;
  return file.Size();
}

bool CanCreateFileIn(const std::u16string& folder, IoError* error) {
  platform::NativeFile probe;
  std::u16string name;
  bool created = false;
  // Up to 16 staging names are tried; only an Exists error leads to another name, any other error
  // ends the loop and is reported.
  for (int attempt = 0; attempt < 16 && !created; ++attempt) {
    name = StagingNameBeside(JoinPath(folder, u"stratomat-probe"));
    created = probe.CreateNew(name);
    if (!created && probe.LastError().kind != IoErrorKind::Exists) break;
  }
  if (!created) {
    SetError(error, probe.LastError());
    return false;
  }
  // A probe that cannot be closed or removed says the folder does not take files well.
  IoError failure;
  const bool closed = probe.Close();
  if (!closed) failure = probe.LastError();
  // Removal is tried even after a failed close, but its text replaces nothing when closing already
  // failed, so the first reason is kept.
  if (!DeleteFileSafe(name) && closed) failure = {IoErrorKind::Other, "a new file cannot be removed again"};
  if (failure.kind != IoErrorKind::None) {
    SetError(error, failure);
    return false;
  }
  return true;
}

// The file being written between Begin and Finish.
struct StagedFile::Writing {
  // The members are declared in the order file, sink, guard because each one holds a reference to
  // the one before it; reordering would bind to an unconstructed member.
  platform::NativeFile file;
  FileSink sink{file};
  // Once a write failed, nothing more is taken.
  struct Guard : ByteSink {
    explicit Guard(FileSink& to) : to_(to) {}
    bool Write(const std::uint8_t* data, std::size_t size) override {
      // failed never goes back to false, so after the first refusal nothing reaches the file and
      // the sink keeps that first error.
      failed = failed || !to_.Write(data, size);
      return !failed;
    }
    FileSink& to_;
    bool failed = false;
  } guard{sink};
};

StagedFile::StagedFile() = default;
// Members start at their defaults, so the assignment's Discard on this object has nothing to
// remove.
StagedFile::StagedFile(StagedFile&& other) noexcept { *this = std::move(other); }
StagedFile::~StagedFile() { Discard(); }

// This object's own staged file is discarded first. The other's temp_ is cleared, so its
// destructor cannot delete the file that now belongs here.
StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::move(other.path_);
    temp_ = std::move(other.temp_);
    writing_ = std::move(other.writing_);
    finished_ = other.finished_;
    size_ = other.size_;
    other.temp_.clear();
    other.finished_ = false;
  }
  return *this;
}

bool StagedFile::Begin(const std::u16string& path, IoError* error) {
  // A reused StagedFile drops any earlier staged file before starting a new one.
  Discard();
  if (HasInvalidPathChar(path)) {
    SetError(error, {IoErrorKind::InvalidName, "invalid path"});
    return false;
  }
  if (FolderExistsAt(path)) {
    SetError(error, {IoErrorKind::NotAFile, "a folder has that name"});
    return false;
  }
  auto writing = std::make_unique<Writing>();
  std::u16string temp;
  bool created = false;
  for (int attempt = 0; attempt < 16 && !created; ++attempt) {
    temp = StagingNameBeside(path);
    created = writing->file.CreateNew(temp);
    // Only a taken name is worth another try, since a new staging name can avoid it.
    if (!created && writing->file.LastError().kind != IoErrorKind::Exists) break;
  }
  // Nothing was created on this path, and the members stay as Discard left them.
  if (!created) {
    SetError(error, writing->file.LastError());
    return false;
  }
  path_ = path;
  temp_ = temp;
  writing_ = std::move(writing);
  finished_ = false;
  size_ = 0;
  return true;
}

// Only valid after Begin answered true, since writing_ is dereferenced unchecked.
ByteSink& StagedFile::Sink() { return writing_->guard; }

bool StagedFile::Finish(IoError* error, const std::u16string& timesFrom, Flush flush) {
  if (!writing_ || finished_) {
    SetError(error, {IoErrorKind::Other, "nothing staged"});
    return false;
  }
  platform::NativeFile& file = writing_->file;
  IoError failure;
  if (writing_->guard.failed) {
    const IoError& sunk = writing_->sink.Error();
    // The guard can have failed while the file reported no error kind, so a generic text stands
    // in.
    failure = sunk.kind != IoErrorKind::None ? sunk : IoError{IoErrorKind::Other, "write failed"};
  } else if (!(timesFrom.empty() || file.CopyTimesFrom(timesFrom))) {
    failure = file.LastError();
  } else {
    size_ = writing_->sink.Written();
    finished_ = true;
    // Without one flush for the whole batch, each file is flushed and closed at once: a
    // file held open would keep its folder from being removed or renamed on Windows.
    return (flush == Flush::Later && platform::NativeFile::CanSyncFileSystem()) || FlushNow(error);
  }
  Discard();
  SetError(error, failure);
  return false;
}

// The finished bytes onto the disk and the file closed; discarded when that fails.
bool StagedFile::FlushNow(IoError* error) {
  platform::NativeFile& file = writing_->file;
  // Close is tried only after a successful Sync; either failure deletes the temporary file.
  if (!file.Sync() || !file.Close()) {
    const IoError failure = file.LastError();
    Discard();
    SetError(error, failure);
    return false;
  }
  writing_.reset();
  finished_ = false;
  return true;
}

// The first pass flushes each distinct folder's file system once. The second pass closes each file
// whose file system was flushed, and flushes the other files one by one. Every pointer in files
// must be valid.
std::vector<bool> FlushStagedFiles(const std::vector<StagedFile*>& files, std::vector<IoError>* errors) {
  std::vector<bool> flushed(files.size(), false);
  if (errors) errors->assign(files.size(), IoError{});
  // One flush of the file system for every folder written into (usually one); a file
  // system that cannot be flushed whole has each of its files flushed on its own.
  std::vector<std::pair<std::u16string, bool>> tried;  // folder, whether its file system was flushed
  std::vector<bool> whole(files.size(), false);
  for (std::size_t i = 0; i < files.size(); ++i) {
    StagedFile& f = *files[i];
    if (!f.writing_ || !f.finished_) continue;
    // The path with its file name cut off, so files in one folder share a single entry and a
    // single SyncFileSystem call.
    const std::u16string folder = f.path_.substr(0, f.path_.size() - FileNameOf(f.path_).size());
    auto it = std::find_if(tried.begin(), tried.end(), [&](const auto& t) { return t.first == folder; });
    if (it == tried.end()) it = tried.insert(tried.end(), {folder, f.writing_->file.SyncFileSystem()});
    whole[i] = it->second;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    StagedFile& f = *files[i];
    // Already flushed and closed by FlushNow, through Flush::Now or a file system that cannot be
    // synced whole.
    if (!f.writing_ && !f.temp_.empty()) {
      flushed[i] = true;  // flushed when it was finished
      continue;
    }
    // Never begun, or begun but not finished: reported and left as it is.
    if (!f.writing_ || !f.finished_) {
      if (errors) (*errors)[i] = {IoErrorKind::Other, "nothing staged"};
      continue;
    }
    IoError error;
    if (whole[i]) {
      // The whole file system was synced, so only closing remains; a failed close discards the
      // file.
      if (f.writing_->file.Close()) {
        f.writing_.reset();
        f.finished_ = false;
        flushed[i] = true;
      } else {
        error = f.writing_->file.LastError();
        f.Discard();
      }
    } else {
      // FlushNow syncs and closes this file alone and discards it when that fails.
      flushed[i] = f.FlushNow(&error);
    }
    if (errors && !flushed[i]) (*errors)[i] = error;
  }
  return flushed;
}

bool FlushFolder(const std::u16string& folder, IoError* error) { return platform::FlushFolder(folder, error); }

bool StagedFile::Stage(const std::u16string& path, const std::function<void(ByteWriter&)>& produce, IoError* error,
                       const std::u16string& timesFrom, Flush flush) {
  // Begin's reason is already in *error.
  if (!Begin(path, error)) return false;
  try {
    ByteWriter writer(Sink());
    produce(writer);
    writer.Flush();
  } catch (const WriteError&) {
    // Finish gives the reason the file refused the bytes.
    if (!writing_->guard.failed) {
      Discard();
      SetError(error, {IoErrorKind::Other, "write failed"});
      return false;
    }
  } catch (...) {
    // Any other exception removes the temporary file before passing on.
    Discard();
    throw;
  }
  return Finish(error, timesFrom, flush);
}

bool StagedFile::Commit(IoError* error, FolderFlush folder) {
  IoError failure;
  // Only bytes on disk can be renamed: a file finished with Flush::Later but not yet flushed still
  // has writing_ and is refused.
  const bool staged = !temp_.empty() && !writing_;
  const bool renamed = staged && (folder == FolderFlush::Now ? platform::ReplaceFile(temp_, path_, &failure)
                                                             : platform::MoveInPlace(temp_, path_, &failure));
  if (!renamed) SetError(error, staged ? failure : IoError{IoErrorKind::Other, "nothing staged"});
  // Clearing temp_ before Discard keeps it from deleting the file now at path. On failure, Discard
  // deletes the temporary file, so Commit always ends with nothing staged.
  if (renamed) temp_.clear();
  Discard();
  return renamed;
}

// Staged also covers finished bytes not yet flushed, which are read through a second handle.
bool StagedFile::SameBytesAt(const std::u16string& path) const { return Staged() && SameFileBytes(temp_, path); }

bool SameFileBytes(const std::u16string& path_a, const std::u16string& path_b) {
  platform::NativeFile first, second;
  // Files of different sizes are rejected before any bytes are read.
  if (!first.OpenForReading(path_a) || !second.OpenForReading(path_b) || first.Size() != second.Size()) return false;
  std::uint8_t a[16384], b[16384];
  while (true) {
    const std::int64_t n = first.Read(a, sizeof a);
    if (n < 0) return false;
    std::int64_t m = 0;
    // The second file is read until it has as many bytes as the first gave, so differently sized
    // reads still line up; a short or failed read means the files differ.
    while (m < n) {  // the other file may answer in smaller pieces
      const std::int64_t k = second.Read(b + m, static_cast<std::size_t>(n - m));
      if (k <= 0) return false;
      m += k;
    }
    // Two 20000-byte files are read as 16384, then 3616, then 0 bytes, and the 0 ends the loop
    // with a match.
    if (n == 0) return true;
    if (std::memcmp(a, b, static_cast<std::size_t>(n)) != 0) return false;
  }
}

FileComparingSink::FileComparingSink(const std::u16string& path) : file_(std::make_unique<platform::NativeFile>()) {
  // A file that cannot be opened never compares equal.
  same_ = file_->OpenForReading(path);
}

FileComparingSink::~FileComparingSink() = default;

bool FileComparingSink::Write(const std::uint8_t* data, std::size_t size) {
  std::uint8_t buffer[16384];
  // Once same_ is false, further writes read nothing. A file ending early (n is 0) counts as a
  // difference.
  while (same_ && size > 0) {
    const std::int64_t n = file_->Read(buffer, std::min(size, sizeof buffer));
    if (n <= 0 || std::memcmp(buffer, data, static_cast<std::size_t>(n)) != 0) {
      same_ = false;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    compared_ += static_cast<std::uint64_t>(n);
  }
  // It always accepts, so the writer never stops for a mismatch.
  return true;
}

bool FileComparingSink::SameAsFile() {
  if (!same_) return false;
  std::uint8_t extra = 0;
  // Every byte given matched, so the file must also have nothing left: for the file "abc" after
  // "ab" has been written, this read returns 1 and the answer is false.
  same_ = file_->Read(&extra, 1) == 0;
  return same_;
}

bool SameBytesInFile(ByteSpan bytes, const std::u16string& path) {
  FileComparingSink sink(path);
  (void)sink.Write(bytes.data(), bytes.size());
  return sink.SameAsFile();
}

void StagedFile::Discard() {
  // Only the failure that led here is reported; closing is just the way to removal.
  if (writing_) (void)writing_->file.Close();
  writing_.reset();
  finished_ = false;
  // temp_ is cleared whether or not the deletion succeeds.
  if (!temp_.empty()) DeleteFileSafe(temp_);
  temp_.clear();
}

bool ReplaceFileDurably(const std::u16string& path, const std::function<void(ByteWriter&)>& produce, IoError* error,
                        const std::u16string& timesFrom) {
  StagedFile staged;
  // Stage uses Flush::Now, so the bytes are on disk before Commit renames them; a failed Stage has
  // already discarded them.
  return staged.Stage(path, produce, error, timesFrom) && staged.Commit(error);
}

}  // namespace stratomat
