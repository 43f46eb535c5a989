#pragma once

#include <cstdint>
#include <string>

#include "app/conversion_run.h"
#include "app/file_summary.h"
#include "app/move_report.h"

// The English words of what the core answers: the command line speaks them outside a
// Japanese locale, and its JSON results always.
namespace stratomat::en {

// Why a file was not converted ("the file ends early at byte 1234 …"); empty when nothing
// says why.
std::string CauseText(const FailureCause& cause);
// "moved into a group of another scale: 0 (1/100) → 3 (1/50)"; without a scale per group,
// "moved into another group: 0 → 3" and why the scale stays.
std::string ScaleWarningText(const ScaleWarning& warning);
// Why a file could not be summarized.
std::string SummaryFailureText(const SummaryFailure& failure);

// "listed n files"
std::u16string ListedStatusText(int count);

// The command line's results. Paths are given as they are and shown as the terminal can.
std::u16string ConvertedWord(bool dryRun);
std::u16string UnchangedWord();
// "not converted: cannot be read: " + cause, …
std::u16string NotConvertedWord(const FileResult& result);
// " (earlier file kept as X)" after the output.
std::u16string BackupNote(const std::u16string& backup, bool dryRun);
std::u16string DosFormatKeptNote();
// "  2-1 → 0-0: 2 entities, 1 in blocks"
std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks);
std::u16string LeftOutLine(int definitions, int entities, bool dryRun);
std::u16string ImageBesideLine(const std::u16string& image, bool dryRun);
std::u16string WarningLine(const std::u16string& warning);
// A file Ctrl-C kept from being converted, and the closing line of such a run.
std::u16string StoppedWord();
std::u16string StoppedSummary(int notConverted);
// The rules of a settings file: the mode, then one line per row of its table.
std::u16string ModeLine(std::int32_t mode);
// "group 2 → group B, layer unchanged"; source is "group 2", "layer 2", "group 2 layer A"
// or "all".
std::u16string RuleSource(int group, int layer);
std::u16string RuleTargetText(std::int32_t group, std::int32_t layer);
// info's labels: "kind", "version", ...
std::u16string InfoLabel(const char* english);
std::u16string LayerGroupWord(int group);
std::u16string LayerWord(int layer);
// Refusals before anything is written; each says what to do.
std::u16string NoDestinationText(const std::u16string& folder);
std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error);
std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file);
std::u16string SameNameTwiceText(const std::u16string& name);
// After a refusal text: ". Nothing was converted."
std::u16string NothingConvertedEnding();
std::u16string NoSettingsFileText(const std::u16string& path);
std::u16string UnusableSettingsText(const std::u16string& path, const std::string& problem);
std::u16string NameTableUnreadableText(const IoError& error);
std::u16string NameTableRefusedText();
std::u16string NoFolderText(const std::u16string& folder);
// rules --write: the file given cannot take the rules.
std::u16string NotSettingsLeftText(const std::u16string& path, const std::string& problem);
std::u16string IsFolderText(const std::u16string& path);
std::u16string SettingsNotWrittenText(const std::u16string& path);
// ": cannot be read: " + cause, after a file's name.
std::u16string CannotBeReadText(const SummaryFailure& failure);
// names: the headings, "(unnamed)", and "3 files, 12 entities; on".
std::u16string NamesHeading(bool groups);
std::u16string UnnamedWord();
std::u16string NameUseText(int files, int entities);
// A usage error: the lead before the detail, and the pointer to --help.
std::u16string UsageErrorLead();
std::u16string SeeHelpText(const std::string& command);
std::u16string UnknownCommandText(const std::string& name);
// A run stopped by what nothing foresaw; the files already named stay complete.
std::u16string OutOfMemoryText();
std::u16string UnexpectedErrorText(const std::string& what);

}  // namespace stratomat::en
