#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "gui/application_setup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Keeps the standard folders away from the user's own.
  QStandardPaths::setTestModeEnabled(true);
  stratomat::SetUpApplication();
  return RUN_ALL_TESTS();
}
