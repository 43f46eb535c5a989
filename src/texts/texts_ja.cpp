/*
 * Builds the Japanese texts the window and the command line show: I/O errors, file failures, run
 * refusals and progress, per-file results, settings and rules messages, and name listings.
 * IoErrorText and FailureText are the bottom layer. CauseText, SummaryFailureText, the refusal
 * texts and DamagedSettingsText build on them, and NotConvertedWord joins a status category with a
 * cause. Rule values and mode captions come from RuleValueText and ModeCaption, and some fixed
 * sentences come from constants such as kNoDestinationFolder, so they read the same everywhere
 * they are used. The functions keep no state of their own.
 */
#include "texts/texts_ja.h"

#include "rules/conversion_rules.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat::ja {

namespace {

// Starts with a CRLF line break, so the folder always goes on its own line after the sentence
// before it.
std::u16string FolderLine(const std::u16string& folder) { return u"\r\nフォルダ：" + DisplayPathText(folder); }

// "保存先フォルダに書き込めません（cause）。"
std::u16string CannotWriteDestination(const IoError& error) {
  // The call is qualified so that it names this namespace's UTF-16 Japanese IoErrorText, not the
  // one the English side converts from UTF-8.
  return u"保存先フォルダに書き込めません（" + ja::IoErrorText(error) + u"）。";
}

// Masks to the low four bits like the English Digit, so any int stays inside the 16-character
// table: 18 gives "2".
std::u16string Digit(int value) { return std::u16string(1, u"0123456789ABCDEF"[value & 15]); }

}  // namespace

