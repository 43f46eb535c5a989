#pragma once

#include <windows.h>

#include <functional>

namespace stratomat::win {

// Calls made from any thread, run in order on the thread that created this object (the
// window's), from its message loop. Calls still queued when it is destroyed are dropped.
class UiThreadCalls {
 public:
  UiThreadCalls();
  ~UiThreadCalls();
  UiThreadCalls(const UiThreadCalls&) = delete;
  UiThreadCalls& operator=(const UiThreadCalls&) = delete;

  void Post(std::function<void()> call);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND target_ = nullptr;  // a message-only window
};

}  // namespace stratomat::win
