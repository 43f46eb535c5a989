/*
 * Picks each command-line text from the English or Japanese tables by the run's language.
 * Language::English chooses the English function, and any other value chooses the Japanese one.
 * Most functions pass their arguments through unchanged to both sides. Some do not: the English
 * ScaleWarningText result is converted here with Utf8ToText. The settings texts give English the
 * problem sentence but give Japanese only the line number or the path.
 */
#include "cli/cli_texts.h"

#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/text.h"

namespace stratomat::cli_texts {

namespace {

// Only this one value means English; a Japanese text is the answer for every other Language.
bool En(Language language) { return language == Language::English; }

}  // namespace

std::u16string ListedStatusText(int count, Language language) {
  return En(language) ? en::ListedStatusText(count) : ja::ListedStatusText(count);
}

std::u16string ScaleWarningText(const ScaleWarning& warning, Language language) {
  // Only the English side goes through Utf8ToText before it is returned; the Japanese result is
  // returned as it is.
  return En(language) ? Utf8ToText(en::ScaleWarningText(warning)) : ja::ScaleWarningText(warning);
}

std::u16string ConvertedWord(bool dryRun, Language language) {
  return En(language) ? en::ConvertedWord(dryRun) : ja::ConvertedWord(dryRun);
}

std::u16string UnchangedWord(Language language) { return En(language) ? en::UnchangedWord() : ja::UnchangedWord(); }

std::u16string NotConvertedWord(const FileResult& result, Language language) {
  return En(language) ? en::NotConvertedWord(result) : ja::NotConvertedWord(result);
}

std::u16string BackupNote(const std::u16string& backup, bool dryRun, Language language) {
  return En(language) ? en::BackupNote(backup, dryRun) : ja::BackupNote(backup, dryRun);
}

std::u16string DosFormatKeptNote(Language language) {
  return En(language) ? en::DosFormatKeptNote() : ja::DosFormatKeptNote();
}

// from and to are narrow strings on both sides; entities and inBlocks are passed through as
// counts.
std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks, Language language) {
  return En(language) ? en::MoveLine(from, to, entities, inBlocks) : ja::MoveLine(from, to, entities, inBlocks);
}

std::u16string LeftOutLine(int definitions, int entities, bool dryRun, Language language) {
  return En(language) ? en::LeftOutLine(definitions, entities, dryRun) : ja::LeftOutLine(definitions, entities, dryRun);
}

std::u16string ImageBesideLine(const std::u16string& image, bool dryRun, Language language) {
  return En(language) ? en::ImageBesideLine(image, dryRun) : ja::ImageBesideLine(image, dryRun);
}

std::u16string WarningLine(const std::u16string& warning, Language language) {
  return En(language) ? en::WarningLine(warning) : ja::WarningLine(warning);
}

std::u16string StoppedWord(Language language) { return En(language) ? en::StoppedWord() : ja::StoppedWord(); }

std::u16string StoppedSummary(int notConverted, Language language) {
  return En(language) ? en::StoppedSummary(notConverted) : ja::StoppedSummary(notConverted);
}

std::u16string ModeLine(std::int32_t mode, Language language) {
  return En(language) ? en::ModeLine(mode) : ja::ModeLine(mode);
}

std::u16string RuleSource(int group, int layer, Language language) {
  return En(language) ? en::RuleSource(group, layer) : ja::RuleSource(group, layer);
}

// Takes std::int32_t group and layer, unlike RuleSource's int, and hands them on unchanged.
std::u16string RuleTargetText(std::int32_t group, std::int32_t layer, Language language) {
  return En(language) ? en::RuleTargetText(group, layer) : ja::RuleTargetText(group, layer);
}

// The English label is the argument of both sides, so the Japanese function receives the same
// English text.
std::u16string InfoLabel(const char* english, Language language) {
  return En(language) ? en::InfoLabel(english) : ja::InfoLabel(english);
}

std::u16string LayerGroupWord(int group, Language language) {
  return En(language) ? en::LayerGroupWord(group) : ja::LayerGroupWord(group);
}

std::u16string LayerWord(int layer, Language language) {
  return En(language) ? en::LayerWord(layer) : ja::LayerWord(layer);
}