// None gives an empty text. Other, and any value not listed, falls out of the switch to the
// generic I/O error sentence.
std::u16string IoErrorText(const IoError& error) {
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

// Truncated adds the end offset only when it is positive, so offset 0 gives the bare sentence.
// Damaged always names the byte, and ImagesUnheld names the version text and the image count.
std::u16string FailureText(const FailureReason& f) {
  using Kind = FailureReason::Kind;
  switch (f.kind) {
    case Kind::None:
      return u"原因不明のエラーです";
    case Kind::Io:
      return ja::IoErrorText(f.io);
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
  // Reached only by a kind value outside the listed cases.
  return u"";
}

// DestinationMissing and DestinationNotWritable put the folder on its own line through FolderLine.
// The not-writable case then adds the advice to choose a writable folder on a further line.
std::u16string RunRefusalText(const RunRefusal& refusal) {
  switch (refusal.kind) {
    case RunRefusal::Kind::NoDestination:
      return u"保存先フォルダを指示して下さい。";
    case RunRefusal::Kind::DestinationMissing:
      return kNoDestinationFolder + FolderLine(refusal.folder);
    case RunRefusal::Kind::DestinationIsSource:
      return kDestinationIsSource;
    case RunRefusal::Kind::DestinationNotWritable:
      return CannotWriteDestination(refusal.error) + FolderLine(refusal.folder) + u"\r\n" + kChooseWritableFolder;
  }
  return u"";
}

// FileDone gives an empty text, while Ended reports the converted count, for example 3 gives
// "3個のファイルを変換しました。".
std::u16string RunStatusText(const RunStatus& status) {
  switch (status.kind) {
    case RunStatus::Kind::Converting:
      return u"ファイル「" + DisplayPathText(status.source) + u"」→「" + DisplayPathText(status.destination) +
             u"」変換中です。";
    case RunStatus::Kind::FileDone:
      return u"";
    case RunStatus::Kind::Ended:
      return IntToText(status.converted) + u"個のファイルを変換しました。";
  }
  return u"";
}

// The default covers ReadFailed and every other status without a case of its own, so such a status
// is worded as a read failure.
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

// Unsupported reuses the category phrase. NotConvertedWord then sees that cause equals the
// category and does not repeat it.
std::u16string CauseText(const FailureCause& cause) {
  using Kind = FailureCause::Kind;
  std::u16string text;
  switch (cause.kind) {
    case Kind::None:
      break;
    case Kind::Failure:
      text = FailureText(cause.failure);
      break;
    case Kind::Unsupported:
      text = CategoryText(FileResult::Unsupported);
      break;
    case Kind::DestinationNoAccess:
      text = u"保存先フォルダに書き込めません";
      break;
    case Kind::DestinationReadOnly:
      text = u"保存先のファイルが読み取り専用です";
      break;
    case Kind::ImageNameUnusable:
      text = u"同梱画像「" + DisplayPathText(cause.image) +
             u"」の名前はファイル名にできません（Jw_cad で画像の名前を変えて下さい）";
      break;
    case Kind::ImageNameTaken:
      text = u"同梱画像「" + DisplayPathText(cause.image) + u"」を保存する名前「" + DisplayPathText(cause.beside) +
             u"」には、この変換で別のファイルも書きます（Jw_cad で画像の名前を変えるか、別々に変換して下さい）";
      break;
    case Kind::ImagePlaceTaken:
      text = u"同梱画像の保存先「" + DisplayPathText(cause.beside) +
             u"」にフォルダか読み取り専用のファイルがあります（移すか、別の保存先を選んで下さい）";
      break;
    case Kind::Reported:
      text = cause.reportedJa;
      break;
  }
  // Appended whatever the kind, so a kept backup is named even when there is no cause sentence.
  if (!cause.earlierKeptAs.empty())
    text += u"（元のファイルは" + DisplayPathText(cause.earlierKeptAs) + u"に残っています）";
  return text;
}

// Parallels the English warning. ScaleText yields UTF-8, so each scale is converted before it is
// joined.
std::u16string ScaleWarningText(const ScaleWarning& w) {
  if (!w.groupScaleHeld) {
    return u"別のグループへ移動：" + Digit(w.fromGroup) + u" → " + Digit(w.toGroup) +
           u"（この形式はグループごとの縮尺を持たないため、縮尺は一緒に移動できません）";
  }
  return u"縮尺が異なるグループへ移動：" + Digit(w.fromGroup) + u" (" + Utf8ToText(ScaleText(w.fromScale)) + u") → " +
         Digit(w.toGroup) + u" (" + Utf8ToText(ScaleText(w.toScale)) + u")";
}

std::u16string SummaryFailureText(const SummaryFailure& failure) {
  using Kind = SummaryFailure::Kind;
  switch (failure.kind) {
    case Kind::None:
      return u"";
    case Kind::Failure:
      return FailureText(failure.failure);
    case Kind::InvalidName:
      return u"ファイル名に使えない文字があります";
    case Kind::NotFound:
      return u"ファイルがありません";
    case Kind::NotABackup:
      return u"Jw_cadのファイルのバックアップではありません";
    case Kind::Folder:
      return u"ファイルではなくフォルダです";
    case Kind::NotAJwKind:
      return u"Jw_cadのファイル（.jww, .jws, .jwc, .jwk, .bak）ではありません";
  }
  return u"";
}

// Names the settings path and the bad line. If aside is not empty, the damaged file was set aside
// under that name; otherwise the IoError tells why it stayed in place.
std::u16string DamagedSettingsText(const DamagedSettings& damaged) {
  std::u16string text = u"設定ファイルが壊れているため、変換設定を初期状態（変更なし）にしました。\r\n" + damaged.path +
                        u"（" + IntToText(damaged.badLine) + u"行目）";
  if (!damaged.aside.empty()) return text + u"\r\n壊れたファイルは次の名前で残しました：" + damaged.aside;
  return text + u"\r\n壊れたファイルはそのまま残しています（" + ja::IoErrorText(damaged.error) + u"）。";
}

std::u16string ListedStatusText(int count) { return u"ファイル検索しました（ファイル数：" + IntToText(count) + u"）"; }

std::u16string UnusedBlocksText(int definitions, int entities) {
  return u"使われていないブロック定義" + IntToText(definitions) + u"個（中の図形" + IntToText(entities) + u"個）";
}

// written picks past or future wording. LeftOutLine passes !dryRun, so a dry run speaks of what
// will not be written.
std::u16string UnusedBlocksLeftOutText(int definitions, int entities, bool written) {
  return UnusedBlocksText(definitions, entities) + (written ? u"は書き出しませんでした" : u"は書き出しません");
}

std::u16string SettingsNotSavedText(const std::u16string& path) {
  return u"設定ファイルを保存できませんでした。\nファイル：" + DisplayPathText(path) +
         u"\nこのフォルダに書き込めるか、ディスクに空きがあるか確かめて下さい。";
}

// A badLine above 0 points at that rule line, for example 3 gives "変換ルールの3行目…". A badLine of 0 or
// below means the file could not be read at all.
std::u16string RuleSetNotLoadedText(const std::u16string& path, int badLine) {
  const std::u16string why = badLine > 0 ? u"変換ルールの" + IntToText(badLine) + u"行目が数値ではないか、ありません。"
                                         : u"ファイルを読み込めません。";
  return u"変換ルールのファイルではないため、開きませんでした。\nファイル：" + DisplayPathText(path) + u"\n" + why +
         u"\n「保存」で作ったファイルか、設定ファイル（.dat）を選んで下さい。";
}

std::u16string ConvertedWord(bool dryRun) { return dryRun ? u"変換できます" : u"変換しました"; }

std::u16string UnchangedWord() {
  return u"変更なし（保存先に同じ内容のファイルがあるため、そのままにしました。バックアップなし）";
}

// The cause follows the category only when it adds something. An empty cause, or one equal to the
// category as with Unsupported, leaves just the category in the parentheses.
std::u16string NotConvertedWord(const FileResult& result) {
  const std::u16string category = CategoryText(result.status);
  const std::u16string cause = CauseText(result.cause);
  return u"変換しませんでした（" + category + (cause.empty() || cause == category ? u"" : u"：" + cause) + u"）";
}

std::u16string BackupNote(const std::u16string& backup, bool dryRun) {
  return u"（元のファイルは " + backup + (dryRun ? u" として残します）" : u" として残しました）");
}

std::u16string DosFormatKeptNote() { return u"（DOSの形式のまま。--save-version は .jww と .jws だけに効きます）"; }

std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks) {
  return u"  " + Utf8ToText(from) + u" → " + Utf8ToText(to) + u"：図形" + IntToText(entities) + u"個、ブロック内" +
         IntToText(inBlocks) + u"個";
}

std::u16string LeftOutLine(int definitions, int entities, bool dryRun) {
  return u"  " + UnusedBlocksLeftOutText(definitions, entities, !dryRun);
}

std::u16string ImageBesideLine(const std::u16string& image, bool dryRun) {
  return (dryRun ? u"  同梱画像を横に保存します：" : u"  同梱画像を横に保存しました：") + image;
}

std::u16string WarningLine(const std::u16string& warning) { return u"  注意：" + warning; }

std::u16string StoppedWord() { return u"変換しませんでした（このファイルの前に Ctrl-C で変換を中止しました）"; }

std::u16string StoppedSummary(int notConverted) {
  return u"stratomat-cli convert: 変換を中止しました。変換しなかったファイルは" + IntToText(notConverted) +
         u"個です（書きかけのファイルは残っていません。上に名前のあるファイルは変換済みです）";
}

// The caption comes from ModeCaption, which decides how values outside 0 to 3 read.
std::u16string ModeLine(std::int32_t mode) { return u"モード " + IntToText(mode) + u"：" + ModeCaption(mode); }

// A negative value does not restrict that part, as in English. Present values are worded by
// RuleValueText.
std::u16string RuleSource(int group, int layer) {
  if (group < 0 && layer < 0) return u"全て";
  if (layer < 0) return u"レイヤＧ[" + RuleValueText(group) + u"]";
  if (group < 0) return u"レイヤ（" + RuleValueText(layer) + u"）";
  return u"レイヤＧ[" + RuleValueText(group) + u"] レイヤ（" + RuleValueText(layer) + u"）";
}

// Both values go to RuleValueText, which alone decides how an out-of-range target reads.
std::u16string RuleTargetText(std::int32_t group, std::int32_t layer) {
  return u"レイヤグループ：" + RuleValueText(group) + u"　レイヤ：" + RuleValueText(layer);
}

// A linear search of the fixed label table by exact string match. A label not in the table falls
// back to the English text, converted to UTF-16.
std::u16string InfoLabel(const char* english) {
  static const struct {
    const char* en;
    const char16_t* ja;
  } kLabels[] = {
      {"kind", u"種類"},
      {"version", u"バージョン"},
      {"memo", u"図面メモ"},
      {"entities", u"図形"},
      {"block definitions", u"ブロック定義"},
      {"reachable", u"使われているもの"},
      {"holding", u"中の図形"},
      {"bound images", u"同梱画像"},
      {"attributes per layer group and layer", u"レイヤグループ・レイヤごとの図形"},
      {"layer groups (name, scale) and named layers", u"レイヤグループ（名前・縮尺）と名前のあるレイヤ"},
  };
  for (const auto& label : kLabels) {
    if (std::string(label.en) == english) return label.ja;
  }
  return Utf8ToText(english);
}

std::u16string LayerGroupWord(int group) { return u"レイヤグループ" + RuleValueText(group); }

std::u16string LayerWord(int layer) { return u"レイヤ" + RuleValueText(layer); }

std::u16string NoDestinationText(const std::u16string& folder) {
  // The parentheses build a std::u16string first, so the sum with kNoDestinationFolder works
  // whatever string type that constant has.
  return kNoDestinationFolder + (u"フォルダ：" + DisplayPathText(folder)) + u"　先に作成して下さい。";
}

std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error) {
  return CannotWriteDestination(error) + u"フォルダ：" + DisplayPathText(folder) + u"　" + kChooseWritableFolder;
}

