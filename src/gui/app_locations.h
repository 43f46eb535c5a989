#pragma once

#include <QString>

#include "ui/window_options.h"

namespace stratomat {

// Where this copy keeps its settings file and the folder where bound images once waited,
// cleared of what older versions left there (ChooseAppFiles): beside
// the executable ("stratomat.dat", "TEMP/") for a copy in a folder of its own, else the
// user's configuration and cache folders. An installed copy is one whose desktop entry
// lies in ../share/applications beside its bin folder. Needs the application's name.
AppFiles LocateAppFiles(const QString& executablePath);

}  // namespace stratomat
