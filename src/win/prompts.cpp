/*
 * Wraps message boxes, the summary task dialog and the common folder and file dialogs, each titled
 * and owned by a given window. Prompts takes the owner on every call; WindowPrompts stores one
 * owner and builds file choices from a FileRequest. File dialogs go through COM, so the calling
 * thread must have COM initialised; a failure there comes back as no choice.
 */
#include "win/prompts.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "win/app_files.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

int Box(HWND owner, const std::u16string& text, UINT style) {
  // Every box carries the program's title; the result is the button pressed.
  return MessageBoxW(owner, Wide(text).c_str(), Wide(kProgramTitle).c_str(), style);
}

struct SummaryCallbackData {
  // 0 means the summary stays until closed; a positive value closes it after that many
  // milliseconds.
  int closeAfterMs = 0;
  DWORD started = 0;
};

HRESULT CALLBACK SummaryCallback(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR context) {
  auto* data = reinterpret_cast<SummaryCallbackData*>(context);
  // Timing starts when the dialog appears, not when it is configured.
  if (notification == TDN_CREATED) data->started = GetTickCount();
  // Timer notifications arrive only when TDF_CALLBACK_TIMER is set; the unsigned difference still
  // holds across a wrap of the tick count.
  if (notification == TDN_TIMER && data->closeAfterMs > 0 &&
      GetTickCount() - data->started >= static_cast<DWORD>(data->closeAfterMs)) {
    SendMessageW(dialog, TDM_CLICK_BUTTON, IDOK, 0);
  }
  return S_OK;
}

// Shows a common file dialog of class clsid; nothing when cancelled or failed.
std::optional<std::u16string> RunFileDialog(HWND owner, REFCLSID clsid, FILEOPENDIALOGOPTIONS options,
                                            const std::u16string& title, const std::u16string& startFolder,
                                            const FileChoice* choice) {
  IFileDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) return std::nullopt;
  FILEOPENDIALOGOPTIONS current = 0;
  dialog->GetOptions(&current);
  // The flags are added to the dialog's own; FOS_FORCEFILESYSTEM keeps the answer a real file
  // system path.
  dialog->SetOptions(current | options | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(Wide(title).c_str());
  const std::wstring filterName = choice ? Wide(choice->filterName) : L"";
  const std::wstring filterPattern = choice ? Wide(choice->filterPattern) : L"";
  // Without a pattern, no filter, default extension or file name is set.
  if (choice && !filterPattern.empty()) {
    const COMDLG_FILTERSPEC filter{filterName.c_str(), filterPattern.c_str()};
    dialog->SetFileTypes(1, &filter);
    if (!choice->defaultExtension.empty()) dialog->SetDefaultExtension(Wide(choice->defaultExtension).c_str());
    if (!choice->fileName.empty()) dialog->SetFileName(Wide(choice->fileName).c_str());
  }
  IShellItem* folder = nullptr;
  // A start folder that cannot be parsed is skipped, and the dialog opens where it chooses.
  if (!startFolder.empty() &&
      SUCCEEDED(SHCreateItemFromParsingName(Wide(startFolder).c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
    dialog->SetFolder(folder);
    folder->Release();
  }
  std::optional<std::u16string> chosen;
  IShellItem* result = nullptr;
  // Cancelling makes Show fail, so nothing is chosen; a result without a file system path gives
  // nothing as well.
  if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&result))) {
    wchar_t* path = nullptr;
    if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      chosen = FromWide(path);
      CoTaskMemFree(path);
    }
    result->Release();
  }
  dialog->Release();
  return chosen;
}

FileChoice ChoiceOf(const FileRequest& request) {
  // Starts in Documents; a kind "CSV" with extension "csv" becomes the filter "CSV (*.csv)" with
  // pattern "*.csv".
  return {request.title,
          KnownFolderPath(FOLDERID_Documents),
          request.fileName,
          request.kind + u" (*." + request.extension + u")",
          u"*." + request.extension,
          request.extension};
}

}  // namespace


