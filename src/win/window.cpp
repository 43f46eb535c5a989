/*
 * Runs the program's own window class and its message loops. Procedure ties each HWND to its
 * Window through GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY. HandleMessage sends child
 * commands and notifications to their Control, remakes fonts when the dpi changes, and lays out
 * again on resize. ShowModal and RunModal run a nested loop with the owner disabled, and
 * RunMessageLoop is the outer loop. Both kinds of loop offer key messages to HandleDialogKeys
 * before dispatching them.
 */
#include "win/window.h"

#include "win/controls.h"
#include "win/dpi.h"
#include "win/screen_areas.h"
#include "win/ui_font.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr wchar_t kClassName[] = L"StratomatWindow";

void RegisterClassOnce(WNDPROC procedure) {
  // Only the first call registers, so the procedure it brings is the one the class keeps.
  static const bool registered = [procedure] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one stands for that colour's brush in a window class.
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    c.lpszClassName = kClassName;
    return RegisterClassExW(&c) != 0;
  }();
  (void)registered;
}

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
  return TRUE;
}

}  // namespace

Window::~Window() {
  if (hwnd_) {
    // With the pointer cleared, messages sent during DestroyWindow go to DefWindowProcW instead of
    // an object already being torn down.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
  if (smallFont_) DeleteObject(smallFont_);
}

Window* Window::From(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  // Checking the class first keeps another window's GWLP_USERDATA, which may hold anything, from
  // being read as a Window.
  if (lstrcmpW(name, kClassName) != 0) return nullptr;
  return reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

UINT Window::dpi() const { return DpiOf(hwnd_); }

bool Window::Create(const std::u16string& title, DWORD style, DWORD exStyle, HWND owner, int width, int height) {
  RegisterClassOnce(Procedure);
  const UINT startDpi = DpiOf(owner);
  // A child starts at 0,0 because CW_USEDEFAULT applies only to overlapped windows; y follows the
  // choice made for x.
  const int x = (style & WS_CHILD) ? 0 : CW_USEDEFAULT;
  // The window does not exist yet, so the owner's dpi sizes it. `this` reaches Procedure as
  // lpCreateParams, which sets hwnd_ during this call.
  CreateWindowExW(exStyle, kClassName, Wide(title).c_str(), style, x, x == 0 ? 0 : CW_USEDEFAULT,
                  Scale(width, startDpi), Scale(height, startDpi), owner, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  ApplyFonts();
  return true;
}

void Window::ApplyFonts() {
  if (font_) DeleteObject(font_);
  if (smallFont_) DeleteObject(smallFont_);
  font_ = MakeUiFont(dpi());
  smallFont_ = MakeUiFont(dpi(), true);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // EnumChildWindows also reaches nested descendants. Only the normal font is handed out here; the
  // small one is left for callers of smallFont().
  EnumChildWindows(hwnd_, SetChildFont, reinterpret_cast<LPARAM>(font_));
  // Sizes follow the font.
  Relayout();
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // An lParam of 0 is a menu or accelerator command, which comes from no control.
      if (lParam != 0) {
        if (Control* control = Control::From(reinterpret_cast<HWND>(lParam))) {
          control->OnCommand(HIWORD(wParam));
          return 0;
        }
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (Control* control = Control::From(header->hwndFrom)) {
        LRESULT result = 0;
        if (control->OnNotify(header, &result)) return result;
      }
      break;
    }
    case WM_DPICHANGED: {
      // Only a top-level window takes the suggested rectangle; a child is placed by its parent.
      if (!(GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD)) {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      ApplyFonts();
      return 0;
    }
    case WM_SIZE:
      Relayout();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that arrive before WM_NCCREATE find no pointer and go to DefWindowProcW below.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  // WM_NCDESTROY is a window's last message. The null hwnd_ tells the destructor there is nothing
  // left to destroy.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

bool HandleDialogKeys(MSG& message) {
  // Only key messages are offered, so every other message takes the normal translate and dispatch
  // path.
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  HWND top = GetAncestor(message.hwnd, GA_ROOT);
  return top && IsDialogMessageW(top, &message);
}

void RunModal(HWND dialog, HWND owner, const bool& done) {
  // Only an owner this loop disabled is enabled again, so an owner already disabled by an outer
  // modal loop stays disabled.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  MSG message;
  // done is checked before each message is fetched. The loop also ends when the dialog has been
  // destroyed.
  while (!done && IsWindow(dialog)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // 0 means WM_QUIT was taken and -1 means an error.
    if (got <= 0) {
      // The quit goes on to the program's own loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (ownerWasEnabled) {
    EnableWindow(owner, TRUE);
    // Activating the owner again keeps activation from passing to some other program's window when
    // the dialog hides.
    SetActiveWindow(owner);
  }
}

void ShowModal(HWND dialog, HWND owner, HWND focus, Extent& size, const bool& done) {
  const UINT d = DpiOf(dialog);
  RECT frame;
  GetWindowRect(dialog, &frame);
  // size is in 96-dpi units and is scaled by the dialog's dpi. A zero or negative side keeps the
  // frame's current size in pixels.
  PlaceCentred(dialog, owner, size.width > 0 ? Scale(size.width, d) : static_cast<int>(frame.right - frame.left),
               size.height > 0 ? Scale(size.height, d) : static_cast<int>(frame.bottom - frame.top));
  ShowWindow(dialog, SW_SHOW);
  SetFocus(focus);
  RunModal(dialog, owner, done);
  GetWindowRect(dialog, &frame);
  // The frame is read before hiding and unscaled with the dpi taken at the start, so the next call
  // scales it again for whatever dpi applies then.
  size = {Unscale(frame.right - frame.left, d), Unscale(frame.bottom - frame.top, d)};
  ShowWindow(dialog, SW_HIDE);
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After the loop ends, this holds the exit code from WM_QUIT.
  return static_cast<int>(message.wParam);
}

}  // namespace stratomat::win
