/*
 * Entry point: the arguments are parsed before any QApplication exists, so a request that only
 * prints text writes it and exits with its code; otherwise the application is set up, the main
 * window is built from the located app files, shown, and the event loop runs.
 */
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/app_locations.h"
#include "gui/application_setup.h"
#include "gui/command_line.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
  // --help and --version answer without a display.
  const stratomat::CommandLineAction action =
      stratomat::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), STRATOMAT_VERSION);
  if (action.kind == stratomat::CommandLineAction::PrintAndExit) {
    std::fputs(action.out.c_str(), stdout);
    std::fputs(action.err.c_str(), stderr);
    return action.exitCode;
  }
  QApplication app(argc, argv);
  stratomat::SetUpApplication();
  stratomat::MainWindow window(stratomat::LocateAppFiles(QCoreApplication::applicationFilePath()));
  window.show();
  return QApplication::exec();
}
