#pragma once

#include <cstdint>
#include <string>

#include "app/conversion_run.h"
#include "app/file_summary.h"
#include "app/move_report.h"
#include "util/io_error.h"

namespace stratomat {

// The command line speaks the user's language: Japanese under a Japanese locale, English
// otherwise.
enum class Language { Japanese, English };

// The command line's words in its language, each from that language's text module.
namespace cli_texts {

std::u16string ListedStatusText(int count, Language language);
std::u16string ScaleWarningText(const ScaleWarning& warning, Language language);

// "converted", "would convert", "unchanged (…)"; the failures: "not converted: " + cause.
std::u16string ConvertedWord(bool dryRun, Language language);
std::u16string UnchangedWord(Language language);
std::u16string NotConvertedWord(const FileResult& result, Language language);
// " (earlier file kept as X)" after the output.
std::u16string BackupNote(const std::u16string& backup, bool dryRun, Language language);
std::u16string DosFormatKeptNote(Language language);
// "  2-1 → 0-0: 2 entities, 1 in blocks"
std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks, Language language);
std::u16string LeftOutLine(int definitions, int entities, bool dryRun, Language language);
std::u16string ImageBesideLine(const std::u16string& image, bool dryRun, Language language);
std::u16string WarningLine(const std::u16string& warning, Language language);
// A file Ctrl-C kept from being converted, and the closing line of such a run.
std::u16string StoppedWord(Language language);
std::u16string StoppedSummary(int notConverted, Language language);

// The rules of a settings file: the mode, then one line per row of its table.
std::u16string ModeLine(std::int32_t mode, Language language);
std::u16string RuleSource(int group, int layer, Language language);
std::u16string RuleTargetText(std::int32_t group, std::int32_t layer, Language language);

// info's labels: "kind", "version", ...
std::u16string InfoLabel(const char* english, Language language);
std::u16string LayerGroupWord(int group, Language language);
std::u16string LayerWord(int layer, Language language);

// Refusals before anything is written; each says what to do.
std::u16string NoDestinationText(const std::u16string& folder, Language language);
std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error, Language language);
std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file, Language language);
std::u16string SameNameTwiceText(const std::u16string& name, Language language);
// After a refusal text: ". Nothing was converted."
std::u16string NothingConvertedEnding(Language language);
std::u16string NoSettingsFileText(const std::u16string& path, Language language);
std::u16string UnusableSettingsText(const std::u16string& path, const std::string& problem, int badLine,
                                    Language language);
std::u16string NameTableUnreadableText(const IoError& error, Language language);
std::u16string NameTableRefusedText(Language language);
std::u16string NoFolderText(const std::u16string& folder, Language language);
// rules --write: the file given cannot take the rules.
std::u16string NotSettingsLeftText(const std::u16string& path, const std::string& problem, Language language);
std::u16string IsFolderText(const std::u16string& path, Language language);
std::u16string SettingsNotWrittenText(const std::u16string& path, Language language);

// ": cannot be read: " + cause, after a file's name.
std::u16string CannotBeReadText(const SummaryFailure& failure, Language language);

// names: the headings, "(unnamed)", and "3 files, 12 entities; on".
std::u16string NamesHeading(bool groups, Language language);
std::u16string UnnamedWord(Language language);
std::u16string NameUseText(int files, int entities, Language language);

// A usage error: the lead before the English detail, and the pointer to --help.
std::u16string UsageErrorLead(Language language);
std::u16string SeeHelpText(const std::string& command, Language language);
std::u16string UnknownCommandText(const std::string& name, Language language);
// A run stopped by what nothing foresaw; the files already named stay complete.
std::u16string OutOfMemoryText(Language language);
std::u16string UnexpectedErrorText(const std::string& what, Language language);

}  // namespace cli_texts

}  // namespace stratomat
