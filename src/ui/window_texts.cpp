#include "ui/window_texts.h"

#include "util/path_text.h"
#include "util/text.h"

namespace stratomat {

std::u16string ListedStatusText(int count) { return u"ファイル検索しました（ファイル数：" + IntToText(count) + u"）"; }

std::u16string OpenedStatusText(const std::u16string& path) { return u"ファイル「" + DisplayPathText(path) + u"」"; }

std::u16string ProgressTitle(bool preview) { return preview ? u"プレビュー中" : u"変換中"; }

std::u16string ProgressPreparing(bool preview) {
  return preview ? u"プレビューの準備をしています" : u"変換の準備をしています";
}

std::u16string ProgressFileLine(bool preview, int index, int total) {
  const std::u16string count = IntToText(index + 1) + u"／" + IntToText(total);
  return preview ? count + u" 個目のファイルを調べています（書き込みません）"
                 : count + u" 個目のファイルを変換しています";
}

std::u16string ProgressStopping(bool preview) {
  return preview ? u"中止しています。今のファイルを調べ終わると止まります"
                 : u"中止しています。今のファイルの変換が終わると止まります";
}

std::u16string SaveVersionText(int version) {
  const std::u16string digits = IntToText(version % 100);
  return u"Ver." + IntToText(version / 100) + u"." + (digits.size() < 2 ? u"0" : u"") + digits;
}

std::u16string RunFailedText(const std::string& what) {
  return u"変換の途中で思いがけないエラーが起きたため、変換を中止しました。\n（" + Utf8ToText(what) +
         u"）\nそれまでに変換したファイルはそのままです。もう一度変換して、同じことが起きるときはこの文面をお知らせ下さい。";
}

std::u16string NothingMovesQuestion(bool preview) {
  std::u16string text =
      u"この設定では図形は移動しません。\n"
      u"選んだ変換方法の表がすべて「無」か、元と同じ番号です。変換設定で、値を選んだ表の変換方法が選ばれているか確かめ"
      u"て下さい。";
  return text + (preview ? u"\n\nこのままプレビューしますか？"
                         : u"\n\nこのまま変換しますか？（ファイルはそのまま書き直されます）");
}

std::u16string SettingsNotSavedText(const std::u16string& path) {
  return u"設定ファイルを保存できませんでした。\nファイル：" + DisplayPathText(path) +
         u"\nこのフォルダに書き込めるか、ディスクに空きがあるか確かめて下さい。";
}

std::u16string SettingsReadOnlyText(const std::u16string& path) {
  return u"設定ファイルに書き込めないため、読み込みだけに使います。変換設定などの変更は保存されません。\nファイル：" +
         DisplayPathText(path) + u"\n保存したいときは、ファイルとフォルダの書き込み禁止を外して下さい。";
}

std::u16string RuleSetNotSavedText(const std::u16string& path) {
  return u"変換ルールを保存できませんでした。\nファイル：" + DisplayPathText(path) +
         u"\n書き込みのできるフォルダを選んで、もう一度保存して下さい。";
}

std::u16string RuleSetNotLoadedText(const std::u16string& path, int badLine) {
  const std::u16string why = badLine > 0 ? u"変換ルールの" + IntToText(badLine) + u"行目が数値ではないか、ありません。"
                                         : u"ファイルを読み込めません。";
  return u"変換ルールのファイルではないため、開きませんでした。\nファイル：" + DisplayPathText(path) + u"\n" + why +
         u"\n「保存」で作ったファイルか、設定ファイル（.dat）を選んで下さい。";
}

std::u16string UnusedBlocksText(int definitions, int entities) {
  return u"使われていないブロック定義" + IntToText(definitions) + u"個（中の図形" + IntToText(entities) + u"個）";
}

std::u16string UnusedBlocksLeftOutText(int definitions, int entities, bool written) {
  return UnusedBlocksText(definitions, entities) + (written ? u"は書き出しませんでした" : u"は書き出しません");
}

}  // namespace stratomat
