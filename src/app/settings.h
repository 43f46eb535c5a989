#pragma once

#include <array>
#include <optional>
#include <string>

#include "rules/conversion_rules.h"
#include "util/byte_writer.h"
#include "util/bytes.h"
#include "util/io_error.h"

namespace stratomat {

// The file-kind filter's items, by the index the file stores: new items only ever go at
// the end. The last, Jw_cad's own four kinds, is the filter of a first start.
inline constexpr int kFilterCount = 7;
inline constexpr int kJwFilesFilter = 6;

// Everything the user sets up, as the settings file stores it. Plain data: the window
// applies it at start-up and collects it again when it closes.
struct Settings {
  int windowLeft = 64;
  int windowTop = 64;
  int windowWidth = 600;
  int windowHeight = 520;
  int paneWidth = 200;
  std::u16string sourceFolder;
  std::u16string destinationFolder;
  int filterIndex = kJwFilesFilter;  // the filter's item; -1 means no selection
  std::array<int, 6> columnWidths{80, 80, 80, 80, 80, 80};
  int dialogLeft = 0;
  int dialogTop = 0;
  ConversionRules rules;
  // Layer names, states and group scales follow their entities. Not one of the 595
  // lines: SaveSettings does not write it and LoadSettings leaves it as it was; the
  // window keeps it elsewhere.
  bool carryLayerSettings = false;
  bool operator==(const Settings&) const = default;
};

inline constexpr int kSettingsLineCount = 595;

// What LoadSettings found.
struct SettingsLoad {
  enum Outcome {
    Missing,      // no file: the defaults stand
    Loaded,       // every rule line was a number
    NotSettings,  // a rule line is missing or not a number: the rules stay at their defaults
    Unreadable,   // the file exists but cannot be read: everything stays at its defaults
  };
  Outcome outcome = Missing;
  int badLine = 0;      // 1-based: the first line that made the file unusable
  std::string problem;  // in English, for the command line
  IoError error;        // Unreadable: why
};

// Applies the defaults, then the values of the file at path. The rules are taken only
// when all of their lines (17 to 595) are numbers: a file that is not a settings file
// (empty, cut short, a drawing given by mistake) must never turn into rules that move
// every entity to group 0, layer 0. Window-state lines that are missing, not numbers or
// out of range fall back one by one to their defaults.
[[nodiscard]] SettingsLoad LoadSettings(const std::u16string& path, Settings& settings);
// The same on a settings file's bytes (Missing is never the outcome).
[[nodiscard]] SettingsLoad LoadSettings(ByteSpan file, Settings& settings);

// A settings file found damaged at start-up, whose rules were reset.
struct DamagedSettings {
  std::u16string path;
  int badLine = 0;
  std::u16string aside;  // the name it was moved aside under; empty when it stays where it is
  IoError error;         // why it stays
};

// For the window's start-up: loads the file and, when it is no settings file, moves it
// aside under a new name (never deleting it). Answers what to warn of once, if anything;
// found, when given, receives what LoadSettings found.
[[nodiscard]] std::optional<DamagedSettings> LoadSettingsAtStartUp(const std::u16string& path, Settings& settings,
                                                                   SettingsLoad* found = nullptr);

// Writes the 595 lines through ReplaceFileDurably, so a failed save leaves the earlier
// file untouched. Answers whether it saved.
[[nodiscard]] bool SaveSettings(const std::u16string& path, const Settings& settings);
// The 595 lines SaveSettings writes.
void WriteSettings(ByteWriter& out, const Settings& settings);

// A folder as upper-case hexadecimal UTF-8, ending at a NUL character.
std::u16string EncodeFolderText(const std::u16string& text);

// Reverses EncodeFolderText; a pair that is not hexadecimal gives byte 0 (which ends
// the text), and bytes that are not UTF-8 give "?".
std::u16string DecodeFolderText(const std::u16string& line);

}  // namespace stratomat