void Prompts::Message(HWND owner, const std::u16string& text) { Box(owner, text, MB_OK | MB_ICONINFORMATION); }

void Prompts::Error(HWND owner, const std::u16string& text) { Box(owner, text, MB_OK | MB_ICONERROR); }

bool Prompts::AskYesNo(HWND owner, const std::u16string& text) {
  return Box(owner, text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Prompts::Summary(HWND owner, const SummaryBox& box) {
  // When the task dialog cannot be shown, a message box carries the same text, with the details
  // after a blank line.
  if (!ShowSummaryDialog(owner, box)) {
    Box(owner, box.details.empty() ? box.text : box.text + u"\n\n" + box.details,
        MB_OK | (box.warning ? MB_ICONWARNING : MB_ICONINFORMATION));
  }
}

std::optional<std::u16string> Prompts::ChooseFolder(HWND owner, const std::u16string& title,
                                                    const std::u16string& startFolder) {
  // Folders only, and the path must exist.
  return RunFileDialog(owner, CLSID_FileOpenDialog, FOS_PICKFOLDERS | FOS_PATHMUSTEXIST, title, startFolder, nullptr);
}

std::optional<std::u16string> Prompts::ChooseFileToOpen(HWND owner, const FileChoice& choice) {
  return RunFileDialog(owner, CLSID_FileOpenDialog, FOS_FILEMUSTEXIST, choice.title, choice.startFolder, &choice);
}

std::optional<std::u16string> Prompts::ChooseFileToSave(HWND owner, const FileChoice& choice) {
  // The save dialog asks before replacing an existing file.
  return RunFileDialog(owner, CLSID_FileSaveDialog, FOS_OVERWRITEPROMPT, choice.title, choice.startFolder, &choice);
}

bool ShowSummaryDialog(HWND owner, const SummaryBox& box, int closeAfterMs) {
  const std::wstring title = Wide(box.title.empty() ? std::u16string(kProgramTitle) : box.title);
  const std::wstring text = Wide(box.text);
  const std::wstring details = Wide(box.details);
  // TaskDialogIndirect returns only after the dialog closes, so the callback's data can live on
  // the stack.
  SummaryCallbackData data{closeAfterMs, 0};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  // Escape and the close box can dismiss it; a timer runs only when an automatic close was asked
  // for.
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_SIZE_TO_CONTENT | (closeAfterMs > 0 ? TDF_CALLBACK_TIMER : 0);
  config.dwCommonButtons = TDCBF_OK_BUTTON;
  config.pszWindowTitle = title.c_str();
  config.pszMainIcon = box.warning ? TD_WARNING_ICON : TD_INFORMATION_ICON;
  config.pszContent = text.c_str();
  // Details go into the expandable section only when there are any.
  if (!details.empty()) config.pszExpandedInformation = details.c_str();
  config.pfCallback = SummaryCallback;
  config.lpCallbackData = reinterpret_cast<LONG_PTR>(&data);
  int button = 0;
  // True when the dialog was shown; which button closed it does not matter.
  return SUCCEEDED(TaskDialogIndirect(&config, &button, nullptr, nullptr));
}

// Each WindowPrompts call forwards to Prompts with the owner it was made for.
bool WindowPrompts::AskYesNo(const std::u16string& question) { return prompts_.AskYesNo(owner_, question); }

void WindowPrompts::ShowError(const std::u16string& text) { prompts_.Error(owner_, text); }

std::optional<std::u16string> WindowPrompts::ChooseFileToOpen(const FileRequest& request) {
  return prompts_.ChooseFileToOpen(owner_, ChoiceOf(request));
}

std::optional<std::u16string> WindowPrompts::ChooseFileToSave(const FileRequest& request) {
  return prompts_.ChooseFileToSave(owner_, ChoiceOf(request));
}

}  // namespace stratomat::win
