#pragma once

#include <QString>
#include <string>

namespace stratomat {

// Where the window keeps its settings file and the image work folder.
struct AppLocations {
  std::u16string settingsFile;     // the settings file's path
  std::u16string imageWorkFolder;  // ends with '/'
};

// Beside the executable (its path with ".dat", and "TEMP/" in its folder) for a copy
// that runs from a writable folder of its own, as a portable copy or a build does.
// An installed copy (its desktop entry lies in ../share/applications beside its bin
// folder) or one in a read-only folder uses the user's configuration folder
// ("stratomat.dat") and cache folder ("TEMP/"). Needs the application's name to be set.
AppLocations LocateAppFiles(const QString& executablePath);

}  // namespace stratomat
