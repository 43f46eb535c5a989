#include "util/format_error.h"

#include "util/text.h"

namespace stratomat {

std::string DescribeFailure(const FailureReason& f) {
  using Kind = FailureReason::Kind;
  std::string at = " at byte " + std::to_string(f.offset);
  switch (f.kind) {
    case Kind::None:
      return f.text.empty() ? "unknown error" : f.text;
    case Kind::Io:
      return f.text.empty() ? IoErrorText(f.io) : f.text + ": " + IoErrorText(f.io);
    case Kind::Empty:
      return "the file is empty (0 bytes)";
    case Kind::WrongKind:
      return "not a file of this kind, or of a version this program reads (" + f.text + ")";
    case Kind::Truncated:
      return "the file ends early" + at + " (it may have been cut off while copying; use the original file)";
    case Kind::Damaged:
      return "the file is damaged" + at + " (" + f.text + ")";
    case Kind::Unwritable:
      return "the drawing holds a value this format cannot store (" + f.text + ")";
    case Kind::ImagesUnheld:
      return "version " + f.text + " cannot hold the " + std::to_string(f.count) + " bound image" +
             (f.count == 1 ? "" : "s") + " of this drawing";
    case Kind::OutOfMemory:
      return "not enough memory to read the file";
  }
  return f.text;
}

std::u16string DescribeFailureJa(const FailureReason& f) {
  using Kind = FailureReason::Kind;
  switch (f.kind) {
    case Kind::None:
      return u"原因不明のエラーです";
    case Kind::Io:
      return IoErrorTextJa(f.io);
    case Kind::Empty:
      return u"空のファイルです（0バイト）";
    case Kind::WrongKind:
      return u"この種類のファイルではないか、対応していないバージョンです";
    case Kind::Truncated:
      return u"ファイルの途中で切れています" +
             (f.offset > 0 ? u"（" + Utf8ToText(std::to_string(f.offset)) + u"バイトで終わっています）" : u"");
    case Kind::Damaged:
      return u"ファイルが壊れています（" + Utf8ToText(std::to_string(f.offset)) + u"バイト目）";
    case Kind::Unwritable:
      return u"この形式で保存できない値があります";
    case Kind::ImagesUnheld:
      return u"バージョン" + Utf8ToText(f.text) + u"の図面には、この図面の同梱画像" +
             Utf8ToText(std::to_string(f.count)) + u"個を入れられません";
    case Kind::OutOfMemory:
      return u"メモリが足りません";
  }
  return u"";
}

}  // namespace stratomat
