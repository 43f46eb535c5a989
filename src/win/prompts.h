#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/dialog_prompts.h"

namespace stratomat::win {

// The one summary after a run, shown with TaskDialogIndirect; details expand below.
struct SummaryBox {
  std::u16string title;
  std::u16string text;
  std::u16string details;  // empty: no expander (its caption is the system's own)
  bool warning = false;
};

// A file chooser's texts: "設定ファイル (*.dat)" with "*.dat", and so on.
struct FileChoice {
  std::u16string title;
  std::u16string startFolder;
  std::u16string fileName;       // proposed name when saving
  std::u16string filterName;
  std::u16string filterPattern;
  std::u16string defaultExtension;  // without the dot
};

// What the window asks and tells in the system's own dialogs. Tests put a recorder in
// its place; the window holds one for its whole life.
class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void Message(HWND owner, const std::u16string& text);
  virtual void Error(HWND owner, const std::u16string& text);
  virtual bool AskYesNo(HWND owner, const std::u16string& text);
  virtual void Summary(HWND owner, const SummaryBox& box);
  // The folder chosen with IFileOpenDialog (FOS_PICKFOLDERS); nothing when cancelled.
  virtual std::optional<std::u16string> ChooseFolder(HWND owner, const std::u16string& title,
                                                     const std::u16string& startFolder);
  virtual std::optional<std::u16string> ChooseFileToOpen(HWND owner, const FileChoice& choice);
  virtual std::optional<std::u16string> ChooseFileToSave(HWND owner, const FileChoice& choice);
};

// A dialog's prompts through the window's Prompts, modal over the dialog's window. The
// chooser lists the request's kind alone: "設定ファイル (*.dat)".
class WindowPrompts : public DialogPrompts {
 public:
  explicit WindowPrompts(Prompts& prompts) : prompts_(prompts) {}
  // Once the dialog's window exists.
  void SetOwner(HWND owner) { owner_ = owner; }

  bool AskYesNo(const std::u16string& question) override;
  void ShowError(const std::u16string& text) override;
  std::optional<std::u16string> ChooseFileToOpen(const FileRequest& request) override;
  std::optional<std::u16string> ChooseFileToSave(const FileRequest& request) override;

 private:
  Prompts& prompts_;
  HWND owner_ = nullptr;
};

// The summary box itself. With closeAfterMs, a timer of the dialog presses its button
// (for tests); answers whether the dialog was shown.
bool ShowSummaryDialog(HWND owner, const SummaryBox& box, int closeAfterMs = 0);

// The caption every message box of the program carries.
inline constexpr char16_t kProgramTitle[] = u"Stratomat";

}  // namespace stratomat::win