std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file) {
  return kDestinationIsSource + (u"フォルダ：" + DisplayPathText(folder)) + u"（" + DisplayPathText(file) +
         u" のフォルダ。元のファイルは書き換えません）";
}

std::u16string SameNameTwiceText(const std::u16string& name) {
  return u"「" + DisplayPathText(name) +
         u"」という名前のファイルが二つ、同じ保存先に書き出されます。別々に変換して下さい。";
}

std::u16string NothingConvertedEnding() { return u"何も変換していません。"; }

std::u16string NoSettingsFileText(const std::u16string& path) {
  return u"設定ファイルがありません。ファイル：" + DisplayPathText(path) + u"　何もしていません。";
}

// Unlike the English version, takes the bad line number and reuses the rule-loading message, then
// adds that nothing was done.
std::u16string UnusableSettingsText(const std::u16string& path, int badLine) {
  return RuleSetNotLoadedText(path, badLine) + u"\n何もしていません。";
}

std::u16string NameTableUnreadableText(const IoError& error) {
  return u"名前の変換表を読み込めません（" + ja::IoErrorText(error) + u"）。何も変換していません。";
}

std::u16string NameTableRefusedText() { return u"変換表に誤りがあるため使いません。何も変換していません。"; }

std::u16string NoFolderText(const std::u16string& folder) {
  return kSourceFolderMissing + (u"フォルダ：" + DisplayPathText(folder));
}

