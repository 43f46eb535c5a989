#include "util/io_error.h"

namespace stratomat {

std::string IoErrorText(const IoError& error) {
  switch (error.kind) {
    case IoErrorKind::None:
      return "no error";
    case IoErrorKind::NotFound:
      return "not found";
    case IoErrorKind::NotAFile:
      return "not a file (a folder or device has that name)";
    case IoErrorKind::NoAccess:
      return "no permission, or a read-only disk (check the access rights, or choose a disk that can be written)";
    case IoErrorKind::InUse:
      return "the file is in use by another program; close it there and try again";
    case IoErrorKind::DiskFull:
      return "the disk is full (free some space and try again)";
    case IoErrorKind::Exists:
      return "the name is already taken";
    case IoErrorKind::InvalidName:
      return "the name is not valid on this file system";
    case IoErrorKind::OutOfMemory:
      return "not enough memory";
    case IoErrorKind::TooLarge:
      return error.detail.empty() ? "too large" : error.detail;
    case IoErrorKind::Other:
      break;
  }
  return error.detail.empty() ? "input/output error" : error.detail;
}

std::u16string IoErrorTextJa(const IoError& error) {
  switch (error.kind) {
    case IoErrorKind::None:
      return u"";
    case IoErrorKind::NotFound:
      return u"ファイルが見つかりません";
    case IoErrorKind::NotAFile:
      return u"ファイルではありません（同じ名前のフォルダがあります）";
    case IoErrorKind::NoAccess:
      return u"アクセス権がないか、読み取り専用のディスクです";
    case IoErrorKind::InUse:
      return u"ファイルが他のプログラムで使われています。そのプログラムで閉じてから、もう一度変換して下さい";
    case IoErrorKind::DiskFull:
      return u"ディスクの空きが足りません";
    case IoErrorKind::Exists:
      return u"同じ名前のファイルがあります";
    case IoErrorKind::InvalidName:
      return u"ファイル名が正しくありません";
    case IoErrorKind::OutOfMemory:
      return u"メモリが足りません";
    case IoErrorKind::TooLarge:
      return u"ファイルが大きすぎます";
    case IoErrorKind::Other:
      break;
  }
  return u"入出力エラーです";
}

}  // namespace stratomat
