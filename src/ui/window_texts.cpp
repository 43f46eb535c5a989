#include "ui/window_texts.h"

#include "app/conversion_run.h"
#include "rules/conversion_rules.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat {

std::u16string ListedStatusText(int count, Language language) {
  if (language == Language::English) return u"listed " + IntToText(count) + (count == 1 ? u" file" : u" files");
  return u"ファイル検索しました（ファイル数：" + IntToText(count) + u"）";
}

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
         u"）\nそれまでに変換したファイルはそのままです。もう一度変換して、同じことが起きるときはこの文面をお知らせ下さ"
         u"い。";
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

std::u16string SettingsUnreadableText(const std::u16string& path, const IoError& error) {
  return u"設定ファイルを読み込めないため、初期状態の設定で始めます。ファイルはそのまま残し、今回は何も書き込みません"
         u"（変換設定などの変更は保存されません）。\nファイル：" +
         DisplayPathText(path) + u"\n原因：" + IoErrorTextJa(error) +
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

namespace cli_texts {
namespace {

bool En(Language language) { return language == Language::English; }

// A rule value in the command line's notation: a hexadecimal digit.
std::u16string Hex(int value) { return Utf8ToText(std::string(1, "0123456789ABCDEF"[value & 15])); }

}  // namespace

std::u16string ConvertedWord(bool dryRun, Language language) {
  if (En(language)) return dryRun ? u"would convert" : u"converted";
  return dryRun ? u"変換できます" : u"変換しました";
}

std::u16string UnchangedWord(Language language) {
  if (En(language)) return u"unchanged (the destination already holds the converted bytes; left as it was, no backup)";
  return u"変更なし（保存先に同じ内容のファイルがあるため、そのままにしました。バックアップなし）";
}

std::u16string NotConvertedWord(const char16_t* categoryJa, const std::u16string& cause, Language language) {
  if (En(language)) return u"not converted: " + cause;
  return u"変換しませんでした（" + std::u16string(categoryJa) + (cause.empty() ? u"" : u"：" + cause) + u"）";
}

std::u16string BackupNote(const std::u16string& backup, bool dryRun, Language language) {
  if (En(language)) return (dryRun ? u" (earlier file would be kept as " : u" (earlier file kept as ") + backup + u")";
  return u"（元のファイルは " + backup + (dryRun ? u" として残します）" : u" として残しました）");
}

std::u16string DosFormatKeptNote(Language language) {
  if (En(language)) return u" (kept in its DOS format; --save-version applies to .jww and .jws)";
  return u"（DOSの形式のまま。--save-version は .jww と .jws だけに効きます）";
}

std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks, Language language) {
  const std::u16string pair = u"  " + Utf8ToText(from) + u" → " + Utf8ToText(to);
  if (En(language)) return pair + u": " + IntToText(entities) + u" entities, " + IntToText(inBlocks) + u" in blocks";
  return pair + u"：図形" + IntToText(entities) + u"個、ブロック内" + IntToText(inBlocks) + u"個";
}

std::u16string LeftOutLine(int definitions, int entities, bool dryRun, Language language) {
  if (!En(language)) return u"  " + UnusedBlocksLeftOutText(definitions, entities, !dryRun);
  return u"  left out: " + IntToText(definitions) + u" unused block definition" + (definitions == 1 ? u"" : u"s") +
         u" (" + IntToText(entities) + u" entit" + (entities == 1 ? u"y" : u"ies") + u" in them)";
}

std::u16string ImageBesideLine(const std::u16string& image, bool dryRun, Language language) {
  if (En(language))
    return (dryRun ? u"  bound image would be saved beside: " : u"  bound image saved beside: ") + image;
  return (dryRun ? u"  同梱画像を横に保存します：" : u"  同梱画像を横に保存しました：") + image;
}

std::u16string WarningLine(const std::u16string& warning, Language language) {
  return (En(language) ? u"  warning: " : u"  注意：") + warning;
}

std::u16string StoppedWord(Language language) {
  if (En(language)) return u"not converted: the run was stopped (Ctrl-C) before this file";
  return u"変換しませんでした（このファイルの前に Ctrl-C で変換を中止しました）";
}

std::u16string StoppedSummary(int notConverted, Language language) {
  if (En(language)) {
    return u"stratomat-cli convert: stopped on request; " + IntToText(notConverted) +
           (notConverted == 1 ? u" file was" : u" files were") +
           u" not converted (nothing is left half-written; the files named above are complete)";
  }
  return u"stratomat-cli convert: 変換を中止しました。変換しなかったファイルは" + IntToText(notConverted) +
         u"個です（書きかけのファイルは残っていません。上に名前のあるファイルは変換済みです）";
}

std::u16string ModeLine(std::int32_t mode, Language language) {
  if (!En(language)) return u"モード " + IntToText(mode) + u"：" + ModeCaption(mode);
  static const char16_t* const kModes[] = {u"all (one target for every entity)", u"group (a target per layer group)",
                                           u"layer (a target per layer)", u"pair (a target per layer group and layer)"};
  if (mode < 0 || mode > 3) return u"mode " + IntToText(mode) + u": none (nothing is converted)";
  return u"mode " + IntToText(mode) + u": " + kModes[mode];
}

std::u16string RuleSource(int group, int layer, Language language) {
  if (En(language)) {
    if (group < 0 && layer < 0) return u"all";
    if (layer < 0) return u"group " + Hex(group);
    if (group < 0) return u"layer " + Hex(layer);
    return u"group " + Hex(group) + u" layer " + Hex(layer);
  }
  if (group < 0 && layer < 0) return u"全て";
  if (layer < 0) return u"レイヤＧ[" + RuleValueText(group) + u"]";
  if (group < 0) return u"レイヤ（" + RuleValueText(layer) + u"）";
  return u"レイヤＧ[" + RuleValueText(group) + u"] レイヤ（" + RuleValueText(layer) + u"）";
}

std::u16string RuleTargetText(std::int32_t group, std::int32_t layer, Language language) {
  if (!En(language)) return u"レイヤグループ：" + RuleValueText(group) + u"　レイヤ：" + RuleValueText(layer);
  auto part = [](const char16_t* word, std::int32_t v) {
    return std::u16string(word) + (v < 0 || v > 15 ? u" unchanged" : u" " + Hex(v));
  };
  return part(u"group", group) + u", " + part(u"layer", layer);
}

std::u16string InfoLabel(const char* english, Language language) {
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
    if (std::string(label.en) == english) return En(language) ? Utf8ToText(english) : label.ja;
  }
  return Utf8ToText(english);
}

