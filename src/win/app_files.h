#pragma once

#include <string>

namespace stratomat::win {

// Where the program keeps its settings file, its options and the image work folder.
struct AppFiles {
  std::u16string settingsFile;     // stratomat.dat
  std::u16string optionsFile;      // stratomat.ini
  std::u16string imageWorkFolder;  // ends with '\\'
};

// Beside the executable when its folder is writable (a portable copy, as Jw_cad users keep
// their tools); else in %APPDATA%\Stratomat (settings) and %LOCALAPPDATA%\Stratomat\TEMP.
AppFiles LocateAppFiles();

// The same decision for a given program folder (with or without a trailing '\\') and
// per-user folders.
AppFiles LocateAppFiles(const std::u16string& programFolder, const std::u16string& roamingFolder,
                        const std::u16string& localFolder);

}  // namespace stratomat::win
