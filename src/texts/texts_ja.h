#pragma once

#include <cstdint>
#include <string>

#include "app/conversion_run.h"
#include "app/file_summary.h"
#include "app/move_report.h"
#include "app/settings.h"
#include "util/format_error.h"
#include "util/io_error.h"

// The Japanese words of what the core answers: the windows and the page always speak
// them, the command line under a Japanese locale.
namespace stratomat::ja {

// Refusals of a run, as the window says them; the command line says them too.
inline constexpr char16_t kNoDestinationFolder[] = u"保存先フォルダが存在しません。";
inline constexpr char16_t kDestinationIsSource[] = u"保存先フォルダは参照フォルダと同じにしないで下さい。";
inline constexpr char16_t kChooseWritableFolder[] = u"書き込みのできるフォルダを選んで下さい。";
inline constexpr char16_t kSourceFolderMissing[] = u"参照フォルダが存在しません。";

// "ファイルが見つかりません" …
std::u16string IoErrorText(const IoError& error);
// "ファイルの途中で切れています" …
std::u16string FailureText(const FailureReason& failure);

// The message of a refused run.
std::u16string RunRefusalText(const RunRefusal& refusal);
// "ファイル「…」→「…」変換中です。", "", "n個のファイルを変換しました。"
std::u16string RunStatusText(const RunStatus& status);
// The category the failure lines name ("読み込みできません", "書き込みできません", …).
const char16_t* CategoryText(FileResult::Status status);
// Why a file was not converted; empty when nothing says why.
std::u16string CauseText(const FailureCause& cause);
// "縮尺が異なるグループへ移動：0 (1/100) → 3 (1/50)"; without a scale per group,
// "別のグループへ移動：0 → 3" and why the scale stays.
std::u16string ScaleWarningText(const ScaleWarning& warning);
// Why a file could not be summarized.
std::u16string SummaryFailureText(const SummaryFailure& failure);
// A damaged settings file reset at start-up, and where it is now.
std::u16string DamagedSettingsText(const DamagedSettings& damaged);

// "ファイル検索しました（ファイル数：n）"
std::u16string ListedStatusText(int count);
// What a written file leaves out, for the preview and the run summary:
// "使われていないブロック定義3個（中の図形12個）", and as a sentence, before or after the run
// ("…は書き出しません", "…は書き出しませんでした").
std::u16string UnusedBlocksText(int definitions, int entities);
std::u16string UnusedBlocksLeftOutText(int definitions, int entities, bool written);
std::u16string SettingsNotSavedText(const std::u16string& path);
// badLine 0: the file could not be read at all.
std::u16string RuleSetNotLoadedText(const std::u16string& path, int badLine);

// The command line's results. Paths are given as they are and shown as the terminal can.
std::u16string ConvertedWord(bool dryRun);
std::u16string UnchangedWord();
std::u16string NotConvertedWord(const FileResult& result);
std::u16string BackupNote(const std::u16string& backup, bool dryRun);
std::u16string DosFormatKeptNote();
std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks);
std::u16string LeftOutLine(int definitions, int entities, bool dryRun);
std::u16string ImageBesideLine(const std::u16string& image, bool dryRun);
std::u16string WarningLine(const std::u16string& warning);
std::u16string StoppedWord();
std::u16string StoppedSummary(int notConverted);
std::u16string ModeLine(std::int32_t mode);
std::u16string RuleSource(int group, int layer);
std::u16string RuleTargetText(std::int32_t group, std::int32_t layer);
std::u16string InfoLabel(const char* english);
std::u16string LayerGroupWord(int group);
std::u16string LayerWord(int layer);
std::u16string NoDestinationText(const std::u16string& folder);
std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error);
std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file);
std::u16string SameNameTwiceText(const std::u16string& name);
std::u16string NothingConvertedEnding();
std::u16string NoSettingsFileText(const std::u16string& path);
std::u16string UnusableSettingsText(const std::u16string& path, int badLine);
std::u16string NameTableUnreadableText(const IoError& error);
std::u16string NameTableRefusedText();
std::u16string NoFolderText(const std::u16string& folder);
std::u16string NotSettingsLeftText(const std::u16string& path);
std::u16string IsFolderText(const std::u16string& path);
std::u16string SettingsNotWrittenText(const std::u16string& path);
std::u16string CannotBeReadText(const SummaryFailure& failure);
std::u16string NamesHeading(bool groups);
std::u16string UnnamedWord();
std::u16string NameUseText(int files, int entities);
std::u16string UsageErrorLead();
std::u16string SeeHelpText(const std::string& command);
std::u16string UnknownCommandText(const std::string& name);
std::u16string OutOfMemoryText();
std::u16string UnexpectedErrorText(const std::string& what);

}  // namespace stratomat::ja
