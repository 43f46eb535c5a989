#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win/main_window.h"
#include "win/prompts.h"

namespace stratomat::win::testing {

// Runs the thread's messages until done() or the deadline; false when time ran out.
bool PumpUntil(const std::function<bool()>& done, int deadlineMs = 10000);
// Runs the messages already queued (and those they post) for a short while.
void Pump(int forMs = 50);

// Records what the window tells and answers what it asks.
class RecordingPrompts : public Prompts {
 public:
  void Message(HWND, const std::u16string& text) override { messages.push_back(text); }
  void Error(HWND, const std::u16string& text) override { messages.push_back(text); }
  bool AskYesNo(HWND, const std::u16string& text) override {
    messages.push_back(text);
    return yes;
  }
  void Summary(HWND, const SummaryBox& box) override { summaries.push_back(box); }
  std::optional<std::u16string> ChooseFolder(HWND, const std::u16string&, const std::u16string&) override {
    return folder;
  }
  std::optional<std::u16string> ChooseFileToOpen(HWND, const FileChoice&) override { return file; }
  std::optional<std::u16string> ChooseFileToSave(HWND, const FileChoice&) override { return file; }

  std::vector<std::u16string> messages;
  std::vector<SummaryBox> summaries;
  bool yes = true;
  std::optional<std::u16string> folder;
  std::optional<std::u16string> file;
};

// Runs action from the thread's message loop after delayMs, inside whatever modal loop
// (a dialog, a message box) is running by then.
void Soon(std::function<void()> action, int delayMs = 50);

// A value chosen in a drop-down list, as the user's choice reaches its parent.
void Choose(DropDownList& list, int item);
// A key pressed where the focus is.
void PressKey(WPARAM key);

// A sent click, as a mouse click reaches the button's parent.
void Click(Control& button);
// Writes a file under a name std::filesystem may refuse (one that is not valid text).
bool WriteNamed(const std::u16string& path, const std::string& bytes);
// A header click on a column of the file list.
void ClickHeader(FileListView& list, int column);
// Selects exactly the rows with these names.
void SelectNames(FileListView& list, const std::vector<std::u16string>& names);
// The names in the order the list shows them.
std::vector<std::u16string> ShownNames(const FileListView& list);

std::u16string Text(const std::filesystem::path& path);

}  // namespace stratomat::win::testing
