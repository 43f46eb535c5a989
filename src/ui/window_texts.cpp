/*
 * Builds the Japanese texts that the windows show when the words depend on a value: a path shown
 * through DisplayPathText, a preview flag that picks one of two wordings, a count, a version
 * number or an error's text. Each function joins fixed pieces with that value and reads no other
 * state.
 */
#include "ui/window_texts.h"

#include "util/path_text.h"
#include "util/text.h"

namespace stratomat {

std::u16string OpenedStatusText(const std::u16string& path) { return u"ファイル「" + DisplayPathText(path) + u"」"; }

std::u16string ProgressTitle(bool preview) { return preview ? u"プレビュー中" : u"変換中"; }

std::u16string ProgressPreparing(bool preview) {
  return preview ? u"プレビューの準備をしています" : u"変換の準備をしています";
}

// index counts from 0, but the line counts from 1, so index 2 of total 10 reads "3／10".
std::u16string ProgressFileLine(bool preview, int index, int total) {
  const std::u16string count = IntToText(index + 1) + u"／" + IntToText(total);
  return preview ? count + u" 個目のファイルを調べています（書き込みません）"
                 : count + u" 個目のファイルを変換しています";
}

std::u16string ProgressStopping(bool preview) {
  return preview ? u"中止しています。今のファイルを調べ終わると止まります"
                 : u"中止しています。今のファイルの変換が終わると止まります";
}

// Splits the version into its hundreds and a remainder padded to two digits: 700 gives "Ver.7.00",
// and 1005 gives 10 and 5, so "Ver.10.05".
std::u16string SaveVersionText(int version) {
  const std::u16string digits = IntToText(version % 100);
  return u"Ver." + IntToText(version / 100) + u"." + (digits.size() < 2 ? u"0" : u"") + digits;
}

// what is UTF-8, such as an exception's message, and is decoded into the parentheses.
std::u16string RunFailedText(const std::string& what) {
  return u"変換の途中で思いがけないエラーが起きたため、変換を中止しました。\n（" + Utf8ToText(what) +
         u"）\nそれまでに変換したファイルはそのままです。もう一度変換して、同じことが起きるときはこの文面をお知らせ下さ"
         u"い。";
}

std::u16string NothingMovesQuestion(bool preview) {
  std::u16string text =
      u"この設定では図形は移動しません。\n"
      u"選んだ変換方法の表がすべて「無」か、元と同じ番号です。変換設定で、値を選んだ表の変換方法が選ばれているか確かめ"
      u"て下さい。";
  // Only the closing question differs between a preview and a conversion; the conversion's also
  // says that the files are written over.
  return text + (preview ? u"\n\nこのままプレビューしますか？"
                         : u"\n\nこのまま変換しますか？（ファイルはそのまま書き直されます）");
}

std::u16string SettingsReadOnlyText(const std::u16string& path) {
  return u"設定ファイルに書き込めないため、読み込みだけに使います。変換設定などの変更は保存されません。\nファイル：" +
         DisplayPathText(path) + u"\n保存したいときは、ファイルとフォルダの書き込み禁止を外して下さい。";
}

// The cause line comes from ja::IoErrorText, so it uses the same wording as the other error
// reports.
std::u16string SettingsUnreadableText(const std::u16string& path, const IoError& error) {
  return u"設定ファイルを読み込めないため、初期状態の設定で始めます。ファイルはそのまま残し、今回は何も書き込みません"
         u"（変換設定などの変更は保存されません）。\nファイル：" +
         DisplayPathText(path) + u"\n原因：" + ja::IoErrorText(error) +
         u"\nほかのプログラム（同期ソフトやウイルス対策ソフトなど）がファイルを使っていないか、読み取りの権限があるか確"
         u"かめてから、このプログラムを起動し直して下さい。";
}

std::u16string ByNamesSetAsideText(const std::u16string& tableFile) {
  return u"「レイヤ名で」の変換も選ばない状態にしました。レイヤ名の規則の表はそのまま残っています（" +
         DisplayPathText(tableFile) + u"）。使うときは、変換設定で「レイヤ名で」を選び直して下さい。";
}

std::u16string RuleSetNotSavedText(const std::u16string& path) {
  return u"変換ルールを保存できませんでした。\nファイル：" + DisplayPathText(path) +
         u"\n書き込みのできるフォルダを選んで、もう一度保存して下さい。";
}

}  // namespace stratomat
