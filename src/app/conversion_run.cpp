#include "app/conversion_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "util/paths.h"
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

constexpr const char16_t* kUnsupportedCause = u"このファイル拡張子（種類）の変換には対応していません。";

std::u16string UnsupportedMessage(const std::u16string& name, const std::u16string& ext) {
  return std::u16string(kUnsupportedCause) + u"\r\nファイル名：" + name + u"\r\n" + u"　　拡張子：" + ext;
}

const char16_t* ReasonText(FileResult::Status status) {
  switch (status) {
    case FileResult::WriteFailed:
      return u"書き込みできません";
    case FileResult::BackupFailed:
      return u"バックアップできません";
    default:
      return u"読み込みできません";
  }
}

// ConvertFile: one file of a supported kind, with the progress text around it.
FileResult::Status ConvertFile(const std::u16string& src, const std::u16string& dst, const std::u16string& ext,
                               ConverterSet& converters, const ConversionRules& rules, RunUi& ui,
                               std::string* reason) {
  ui.SetStatusText(u"ファイル「" + src + u"」→「" + dst + u"」変換中です。");
  FileResult::Status status = FileResult::ReadFailed;
  FileConverter* converter = converters.Find(ext);
  if (converter == nullptr) {
    *reason = "no converter for this kind";
  } else if (!converter->Check(src)) {
    *reason = "not a file of its kind";
  } else {
    switch (converter->Convert(src, dst, rules, reason)) {
      case ConvertOutcome::Written:
        status = FileResult::Converted;
        break;
      case ConvertOutcome::ReadFailed:
        status = FileResult::ReadFailed;
        break;
      case ConvertOutcome::WriteFailed:
        status = FileResult::WriteFailed;
        if (FileExistsAt(dst)) DeleteFileSafe(dst);
        break;
    }
  }
  ui.SetStatusText(u"");
  return status;
}

}  // namespace

bool IsSameFolder(const std::u16string& a, const std::u16string& b) {
  if (TextToUpper(a) == TextToUpper(b)) return true;
  struct stat sa, sb;
  if (stat(TextToUtf8(a).c_str(), &sa) != 0 || stat(TextToUtf8(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CopyFileWithTimes(const std::u16string& src, const std::u16string& dst) {
  std::string from = TextToUtf8(src);
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  // The copy goes to a temporary name and replaces dst only when complete, so a
  // failure never costs an earlier backup.
  std::string to = TextToUtf8(dst);
  std::string temp = to + ".stratomat-tmp";
  int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = out >= 0;
  char buffer[4096];
  while (ok) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ssize_t done = 0;
    while (ok && done < n) {
      ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else done += w;
    }
  }
  ::close(in);
  if (out >= 0) {
    struct timespec ts[2] = {st.st_atim, st.st_mtim};
    if (ok && ::futimens(out, ts) != 0) ok = false;
    if (::close(out) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), to.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temp.c_str());
  }
  return ok;
}

RunReport RunConversion(const RunRequest& request, ConverterSet& converters, const ConversionRules& rules,
                        RunUi& ui) {
  RunReport report;
  const std::u16string& source = request.sourceFolder;
  const std::u16string& destination = request.destinationFolder;
  if (destination.empty()) {
    ui.ShowMessage(u"保存先フォルダを指示して下さい。");
    ui.FocusDestinationButton();
    report.refused = true;
    return report;
  }
  if (!FolderExistsAt(destination)) {
    ui.ShowMessage(u"保存先フォルダが存在しません。");
    ui.FocusDestinationButton();
    report.refused = true;
    return report;
  }
  if (IsSameFolder(source, destination)) {
    ui.ShowMessage(u"保存先フォルダは参照フォルダと同じにしないで下さい。");
    ui.FocusDestinationButton();
    report.refused = true;
    return report;
  }

  std::u16string failures;
  const int total = static_cast<int>(request.names.size());
  for (int index = 0; index < total; ++index) {
    if (ui.CancelRequested()) {
      report.cancelled = true;
      break;
    }
    const std::u16string& name = request.names[static_cast<std::size_t>(index)];
    ui.FileStarting(index, total, name);
    FileResult result;
    result.name = name;
    std::u16string ext;
    bool valid_name = true;
    try {
      ext = FileExtLower(name);
    } catch (const InvalidPathError&) {
      valid_name = false;
    }
    if (valid_name && !IsSupported(ext)) {
      if (!request.summaryByCaller) ui.ShowMessage(UnsupportedMessage(name, ext));
      result.status = FileResult::Unsupported;
      result.cause = kUnsupportedCause;
      report.files.push_back(result);
      continue;
    }
    const std::u16string dst = JoinPath(destination, name);
    if (!valid_name) {
      result.status = FileResult::ReadFailed;
      result.reason = "invalid file name";
    } else if (FileExistsAt(dst) && !CopyFileWithTimes(dst, ReplaceFileExt(dst, u".BAK"))) {
      // Without its backup the earlier file must not be replaced.
      result.status = FileResult::BackupFailed;
      result.reason = "backup failed";
    } else {
      if (FileExistsAt(dst)) result.backup = ReplaceFileExt(dst, u".BAK");
      result.status = ConvertFile(JoinPath(source, name), dst, ext, converters, rules, ui, &result.reason);
    }
    if (!result.backup.empty()) ++report.backups;
    if (result.status == FileResult::Converted) {
      result.output = dst;
      ++report.converted;
    } else {
      result.cause = ReasonText(result.status);
      failures += u"\r\nファイル名：" + name + u"（" + result.cause + u"）";
    }
    report.files.push_back(result);
  }
  ui.SetStatusText(IntToText(report.converted) + u"個のファイルを変換しました。");
  if (!failures.empty() && !request.summaryByCaller) ui.ShowMessage(u"変換できなかったファイルがあります。" + failures);
  return report;
}

}  // namespace stratomat