std::u16string LayerGroupWord(int group, Language language) {
  return En(language) ? u"group " + Hex(group) : u"レイヤグループ" + RuleValueText(group);
}

std::u16string LayerWord(int layer, Language language) {
  return En(language) ? u"layer " + Hex(layer) : u"レイヤ" + RuleValueText(layer);
}

std::u16string NoDestinationText(const std::u16string& folder, Language language) {
  if (En(language)) return u"no destination folder at " + DisplayPathText(folder) + u" (create it first)";
  return kNoDestinationFolderJa + (u"フォルダ：" + DisplayPathText(folder)) + u"　先に作成して下さい。";
}

std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error, Language language) {
  if (En(language)) {
    return u"cannot write into the destination folder " + DisplayPathText(folder) + u" (" +
           Utf8ToText(IoErrorText(error)) + u"); choose a folder you can write to";
  }
  return DestinationNotWritableJa(error) + u"フォルダ：" + DisplayPathText(folder) + u"　" + kChooseWritableFolderJa;
}

std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file, Language language) {
  if (En(language)) {
    return u"the destination " + DisplayPathText(folder) + u" is the source folder of " + DisplayPathText(file) +
           u"; choose another destination (source files are never written)";
  }
  return kDestinationIsSourceJa + (u"フォルダ：" + DisplayPathText(folder)) + u"（" + DisplayPathText(file) +
         u" のフォルダ。元のファイルは書き換えません）";
}

std::u16string SameNameTwiceText(const std::u16string& name, Language language) {
  if (En(language)) {
    return u"two files named " + DisplayPathText(name) +
           u" would be written into the same destination; convert them in separate runs";
  }
  return u"「" + DisplayPathText(name) +
         u"」という名前のファイルが二つ、同じ保存先に書き出されます。別々に変換して下さい。";
}

std::u16string NothingConvertedEnding(Language language) {
  return En(language) ? u". Nothing was converted." : u"何も変換していません。";
}

std::u16string NoSettingsFileText(const std::u16string& path, Language language) {
  if (En(language)) return u"no settings file at " + DisplayPathText(path) + u". Nothing was done.";
  return u"設定ファイルがありません。ファイル：" + DisplayPathText(path) + u"　何もしていません。";
}

