#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "ui/window_options.h"

namespace stratomat::win {

// Where this copy keeps stratomat.dat (and stratomat.ini beside it) and its image work
// folder: beside stratomat.exe when that folder can be written (a portable copy, as
// Jw_cad users keep their tools), else %APPDATA%\Stratomat and %LOCALAPPDATA%\Stratomat.
// A copy the installer put in place counts as installed and uses the latter.
AppFiles LocateAppFiles();

// A folder of the shell's (documents, the user's own folder, …); empty when unknown.
std::u16string KnownFolderPath(REFKNOWNFOLDERID id);

// The folder the installer recorded (HKCU\Software\Stratomat, InstallDir); empty when
// none is installed.
std::u16string InstalledFolder();

}  // namespace stratomat::win
