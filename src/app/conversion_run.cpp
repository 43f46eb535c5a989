#include "app/conversion_run.h"

#include "util/file_io.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat {
namespace {

const std::u16string kSupported[] = {u".jww", u".jws", u".jwc", u".jwk"};

bool IsSupported(const std::u16string& ext) {
  for (const std::u16string& s : kSupported) {
    if (s == ext) return true;
  }
  return false;
}

std::u16string UnsupportedMessage(const std::u16string& name, const std::u16string& ext) {
  return u"このファイル拡張子（種類）の変換には対応していません。\r\nファイル名：" + name + u"\r\n" +
         u"　　拡張子：" + ext;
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

// The cause of a failure in both languages. The destination side names the folder, since
// that is what the user has to fix.
void SetCause(FileResult& result, const FailureReason& why) {
  bool destination = result.status == FileResult::WriteFailed || result.status == FileResult::BackupFailed;
  if (destination && why.kind == FailureReason::Kind::Io && why.io.kind == IoErrorKind::NoAccess) {
    result.reason = "cannot write into the destination folder (no permission; choose another folder or change "
                    "its access rights)";
    result.cause = u"保存先フォルダに書き込めません";
    return;
  }
  result.reason = DescribeFailure(why);
  result.cause = DescribeFailureJa(why);
}

FailureReason IoFailure(const IoError& error) {
  FailureReason why;
  why.kind = FailureReason::Kind::Io;
  why.io = error;
  return why;
}

// ConvertFile: one file of a supported kind, with the progress text around it.
void ConvertFile(const std::u16string& src, const std::u16string& dst, const std::u16string& ext,
                 ConverterSet& converters, const ConversionRules& rules, RunUi& ui, FileResult& result) {
  ui.SetStatusText(u"ファイル「" + DisplayPathText(src) + u"」→「" + DisplayPathText(dst) + u"」変換中です。");
  FailureReason why;
  FileConverter* converter = converters.Find(ext);
  result.status = FileResult::ReadFailed;
  if (converter == nullptr) {
    why = FailureReason::Of(FailureReason::Kind::WrongKind, "no converter for this kind");
  } else if (converter->Check(src, &why)) {
    switch (converter->Convert(src, dst, rules, &why)) {
      case ConvertOutcome::Written:
        result.status = FileResult::Converted;
        break;
      case ConvertOutcome::ReadFailed:
        result.status = FileResult::ReadFailed;
        break;
      case ConvertOutcome::WriteFailed:
        result.status = FileResult::WriteFailed;
        break;
    }
  }
  if (result.status != FileResult::Converted) SetCause(result, why);
  ui.SetStatusText(u"");
}

bool Refuse(RunReport& report, RunUi& ui, const char16_t* message) {
  ui.ShowMessage(message);
  ui.FocusDestinationButton();
  report.refused = true;
  return false;
}

// The checks that come before any file is touched.
bool CheckRequests(const std::vector<RunRequest>& requests, RunReport& report, RunUi& ui) {
  for (const RunRequest& request : requests) {
    if (request.destinationFolder.empty()) return Refuse(report, ui, u"保存先フォルダを指示して下さい。");
  }
  for (const RunRequest& request : requests) {
    if (!FolderExistsAt(request.destinationFolder)) return Refuse(report, ui, u"保存先フォルダが存在しません。");
  }
  for (const RunRequest& request : requests) {
    if (IsSameFolder(request.sourceFolder, request.destinationFolder)) {
      return Refuse(report, ui, u"保存先フォルダは参照フォルダと同じにしないで下さい。");
    }
  }
  return true;
}

// One selected file: kind, backup, conversion.
void ConvertOne(const RunRequest& request, const std::u16string& name, ConverterSet& converters,
                const ConversionRules& rules, RunUi& ui, std::vector<std::u16string>& backups_taken,
                FileResult& result) {
  const std::u16string src = JoinPath(request.sourceFolder, name);
  const std::u16string dst = JoinPath(request.destinationFolder, name);
  std::u16string ext;
  try {
    ext = FileExtLower(name);
  } catch (const InvalidPathError&) {
    result.status = FileResult::ReadFailed;
    SetCause(result, IoFailure({IoErrorKind::InvalidName, "invalid file name"}));
    return;
  }
  if (FolderExistsAt(src)) {
    result.status = FileResult::ReadFailed;
    SetCause(result, IoFailure({IoErrorKind::NotAFile, "a folder"}));
    return;
  }
  if (!IsSupported(ext)) {
    if (!request.summaryByCaller) ui.ShowMessage(UnsupportedMessage(DisplayPathText(name), ext));
    result.status = FileResult::Unsupported;
    result.reason = "unsupported kind (only .jww, .jws, .jwc and .jwk files are converted)";
    result.cause = CategoryText(FileResult::Unsupported);
    return;
  }
  if (FolderExistsAt(dst)) {
    result.status = FileResult::WriteFailed;
    SetCause(result, IoFailure({IoErrorKind::NotAFile, "a folder has that name"}));
    return;
  }
  if (FileExistsAt(dst)) {
    // Without its backup the earlier file must not be replaced.
    std::u16string backup = ChooseBackupPath(dst, backups_taken);
    IoError error;
    if (!CopyFileWithTimes(dst, backup, &error)) {
      // A folder that takes no file at all is a write failure, not one of the backup.
      result.status = error.kind == IoErrorKind::NoAccess ? FileResult::WriteFailed : FileResult::BackupFailed;
      SetCause(result, IoFailure(error));
      return;
    }
    backups_taken.push_back(TextToUpper(backup));
    result.backup = backup;
  }
  ConvertFile(src, dst, ext, converters, rules, ui, result);
  if (result.status == FileResult::Converted) result.output = dst;
}

}  // namespace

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
  platform::NativeFile in;
  if (!in.OpenForReading(src)) {
    if (error) *error = in.LastError();
    return false;
  }
  bool read_failed = false;
  bool copied = ReplaceFileDurably(
      dst,
      [&](ByteWriter& out) {
        std::uint8_t buffer[4096];
        while (true) {
          std::int64_t n = in.Read(buffer, sizeof buffer);
          if (n < 0) {
            read_failed = true;
            throw WriteError("read failed", in.LastError());
          }
          if (n == 0) break;
          out.PutBytes(buffer, static_cast<std::size_t>(n));
        }
      },
      error, src);
  if (read_failed && error) *error = in.LastError();
  return copied;
}

