/*
 * Lets tests drive the app's windows without real input. PumpUntil and Pump run the thread's
 * message loop. Soon queues an action on a thread timer so it runs inside whatever modal loop is
 * active when it fires. Choose, Click, ClickHeader and PressKey send or post the notifications a
 * user's action would produce. The remaining helpers write files under raw UTF-16 names and read
 * or set the file list's rows.
 */
#include "win/win_test_support.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "util/paths.h"
#include "win/window.h"

namespace stratomat::win::testing {

bool PumpUntil(const std::function<bool()>& done, int deadlineMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(deadlineMs);
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Tab, Enter and Escape go to HandleDialogKeys first; a message it handles is not dispatched
      // again.
      if (HandleDialogKeys(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    // done() is checked before the deadline, so a condition met just at the deadline still counts.
    if (GetTickCount64() > deadline) return false;
    // Sleeps up to 10 ms or until input arrives, rather than spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void Pump(int forMs) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(forMs);
  // The extra second keeps PumpUntil's own deadline from ending the pump before until is reached.
  PumpUntil([until] { return GetTickCount64() >= until; }, forMs + 1000);
}

namespace {

std::map<UINT_PTR, std::function<void()>>& Pending() {
  static std::map<UINT_PTR, std::function<void()>> pending;
  return pending;
}

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD) {
  // Thread timers repeat, so the timer is killed first to run the action once.
  KillTimer(nullptr, id);
  const auto found = Pending().find(id);
  if (found == Pending().end()) return;
  // The entry is moved out and erased before running, since the action may call Soon again or
  // enter a modal loop in which other pending timers fire.
  const std::function<void()> action = std::move(found->second);
  Pending().erase(found);
  action();
}

}  // namespace

void Soon(std::function<void()> action, int delayMs) {
  // With a null window, SetTimer ignores the given id and returns a new one, which keys the map.
  const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(delayMs), RunPending);
  Pending()[id] = std::move(action);
}

void Choose(DropDownList& list, int item) {
  list.Select(item);
  // Select alone sends no notification, so CBN_SELCHANGE is sent to the parent as a user's choice
  // would send it.
  SendMessageW(GetParent(list.hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.hwnd()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list.hwnd()));
}

void PressKey(WPARAM key) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark the key as previously down and now released.
  PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

void Click(Control& button) {
  SendMessageW(GetParent(button.hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button.hwnd()), BN_CLICKED),
               reinterpret_cast<LPARAM>(button.hwnd()));
}

bool WriteNamed(const std::u16string& path, const std::string& bytes) {
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  return CloseHandle(file) && ok;
}

void ClickHeader(FileListView& list, int column) {
  NMLISTVIEW click{};
  click.hdr.hwndFrom = list.hwnd();
  click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list.hwnd()));
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = column;
  SendMessageW(GetParent(list.hwnd()), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

void SelectNames(FileListView& list, const std::vector<std::u16string>& names) {
  const auto& rows = list.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Column 0 holds the name; rows not named are deselected, so earlier selections don't linger.
    const bool wanted = std::find(names.begin(), names.end(), rows[i][0]) != names.end();
    list.SetSelected(static_cast<int>(i), wanted);
  }
}

std::vector<std::u16string> ShownNames(const FileListView& list) {
  std::vector<std::u16string> names;
  const int count = ListView_GetItemCount(list.hwnd());
  for (int i = 0; i < count; ++i) {
    wchar_t text[MAX_PATH] = {};
    ListView_GetItemText(list.hwnd(), i, 0, text, MAX_PATH);
    // ListView_GetItemText fills at most MAX_PATH characters, so a longer name comes back cut
    // short.
    names.push_back(std::u16string(text, text + lstrlenW(text)));
  }
  return names;
}

std::u16string Text(const std::filesystem::path& path) { return FromFsPath(path); }

}  // namespace stratomat::win::testing
