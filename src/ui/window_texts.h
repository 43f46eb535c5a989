#pragma once

#include <cstdint>
#include <string>

#include "texts/texts_ja.h"
#include "util/io_error.h"

namespace stratomat {

// Every text the windows show that is not a rule-grid label, a list caption, the run
// summary or the preview: once, for the Qt window, the Win32 window and the page. The
// words of the core's values, and those the command line shares, are the Japanese text
// module's.
namespace texts {

// Captions.
inline constexpr char16_t kWindowTitle[] = u"Stratomat Ver.1.10";
inline constexpr char16_t kFolderCaption[] = u"参照フォルダ：";
inline constexpr char16_t kFilterLabel[] = u"ファイルの種類：";
inline constexpr char16_t kDestinationButton[] = u"保存先フォルダ";
inline constexpr char16_t kDestinationDialogTitle[] = u"変換後のファイルを保存するフォルダを指定して下さい";
inline constexpr char16_t kSettingsButton[] = u"変換設定(&S)";
inline constexpr char16_t kPreviewButton[] = u"プレビュー (&P)";
inline constexpr char16_t kPreviewButtonTip[] = u"選んだファイルで何が移動するかを、書き込まずに表示します";
inline constexpr char16_t kConvertButton[] = u"変換 (&T)";
inline constexpr char16_t kExitButton[] = u"終了 (&X)";
inline constexpr char16_t kKindsNote[] = u"※変換対象は";
inline constexpr char16_t kKindsNoteKinds[] = u"JWW/JWS/JWC/JWK";

// The settings dialog's own controls.
inline constexpr char16_t kSettingsTitle[] = u"変換設定";
inline constexpr char16_t kCarryOption[] = u"レイヤ名・縮尺も移動する";
inline constexpr char16_t kCarryOptionTip[] =
    u"移動先のレイヤ（グループ）の図形がすべて一つのレイヤ（グループ）から来るとき、\nその名前・表示状態・縮尺も一緒に"
    u"移します。";
inline constexpr char16_t kSaveVersionLabel[] = u"保存するバージョン：";
inline constexpr char16_t kSaveVersionAsRead[] = u"読み込んだバージョンのまま";
inline constexpr char16_t kSaveVersionTip[] =
    u"JWW・JWS のファイルを書き出すバージョン。JWC・JWK はそのままの形式です。\n"
    u"7.00 より前のバージョンは同梱画像を持てないため、画像のある図面は変換しません。";
inline constexpr char16_t kRuleFileLabel[] = u"変換ルールのファイル：";
inline constexpr char16_t kSaveRulesButton[] = u"保存(&A)...";
inline constexpr char16_t kLoadRulesButton[] = u"開く(&O)...";
inline constexpr char16_t kResetButton[] = u"全て変換[無]にする";
inline constexpr char16_t kOkButton[] = u"ＯＫ(&Y)";
inline constexpr char16_t kCancelButton[] = u"キャンセル(&N)";
inline constexpr char16_t kResetQuestion[] = u"設定内容を初期化します。よろしいですか？";
inline constexpr char16_t kSaveRulesTitle[] = u"変換ルールを保存";
inline constexpr char16_t kLoadRulesTitle[] = u"変換ルールを開く";
inline constexpr char16_t kRuleFileName[] = u"変換ルール.dat";
inline constexpr char16_t kRuleFileKind[] = u"設定ファイル";
inline constexpr char16_t kAllFilesKind[] = u"すべてのファイル";

// Over the list of files that left unused block definitions out.
inline constexpr char16_t kUnusedBlocksHeading[] = u"書き出さなかったブロック定義（どこにも配置されていません）：";

// The progress window.
inline constexpr char16_t kProgressCancel[] = u"キャンセル";

// After a damaged settings file that could not be moved aside.
inline constexpr char16_t kDamagedSettingsNotWritten[] =
    u"このため今回は設定ファイルに何も書き込みません（変換設定などの変更は保存されません）。";

// Status texts and messages of the main window.
inline constexpr char16_t kSearching[] = u"ファイル検索中です";
inline constexpr char16_t kNoFileSelected[] = u"ファイルを指示して下さい。";
inline constexpr char16_t kNoSourceFolder[] = u"参照フォルダを指定して下さい。";
using ja::kSourceFolderMissing;
inline constexpr char16_t kPreviewCancelled[] = u"プレビューを中止しました。";
inline constexpr char16_t kExitDuringRunQuestion[] =
    u"変換の途中です。\n今のファイルが終わったところで変換を止めて、終了しますか？\n"
    u"（残りのファイルは変換しません。書きかけのファイルは残りません）";
inline constexpr char16_t kQuittingAfterFile[] = u"今のファイルが終わったところで変換を止めて、終了します。";
inline constexpr char16_t kRunFailedMemory[] =
    u"変換の途中でメモリなどが足りなくなり、変換を中止しました。\nほかのプログラムを終了してから、もう一度変換して下さ"
    u"い。";

}  // namespace texts

using ja::ListedStatusText;
using ja::RuleSetNotLoadedText;
using ja::SettingsNotSavedText;
using ja::UnusedBlocksLeftOutText;
using ja::UnusedBlocksText;

// "ファイル「path」を開きました", after a double-click.
std::u16string OpenedStatusText(const std::u16string& path);

// The progress window's title and lines.
std::u16string ProgressTitle(bool preview);
std::u16string ProgressPreparing(bool preview);
std::u16string ProgressFileLine(bool preview, int index, int total);
std::u16string ProgressStopping(bool preview);

// A save version as Jw_cad names it: 700 → "Ver.7.00".
std::u16string SaveVersionText(int version);

// A run stopped by an error nothing foresaw; what is the error's own text.
std::u16string RunFailedText(const std::string& what);

// Rules under which no entity would move: said before anything is written, and asked.
std::u16string NothingMovesQuestion(bool preview);

// Messages about the settings and rule files.
std::u16string SettingsReadOnlyText(const std::u16string& path);
// The settings file is there but could not be read at start: the defaults stand and the
// file is not written in this run.
std::u16string SettingsUnreadableText(const std::u16string& path, const IoError& error);
// After a damaged settings file reset the rules: the fifth choice is no longer chosen,
// and its table (in tableFile) stays.
std::u16string ByNamesSetAsideText(const std::u16string& tableFile);
std::u16string RuleSetNotSavedText(const std::u16string& path);

}  // namespace stratomat
