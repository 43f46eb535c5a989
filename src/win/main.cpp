/*
 * Program entry point: makes the process dpi-aware, registers the common control classes and sets
 * up COM for this thread, then opens the main window and runs the message loop until the window's
 * destruction posts the quit message.
 */
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "win/app_files.h"
#include "win/dpi.h"
#include "win/main_window.h"
#include "win/prompts.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  stratomat::win::BecomeDpiAware();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  int exitCode = 0;
  {
    stratomat::win::Prompts prompts;
    stratomat::win::MainWindow window(stratomat::win::LocateAppFiles(), prompts);
    // Quit is posted on destruction, which ends RunMessageLoop; the inner block then destroys the
    // window object before CoUninitialize.
    window.onClosed = [] { PostQuitMessage(0); };
    if (window.Open(showCommand)) exitCode = stratomat::win::RunMessageLoop();
  }
  CoUninitialize();
  return exitCode;
}