std::u16string NoDestinationText(const std::u16string& folder, Language language) {
  return En(language) ? en::NoDestinationText(folder) : ja::NoDestinationText(folder);
}

std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error, Language language) {
  return En(language) ? en::DestinationNotWritableText(folder, error) : ja::DestinationNotWritableText(folder, error);
}

std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file, Language language) {
  return En(language) ? en::DestinationIsSourceText(folder, file) : ja::DestinationIsSourceText(folder, file);
}

std::u16string SameNameTwiceText(const std::u16string& name, Language language) {
  return En(language) ? en::SameNameTwiceText(name) : ja::SameNameTwiceText(name);
}

std::u16string NothingConvertedEnding(Language language) {
  return En(language) ? en::NothingConvertedEnding() : ja::NothingConvertedEnding();
}

std::u16string NoSettingsFileText(const std::u16string& path, Language language) {
  return En(language) ? en::NoSettingsFileText(path) : ja::NoSettingsFileText(path);
}

std::u16string UnusableSettingsText(const std::u16string& path, const std::string& problem, int badLine,
                                    Language language) {
  // English receives the problem sentence LoadSettings wrote, Japanese only badLine; the problem
  // text is English, so it reaches English output only.
  return En(language) ? en::UnusableSettingsText(path, problem) : ja::UnusableSettingsText(path, badLine);
}

std::u16string NameTableUnreadableText(const IoError& error, Language language) {
  return En(language) ? en::NameTableUnreadableText(error) : ja::NameTableUnreadableText(error);
}

std::u16string NameTableRefusedText(Language language) {
  return En(language) ? en::NameTableRefusedText() : ja::NameTableRefusedText();
}

std::u16string NoFolderText(const std::u16string& folder, Language language) {
  return En(language) ? en::NoFolderText(folder) : ja::NoFolderText(folder);
}

std::u16string NotSettingsLeftText(const std::u16string& path, const std::string& problem, Language language) {
  // As above, problem reaches only the English text; the Japanese one gets the path alone.
  return En(language) ? en::NotSettingsLeftText(path, problem) : ja::NotSettingsLeftText(path);
}

std::u16string IsFolderText(const std::u16string& path, Language language) {
  return En(language) ? en::IsFolderText(path) : ja::IsFolderText(path);
}

std::u16string SettingsNotWrittenText(const std::u16string& path, Language language) {
  return En(language) ? en::SettingsNotWrittenText(path) : ja::SettingsNotWrittenText(path);
}

std::u16string CannotBeReadText(const SummaryFailure& failure, Language language) {
  return En(language) ? en::CannotBeReadText(failure) : ja::CannotBeReadText(failure);
}

std::u16string NamesHeading(bool groups, Language language) {
  return En(language) ? en::NamesHeading(groups) : ja::NamesHeading(groups);
}

std::u16string UnnamedWord(Language language) { return En(language) ? en::UnnamedWord() : ja::UnnamedWord(); }

std::u16string NameUseText(int files, int entities, Language language) {
  return En(language) ? en::NameUseText(files, entities) : ja::NameUseText(files, entities);
}

// Used by UsageError, which prints it before the English detail of the parse error.
std::u16string UsageErrorLead(Language language) { return En(language) ? en::UsageErrorLead() : ja::UsageErrorLead(); }

// command is the narrow command name, the same for both languages.
std::u16string SeeHelpText(const std::string& command, Language language) {
  return En(language) ? en::SeeHelpText(command) : ja::SeeHelpText(command);
}

std::u16string UnknownCommandText(const std::string& name, Language language) {
  return En(language) ? en::UnknownCommandText(name) : ja::UnknownCommandText(name);
}

std::u16string OutOfMemoryText(Language language) {
  return En(language) ? en::OutOfMemoryText() : ja::OutOfMemoryText();
}

// what is narrow text from the caller, handed to both sides unchanged.
std::u16string UnexpectedErrorText(const std::string& what, Language language) {
  return En(language) ? en::UnexpectedErrorText(what) : ja::UnexpectedErrorText(what);
}

}  // namespace stratomat::cli_texts
