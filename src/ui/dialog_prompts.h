#pragma once

#include <optional>
#include <string>

namespace stratomat {

// What a dialog asks of a file chooser. The chooser opens in the user's documents folder
// and lists the files of one kind: "設定ファイル (*.dat)".
struct FileRequest {
  std::u16string title;
  std::u16string fileName;   // proposed in the name field when saving (the Win32 chooser: always)
  std::u16string kind;       // the files it lists, before their pattern
  std::u16string extension;  // without the dot: the kind's pattern, and what saving adds to a bare name
  // The entry for any file, where the toolkit's chooser lists one beside the kind (Qt's does).
  std::u16string anyFileKind;
  bool operator==(const FileRequest&) const = default;
};

// What a dialog asks and tells in the system's own boxes and choosers, modal over it.
// Each toolkit has one; tests put a recorder in its place.
class DialogPrompts {
 public:
  virtual ~DialogPrompts() = default;
  virtual bool AskYesNo(const std::u16string& question) = 0;
  virtual void ShowError(const std::u16string& text) = 0;
  // The file chosen; nothing when the user cancelled.
  virtual std::optional<std::u16string> ChooseFileToOpen(const FileRequest& request) = 0;
  virtual std::optional<std::u16string> ChooseFileToSave(const FileRequest& request) = 0;
};

}  // namespace stratomat