// Takes only the path; no problem text is shown in Japanese.
std::u16string NotSettingsLeftText(const std::u16string& path) {
  return u"設定ファイルではないファイルがあるため、そのままにしました。ファイル：" + DisplayPathText(path) +
         u"　別の名前を指定して下さい。";
}

std::u16string IsFolderText(const std::u16string& path) {
  return u"フォルダです。ファイル名を指定して下さい。フォルダ：" + DisplayPathText(path);
}

// Writing rules fails with the same message as saving settings from the window.
std::u16string SettingsNotWrittenText(const std::u16string& path) { return SettingsNotSavedText(path); }

std::u16string CannotBeReadText(const SummaryFailure& failure) {
  return u"：読み込みできません：" + SummaryFailureText(failure);
}

std::u16string NamesHeading(bool groups) { return groups ? u"レイヤグループ名：" : u"レイヤ名："; }

std::u16string UnnamedWord() { return u"（名前なし）"; }

// Counts take the counter 個 and no plural: 3 files and 12 entities give "ファイル3個、図形12個。場所：".
std::u16string NameUseText(int files, int entities) {
  return u"ファイル" + IntToText(files) + u"個、図形" + IntToText(entities) + u"個。場所：";
}

// A usage error starts with this lead, while the English lead is empty.
std::u16string UsageErrorLead() { return u"引数が正しくありません："; }

std::u16string SeeHelpText(const std::string& command) {
  return u"（詳しくは stratomat-cli " + Utf8ToText(command) + u" --help）";
}

// Puts the usage lead in front itself, so callers must not add it again.
std::u16string UnknownCommandText(const std::string& name) {
  return UsageErrorLead() + u"コマンド「" + Utf8ToText(name) + u"」はありません（詳しくは stratomat-cli --help）";
}

// As in English, the files whose results were shown are said to be complete.
std::u16string OutOfMemoryText() {
  return u"メモリが足りなくなり、処理を中止しました（結果を表示したファイルは完成しています）。";
}

// The exception text given in what is shown inside the parentheses.
std::u16string UnexpectedErrorText(const std::string& what) {
  return u"予期しないエラー（" + Utf8ToText(what) +
         u"）のため、処理を中止しました（結果を表示したファイルは完成しています）。";
}

}  // namespace stratomat::ja
