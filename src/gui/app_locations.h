#pragma once

#include <QString>
#include <string>

namespace stratomat {

// Where the window keeps its settings file and the image work folder.
struct AppLocations {
  std::u16string settingsFile;     // the settings file's path
  std::u16string imageWorkFolder;  // ends with '/'
};

// Beside the executable (its path with ".dat", and "TEMP/" in its folder) when the
// executable's folder is writable, as for a portable copy; otherwise the user's
// configuration folder ("stratomat.dat") and cache folder ("TEMP/"). Needs the
// application's name to be set.
AppLocations LocateAppFiles(const QString& executablePath);

}  // namespace stratomat
