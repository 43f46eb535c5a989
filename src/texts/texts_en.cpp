/*
 * Builds the English texts the command line prints for per-file results, refusals, settings rules
 * and name listings, each function turning a cause, count, flag or path into one finished phrase.
 * CauseText and SummaryFailureText switch on a kind and pass failure details to DescribeFailure,
 * and NotConvertedWord and CannotBeReadText put a lead in front of them. Paths go through
 * DisplayPathText before they are joined, and narrow UTF-8 pieces go through Utf8ToText, so most
 * results are UTF-16. Counts choose singular or plural wording by comparing with 1. The functions
 * keep no state of their own, so they can be called in any order.
 */
#include "texts/texts_en.h"

#include "util/format_error.h"
#include "util/path_text.h"
#include "util/text.h"

namespace stratomat::en {

namespace {

// A rule value or group in the command line's notation: a hexadecimal digit.
std::string Digit(int value) { return std::string(1, "0123456789ABCDEF"[value & 15]); }
// Goes through Digit, so the value is masked to its low four bits before the table lookup: 11
// gives "B" and 18 gives "2".
std::u16string Hex(int value) { return Utf8ToText(Digit(value)); }

// CauseText builds a narrow string, so a path is put in its display form first and then turned
// into UTF-8.
std::string Shown(const std::u16string& path) { return TextToUtf8(DisplayPathText(path)); }

}  // namespace

// The switch picks the main sentence. The earlier-file note is appended after it for every kind,
// Kind::None included.
std::string CauseText(const FailureCause& cause) {
  using Kind = FailureCause::Kind;
  std::string text;
  switch (cause.kind) {
    case Kind::None:
      break;
    case Kind::Failure:
      text = DescribeFailure(cause.failure);
      break;
    case Kind::Unsupported:
      text = "unsupported kind (only .jww, .jws, .jwc and .jwk files are converted)";
      break;
    case Kind::DestinationNoAccess:
      text =
          "cannot write into the destination folder (no permission, or a read-only disk; choose another folder or "
          "change its access rights)";
      break;
    case Kind::DestinationReadOnly:
      text = "the destination file is read-only (clear its read-only attribute, or choose another folder)";
      break;
    case Kind::ImageNameUnusable:
      text = "its bound image " + Shown(cause.image) + " has a name no file can have (rename the image in Jw_cad)";
      break;
    case Kind::ImageNameTaken:
      text = "its bound image " + Shown(cause.image) + " would be saved as " + Shown(cause.beside) +
             ", a name this run writes another file under (rename the image in Jw_cad, or convert these files in "
             "separate runs)";
      break;
    case Kind::ImagePlaceTaken:
      text = "its bound image would be saved as " + Shown(cause.beside) +
             ", where a folder or a read-only file is (move it, or choose another folder)";
      break;
    case Kind::Reported:
      // The core has already worded this cause, so the English text is passed through as it is.
      text = cause.reportedEn;
      break;
  }
  // Shown only when a backup of the earlier destination file exists, for example "…; the earlier
  // file is kept as plan.bak".
  if (!cause.earlierKeptAs.empty()) text += "; the earlier file is kept as " + Shown(cause.earlierKeptAs);
  return text;
}

// Without a scale held per group, only the two group digits are shown, and a reason why the scale
// stays behind: from 0 to 3 gives "moved into another group: 0 → 3 (…)".
std::string ScaleWarningText(const ScaleWarning& w) {
  if (!w.groupScaleHeld) {
    return "moved into another group: " + Digit(w.fromGroup) + " → " + Digit(w.toGroup) +
           " (this format keeps no scale per group, so the scale cannot move with it)";
  }
  // With group scales, ScaleText words each scale in parentheses after its group digit.
  return "moved into a group of another scale: " + Digit(w.fromGroup) + " (" + ScaleText(w.fromScale) + ") → " +
         Digit(w.toGroup) + " (" + ScaleText(w.toScale) + ")";
}

// Only Kind::Failure carries detail, which goes to DescribeFailure. Every other kind is a fixed
// phrase.
std::string SummaryFailureText(const SummaryFailure& failure) {
  using Kind = SummaryFailure::Kind;
  switch (failure.kind) {
    case Kind::None:
      return "";
    case Kind::Failure:
      return DescribeFailure(failure.failure);
    case Kind::InvalidName:
      return "invalid file name";
    case Kind::NotFound:
      return "not found";
    case Kind::NotABackup:
      return "a backup of no Jw_cad file kind";
    case Kind::Folder:
      return "a folder, not a file";
    case Kind::NotAJwKind:
      return "not a Jw_cad file kind (.jww, .jws, .jwc, .jwk, .bak)";
  }
  // Reached only by a kind value outside the listed cases, which then gets an empty text.
  return "";
}

// Only a count of exactly 1 takes the singular: 1 gives "listed 1 file", 0 gives "listed 0 files".
std::u16string ListedStatusText(int count) {
  return u"listed " + IntToText(count) + (count == 1 ? u" file" : u" files");
}

std::u16string ConvertedWord(bool dryRun) { return dryRun ? u"would convert" : u"converted"; }

std::u16string UnchangedWord() {
  return u"unchanged (the destination already holds the converted bytes; left as it was, no backup)";
}

// The status picks the lead and the cause follows it. Statuses without a case of their own,
// Unsupported among them, show only "not converted: " and the cause.
std::u16string NotConvertedWord(const FileResult& result) {
  const std::u16string cause = Utf8ToText(CauseText(result.cause));
  switch (result.status) {
    case FileResult::ReadFailed:
      return u"not converted: cannot be read: " + cause;
    case FileResult::WriteFailed:
      return u"not converted: cannot be written: " + cause;
    case FileResult::BackupFailed:
      return u"not converted: the file already in the destination cannot be backed up: " + cause;
    default:
      return u"not converted: " + cause;
  }
}

// A dry run writes nothing, so its note speaks of what would be kept.
std::u16string BackupNote(const std::u16string& backup, bool dryRun) {
  return (dryRun ? u" (earlier file would be kept as " : u" (earlier file kept as ") + backup + u")";
}

std::u16string DosFormatKeptNote() { return u" (kept in its DOS format; --save-version applies to .jww and .jws)"; }

std::u16string MoveLine(const std::string& from, const std::string& to, int entities, int inBlocks) {
  return u"  " + Utf8ToText(from) + u" → " + Utf8ToText(to) + u": " + IntToText(entities) + u" entities, " +
         IntToText(inBlocks) + u" in blocks";
}

// Each noun is pluralized on its own: 1 definition holding 3 entities gives "1 unused block
// definition (3 entities in them)".
std::u16string LeftOutLine(int definitions, int entities, bool) {
  return u"  left out: " + IntToText(definitions) + u" unused block definition" + (definitions == 1 ? u"" : u"s") +
         u" (" + IntToText(entities) + u" entit" + (entities == 1 ? u"y" : u"ies") + u" in them)";
}

std::u16string ImageBesideLine(const std::u16string& image, bool dryRun) {
  return (dryRun ? u"  bound image would be saved beside: " : u"  bound image saved beside: ") + image;
}

std::u16string WarningLine(const std::u16string& warning) { return u"  warning: " + warning; }

std::u16string StoppedWord() { return u"not converted: the run was stopped (Ctrl-C) before this file"; }

// Example: 2 gives "stratomat-cli convert: stopped on request; 2 files were not converted (…)".
std::u16string StoppedSummary(int notConverted) {
  return u"stratomat-cli convert: stopped on request; " + IntToText(notConverted) +
         (notConverted == 1 ? u" file was" : u" files were") +
         u" not converted (nothing is left half-written; the files named above are complete)";
}

// Only modes 0 to 3 index the table. Any other value, such as -1 or 4, gives "mode 4: none
// (nothing is converted)" instead of reading past the array.
std::u16string ModeLine(std::int32_t mode) {
  static const char16_t* const kModes[] = {u"all (one target for every entity)", u"group (a target per layer group)",
                                           u"layer (a target per layer)", u"pair (a target per layer group and layer)"};
  if (mode < 0 || mode > 3) return u"mode " + IntToText(mode) + u": none (nothing is converted)";
  return u"mode " + IntToText(mode) + u": " + kModes[mode];
}

// A negative value means the rule does not restrict that part: group 2 with layer -1 gives "group
// 2", and both negative give "all".
std::u16string RuleSource(int group, int layer) {
  if (group < 0 && layer < 0) return u"all";
  if (layer < 0) return u"group " + Hex(group);
  if (group < 0) return u"layer " + Hex(layer);
  return u"group " + Hex(group) + u" layer " + Hex(layer);
}

// Each part is shown as a hex digit only within 0 to 15, and otherwise as "unchanged": group 11
// with layer -1 gives "group B, layer unchanged".
std::u16string RuleTargetText(std::int32_t group, std::int32_t layer) {
  auto part = [](const char16_t* word, std::int32_t v) {
    return std::u16string(word) + (v < 0 || v > 15 ? u" unchanged" : u" " + Hex(v));
  };
  return part(u"group", group) + u", " + part(u"layer", layer);
}

// English labels are already the shown words, so the label comes back only converted to UTF-16.
std::u16string InfoLabel(const char* english) { return Utf8ToText(english); }

std::u16string LayerGroupWord(int group) { return u"group " + Hex(group); }

std::u16string LayerWord(int layer) { return u"layer " + Hex(layer); }

std::u16string NoDestinationText(const std::u16string& folder) {
  return u"no destination folder at " + DisplayPathText(folder) + u" (create it first)";
}

std::u16string DestinationNotWritableText(const std::u16string& folder, const IoError& error) {
  return u"cannot write into the destination folder " + DisplayPathText(folder) + u" (" +
         Utf8ToText(IoErrorText(error)) + u"); choose a folder you can write to";
}

std::u16string DestinationIsSourceText(const std::u16string& folder, const std::u16string& file) {
  return u"the destination " + DisplayPathText(folder) + u" is the source folder of " + DisplayPathText(file) +
         u"; choose another destination (source files are never written)";
}

std::u16string SameNameTwiceText(const std::u16string& name) {
  return u"two files named " + DisplayPathText(name) +
         u" would be written into the same destination; convert them in separate runs";
}

std::u16string NothingConvertedEnding() { return u". Nothing was converted."; }

std::u16string NoSettingsFileText(const std::u16string& path) {
  return u"no settings file at " + DisplayPathText(path) + u". Nothing was done.";
}

std::u16string UnusableSettingsText(const std::u16string& path, const std::string& problem) {
  return DisplayPathText(path) + u" is not a usable settings file: " + Utf8ToText(problem) + u". Nothing was done.";
}

std::u16string NameTableUnreadableText(const IoError& error) {
  return u"cannot read the name-rules table: " + Utf8ToText(IoErrorText(error)) + u". Nothing was converted.";
}

std::u16string NameTableRefusedText() { return u"the table was refused; nothing was converted."; }

std::u16string NoFolderText(const std::u16string& folder) { return u"no folder at " + DisplayPathText(folder); }

std::u16string NotSettingsLeftText(const std::u16string& path, const std::string& problem) {
  return DisplayPathText(path) + u" exists and is not a settings file, so it is left as it is (" + Utf8ToText(problem) +
         u"). Choose another name.";
}

std::u16string IsFolderText(const std::u16string& path) {
  return DisplayPathText(path) + u" is a folder. Give a file name.";
}

std::u16string SettingsNotWrittenText(const std::u16string& path) {
  return u"cannot write " + DisplayPathText(path) + u"; check that its folder exists and can be written.";
}

std::u16string CannotBeReadText(const SummaryFailure& failure) {
  return u": cannot be read: " + Utf8ToText(SummaryFailureText(failure));
}

std::u16string NamesHeading(bool groups) { return groups ? u"Layer-group names:" : u"Layer names:"; }

std::u16string UnnamedWord() { return u"(unnamed)"; }

// Only the file count is pluralized: 1 file and 12 entities give "1 file, 12 entities; on".
std::u16string NameUseText(int files, int entities) {
  return IntToText(files) + (files == 1 ? u" file, " : u" files, ") + IntToText(entities) + u" entities; on";
}

// English puts no lead before a usage error, so the detail starts the line.
std::u16string UsageErrorLead() { return u""; }

std::u16string SeeHelpText(const std::string& command) {
  return u"(see stratomat-cli " + Utf8ToText(command) + u" --help)";
}

std::u16string UnknownCommandText(const std::string& name) {
  return u"unknown command '" + Utf8ToText(name) + u"' (see stratomat-cli --help)";
}

// Files reported before the stop were finished, so the text says they are complete.
std::u16string OutOfMemoryText() { return u"not enough memory; the run stopped (files already reported are complete)"; }

// The exception text given in what is shown between the fixed lead and ending.
std::u16string UnexpectedErrorText(const std::string& what) {
  return u"unexpected error: " + Utf8ToText(what) + u"; the run stopped (files already reported are complete)";
}

}  // namespace stratomat::en
