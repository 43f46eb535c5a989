#include "app/conversion_run.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "app/ordered_pool.h"
#include "jww/bind_image.h"
#include "util/file_io.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/run_leftovers.h"
#include "util/text.h"

namespace stratomat {

namespace {

// A batch of files named together: at most this many, and staged bytes enough to keep the
// disk busy while the batch is flushed, without holding the files of a whole run open.
constexpr std::size_t kBatchFiles = 200;
constexpr std::uint64_t kBatchBytes = 64 << 20;

const std::u16string kSupported[] = {u".jww", u".jws", u".jwc", u".jwk"};

bool IsSupported(const std::u16string& ext) {
  for (const std::u16string& s : kSupported) {
    if (s == ext) return true;
  }
  return false;
}

// A file of a kind the run does not convert.
void SetUnsupported(FileResult& result) {
  result.status = FileResult::Unsupported;
  result.cause = FailureCause::Of(FailureCause::Kind::Unsupported);
}

// The cause of a failure. The destination side names the folder, since that is what the
// user has to fix.
void SetCause(FileResult& result, const FailureReason& why) {
  bool destination = result.status == FileResult::WriteFailed || result.status == FileResult::BackupFailed;
  if (destination && why.kind == FailureReason::Kind::Io && why.io.kind == IoErrorKind::NoAccess) {
    result.cause = FailureCause::Of(FailureCause::Kind::DestinationNoAccess);
    return;
  }
  result.cause = FailureCause::OfFailure(why);
}

void SetInvalidName(FileResult& result) {
  result.status = FileResult::ReadFailed;
  SetCause(result, FailureReason::OfIo({IoErrorKind::InvalidName, "invalid file name"}));
}

// What reading and converting one source gave, before anything is written.
struct Conversion {
  bool ran = false;  // the converter took the file (it passed its check)
  ConvertOutcome outcome = ConvertOutcome::ReadFailed;
  FailureReason why;
  MoveReport moves;
};

// The converter's check of src: ran when it takes the file, otherwise why not.
Conversion CheckSource(FileConverter* converter, ByteSpan src) {
  Conversion c;
  if (converter == nullptr) {
    c.why = FailureReason::Of(FailureReason::Kind::WrongKind, "no converter for this kind");
  } else {
    c.ran = converter->Check(src, &c.why);
  }
  return c;
}

Conversion ConvertSource(FileConverter* converter, ByteSpan src, ByteSink& out, const ConversionRules& rules,
                         const ConvertOptions& options) {
  Conversion c = CheckSource(converter, src);
  if (c.ran) c.outcome = converter->Convert(src, out, rules, options, &c.moves, &c.why);
  return c;
}

// Takes nothing: a dry run writes nothing.
class NoSink : public ByteSink {
 public:
  bool Write(const std::uint8_t*, std::size_t) override { return false; }
};

// Takes everything and keeps nothing: a dry run that needs the bound images' bytes.
class DiscardSink : public ByteSink {
 public:
  bool Write(const std::uint8_t*, std::size_t) override { return true; }
};

// After a failed write path must be as it was: a file that took its name goes again, and
// the earlier file comes back from its backup; where it cannot, the cause says where it is.
void PutBackEarlier(const std::u16string& path, const std::u16string& backup, FileResult& result) {
  if (backup.empty()) {
    DeleteFileSafe(path);
  } else if (!SameFileBytes(backup, path) && !CopyFileWithTimes(backup, path)) {
    result.cause.earlierKeptAs = FileNameOf(backup);
  }
}

// A file read and converted ahead of naming it: unless in a dry run, its bytes are
// staged beside its destination, ready to take the destination's name.
struct PreparedFile {
  Conversion conversion;
  StagedFile staged;  // holds the whole output when the conversion was written
  // A dry run's: the destination already holds exactly the output.
  bool sameAsDestination = false;
};

// The files beside a converted drawing named name that hold its images.
std::vector<std::u16string> NamesBeside(const std::u16string& name, const MoveReport& moves) {
  std::vector<std::u16string> names;
  for (const ImageBeside& image : moves.imagesBeside) names.push_back(ImageFileBeside(name, image.name));
  return names;
}

// True when one of the images beside a drawing would take the name of a file that is
// there already: a dry run then needs their bytes to tell what the run would do.
bool AnImageBesideExists(const std::u16string& folder, const std::u16string& name, const MoveReport& moves) {
  for (const std::u16string& beside : NamesBeside(name, moves)) {
    if (FileExistsAt(JoinPath(folder, beside))) return true;
  }
  return false;
}

// A dry run converts as the run would wherever the destination holds a file the run
// would replace, comparing instead of writing, so that it foretells what stays unchanged.
PreparedFile PrepareDry(const RunRequest& request, const std::u16string& name, FileConverter* converter,
                        ByteSpan source, const ConversionRules& rules) {
  PreparedFile p;
  ConvertOptions writing = request.options;
  writing.dryRun = false;
  const std::u16string dst = request.destinationFolder.empty() ? u"" : JoinPath(request.destinationFolder, name);
  if (!dst.empty() && FileExistsAt(dst)) {
    FileComparingSink compare(dst);
    p.conversion = ConvertSource(converter, source, compare, rules, writing);
    p.sameAsDestination = p.conversion.ran && p.conversion.outcome == ConvertOutcome::Written && compare.SameAsFile();
    return p;
  }
  NoSink nothing;
  p.conversion = ConvertSource(converter, source, nothing, rules, request.options);
  if (!dst.empty() && p.conversion.ran && AnImageBesideExists(request.destinationFolder, name, p.conversion.moves)) {
    DiscardSink discard;
    p.conversion = ConvertSource(converter, source, discard, rules, writing);
  }
  return p;
}

// Reads and converts one selected file of a supported kind (others are left to the
// run's checks) onto the file staged beside its destination. The output goes straight
// into that file, never whole into memory: two workers on large drawings would
// otherwise hold both outputs.
PreparedFile Prepare(const RunRequest& request, const std::u16string& name, ConverterSet& converters,
                     const ConversionRules& rules) {
  PreparedFile p;
  const std::u16string ext = FileExtLower(name).value_or(u"");
  const std::u16string src = JoinPath(request.sourceFolder, name);
  if (!IsSupported(ext) || FolderExistsAt(src)) return p;
  FileConverter* converter = converters.Find(ext);
  Bytes source;
  IoError error;
  if (!ReadWholeFile(src, source, &error)) {
    p.conversion.why = FailureReason::OfIo(error);
    return p;
  }
  if (request.options.dryRun) return PrepareDry(request, name, converter, source, rules);
  if (!p.staged.Begin(JoinPath(request.destinationFolder, name), &error)) {
    // Nothing can be written there: a file of its kind fails before it is converted.
    p.conversion = CheckSource(converter, source);
    if (p.conversion.ran) {
      p.conversion.outcome = ConvertOutcome::WriteFailed;
      p.conversion.why = FailureReason::OfIo(error);
    }
    return p;
  }
  p.conversion = ConvertSource(converter, source, p.staged.Sink(), rules, request.options);
  const bool written = p.conversion.ran && p.conversion.outcome == ConvertOutcome::Written;
  // A write the staged file refused fails with the file's own cause. The bytes go to disk
  // with the rest of the run's batch.
  if (!p.staged.Finish(&error, {}, StagedFile::Flush::Later)) {
    if (written || p.conversion.outcome == ConvertOutcome::WriteFailed) {
      p.conversion.outcome = ConvertOutcome::WriteFailed;
      p.conversion.why = FailureReason::OfIo(error);
    }
  } else if (!written) {
    p.staged.Discard();
  }
  return p;
}

// Copies src to dst's name, staged, with src's times, its bytes on disk only with flush.
bool StageCopy(const std::u16string& src, const std::u16string& dst, StagedFile& staged, StagedFile::Flush flush,
               IoError* error) {
  platform::NativeFile in;
  if (!in.OpenForReading(src)) {
    if (error) *error = in.LastError();
    return false;
  }
  if (!staged.Begin(dst, error)) return false;
  std::uint8_t buffer[65536];
  while (true) {
    const std::int64_t n = in.Read(buffer, sizeof buffer);
    if (n < 0) {
      staged.Discard();
      if (error) *error = in.LastError();
      return false;
    }
    // A refused write: Finish gives the file's reason.
    if (n == 0 || !staged.Sink().Write(buffer, static_cast<std::size_t>(n))) break;
  }
  return staged.Finish(error, src, flush);
}

// One name a selected file writes: its output, or an image saved beside it.
struct PendingWrite {
  std::u16string path;
  bool changes = true;        // false when path already holds exactly the new bytes
  StagedFile output;          // the new bytes, staged (none in a dry run)
  std::u16string backupPath;  // where the earlier file at path is kept; empty if none
  StagedFile backup;          // its copy, staged (none in a dry run)
  bool backedUp = false;      // the backup took backupPath's name
  bool named = false;         // the new bytes took path's name
};

// A file whose checks are done, waiting for its batch to be flushed and named: every
// name it writes is planned, each with its bytes and the backup of the earlier file
// staged, none yet on disk. A backup is only ever named with the write it makes way for.
struct PendingFile {
  FileResult result;
  std::u16string dst;
  Conversion conversion;
  std::vector<PendingWrite> writes;  // the output first, then the images beside it
  bool dryRun = false;
  bool converting = false;  // it passed the run's checks; Settle has the last word
};

// Every name a run writes, upper-cased (a case-insensitive disk holds one file for
// both): all outputs from the start, then each image beside and each backup as the
// run meets it. One name is written once, but for one output from two source folders,
// whose second keeps the first as its backup.
struct NamePlan {
  std::set<std::u16string> taken;
  bool Claim(const std::u16string& path) { return taken.insert(TextToUpper(path)).second; }
};

// The conversion's outcome and what it moved, onto the result.
void TakeConversion(Conversion& c, const ConvertOptions& options, FileResult& result) {
  result.status = FileResult::ReadFailed;
  if (!c.ran) return;
  switch (c.outcome) {
    case ConvertOutcome::Written:
      result.status = options.dryRun ? FileResult::WouldConvert : FileResult::Converted;
      break;
    case ConvertOutcome::ReadFailed:
      result.status = FileResult::ReadFailed;
      break;
    case ConvertOutcome::WriteFailed:
      result.status = FileResult::WriteFailed;
      break;
  }
  result.version = c.moves.version;
  result.moves = std::move(c.moves.moves);
  result.warnings = std::move(c.moves.warnings);
  result.dropped = c.moves.dropped;
  result.nameMatches = std::move(c.moves.nameMatches);
}

bool Succeeded(const FileResult& result) {
  return result.status == FileResult::Converted || result.status == FileResult::WouldConvert;
}

// Nothing of file will be named: its staged bytes and backups go.
void DropWrites(PendingFile& file) {
  for (PendingWrite& write : file.writes) {
    write.output.Discard();
    write.backup.Discard();
  }
  file.result.backup.clear();
  file.result.imageBackups.clear();
}

// The file fails for a reason the file system gave: nothing of it is named.
void FailWrites(PendingFile& file, FileResult::Status status, const IoError& error) {
  file.result.status = status;
  file.conversion.why = FailureReason::OfIo(error);
  DropWrites(file);
}

// A backup that could not be made: a folder that takes no file at all is a write
// failure, not one of the backup.
FileResult::Status BackupFailure(const IoError& error) {
  return error.kind == IoErrorKind::NoAccess ? FileResult::WriteFailed : FileResult::BackupFailed;
}

// After its batch is named: the cause of a failed file, whose names are put back as
// they were.
void Settle(PendingFile& file) {
  FileResult& result = file.result;
  if (!file.converting) return;
  if (Succeeded(result)) {
    result.output = file.dst;
    return;
  }
  SetCause(result, file.conversion.why);
  result.imagesSaved.clear();
  if (result.status != FileResult::WriteFailed) return;
  for (PendingWrite& write : file.writes) {
    if (write.named) PutBackEarlier(write.path, write.backupPath, result);
  }
}

// ConvertFile: one file of a supported kind, with the status around it. The file
// prepared for it is left staged, to take the destination's name with its batch.
void ConvertFile(const std::u16string& src, PreparedFile& prepared, const ConvertOptions& options, RunUi& ui,
                 PendingFile& file) {
  ui.ShowStatus({RunStatus::Kind::Converting, src, file.dst, 0});
  file.converting = true;
  file.conversion = std::move(prepared.conversion);
  TakeConversion(file.conversion, options, file.result);
  if (file.result.status == FileResult::Converted && !prepared.staged.Staged()) {
    file.result.status = FileResult::WriteFailed;
    file.conversion.why = FailureReason::OfIo({IoErrorKind::Other, "nothing staged"});
  }
  ui.ShowStatus({RunStatus::Kind::FileDone, {}, {}, 0});
}

// A refusal the run makes itself, before anything of the file is staged.
void RefuseFile(PendingFile& file, FileResult::Status status, FailureCause cause) {
  file.result.status = status;
  file.result.cause = std::move(cause);
  file.result.imagesSaved.clear();
  file.converting = false;
  DropWrites(file);
}

// The names a converted file writes beside its output: each image the version written
// cannot hold. Each is a name of its own in the run, and replaces a file there only as
// the output does, kept as a backup. False when the file is refused.
bool PlanImagesBeside(const std::u16string& folder, PendingFile& file, NamePlan& plan) {
  FileResult& result = file.result;
  for (const ImageBeside& image : file.conversion.moves.imagesBeside) {
    const std::u16string beside = ImageFileBeside(result.name, image.name);
    const std::u16string path = JoinPath(folder, beside);
    auto refuse = [&](FailureCause::Kind kind) {
      FailureCause cause = FailureCause::Of(kind);
      cause.image = image.name;
      cause.beside = beside;
      RefuseFile(file, FileResult::WriteFailed, std::move(cause));
      return false;
    };
    if (!IsPlainFileName(beside) || HasInvalidPathChar(beside)) return refuse(FailureCause::Kind::ImageNameUnusable);
    if (!plan.Claim(path)) return refuse(FailureCause::Kind::ImageNameTaken);
    if (FolderExistsAt(path) || platform::IsReadOnlyFile(path)) return refuse(FailureCause::Kind::ImagePlaceTaken);
    PendingWrite& write = file.writes.emplace_back();
    write.path = path;
    write.changes = !(FileExistsAt(path) && SameBytesInFile(image.data, path));
    result.imagesSaved.push_back(beside);
  }
  return true;
}

// Stages the new bytes and the backup of each name that changes; the file fails when
// one cannot be.
void StageWrites(PendingFile& file, PreparedFile& prepared, NamePlan& plan) {
  FileResult& result = file.result;
  for (std::size_t i = 0; i < file.writes.size(); ++i) {
    PendingWrite& write = file.writes[i];
    if (!write.changes) continue;
    IoError error;
    if (FileExistsAt(write.path)) {
      // Without its backup the earlier file must not be replaced.
      write.backupPath = ChooseBackupPath(write.path, plan.taken);
      plan.Claim(write.backupPath);
      if (!file.dryRun && !StageCopy(write.path, write.backupPath, write.backup, StagedFile::Flush::Later, &error)) {
        FailWrites(file, BackupFailure(error), error);
        return;
      }
      (i == 0 ? result.backup : result.imageBackups.emplace_back()) = write.backupPath;
    }
    if (file.dryRun) continue;
    if (i == 0) {
      write.output = std::move(prepared.staged);
      continue;
    }
    const ImageBeside& image = file.conversion.moves.imagesBeside[i - 1];
    const bool staged = write.output.Stage(
        write.path, [&](ByteWriter& out) { out.PutBytes(image.data.data(), image.data.size()); }, &error, {},
        StagedFile::Flush::Later);
    if (!staged) {
      FailWrites(file, FileResult::WriteFailed, error);
      file.conversion.why.text = "bound image " + TextToUtf8(image.name);
      return;
    }
  }
}

bool Refuse(RunReport& report, RunUi& ui, RunRefusal::Kind kind, const std::u16string& folder,
            const IoError& error = {}) {
  ui.RunRefused({kind, folder, error});
  report.refused = true;
  return false;
}

// The checks that come before any file is touched.
bool CheckRequests(const std::vector<RunRequest>& requests, RunReport& report, RunUi& ui) {
  const bool anywhere = std::all_of(requests.begin(), requests.end(), [](const RunRequest& r) {
    return r.options.dryRun && r.destinationFolder.empty();
  });
  if (anywhere) return true;
  for (const RunRequest& request : requests) {
    if (request.destinationFolder.empty()) return Refuse(report, ui, RunRefusal::Kind::NoDestination, {});
  }
  for (const RunRequest& request : requests) {
    if (!FolderExistsAt(request.destinationFolder)) {
      return Refuse(report, ui, RunRefusal::Kind::DestinationMissing, request.destinationFolder);
    }
  }
  for (const RunRequest& request : requests) {
    if (IsSameFolder(request.sourceFolder, request.destinationFolder)) {
      return Refuse(report, ui, RunRefusal::Kind::DestinationIsSource, request.destinationFolder);
    }
  }
  // Once for the run, not once per file: a read-only folder would fail every file alike.
  for (const RunRequest& request : requests) {
    IoError error;
    if (!request.options.dryRun && !CanCreateFileIn(request.destinationFolder, &error)) {
      return Refuse(report, ui, RunRefusal::Kind::DestinationNotWritable, request.destinationFolder, error);
    }
  }
  return true;
}

// One selected file: kind, conversion, the names it writes and their backups, up to the
// moment its batch is flushed and named. prepared holds its conversion when it was
// staged beside the destination ahead of this.
void ConvertOne(const RunRequest& request, const std::u16string& name, PreparedFile& prepared, RunUi& ui,
                NamePlan& plan, PendingFile& file) {
  FileResult& result = file.result;
  const bool dry = request.options.dryRun;
  const std::u16string src = JoinPath(request.sourceFolder, name);
  const std::u16string dst = request.destinationFolder.empty() ? u"" : JoinPath(request.destinationFolder, name);
  const std::optional<std::u16string> kind = FileExtLower(name);
  if (!kind) {
    SetInvalidName(result);
    return;
  }
  if (FolderExistsAt(src)) {
    result.status = FileResult::ReadFailed;
    SetCause(result, FailureReason::OfIo({IoErrorKind::NotAFile, "a folder"}));
    return;
  }
  const std::u16string& ext = *kind;
  if (!IsSupported(ext)) {
    SetUnsupported(result);
    return;
  }
  if (!dst.empty() && FolderExistsAt(dst)) {
    result.status = FileResult::WriteFailed;
    SetCause(result, FailureReason::OfIo({IoErrorKind::NotAFile, "a folder has that name"}));
    return;
  }
  if (!dst.empty() && platform::IsReadOnlyFile(dst)) {
    // The user protected it; replacing it would quietly undo that.
    result.status = FileResult::WriteFailed;
    result.cause = FailureCause::Of(FailureCause::Kind::DestinationReadOnly);
    return;
  }
  file.dst = dst;
  ConvertFile(src, prepared, request.options, ui, file);
  if (!Succeeded(result)) return;
  if (dst.empty()) {
    // A dry run with no destination: only the names beside.
    result.imagesSaved = NamesBeside(name, file.conversion.moves);
    return;
  }
  PendingWrite& output = file.writes.emplace_back();
  output.path = dst;
  output.changes = !(FileExistsAt(dst) && (dry ? prepared.sameAsDestination : prepared.staged.SameBytesAt(dst)));
  if (!PlanImagesBeside(request.destinationFolder, file, plan)) return;
  const bool changes =
      std::any_of(file.writes.begin(), file.writes.end(), [](const PendingWrite& w) { return w.changes; });
  if (!changes) {
    // The destination holds exactly what the run would write: left as it is, no backup.
    result.status = FileResult::Unchanged;
    result.output = dst;
    file.converting = false;
    file.writes.clear();
    return;
  }
  StageWrites(file, prepared, plan);
}

// Flushes folder after a batch named files in it; once more should that fail, since a
// failure here would otherwise fail every file of the batch. The error when both fail.
bool FlushFolderOfBatch(const std::u16string& folder, IoError* error) {
  return FlushFolder(folder, error) || FlushFolder(folder, error);
}

void AddOnce(std::vector<std::u16string>& folders, const std::u16string& folder) {
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

std::u16string FolderOf(const std::u16string& path) { return path.substr(0, path.size() - FileNameOf(path).size()); }

// Flushes the folders that took names, and fails each file with a name in a folder that
// would not flush.
void FlushNamedFolders(std::vector<PendingFile>& batch, bool backups) {
  std::vector<std::u16string> folders;
  for (PendingFile& file : batch) {
    for (const PendingWrite& write : file.writes) {
      const bool named = backups ? write.backedUp : write.named;
      if (named) AddOnce(folders, FolderOf(backups ? write.backupPath : write.path));
    }
  }
  for (const std::u16string& folder : folders) {
    IoError error;
    if (FlushFolderOfBatch(folder, &error)) continue;
    for (PendingFile& file : batch) {
      if (!Succeeded(file.result) || file.writes.empty() || FolderOf(file.writes.front().path) != folder) continue;
      if (backups) {
        FailWrites(file, FileResult::BackupFailed, error);
      } else {
        file.result.status = FileResult::WriteFailed;
        file.conversion.why = FailureReason::OfIo(error);
      }
    }
  }
}

// A batch of pending files onto the disk with one flush: every staged output and backup
// flushed together, then the backups named and their folders flushed, then the outputs
// named and their folders flushed, each in list order. A file any of whose bytes failed
// names nothing, not even a backup. Whatever happens in between, each destination file
// is as it was or converted, and never replaced before its backup is durable.
void NameBatch(std::vector<PendingFile>& batch) {
  std::vector<StagedFile*> staged;
  std::vector<PendingFile*> owners;
  for (PendingFile& file : batch) {
    for (PendingWrite& write : file.writes) {
      for (StagedFile* f : {&write.backup, &write.output}) {
        if (!f->Staged()) continue;
        staged.push_back(f);
        owners.push_back(&file);
      }
    }
  }
  std::vector<IoError> errors;
  const std::vector<bool> flushed = FlushStagedFiles(staged, &errors);
  for (std::size_t k = 0; k < staged.size(); ++k) {
    if (flushed[k] || !Succeeded(owners[k]->result)) continue;
    PendingFile& file = *owners[k];
    const bool a_backup = std::any_of(file.writes.begin(), file.writes.end(),
                                      [&](const PendingWrite& w) { return staged[k] == &w.backup; });
    FailWrites(file, a_backup ? BackupFailure(errors[k]) : FileResult::WriteFailed, errors[k]);
  }
  for (PendingFile& file : batch) {
    for (PendingWrite& write : file.writes) {
      if (!Succeeded(file.result) || !write.backup.Staged()) continue;
      IoError error;
      if (write.backup.Commit(&error, StagedFile::FolderFlush::ByCaller)) {
        write.backedUp = true;
      } else {
        FailWrites(file, BackupFailure(error), error);
      }
    }
  }
  FlushNamedFolders(batch, true);
  for (PendingFile& file : batch) {
    for (PendingWrite& write : file.writes) {
      if (!Succeeded(file.result) || !write.output.Staged()) continue;
      IoError error;
      if (write.output.Commit(&error, StagedFile::FolderFlush::ByCaller)) {
        write.named = true;
      } else {
        file.result.status = FileResult::WriteFailed;
        file.conversion.why = FailureReason::OfIo(error);
      }
    }
    if (!Succeeded(file.result)) {
      for (PendingWrite& write : file.writes) write.output.Discard();
    }
  }
  FlushNamedFolders(batch, false);
  for (PendingFile& file : batch) Settle(file);
}

}  // namespace

std::u16string ImageFileBeside(const std::u16string& name, const std::u16string& imageName) {
  return ReplaceFileExt(FileNameOf(name), u"") + u"_" + imageName;
}

const char* StatusName(FileResult::Status status) {
  switch (status) {
    case FileResult::Unchanged:
      return "unchanged";
    case FileResult::Converted:
      return "converted";
    case FileResult::WouldConvert:
      return "would convert";
    case FileResult::Unsupported:
      return "unsupported";
    case FileResult::ReadFailed:
      return "unreadable";
    case FileResult::WriteFailed:
      return "not written";
    case FileResult::BackupFailed:
      return "not backed up";
  }
  return "";
}

std::u16string ChooseBackupPath(const std::u16string& dst, const std::set<std::u16string>& taken) {
  auto free = [&](const std::u16string& path) { return taken.count(TextToUpper(path)) == 0; };
  // A drawing's backup has Jw_cad's own name (Plan.jww -> Plan.BAK); any other file's is
  // its whole name + ".BAK", so that files of one stem never share a backup, in this run
  // or a later one. A drawing whose stem ends like one of the kinds takes the whole name
  // too: Plan.jws.jww must not take Plan.jws's.
  const std::u16string name = FileNameOf(dst);
  const std::u16string stem = ReplaceFileExt(name, u"");
  const std::u16string stem_ext = FileExtLower(stem).value_or(u"");
  const bool drawing = FileExtLower(name).value_or(u"") == u".jww" && !IsSupported(stem_ext);
  if (drawing && free(ReplaceFileExt(dst, u".BAK"))) return ReplaceFileExt(dst, u".BAK");
  const std::u16string whole = dst + u".BAK";
  if (free(whole)) return whole;
  for (int n = 2;; ++n) {
    std::u16string numbered = dst + u"(" + IntToText(n) + u").BAK";
    if (free(numbered)) return numbered;
  }
}

bool IsSameFolder(const std::u16string& a, const std::u16string& b) {
  return TextToUpper(a) == TextToUpper(b) || platform::IsSameFolderOnDisk(a, b);
}

bool CopyFileWithTimes(const std::u16string& src, const std::u16string& dst, IoError* error) {
  StagedFile staged;
  return StageCopy(src, dst, staged, StagedFile::Flush::Now, error) && staged.Commit(error);
}

RunReport RunConversion(const RunRequest& request, ConverterSet& converters, const ConversionRules& rules, RunUi& ui) {
  return RunConversion(std::vector<RunRequest>{request}, converters, rules, ui);
}

RunReport RunConversion(const std::vector<RunRequest>& requests, ConverterSet& converters, const ConversionRules& rules,
                        RunUi& ui, const RunWorkers& workers) {
  RunReport report;
  if (!CheckRequests(requests, report, ui)) return report;
  // What a killed run staged in these folders is removed before this run stages its own.
  for (const RunRequest& request : requests) {
    if (!request.options.dryRun) RemoveLeftoversOfEndedRuns(request.destinationFolder);
  }

  std::vector<std::pair<const RunRequest*, const std::u16string*>> files;
  for (const RunRequest& request : requests) {
    for (const std::u16string& name : request.names) files.emplace_back(&request, &name);
  }
  const int total = static_cast<int>(files.size());
  // Workers convert and write a few files ahead; the loop below names them in turn.
  std::vector<ConverterSet> worker_converters;
  std::optional<OrderedPool<PreparedFile>> pool;
  if (workers.count > 1 && files.size() > 1 && workers.converters) {
    for (int w = 0; w < workers.count; ++w) worker_converters.push_back(workers.converters(w));
    pool.emplace(files.size(), workers.count, 2 * static_cast<std::size_t>(workers.count), [&](int w, std::size_t i) {
      return Prepare(*files[i].first, *files[i].second, worker_converters[static_cast<std::size_t>(w)], rules);
    });
  }
  NamePlan plan;
  for (const auto& [request, name] : files) {
    if (!request->destinationFolder.empty()) plan.Claim(JoinPath(request->destinationFolder, *name));
  }
  // Files are named in batches, so that a batch costs one flush of the disk.
  std::vector<PendingFile> batch;
  std::uint64_t batch_bytes = 0;
  std::vector<std::u16string> batch_destinations;  // upper-cased
  auto name_batch = [&] {
    if (batch.empty()) return;
    NameBatch(batch);
    for (PendingFile& file : batch) {
      FileResult& result = file.result;
      if (result.status == FileResult::Converted) {
        ++report.converted;
        report.backups += (result.backup.empty() ? 0 : 1) + static_cast<int>(result.imageBackups.size());
      } else if (result.status == FileResult::Unchanged) {
        ++report.unchanged;
      }
      report.files.push_back(std::move(result));
    }
    batch.clear();
    batch_destinations.clear();
    batch_bytes = 0;
  };
  for (int index = 0; index < total; ++index) {
    const RunRequest& request = *files[static_cast<std::size_t>(index)].first;
    const std::u16string& name = *files[static_cast<std::size_t>(index)].second;
    if (ui.CancelRequested()) {
      report.cancelled = true;
      break;
    }
    // A name the batch writes already must be there before this file looks at it: it is
    // then backed up, or found unchanged, as in a run that names every file in turn.
    std::u16string destination = TextToUpper(JoinPath(request.destinationFolder, name));
    if (std::find(batch_destinations.begin(), batch_destinations.end(), destination) != batch_destinations.end()) {
      name_batch();
    }
    batch_destinations.push_back(std::move(destination));
    ui.FileStarting(index, total, name);
    PendingFile& file = batch.emplace_back();
    file.result.name = name;
    file.dryRun = request.options.dryRun;
    // Staged first, so that an output equal to the destination file is known before that
    // file is backed up.
    PreparedFile prepared = pool ? pool->TakeNext() : Prepare(request, name, converters, rules);
    ConvertOne(request, name, prepared, ui, plan, file);
    for (const PendingWrite& write : file.writes) batch_bytes += write.output.Size() + write.backup.Size();
    if (batch.size() >= kBatchFiles || batch_bytes >= kBatchBytes) name_batch();
  }
  name_batch();
  pool.reset();
  ui.ShowStatus({RunStatus::Kind::Ended, {}, {}, report.converted});
  return report;
}

FileResult ConvertFileBytes(const std::u16string& name, ByteSpan source, ByteSink& out, ConverterSet& converters,
                            const ConversionRules& rules, const ConvertOptions& options,
                            std::vector<ImageBeside>* images) {
  FileResult result;
  result.name = name;
  const std::optional<std::u16string> kind = FileExtLower(name);
  if (!kind || HasInvalidPathChar(name)) {
    SetInvalidName(result);
    return result;
  }
  if (!IsSupported(*kind)) {
    SetUnsupported(result);
    return result;
  }
  Conversion conversion = ConvertSource(converters.Find(*kind), source, out, rules, options);
  TakeConversion(conversion, options, result);
  if (result.status == FileResult::Converted || result.status == FileResult::WouldConvert) {
    result.imagesSaved = NamesBeside(name, conversion.moves);
    if (images) *images = std::move(conversion.moves.imagesBeside);
  } else {
    SetCause(result, conversion.why);
  }
  return result;
}

}  // namespace stratomat
