/*
 * Carries std::function calls from any thread to the thread that built the object, through a
 * message-only window. Post moves the call to the heap and posts its pointer as the LPARAM of a
 * private message. When the creating thread's loop dispatches that message, Procedure takes
 * ownership back and runs the call. The destructor frees calls still waiting in the queue.
 */
#include "win/ui_thread_calls.h"

#include <memory>

namespace stratomat::win {
namespace {

constexpr UINT kRunCall = WM_APP + 1;
constexpr wchar_t kClassName[] = L"StratomatUiThreadCalls";

}  // namespace

UiThreadCalls::UiThreadCalls() {
  // The class is registered once per process, however many objects are made.
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = Procedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = kClassName;
    return RegisterClassExW(&c) != 0;
  }();
  (void)registered;
  target_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
}

UiThreadCalls::~UiThreadCalls() {
  // Frees the calls still queued.
  MSG message;
  while (PeekMessageW(&message, target_, kRunCall, kRunCall, PM_REMOVE)) {
    delete reinterpret_cast<std::function<void()>*>(message.lParam);
  }
  DestroyWindow(target_);
}

void UiThreadCalls::Post(std::function<void()> call) {
  auto owned = std::make_unique<std::function<void()>>(std::move(call));
  // If the post fails, the unique_ptr still owns the call and frees it. Only a posted pointer is
  // handed to the queue.
  if (PostMessageW(target_, kRunCall, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

LRESULT CALLBACK UiThreadCalls::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunCall) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Back in a unique_ptr, the call is freed once it has run.
  std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
  (*call)();
  return 0;
}

}  // namespace stratomat::win
