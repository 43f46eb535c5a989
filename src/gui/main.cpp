#include <QApplication>

#include "gui/app_locations.h"
#include "gui/application_setup.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  stratomat::SetUpApplication();
  stratomat::TForm1 window(stratomat::LocateAppFiles(QCoreApplication::applicationFilePath()));
  window.show();
  return QApplication::exec();
}