RunReport RunConversion(const RunRequest& request, ConverterSet& converters, const ConversionRules& rules,
                        RunUi& ui) {
  return RunConversion(std::vector<RunRequest>{request}, converters, rules, ui);
}

RunReport RunConversion(const std::vector<RunRequest>& requests, ConverterSet& converters,
                        const ConversionRules& rules, RunUi& ui) {
  RunReport report;
  if (!CheckRequests(requests, report, ui)) return report;
  const bool summary_by_caller = !requests.empty() && requests.front().summaryByCaller;

  int total = 0;
  for (const RunRequest& request : requests) total += static_cast<int>(request.names.size());
  std::vector<std::u16string> backups_taken;
  std::u16string failures;
  int index = 0;
  for (const RunRequest& request : requests) {
    for (const std::u16string& name : request.names) {
      if (ui.CancelRequested()) {
        report.cancelled = true;
        break;
      }
      ui.FileStarting(index++, total, name);
      FileResult result;
      result.name = name;
      ConvertOne(request, name, converters, rules, ui, backups_taken, result);
      if (!result.backup.empty()) ++report.backups;
      if (result.status == FileResult::Converted) {
        ++report.converted;
      } else if (result.status != FileResult::Unsupported) {
        failures += u"\r\nファイル名：" + DisplayPathText(name) + u"（" + CategoryText(result.status) + u"：" +
                    result.cause + u"）";
      }
      report.files.push_back(result);
    }
    if (report.cancelled) break;
  }
  ui.SetStatusText(IntToText(report.converted) + u"個のファイルを変換しました。");
  if (!failures.empty() && !summary_by_caller) ui.ShowMessage(u"変換できなかったファイルがあります。" + failures);
  return report;
}

}  // namespace stratomat
