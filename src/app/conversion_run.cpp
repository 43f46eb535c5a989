#include "app/conversion_run.h"

#include <algorithm>
#include <optional>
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

std::u16string DestinationNotWritableJa(const IoError& error) {
  return u"保存先フォルダに書き込めません（" + IoErrorTextJa(error) + u"）。";
}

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

std::u16string UnsupportedMessage(const std::u16string& name, const std::u16string& ext) {
  return u"このファイル拡張子（種類）の変換には対応していません。\r\nファイル名：" + name + u"\r\n" + u"　　拡張子：" +
         ext;
}

// What the run says of a file of a kind it does not convert.
void SetUnsupported(FileResult& result) {
  result.status = FileResult::Unsupported;
  result.reason = "unsupported kind (only .jww, .jws, .jwc and .jwk files are converted)";
  result.cause = CategoryText(FileResult::Unsupported);
}

// The cause of a failure in both languages. The destination side names the folder, since
// that is what the user has to fix.
void SetCause(FileResult& result, const FailureReason& why) {
  bool destination = result.status == FileResult::WriteFailed || result.status == FileResult::BackupFailed;
  if (destination && why.kind == FailureReason::Kind::Io && why.io.kind == IoErrorKind::NoAccess) {
    result.reason =
        "cannot write into the destination folder (no permission, or a read-only disk; choose another "
        "folder or change its access rights)";
    result.cause = u"保存先フォルダに書き込めません";
    return;
  }
  result.reason = DescribeFailure(why);
  result.cause = DescribeFailureJa(why);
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

// Saves the images a drawing could not hold beside its output dst. A drawing is never
// left without them: should one not be saved, the drawing goes too and the file fails.
void SaveImagesBeside(FileResult& result, const std::u16string& dst, const std::vector<ImageBeside>& images,
                      FailureReason& why) {
  for (const ImageBeside& image : images) {
    const std::u16string name = ImageFileBeside(result.name, image.name);
    if (result.status == FileResult::Converted) {
      IoError error;
      const std::u16string folder = dst.substr(0, dst.size() - FileNameOf(dst).size());
      const bool saved =
          IsPlainFileName(name) &&
          ReplaceFileDurably(
              folder + name, [&](ByteWriter& out) { out.PutBytes(image.data.data(), image.data.size()); }, &error);
      if (!saved) {
        for (const std::u16string& done : result.imagesSaved) DeleteFileSafe(folder + done);
        result.imagesSaved.clear();
        result.status = FileResult::WriteFailed;
        why = FailureReason::OfIo(error);
        why.text = "bound image " + TextToUtf8(image.name);
        return;
      }
    }
    result.imagesSaved.push_back(name);
  }
}

// After a failed write dst must be as it was: a file that took its name anyway (its
// images could not be saved, or the name could not be made durable) goes again, and
// the earlier file comes back from its backup; where it cannot, the cause says where it is.
void PutBackEarlier(const std::u16string& dst, FileResult& result) {
  if (result.backup.empty()) {
    DeleteFileSafe(dst);
  } else if (!SameFileBytes(result.backup, dst) && !CopyFileWithTimes(result.backup, dst)) {
    result.reason += "; the earlier file is kept as " + TextToUtf8(DisplayPathText(FileNameOf(result.backup)));
    result.cause += u"（元のファイルは" + DisplayPathText(FileNameOf(result.backup)) + u"に残っています）";
  }
}

// A file read and converted ahead of naming it: unless in a dry run, its bytes are
// staged beside its destination, ready to take the destination's name.
struct PreparedFile {
  Conversion conversion;
  StagedFile staged;  // holds the whole output when the conversion was written
};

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
  if (request.options.dryRun) {
    NoSink nothing;
    p.conversion = ConvertSource(converter, source, nothing, rules, request.options);
    return p;
  }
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

// A file whose checks are done, waiting for its batch to be flushed and named: its
// output and the backup of the earlier destination file are staged, not yet on disk.
struct PendingFile {
  FileResult result;
  std::u16string dst;
  Conversion conversion;
  StagedFile output;  // staged when the file is to be written
  StagedFile backup;  // staged when an earlier destination file is to be kept
  std::u16string backupFolder;
  bool dryRun = false;
  bool converting = false;  // it passed the run's checks; Settle has the last word
  bool named = false;       // the output took the destination's name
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

// After its batch is named: the images beside a converted file, and the cause of a
// failed one, whose destination is put back as it was.
void Settle(PendingFile& file) {
  FileResult& result = file.result;
  if (!file.converting) return;
  if (result.status == FileResult::Converted || result.status == FileResult::WouldConvert) {
    SaveImagesBeside(result, file.dst, file.conversion.moves.imagesBeside, file.conversion.why);
  }
  if (result.status != FileResult::Converted && result.status != FileResult::WouldConvert) {
    SetCause(result, file.conversion.why);
  }
  if (result.status == FileResult::WriteFailed && file.named) PutBackEarlier(file.dst, result);
  if (result.status == FileResult::Converted || result.status == FileResult::WouldConvert) result.output = file.dst;
}

// ConvertFile: one file of a supported kind, with the progress text around it. The file
// prepared for it is left staged, to take the destination's name with its batch.
void ConvertFile(const std::u16string& src, PreparedFile& prepared, const ConvertOptions& options, RunUi& ui,
                 PendingFile& file) {
  ui.SetStatusText(u"ファイル「" + DisplayPathText(src) + u"」→「" + DisplayPathText(file.dst) + u"」変換中です。");
  file.converting = true;
  file.conversion = std::move(prepared.conversion);
  TakeConversion(file.conversion, options, file.result);
  if (file.result.status == FileResult::Converted) {
    file.output = std::move(prepared.staged);
    if (!file.output.Staged()) {
      file.result.status = FileResult::WriteFailed;
      file.conversion.why = FailureReason::OfIo({IoErrorKind::Other, "nothing staged"});
    }
  }
  ui.SetStatusText(u"");
}

bool Refuse(RunReport& report, RunUi& ui, const std::u16string& message) {
  ui.ShowMessage(message);
  ui.DestinationRefused();
  report.refused = true;
  return false;
}

std::u16string FolderLine(const std::u16string& folder) { return u"\r\nフォルダ：" + DisplayPathText(folder); }

// The checks that come before any file is touched.
bool CheckRequests(const std::vector<RunRequest>& requests, RunReport& report, RunUi& ui) {
  const bool anywhere = std::all_of(requests.begin(), requests.end(), [](const RunRequest& r) {
    return r.options.dryRun && r.destinationFolder.empty();
  });
  if (anywhere) return true;
  for (const RunRequest& request : requests) {
    if (request.destinationFolder.empty()) return Refuse(report, ui, u"保存先フォルダを指示して下さい。");
  }
  for (const RunRequest& request : requests) {
    if (!FolderExistsAt(request.destinationFolder)) {
      return Refuse(report, ui, kNoDestinationFolderJa + FolderLine(request.destinationFolder));
    }
  }
  for (const RunRequest& request : requests) {
    if (IsSameFolder(request.sourceFolder, request.destinationFolder)) {
      return Refuse(report, ui, kDestinationIsSourceJa);
    }
  }
  // Once for the run, not once per file: a read-only folder would fail every file alike.
  for (const RunRequest& request : requests) {
    IoError error;
    if (!request.options.dryRun && !CanCreateFileIn(request.destinationFolder, &error)) {
      return Refuse(
          report, ui,
          DestinationNotWritableJa(error) + FolderLine(request.destinationFolder) + u"\r\n" + kChooseWritableFolderJa);
    }
  }
  return true;
}

// Copies src onto a file staged at dst with src's times, its bytes on disk only with flush.
bool StageCopy(const std::u16string& src, const std::u16string& dst, StagedFile& staged, StagedFile::Flush flush,
               IoError* error) {
  platform::NativeFile in;
  if (!in.OpenForReading(src)) {
    if (error) *error = in.LastError();
    return false;
  }
  bool read_failed = false;
  const bool copied = staged.Stage(
      dst,
      [&](ByteWriter& out) {
        std::uint8_t buffer[65536];
        while (true) {
          const std::int64_t n = in.Read(buffer, sizeof buffer);
          if (n < 0) {
            read_failed = true;
            throw WriteError("read failed", in.LastError());
          }
          if (n == 0) break;
          out.PutBytes(buffer, static_cast<std::size_t>(n));
        }
      },
      error, src, flush);
  if (read_failed && error) *error = in.LastError();
  return copied;
}

// One selected file: kind, backup, conversion, up to the moment its batch is flushed and
// named. prepared holds its conversion when it was staged beside the destination ahead
// of this.
void ConvertOne(const RunRequest& request, const std::u16string& name, PreparedFile& prepared, RunUi& ui,
                std::vector<std::u16string>& backups_taken, PendingFile& file) {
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
    if (!request.summaryByCaller) ui.ShowMessage(UnsupportedMessage(DisplayPathText(name), ext));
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
    result.reason = "the destination file is read-only (clear its read-only attribute, or choose another folder)";
    result.cause = u"保存先のファイルが読み取り専用です";
    return;
  }
  // A drawing with images saved beside it is written whole again, images included.
  if (!dry && prepared.conversion.moves.imagesBeside.empty() && FileExistsAt(dst) && prepared.staged.SameBytesAt(dst)) {
    result.status = FileResult::Unchanged;
    result.version = prepared.conversion.moves.version;
    result.moves = prepared.conversion.moves.moves;
    result.warnings = prepared.conversion.moves.warnings;
    result.dropped = prepared.conversion.moves.dropped;
    result.nameMatches = prepared.conversion.moves.nameMatches;
    result.output = dst;
    return;
  }
  file.dst = dst;
  if (!dst.empty() && FileExistsAt(dst)) {
    // Without its backup the earlier file must not be replaced.
    std::u16string backup = ChooseBackupPath(dst, backups_taken);
    IoError error;
    if (!dry && !StageCopy(dst, backup, file.backup, StagedFile::Flush::Later, &error)) {
      // A folder that takes no file at all is a write failure, not one of the backup.
      result.status = error.kind == IoErrorKind::NoAccess ? FileResult::WriteFailed : FileResult::BackupFailed;
      SetCause(result, FailureReason::OfIo(error));
      return;
    }
    backups_taken.push_back(TextToUpper(backup));
    result.backup = backup;
    file.backupFolder = request.destinationFolder;
  }
  ConvertFile(src, prepared, request.options, ui, file);
}

// Flushes folder after a batch named files in it; once more should that fail, since a
// failure here would otherwise fail every file of the batch. The error when both fail.
bool FlushFolderOfBatch(const std::u16string& folder, IoError* error) {
  return FlushFolder(folder, error) || FlushFolder(folder, error);
}

void AddOnce(std::vector<std::u16string>& folders, const std::u16string& folder) {
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

// A batch of pending files onto the disk with one flush: every staged output and backup
// flushed together, then the backups named and their folders flushed, then the outputs
// named and their folders flushed, each in list order. Whatever happens in between, each
// destination file is as it was or converted, and never replaced before its backup is
// durable.
void NameBatch(std::vector<PendingFile>& batch) {
  std::vector<StagedFile*> staged;
  std::vector<PendingFile*> owners;
  for (PendingFile& file : batch) {
    for (StagedFile* f : {&file.backup, &file.output}) {
      if (!f->Staged()) continue;
      staged.push_back(f);
      owners.push_back(&file);
    }
  }
  std::vector<IoError> errors;
  const std::vector<bool> flushed = FlushStagedFiles(staged, &errors);
  for (std::size_t k = 0; k < staged.size(); ++k) {
    if (flushed[k]) continue;
    PendingFile& file = *owners[k];
    if (staged[k] == &file.backup) {
      // As when the backup could not be copied: the earlier file stays as it was.
      file.result.status = errors[k].kind == IoErrorKind::NoAccess ? FileResult::WriteFailed : FileResult::BackupFailed;
      file.result.backup.clear();
      file.output.Discard();
    } else if (file.result.status == FileResult::Converted) {
      file.result.status = FileResult::WriteFailed;
    }
    file.conversion.why = FailureReason::OfIo(errors[k]);
  }
  std::vector<std::u16string> folders;
  for (PendingFile& file : batch) {
    if (!file.backup.Staged()) continue;
    IoError error;
    if (file.backup.Commit(&error, StagedFile::FolderFlush::ByCaller)) {
      AddOnce(folders, file.backupFolder);
      continue;
    }
    file.result.status = error.kind == IoErrorKind::NoAccess ? FileResult::WriteFailed : FileResult::BackupFailed;
    file.result.backup.clear();
    file.conversion.why = FailureReason::OfIo(error);
    file.output.Discard();
  }
  for (const std::u16string& folder : folders) {
    IoError error;
    if (FlushFolderOfBatch(folder, &error)) continue;
    for (PendingFile& file : batch) {
      if (file.backupFolder != folder || file.result.backup.empty()) continue;
      file.result.status = FileResult::BackupFailed;
      file.result.backup.clear();
      file.conversion.why = FailureReason::OfIo(error);
      file.output.Discard();
    }
  }
  folders.clear();
  std::vector<PendingFile*> named;
  for (PendingFile& file : batch) {
    if (!file.output.Staged()) continue;
    IoError error;
    if (file.output.Commit(&error, StagedFile::FolderFlush::ByCaller)) {
      file.named = true;
      AddOnce(folders, file.dst.substr(0, file.dst.size() - FileNameOf(file.dst).size()));
      named.push_back(&file);
    } else {
      file.result.status = FileResult::WriteFailed;
      file.conversion.why = FailureReason::OfIo(error);
    }
  }
  for (const std::u16string& folder : folders) {
    IoError error;
    if (FlushFolderOfBatch(folder, &error)) continue;
    for (PendingFile* file : named) {
      if (file->dst.compare(0, folder.size(), folder) != 0 || file->result.status != FileResult::Converted) continue;
      file->result.status = FileResult::WriteFailed;
      file->conversion.why = FailureReason::OfIo(error);
    }
  }
  for (PendingFile& file : batch) Settle(file);
}

}  // namespace

std::u16string ImageFileBeside(const std::u16string& name, const std::u16string& imageName) {
  return ReplaceFileExt(FileNameOf(name), u"") + u"_" + imageName;
}

const char16_t* CategoryText(FileResult::Status status) {
  switch (status) {
    case FileResult::WriteFailed:
      return u"書き込みできません";
    case FileResult::BackupFailed:
      return u"バックアップできません";
    case FileResult::Unsupported:
      return u"対応していない種類です";
    default:
      return u"読み込みできません";
  }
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

std::u16string ChooseBackupPath(const std::u16string& dst, const std::vector<std::u16string>& taken) {
  auto free = [&](const std::u16string& path) {
    for (const std::u16string& t : taken) {
      if (t == TextToUpper(path)) return false;
    }
    return true;
  };
  std::u16string first = ReplaceFileExt(dst, u".BAK");
  if (free(first)) return first;
  std::u16string whole = dst + u".BAK";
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
  const bool summary_by_caller = !requests.empty() && requests.front().summaryByCaller;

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
  std::vector<std::u16string> backups_taken;
  std::u16string failures;
  // Files are named in batches, so that a batch costs one flush of the disk.
  std::vector<PendingFile> batch;
  std::uint64_t batch_bytes = 0;
  std::vector<std::u16string> batch_destinations;  // upper-cased
  auto name_batch = [&] {
    if (batch.empty()) return;
    NameBatch(batch);
    for (PendingFile& file : batch) {
      FileResult& result = file.result;
      if (!result.backup.empty() && !file.dryRun) ++report.backups;
      if (result.status == FileResult::Converted) {
        ++report.converted;
      } else if (result.status == FileResult::Unchanged) {
        ++report.unchanged;
      } else if (result.status != FileResult::Unsupported && result.status != FileResult::WouldConvert) {
        failures += u"\r\nファイル名：" + DisplayPathText(result.name) + u"（" + CategoryText(result.status) + u"：" +
                    result.cause + u"）";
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
    ConvertOne(request, name, prepared, ui, backups_taken, file);
    batch_bytes += file.output.Size() + file.backup.Size();
    if (batch.size() >= kBatchFiles || batch_bytes >= kBatchBytes) name_batch();
  }
  name_batch();
  pool.reset();
  ui.SetStatusText(IntToText(report.converted) + u"個のファイルを変換しました。");
  if (!failures.empty() && !summary_by_caller) ui.ShowMessage(u"変換できなかったファイルがあります。" + failures);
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
    for (const ImageBeside& image : conversion.moves.imagesBeside) {
      result.imagesSaved.push_back(ImageFileBeside(name, image.name));
    }
    if (images) *images = std::move(conversion.moves.imagesBeside);
  } else {
    SetCause(result, conversion.why);
  }
  return result;
}

}  // namespace stratomat
