#pragma once

#include <string>

namespace stratomat {

// The window's options that the 595-line settings file has no line for, kept beside it
// ("x.dat" keeps them in "x.ini") as "key=value" lines under "[General]".
struct WindowOptions {
  bool carryLayerSettings = false;
  // The dialogs' last sizes; 0 until the user has had them open.
  int settingsDialogWidth = 0;
  int settingsDialogHeight = 0;
  int previewDialogWidth = 0;
  int previewDialogHeight = 0;
  // The fifth choice, レイヤ名で: the name table beside the settings file decides, in
  // place of the four modes, whose rules stay as they are.
  bool byNames = false;
  bool operator==(const WindowOptions&) const = default;
};

std::u16string OptionsFileBeside(const std::u16string& settingsFile);

// Missing, unreadable or unknown lines keep their defaults.
[[nodiscard]] WindowOptions LoadWindowOptions(const std::u16string& path);
// Durably, as the settings file is written; false when it could not be.
[[nodiscard]] bool SaveWindowOptions(const std::u16string& path, const WindowOptions& options);

// Where the window keeps its settings file, and where bound images once waited (the image
// work folder, cleared of leftovers at start).
struct AppFiles {
  std::u16string settingsFile;
  std::u16string imageWorkFolder;  // ends with a separator
  // The settings file is used but never written: it lies beside the program and cannot
  // be written there, or it could not be read at start. The window says so once at start.
  bool settingsReadOnly = false;
};

// A copy that runs from a folder of its own keeps its files beside the program (its
// path with ".dat", and "TEMP" there), as a portable copy does; so does one whose
// settings file is already there, read-only when it cannot be written. An installed
// copy, or one in a folder it cannot write, uses the user's folders.
AppFiles ChooseAppFiles(const std::u16string& besideSettings, const std::u16string& besideWorkFolder,
                        const std::u16string& userSettings, const std::u16string& userWorkFolder, bool installed);

}  // namespace stratomat
