#pragma once

#include <array>
#include <string>

#include "rules/conversion_rules.h"

namespace stratomat {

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
  int filterIndex = 0;  // ComboBox1's item; outside 0..5 means no selection
  std::array<int, 6> columnWidths{80, 80, 80, 80, 80, 80};
  int dialogLeft = 0;
  int dialogTop = 0;
  ConversionRules rules;
  bool operator==(const Settings&) const = default;
};

inline constexpr int kSettingsLineCount = 595;

// Applies the defaults, then the values of the file at path, line by line. A missing
// file keeps the defaults; a file that ends early or breaks off keeps what was read,
// lines beyond its end reading as empty (numbers 0, folders empty).
void LoadSettings(const std::u16string& path, Settings& settings);

// Writes the 595 lines to a temporary file beside path and puts it in place only when
// complete, so a failed save leaves the earlier file untouched. Answers whether it saved.
bool SaveSettings(const std::u16string& path, const Settings& settings);

// A folder as upper-case hexadecimal UTF-8, ending at a NUL character.
std::u16string EncodeFolderText(const std::u16string& text);

// Reverses EncodeFolderText; a pair that is not hexadecimal gives byte 0 (which ends
// the text), and bytes that are not UTF-8 give "?".
std::u16string DecodeFolderText(const std::u16string& line);

}  // namespace stratomat