std::u16string UnusableSettingsText(const std::u16string& path, const std::string& problem, int badLine,
                                    Language language) {
  if (En(language)) {
    return DisplayPathText(path) + u" is not a usable settings file: " + Utf8ToText(problem) + u". Nothing was done.";
  }
  return RuleSetNotLoadedText(path, badLine) + u"\n何もしていません。";
}

std::u16string NameTableUnreadableText(const IoError& error, Language language) {
  if (En(language)) {
    return u"cannot read the name-rules table: " + Utf8ToText(IoErrorText(error)) + u". Nothing was converted.";
  }
  return u"名前の変換表を読み込めません（" + IoErrorTextJa(error) + u"）。何も変換していません。";
}

std::u16string NameTableRefusedText(Language language) {
  if (En(language)) return u"the table was refused; nothing was converted.";
  return u"変換表に誤りがあるため使いません。何も変換していません。";
}

std::u16string NoFolderText(const std::u16string& folder, Language language) {
  if (En(language)) return u"no folder at " + DisplayPathText(folder);
  return texts::kSourceFolderMissing + (u"フォルダ：" + DisplayPathText(folder));
}

std::u16string NotSettingsLeftText(const std::u16string& path, const std::string& problem, Language language) {
  if (En(language)) {
    return DisplayPathText(path) + u" exists and is not a settings file, so it is left as it is (" +
           Utf8ToText(problem) + u"). Choose another name.";
  }
  return u"設定ファイルではないファイルがあるため、そのままにしました。ファイル：" + DisplayPathText(path) +
         u"　別の名前を指定して下さい。";
}

std::u16string IsFolderText(const std::u16string& path, Language language) {
  if (En(language)) return DisplayPathText(path) + u" is a folder. Give a file name.";
  return u"フォルダです。ファイル名を指定して下さい。フォルダ：" + DisplayPathText(path);
}

std::u16string SettingsNotWrittenText(const std::u16string& path, Language language) {
  if (En(language)) {
    return u"cannot write " + DisplayPathText(path) + u"; check that its folder exists and can be written.";
  }
  return SettingsNotSavedText(path);
}

std::u16string CannotBeReadText(const std::string& cause, const std::u16string& causeJa, Language language) {
  return En(language) ? u": cannot be read: " + Utf8ToText(cause) : u"：読み込みできません：" + causeJa;
}

std::u16string NamesHeading(bool groups, Language language) {
  if (En(language)) return groups ? u"Layer-group names:" : u"Layer names:";
  return groups ? u"レイヤグループ名：" : u"レイヤ名：";
}

std::u16string UnnamedWord(Language language) { return En(language) ? u"(unnamed)" : u"（名前なし）"; }

std::u16string NameUseText(int files, int entities, Language language) {
  if (En(language)) {
    return IntToText(files) + (files == 1 ? u" file, " : u" files, ") + IntToText(entities) + u" entities; on";
  }
  return u"ファイル" + IntToText(files) + u"個、図形" + IntToText(entities) + u"個。場所：";
}

std::u16string UsageErrorLead(Language language) { return En(language) ? u"" : u"引数が正しくありません："; }

std::u16string SeeHelpText(const std::string& command, Language language) {
  const std::u16string help = u"stratomat-cli " + Utf8ToText(command) + u" --help";
  return En(language) ? u"(see " + help + u")" : u"（詳しくは " + help + u"）";
}

std::u16string UnknownCommandText(const std::string& name, Language language) {
  if (En(language)) return u"unknown command '" + Utf8ToText(name) + u"' (see stratomat-cli --help)";
  return UsageErrorLead(language) + u"コマンド「" + Utf8ToText(name) +
         u"」はありません（詳しくは stratomat-cli --help）";
}

std::u16string OutOfMemoryText(Language language) {
  if (En(language)) return u"not enough memory; the run stopped (files already reported are complete)";
  return u"メモリが足りなくなり、処理を中止しました（結果を表示したファイルは完成しています）。";
}

std::u16string UnexpectedErrorText(const std::string& what, Language language) {
  if (En(language)) {
    return u"unexpected error: " + Utf8ToText(what) + u"; the run stopped (files already reported are complete)";
  }
  return u"予期しないエラー（" + Utf8ToText(what) +
         u"）のため、処理を中止しました（結果を表示したファイルは完成しています）。";
}

}  // namespace cli_texts

}  // namespace stratomat
